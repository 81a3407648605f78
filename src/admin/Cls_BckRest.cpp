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

#include <cerrno>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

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

// Every failure of a backup or a restore reaches the user as one sentence that says what failed and what was
// kept, then what the engine or the system said, for support.
class Falha : public Error
{
public:
    using Error::Error;
};

[[noreturn]] void falhar(const QString &frase, const QString &detalhe = {})
{
    throw Falha(detalhe.trimmed().isEmpty() ? frase
                                            : frase + QStringLiteral("\n\nDetalhes para o suporte:\n") + detalhe.trimmed());
}

QString pastaDe(const QString &arquivo) { return nativo(QFileInfo(arquivo).absolutePath()); }

// Why a file of this computer (or, for `servidor`, of the server) could not be written, as the end of a
// sentence; empty when the system's error says nothing of the disk or the folder.
QString porqueNaoGravou(int erro, const QString &arquivo, bool servidor)
{
    if (erro == ENOSPC || erro == EDQUOT)
        return servidor ? QStringLiteral("o disco do servidor está cheio")
                        : QStringLiteral("não há espaço livre no disco da pasta \"%1\"").arg(pastaDe(arquivo));
    if (erro == EACCES || erro == EPERM || erro == EROFS)
        return servidor ? QStringLiteral("o servidor não tem permissão para gravar na pasta do banco de dados")
                        : QStringLiteral("não é permitido gravar na pasta \"%1\"").arg(pastaDe(arquivo));
    if (erro == ENOENT || erro == ENOTDIR)
        return servidor ? QStringLiteral("a pasta do banco de dados não existe no servidor")
                        : QStringLiteral("a pasta \"%1\" não existe").arg(pastaDe(arquivo));
    return {};
}

