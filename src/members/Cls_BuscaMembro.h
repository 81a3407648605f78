#pragma once
// The member picker's data object: every member of the church with an unticked selection column.
#include "core/Cls_BD.h"

class TBuscaMembro : public TBd
{
public:
    explicit TBuscaMembro(TConexao *Conexao);
    void Destruir() {}

    // Qry_Geral: SELECAO (false in every row), CDMEMBRO and FSMEMBRO of every member, in the database's order.
    bool CarregaMembros();
};
