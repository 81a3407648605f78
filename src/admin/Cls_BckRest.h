#pragma once
// Backup and restore of the church database through the engine's services, in-process: the account never
// reaches a command line, every step is checked, and neither the last good backup nor the live database is
// given up before its replacement has been proved good.
#include "core/Cls_BD.h"

#include <QMap>
#include <QString>
#include <QStringList>

class TBckRest : public TBd
{
public:
    explicit TBckRest(TConexao *Conexao) : TBd(Conexao) {}

    // Writes a new backup of ArquivoBanco beside ArquivoFbK; only once it has been written whole is the old
    // backup kept under the "OLD" name and the new one put under ArquivoFbK. Raises on any failure.
    void Backup(const QString &ArquivoBanco, const QString &ArquivoFbK);
    // Restores ArquivoFbK into a new file, proves it holds every row the backup holds, then closes the
    // church connection and swaps it in; the replaced data are kept at guardaDoAtual(). Raises on any failure,
    // the live file untouched, with a first line that says what failed and what was kept.
    void Restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK);

    // Completes or undoes a backup or restore of this church cut short (by a crash, a power cut); run before
    // the church database is opened.
    static void concluirTrocas(const QString &ArquivoBanco, const QString &ArquivoFbK);

    // What is wrong with a restore, from the engine's report of it and the rows each table of the restored
    // database holds; empty when it holds exactly what the backup holds.
    static QStringList conferirRestauracao(const QStringList &relatorio, const QMap<QString, qint64> &linhas);

    // The backup file of a church: "ZAMBRELINORA.fbk" in its folder.
    static QString arquivoCopia(const QString &pastaBD, const QString &cdIgreja);

    // Where a restore keeps the data it replaces: beside the live database under its "OLD" name, or for a
    // church on a server, as a backup beside ArquivoFbK on this computer ("ZAMBRELINORA.FDB.fbk").
    static QString guardaDoAtual(const QString &ArquivoBanco, const QString &ArquivoFbK);

    // The name a file keeps as the generation before the current one ("ZAMBRELINORA.fbk" ->
    // "ZAMBRELINORAOLD.fbk").
    static QString nomeAnterior(const QString &arquivo);

    QStringList ultimoRelatorio; // the engine's lines of the last run

private:
    void restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK);
};
