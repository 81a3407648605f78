// First start: the installer's answers become a working installation, or nothing at all.
#include "Fixture.h"
#include "core/Instalacao.h"
#include "platform/Error.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/PasswordHash.h"

#include <QDir>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestInstalacao : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home;

private Q_SLOTS:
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

    void failureMidwayLeavesNoHalfInstallation()
    {
        const QString pasta = Instalacao::caminhoBD();
        QDir().mkpath(pasta);
        QFile blocker(pasta + "Igreja001"); // a file where the church folder must go
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(Error, Instalacao::criarInstalacao(pasta, {"segredo1", "Igreja"}));
        QVERIFY(!QFile::exists(Instalacao::arquivoConfiguracao(pasta)));
    }
};

QTEST_MAIN(TestInstalacao)
#include "TestInstalacao.moc"