// Creates (or empties) the file the engine is about to write, as the engine would: a folder that cannot take
// it is then known by the system's own error, which the engine's report leaves out. 0 or the errno.
int criarParaGravar(const QString &arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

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
    return Instalacao::pastaLocalIgreja(pastaBD, cdIgreja) + QStringLiteral("ZAMBRELINORA.fbk");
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
    bool chegouAoFim = false, pulouPartes = false;
    for (const QString &linha : relatorio) {
        if (const auto m = restaurados.match(linha); m.hasMatch()) {
            // The engine reports the rows restored so far every 10,000 rows and then the table's total: the
            // last of the lines that follow a table's start is its total.
            if (!atual.isEmpty())
                naCopia[atual] = m.captured(1).toLongLong();
            continue;
        }
        atual.clear();
        if (const auto m = definicao.match(linha); m.hasMatch()) {
            definidas.insert(m.captured(1));
        } else if (const auto m = dados.match(linha); m.hasMatch()) {
            atual = m.captured(1);
            naCopia.insert(atual, -1);
        } else if (linha.contains(QLatin1String("finishing, closing, and going home"))) {
            chegouAoFim = true;
        } else if (linha.contains(QLatin1String("-- continuing")) || linha.contains(QLatin1String("invalid decompression length"))) {
            // The engine skips what it cannot make out in a backup and goes on, leaving out what was there (a
            // constraint, a column); a sound backup has nothing to skip.
            if (!pulouPartes)
                problemas << QStringLiteral("A cópia de segurança tem partes que não puderam ser lidas: %1")
                                 .arg(linha.section(':', 1).trimmed());
            pulouPartes = true;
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

// Attachments to a database on a server other than this program's own and the server's: other computers that
// have the church open. The engine cannot replace a database in use. Asked through `propria`, when it is this
// program's open connection to the database, so that it is not counted as another computer.
qint64 outrasConexoes(const QString &banco, const DatabaseAccount &conta, Connection *propria = nullptr)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                       "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0");
    if (propria && propria->isOpen() && propria->database() == banco)
        return propria->scalar(sql).toLongLong();
    Connection c(QStringLiteral("ConferirConexoes"));
    c.setAccount(conta);
    c.setDatabase(banco);
    const qint64 n = c.scalar(sql).toLongLong();
    c.close();
    return n;
}

// What a failed restore kept: it fails before the live database is touched unless it says otherwise.
const QString MantidosNaRestauracao = QStringLiteral("os dados da igreja e a cópia de segurança não foram alterados");

[[noreturn]] void recusarAbertaEmOutro()
{
    throw Falha(QStringLiteral("Esta igreja está aberta em outro computador. Peça que todos saiam do programa e tente de novo.")
                + '\n' + QStringLiteral("Nada foi restaurado."));
}

// Rebuilds a server's live database from a backup already proved whole, and checks the result. `antesDaMarca`
// runs once no other computer has the church open, just before the mark that commits the rebuild.
QStringList restaurarNoServidor(const QString &banco, const QString &fbk, const DatabaseAccount &conta,
                                const std::function<void()> &antesDaMarca = {})
{
    QFile marca(marcaRestauracao(fbk));
    if (!marca.exists()) {
        // Refused while another computer has the church open, just before the mark that would have a later login
        // replace the live database, and whatever that computer saves in the meantime.
        if (outrasConexoes(banco, conta) > 0)
            recusarAbertaEmOutro();
        if (antesDaMarca)
            antesDaMarca();
        if (!marca.open(QIODevice::WriteOnly) || marca.write(banco.toUtf8()) <= 0 || !marca.flush())
            falhar(QStringLiteral("A restauração não foi feita porque não foi possível gravar o arquivo \"%1\"; os dados da igreja não foram alterados.")
                       .arg(nativo(marca.fileName())),
                   marca.errorString());
        marca.close();
        FileSwap::syncFile(marca.fileName());
    }
    const QString repetir = QStringLiteral("A restauração no servidor não terminou; ela será feita de novo, da mesma cópia, na "
                                           "próxima entrada neste computador, e os dados de antes estão guardados em \"%1\".")
                                .arg(nativo(TBckRest::guardaDoAtual(banco, fbk)));
    RestoreService servico;
    servico.account = conta;
    servico.databaseFile = banco;
    servico.backupFiles = {fbk};
    servico.replace = true;
    QStringList relatorio, problemas;
    try {
        relatorio = servico.run();
        problemas = TBckRest::conferirRestauracao(relatorio, linhasPorTabela(banco, conta));
        if (problemas.isEmpty())
            problemas = validateDatabase(banco, conta);
    } catch (const Error &e) {
        falhar(repetir, e.text());
    }
    if (!problemas.isEmpty())
        falhar(repetir, QStringLiteral("O banco restaurado não passou na verificação:") + '\n' + problemas.join('\n'));
    QFile::remove(marca.fileName());
    return relatorio;
}

} // namespace

