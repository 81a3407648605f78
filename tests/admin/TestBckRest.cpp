// Backup and restore of the church database: the result is checked, the last good backup survives a failed
// run, a restore is proved good before it replaces the live database, and every row comes back.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "admin/Cls_BckRest.h"
#include "admin/Unt_BckRest.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Script.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"
#include "platform/os/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Child mode: one backup or restore of the church as the program runs it, for the parent to kill, or the
// restore window in a process of its own.
int filho(const QString &acao, const QString &banco, const QString &fbk)
{
    // The child opens the church file it was given on its own connection, apart from the test's.
    TConexao c;
    c.Conexao->setDatabase(banco);
    c.Conexao->open();
    if (acao == QLatin1String("janela")) {
        // The restore window as the program shows it; then what it said, and how many bytes of the standard
        // input are still unread.
        ScriptedDialogs dialogos;
        // Tipo 1 is the restore window, the same kind the tests build with tela(1).
        TFrm_BckRest tela(&c);
        tela.Tipo = 1;
        tela.ArqBanco = banco;
        tela.ArqFbK = fbk;
        // An empty encerrar, so a successful restore cannot end the child before it reports.
        tela.encerrar = [] {};
        const bool feito = tela.Executar();
        // Stays -1 if ioctl fails; FIONREAD otherwise sets it to the bytes still waiting in the
        // standard input pipe.
        int naoLidos = -1;
        ::ioctl(STDIN_FILENO, FIONREAD, &naoLidos);
        // Prints "feito", or the second line of the first dialog's text, then the unread byte
        // count; the parent reads these last two lines.
        std::fprintf(stderr, "%s\n%d\n", feito ? "feito" : qPrintable(dialogos.requests.value(0).text.section('\n', 1, 1)),
                     naoLidos);
        return 0;
    }
    // Backup and restore run here without the window, as rodarMortoNoRename needs.
    TBckRest bck(&c);
    try {
        if (acao == QLatin1String("backup"))
            bck.Backup(banco, fbk);
        else
            bck.Restaurar(banco, fbk);
    } catch (const Error &e) {
        // Exit code 2 reports the engine's error; rodarMortoNoRename stops the tests on any
        // non-zero exit.
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}

// True only for a normal exit with code 0 within 30 seconds; a missing program or a timeout gives
// false.
bool rodar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A small disk of its own (a tmpfs), to fill up or to make read-only; without the right to mount one the
// cases that need it skip.
class DiscoPequeno
{
public:
    // Mounts a tmpfs of the given byte size over the temporary folder, open to every user, and
    // remembers it for the unmount.
    bool montar(qint64 bytes)
    {
        montado = rodar("mount", {"-t", "tmpfs", "-o", QString("size=%1,mode=0777").arg(bytes), "tmpfs", dir.path()});
        return montado;
    }
    // Remounts the same tmpfs read-only, so writes into the folder fail.
    bool somenteLeitura() { return rodar("mount", {"-o", "remount,ro", dir.path()}); }
    QString arquivo(const QString &nome) const { return dir.path() + '/' + nome; }
    // Hidden files are listed too, so a leftover dot-file would fail the comparison with one
    // expected name.
    QStringList arquivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // The unmount runs before the QTemporaryDir member is destroyed, so the folder is removed once
    // it is unmounted.
    ~DiscoPequeno()
    {
        if (montado)
            rodar("umount", {dir.path()});
    }

private:
    QTemporaryDir dir;
    bool montado = false;
};

// A file that cannot be opened reads as empty, so it compares equal to an empty file.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the permission bits, for example 0600; -1 when stat fails.
int modo(const QString &arquivo)
{
    struct stat st;
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

// Each test function gets a new installation and new scripted dialogs from init, dropped again in
// cleanup.
class TestBckRest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Records every dialog request with its caption and text, so the tests can read what the user
    // was told.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Counts the windows' encerrar calls; the tests expect it to rise only after a success.
    int encerrou = 0;

    Connection &igreja() { return *inst->conexao().Conexao; }
    // The backup sits in the same folder as the church database file.
    QString fbk() const { return QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORA.fbk"; }
    QString fbkOld() const { return QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORAOLD.fbk"; }

    // The 70,000 bytes follow a fixed formula, so a restored picture can be compared byte for byte
    // with a freshly built one.
    QByteArray foto() const
    {
        QByteArray b;
        for (int i = 0; i < 70000; ++i)
            b.append(char((i * 31 + 7) & 0xFF));
        return b;
    }

    // Two members, one member picture and one account document, so both blob tables have a row to
    // lose and get back.
    void povoar()
    {
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'João da Silva')");
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000002', 'Maria Conceição')");
        igreja().execute("INSERT INTO FOTOSMEMBRO (CDFTMEMBRO, CDMEMBRO, TITULO, FOTO) VALUES ('000001', '000001', "
                         "'Batismo', :F)", {{"F", foto()}});
        // The explicit length of 26 keeps the NUL byte and the bytes after it in the stored
        // document.
        igreja().execute("INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, IDENTDOC, DESCRICAO, NOBANCO, DOCUMENTO) VALUES "
                         "('000001', '000001', 'Nota fiscal', 'Conta de luz de março', 'S', :D)",
                         {{"D", QByteArray("%PDF-1.4 documento\0binário", 26)}});
    }

    // Members and tithes as many as a church of real size has, written in one transaction.
    void povoarMuitos(int membros, int dizimos)
    {
        // One transaction for every row; committing once keeps large runs short.
        Transaction t(igreja());
        // Codes are I + 1 padded to six digits (I = 0 gives '000001'); at I = 3 a tithe is 111 /
        // 100.0 + 0.01 = 1.12; only every fifth tithe has a PES_DIZIMO.
        igreja().executeScriptStatement(QString(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
            "WHILE (I < %1) DO BEGIN INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, DT_CADASTRO) VALUES (LPAD(:I + 1, 6, '0'), "
            "'Membro ' || :I, DATEADD(MOD(:I, 9000) DAY TO DATE '2000-01-01')); I = I + 1; END "
            "I = 0; WHILE (I < %2) DO BEGIN INSERT INTO DIZIMO (CDDIZIMO, IDENTDIZIMO, DT_ENTRADA, VL_DIZIMO, PES_DIZIMO, "
            "TP_PGTO, CDIGREJA) VALUES (LPAD(:I + 1, 6, '0'), 'Dízimo do culto ' || :I, DATEADD(MOD(:I, 900) DAY TO DATE "
            "'2024-01-01'), MOD(:I * 37, 100000) / 100.0 + 0.01, IIF(MOD(:I, 5) = 0, 'Família ' || :I, NULL), 'Dinheiro', '001'); "
            "I = I + 1; END END").arg(membros).arg(dizimos));
        t.commit();
    }

    // Every user table of the church database, each as its rows in key order.
    QMap<QString, QList<QVariantList>> conteudo()
    {
        // User tables only: the system flag is 0 and a view has BLR, so views are left out.
        QMap<QString, QList<QVariantList>> tudo;
        Dataset tabelas(&igreja());
        tabelas.setSql("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                       "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
        tabelas.open();
        QStringList nomes;
        for (tabelas.first(); !tabelas.eof(); tabelas.next())
            nomes << tabelas.value(0).toString();
        for (const QString &t : nomes) {
            Dataset q(&igreja());
            // Ordering by the first column makes two snapshots comparable whatever order the
            // engine stores rows in.
            q.setSql("SELECT * FROM " + t + " ORDER BY 1");
            q.open();
            QList<QVariantList> linhas;
            for (q.first(); !q.eof(); q.next()) {
                QVariantList l;
                for (int i = 0; i < q.fieldCount(); ++i)
                    l << q.value(i);
                linhas << l;
            }
            tudo.insert(t, linhas);
        }
        return tudo;
    }

    // LIST joins every name into one string; with one member it is that member's name.
    QString nomeMembro() { return igreja().scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString(); }

    // The member names a backup file holds, read from a scratch restore of it.
    QString membrosNaCopia(const QString &arquivo)
    {
        // The scratch database lives in a folder removed when this returns, so the connection is
        // closed first.
        QTemporaryDir dir;
        RestoreService r;
        r.databaseFile = dir.path() + "/conferir.fdb";
        r.backupFiles = {arquivo};
        r.run();
        Connection c;
        c.setDatabase(r.databaseFile);
        const QString nomes = c.scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString();
        c.close();
        return nomes;
    }

    // Files a run leaves only while it is under way.
    QStringList sobras() const
    {
        // Only the church folder is searched, and only for the four temporary suffixes.
        QStringList achados;
        const QDir pasta(QFileInfo(inst->churchFile()).path());
        for (const QString &f : pasta.entryList(QDir::Files))
            if (f.endsWith(".restaurando") || f.endsWith(".parcial") || f.endsWith(".pronto") || f.endsWith(".tmp"))
                achados << f;
        return achados;
    }

    // Runs one backup or restore in a child process that is killed at its n-th rename: true when it was
    // killed there, false when it finished first.
    bool rodarMortoNoRename(const QString &acao, int n)
    {
        // Both connections are closed, so the child is the only process with the database open.
        inst->conexao().Conexao->close();
        inst->conexao().ConexaoCFG->close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // strace follows forks with -f and sends SIGKILL at the n-th call to any rename variant,
        // counting all three together.
        startTraced(p, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                        QString("inject=rename,renameat,renameat2:signal=KILL:when=%1").arg(n),
                        QCoreApplication::applicationFilePath(), "--filho", acao, inst->churchFile(), fbk()});
        // Five minutes, so a slow restore is not mistaken for a hang.
        if (!p.waitForFinished(300000))
            qFatal("child did not end");
        // strace dies of the signal that killed its tracee.
        if (p.exitStatus() == QProcess::CrashExit)
            return true;
        // A normal exit with a non-zero code means the child reported an error, which aborts the
        // whole run.
        if (p.exitCode() != 0)
            qFatal("child failed (%d): %s", p.exitCode(), p.readAll().constData());
        return false;
    }

    // Tipo 0 makes the backup window and 1 the restore window; both point at this test's church
    // file and backup.
    std::unique_ptr<TFrm_BckRest> tela(int tipo)
    {
        auto t = std::make_unique<TFrm_BckRest>(&inst->conexao());
        t->Tipo = tipo;
        t->ArqBanco = inst->churchFile();
        t->ArqFbK = fbk();
        t->encerrar = [this] { ++encerrou; };
        return t;
    }

private slots:
    // Opening the connection here gives every test a live church before its first query.
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        encerrou = 0;
        inst->conexao();
    }
    // Dialogs are dropped before the installation they may refer to.
    void cleanup()
    {
        dialogs.reset();
        inst.reset();
    }

    void backupRestauraCadaTabela()
    {
        povoar();
        const auto antes = conteudo();
        // More than 100 tables, so the whole schema takes part in the check, not just the rows
        // povoar wrote.
        QVERIFY(antes.size() > 100);
        QCOMPARE(antes.value("FOTOSMEMBRO").size(), 1);

        // A backup runs in Executar; success shows its dialog and calls encerrar once.
        auto b = tela(0);
        QVERIFY(b->Executar());
        QVERIFY(QFileInfo(fbk()).size() > 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Cópia Realizada com Sucesso."));
        QCOMPARE(encerrou, 1);

        // What is lost after the backup comes back with the restore.
        igreja().execute("DELETE FROM FOTOSMEMBRO");
        igreja().execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Trocado'");
        igreja().execute("DELETE FROM DOCSCTSPAG");

        // The restore window is shown and runs nothing until its button is clicked.
        auto r = tela(1);
        r->show();
        QTRY_VERIFY(r->Btn_Restaurar->isVisible());
        QCOMPARE(encerrou, 1); // nothing runs before "Restaurar"
        QTest::mouseClick(r->Btn_Restaurar, Qt::LeftButton);
        QCOMPARE(dialogs->requests.last().caption, QString("Restauração de dados Realizada com Sucesso."));
        QCOMPARE(encerrou, 2);
        // The replaced database is kept under nomeAnterior, and the temporary restore file is
        // gone.
        QVERIFY(QFileInfo::exists(TBckRest::nomeAnterior(inst->churchFile())));
        QVERIFY(!QFileInfo::exists(inst->churchFile() + ".restaurando"));

        const auto depois = conteudo(); // the connection opens again on the swapped-in file
        QCOMPARE(depois.keys(), antes.keys());
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(it.key()));
        // The picture blob comes back byte for byte, not just as a non-null row.
        QCOMPARE(igreja().scalar("SELECT FOTO FROM FOTOSMEMBRO").toByteArray(), foto());

        // A second press in the same window does nothing.
        const int pedidos = dialogs->requests.size();
        // Called directly so it bypasses any disabled button; nothing new may be asked or shown.
        r->Btn_RestaurarClick();
        QCOMPARE(dialogs->requests.size(), pedidos);
    }

    // A second backup moves the first to the OLD name before writing.
    void rotacaoDeGeracoes()
    {
        TBckRest bck(&inst->conexao());
        bck.Backup(inst->churchFile(), fbk());
        QVERIFY(!QFile::exists(fbkOld()));
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Segunda')");
        // The first backup's bytes are read before the second backup overwrites the main name.
        const QByteArray primeira = [&] { QFile f(fbk()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        bck.Backup(inst->churchFile(), fbk());
        QVERIFY(QFile::exists(fbkOld()));
        QFile old(fbkOld());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), primeira);
    }

    void falhaNaoDestroiUltimaCopia()
    {
        // Two backups make both generations exist before the failure.
        TBckRest bck(&inst->conexao());
        bck.Backup(inst->churchFile(), fbk());
        bck.Backup(inst->churchFile(), fbk());
        const qint64 tamanho = QFileInfo(fbk()).size();
        const qint64 tamanhoOld = QFileInfo(fbkOld()).size();

        // A target the engine cannot write: the failure is reported, never success, and both generations stay.
        auto b = tela(0);
        // A file inside a folder that does not exist, so the engine cannot create it.
        b->ArqFbK = inst->folder() + "nao-existe/ZAMBRELINORA.fbk";
        QVERIFY(!b->Executar());
        QCOMPARE(encerrou, 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Atenção, Contate o Suporte"));
        QVERIFY(dialogs->requests.last().text.startsWith("Erro em Realizar o Processo:\n"));
        QCOMPARE(QFileInfo(fbk()).size(), tamanho);
        QCOMPARE(QFileInfo(fbkOld()).size(), tamanhoOld);
    }

    void restauracaoInvalidaMantemBancoVivo()
    {
        // A member written before the garbage restore must still be there after it.
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Fica')");
        QFile lixo(fbk());
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x', which are no backup at all.
        lixo.write(QByteArray(4096, 'x'));
        lixo.close();

        auto r = tela(1);
        QVERIFY(!r->Executar());
        QCOMPARE(encerrou, 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Atenção, Contate o Suporte"));
        QVERIFY(!QFileInfo::exists(inst->churchFile() + ".restaurando"));
        QVERIFY(!QFileInfo::exists(TBckRest::nomeAnterior(inst->churchFile())));
        QCOMPARE(igreja().scalar("SELECT FSMEMBRO FROM CADMEMBRO").toString(), QString("Fica"));
    }

    // porcento says where in the copy to cut or overwrite; trocados is how many bytes are
    // overwritten there.
    void copiaDanificadaNaoRestaura_data()
    {
        QTest::addColumn<int>("porcento");
        QTest::addColumn<int>("trocados"); // bytes overwritten there; none: the copy is cut there
        QTest::newRow("cortada a 90%") << 90 << 0;
        QTest::newRow("cortada a 50%") << 50 << 0;
        QTest::newRow("cortada a 10%") << 10 << 0;
        QTest::newRow("4 KB trocados a 50%") << 50 << 4096;
        QTest::newRow("4 KB trocados a 99%") << 99 << 4096;
        QTest::newRow("um byte trocado a 40%") << 40 << 1;
    }
    void copiaDanificadaNaoRestaura()
    {
        QFETCH(int, porcento);
        QFETCH(int, trocados);
        // 3,000 members and 3,000 tithes, so the damage lands inside table data.
        povoarMuitos(3000, 3000);
        TBckRest(&inst->conexao()).Backup(inst->churchFile(), fbk());
        // A row added after the backup, so any restore of the copy would lose it.
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('999999', 'Depois da cópia')");
        const auto antes = conteudo();
        QFile copia(fbk());
        if (trocados == 0) {
            // The copy is truncated: a 1,000,000-byte copy at 90% keeps 900,000 bytes.
            QVERIFY(copia.resize(copia.size() * porcento / 100));
        } else {
            QVERIFY(copia.open(QIODevice::ReadWrite));
            // The start is clamped so every byte written stays inside the copy: a 100,000-byte
            // copy at 99% with 4096 bytes starts at 95,904, not 99,000.
            QVERIFY(copia.seek(qMin(copia.size() * porcento / 100, copia.size() - trocados))); // inside the copy
            QByteArray lixo(trocados, Qt::Uninitialized);
            // The seed comes from the row: 50% with 4096 bytes gives 50 × 7919 + 4096 = 400,046.
            QRandomGenerator gerador(quint32(porcento * 7919 + trocados)); // the same bytes on every run
            for (char &b : lixo)
                b = char(~gerador.bounded(256) & 0xFF);
            QCOMPARE(copia.write(lixo), qint64(trocados));
            copia.close();
        }

        auto r = tela(1);
        QVERIFY(!r->Executar());
        QCOMPARE(encerrou, 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Atenção, Contate o Suporte"));
        QCOMPARE(dialogs->requests.last().text.section('\n', 1, 1),
                 QString("A cópia de segurança está incompleta ou danificada e não foi restaurada; os dados da igreja não "
                         "foram alterados."));
        QCOMPARE(sobras(), QStringList());
        QVERIFY(!QFileInfo::exists(TBckRest::nomeAnterior(inst->churchFile())));
        // The database matches the snapshot, including the row added after the backup.
        QVERIFY(conteudo() == antes);
    }

    // A church of real size comes back whole through the windows, whatever the size of its tables.
    void igrejaGrandeRestauraInteira_data()
    {
        QTest::addColumn<int>("membros");
        QTest::addColumn<int>("dizimos");
        QTest::newRow("10.001 membros") << 10001 << 0;
        QTest::newRow("30.000 membros e 10.001 dízimos") << 30000 << 10001;
    }
    void igrejaGrandeRestauraInteira()
    {
        QFETCH(int, membros);
        QFETCH(int, dizimos);
        // Over 10,000 rows, so the engine's progress lines every 10,000 rows take part in the
        // restore check.
        povoarMuitos(membros, dizimos);
        const auto antes = conteudo();
        QCOMPARE(antes.value("CADMEMBRO").size(), membros);
        QCOMPARE(antes.value("DIZIMO").size(), dizimos);
        auto b = tela(0);
        QVERIFY(b->Executar());
        // Only rows from code 000101 up are removed, so the restore must bring them back.
        igreja().execute("DELETE FROM CADMEMBRO WHERE CDMEMBRO > '000100'");
        igreja().execute("DELETE FROM DIZIMO WHERE CDDIZIMO > '000100'");

        auto r = tela(1);
        r->show();
        QTRY_VERIFY(r->Btn_Restaurar->isVisible());
        QTest::mouseClick(r->Btn_Restaurar, Qt::LeftButton);
        // On failure the dialog's text is printed to explain why.
        QVERIFY2(dialogs->requests.last().caption == "Restauração de dados Realizada com Sucesso.",
                 qPrintable(dialogs->requests.last().text));
        QCOMPARE(encerrou, 2);
        QVERIFY(conteudo() == antes);
    }

    // A cut copy is refused at once even while the standard input is a pipe that has something to read and no
    // terminal is there to answer: the restore never asks on either.
    void copiaCortadaNaoPedeNada()
    {
        // A small church whose backup is then cut in half.
        povoar();
        TBckRest(&inst->conexao()).Backup(inst->churchFile(), fbk());
        QFile copia(fbk());
        QVERIFY(copia.resize(copia.size() / 2));
        // Both connections are closed, so the child works alone on the files.
        inst->conexao().Conexao->close();
        inst->conexao().ConexaoCFG->close();

        QProcess p;
        // setsid starts a new session with no controlling terminal.
        p.setChildProcessModifier([] { ::setsid(); }); // no terminal of its own to be asked on
        p.start(QCoreApplication::applicationFilePath(), {"--filho", "janela", inst->churchFile(), fbk()});
        QVERIFY(p.waitForStarted());
        // Four newlines, enough to answer any prompt; the channel is then closed.
        const QByteArray resposta = "\n\n\n\n";
        QCOMPARE(p.write(resposta), qint64(resposta.size()));
        QVERIFY(p.waitForBytesWritten());
        p.closeWriteChannel(); // read or not, the pipe holds the answers
        QVERIFY(p.waitForFinished(-1));
        QCOMPARE(p.exitCode(), 0);
        // The child's last two lines (Qt may warn before them).
        const QStringList saida = QString::fromUtf8(p.readAllStandardError()).trimmed().split('\n');
        // The last two lines hold the first dialog's sentence and the unread byte count.
        const QStringList relato = saida.mid(saida.size() - 2);
        QCOMPARE(relato.value(0), QString("A cópia de segurança está incompleta ou danificada e não foi restaurada; os dados "
                                          "da igreja não foram alterados."));
        // All four bytes are still unread, so the restore read nothing from the standard input.
        QCOMPARE(relato.value(1), QString::number(resposta.size()));
        // Nothing is printed on the standard output.
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QCOMPARE(sobras(), QStringList());
    }

    // Each failure says first, in one sentence, what failed and what was kept, with the engine's words only
    // after it as detail; what was kept is there, whole, and the window no longer says to wait.
    void falhaDizOQueFalhouEOQueFicou_data()
    {
        // caso selects the setup below; frase is the expected second line of the message.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("frase"); // %1: the folder of the small disk
        QTest::newRow("cópia num disco cheio")
            << "backup cheio"
            << "A cópia de segurança não foi feita porque não há espaço livre no disco da pasta \"%1\"; a cópia anterior foi mantida.";
        QTest::newRow("cópia numa pasta só de leitura")
            << "backup ro"
            << "A cópia de segurança não foi feita porque não é permitido gravar na pasta \"%1\"; a cópia anterior foi mantida.";
        QTest::newRow("restauração num disco cheio")
            << "restore cheio"
            << "A restauração não foi feita porque não há espaço livre no disco da pasta \"%1\"; os dados da igreja e a cópia "
               "de segurança não foram alterados.";
        QTest::newRow("cópia danificada")
            << "restore lixo"
            << "A cópia de segurança está incompleta ou danificada e não foi restaurada; os dados da igreja não foram alterados.";
    }
    void falhaDizOQueFalhouEOQueFicou()
    {
        QFETCH(QString, caso);
        QFETCH(QString, frase);
        povoar();
        // Backup cases write onto the small disk; restore cases read the copy next to the live
        // church.
        const bool backup = caso.startsWith("backup");
        DiscoPequeno disco;
        std::unique_ptr<TConexao> noDisco; // the church, for a restore onto the small disk
        QString banco = inst->churchFile(), copia = fbk();
        if (backup) {
            // A 256 KB disk, holding a previous copy that must survive the failed backup.
            if (!disco.montar(256 * 1024))
                QSKIP("a small tmpfs cannot be mounted here");
            copia = disco.arquivo("ZAMBRELINORA.fbk");
            QFile anterior(copia);
            QVERIFY(anterior.open(QIODevice::WriteOnly));
            anterior.write("a cópia anterior");
            anterior.close();
            if (caso == "backup ro")
                QVERIFY(disco.somenteLeitura());
        } else if (caso == "restore cheio") {
            // The backup is made on the normal disk; the live database is then copied to a small
            // disk with 512 KB to spare, and opened there on its own connection.
            TBckRest(&inst->conexao()).Backup(banco, copia);
            igreja().close();
            // Room for the live database, not for a second one beside it.
            if (!disco.montar(QFileInfo(banco).size() + 512 * 1024))
                QSKIP("a small tmpfs cannot be mounted here");
            QVERIFY(QFile::copy(banco, disco.arquivo("ZAMBRELINORA.FDB")));
            banco = disco.arquivo("ZAMBRELINORA.FDB");
            noDisco = std::make_unique<TConexao>();
            noDisco->Conexao->setDatabase(banco);
            noDisco->Conexao->open();
        } else {
            // A garbage copy, as in restauracaoInvalidaMantemBancoVivo.
            QFile lixo(copia);
            QVERIFY(lixo.open(QIODevice::WriteOnly));
            lixo.write(QByteArray(4096, 'x'));
        }
        // The connection to the database the window targets, changed after the copy so a wrong
        // restore would show.
        Connection &viva = noDisco ? *noDisco->Conexao : igreja();
        viva.execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Vivo' WHERE CDMEMBRO = '000001'");
        // The copy's bytes before the run, compared after it.
        const QByteArray copiaAntes = ler(copia);

        auto t = std::make_unique<TFrm_BckRest>(noDisco ? noDisco.get() : &inst->conexao());
        t->Tipo = backup ? 0 : 1;
        t->ArqBanco = banco;
        t->ArqFbK = copia;
        t->encerrar = [this] { ++encerrou; };
        t->show();
        if (backup) {
            // The backup starts when the window opens, so the test waits for its first dialog.
            QTRY_VERIFY(!dialogs->requests.isEmpty()); // a backup starts as its window opens
        } else {
            QTRY_VERIFY(t->Btn_Restaurar->isVisible());
            QTest::mouseClick(t->Btn_Restaurar, Qt::LeftButton);
        }

        QCOMPARE(encerrou, 0);
        // One dialog only: the failure, with no success message after it.
        QCOMPARE(dialogs->requests.size(), 1);
        const auto pedido = dialogs->requests.last();
        QCOMPARE(pedido.caption, QString("Atenção, Contate o Suporte"));
        const QStringList linhas = pedido.text.split('\n');
        QCOMPARE(linhas.value(0), QString("Erro em Realizar o Processo:"));
        // %1 becomes the absolute folder of the file on the small disk: the copy for a backup, the
        // database for a restore.
        if (frase.contains("%1"))
            frase = frase.arg(QFileInfo(backup ? copia : banco).absolutePath());
        // Layout: the header, the sentence, a blank line, "Detalhes para o suporte:", then at
        // least one non-empty line of detail.
        QCOMPARE(linhas.value(1), frase);
        QCOMPARE(linhas.value(2), QString());
        QCOMPARE(linhas.value(3), QString("Detalhes para o suporte:"));
        QVERIFY2(linhas.size() > 4 && !linhas.value(4).isEmpty(), qPrintable(pedido.text));

        QCOMPARE(ler(copia), copiaAntes);
        QCOMPARE(viva.scalar("SELECT FSMEMBRO FROM CADMEMBRO WHERE CDMEMBRO = '000001'").toString(), QString("Vivo"));
        QVERIFY(!QFile::exists(banco + ".restaurando"));
        QVERIFY(!QFile::exists(TBckRest::nomeAnterior(banco)));
        // Only the previous copy is on the disk, with no temporary file left by the run.
        if (backup)
            QCOMPARE(disco.arquivos(), QStringList{"ZAMBRELINORA.fbk"});

        if (backup) {
            // Nothing is left to wait for: the window closes once the message is read.
            QVERIFY(!t->isVisible());
            // Closed by rejection, as no success ended it.
            QCOMPARE(t->result(), int(QDialog::Rejected));
        } else {
            // The restore window says it was not done, and may be tried again.
            QVERIFY(t->isVisible());
            // The first label states the failure and the second repeats the message's sentence;
            // the button stays enabled for another try.
            QCOMPARE(t->Lbl_Estado[0]->text(), QString("A Restauração Não Foi Feita"));
            QCOMPARE(t->Lbl_Estado[1]->text(), linhas.value(1));
            QVERIFY(t->Btn_Restaurar->isEnabled());
        }
        // The window goes before the small disk's connection is closed.
        t.reset();
        if (noDisco)
            noDisco->Conexao->close();
    }

    void conferenciaDaRestauracao_data()
    {
        // relatorio mimics gbak's verbose lines, trailing spaces included; noBanco gives each
        // table's row count.
        QTest::addColumn<QStringList>("relatorio");
        QTest::addColumn<QStringList>("noBanco"); // TABELA=linhas
        QTest::addColumn<QString>("problema");    // part of the one problem found; empty for none
        const QStringList inicio = {"gbak:restoring table T1 ", "gbak:    restoring column ID ", "gbak:restoring table T2 ",
                                    "gbak:restoring data for table T1 ", "gbak:   3 records restored "};
        const QStringList completo = inicio + QStringList{"gbak:restoring data for table T2 ", "gbak:   0 records restored ",
                                                          "gbak:finishing, closing, and going home "};
        // Counts that match the report give no problem.
        QTest::newRow("igual") << completo << QStringList{"T1=3", "T2=0"} << QString();
        // Every 10,000 rows the engine reports the rows so far; the table's total comes last.
        const QStringList grande = {"gbak:restoring table T1 ", "gbak:restoring table T2 ", "gbak:restoring data for table T1 ",
                                    "gbak:   10000 records restored ", "gbak:   20000 records restored ",
                                    "gbak:   30000 records restored ", "gbak:   30000 records restored ",
                                    "gbak:restoring data for table T2 ", "gbak:   10000 records restored ",
                                    "gbak:   10001 records restored ", "gbak:restoring index RDB$PRIMARY1 ",
                                    "gbak:finishing, closing, and going home "};
        QTest::newRow("mais de 10.000 linhas") << grande << QStringList{"T1=30000", "T2=10001"} << QString();
        QTest::newRow("mais de 10.000 linhas, a menos") << grande << QStringList{"T1=30000", "T2=10000"}
                                                        << QString("A tabela T2 tem 10000 registros; a cópia de segurança tem 10001.");
        QTest::newRow("mais de 10.000 linhas, a mais") << grande << QStringList{"T1=30001", "T2=10001"}
                                                       << QString("A tabela T1 tem 30001 registros; a cópia de segurança tem 30000.");
        // T2 has no data line, and its 0 rows still pass.
        QTest::newRow("tabela vazia sem dados") << (inicio + QStringList{"gbak:finishing, closing, and going home"})
                                                << QStringList{"T1=3", "T2=0"} << QString();
        QTest::newRow("linhas a menos") << completo << QStringList{"T1=2", "T2=0"}
                                        << QString("A tabela T1 tem 2 registros; a cópia de segurança tem 3.");
        QTest::newRow("tabela faltando") << completo << QStringList{"T1=3"} << QString("A tabela T2 não foi restaurada.");
        QTest::newRow("tabela a mais") << completo << QStringList{"T1=3", "T2=0", "T3=0"}
                                       << QString("A tabela T3 não existe na cópia de segurança.");
        // Without the closing "finishing" line the report counts as not read to the end.
        QTest::newRow("sem o fim") << (inicio + QStringList{"gbak:restoring data for table T2 "}) << QStringList{"T1=3", "T2=0"}
                                   << QString("não foi lida até o fim");
        QTest::newRow("copia incompleta") << (completo + QStringList{"ERROR: Backup incomplete"}) << QStringList{"T1=3", "T2=0"}
                                          << QString("A cópia de segurança termina antes do fim.");
        QTest::newRow("partes puladas") << (inicio + QStringList{"gbak:do not recognize table constraint attribute 130 -- continuing"} +
                                            completo.mid(inicio.size()))
                                        << QStringList{"T1=3", "T2=0"}
                                        << QString("A cópia de segurança tem partes que não puderam ser lidas: do not "
                                                   "recognize table constraint attribute 130 -- continuing");
        QTest::newRow("outro erro do motor") << (completo + QStringList{"gbak: ERROR: bad attribute for table T1"})
                                             << QStringList{"T1=3", "T2=0"}
                                             << QString("Erro informado pelo banco de dados: bad attribute for table T1");
    }
    // Each "T1=3" becomes T1 → 3; conferirRestauracao returns the problems found, and the first
    // must contain the expected fragment.
    void conferenciaDaRestauracao()
    {
        QFETCH(QStringList, relatorio);
        QFETCH(QStringList, noBanco);
        QFETCH(QString, problema);
        QMap<QString, qint64> linhas;
        for (const QString &t : noBanco)
            linhas.insert(t.section('=', 0, 0), t.section('=', 1).toLongLong());
        const QStringList achados = TBckRest::conferirRestauracao(relatorio, linhas);
        if (problema.isEmpty()) {
            QCOMPARE(achados, QStringList());
        } else {
            QVERIFY2(!achados.isEmpty() && achados.first().contains(problema), qPrintable(achados.join('|')));
        }
    }

    void arquivosSoDoDono()
    {
        // With umask 022 a created file would get 0644, so 0600 shows the mode comes from the
        // backup code; the old umask is restored before the checks.
        const mode_t anterior = ::umask(022);
        TBckRest bck(&inst->conexao());
        bck.Backup(inst->churchFile(), fbk());
        bck.Backup(inst->churchFile(), fbk());
        bck.Restaurar(inst->churchFile(), fbk());
        ::umask(anterior);
        for (const QString &f : {fbk(), fbkOld(), inst->churchFile(), TBckRest::nomeAnterior(inst->churchFile())})
            QVERIFY2(modo(f) == 0600, qPrintable(QString("%1: %2").arg(f).arg(modo(f), 0, 8)));
    }

    // Killed at any rename, a restore leaves the live database or the restored one, whole, and the next
    // start-up tidies what it left.
    void restauracaoMortaEmCadaRename()
    {
        // The backup holds "Na cópia"; before every run the live database is set back to "No banco
        // vivo".
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Na cópia')");
        TBckRest(&inst->conexao()).Backup(inst->churchFile(), fbk());
        // n is the rename at which the child is killed; the loop ends at the first n the restore
        // finishes before reaching.
        int n = 1;
        for (;; ++n) {
            igreja().execute("UPDATE CADMEMBRO SET FSMEMBRO = 'No banco vivo'");
            if (!rodarMortoNoRename("restaurar", n))
                break;
            // Tidies the leftovers as the next start-up would, before the leftovers and the
            // surviving data are checked.
            TBckRest::concluirTrocas(inst->churchFile(), fbk());
            QCOMPARE(sobras(), QStringList());
            const QString nome = nomeMembro();
            QVERIFY2(nome == "No banco vivo" || nome == "Na cópia", qPrintable(QString("rename %1: %2").arg(n).arg(nome)));
        }
        // At least one kill happened, so the test did exercise an interrupted rename.
        QVERIFY(n > 1);
        QCOMPARE(nomeMembro(), QString("Na cópia"));
        QCOMPARE(sobras(), QStringList());
    }

    // Killed at any rename, a backup leaves a whole backup under the name the restore reads.
    void copiaMortaEmCadaRename()
    {
        // The first backup holds "Primeira"; every killed run tries to write "Segunda".
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Primeira')");
        TBckRest(&inst->conexao()).Backup(inst->churchFile(), fbk());
        igreja().execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Segunda'");
        int n = 1;
        for (; rodarMortoNoRename("backup", n); ++n) {
            TBckRest::concluirTrocas(inst->churchFile(), fbk());
            QCOMPARE(sobras(), QStringList());
            const QString naCopia = membrosNaCopia(fbk());
            QVERIFY2(naCopia == "Primeira" || naCopia == "Segunda", qPrintable(QString("rename %1: %2").arg(n).arg(naCopia)));
        }
        // The loop ended on an uninterrupted backup, which must hold "Segunda".
        QVERIFY(n > 1);
        QCOMPARE(membrosNaCopia(fbk()), QString("Segunda"));
    }

    // A church on a Firebird server: the server's services send the backup to this computer and take it back;
    // a damaged backup leaves the live database as it was.
    void naBaseDoServidor()
    {
        // Runs only when a server password is given in the environment.
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        qputenv("ZAMBRELINORA_DB_PASSWORD", senha.toUtf8());
        QTemporaryDir noServidor;
        // Read, write and execute for every class of user on the folder.
        QFile::setPermissions(noServidor.path(), QFileDevice::Permissions(0x7777)); // the server runs as its own user
        // Firebird's host/port:path form, so the database lives on the server.
        const QString pastaBD = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + noServidor.path() + '/';
        const QString banco = pastaBD + "ZAMBRELINORA.FDB";
        // The server path and church code "001" map to a local folder, as the next line checks.
        const QString copia = TBckRest::arquivoCopia(pastaBD, "001");
        QCOMPARE(copia, Paths::defaultDatabaseFolder() + "Igreja001/ZAMBRELINORA.fbk");
        TConexao c;
        c.Conexao->createDatabase(banco);
        Script(c.Conexao).run("CREATE TABLE CADMEMBRO (CDMEMBRO VARCHAR(6) NOT NULL PRIMARY KEY, FSMEMBRO VARCHAR(100));"
                              "CREATE TABLE VAZIA (ID INTEGER);");
        c.Conexao->execute("INSERT INTO CADMEMBRO VALUES ('000001', 'Na cópia')");
        TBckRest bck(&c);
        bck.Backup(banco, copia);
        QCOMPARE(modo(copia), 0600);

        c.Conexao->execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Depois da cópia'");
        bck.Restaurar(banco, copia);
        QCOMPARE(c.Conexao->scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString(), QString("Na cópia"));
        // The restore kept the replaced data as a backup named after the database file.
        const QString anterior = QFileInfo(copia).path() + "/ZAMBRELINORA.FDB.fbk";
        QCOMPARE(membrosNaCopia(anterior), QString("Depois da cópia"));
        QCOMPARE(modo(anterior), 0600);
        QVERIFY(!QFile::exists(copia + ".restaurar"));

        c.Conexao->execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Vivo'");
        QFile cortada(copia);
        QVERIFY(cortada.resize(cortada.size() / 2));
        // A cut copy is refused with an Error, and the live data stay as they were.
        QVERIFY_THROWS_EXCEPTION(Error, bck.Restaurar(banco, copia));
        QCOMPARE(c.Conexao->scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString(), QString("Vivo"));
        // The server database is dropped, as the temporary folder does not remove it.
        c.Conexao->dropDatabase();
        qunsetenv("ZAMBRELINORA_DB_PASSWORD");
    }

    // Another computer still in the church: the server cannot replace the database, so the restore is refused
    // before any work: no file is written here or on the server, and the data an earlier restore replaced stay
    // where they are kept. Once that computer has left, the same window restores.
    void restauracaoNoServidorComOutroComputadorRecusa()
    {
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        const QString isql = QStandardPaths::findExecutable("isql-fb");
        if (isql.isEmpty())
            QSKIP("isql-fb is not installed");
        qputenv("ZAMBRELINORA_DB_PASSWORD", senha.toUtf8());
        QTemporaryDir noServidor;
        QFile::setPermissions(noServidor.path(), QFileDevice::Permissions(0x7777));
        const QString pastaBD = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + noServidor.path() + '/';
        const QString banco = pastaBD + "ZAMBRELINORA.FDB";
        const QString copia = TBckRest::arquivoCopia(pastaBD, "001");
        TConexao c;
        c.Conexao->createDatabase(banco);
        Script(c.Conexao).run("CREATE TABLE CADMEMBRO (CDMEMBRO VARCHAR(6) NOT NULL PRIMARY KEY, FSMEMBRO VARCHAR(100));");
        c.Conexao->execute("INSERT INTO CADMEMBRO VALUES ('000001', 'Na cópia')");
        TBckRest(&c).Backup(banco, copia);
        c.Conexao->execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Vivo'");
        // The file where a restore keeps the data it replaces, checked to sit beside the copy.
        const QString guarda = TBckRest::guardaDoAtual(banco, copia);
        QCOMPARE(guarda, QFileInfo(copia).path() + "/ZAMBRELINORA.FDB.fbk");
        {
            // Placeholder bytes for data an earlier restore kept, which must survive the refused
            // restore.
            QFile antes(guarda); // what an earlier restore kept of the data it replaced
            QVERIFY(antes.open(QIODevice::WriteOnly));
            antes.write("dados de antes da restauração anterior");
        }
        // Every backup file of this computer's church folder, with its bytes.
        const auto copias = [&] {
            QMap<QString, QByteArray> m;
            const QDir pasta(QFileInfo(copia).path());
            // "*.fbk*" also catches names with extra suffixes, hidden ones included.
            for (const QString &f : pasta.entryList({"*.fbk*"}, QDir::Files | QDir::Hidden))
                m.insert(f, ler(pasta.filePath(f)));
            return m;
        };
        const auto copiasAntes = copias();

        // isql keeps an attachment to the church open; the test waits until it has answered a
        // query.
        QProcess outroPC; // a separate program attached to the church through the server
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ISC_USER", "SYSDBA");
        env.insert("ISC_PASSWORD", senha);
        outroPC.setProcessEnvironment(env);
        outroPC.start(isql, {"-q", banco});
        QVERIFY(outroPC.waitForStarted());
        outroPC.write("SELECT 'LIGADO' FROM RDB$DATABASE;\n");
        QByteArray saida;
        // Reads until the answer arrives or 60 seconds pass with no output.
        while (!saida.contains("LIGADO") && outroPC.waitForReadyRead(60000))
            saida += outroPC.readAllStandardOutput();
        QVERIFY2(saida.contains("LIGADO"), saida.constData());

        auto r = std::make_unique<TFrm_BckRest>(&c);
        r->Tipo = 1;
        r->ArqBanco = banco;
        r->ArqFbK = copia;
        r->encerrar = [this] { ++encerrou; };
        r->show();
        QTRY_VERIFY(r->Btn_Restaurar->isVisible());
        // Before anything runs, the warning names the file that will keep the current data.
        QVERIFY(r->Mmo_Aviso->toPlainText().contains(QString("neste computador, como cópia de segurança, no arquivo \"%1\"").arg(guarda)));
        QTest::mouseClick(r->Btn_Restaurar, Qt::LeftButton);
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests.last().text,
                 QString("Erro em Realizar o Processo:\nEsta igreja está aberta em outro computador. Peça que todos saiam do "
                         "programa e tente de novo.\nNada foi restaurado."));
        QCOMPARE(encerrou, 0);
        QCOMPARE(r->Lbl_Estado[0]->text(), QString("A Restauração Não Foi Feita"));
        // Nothing changed: the local backups, the server folder holding only the database, and the
        // live data.
        QCOMPARE(copias(), copiasAntes);
        QCOMPARE(QDir(noServidor.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZAMBRELINORA.FDB"});
        QCOMPARE(c.Conexao->scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString(), QString("Vivo"));

        // QUIT detaches the other program; the same window is then tried again.
        outroPC.write("QUIT;\n");
        outroPC.closeWriteChannel();
        QVERIFY(outroPC.waitForFinished(60000));
        QTest::mouseClick(r->Btn_Restaurar, Qt::LeftButton);
        QCOMPARE(dialogs->requests.last().caption, QString("Restauração de dados Realizada com Sucesso."));
        QCOMPARE(encerrou, 1);
        QCOMPARE(c.Conexao->scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString(), QString("Na cópia"));
        // The restore that went ahead kept the data it replaced, and the earlier ones one generation back.
        QCOMPARE(membrosNaCopia(guarda), QString("Vivo"));
        // The earlier kept data moved one generation back, to a name ending in OLD.fbk.
        QCOMPARE(ler(TBckRest::nomeAnterior(guarda)), copiasAntes.value("ZAMBRELINORA.FDB.fbk"));
        QCOMPARE(QFileInfo(TBckRest::nomeAnterior(guarda)).fileName(), QString("ZAMBRELINORA.FDBOLD.fbk"));
        r.reset();
        c.Conexao->dropDatabase();
        // These kept files sit outside any temporary folder, so they are removed by hand.
        QFile::remove(guarda);
        QFile::remove(TBckRest::nomeAnterior(guarda));
        qunsetenv("ZAMBRELINORA_DB_PASSWORD");
    }

    // A restore onto a server whose disk is full says it is the server's disk, not the backup, and changes
    // nothing.
    void restauracaoNoServidorComDiscoCheio()
    {
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        qputenv("ZAMBRELINORA_DB_PASSWORD", senha.toUtf8());
        // A 2 MB disk as the server's database folder.
        DiscoPequeno noServidor; // the server runs on this computer: its database folder is the small disk
        if (!noServidor.montar(2 * 1024 * 1024))
            QSKIP("a small tmpfs cannot be mounted here");
        // An empty name gives the disk's folder with a trailing slash.
        const QString pastaBD = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + noServidor.arquivo(QString());
        const QString banco = pastaBD + "ZAMBRELINORA.FDB";
        const QString copia = TBckRest::arquivoCopia(pastaBD, "001");
        TConexao c;
        c.Conexao->createDatabase(banco);
        Script(c.Conexao).run("CREATE TABLE CADMEMBRO (CDMEMBRO VARCHAR(6) NOT NULL PRIMARY KEY, FSMEMBRO VARCHAR(100));");
        c.Conexao->execute("INSERT INTO CADMEMBRO VALUES ('000001', 'Vivo')");
        // A backup larger than the room left: the members' names are long and do not compress.
        {
            // 400 names of 7,000 letters make 2,800,000 bytes, more than the 2,097,152-byte disk.
            TempDatabase grande("CREATE TABLE CADMEMBRO (CDMEMBRO VARCHAR(6) NOT NULL PRIMARY KEY, FSMEMBRO VARCHAR(8000));");
            Connection g;
            g.setDatabase(grande.file());
            for (int i = 1; i <= 400; ++i) {
                QByteArray nome;
                for (int k = 0; k < 7000; ++k)
                    nome.append(char('a' + (i * 7919 + k * 104729 + k * k) % 26));
                // Codes are padded to six digits: i = 7 gives "000007".
                g.execute("INSERT INTO CADMEMBRO VALUES (:C, :N)", {{"C", QString("%1").arg(i, 6, 10, QChar('0'))}, {"N", QString::fromLatin1(nome)}});
            }
            g.close();
            BackupService b;
            b.databaseFile = grande.file();
            b.backupFile = copia;
            // The copy's folder is created before the engine writes the backup into it.
            Paths::makePrivateFolder(QFileInfo(copia).absolutePath());
            b.run();
        }
        const QByteArray copiaAntes = ler(copia);

        auto r = std::make_unique<TFrm_BckRest>(&c);
        r->Tipo = 1;
        r->ArqBanco = banco;
        r->ArqFbK = copia;
        r->encerrar = [this] { ++encerrou; };
        // Run directly, without showing the window.
        QVERIFY(!r->Executar());
        const QStringList linhas = dialogs->requests.last().text.split('\n');
        QCOMPARE(linhas.value(1), QString("A restauração não foi feita porque o disco do servidor está cheio; os dados da igreja e a "
                                          "cópia de segurança não foram alterados."));
        // The engine's detail, after the sentence, carries the system's own message.
        QVERIFY2(linhas.mid(2).join('\n').contains("No space left on device"), qPrintable(linhas.join('\n')));
        QCOMPARE(encerrou, 0);
        QCOMPARE(ler(copia), copiaAntes);
        QCOMPARE(c.Conexao->scalar("SELECT LIST(FSMEMBRO) FROM CADMEMBRO").toString(), QString("Vivo"));
        // Nothing was replaced, so no kept file exists.
        QVERIFY(!QFile::exists(TBckRest::guardaDoAtual(banco, copia)));
        r.reset();
        c.Conexao->dropDatabase();
        QFile::remove(copia);
        qunsetenv("ZAMBRELINORA_DB_PASSWORD");
    }

    void restaurarSemCopiaRecusa()
    {
        // With no backup file, the restore window is not created and one dialog says why.
        QVERIFY(!criarBckRest(nullptr, &inst->conexao(), inst->databaseFolder(), "001", 1));
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].text, QString("Não foi possivel localizar o arquivo."));
        QCOMPARE(dialogs->requests[0].caption, QString("Contate o Suporte"));
        // A backup window is still created for the same church and folder.
        std::unique_ptr<TFrm_BckRest> b(criarBckRest(nullptr, &inst->conexao(), inst->databaseFolder(), "001", 0));
        QCOMPARE(b->windowTitle(), QString("Cópia de Segurança"));
        QCOMPARE(b->ArqBanco, inst->churchFile());
        QCOMPARE(b->ArqFbK, QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORA.fbk");
    }
};

// Exactly four arguments after "--filho" make this run a child; otherwise the tests run.
int main(int argc, char **argv)
{
    // The engine's lock folder is prepared before anything opens a database, in parent and child
    // alike.
    Paths::prepareEngineLockFolder();
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--filho") == 0)
        return filho(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    TestBckRest t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "TestBckRest.moc"
