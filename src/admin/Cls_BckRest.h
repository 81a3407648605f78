#pragma once
// Backup and restore of the church database through the engine's services, in-process: the account never
// reaches a command line, every step is checked, and neither the last good backup nor the live database is
// given up before its replacement has been proved good.
#include "core/Cls_BD.h"

#include <QString>
#include <QStringList>

class TBckRest : public TBd
{
public:
    explicit TBckRest(TConexao *Conexao) : TBd(Conexao) {}

    // Writes a new backup of ArquivoBanco beside ArquivoFbK; only once it has been written is the old
    // backup rotated to the "OLD" name and the new one put under ArquivoFbK. Raises the engine's error.
    void Backup(const QString &ArquivoBanco, const QString &ArquivoFbK);
    // Restores ArquivoFbK into a new file, validates it, then closes the church connection and swaps it in;
    // the replaced database is kept as ArquivoBanco's "OLD" name. Raises on any failure, the live file intact.
    void Restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK);

    // The name a file keeps as the generation before the current one ("ZAMBRELINORA.fbk" ->
    // "ZAMBRELINORAOLD.fbk").
    static QString nomeAnterior(const QString &arquivo);

    QStringList ultimoRelatorio; // the engine's lines of the last run
};