QString TBckRest::guardaDoAtual(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    return isServerLocation(ArquivoBanco) ? QFileInfo(ArquivoFbK).path() + QStringLiteral("/ZAMBRELINORA.FDB.fbk")
                                          : nomeAnterior(ArquivoBanco);
}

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
    // What every failure says was kept: the backup there before is never given up for one not made.
    const auto mantido = [&] {
        return QFileInfo::exists(ArquivoFbK) ? QStringLiteral("a cópia anterior foi mantida")
                                             : QStringLiteral("os dados da igreja não foram alterados");
    };
    const QString novo = parcialDaCopia(ArquivoFbK);
    // The backup file of this computer could not be created or written: the system's error says why.
    const auto naoGravou = [&](int erro, const QString &feito, const QString &detalhe) {
        const QString porque = porqueNaoGravou(erro, novo, false);
        falhar(porque.isEmpty() ? QStringLiteral("A cópia de segurança não foi feita porque o arquivo \"%1\" não pôde ser %2; %3.")
                                      .arg(nativo(novo), feito, mantido())
                                : QStringLiteral("A cópia de segurança não foi feita porque %1; %2.").arg(porque, mantido()),
               detalhe);
    };
    try {
        concluirTrocas(ArquivoBanco, ArquivoFbK);
        if (servidor) {
            try {
                Paths::makePrivateFolder(QFileInfo(ArquivoFbK).absolutePath()); // this computer's folder of the church
            } catch (const Error &e) {
                falhar(QStringLiteral("A cópia de segurança não foi feita porque a pasta \"%1\" não pôde ser criada; %2.")
                           .arg(pastaDe(ArquivoFbK), mantido()),
                       e.text());
            }
        } else if (const int erro = criarParaGravar(novo)) {
            naoGravou(erro, QStringLiteral("criado"), QStringLiteral("%1: %2").arg(nativo(novo), QString::fromLocal8Bit(std::strerror(erro))));
        }
        BackupService servico;
        if (BackupBD)
            servico = *BackupBD;
        servico.account = contaDe(conexao() ? conexao()->Conexao : nullptr);
        servico.databaseFile = ArquivoBanco;
        servico.backupFile = novo;
        try {
            try {
                ultimoRelatorio = servico.run();
            } catch (const ServiceError &e) {
                // Writing the backup is this computer's part (a server streams it here); reading the database is
                // the engine's.
                if (e.onThisComputer || (!servidor && e.backupWriteFailed()))
                    naoGravou(e.outOfSpace() ? ENOSPC : e.systemErrorNumber(), QStringLiteral("gravado"), e.text());
                falhar(servidor ? QStringLiteral("O servidor não conseguiu fazer a cópia de segurança; %1.").arg(mantido())
                                : QStringLiteral("A cópia de segurança não foi feita; %1.").arg(mantido()),
                       e.text());
            }
            // A server streams the backup and reports a failure as an error; the local engine reports its end.
            if (QFileInfo(novo).size() <= 0
                || (!servidor && !ultimoRelatorio.filter(QStringLiteral("closing file, committing, and finishing")).size()))
                falhar(QStringLiteral("A cópia de segurança não foi gravada até o fim; %1.").arg(mantido()),
                       ultimoRelatorio.filter(QStringLiteral("ERROR")).join('\n'));
            try {
                FileSwap::makeOwnerOnly(novo);
                FileSwap::replace(novo, ArquivoFbK, nomeAnterior(ArquivoFbK));
            } catch (const Error &e) {
                falhar(QStringLiteral("A cópia de segurança nova não pôde ser posta no lugar da anterior; %1.").arg(mantido()), e.text());
            }
        } catch (...) {
            QFile::remove(novo);
            throw;
        }
    } catch (const Falha &) {
        throw;
    } catch (const Error &e) {
        falhar(QStringLiteral("A cópia de segurança não foi feita; %1.").arg(mantido()), e.text());
    }
}

void TBckRest::Restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    try {
        restaurar(ArquivoBanco, ArquivoFbK);
    } catch (const Falha &) {
        throw;
    } catch (const Error &e) {
        // Everything not told apart below fails before the live database is touched.
        falhar(QStringLiteral("A restauração não foi feita; %1.").arg(MantidosNaRestauracao), e.text());
    }
}

