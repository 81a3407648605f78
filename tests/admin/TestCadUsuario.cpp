// Program users, their screen rights and the access groups, driven through the real users screen.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "admin/Unt_CadUsuario.h"
#include "app/ScreenCatalog.h"
#include "platform/db/Connection.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/RecordEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Fills the value-prompt dialog's rows in order and confirms it.
std::function<int(QDialog *)> responder(const QStringList &valores)
{
    return [valores](QDialog *dlg) {
        for (int i = 0; i < valores.size(); ++i) {
            QWidget *w = dlg->findChild<QWidget *>(QStringLiteral("linha_%1").arg(i));
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(valores[i]);
            else if (auto *c = qobject_cast<QComboBox *>(w))
                c->setCurrentIndex(c->findText(valores[i]));
        }
        dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return int(QDialog::Accepted);
    };
}

} // namespace

// Each private slot runs with a fresh installation, scripted dialogs and screen, created in init
// and destroyed in cleanup, so no rows, messages or scripted answers carry over from one test to
// the next.
class TestCadUsuario : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Stands in for modal dialogs: each shown message is kept in requests with its text and
    // caption, onExec answers a prompt dialog, and answers supplies the replies to questions such
    // as a delete confirmation.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Only abrir creates the screen, so rows a test inserts through cfg() before calling abrir are
    // already there when the screen loads its data.
    std::unique_ptr<TFrm_CadUsuario> tela;

    // The configuration connection holds users, groups and their rights; only the delete test also
    // uses the installation's other connection, Conexao.
    Connection &cfg() { return *inst->conexao().ConexaoCFG; }
    // Runs a query that yields one value; toInt turns a null or non-numeric result into 0.
    int contar(const QString &sql, const QVariantMap &p = {}) { return cfg().scalar(sql, p).toInt(); }
    QString texto(const QString &sql, const QVariantMap &p = {}) { return cfg().scalar(sql, p).toString(); }
    // Gives an empty string when no message was shown, so a test can tell silence from the text of
    // the last message.
    QString ultimaMensagem() const { return dialogs->requests.isEmpty() ? QString() : dialogs->requests.last().text; }

    // The default 0 is the level the grids show as "Controle Total"; readOnlyLevelEditsNothing
    // passes 1. Acesso is set before FormCreate so the screen can set its buttons from it.
    void abrir(int acesso = 0)
    {
        tela = std::make_unique<TFrm_CadUsuario>();
        tela->Acesso = acesso;
        // FormCreate takes ownership of a new TUsuario bound to the installation's connections,
        // together with the catalogue's list of rights.
        tela->FormCreate(std::make_unique<TUsuario>(&inst->conexao()), ScreenCatalog::rights());
        tela->show();
    }

    void clicar(const QString &nome)
    {
        // The click goes through QTest as a real mouse press. A missing or disabled button is
        // reported with its name instead of being clicked to no effect.
        QPushButton *b = tela->findChild<QPushButton *>(nome);
        QVERIFY2(b, qPrintable(nome));
        QVERIFY2(b->isEnabled(), qPrintable(nome));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Moves the screen's main dataset to the user with this code. A code that is not there fails
    // the test.
    void irPara(const QString &codigo) { QVERIFY(tela->mainDataset()->locate(QStringLiteral("CDUSUARIO"), codigo)); }

    // A user of the screen's own making: Incluir, the typed rows, the password dialog, Gravar.
    QString incluirUsuario(const QString &entrada, const QString &senha)
    {
        // The code is read right after Incluir, so it is the one the screen proposes for the new
        // row, e.g. "00001" and then "00002" in newUsersGetEveryRightButTheSystemScreens.
        clicar(QStringLiteral("Btn_Incluir"));
        const QString codigo = tela->editor(0)->cellText(QStringLiteral("Edr_CDUSUARIO"));
        tela->editor(0)->setCellText(QStringLiteral("Edr_NOME"), entrada + QStringLiteral(" da Silva"));
        tela->editor(0)->setCellText(QStringLiteral("Edr_NOMEENTRADA"), entrada);
        // The password dialog's rows are password, confirmation and hint, in that order. The hint
        // "dica" is what the first test later finds in DICASENHA.
        dialogs->onExec = responder({senha, senha, QStringLiteral("dica")});
        clicar(QStringLiteral("Btn_Senha"));
        // Gravar writes the user row together with its batch of rights.
        clicar(QStringLiteral("Btn_Gravar"));
        return codigo;
    }

    void usuarioGravado(const QString &codigo, const QString &senha)
    {
        // Puts the user straight into the table without the screen. The password is stored as
        // PasswordHash::hash of the given text, so fSenhaConfere checks it the same way as a
        // password the screen stored.
        cfg().execute("INSERT INTO CADUSUARIO (CDUSUARIO, NOME, NOMEENTRADA, SENHA) VALUES (:C, 'Maria', 'maria', :S)",
                      {{"C", codigo}, {"S", PasswordHash::hash(senha, 1000)}});
    }

private Q_SLOTS:
    void init()
    {
        // init runs before every test slot. Fresh objects here are what let each slot count rows
        // from a known start.
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The login is user "00000", which the screen treats as the administrator:
        // theAdministratorIsNeverChangedDeletedNorGivenAGroup relies on this.
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00000"), QStringLiteral("001"), QString(), QStringLiteral("N")});
    }

    void cleanup()
    {
        // Teardown runs in the reverse order of creation. The screen goes first, while the dialogs
        // and connections it uses still exist.
        tela.reset();
        dialogs.reset();
        inst.reset();
    }

    // Each new user gets 51 rights. The 5 on screens whose code starts with '6' get level '2', and
    // the other 46 get level '1'; 5 + 46 = 51.
    void newUsersGetEveryRightButTheSystemScreens()
    {
        abrir();
        const QString primeiro = incluirUsuario(QStringLiteral("joao"), QStringLiteral("Abc123"));
        const QString segundo = incluirUsuario(QStringLiteral("ana"), QStringLiteral("Xyz789"));
        // Codes are handed out one after another, following the administrator "00000".
        QCOMPARE(primeiro, QStringLiteral("00001"));
        QCOMPARE(segundo, QStringLiteral("00002"));
        for (const QString &u : {primeiro, segundo}) {
            QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = :U", {{"U", u}}), 51);
            QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = :U AND CODTELA STARTING WITH '6' AND ACESSO = '2'", {{"U", u}}), 5);
            QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = :U AND ACESSO = '1'", {{"U", u}}), 46);
        }
        // DIREITO holds the catalogue's text for screen 200, not the level.
        QCOMPARE(texto("SELECT DIREITO FROM USUARIOACESS WHERE CDUSUARIO = '00001' AND CODTELA = '200'"), QStringLiteral("Cadastro de Membros"));
        // The stored password is a salted hash of exactly what was typed; the login then finds the user.
        const QString senha = texto("SELECT SENHA FROM CADUSUARIO WHERE CDUSUARIO = '00001'");
        // The stored value is a hash, not the typed text. "ABC123" failing shows that the
        // comparison keeps case.
        QVERIFY(PasswordHash::isHash(senha));
        QVERIFY(fSenhaConfere(QStringLiteral("Abc123"), senha));
        QVERIFY(!fSenhaConfere(QStringLiteral("ABC123"), senha));
        QCOMPARE(texto("SELECT DICASENHA FROM CADUSUARIO WHERE CDUSUARIO = '00001'"), QStringLiteral("dica"));
        // The access check sees the new user's levels.
        Dataset q(&cfg());
        // AcessarForm returns the stored level as a number: 1 for screen 200 and 2 for screen 601,
        // as given to a new user.
        QCOMPARE(AcessarForm(&q, primeiro, QStringLiteral("200")), 1);
        QCOMPARE(AcessarForm(&q, primeiro, QStringLiteral("601")), 2);
    }

    void gravarRequiresLoginNameAndPassword()
    {
        abrir();
        // A login name without a password: Gravar must refuse and leave the record in edit.
        clicar(QStringLiteral("Btn_Incluir"));
        tela->editor(0)->setCellText(QStringLiteral("Edr_NOMEENTRADA"), QStringLiteral("sem senha"));
        clicar(QStringLiteral("Btn_Gravar"));
        QCOMPARE(ultimaMensagem(), QStringLiteral("Senha e Nome de Entrada tem que ser informados !!!"));
        QVERIFY(tela->mainDataset()->isEditing());
        clicar(QStringLiteral("Btn_Cancelar"));
        // The single row is the administrator who was there from the start. Neither the refused
        // Gravar nor the cancel wrote a user or a right.
        QCOMPARE(contar("SELECT COUNT(*) FROM CADUSUARIO"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS"), 0);
    }

    void aFailingRightsBatchStoresNeitherTheUserNorAnyRight()
    {
        // A stray row for the next code makes the 51st insert fail; neither the user nor the other 50 may stay.
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, NOMETELA, ACESSO) VALUES ('00001', '604', 'x', '0')");
        // The seeded row for user "00001" on screen '604' collides with one row of the new user's
        // batch.
        abrir();
        const QString codigo = incluirUsuario(QStringLiteral("joao"), QStringLiteral("Abc123"));
        QCOMPARE(codigo, QStringLiteral("00001"));
        // The message starts with the fixed text and a carriage return; whatever follows the "\r"
        // is not checked.
        QVERIFY(ultimaMensagem().startsWith(QStringLiteral("Erro em passar os Acessos, Contate o Suporte\r")));
        QCOMPARE(dialogs->requests.last().caption, QStringLiteral("Atenção, Contate o Suporte"));
        // The count of 1 is the seeded row alone. The other 50 rights and the user row were all
        // undone together.
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM CADUSUARIO WHERE CDUSUARIO = '00001'"), 0);
        // Still inserting what was typed: once the cause is gone, Gravar stores the user with every right.
        QVERIFY(tela->mainDataset()->state() == Dataset::State::Insert);
        QCOMPARE(tela->mainDataset()->fieldByName(QStringLiteral("NOMEENTRADA")).asString(), QStringLiteral("joao"));
        // Removing the seeded row removes the collision. The retry then stores the user and all 51
        // rights.
        cfg().execute("DELETE FROM USUARIOACESS WHERE CDUSUARIO = '00001'");
        clicar(QStringLiteral("Btn_Gravar"));
        QVERIFY(!tela->mainDataset()->isEditing());
        QCOMPARE(contar("SELECT COUNT(*) FROM CADUSUARIO WHERE CDUSUARIO = '00001' AND NOMEENTRADA = 'joao'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), 51);

        // A new group likewise: no group without its rights.
        cfg().execute("INSERT INTO GRUPOACESS (CDGRUPO, CODTELA, NOMETELA, ACESSO) VALUES ('02', '604', 'x', '0')");
        // The new group's name is the only row of the prompt. The group would get code '02', after
        // the existing '01'.
        dialogs->onExec = responder({QStringLiteral("Tesouraria")});
        tela->Btn_IncGrupoClick();
        QVERIFY(ultimaMensagem().startsWith(QStringLiteral("Erro em Repassar os Acessos, Contate o Suporte\r")));
        // No GRUPOS row and only the seeded GRUPOACESS row remain. The group list shown by
        // Qry_PesquisaCFG also has no '02'.
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOS WHERE CDGRUPO = '02'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOACESS WHERE CDGRUPO = '02'"), 1);
        QVERIFY(!tela->Usuario()->Qry_PesquisaCFG()->locate(QStringLiteral("CDGRUPO"), QStringLiteral("02")));
    }

    void aCancelledEditLeavesTheRightsAsTheyWere()
    {
        // One stored user with a single right at level '0'. The direitos string lists every right
        // in USUARIOACESS, ordered by user and screen, so any right added, removed or changed
        // alters it.
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, NOMETELA, ACESSO, DIREITO) VALUES ('00001', '200', 'Membros', '0', 'x')");
        const auto direitos = [this] {
            return texto("SELECT LIST(CDUSUARIO || CODTELA || ACESSO, ';') FROM (SELECT * FROM USUARIOACESS ORDER BY 1, 2)");
        };
        const QString antes = direitos();
        abrir();
        clicar(QStringLiteral("Btn_Incluir"));
        tela->editor(0)->setCellText(QStringLiteral("Edr_NOMEENTRADA"), QStringLiteral("ana"));
        dialogs->onExec = responder({QStringLiteral("Xyz789"), QStringLiteral("Xyz789"), QString()});
        clicar(QStringLiteral("Btn_Senha"));
        // Cancel comes after a password was already chosen for the new record. It must leave no
        // user and no rights behind.
        clicar(QStringLiteral("Btn_Cancelar"));
        irPara(QStringLiteral("00001"));
        clicar(QStringLiteral("Btn_Alterar"));
        tela->editor(0)->setCellText(QStringLiteral("Edr_NOME"), QStringLiteral("Outra"));
        // A cancelled change to an existing user must not touch that user's rights either.
        clicar(QStringLiteral("Btn_Cancelar"));
        QCOMPARE(direitos(), antes);
        // Two rows: the administrator and the seeded user.
        QCOMPARE(contar("SELECT COUNT(*) FROM CADUSUARIO"), 2);
        // The next user inserted after the cancel still gets its own rights, under the code it was given.
        const QString codigo = incluirUsuario(QStringLiteral("ana"), QStringLiteral("Xyz789"));
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = :U", {{"U", codigo}}), 51);
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), 1);
    }

    void theAdministratorIsNeverChangedDeletedNorGivenAGroup()
    {
        abrir();
        irPara(QStringLiteral("00000"));
        clicar(QStringLiteral("Btn_Alterar"));
        QCOMPARE(ultimaMensagem(), QStringLiteral("Usuário Administrador não pode ser alterado !!!"));
        QVERIFY(!tela->mainDataset()->isEditing());
        // The delete confirmation is answered Yes in advance. That way the refusal comes from the
        // administrator check and not from the answer.
        dialogs->answers = {DialogLayer::Yes};
        clicar(QStringLiteral("Btn_Apagar"));
        QCOMPARE(ultimaMensagem(), QStringLiteral("Usuário Administrador não pode ser apagado !!!"));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADUSUARIO WHERE CDUSUARIO = '00000'"), 1);
        // Copying a group's rights to the administrator is refused, and no right is written for
        // "00000".
        tela->Btn_RepassarAcessosClick();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Usuário Administrador não pode ser Alterado !!!"));
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00000'"), 0);
        // Page 1 holds the user rights grid (see gradeDireitos). With the administrator selected,
        // the grid, its edit button and Btn_RepassarAcessos are all disabled.
        tela->pages()->setCurrentIndex(1);
        QVERIFY(!tela->GRD_PERMISSAO->isEnabled());
        QVERIFY(!tela->GRD_PERMISSAO->navigator()->editButton()->isEnabled());
        QVERIFY(!tela->Btn_RepassarAcessos->isEnabled());
    }

    void changingThePasswordChecksTheCurrentOneByItsHash_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("mensagem");
        // An empty mensagem marks the row where the change must succeed without any message.
        QTest::newRow("as typed at login") << "Segredo1" << "Nova22" << "Nova22" << "";
        QTest::newRow("upper case is another password") << "SEGREDO1" << "Nova22" << "Nova22"
                                                        << "Operação não efetuada, Senha atual não confere com a digitada !!!";
        QTest::newRow("confirmation differs") << "Segredo1" << "Nova22" << "Nova23"
                                              << "Operação não efetuada, Senha nova e confirmação foram digitadas diferente uma da outra !!!";
        QTest::newRow("empty new password") << "Segredo1" << "" << ""
                                            << "Operação não efetuada, todas as informações tem que ser preenchidas !!!";
    }

    void changingThePasswordChecksTheCurrentOneByItsHash()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, mensagem);
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        abrir();
        irPara(QStringLiteral("00001"));
        clicar(QStringLiteral("Btn_Alterar"));
        // In change mode the password dialog is titled "Alterar Senha" and asks first for the
        // current password.
        QCOMPARE(tela->TpOperacao, QStringLiteral("ALTERAR"));
        dialogs->onExec = [&](QDialog *dlg) {
            // QCOMPARE returns from the enclosing function when it fails. Wrapping it in an inner
            // lambda means a wrong title only ends that lambda, and responder still fills and
            // confirms the dialog.
            [&] { QCOMPARE(dlg->windowTitle(), QStringLiteral("Alterar Senha")); }();
            return responder({atual, nova, confirmacao, QStringLiteral("nova dica")})(dlg);
        };
        // antes is the number of messages so far, so requests.value(antes) is the first message
        // from the password dialog or Gravar. value gives a default entry, with empty text, when
        // there is none.
        const int antes = int(dialogs->requests.size());
        clicar(QStringLiteral("Btn_Senha"));
        clicar(QStringLiteral("Btn_Gravar"));
        const QString senha = texto("SELECT SENHA FROM CADUSUARIO WHERE CDUSUARIO = '00001'");
        // On success there is no new message, and the hash now matches nova and no longer matches
        // the old password.
        if (mensagem.isEmpty()) {
            QCOMPARE(int(dialogs->requests.size()), antes);
            QVERIFY(fSenhaConfere(nova, senha));
            QVERIFY(!fSenhaConfere(QStringLiteral("Segredo1"), senha));
        } else {
            QCOMPARE(dialogs->requests.value(antes).text, mensagem);
            // Any refusal keeps the old hash.
            QVERIFY(fSenhaConfere(QStringLiteral("Segredo1"), senha));
        }
    }

    void thePasswordDialogDropsBlanksAndOtherSigns()
    {
        abrir();
        clicar(QStringLiteral("Btn_Incluir"));
        dialogs->onExec = [](QDialog *dlg) {
            auto *e = dlg->findChild<QLineEdit *>(QStringLiteral("linha_0"));
            // keyClicks types key by key, so the dialog's input filter sees each character. The
            // field takes "a b-c!1" while the confirmation takes "abc!1".
            QTest::keyClicks(e, QStringLiteral("a b-c!1"));
            auto *c = dlg->findChild<QLineEdit *>(QStringLiteral("linha_1"));
            QTest::keyClicks(c, QStringLiteral("abc!1"));
            dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
            return int(QDialog::Accepted);
        };
        clicar(QStringLiteral("Btn_Senha"));
        // The hash is read from the unsaved record, which already holds it before any Gravar. It
        // matches "abc!1", so the blank and the '-' were dropped while '!' was kept.
        QVERIFY(fSenhaConfere(QStringLiteral("abc!1"), tela->mainDataset()->fieldByName(QStringLiteral("SENHA")).asString()));
        clicar(QStringLiteral("Btn_Cancelar"));
    }

    void aGroupsRightsAreCopiedToAUser()
    {
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        abrir();
        dialogs->onExec = responder({QStringLiteral("Tesouraria")});
        // Creating a group gives it the same 51 rights a new user gets, and records the creator as
        // code, two blanks and name.
        tela->Btn_IncGrupoClick();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Grupo Cadastrado com Sucesso !!!"));
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOACESS WHERE CDGRUPO = '02'"), 51);
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOACESS WHERE CDGRUPO = '02' AND CODTELA STARTING WITH '6' AND ACESSO = '2'"), 5);
        QCOMPARE(texto("SELECT CRIADOR FROM GRUPOS WHERE CDGRUPO = '02'"), QStringLiteral("00000  ADMINISTRADOR"));
        // Screen 400 is set to '0' in the group, so the copy can be seen to carry the group's own
        // levels rather than the defaults.
        cfg().execute("UPDATE GRUPOACESS SET ACESSO = '0' WHERE CDGRUPO = '02' AND CODTELA = '400'");

        irPara(QStringLiteral("00001"));
        // The group is picked as "code- name", e.g. "02- Tesouraria".
        dialogs->onExec = responder({QStringLiteral("02- Tesouraria")});
        clicar(QStringLiteral("Btn_RepassarAcessos"));
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), 51);
        QCOMPARE(texto("SELECT ACESSO FROM USUARIOACESS WHERE CDUSUARIO = '00001' AND CODTELA = '400'"), QStringLiteral("0"));
        // The screen's own query of the user's rights is refreshed and shows all 51 copied rows.
        QCOMPARE(tela->Usuario()->Qry_ConsultaCFG()->recordCount(), 51);

        // A group without rights leaves the user with none.
        cfg().execute("INSERT INTO GRUPOS (CDGRUPO, NOME) VALUES ('03', 'Vazio')");
        // Group '03' has no GRUPOACESS rows. Copying replaces the user's rights, so the user ends
        // with 0.
        dialogs->onExec = responder({QStringLiteral("03- Vazio")});
        clicar(QStringLiteral("Btn_RepassarAcessos"));
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), 0);
    }

    // A user "00001" and a group "02", each with one right on screen 200 at the given level.
    void direitoNosDoisGrids(const QVariant &acesso)
    {
        // The same level goes to both owners; a null QVariant is written as SQL NULL.
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, NOMETELA, ACESSO, DIREITO) VALUES ('00001', '200', 'Membros', :A, 'x')",
                      {{"A", acesso}});
        cfg().execute("INSERT INTO GRUPOS (CDGRUPO, NOME) VALUES ('02', 'Tesouraria')");
        cfg().execute("INSERT INTO GRUPOACESS (CDGRUPO, CODTELA, NOMETELA, ACESSO, DIREITO) VALUES ('02', '200', 'Membros', :A, 'x')",
                      {{"A", acesso}});
        abrir();
        irPara(QStringLiteral("00001"));
        // Group '02' must be the current group, so the group grid shows its single right.
        QVERIFY(tela->Usuario()->Qry_PesquisaCFG()->locate(QStringLiteral("CDGRUPO"), QStringLiteral("02")));
    }

    // QIcon has no equality operator, so icons are compared as their 16x16 images.
    static QImage imagem(const QIcon &icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

    ListGrid *gradeDireitos(bool grupo)
    {
        // Page 1 is the user's rights and page 2 the group's. The page is shown before the grid is
        // used.
        tela->pages()->setCurrentIndex(grupo ? 2 : 1);
        return grupo ? tela->GRD_GRUPO : tela->GRD_PERMISSAO;
    }

    static void apertar(QToolButton *b)
    {
        // A hidden or disabled navigator button fails the test instead of the click being silently
        // ignored.
        QVERIFY(b->isVisible());
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The level cell's drop-down, open while the row is being changed.
    static QComboBox *celulaNivel(ListGrid *grid)
    {
        // Row 0, since these grids hold one right. indexWidget gives null when no editor is set on
        // the cell, so null means the row is not being changed.
        const QModelIndex i = grid->view()->model()->index(0, grid->columnIndex(QStringLiteral("ACESSO")));
        return qobject_cast<QComboBox *>(grid->view()->indexWidget(i));
    }

    // The level of screen 200 stored for the user "00001" or the group "02", read on an attachment of its own,
    // which sees only what was committed.
    QVariant nivelGravado(bool grupo)
    {
        // The connection is built from the installation's config file and cfg()'s account before
        // opening. The result is a null QVariant when the stored column is NULL.
        Connection outra;
        outra.setDatabase(inst->configFile());
        outra.setAccount(cfg().account());
        outra.open();
        return outra.scalar(grupo ? "SELECT ACESSO FROM GRUPOACESS WHERE CDGRUPO = '02' AND CODTELA = '200'"
                                  : "SELECT ACESSO FROM USUARIOACESS WHERE CDUSUARIO = '00001' AND CODTELA = '200'");
    }

    void theRightsGridsShowEachLevelByItsText_data()
    {
        QTest::addColumn<QVariant>("acesso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("figura");
        // figura is the index into the grid's image list. Null and empty text both display like
        // level '1'.
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << "Controle Total" << 0;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << "Somente Leitura" << 1;
        QTest::newRow("2") << QVariant(QStringLiteral("2")) << "Sem Acesso" << 2;
        QTest::newRow("null") << QVariant() << "Somente Leitura" << 1;
        QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << "Somente Leitura" << 1;
    }

    void theRightsGridsShowEachLevelByItsText()
    {
        QFETCH(QVariant, acesso);
        QFETCH(QString, texto);
        QFETCH(int, figura);
        direitoNosDoisGrids(acesso);
        // Both grids get the same checks: the user grid first, then the group grid.
        for (const bool grupo : {false, true}) {
            ListGrid *grid = gradeDireitos(grupo);
            QCOMPARE(grid->rowCount(), 1);
            const int coluna = grid->columnIndex(QStringLiteral("ACESSO"));
            QCOMPARE(grid->displayText(0, coluna), texto);
            const QModelIndex celula = grid->view()->model()->index(0, coluna);
            QCOMPARE(celula.data(Qt::DisplayRole).toString(), texto);
            const QImage esperada = imagem(grid->images()->icon(figura));
            // The expected image must not be null, otherwise two empty icons would compare equal.
            QVERIFY(!esperada.isNull());
            QCOMPARE(imagem(celula.data(Qt::DecorationRole).value<QIcon>()), esperada);
            // The cell's drop-down opens on the same level, and opening it stores nothing.
            QVERIFY(!celulaNivel(grid));
            apertar(grid->navigator()->editButton());
            QComboBox *combo = celulaNivel(grid);
            QVERIFY(combo);
            QCOMPARE(combo->currentText(), texto);
            QCOMPARE(imagem(combo->itemIcon(combo->currentIndex())), esperada);
            // Three items, one per level.
            QCOMPARE(combo->count(), 3);
            // Posting without a change writes nothing. A null level stays null even though it is
            // shown as "Somente Leitura"; empty text is compared as itself.
            apertar(grid->navigator()->postButton());
            QVERIFY(!celulaNivel(grid));
            QCOMPARE(nivelGravado(grupo), acesso.isNull() ? QVariant() : acesso);
        }
    }

    void aLevelChosenInTheGridIsStoredAsItsCode_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QVariant>("antes");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<QString>("codigo");
        for (const bool grupo : {false, true}) {
            const char *g = grupo ? "group" : "user";
            // Every grid gets each change of level, including a level that was never set.
            QTest::addRow("%s: read-only to full", g) << grupo << QVariant(QStringLiteral("1")) << "Controle Total" << "0";
            QTest::addRow("%s: full to none", g) << grupo << QVariant(QStringLiteral("0")) << "Sem Acesso" << "2";
            QTest::addRow("%s: none to read-only", g) << grupo << QVariant(QStringLiteral("2")) << "Somente Leitura" << "1";
            QTest::addRow("%s: never set to none", g) << grupo << QVariant() << "Sem Acesso" << "2";
        }
    }

    void aLevelChosenInTheGridIsStoredAsItsCode()
    {
        QFETCH(bool, grupo);
        QFETCH(QVariant, antes);
        QFETCH(QString, escolha);
        QFETCH(QString, codigo);
        direitoNosDoisGrids(antes);
        ListGrid *grid = gradeDireitos(grupo);
        Navigator *nav = grid->navigator();
        // Of the move buttons, the navigator shows only prior and next.
        QVERIFY(nav->priorButton()->isVisible() && nav->nextButton()->isVisible());
        QVERIFY(!nav->firstButton()->isVisible() && !nav->lastButton()->isVisible());
        apertar(nav->editButton());
        // While the row is being changed, edit and next are disabled.
        QVERIFY(!nav->editButton()->isEnabled() && !nav->nextButton()->isEnabled());
        // While the right is being changed its page and its owner stay.
        tela->pages()->setCurrentIndex(0);
        QCOMPARE(tela->pages()->currentIndex(), grupo ? 2 : 1);
        QVERIFY(!tela->close());
        QVERIFY(grupo ? !tela->Btn_GrupoProximo->isEnabled() && !tela->Btn_IncGrupo->isEnabled()
                      : !tela->Btn_RepassarAcessos->isEnabled());
        QComboBox *combo = celulaNivel(grid);
        QVERIFY(combo);
        // The typed text selects the matching item of the drop-down.
        QTest::keyClicks(combo, escolha); // typed as the user picks a word of the list
        QCOMPARE(combo->currentText(), escolha);
        apertar(nav->postButton());
        // The chosen text is stored as its code, e.g. "Controle Total" as "0".
        QCOMPARE(nivelGravado(grupo).toString(), codigo);
        QCOMPARE(grid->displayText(0, grid->columnIndex(QStringLiteral("ACESSO"))), escolha);
        QVERIFY(!celulaNivel(grid));
        QVERIFY(nav->editButton()->isEnabled());
        QVERIFY(grupo ? tela->Btn_GrupoProximo->isEnabled() && tela->Btn_DelGrupo->isEnabled()
                      : tela->Btn_RepassarAcessos->isEnabled());
        // The other owner's right is untouched, and the pages change again.
        QCOMPARE(nivelGravado(!grupo), antes);
        tela->pages()->setCurrentIndex(0);
        QCOMPARE(tela->pages()->currentIndex(), 0);
    }

    void cancelarKeepsTheStoredLevel_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::newRow("user") << false;
        QTest::newRow("group") << true;
    }

    void cancelarKeepsTheStoredLevel()
    {
        QFETCH(bool, grupo);
        // The level starts at '2', is changed to "Controle Total", and is then cancelled. Both the
        // display and the stored value must go back to "Sem Acesso" and '2'.
        direitoNosDoisGrids(QStringLiteral("2"));
        ListGrid *grid = gradeDireitos(grupo);
        const int coluna = grid->columnIndex(QStringLiteral("ACESSO"));
        apertar(grid->navigator()->editButton());
        QTest::keyClicks(celulaNivel(grid), QStringLiteral("Controle Total"));
        QCOMPARE(grid->displayText(0, coluna), QStringLiteral("Controle Total"));
        apertar(grid->navigator()->cancelButton());
        QVERIFY(!grid->dataset()->isEditing());
        QVERIFY(!celulaNivel(grid));
        QCOMPARE(grid->displayText(0, coluna), QStringLiteral("Sem Acesso"));
        QCOMPARE(nivelGravado(grupo).toString(), QStringLiteral("2"));
        tela->pages()->setCurrentIndex(0);
        QCOMPARE(tela->pages()->currentIndex(), 0);
    }

    void theDatabaseCheckGroupKeepsLevelsAsLevels()
    {
        abrir();
        dialogs->onExec = responder({QStringLiteral("Suporte")});
        tela->Btn_IncGrupoClick();
        QVERIFY(tela->Usuario()->Qry_PesquisaCFG()->locate(QStringLiteral("CDGRUPO"), QStringLiteral("02")));
        // The database-check group shows its check boxes. Ticking every box and saving hides them
        // again.
        tela->Btn_AltConfigBdClick();
        QVERIFY(!tela->Chk_GSistema->isHidden());
        for (QCheckBox *c : std::as_const(tela->Chk_Itens))
            c->setChecked(true);
        tela->Btn_GrvConfigBdClick();
        QVERIFY(tela->Chk_GSistema->isHidden());
        // After saving, every group level is still '0', '1' or '2', and group '02' keeps its 46
        // read-only rights.
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOACESS WHERE ACESSO NOT IN ('0', '1', '2')"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOACESS WHERE CDGRUPO = '02' AND ACESSO = '1'"), 46);

        // Only the administrator reaches it.
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00001"), QStringLiteral("001"), QString(), QStringLiteral("N")});
        // Once the login is changed to "00001", the same button is refused with the
        // administrator-only message, and the check boxes stay hidden.
        tela->Btn_AltConfigBdClick();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Somente Usuário Administrador tem acesso a este recurso !!!"));
        QVERIFY(tela->Chk_GSistema->isHidden());
    }

    void theAdministratorGroupIsNeverDeleted()
    {
        abrir();
        QVERIFY(tela->Usuario()->Qry_PesquisaCFG()->locate(QStringLiteral("CDGRUPO"), QStringLiteral("01")));
        // GrupoDataChange is called directly to apply the button state for group '01', the
        // administrator group.
        tela->GrupoDataChange();
        QVERIFY(!tela->Btn_DelGrupo->isEnabled());
        tela->pages()->setCurrentIndex(2);
        QVERIFY(!tela->GRD_GRUPO->isEnabled());
        QVERIFY(!tela->GRD_GRUPO->navigator()->editButton()->isEnabled());
        tela->Btn_DelGrupoClick();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Grupo Administrador não pode ser Excluido !!!"));
        // The refused delete leaves all 51 rights of group '01'.
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPOACESS WHERE CDGRUPO = '01'"), 51);
    }

    void deletingAUserRemovesItsRightsAndItsDefaultsInTheOpenChurch()
    {
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00001', '200', '0')");
        // CADPARAMETRO lives on the other connection. The row for "00000" shows that the delete
        // removes only the deleted user's row.
        Connection &igreja = *inst->conexao().Conexao;
        igreja.execute("INSERT INTO CADPARAMETRO (CDUSUARIO) VALUES ('00001')");
        igreja.execute("INSERT INTO CADPARAMETRO (CDUSUARIO) VALUES ('00000')");
        abrir();
        irPara(QStringLiteral("00001"));
        dialogs->answers = {DialogLayer::Yes};
        clicar(QStringLiteral("Btn_Apagar"));
        // The confirmation is the first message shown; the preset Yes answers it.
        QCOMPARE(dialogs->requests.first().text, QStringLiteral("Deseja realmente  apagar o usuário selecionado ???"));
        QCOMPARE(contar("SELECT COUNT(*) FROM CADUSUARIO WHERE CDUSUARIO = '00001'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), 0);
        QCOMPARE(igreja.scalar("SELECT COUNT(*) FROM CADPARAMETRO WHERE CDUSUARIO = '00001'").toInt(), 0);
        QCOMPARE(igreja.scalar("SELECT COUNT(*) FROM CADPARAMETRO WHERE CDUSUARIO = '00000'").toInt(), 1);
    }

    void openingShowsTheBrowsingStatus()
    {
        abrir();
        QCOMPARE(tela->statusLabel()->text(), QStringLiteral("Consultando Usuário"));
    }

    void closingOnTheRightsPageReportsNothing()
    {
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        abrir();
        irPara(QStringLiteral("00001"));
        // Tab 1 of Pgc_Geral is shown before closing. Any message at all fails the test, naming
        // its caption and text.
        auto *abas = tela->findChild<QTabWidget *>(QStringLiteral("Pgc_Geral"));
        QVERIFY(abas);
        abas->setCurrentIndex(1);
        QVERIFY(tela->close());
        for (const auto &r : std::as_const(dialogs->requests))
            QVERIFY2(false, qPrintable(r.caption + QStringLiteral(": ") + r.text));
    }

    void readOnlyLevelEditsNothing()
    {
        usuarioGravado(QStringLiteral("00001"), QStringLiteral("Segredo1"));
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00001', '200', '1')");
        cfg().execute("INSERT INTO GRUPOS (CDGRUPO, NOME) VALUES ('02', 'Tesouraria')");
        cfg().execute("INSERT INTO GRUPOACESS (CDGRUPO, CODTELA, ACESSO) VALUES ('02', '200', '1')");
        // Level 1 opens the screen read-only. Among the "Btn_" buttons, only Btn_FechaEdicao and
        // Btn_Sair stay visible.
        abrir(1);
        irPara(QStringLiteral("00001"));
        QStringList visiveis;
        for (const QPushButton *b : tela->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("Btn_")) && !b->isHidden())
                visiveis << b->objectName();
        visiveis.sort();
        QCOMPARE(visiveis, (QStringList{"Btn_FechaEdicao", "Btn_Sair"}));
        // Calling the handler directly, past the hidden button, still starts no edit.
        tela->Btn_IncluirClick();
        QVERIFY(!tela->mainDataset()->isEditing());
        // Neither rights grid changes a level.
        QVERIFY(tela->Usuario()->Qry_PesquisaCFG()->locate(QStringLiteral("CDGRUPO"), QStringLiteral("02")));
        for (const bool grupo : {false, true}) {
            ListGrid *grid = gradeDireitos(grupo);
            QCOMPARE(grid->rowCount(), 1);
            QVERIFY(grid->isEnabled());
            QVERIFY(!grid->navigator()->editButton()->isEnabled());
            // Even with its edit button forced on and clicked, the grid does not enter edit, opens
            // no drop-down, and leaves the cell in column 1 not editable.
            grid->navigator()->editButton()->setEnabled(true);
            grid->navigator()->editButton()->click();
            QVERIFY(!grid->dataset()->isEditing());
            QVERIFY(!celulaNivel(grid));
            QVERIFY(!(grid->view()->model()->flags(grid->view()->model()->index(0, 1)) & Qt::ItemIsEditable));
        }
        QCOMPARE(texto("SELECT ACESSO FROM USUARIOACESS WHERE CDUSUARIO = '00001'"), QStringLiteral("1"));
        QCOMPARE(texto("SELECT ACESSO FROM GRUPOACESS WHERE CDGRUPO = '02'"), QStringLiteral("1"));
    }
};

// QTEST_MAIN provides main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCadUsuario)
#include "TestCadUsuario.moc"
