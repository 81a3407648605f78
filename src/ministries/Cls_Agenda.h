#pragma once
// The calendar's data object: the church's appointments (AGENDA), newest start first.
#include "core/Cls_BD.h"

class TAgenda : public TBd
{
public:
    explicit TAgenda(TConexao *Conexao);
    void Destruir() {}

    // Qry_Geral: every appointment by start, newest first.
    bool CarregaAgenda();
};
