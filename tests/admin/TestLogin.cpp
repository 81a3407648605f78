// Program entry and login: the lists, the checks and their messages, the password against its salted hash,
// the church database chosen by row, and the seeding of the per-user default tables.
#include "Fixture.h"
#include "core/Aplicacao.h"
#include "core/AtualizaBanco.h"
#include "core/Cls_Conexao.h"
#include "core/Instalacao.h"
#include "core/RecordScreen.h"
#include "admin/ParametrosPadrao.h"
#include "admin/Unt_Login.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/os/IniFile.h"
#include "platform/os/PasswordHash.h"
#include "platform/os/Paths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {

// Carriage return that the messages place between their heading and the detail text.
const QString CR(QChar(13));
// Few iterations keep the tests quick; the login reads the count from the stored text.
QString hashRapido(const QString &senha) { return PasswordHash::hash(senha, 1000); }

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TFrm_Login> login;
    // Set by the criarPrincipal hook. It stays null while no main window has been made.
    QWidget *principalCriado = nullptr;

    // cfg is the configuration database and igreja the fixture's church database. Both belong to
    // the installation's connection pair.
    Connection &cfg() { return *inst->conexao().ConexaoCFG; }
    Connection &igreja() { return *inst->conexao().Conexao; }

    // Registers a church in the configuration database. With comBanco, it also copies the
    // fixture's church database to the file Instalacao::arquivoIgreja names for that code, so the
    // login can open it.
    void novaIgreja(const QString &cd, const QString &nome, bool comBanco = true)
    {
        cfg().execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES (:C, :N)", {{"C", cd}, {"N", nome}});
        if (comBanco) {
            const QString destino = Instalacao::arquivoIgreja(inst->databaseFolder(), cd);
            QDir().mkpath(QFileInfo(destino).absolutePath());
            QVERIFY(QFile::copy(inst->churchFile(), destino));
        }
    }

    // Builds the login with a hook that records a plain widget in place of the main window.
    // FormCreate must succeed before the window is shown.
    void abrirLogin()
    {
        login = std::make_unique<TFrm_Login>();
        login->criarPrincipal = [this](TFrm_Login &) {
            principalCriado = new QWidget;
            return principalCriado;
        };
        QVERIFY(login->FormCreate());
        login->show();
    }

    // Picks the user by its shown name and the church by its row, then presses OK.
    void entrar(const QString &usuario, const QString &senha, int igreja = 0)
    {
        login->Cbx_Usuario->setCurrentIndex(login->Cbx_Usuario->findText(usuario));
        login->Edt_Senha->setText(senha);
        login->Cbx_IGREJA->setCurrentIndex(igreja);
        QTest::mouseClick(login->Btn_OK, Qt::LeftButton);
    }

    // Counts a user's rows in a table on the given connection, or on the fixture's church database
    // when none is given.
    int linhas(const QString &tabela, const QString &usuario, Connection *c = nullptr)
    {
        return (c ? *c : igreja())
            .scalar("SELECT COUNT(*) FROM " + tabela + " WHERE CDUSUARIO = :U", {{"U", usuario}})
            .toInt();
    }

