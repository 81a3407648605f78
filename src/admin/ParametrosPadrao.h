#pragma once
// The per-user default tables of a church database and the row each user gets in them at the first login:
// one description per table, in seeding order.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Connection;

struct TabelaPadrao
{
    QString tabela;
    QString metodo; // the seeding step's name, for messages and tests
    QList<QPair<QString, QString>> textos;
    QList<QPair<QString, int>> inteiros;
    QStringList sim; // columns that start as "Sim"
    QStringList nao; // columns that start as "Não"
    QStringList pastaBD; // columns that start with the database folder
};

// Every per-user default table seeded at login, in order (PARAEVANGELISMO is not one of them: a user gets
// that row only by saving it on the settings screen).
const QList<TabelaPadrao> &tabelasPadrao();

// Writes the rows of the user's defaults that are missing in the church database, each table's row by one
// committed insert, so a seeding that failed midway is completed by the next login and a user never gets
// two rows. Returns the number of rows written.
int semearParametros(Connection &igreja, const QString &cdUsuario, const QString &pastaBD);
