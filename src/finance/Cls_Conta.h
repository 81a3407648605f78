#pragma once
// The banks and accounts screen's data object: the banks in Qry_Geral1, the accounts of one bank in
// Qry_Geral.
#include "core/Cls_BD.h"

class TConta : public TBd
{
public:
    explicit TConta(TConexao *Conexao) : TBd(Conexao) {}
    // Every bank.
    bool CarregaBanco();
    // A placeholder of at most one account, until the screen shows the current bank's.
    bool CarregaConta();
    // The accounts of one bank.
    bool CarregaContasDoBanco(const QString &CDBANCO);
    void Destruir() {}
};