private Q_SLOTS:
    void init()
    {
        // The upgrade hook is static and a previous test may have left one set, so it is cleared
        // before any database opens.
        AtualizaBanco::setAntesDeConfirmar(nullptr);
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        principalCriado = nullptr;
        // Administrator 00000 gets a known password. User 00001 has a password and a hint, and
        // user 00002 has no stored password.
        cfg().execute("UPDATE CADUSUARIO SET SENHA = :S WHERE CDUSUARIO = '00000'", {{"S", hashRapido("Admin#1")}});
        cfg().execute("INSERT INTO CADUSUARIO (CDUSUARIO, NOMEENTRADA, SENHA, DICASENHA) VALUES "
                      "('00001', 'MARIA', :S, 'nome do cachorro')",
                      {{"S", hashRapido("Rex2024")}});
        cfg().execute("INSERT INTO CADUSUARIO (CDUSUARIO, NOMEENTRADA) VALUES ('00002', 'SEMSENHA')");
        novaIgreja("001", "Igreja Central", false); // its database is the fixture's
    }
    void cleanup()
    {
        login.reset();
        dialogs.reset();
        inst.reset();
    }

    void listsUsersInTableOrderAndChurchesByName()
    {
        novaIgreja("002", "Assembleia Norte");
        abrirLogin();
        // Users come in table order, so the administrator is first. Churches are sorted by name,
        // so 002 "Assembleia Norte" comes before 001.
        QCOMPARE(login->Cbx_Usuario->count(), 3);
        QCOMPARE(login->Cbx_Usuario->currentText(), QString("ADMINISTRADOR"));
        QCOMPARE(login->Cbx_IGREJA->count(), 2);
        QCOMPARE(login->Cbx_IGREJA->currentText(), QString("Assembleia Norte"));
        QCOMPARE(login->Edt_Senha->echoMode(), QLineEdit::Password);
        // Opening the login creates the CEPS folder under the database folder.
        QVERIFY(QFileInfo(inst->databaseFolder() + "CEPS").isDir());
        QVERIFY(dialogs->requests.isEmpty());
    }

    void blankFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("vazio");
        QTest::newRow("user") << "user";
        QTest::newRow("password") << "password";
        QTest::newRow("church") << "church";
    }
    // Emptying the user or church table leaves that box empty, and a password made only of spaces
    // also counts as blank. Every case gives the same single information message and sets no user.
    void blankFieldsAreRefused()
    {
        QFETCH(QString, vazio);
        if (vazio == "user")
            cfg().execute("DELETE FROM CADUSUARIO");
        if (vazio == "church")
            cfg().execute("DELETE FROM CADIGREJA");
        abrirLogin();
        login->Edt_Senha->setText(vazio == "password" ? "   " : "Admin#1");
        QTest::mouseClick(login->Btn_OK, Qt::LeftButton);
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString(" Atenção"));
        QCOMPARE(dialogs->requests[0].text, QString("Por favor, informe o usuário a senha e a Igreja !"));
        QCOMPARE(dialogs->requests[0].icon, DialogLayer::Icon::Information);
        QVERIFY(!principalCriado);
        QVERIFY(login->CodUsuario.isEmpty());
    }

    void wrongPasswordsAreRefused_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::newRow("wrong") << "MARIA" << "rex2023";
        QTest::newRow("letter case counts") << "MARIA" << "REX2024";
        QTest::newRow("another user's password") << "ADMINISTRADOR" << "Rex2024";
        QTest::newRow("user without a password") << "SEMSENHA" << "senha";
        // Covers wrong letters, wrong letter case, another user's password, a user with no stored
        // hash, and the hash scheme's name typed as a password.
        QTest::newRow("the stored text itself") << "MARIA" << "pbkdf2-sha256";
    }
    void wrongPasswordsAreRefused()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        abrirLogin();
        entrar(usuario, senha);
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString(" Atenção"));
        QCOMPARE(dialogs->requests[0].text, QString("Usuário e Senha não encontrado!!!"));
        QVERIFY(!principalCriado);
        QVERIFY(login->CodUsuario.isEmpty());
        // A refused login never opens the church database, and the window stays on screen.
        QVERIFY(!login->Conexao->Conexao->isOpen());
        QVERIFY(login->isVisible());
    }

    void loginOpensTheChurchAndHandsOver()
    {
        abrirLogin();
        entrar("MARIA", "Rex2024");
        QVERIFY2(dialogs->requests.isEmpty(), qPrintable(dialogs->requests.value(0).text));
        QCOMPARE(login->CodUsuario, QString("00001"));
        QCOMPARE(login->CDIGREJA, QString("001"));
        QVERIFY(login->Conexao->Conexao->isOpen());
        // Comparing canonical paths checks that both refer to the same file, even when the paths
        // are written differently.
        QCOMPARE(QFileInfo(login->Conexao->Conexao->database()).canonicalFilePath(),
                 QFileInfo(inst->churchFile()).canonicalFilePath());
        QVERIFY(principalCriado);
        QCOMPARE(login->principal(), principalCriado);
        QVERIFY(principalCriado->isVisible());
        QVERIFY(!login->isVisible());
        // The status text and the main window title are built from the chosen user's and church's
        // names.
        QCOMPARE(login->textoUsuario(), QString("  Usuário:  MARIA"));
        QCOMPARE(login->tituloPrincipal(), QString(".: Zambrelinora :.           Igreja:  Igreja Central"));
        // the current church row is the chosen one
        QCOMPARE(login->Login->Qry_ConsultaCFG()->fieldByName("CDIGREJA").asString(), QString("001"));
        // and the screens see the login values
        QCOMPARE(RecordScreen::login().Conexao, login->Conexao);
        QCOMPARE(RecordScreen::login().CodUsuario, QString("00001"));
        QCOMPARE(RecordScreen::login().CDIGREJA, QString("001"));
    }

    void administratorOfTheFirstStartLogsIn()
    {
        const QString pasta = inst->folder() + "nova/";
        // Creates a fresh installation with an administrator password and one church. That church
        // gets code 001, with its database under Igreja001.
        Instalacao::criarInstalacao(pasta, {"Pastor#2024", "Igreja da Paz"});
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Caminho do BD", pasta);
        abrirLogin();
        QCOMPARE(login->Cbx_IGREJA->currentText(), QString("Igreja da Paz"));
        entrar("ADMINISTRADOR", "pastor#2024");
        QCOMPARE(dialogs->requests.size(), 1); // letter case counts
        entrar("ADMINISTRADOR", "Pastor#2024");
        QVERIFY(principalCriado);
        QCOMPARE(login->CodUsuario, QString("00000"));
        QVERIFY(login->Conexao->Conexao->database().startsWith(pasta + "Igreja001"));
    }

    void enterInThePasswordBoxConfirms()
    {
        abrirLogin();
        login->Edt_Senha->setText("Admin#1");
        login->Edt_Senha->setFocus();
        // Enter in the password box acts like OK.
        QTest::keyClick(login->Edt_Senha, Qt::Key_Return);
        QCOMPARE(login->CodUsuario, QString("00000"));
        QVERIFY(principalCriado);
    }

    void typingAfterFocusingReplacesTheStartingText_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("click") << int(Qt::MouseFocusReason);
        QTest::newRow("tab") << int(Qt::TabFocusReason);
        QTest::newRow("window") << int(Qt::ActiveWindowFocusReason);
    }
    void typingAfterFocusingReplacesTheStartingText()
    {
        QFETCH(int, como);
        abrirLogin();
        // Waits until the window is active, because focus and selection need an active window.
        QVERIFY(QTest::qWaitForWindowActive(login.get()));
        // The box starts with the text "senha". Focusing it by click, Tab or window activation
        // selects the whole text, so typing replaces it. QTRY waits because the selection may come
        // after the focus event.
        QCOMPARE(login->Edt_Senha->text(), QString("senha"));
        login->Cbx_Usuario->setFocus();
        if (como == Qt::MouseFocusReason)
            QTest::mouseClick(login->Edt_Senha, Qt::LeftButton, {}, QPoint(10, 10));
        else
            login->Edt_Senha->setFocus(Qt::FocusReason(como));
        QTRY_VERIFY(login->Edt_Senha->hasSelectedText());
        QTest::keyClicks(login->Edt_Senha, "Admin#1");
        QCOMPARE(login->Edt_Senha->text(), QString("Admin#1"));
        QTest::keyClick(login->Edt_Senha, Qt::Key_Return);
        QCOMPARE(login->CodUsuario, QString("00000"));
    }

    // After a refused password, sent by Enter or by the button, what the user types next replaces it, also after
    // a click into the box (which, with the focus already there, would only move the caret).
    void theRetryAfterARefusedPasswordReplacesIt_data()
    {
        QTest::addColumn<bool>("porEnter");
        QTest::addColumn<bool>("clicaNaCaixa");
        QTest::newRow("Enter, a click into the box") << true << true;
        QTest::newRow("Enter, typing at once") << true << false;
        QTest::newRow("button, a click into the box") << false << true;
        QTest::newRow("button, typing at once") << false << false;
    }
    void theRetryAfterARefusedPasswordReplacesIt()
    {
        QFETCH(bool, porEnter);
        QFETCH(bool, clicaNaCaixa);
        abrirLogin();
        QVERIFY(QTest::qWaitForWindowActive(login.get()));
        login->Cbx_Usuario->setCurrentIndex(login->Cbx_Usuario->findText("MARIA"));
        QLineEdit *senha = login->Edt_Senha;
        // The first click focuses the box, and processEvents lets any deferred selection finish
        // before typing starts.
        QTest::mouseClick(senha, Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        QTest::keyClicks(senha, "rex2023");
        QCOMPARE(senha->text(), QString("rex2023"));
        if (porEnter)
            QTest::keyClick(senha, Qt::Key_Return);
        else
            QTest::mouseClick(login->Btn_OK, Qt::LeftButton);
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].text, QString("Usuário e Senha não encontrado!!!"));
        if (clicaNaCaixa)
            QTest::mouseClick(senha, Qt::LeftButton, {}, QPoint(senha->width() / 2, senha->height() / 2));
        QCoreApplication::processEvents();
        // After the refusal message, focus is back in the password box. Keys go to whichever
        // widget has focus, so any other focus would fail the text check.
        QVERIFY(senha->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "Rex2024");
        QCOMPARE(senha->text(), QString("Rex2024"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // There is still only one message, so the second attempt succeeded.
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(login->CodUsuario, QString("00001"));
        QVERIFY(principalCriado);
    }

    void twoChurchesOfTheSameNameEachOpenTheirOwnDatabase()
    {
        novaIgreja("002", "Igreja Central");
        abrirLogin();
        QCOMPARE(login->Cbx_IGREJA->count(), 2);
        // Both rows show the same name, so the row is chosen by its item data, the church code.
        // The code, not the name, decides which database opens.
        const int segunda = login->Cbx_IGREJA->itemData(0).toString() == "002" ? 0 : 1;
        entrar("MARIA", "Rex2024", segunda);
        QCOMPARE(login->CDIGREJA, QString("002"));
        QVERIFY(login->Conexao->Conexao->database().contains("Igreja002"));
        QCOMPARE(login->Login->Qry_ConsultaCFG()->fieldByName("CDIGREJA").asString(), QString("002"));
        // seeded there, not in the other church
        QCOMPARE(linhas("CADPARAMETRO", "00001", login->Conexao->Conexao), 1);
        QCOMPARE(linhas("CADPARAMETRO", "00001"), 0);
    }

    void databaseFolderWithoutTrailingSeparatorWorks()
    {
        QString pasta = inst->databaseFolder();
        // chop(1) drops the trailing '/'. pastaBD adds it back, and the seeded PHATFOTVID uses the
        // same form.
        pasta.chop(1);
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Caminho do BD", pasta);
        abrirLogin();
        QCOMPARE(login->pastaBD(), pasta + '/');
        entrar("MARIA", "Rex2024");
        QVERIFY(principalCriado);
        QCOMPARE(igreja().scalar("SELECT PHATFOTVID FROM CADPARAMETRO WHERE CDUSUARIO = '00001'").toString(), pasta + '/');
    }

    void missingConfigurationDatabaseEndsTheStart()
    {
        // The folder exists but holds no configuration database, so FormCreate fails with one
        // error message.
        QString pasta = inst->folder() + "outra/";
        QDir().mkpath(pasta);
        IniFile(Paths::settingsFile()).writeString("CONEXAO", "Caminho do BD", pasta);
        TFrm_Login l;
        QVERIFY(!l.FormCreate());
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString(" Atenção, Contate o Suporte"));
        QVERIFY(dialogs->requests[0].text.startsWith("Erro de Conexão, Contate o Suporte" + CR));
        QCOMPARE(dialogs->requests[0].icon, DialogLayer::Icon::Error);
    }

    void churchDatabaseThatCannotBeOpenedKeepsTheLogin()
    {
        // Code 000 has no database file. Its name sorts first, so it is row 0.
        novaIgreja("000", "Aaa sem banco", false);
        abrirLogin();
        QCOMPARE(login->Cbx_IGREJA->currentText(), QString("Aaa sem banco"));
        entrar("MARIA", "Rex2024", 0);
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Atenção, Contate o Suporte"));
        QVERIFY(dialogs->requests[0].text.startsWith("Erro de Conexão, Contate o Suporte" + CR));
        QVERIFY(!principalCriado);
        QVERIFY(login->isVisible());
        // another try with the other church works
        entrar("MARIA", "Rex2024", 1);
        QVERIFY(principalCriado);
        QCOMPARE(login->CDIGREJA, QString("001"));
    }

    // A restore killed after its new database was complete is finished before the church opens; its partial
    // files are removed.
    void loginFinishesAnInterruptedRestore()
    {
        // Builds a complete restored copy holding one member and renames it to the church file
        // plus ".pronto". A half-written backup is placed beside it.
        const QString novo = inst->folder() + "restaurado.fdb";
        QVERIFY(QFile::copy(inst->churchFile(), novo));
        {
            Connection c;
            c.setDatabase(novo);
            c.execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Restaurado')");
            c.close();
        }
        QVERIFY(QFile::rename(novo, inst->churchFile() + ".pronto"));
        QFile parcial(QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORA.fbk.parcial");
        QVERIFY(parcial.open(QIODevice::WriteOnly));
        parcial.write("meia cópia");
        parcial.close();
        igreja().close(); // as at a start, nothing holds the church database open
        abrirLogin();
        entrar("MARIA", "Rex2024");
        QVERIFY2(principalCriado, qPrintable(dialogs->requests.value(0).text));
        // The login swaps in the .pronto file before opening the church, so the member is present.
        // The old file is kept as ZAMBRELINORAOLD.FDB, and both leftover files are removed.
        QCOMPARE(login->Conexao->Conexao->scalar("SELECT FSMEMBRO FROM CADMEMBRO").toString(), QString("Restaurado"));
        QVERIFY(!QFile::exists(inst->churchFile() + ".pronto"));
        QVERIFY(!parcial.exists());
        QVERIFY(QFile::exists(QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORAOLD.FDB"));
    }

    void mainWindowFailureIsReported()
    {
        abrirLogin();
        // The hook throws. The message puts the error text after CR, the login stays visible, and
        // the church connection stays open for another try.
        login->criarPrincipal = [](TFrm_Login &) -> QWidget * { throw Error("sem memória de vídeo"); };
        entrar("MARIA", "Rex2024");
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Atenção"));
        QCOMPARE(dialogs->requests[0].text, "Erro ao criar tela principal, Contate o Suporte" + CR + "sem memória de vídeo");
        QVERIFY(login->isVisible());
        QVERIFY(login->Conexao->Conexao->isOpen());
    }

    void passwordHintOnlyWhenAsked()
    {
        abrirLogin();
        QVERIFY(dialogs->requests.isEmpty());
        login->Cbx_Usuario->setCurrentIndex(login->Cbx_Usuario->findText("MARIA"));
        // The hint appears only through this action, for the selected user. A user without a hint
        // gets the heading and CR alone.
        login->DicadaSenha->trigger();
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Dica de Senha"));
        QCOMPARE(dialogs->requests[0].text, "A dica de senha é:" + CR + "nome do cachorro");
        login->Cbx_Usuario->setCurrentIndex(login->Cbx_Usuario->findText("SEMSENHA"));
        login->DicadaSenha->trigger();
        QCOMPARE(dialogs->requests[1].text, "A dica de senha é:" + CR);
    }

    void altF4DoesNothingAndAltF1OpensTheRepairWindow()
    {
        abrirLogin();
        int reparos = 0;
        // Counts calls to the repair hook instead of opening the window.
        login->abrirConfigurarBD = [&](TFrm_Login &) { ++reparos; };
        // Alt+F4 neither closes the login nor releases its connection.
        QTest::keyClick(login->Cbx_Usuario, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(login->isVisible());
        QVERIFY(login->Conexao);
        QTest::keyClick(login->Edt_Senha, Qt::Key_F1, Qt::AltModifier);
        QCOMPARE(reparos, 1);
        // F1 without Alt does nothing.
        QTest::keyClick(login->Edt_Senha, Qt::Key_F1);
        QCOMPARE(reparos, 1);
    }

    void churchRegistryRefreshesTheList()
    {
        abrirLogin();
        // The registry hook adds a church without a database. Afterwards the list is reloaded, and
        // since it is sorted by name, the new church is first and current.
        login->abrirCadIgreja = [this](TFrm_Login &) { novaIgreja("002", "Batista Nova", false); };
        QTest::mouseClick(login->Btn_CadIgreja, Qt::LeftButton);
        QCOMPARE(login->Cbx_IGREJA->count(), 2);
        QCOMPARE(login->Cbx_IGREJA->currentText(), QString("Batista Nova"));
    }

    void cancelReleasesTheConnections()
    {
        abrirLogin();
        // Cancel releases both the connection pair and the Login object, and hides the window.
        QTest::mouseClick(login->Btn_Cancelar, Qt::LeftButton);
        QVERIFY(!login->Conexao);
        QVERIFY(!login->Login);
        QVERIFY(!login->isVisible());
    }

    // ---- Seeding

    void firstLoginSeedsEveryDefaultTable()
    {
        abrirLogin();
        entrar("MARIA", "Rex2024");
        QVERIFY(principalCriado);
        // Each of the 17 default tables gets exactly one row for the user. PARAEVANGELISMO is not
        // among them.
        for (const TabelaPadrao &t : tabelasPadrao())
            QVERIFY2(linhas(t.tabela, "00001") == 1, qPrintable(t.tabela));
        QCOMPARE(tabelasPadrao().size(), 17);
        QCOMPARE(linhas("PARAEVANGELISMO", "00001"), 0);
        // Reads one column from the user's row. The checks cover text, integer, Sim/Não and folder
        // columns, and VELOCVOZ left null.
        auto valor = [&](const QString &sql) { return igreja().scalar(sql + " WHERE CDUSUARIO = '00001'"); };
        QCOMPARE(valor("SELECT SKIN FROM CADPARAMETRO").toString(), QString("MySkin_LiquidSky"));
        QCOMPARE(valor("SELECT USARSKIN FROM CADPARAMETRO").toString(), QString("S"));
        QCOMPARE(valor("SELECT VOZUSAR FROM CADPARAMETRO").toInt(), 0);
        QVERIFY(valor("SELECT VELOCVOZ FROM CADPARAMETRO").isNull());
        QCOMPARE(valor("SELECT PHATFOTVID FROM CADPARAMETRO").toString(), inst->databaseFolder());
        QCOMPARE(valor("SELECT RACA FROM PARAMMEMBRO").toString(), QString("Branca"));
        QCOMPARE(valor("SELECT FLTIPO FROM PARAMMEMBRO").toString(), QString("Física"));
        QCOMPARE(valor("SELECT DOADOR FROM PARAMMEMBRO").toString(), QString("Sim"));
        QCOMPARE(valor("SELECT BATIZADO FROM PARAMMEMBRO").toString(), QString("Não"));
        QCOMPARE(valor("SELECT AVTAREFAS FROM PARAMAVISOS").toString(), QString(";1,3"));
        QCOMPARE(valor("SELECT QTD_DIAS FROM PARACAMPHAS").toInt(), 7);
        QCOMPARE(valor("SELECT INFRA_ESTRU FROM PARAMJOVENS").toString(), QString("Boa"));
        QCOMPARE(valor("SELECT TP_PGTO FROM PARAREUNI").toString(), QString("Deposito em conta"));
        QCOMPARE(valor("SELECT IPTITULO FROM PARAMCTSPAGA").toString(), QString("Bem Considerável"));
        QCOMPARE(valor("SELECT LUGAR FROM PARAMCULTOS").toString(), QString("Igreja"));
        QCOMPARE(valor("SELECT HOUVVOLUMISSIONARIO FROM PARAMISSOCIAL").toString(), QString("Não"));
    }

    void seedingColumnCounts()
    {
        // CDUSUARIO included, as each table's seeding names them
        const QMap<QString, int> esperado{{"CADPARAMETRO", 7}, {"PARAMMEMBRO", 22}, {"PARAMAVISOS", 13},
                                          {"PARAMCASAIS", 33}, {"PARAMJOVENS", 33}, {"PARAMEVANG", 32},
                                          {"PARAACAMP", 26},   {"PARARETIROS", 26}, {"PARAREUNI", 39},
                                          {"PARACAMPHAS", 32}, {"PARAVIGILIAS", 36}, {"PARAMCULTOS", 31},
                                          {"PARAVISITAS", 29}, {"PARAMAGENDA", 8},  {"PARAGASTO", 6},
                                          {"PARAMCTSPAGA", 12}, {"PARAMISSOCIAL", 21}};
        QStringList ordem;
        for (const TabelaPadrao &t : tabelasPadrao()) {
            ordem << t.tabela;
            // Each table's column count is CDUSUARIO plus the sizes of its five lists. For
            // CADPARAMETRO the expected total is 7.
            const int n = 1 + int(t.textos.size() + t.inteiros.size() + t.sim.size() + t.nao.size() + t.pastaBD.size());
            QVERIFY2(n == esperado.value(t.tabela), qPrintable(t.tabela + ": " + QString::number(n)));
        }
        // The seeding order starts with CADPARAMETRO and ends with PARAMISSOCIAL, which the
        // midway-failure test relies on.
        QCOMPARE(ordem.first(), QString("CADPARAMETRO"));
        QCOMPARE(ordem.last(), QString("PARAMISSOCIAL"));
    }

    void secondLoginWritesNothing()
    {
        abrirLogin();
        entrar("MARIA", "Rex2024");
        igreja().execute("UPDATE CADPARAMETRO SET SKIN = 'Outra' WHERE CDUSUARIO = '00001'");
        // semearParametros returns 0 when every row already exists, and the edited SKIN survives
        // the next login.
        QCOMPARE(semearParametros(igreja(), "00001", inst->databaseFolder()), 0);
        login.reset();
        abrirLogin();
        entrar("MARIA", "Rex2024");
        QVERIFY(principalCriado);
        for (const TabelaPadrao &t : tabelasPadrao())
            QCOMPARE(linhas(t.tabela, "00001"), 1);
        QCOMPARE(igreja().scalar("SELECT SKIN FROM CADPARAMETRO WHERE CDUSUARIO = '00001'").toString(), QString("Outra"));
    }

    void failureMidwayIsCompletedByTheNextLogin()
    {
        // A trigger makes every insert into PARAMCULTOS fail with the message "disco cheio".
        igreja().executeScriptStatement("CREATE EXCEPTION E_TESTE 'disco cheio'");
        igreja().executeScriptStatement("CREATE TRIGGER T_FALHA FOR PARAMCULTOS BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
        abrirLogin();
        entrar("MARIA", "Rex2024");
        // the failure reaches the error handler; no main window
        QCOMPARE(dialogs->requests.size(), 1);
        QVERIFY(dialogs->requests[0].text.contains("DISCO CHEIO"));
        QVERIFY(!principalCriado);
        // Rows written before PARAMCULTOS stay after the failure, while PARAMCULTOS and the last
        // table have none.
        QCOMPARE(linhas("CADPARAMETRO", "00001"), 1);
        QCOMPARE(linhas("PARAMCULTOS", "00001"), 0);
        QCOMPARE(linhas("PARAMISSOCIAL", "00001"), 0);

        igreja().executeScriptStatement("DROP TRIGGER T_FALHA");
        // With the trigger gone, the next login fills the missing tables, and every table ends
        // with exactly one row.
        entrar("MARIA", "Rex2024");
        QVERIFY(principalCriado);
        for (const TabelaPadrao &t : tabelasPadrao())
            QVERIFY2(linhas(t.tabela, "00001") == 1, qPrintable(t.tabela));
    }

    // Both databases of an earlier version get the tables this one writes at login; a failed upgrade is told
    // to the user, the login goes on, and the next login finishes it.
    void olderDatabasesAreUpgradedAtLogin()
    {
        // Drops the newer tables so the databases look like an older version. The hook throws only
        // at the step named "tabela TRAVA_EVENTO".
        cfg().executeScriptStatement("DROP TABLE CODIGOS_EMITIDOS");
        igreja().executeScriptStatement("DROP TABLE CODIGOS_EMITIDOS");
        igreja().executeScriptStatement("DROP TABLE TRAVA_EVENTO");
        AtualizaBanco::setAntesDeConfirmar([](const QString &passo) {
            if (passo == QLatin1String("tabela TRAVA_EVENTO"))
                throw Error("disco cheio");
        });
        abrirLogin();
        entrar("MARIA", "Rex2024");
        // Cleared right after the login, so later logins run the upgrade without interference.
        AtualizaBanco::setAntesDeConfirmar(nullptr);
        QCOMPARE(dialogs->requests.size(), 1);
        QVERIFY(dialogs->requests[0].text.contains("tentada de novo na próxima entrada"));
        QVERIFY(dialogs->requests[0].text.contains("tabela TRAVA_EVENTO"));
        // The upgrade failure is reported, but the login still reaches the main window.
        QVERIFY(principalCriado);
        // Looks the table up in Firebird's RDB$RELATIONS system table.
        const auto existe = [](Connection &c, const char *t) {
            return c.scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T", {{"T", t}}).toInt() == 1;
        };
        // Steps before the failing one stay done: CODIGOS_EMITIDOS exists in both databases, while
        // TRAVA_EVENTO still does not.
        QVERIFY(existe(cfg(), "CODIGOS_EMITIDOS"));
        QVERIFY(existe(igreja(), "CODIGOS_EMITIDOS"));
        QVERIFY(!existe(igreja(), "TRAVA_EVENTO"));

        dialogs->requests.clear();
        login.reset();
        // A fresh login repeats the upgrade, and this time creates TRAVA_EVENTO without any
        // message.
        abrirLogin();
        entrar("MARIA", "Rex2024");
        QVERIFY2(dialogs->requests.isEmpty(), qPrintable(dialogs->requests.value(0).text));
        QVERIFY(existe(igreja(), "TRAVA_EVENTO"));
    }

    // The church moved to a Firebird server: the settings file names the server's folder and the database
    // account, and the start goes through to the login and into the church there.
    void entersAChurchOnAServerWithTheAccountOfTheSettings()
    {
        // Runs only when a server password is set in the environment.
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        // This variable must be unset, so the account can only come from the settings file.
        QVERIFY(!qEnvironmentVariableIsSet("ZAMBRELINORA_DB_PASSWORD"));
        // Closes the fixture's connections so that nothing holds the files while they are copied.
        inst->conexao().ConexaoCFG->close();
        inst->conexao().Conexao->close();
        QTemporaryDir noServidor;
        // In Qt's flags this is every read, write and execute bit. The 0x6666 used below means
        // read and write without execute.
        const auto todos = QFileDevice::Permissions(0x7777); // the server runs as its own user
        QVERIFY(QDir(noServidor.path()).mkdir("Igreja001"));
        QFile::setPermissions(noServidor.path(), todos);
        QFile::setPermissions(noServidor.path() + "/Igreja001", todos);
        for (const auto &[de, para] : {std::pair{inst->configFile(), QString("/ZAMBRE_CFG.FDB")},
                                       std::pair{inst->churchFile(), QString("/Igreja001/ZAMBRELINORA.FDB")}}) {
            QVERIFY(QFile::copy(de, noServidor.path() + para));
            QFile::setPermissions(noServidor.path() + para, QFileDevice::Permissions(0x6666));
        }
        const QString pasta = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + noServidor.path() + '/';
        IniFile ini(Paths::settingsFile());
        ini.writeString("CONEXAO", "Caminho do BD", pasta);
        ini.writeString("BANCODADOS", "Usuario", "SYSDBA");
        ini.writeString("BANCODADOS", "Senha", senha);

        // The start-up check accepts the server installation without showing a message.
        QVERIFY(Instalacao::garantirInstalacao());
        QVERIFY(dialogs->requests.isEmpty());
        abrirLogin();
        QCOMPARE(login->Cbx_IGREJA->currentText(), QString("Igreja Central"));
        entrar("MARIA", "Rex2024");
        QVERIFY2(dialogs->requests.isEmpty(), qPrintable(dialogs->requests.value(0).text));
        QVERIFY(principalCriado);
        // The church opens at the server path, with the church folder and file name appended.
        QCOMPARE(login->Conexao->Conexao->database(), pasta + "Igreja001/ZAMBRELINORA.FDB");
        login->Conexao->Conexao->execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Maria da Silva')");

        // Another computer reading the server's file sees the member; the local copy never had it.
        Connection outro;
        outro.setAccount({"SYSDBA", senha});
        outro.setDatabase(pasta + "Igreja001/ZAMBRELINORA.FDB");
        QCOMPARE(outro.scalar("SELECT FSMEMBRO FROM CADMEMBRO").toString(), QString("Maria da Silva"));
        outro.close();
        login.reset();
        Connection local;
        local.setDatabase(inst->churchFile());
        // The local fixture copy has no member.
        QCOMPARE(local.scalar("SELECT COUNT(*) FROM CADMEMBRO").toInt(), 0);
        local.close();
    }

    void sameUserOnTwoPCsGetsOneRowPerTable()
    {
        const QString db = inst->churchFile();
        std::atomic<int> falhas{0};
        // Each thread opens its own connection, as two computers would, and seeds the same user.
        // Exceptions are counted rather than thrown across the thread.
        auto semear = [&] {
            try {
                Connection c;
                c.setDatabase(db);
                c.open();
                semearParametros(c, "00001", "/dados/");
                c.close();
            } catch (const std::exception &e) {
                qWarning("%s", e.what());
                ++falhas;
            }
        };
        std::unique_ptr<QThread> a(QThread::create(semear)), b(QThread::create(semear));
        a->start();
        b->start();
        // Each thread gets up to sixty seconds.
        QVERIFY(a->wait(60000) && b->wait(60000));
        QCOMPARE(falhas.load(), 0);
        // Concurrent seeding still leaves exactly one row per table.
        for (const TabelaPadrao &t : tabelasPadrao())
            QCOMPARE(linhas(t.tabela, "00001"), 1);
    }
};

int main(int argc, char **argv)
{
    // The tests run under the program's own Aplicacao object rather than the plain application
    // QTEST_MAIN would create.
    Aplicacao app(argc, argv);
    TestLogin t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestLogin.moc"
