#include "admin/Cls_BckRest.h"

#include "core/Instalacao.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/FileSwap.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

DatabaseAccount contaDe(Connection *c)
{
    return c ? c->account() : databaseAccountFromSettings();
}

QString nativo(const QString &arquivo) { return QDir::toNativeSeparators(arquivo); }

void removerSeExiste(const QString &arquivo)
{
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw Error(QStringLiteral("Não foi possível apagar o arquivo \"%1\".").arg(nativo(arquivo)));
}

// Files being written: a run cut short leaves them half done.
QString parcialDaCopia(const QString &fbk) { return fbk + QStringLiteral(".parcial"); }
QString parcialDoBanco(const QString &banco) { return banco + QStringLiteral(".restaurando"); }

// Marks, beside the backup, a restore onto a server database under way: the live database there is being
// rebuilt from the backup, which was proved whole just before.
QString marcaRestauracao(const QString &fbk) { return fbk + QStringLiteral(".restaurar"); }

// Rows of every user table of a database.
QMap<QString, qint64> linhasPorTabela(const QString &arquivo, const DatabaseAccount &conta)
{
    Connection c(QStringLiteral("ConferirRestauracao"));
    c.setAccount(conta);
    c.setDatabase(arquivo);
    QStringList tabelas;
    {
        Dataset q(&c);
        q.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$VIEW_BLR IS NULL AND RDB$EXTERNAL_FILE IS NULL"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            tabelas << q.value(0).toString();
    }
    QMap<QString, qint64> linhas;
    for (const QString &t : tabelas)
        linhas.insert(t, c.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(t).replace('"', QStringLiteral("\"\"")))).toLongLong());
    c.close();
    return linhas;
}

} // namespace

QString TBckRest::arquivoCopia(const QString &pastaBD, const QString &cdIgreja)
{
    // A church on a Firebird server keeps its backups on the computer that makes them: the server's services
    // send the backup here and take it back from here, and only here can it be swapped safely.
    const QString pasta = isServerLocation(pastaBD) ? Paths::defaultDatabaseFolder() : pastaBD;
    return Instalacao::pastaIgreja(pasta, cdIgreja) + QStringLiteral("ZAMBRELINORA.fbk");
}

QString TBckRest::nomeAnterior(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    return fi.path() + '/' + fi.completeBaseName() + QStringLiteral("OLD.") + fi.suffix();
}

QStringList TBckRest::conferirRestauracao(const QStringList &relatorio, const QMap<QString, qint64> &linhas)
{
    static const QRegularExpression definicao(QStringLiteral("^gbak:\\s*restoring table (\\S+)\\s*$"));
    static const QRegularExpression dados(QStringLiteral("^gbak:\\s*restoring data for table (\\S+)\\s*$"));
    static const QRegularExpression restaurados(QStringLiteral("^gbak:\\s*(\\d+) records? restored\\s*$"));
    QStringList problemas;
    QSet<QString> definidas;
    QMap<QString, qint64> naCopia;
    QString atual;
    bool chegouAoFim = false;
    for (const QString &linha : relatorio) {
        if (const auto m = definicao.match(linha); m.hasMatch()) {
            definidas.insert(m.captured(1));
        } else if (const auto m = dados.match(linha); m.hasMatch()) {
            atual = m.captured(1);
            naCopia.insert(atual, -1);
        } else if (const auto m = restaurados.match(linha); m.hasMatch() && !atual.isEmpty()) {
            naCopia[atual] = m.captured(1).toLongLong();
            atual.clear();
        } else if (linha.contains(QLatin1String("finishing, closing, and going home"))) {
            chegouAoFim = true;
        } else if (linha.trimmed().startsWith(QLatin1String("ERROR:")) || linha.contains(QLatin1String("gbak: ERROR:"))) {
            problemas << (linha.contains(QLatin1String("Backup incomplete"), Qt::CaseInsensitive)
                              ? QStringLiteral("A cópia de segurança termina antes do fim.")
                              : QStringLiteral("Erro informado pelo banco de dados: %1").arg(linha.section(QStringLiteral("ERROR:"), 1).trimmed()));
        }
    }
    if (!chegouAoFim)
        problemas << QStringLiteral("A cópia de segurança não foi lida até o fim.");
    for (auto it = naCopia.cbegin(); it != naCopia.cend(); ++it)
        if (it.value() < 0)
            problemas << QStringLiteral("Os dados da tabela %1 não foram lidos até o fim.").arg(it.key());
    for (const QString &t : definidas)
        if (!linhas.contains(t))
            problemas << QStringLiteral("A tabela %1 não foi restaurada.").arg(t);
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        if (!definidas.contains(it.key())) {
            problemas << QStringLiteral("A tabela %1 não existe na cópia de segurança.").arg(it.key());
            continue;
        }
        const qint64 esperado = naCopia.value(it.key(), 0);
        if (esperado >= 0 && it.value() != esperado)
            problemas << QStringLiteral("A tabela %1 tem %2 registros; a cópia de segurança tem %3.")
                             .arg(it.key()).arg(it.value()).arg(esperado);
    }
    return problemas;
}