void TBckRest::restaurar(const QString &ArquivoBanco, const QString &ArquivoFbK)
{
    static const QString danificada = QStringLiteral("A cópia de segurança está incompleta ou danificada e não foi restaurada; "
                                                     "os dados da igreja não foram alterados.");
    const bool servidor = isServerLocation(ArquivoBanco);
    concluirTrocas(ArquivoBanco, ArquivoFbK);
    if (!QFileInfo::exists(ArquivoFbK))
        throw Falha(QStringLiteral("Não foi possivel localizar o arquivo."));
    Connection *igreja = conexao() ? conexao()->Conexao : nullptr;
    const DatabaseAccount conta = contaDe(igreja);
    // Known before any work: a restore the server cannot finish is not begun, and writes nothing.
    if (servidor) {
        qint64 outras = 0;
        try {
            outras = outrasConexoes(ArquivoBanco, conta, igreja);
        } catch (const Error &e) {
            falhar(QStringLiteral("A restauração não foi feita porque o servidor não pôde ser consultado; %1.").arg(MantidosNaRestauracao), e.text());
        }
        if (outras > 0)
            recusarAbertaEmOutro();
    }
    {
        QFile copia(ArquivoFbK);
        if (!copia.open(QIODevice::ReadOnly))
            falhar(QStringLiteral("A cópia de segurança não pôde ser lida; os dados da igreja não foram alterados."), copia.errorString());
    }
    const QString novo = parcialDoBanco(ArquivoBanco);
    try {
        RestoreService servico;
        servico.account = conta;
        servico.databaseFile = novo;
        servico.backupFiles = {ArquivoFbK};
        servico.replace = servidor; // on a server a scratch file left by an earlier failure is ours to overwrite
        try {
            ultimoRelatorio = servico.run();
        } catch (const ServiceError &e) {
            // The codes say which side failed: the database being written, or the backup being read.
            if (!e.onThisComputer && (e.databaseWriteFailed() || e.outOfSpace())) {
                const QString arquivo = e.ioFile().isEmpty() || servidor ? ArquivoBanco : e.ioFile();
                const QString porque = porqueNaoGravou(e.outOfSpace() ? ENOSPC : e.systemErrorNumber(), arquivo, servidor);
                falhar(porque.isEmpty() ? (servidor ? QStringLiteral("A restauração não foi feita porque o servidor não conseguiu gravar o banco restaurado; %1.")
                                                    : QStringLiteral("A restauração não foi feita porque o banco restaurado não pôde ser gravado; %1."))
                                              .arg(MantidosNaRestauracao)
                                        : QStringLiteral("A restauração não foi feita porque %1; %2.").arg(porque, MantidosNaRestauracao),
                       e.text());
            }
            if (e.backupDamaged())
                falhar(danificada, e.text());
            if (e.onThisComputer || e.backupNotOpened())
                falhar(QStringLiteral("A cópia de segurança não pôde ser lida; os dados da igreja não foram alterados."), e.text());
            falhar(QStringLiteral("A restauração não foi feita; %1.").arg(MantidosNaRestauracao), e.text());
        }
        if (!servidor && !QFileInfo::exists(novo))
            falhar(QStringLiteral("A restauração não gerou o banco de dados; %1.").arg(MantidosNaRestauracao));
        QStringList problemas = conferirRestauracao(ultimoRelatorio, linhasPorTabela(novo, conta));
        if (!problemas.isEmpty())
            falhar(danificada, problemas.join('\n'));
        problemas = validateDatabase(novo, conta);
        if (!problemas.isEmpty())
            falhar(QStringLiteral("O banco restaurado não passou na verificação e não foi usado; os dados da igreja não foram alterados."),
                   problemas.join('\n'));
        if (servidor) {
            descartarNoServidor(novo, conta);
        } else {
            FileSwap::makeOwnerOnly(novo);
            if (igreja)
                igreja->close();
            try {
                FileSwap::replace(novo, ArquivoBanco, nomeAnterior(ArquivoBanco));
            } catch (const Error &e) {
                falhar(QStringLiteral("O banco restaurado não pôde ser posto no lugar do atual; os dados da igreja não foram alterados."), e.text());
            }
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
    const QString guarda = guardaDoAtual(ArquivoBanco, ArquivoFbK);
    BackupService anterior;
    anterior.account = conta;
    anterior.databaseFile = ArquivoBanco;
    anterior.backupFile = parcialDaCopia(guarda);
    try {
        try {
            anterior.run();
            FileSwap::makeOwnerOnly(anterior.backupFile);
        } catch (const Error &e) {
            const auto *servico = dynamic_cast<const ServiceError *>(&e);
            const QString porque = servico && servico->onThisComputer
                                       ? porqueNaoGravou(servico->systemErrorNumber(), anterior.backupFile, false)
                                       : QString();
            falhar(QStringLiteral("A restauração não foi feita porque os dados atuais não puderam ser guardados neste computador%1; %2.")
                       .arg(porque.isEmpty() ? QString() : QStringLiteral(": ") + porque, MantidosNaRestauracao),
                   e.text());
        }
        // The copy of the data being replaced takes its place only for a restore that goes ahead.
        ultimoRelatorio = restaurarNoServidor(ArquivoBanco, ArquivoFbK, conta, [&] {
            try {
                FileSwap::replace(anterior.backupFile, guarda, nomeAnterior(guarda));
            } catch (const Error &e) {
                falhar(QStringLiteral("A restauração não foi feita porque os dados atuais não puderam ser guardados em \"%1\"; %2.")
                           .arg(nativo(guarda), MantidosNaRestauracao),
                       e.text());
            }
        });
    } catch (...) {
        QFile::remove(anterior.backupFile);
        throw;
    }
}
