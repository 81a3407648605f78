// First start: the installer's answers become a working installation, or nothing at all, even when the
// program is killed midway.
#include "Fixture.h"
#include "core/Instalacao.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/FbApi.h"
#include "platform/db/Services.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/PasswordHash.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

const QString Senha = QStringLiteral("segredo1");
const QString Igreja = QStringLiteral("Igreja da Paz");

// The forced-writes mark of the database's header, as the engine reports it to an attachment (not through the
// monitoring tables: their shared memory is named after the file's inode, which other test processes reuse).
int forcedWrites(Connection &c)
{
    return fb::call([&](Firebird::ThrowStatusWrapper *st) {
        const unsigned char items[] = {isc_info_forced_writes, isc_info_end};
        unsigned char buf[16] = {};
        c.attachment()->getInfo(st, sizeof items, items, sizeof buf, buf);
        const int length = buf[1] | buf[2] << 8;
        if (buf[0] != isc_info_forced_writes || length < 1 || length > 4)
            return -1;
        int value = 0;
        for (int i = length - 1; i >= 0; --i)
            value = value << 8 | buf[3 + i];
        return value;
    });
}

// Rows of every table and the forced-writes mark of a database, as one text per line.
QStringList retrato(const QString &arquivo)
{
    Connection c;
    c.setDatabase(arquivo);
    QStringList out{QStringLiteral("forced writes %1").arg(forcedWrites(c))};
    Dataset q(&c);
    q.setSql("SELECT TRIM(RDB$RELATION_NAME) AS T FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
             "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    q.open();
    QStringList tabelas;
    for (q.first(); !q.eof(); q.next())
        tabelas << q.fieldByName("T").asString();
    q.close();
    for (const QString &t : tabelas)
        out << t + ' ' + c.scalar("SELECT COUNT(*) FROM " + t).toString();
    return out;
}

// Every file and folder under `pasta`, relative to it.
QStringList conteudo(const QString &pasta)
{
    QStringList out;
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(pasta).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Child mode: the first start's installation into the installation folder `home`.
int instalarMain(const QString &home)
{
    qputenv("ZAMBRELINORA_HOME", home.toLocal8Bit());
    try {
        Instalacao::criarInstalacao(Instalacao::caminhoBD(), {Senha, Igreja});
    } catch (const std::exception &) {
        return 1;
    }
    return 0;
}

// How many times the child's installation makes the system call `chamada`, counted the way the kill is aimed.
CallCount chamadasDaInstalacao(const QString &chamada)
{
    QTemporaryDir dir;
    const CallCount c = countCalls(chamada, QCoreApplication::applicationFilePath(), {"--instalar", dir.path() + "/home"});
    if (c.exitCode != 0)
        qFatal("counting child failed");
    return c;
}

// The child's installation into `home`, killed as it enters its n-th call of `chamada`; false when it ended
// before.
bool instalarMorto(const QString &home, const QString &chamada, int n)
{
    return killedAtCall(chamada, n, QCoreApplication::applicationFilePath(), {"--instalar", home});
}

} // namespace

class TestInstalacao : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home;
    QStringList modeloCfg, modeloIgreja; // what an installation left alone holds

    // Runs the first start through its dialog, answering as an installer; how many times it asked.
    static int primeiroInicio()
    {
        ScriptedDialogs dialogs;
        int shown = 0;
        dialogs.onExec = [&](QDialog *dlg) {
            ++shown;
            dlg->findChild<QLineEdit *>("Edt_Senha")->setText(Senha);
            dlg->findChild<QLineEdit *>("Edt_Confirma")->setText(Senha);
            dlg->findChild<QLineEdit *>("Edt_Igreja")->setText(Igreja);
            dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return dlg->result();
        };
        if (!Instalacao::garantirInstalacao())
            return -1;
        return shown;
    }

    // The installation in the settings' folder is whole: both databases as a fresh one holds them, durable,
    // clean under a full validation, the password set, the media folders made, and nothing else left.
    void instalacaoInteira(const QString &onde)
    {
        const QString pasta = Instalacao::caminhoBD();
        const QString cfg = Instalacao::arquivoConfiguracao(pasta), igreja = Instalacao::arquivoIgreja(pasta, "001");
        QCOMPARE(conteudo(pasta), QStringList({"Igreja001", "Igreja001/DocsTit", "Igreja001/Fotos", "Igreja001/Videos",
                                               "Igreja001/ZAMBRELINORA.FDB", "ZAMBRE_CFG.FDB"}));
        QVERIFY2(retrato(cfg) == modeloCfg, qPrintable(onde));
        QVERIFY2(retrato(igreja) == modeloIgreja, qPrintable(onde));
        {
            Connection c;
            c.setDatabase(cfg);
            QVERIFY2(PasswordHash::verify(Senha, c.scalar("SELECT SENHA FROM CADUSUARIO WHERE CDUSUARIO = '00000'").toString()),
                     qPrintable(onde));
            QCOMPARE(c.scalar("SELECT FSIGREJA FROM CADIGREJA WHERE CDIGREJA = '001'").toString(), Igreja);
        }
        for (const QString &f : {cfg, igreja}) {
            const QStringList falhas = validateDatabase(f, DatabaseAccount{});
            QVERIFY2(falhas.isEmpty(), qPrintable(onde + '\n' + f + '\n' + falhas.join('\n')));
            QCOMPARE(QFile::permissions(f) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTemporaryDir modelo;
        qputenv("ZAMBRELINORA_HOME", modelo.path().toLocal8Bit());
        const QString pasta = Instalacao::caminhoBD();
        Instalacao::criarInstalacao(pasta, {Senha, Igreja});
        modeloCfg = retrato(Instalacao::arquivoConfiguracao(pasta));
        modeloIgreja = retrato(Instalacao::arquivoIgreja(pasta, "001"));
        qunsetenv("ZAMBRELINORA_HOME");
        // Written without waiting for the disk while built, kept with every write waiting for it.
        QCOMPARE(modeloCfg.first(), QStringLiteral("forced writes 1"));
        QCOMPARE(modeloIgreja.first(), QStringLiteral("forced writes 1"));
    }

    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("ZAMBRELINORA_HOME", home->path().toLocal8Bit());
    }
    void cleanup() { qunsetenv("ZAMBRELINORA_HOME"); }

    void answersAreChecked_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("good") << "segredo1" << "segredo1" << true;
        QTest::newRow("short") << "abc" << "abc" << false;
        QTest::newRow("mismatch") << "segredo1" << "segredo2" << false;
    }
    void answersAreChecked()
    {
        QFETCH(QString, senha);
        QFETCH(QString, confirmacao);
        QFETCH(bool, aceita);
        QCOMPARE(Instalacao::validarPrimeiroInicio({senha, "Igreja"}, confirmacao).isEmpty(), aceita);
    }

    void firstStartThroughTheDialog()
    {
        ScriptedDialogs dialogs;
        int shown = 0;
        dialogs.onExec = [&](QDialog *dlg) {
            ++shown;
            dlg->findChild<QLineEdit *>("Edt_Senha")->setText("segredo1");
            dlg->findChild<QLineEdit *>("Edt_Confirma")->setText("outra");
            dlg->findChild<QLineEdit *>("Edt_Igreja")->setText("Igreja Batista Central");
            auto *ok = dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            ok->click(); // refused: the confirmation differs
            if (dlg->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            dlg->findChild<QLineEdit *>("Edt_Confirma")->setText("segredo1");
            ok->click();
            return dlg->result();
        };
        QVERIFY(Instalacao::garantirInstalacao());
        QCOMPARE(shown, 1);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("A confirmação não confere com a senha informada."));

        const QString pasta = Instalacao::caminhoBD();
        Connection cfg;
        cfg.setDatabase(Instalacao::arquivoConfiguracao(pasta));
        const QString stored = cfg.scalar("SELECT SENHA FROM CADUSUARIO WHERE CDUSUARIO = '00000'").toString();
        QVERIFY(PasswordHash::verify("segredo1", stored));
        QVERIFY(!stored.contains("segredo1"));
        QCOMPARE(cfg.scalar("SELECT FSIGREJA FROM CADIGREJA WHERE CDIGREJA = '001'").toString(), QStringLiteral("Igreja Batista Central"));
        cfg.close();
        const QString igreja = Instalacao::arquivoIgreja(pasta, "001");
        QVERIFY(QFile::exists(igreja));
        QVERIFY(QFileInfo(Instalacao::pastaIgreja(pasta, "001") + "Fotos").isDir());
        QCOMPARE(QFile::permissions(igreja) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QCOMPARE(retrato(igreja), modeloIgreja);
        // a second start asks nothing
        QVERIFY(Instalacao::garantirInstalacao());
        QCOMPARE(shown, 1);
    }

    // The progress goes through the steps in their order, never back, and ends with the whole done.
    void progressFollowsTheSteps_data()
    {
        QTest::addColumn<QString>("igreja");
        QTest::addColumn<int>("etapas");
        QTest::newRow("with a first church") << "Igreja da Paz" << 4;
        QTest::newRow("without a church") << "" << 2;
    }
    void progressFollowsTheSteps()
    {
        QFETCH(QString, igreja);
        QFETCH(int, etapas);
        const Instalacao::PrimeiroInicio respostas{"segredo1", igreja};
        QCOMPARE(Instalacao::etapasInstalacao(respostas).size(), etapas);
        QList<int> vistas;
        int ultimo = -1, totalVisto = -1;
        Instalacao::criarInstalacao(Instalacao::caminhoBD(), respostas, [&](int etapa, int feito, int total) {
            QVERIFY(feito >= ultimo && feito <= total);
            QVERIFY(totalVisto < 0 || total == totalVisto);
            if (vistas.isEmpty() || vistas.last() != etapa)
                vistas << etapa;
            ultimo = feito;
            totalVisto = total;
        });
        QList<int> esperadas;
        for (int i = 0; i < etapas; ++i)
            esperadas << i;
        QCOMPARE(vistas, esperadas);
        QCOMPARE(ultimo, totalVisto);
    }

    void givingUpCreatesNothing()
    {
        ScriptedDialogs dialogs; // rejects the window
        QVERIFY(!Instalacao::garantirInstalacao());
        QVERIFY(!QFile::exists(Instalacao::arquivoConfiguracao(Instalacao::caminhoBD())));
    }

    // A computer set up to use a church on a Firebird server has no local databases: it goes straight to the
    // login, and makes nothing here in the server's name.
    void aFolderOnAServerIsNeverANewInstallation_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::newRow("host") << "192.168.0.10:/var/lib/firebird/3.0/data/zambrelinora/";
        QTest::newRow("host and port") << "servidor/3051:/var/lib/firebird/3.0/data/zambrelinora/";
    }
    void aFolderOnAServerIsNeverANewInstallation()
    {
        QFETCH(QString, pasta);
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Caminho do BD", pasta);
        ScriptedDialogs dialogs;
        int shown = 0;
        dialogs.onExec = [&](QDialog *) { return ++shown, int(QDialog::Rejected); };
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home->path()));
        const bool seguiu = Instalacao::garantirInstalacao();
        QDir::setCurrent(antes);
        QVERIFY(seguiu);
        QCOMPARE(shown, 0);
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ZAMBRELINORA.INI"});
    }

    // A new church on a Firebird server: its database is made by the server in the server's folder, nothing is
    // made here, and a script that fails takes the half-made database away again.
    void aChurchDatabaseOnAServerIsMadeThere()
    {
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        IniFile ini(Paths::settingsFile());
        ini.writeString("BANCODADOS", "Usuario", "SYSDBA");
        ini.writeString("BANCODADOS", "Senha", senha);
        QTemporaryDir servidor;
        QVERIFY(QDir(servidor.path()).mkdir("Igreja002"));
        for (const QString &p : {servidor.path(), servidor.path() + "/Igreja002"})
            QFile::setPermissions(p, QFileDevice::Permissions(0x7777)); // the server's own user works in it
        const QString local = servidor.path() + "/Igreja002/ZAMBRELINORA.FDB";
        const QString noServidor = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + local;
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home->path()));
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });

        QVERIFY_THROWS_EXCEPTION(Error, Instalacao::criarBanco(noServidor, "CREATE TABLE T (A INTEGER);\nNAO E SQL;"));
        QVERIFY(!QFileInfo::exists(local));
        Instalacao::criarBanco(noServidor, Instalacao::scriptIgreja());
        QVERIFY(QFileInfo::exists(local));
        {
            Connection c;
            c.setAccount({"SYSDBA", senha});
            c.setDatabase(noServidor);
            QCOMPARE(c.scalar("SELECT COUNT(*) FROM CADPARAMETRO").toInt(), 0);
            c.dropDatabase();
        }
        QCOMPARE(QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ZAMBRELINORA.INI"});
    }

    void failureMidwayLeavesNoHalfInstallation()
    {
        const QString pasta = Instalacao::caminhoBD();
        QDir().mkpath(pasta);
        QFile blocker(pasta + "Igreja001"); // a file where the church folder must go
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(Error, Instalacao::criarInstalacao(pasta, {"segredo1", "Igreja"}));
        QCOMPARE(conteudo(pasta), QStringList{"Igreja001"});
    }

    // A church database left in the first church's folder (its configuration database lost or moved) is a
    // church's data: the first start refuses to install over it and leaves it as it was.
    void aChurchDatabaseAlreadyThereIsKept()
    {
        const QString pasta = Instalacao::caminhoBD();
        const QString igreja = Instalacao::arquivoIgreja(pasta, "001");
        QDir().mkpath(Instalacao::pastaIgreja(pasta, "001"));
        QFile dados(igreja);
        QVERIFY(dados.open(QIODevice::WriteOnly));
        dados.write("os dados da igreja");
        dados.close();
        QString erro;
        try {
            Instalacao::criarInstalacao(pasta, {Senha, Igreja});
        } catch (const Error &e) {
            erro = e.text();
        }
        QVERIFY(dados.open(QIODevice::ReadOnly));
        QCOMPARE(dados.readAll(), QByteArray("os dados da igreja"));
        QCOMPARE(conteudo(pasta), QStringList({"Igreja001", "Igreja001/ZAMBRELINORA.FDB"}));
        QVERIFY2(erro.contains("não será substituído"), qPrintable(erro));
    }

    // A first start killed at any page write or as it moves a finished file into place: the next start either
    // finishes it without asking again (once every file was complete) or asks again and installs afresh, and
    // the installation is then whole either way.
    void killedAnywhereIsFinishedOrMadeAgain_data()
    {
        QTest::addColumn<QString>("chamada");
        QTest::addColumn<int>("pontos");
        QTest::newRow("page writes") << "pwrite64" << 8;
        QTest::newRow("moves into place") << "renameat2" << 0; // every one
    }
    void killedAnywhereIsFinishedOrMadeAgain()
    {
        QFETCH(QString, chamada);
        QFETCH(int, pontos);
        const CallCount chamadas = chamadasDaInstalacao(chamada);
        const int total = chamadas.busiest;
        QVERIFY(total >= (pontos ? 100 : 3));
        int perguntou = 0, concluiu = 0;
        for (const int n : pontos ? killSweepPoints(total, pontos) : killSweepPoints(total, total)) {
            QTemporaryDir casa;
            qputenv("ZAMBRELINORA_HOME", casa.path().toLocal8Bit());
            const QString ponto = QString("killed at %1 %2 of %3").arg(chamada).arg(n).arg(total);
            // The last writes may not come; then the installation was finished before them.
            if (!instalarMorto(casa.path(), chamada, n)) {
                QVERIFY2(n > total - chamadas.others, qPrintable(ponto));
                instalacaoInteira(ponto);
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            const int vezes = primeiroInicio();
            QVERIFY2(vezes == 0 || vezes == 1, qPrintable(ponto));
            ++(vezes ? perguntou : concluiu);
            instalacaoInteira(ponto);
            if (QTest::currentTestFailed())
                return;
            // The first move gives the configuration database its waiting name; once it has it the
            // installation is finished without asking.
            if (!pontos)
                QVERIFY2(vezes == (n == 1 ? 1 : 0), qPrintable(ponto));
        }
        QVERIFY(perguntou > 0);
        if (!pontos)
            QVERIFY(concluiu > 0);
    }
};

int main(int argc, char **argv)
{
    Paths::prepareEngineLockFolder();
    if (argc == 3 && qstrcmp(argv[1], "--instalar") == 0) {
        QCoreApplication app(argc, argv);
        return instalarMain(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestInstalacao t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestInstalacao.moc"