namespace {

// The scratch database of a restore on a server: dropped through the server (a half-restored one may not
// open; the next restore then overwrites it).
void descartarNoServidor(const QString &banco, const DatabaseAccount &conta)
{
    try {
        Connection c(QStringLiteral("Descartar"));
        c.setAccount(conta);
        c.setDatabase(banco);
        c.dropDatabase();
    } catch (const Error &) {
    }
}

// Attachments to a database on a server other than this one's own and the server's: other computers that
// have the church open. The engine cannot replace a database in use.
qint64 outrasConexoes(const QString &banco, const DatabaseAccount &conta)
{
    Connection c(QStringLiteral("ConferirConexoes"));
    c.setAccount(conta);
    c.setDatabase(banco);
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                             "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0"))
                         .toLongLong();
    c.close();
    return n;
}

// The live database of a server, saved before a restore replaces it.
QString copiaDoAnterior(const QString &fbk) { return QFileInfo(fbk).path() + QStringLiteral("/ZAMBRELINORA.FDB.fbk"); }

// Rebuilds a server's live database from a backup already proved whole, and checks the result.
QStringList restaurarNoServidor(const QString &banco, const QString &fbk, const DatabaseAccount &conta)
{
    QFile marca(marcaRestauracao(fbk));
    if (!marca.exists()) {
        // Refused while another computer has the church open, just before the mark that would have a later login
        // replace the live database, and whatever that computer saves in the meantime.
        if (outrasConexoes(banco, conta) > 0)
            throw Error(QStringLiteral("Esta igreja está aberta em outro computador. Peça que todos saiam do programa e tente de novo.")
                        + '\n' + QStringLiteral("Nada foi restaurado."));
        if (!marca.open(QIODevice::WriteOnly) || marca.write(banco.toUtf8()) <= 0 || !marca.flush())
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(nativo(marca.fileName())));
        marca.close();
        FileSwap::syncFile(marca.fileName());
    }
    RestoreService servico;
    servico.account = conta;
    servico.databaseFile = banco;
    servico.backupFiles = {fbk};
    servico.replace = true;
    const QStringList relatorio = servico.run();
    QStringList problemas = TBckRest::conferirRestauracao(relatorio, linhasPorTabela(banco, conta));
    if (problemas.isEmpty())
        problemas = validateDatabase(banco, conta);
    if (!problemas.isEmpty())
        throw Error(QStringLiteral("O banco restaurado não passou na verificação:") + '\n' + problemas.join('\n'));
    QFile::remove(marca.fileName());
    return relatorio;
}

} // namespace

void TBckRest::concluirTrocas(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    if (isServerLocation(ArquivoBanco)) {
        // A restore onto the server cut short is run again from the same backup.
        if (QFile::exists(marcaRestauracao(ArquivoFbK)))
            restaurarNoServidor(ArquivoBanco, ArquivoFbK, databaseAccountFromSettings());
        FileSwap::finish(ArquivoFbK, nomeAnterior(ArquivoFbK));
        removerSeExiste(parcialDaCopia(ArquivoFbK));
        return;
    }
    FileSwap::finish(ArquivoFbK, nomeAnterior(ArquivoFbK));
    removerSeExiste(parcialDaCopia(ArquivoFbK));
    FileSwap::finish(ArquivoBanco, nomeAnterior(ArquivoBanco));
    removerSeExiste(parcialDoBanco(ArquivoBanco));
}

