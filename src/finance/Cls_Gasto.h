#pragma once
// The expense register's data object: every row of GASTOS in Qry_Geral (no filter, no order); Qry_Update
// serves the next code.
#include "core/Cls_BD.h"

class TGasto : public TBd
{
public:
    explicit TGasto(TConexao *Conexao) : TBd(Conexao) {}
    bool CarregaGasto();
    void Destruir() {}
};
