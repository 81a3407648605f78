#include "admin/Cls_BckRest.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

DatabaseAccount contaDe(Connection *c)
{
    return c ? c->account() : databaseAccountFromSettings();
}

void removerSeExiste(const QString &arquivo)
{
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw Error(QStringLiteral("Não foi possível apagar o arquivo \"%1\".").arg(QDir::toNativeSeparators(arquivo)));
}

void renomear(const QString &de, const QString &para)
{
    if (!QFile::rename(de, para))
        throw Error(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\".")
                        .arg(QDir::toNativeSeparators(de), QDir::toNativeSeparators(para)));
}

} // namespace

QString TBckRest::nomeAnterior(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    return fi.path() + '/' + fi.completeBaseName() + QStringLiteral("OLD.") + fi.suffix();
}

void TBckRest::Backup(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    if (!QFileInfo::exists(ArquivoBanco))
        throw Error(QStringLiteral("Não foi possivel localizar o arquivo.") + '\n' + QDir::toNativeSeparators(ArquivoBanco));
    const QString novo = ArquivoFbK + QStringLiteral(".novo");
    removerSeExiste(novo);
    BackupService servico;
    if (BackupBD)
        servico = *BackupBD;
    servico.account = contaDe(conexao() ? conexao()->Conexao : nullptr);
    servico.databaseFile = ArquivoBanco;
    servico.backupFile = novo;
    try {
        ultimoRelatorio = servico.run();
        if (QFileInfo(novo).size() <= 0)
            throw Error(QStringLiteral("A cópia de segurança não foi gravada."));
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    // Rotation only now that the new backup exists.
    const QString anterior = nomeAnterior(ArquivoFbK);
    if (QFile::exists(ArquivoFbK)) {
        removerSeExiste(anterior);
        renomear(ArquivoFbK, anterior);
    }
    renomear(novo, ArquivoFbK);
}

void TBckRest::Restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    if (!QFileInfo::exists(ArquivoFbK))
        throw Error(QStringLiteral("Não foi possivel localizar o arquivo."));
    Connection *igreja = conexao() ? conexao()->Conexao : nullptr;
    const DatabaseAccount conta = contaDe(igreja);
    const QString novo = ArquivoBanco + QStringLiteral(".restaurando");
    removerSeExiste(novo);
    try {
        RestoreService servico;
        servico.account = conta;
        servico.databaseFile = novo;
        servico.backupFiles = {ArquivoFbK};
        ultimoRelatorio = servico.run();
        if (!QFileInfo::exists(novo))
            throw Error(QStringLiteral("A restauração não gerou o banco de dados."));
        const QStringList problemas = validateDatabase(novo, conta);
        if (!problemas.isEmpty())
            throw Error(QStringLiteral("O banco restaurado não passou na verificação:") + '\n' + problemas.join('\n'));
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    if (igreja)
        igreja->close();
    const QString anterior = nomeAnterior(ArquivoBanco);
    removerSeExiste(anterior);
    if (QFile::exists(ArquivoBanco))
        renomear(ArquivoBanco, anterior);
    try {
        renomear(novo, ArquivoBanco);
    } catch (...) {
        QFile::rename(anterior, ArquivoBanco); // put the live database back
        throw;
    }
}