void TBckRest::Backup(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    const bool servidor = isServerLocation(ArquivoBanco);
    if (!servidor && !QFileInfo::exists(ArquivoBanco))
        throw Error(QStringLiteral("Não foi possivel localizar o arquivo.") + '\n' + nativo(ArquivoBanco));
    concluirTrocas(ArquivoBanco, ArquivoFbK);
    if (servidor)
        Paths::makePrivateFolder(QFileInfo(ArquivoFbK).absolutePath()); // this computer's folder of the church
    const QString novo = parcialDaCopia(ArquivoFbK);
    BackupService servico;
    if (BackupBD)
        servico = *BackupBD;
    servico.account = contaDe(conexao() ? conexao()->Conexao : nullptr);
    servico.databaseFile = ArquivoBanco;
    servico.backupFile = novo;
    try {
        ultimoRelatorio = servico.run();
        // A server streams the backup and reports a failure as an error; the local engine reports its end.
        if (QFileInfo(novo).size() <= 0
            || (!servidor && !ultimoRelatorio.filter(QStringLiteral("closing file, committing, and finishing")).size()))
            throw Error(QStringLiteral("A cópia de segurança não foi gravada até o fim.") + '\n' + ultimoRelatorio.filter(QStringLiteral("ERROR")).join('\n'));
        FileSwap::makeOwnerOnly(novo);
        FileSwap::replace(novo, ArquivoFbK, nomeAnterior(ArquivoFbK));
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
}

void TBckRest::Restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    const bool servidor = isServerLocation(ArquivoBanco);
    concluirTrocas(ArquivoBanco, ArquivoFbK);
    if (!QFileInfo::exists(ArquivoFbK))
        throw Error(QStringLiteral("Não foi possivel localizar o arquivo."));
    Connection *igreja = conexao() ? conexao()->Conexao : nullptr;
    const DatabaseAccount conta = contaDe(igreja);
    const QString novo = parcialDoBanco(ArquivoBanco);
    try {
        RestoreService servico;
        servico.account = conta;
        servico.databaseFile = novo;
        servico.backupFiles = {ArquivoFbK};
        servico.replace = servidor; // on a server a scratch file left by an earlier failure is ours to overwrite
        try {
            ultimoRelatorio = servico.run();
        } catch (const Error &e) {
            throw Error(QStringLiteral("A cópia de segurança está incompleta ou danificada; nada foi restaurado.") + '\n' + e.text());
        }
        if (!servidor && !QFileInfo::exists(novo))
            throw Error(QStringLiteral("A restauração não gerou o banco de dados."));
        QStringList problemas = conferirRestauracao(ultimoRelatorio, linhasPorTabela(novo, conta));
        if (!problemas.isEmpty())
            throw Error(QStringLiteral("A cópia de segurança está incompleta ou danificada; nada foi restaurado.") + '\n'
                        + problemas.join('\n'));
        problemas = validateDatabase(novo, conta);
        if (!problemas.isEmpty())
            throw Error(QStringLiteral("O banco restaurado não passou na verificação:") + '\n' + problemas.join('\n'));
        if (servidor) {
            descartarNoServidor(novo, conta);
        } else {
            FileSwap::makeOwnerOnly(novo);
            if (igreja)
                igreja->close();
            FileSwap::replace(novo, ArquivoBanco, nomeAnterior(ArquivoBanco));
            return;
        }
    } catch (...) {
        if (servidor)
            descartarNoServidor(novo, conta);
        else
            QFile::remove(novo);
        throw;
    }
    // The server offers no rename: the backup, now proved whole, is restored over the live database, after
    // the live database itself was saved beside the backup.
    if (igreja)
        igreja->close();
    BackupService anterior;
    anterior.account = conta;
    anterior.databaseFile = ArquivoBanco;
    anterior.backupFile = parcialDaCopia(copiaDoAnterior(ArquivoFbK));
    try {
        anterior.run();
        FileSwap::makeOwnerOnly(anterior.backupFile);
        FileSwap::replace(anterior.backupFile, copiaDoAnterior(ArquivoFbK), nomeAnterior(copiaDoAnterior(ArquivoFbK)));
    } catch (...) {
        QFile::remove(anterior.backupFile);
        throw;
    }
    ultimoRelatorio = restaurarNoServidor(ArquivoBanco, ArquivoFbK, conta);
}
