// Installation repair window: only database files are offered, each lands where the settings file's database
// folder says under the name the program opens, nothing existing is replaced, and the settings reset.
#include "Fixture.h"
#include "core/Instalacao.h"
#include "admin/Unt_ConfigurarBD.h"
#include "admin/Unt_Login.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestConfigurarBD : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Writes a source file under the installation's origem/ folder, creating any subfolders, and
    // returns its path for use as a queued file-dialog answer. Names with spaces and accents show
    // that the chosen name never reaches the target.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString p = inst->folder() + "origem/" + nome;
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return p;
    }
    QByteArray ler(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The settings name another database folder than the default one.
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Caminho do BD", inst->folder() + "outra");
    }
    // Objects are released in the reverse order of their creation in init.
    void cleanup()
    {
        dialogs.reset();
        inst.reset();
    }

    void somenteArquivosDeBanco()
    {
        TFrm_ConfigurarBD tela;
        // The window has exactly two path boxes, one for each database, and none of the boxes
        // named in the loop below.
        QCOMPARE(tela.findChildren<QLineEdit *>().size(), 2);
        for (const char *nome : {"Txt_Fbclient", "Txt_Libeay", "Txt_Ssleay", "Txt_Gbak"})
            QVERIFY(!tela.findChild<QLineEdit *>(nome));
    }

    void copiaParaOndeAsConfiguracoesDizem()
    {
        TFrm_ConfigurarBD tela;
        // The settings give the folder as "…outra" with no trailing separator, yet the target is
        // "…outra/ZAMBRE_CFG.FDB". The window adds the separator and uses its own file name,
        // whatever the source file was called.
        const QString conf = arquivo("cfg minúsculo.fdb", "configuração");
        dialogs->fileAnswers << conf;
        QTest::mouseClick(tela.Btn_BancoConf, Qt::LeftButton);
        const QString destino = inst->folder() + "outra/ZAMBRE_CFG.FDB"; // the exact name the login opens
        QCOMPARE(TFrm_ConfigurarBD::destinoBancoConf(), destino);
        // destinoBancoConf has to agree with Instalacao::arquivoConfiguracao, so that the repair
        // writes the same file that start-up and the login look for.
        QCOMPARE(TFrm_ConfigurarBD::destinoBancoConf(), Instalacao::arquivoConfiguracao(inst->folder() + "outra/"));
        QCOMPARE(ler(destino), QByteArray("configuração"));
        // The box shows the source path in native separators, not the target path.
        QCOMPARE(tela.Txt_BancoConf->text(), QDir::toNativeSeparators(conf));
        QVERIFY(tela.Txt_Banco->text().isEmpty());

        dialogs->fileAnswers << arquivo("modelo.fdb", "modelo");
        // Calls the slot directly. The church database lands as ZAMBRELINORA.FDB in the same
        // folder, the configuration box is left as it was, and neither copy raises a message box.
        tela.Btn_BancoClick();
        QCOMPARE(ler(inst->folder() + "outra/ZAMBRELINORA.FDB"), QByteArray("modelo"));
        QCOMPARE(tela.Txt_BancoConf->text(), QDir::toNativeSeparators(conf));
        QVERIFY(dialogs->requests.isEmpty());
    }

    void existenteNuncaSubstituido()
    {
        TFrm_ConfigurarBD tela;
        // Two answers are queued, and each click takes one.
        dialogs->fileAnswers << arquivo("a.fdb", "primeiro") << arquivo("b.fdb", "segundo");
        tela.Btn_BancoConfClick();
        tela.Btn_BancoConfClick();
        // The second click finds the target already there and keeps the first copy, while the box
        // still shows the second path that was chosen.
        QCOMPARE(ler(TFrm_ConfigurarBD::destinoBancoConf()), QByteArray("primeiro"));
        QVERIFY(tela.Txt_BancoConf->text().endsWith("b.fdb"));
    }

    void reiniciaConfiguracoes()
    {
        // One key is set in CONEXAO and one in BANCODADOS before the window opens, so the test can
        // see the reset clear the first section and keep the second.
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Papel de Parede", "Mateus");
        IniFile(Paths::settingsFile()).writeString("BANCODADOS", "Usuario", "SYSDBA");
        TFrm_ConfigurarBD tela;
        tela.Btn_ReiniciarClick();
        // The reset asks for a restart with exactly one message box.
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Reiniciar o Sistema"));
        QCOMPARE(dialogs->requests[0].text, QString("Por favor Reinicie o Sistema"));
        IniFile ini(Paths::settingsFile());
        // The folder goes back to the default, and every other CONEXAO key written earlier is
        // gone.
        QCOMPARE(ini.readString("CONEXAO", "Caminho do BD"), Paths::defaultDatabaseFolder());
        QVERIFY(ini.readString("CONEXAO", "Papel de Parede").isEmpty());
        // The database account is not part of the reset.
        QCOMPARE(ini.readString("BANCODADOS", "Usuario"), QString("SYSDBA"));
        // A second reset in the same window writes no folder again.
        tela.Btn_ReiniciarClick();
        QVERIFY(IniFile(Paths::settingsFile()).readString("CONEXAO", "Caminho do BD").isEmpty());
    }

    void altF1NoLoginAbre()
    {
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Caminho do BD", inst->databaseFolder());
        TFrm_Login login;
        // The real repair-window opener replaces a counting hook, so Alt+F1 builds the actual
        // window.
        login.abrirConfigurarBD = abrirConfigurarBD;
        QVERIFY(login.FormCreate());
        QString aberta;
        // Intercepts the modal exec. It records the title of the window that would show and
        // rejects it, so the test does not block.
        dialogs->onExec = [&](QDialog *d) {
            aberta = d->windowTitle();
            return int(QDialog::Rejected);
        };
        login.show();
        QTest::keyClick(&login, Qt::Key_F1, Qt::AltModifier);
        QCOMPARE(aberta, QString("Configurar Banco de Dados."));
    }
};

QTEST_MAIN(TestConfigurarBD)
#include "TestConfigurarBD.moc"
