#pragma once
// Brings a database made by an earlier version up to the schema script of this one: the tables, columns,
// indexes and generators the script declares and the database lacks are created, each in a transaction of
// its own. What exists is read from the engine's catalogue at every open, so a step cut short (a crash, a
// failure, another PC doing the same at once) is simply done at the next open, and nothing runs twice; what a
// table creation cut while it committed leaves in the engine's page register is cleared before tables are made.
// Rows a script ships are not copied: a table added later that needs seed rows must insert them itself.
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

namespace AtualizaBanco {

struct Passo
{
    QString nome; // "tabela X", "coluna X.Y", "índice I", "gerador G"
    QString ddl;
};

// What the database still lacks of the script, in the script's order (a table before its indexes).
QList<Passo> pendentes(Connection &c, const QString &script);

// Runs every pending step and returns their names. Stops at the first step that fails and raises an Error
// naming it; the steps before it stay done.
QStringList atualizar(Connection &c, const QString &script);

// The same at login: a failure is shown to the user as a warning and the login goes on, since the
// database stays as usable as before the attempt; false when something was left to do.
bool atualizarNaEntrada(Connection &c, const QString &script);

// Fault injection for tests: called inside each step's transaction, after its statement ran and before the
// commit; an exception thrown there fails the step.
void setAntesDeConfirmar(std::function<void(const QString &passo)> gancho);

} // namespace AtualizaBanco
