#pragma once
// The contacts register's data object, and the copy of a member into the contacts.
#include "core/Cls_BD.h"

class TMembro;

class TContato : public TBd
{
public:
    explicit TContato(TConexao *Conexao);
    void Destruir() {}

    // Qry_Geral: every contact.
    bool CarregaContato();
    // Qry_Geral1: TIPOCONTATO limited to its first row, until the screen loads the current contact's rows.
    bool CarregaTpContato();
    // Qry_Geral1: the ways of contact of one contact.
    bool CarregaTpContato(const QString &CdContato);
};

// Copies a member into the contacts register: its name, main address and each non-blank contact column of
// the member as a way of contact. A member copied before (a contact marked as member with the same name)
// is not written again: the earlier contact only gains the ways of contact it does not have yet. All rows
// are written together or none. Returns the contact's code.
QString CopiarMembroParaContatos(TMembro &membro, const QString &CdMembro);
