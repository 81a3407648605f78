#pragma once
// The password prompt of the users screen and of the church registry's access users: a new password with its
// confirmation and hint, or the current password, the new one twice and the hint; every refusal is said.
#include <optional>
#include <QString>

class Connection;

struct SenhaInformada
{
    QString hash; // the salted hash to store
    QString dica;
};

// inserindo: a new row (no current password). hashAtual: the stored password of a changed row.
// Nothing when the prompt is cancelled or a refusal was shown.
std::optional<SenhaInformada> pedirSenha(Connection *configuracao, bool inserindo, const QString &hashAtual);
