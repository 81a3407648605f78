#pragma once
// The reminders' data object: the notes of LEMBRETE, in the order the table keeps them.
#include "core/Cls_BD.h"

class TLembrete : public TBd
{
public:
    explicit TLembrete(TConexao *Conexao);
    void Destruir() {}

    // Qry_Geral: every note.
    bool MontaLembrete();
};
