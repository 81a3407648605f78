// The banks and accounts screen driven through its buttons: a bank added from its prompt (as typed, refused
// when a value is missing or the number is taken, nothing on cancel), a bank deleted with its accounts, the
// account edit cycle with its status texts and locks, the messages with no account, read-only mode and
// reading aloud.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "finance/Unt_ContasBancos.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Expected caption of every warning on this screen; the leading space is part of the text and is
// compared exactly.
const QString Atencao = QStringLiteral(" Atenção");

// Answers the "Novo Banco" prompt with a number and a name; a null number cancels it.
void responderBanco(ScriptedDialogs &d, const QString &numero, const QString &nome, QString *titulo = nullptr)
{
    // The lambda copies numero, nome and the titulo pointer, so it stays usable after
    // responderBanco returns and runs each time the screen executes a dialog; it can be installed
    // after the screen is opened because it is read only at exec time.
    d.onExec = [=](QDialog *dlg) {
        // The title is recorded only when the caller asks for it, before any cancel, so a
        // cancelled prompt still reports which dialog was shown.
        if (titulo)
            *titulo = dlg->windowTitle();
        // Only a null string cancels: QString() is null, while the "" of a data row is empty but
        // not null, so an empty number is still typed in and reaches the screen's own check.
        if (numero.isNull())
            return int(QDialog::Rejected);
        // The prompt's first line takes the bank number and the second the name; they are found by
        // object name, so renaming them in the prompt breaks every test that adds a bank.
        dlg->findChild<QLineEdit *>(QStringLiteral("linha_0"))->setText(numero);
        dlg->findChild<QLineEdit *>(QStringLiteral("linha_1"))->setText(nome);
        // The button named bt_1 is clicked before Accepted is returned, so the prompt's own
        // handling of the values runs as it would for a real click.
        dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return int(QDialog::Accepted);
    };
}

} // namespace

// Fixture for the banks and accounts screen; the church connection, the errors list,
// install/uninstall and the addBank/addAccount helpers come from ScreenTest.
class TestContasBancos : public ScreenTest
{
    Q_OBJECT
    std::unique_ptr<RecordingSpeechEngine> speech;

    // Reads the first value of the query's result as an int; every caller passes a COUNT(*) query.
    int count(const QString &sql) { return church->scalar(sql).toInt(); }

    // The screen on the bank given (the bank list has no order of its own).
    std::unique_ptr<TFrm_ContasBancos> abrir(int acesso = 0, const QString &banco = QStringLiteral("001"))
    {
        // A fresh screen per test, so no state carries over between test functions or data rows.
        auto f = std::make_unique<TFrm_ContasBancos>();
        // Set before the window is shown; 0 is the normal mode and 1 the read-only mode checked in
        // readOnlyHidesTheAccountAndBankButtons.
        f->Acesso = acesso;
        // A fixed size keeps the grids and buttons laid out the same in every run.
        f->resize(1000, 700);
        f->show();
        // The screen is made the active window so clicks and focus go to it as they would for a
        // user.
        QApplication::setActiveWindow(f.get());
        // An empty code skips the locate and leaves the screen on whatever bank it opened on,
        // which emptyBankList relies on after deleting every bank.
        if (!banco.isEmpty())
            f->bancos()->locate(QStringLiteral("CDBANCO"), banco);
        return f;
    }

    // addAccount takes the description before the agency, so this wrapper reorders the arguments;
    // the agency defaults to "0001" and the description to empty.
    void conta(const char *banco, const char *numero, const char *agencia = "0001", const char *descricao = "")
    {
        addAccount(church, QString::fromUtf8(banco), QString::fromUtf8(numero), QString::fromUtf8(descricao), QString::fromUtf8(agencia));
    }

    // The account numbers as the grid shows them, read from column 1 of each row in grid order; an
    // empty grid gives an empty list.
    QStringList contasListadas(TFrm_ContasBancos &f)
    {
        QStringList out;
        for (int r = 0; r < f.grid()->rowCount(); ++r)
            out << f.grid()->value(r, 1).toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One speech engine for the whole run; tests that check speech clear its log just before
        // the action they look at.
        speech = std::make_unique<RecordingSpeechEngine>();
        // Installs the test environment once for every test function; the code passed is used as
        // it stands.
        install(QStringLiteral("00000"));
    }
    void cleanupTestCase()
    {
        // Torn down in the opposite order to initTestCase.
        uninstall();
        speech.reset();
    }
    // Runs before each test function and each data row: every test starts with banks 001, 104 and
    // 237 and no accounts.
    void init()
    {
        // Cleared because several tests compare the exact number of errors.
        errors.clear();
        // Accounts are deleted before banks, since each account row carries the CDBANCO of its
        // bank.
        church->execute(QStringLiteral("DELETE FROM CADCONTA"));
        church->execute(QStringLiteral("DELETE FROM CADBANCO"));
        addBank(church, QStringLiteral("001"), QStringLiteral("Banco do Brasil S.A."));
        addBank(church, QStringLiteral("104"), QStringLiteral("Caixa Econômica Federal"));
        addBank(church, QStringLiteral("237"), QStringLiteral("Banco Bradesco S.A."));
    }

    // Moving the bank cursor must reload the accounts list, the bank name label and the
    // description field together.
    void theCurrentBanksAccountsAreListed()
    {
        conta("001", "11111", "1234", "Conta Dízimos");
        conta("001", "22222", "1234", "Conta Ofertas");
        conta("104", "33333");
        ScriptedDialogs dialogs;
        // Opened on bank 001, which has the two accounts added above; 104 has one and 237 none.
        auto f = abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Bancos / Contas"));
        QCOMPARE(f->Lbl_Banco->text(), QStringLiteral("Banco do Brasil S.A."));
        QCOMPARE(contasListadas(*f), (QStringList{"11111", "22222"}));
        QCOMPARE(f->DbeDescricao->text(), QStringLiteral("Conta Dízimos"));
        // locate returns true when the bank is found and makes it current, which is what reloads
        // the accounts.
        QVERIFY(f->bancos()->locate(QStringLiteral("CDBANCO"), QStringLiteral("104")));
        QCOMPARE(f->CodigoBanco(), QStringLiteral("104"));
        QCOMPARE(f->Lbl_Banco->text(), QStringLiteral("Caixa Econômica Federal"));
        QCOMPARE(contasListadas(*f), QStringList{"33333"});
        QVERIFY(f->bancos()->locate(QStringLiteral("CDBANCO"), QStringLiteral("237")));
        // A bank without accounts leaves both the list and the description empty rather than
        // showing the previous bank's values.
        QVERIFY(contasListadas(*f).isEmpty());
        QVERIFY(f->DbeDescricao->text().isEmpty());

        // The banks list filters its rows (the accounts list does not) and the accounts follow the bank left.
        f->GRD_BANCO->setColumnFilter(1, QStringLiteral("caixa"));
        // The dataset itself is narrowed to one record, not only the view, so the current bank
        // becomes the one left.
        QCOMPARE(f->bancos()->recordCount(), 1);
        QCOMPARE(f->Lbl_Banco->text(), QStringLiteral("Caixa Econômica Federal"));
        QCOMPARE(contasListadas(*f), QStringList{"33333"});
    }

    // Each row answers the single confirmation: "yes" deletes, "no" keeps everything.
    void deletingABankTakesItsAccounts_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("yes") << int(DialogLayer::Yes);
        QTest::newRow("no") << int(DialogLayer::No);
    }
    void deletingABankTakesItsAccounts()
    {
        QFETCH(int, resposta);
        // Bank 104 gets three accounts and 237 one, so deleting 104 must leave exactly one account
        // in the table.
        conta("104", "1");
        conta("104", "2");
        conta("104", "3");
        conta("237", "9", "0002", "Bradesco");
        ScriptedDialogs dialogs;
        // The answers queue holds one reply, taken by the confirmation question.
        dialogs.answers = {resposta};
        auto f = abrir();
        QVERIFY(f->bancos()->locate(QStringLiteral("CDBANCO"), QStringLiteral("104")));
        f->Btn_DelBanco->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja realmente apagar o Banco Selecionado ???"));
        // On "no" the confirmation is the only effect: 104 keeps its three accounts and all three
        // banks remain.
        if (resposta == DialogLayer::No) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA WHERE CDBANCO = '104'")), 3);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADBANCO")), 3);
            return;
        }
        // On "yes" the bank's accounts and the bank row both go, while 237's account stays.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA WHERE CDBANCO = '104'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADBANCO WHERE CDBANCO = '104'")), 0);
        // The list moved to a neighbouring bank and shows its accounts.
        const QString atual = f->bancos()->fieldByName(QStringLiteral("CDBANCO")).asString();
        // Either neighbour is accepted because the bank list has no order of its own.
        QVERIFY(atual == QLatin1String("001") || atual == QLatin1String("237"));
        QCOMPARE(f->CodigoBanco(), atual);
        // Bank 237 shows its single account "9"; bank 001 has none.
        QCOMPARE(contasListadas(*f), atual == QLatin1String("237") ? QStringList{"9"} : QStringList{});
    }

    // Rows with an empty mensagem expect the bank to be added with the number exactly as typed,
    // one digit or letters included.
    void newBankFromThePrompt_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem"); // empty: the bank is added
        QTest::newRow("three digits") << "756" << "Sicoob" << "";
        QTest::newRow("one digit") << "7" << "Banco Sete" << "";
        QTest::newRow("letters") << "ABC" << "Cooperativa da Igreja" << "";
        QTest::newRow("no number") << "" << "Sem número"
                                   << "Para Incluir um Banco é necessário informar os 3 Números do Banco !!!";
        QTest::newRow("no name") << "999" << "" << "Para Incluir um Banco é necessário informar o Nome do Banco !!!";
    }
    // The prompt's title is checked on every row, the refusals included.
    void newBankFromThePrompt()
    {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        QString titulo;
        responderBanco(dialogs, numero, nome, &titulo);
        auto f = abrir();
        f->Btn_IncBanco->click();
        QCOMPARE(titulo, QStringLiteral("Novo Banco"));
        // On a refusal only one warning appears, with the Atencao caption and a warning icon, and
        // the bank count stays at the three seeded by init.
        if (!mensagem.isEmpty()) {
            QCOMPARE(dialogs.requests.size(), 1);
            QCOMPARE(dialogs.requests[0].caption, Atencao);
            QCOMPARE(dialogs.requests[0].text, mensagem);
            QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADBANCO")), 3);
            return;
        }
        // A bank that is added shows no message at all.
        QVERIFY(dialogs.requests.isEmpty());
        // The number is bound as the :C parameter, so letter codes such as "ABC" are matched as
        // text.
        QCOMPARE(church->scalar(QStringLiteral("SELECT RZBANCO FROM CADBANCO WHERE CDBANCO = :C"), {{"C", numero}}).toString(), nome);
        // The new bank is the current one: its name and its (empty) account list are shown.
        QCOMPARE(f->bancos()->fieldByName(QStringLiteral("CDBANCO")).asString(), numero);
        QCOMPARE(f->Lbl_Banco->text(), nome);
        QVERIFY(contasListadas(*f).isEmpty());
    }

    void cancelledPromptAddsNothing()
    {
        ScriptedDialogs dialogs;
        // A null number makes responderBanco reject the prompt without filling it.
        responderBanco(dialogs, QString(), QString());
        auto f = abrir();
        f->Btn_IncBanco->click();
        // A cancel shows no message and leaves the three seeded banks.
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADBANCO")), 3);
    }

    // A number already taken is refused by the database; nothing stays pending and the screen still closes.
    void takenBankNumberLeavesNothingPending()
    {
        ScriptedDialogs dialogs;
        // Number 104 already belongs to a seeded bank, so the insert reaches the database and is
        // refused there.
        responderBanco(dialogs, QStringLiteral("104"), QStringLiteral("Outra Caixa"));
        auto f = abrir();
        f->Btn_IncBanco->click();
        // The refusal is collected as exactly one error, cleared so it does not leak into later
        // checks.
        QCOMPARE(errors.size(), 1);
        errors.clear();
        // The bank dataset is back in Browse: the failed insert does not stay pending.
        QCOMPARE(f->bancos()->state(), Dataset::State::Browse);
        // The existing bank keeps its name; nothing was overwritten.
        QCOMPARE(church->scalar(QStringLiteral("SELECT RZBANCO FROM CADBANCO WHERE CDBANCO = '104'")).toString(),
                 QStringLiteral("Caixa Econômica Federal"));
        // close() returns true, so no unsaved insert blocks the window.
        QVERIFY(f->close());
    }

    // The first bank can be added to an empty list; an account needs a bank.
    void emptyBankList()
    {
        // Accounts are already empty from init, so this leaves no banks at all.
        church->execute(QStringLiteral("DELETE FROM CADBANCO"));
        ScriptedDialogs dialogs;
        auto f = abrir();
        // Adding an account with no bank is refused with a message, and the accounts dataset never
        // enters Insert.
        f->button(QStringLiteral("Btn_Incluir"))->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Não há Banco cadastrado para esta operação !!!"));
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
        // Deleting with no bank current is refused with its own message, the second request.
        f->Btn_DelBanco->click();
        QCOMPARE(dialogs.requests.size(), 2);
        QCOMPARE(dialogs.requests[1].text, QStringLiteral("Não há Banco selecionado para apagar !!!"));
        // The prompt answer is installed after the screen is open; it is read only when the prompt
        // runs.
        responderBanco(dialogs, QStringLiteral("001"), QStringLiteral("Banco do Brasil S.A."));
        f->Btn_IncBanco->click();
        // Still two requests: the prompt goes through onExec and is not counted as a message, and
        // a successful add shows none.
        QCOMPARE(dialogs.requests.size(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADBANCO")), 1);
        QCOMPARE(f->Lbl_Banco->text(), QStringLiteral("Banco do Brasil S.A."));
    }

    // Each row pairs a button with the warning it gives when the current bank has no account.
    void noAccountRefusesWithItsMessage_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("alterar") << "Btn_Alterar" << "Não há Conta selecionada para alteração !!!";
        QTest::newRow("apagar") << "Btn_Apagar" << "Não há Conta selecionada para apagar !!!";
        QTest::newRow("ouvir") << "Btn_Ouvir" << "Não há Conta cadastrada para esta operação !!!";
    }
    void noAccountRefusesWithItsMessage()
    {
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        // Opened on 001, which has no accounts since init.
        auto f = abrir(); // a bank without accounts
        // Cleared so any speech from opening the screen is not confused with speech from the
        // click.
        speech->log.clear();
        f->button(botao)->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, Atencao);
        QCOMPARE(dialogs.requests[0].text, mensagem);
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
        // The read-aloud button refuses before speaking anything.
        QVERIFY(speech->log.isEmpty());
        // None of the three buttons leaves the accounts dataset out of Browse.
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
    }

    void newAccountCycle()
    {
        ScriptedDialogs dialogs;
        auto f = abrir();
        // Bank 237 has no accounts, so the new one is its only account.
        QVERIFY(f->bancos()->locate(QStringLiteral("CDBANCO"), QStringLiteral("237")));
        // The edit panel stays hidden until an action opens it.
        QVERIFY(f->editPanel()->isHidden());
        f->button(QStringLiteral("Btn_Incluir"))->click();
        Dataset *contas = f->mainDataset();
        QCOMPARE(contas->state(), Dataset::State::Insert);
        // The new account is tied to the current bank; its number starts null.
        QCOMPARE(contas->fieldByName(QStringLiteral("CDBANCO")).asString(), QStringLiteral("237"));
        QVERIFY(contas->fieldByName(QStringLiteral("CONTA_COR")).isNull());
        QCOMPARE(f->statusLabel()->text(), QStringLiteral("Inserindo Conta"));
        QVERIFY(f->editPanel()->isVisible());
        QVERIFY(f->editor(0)->isEditing());
        // The bank box and the accounts grid are disabled while inserting, so the bank cannot
        // change under the new account.
        QVERIFY(!f->GrpBx_Banco->isEnabled());
        QVERIFY(!f->grid()->isEnabled());
        QVERIFY(!f->button(QStringLiteral("Btn_Gravar"))->isHidden());
        QVERIFY(!f->close()); // refused while an account is inserted

        // Without its number the account is refused in Portuguese and stays in editing.
        f->button(QStringLiteral("Btn_Gravar"))->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("É necessário informar o Número da Conta."));
        QCOMPARE(contas->state(), Dataset::State::Insert);

        // Cells are set through the editor by row name, as a user typing would.
        RecordEditor *ed = f->editor(0);
        ed->setCellText(QStringLiteral("Edr_AGENCIA"), QStringLiteral("3456"));
        ed->setCellText(QStringLiteral("Edr_CONTA_COR"), QStringLiteral("78901"));
        ed->setCellText(QStringLiteral("Edr_DIG_CONTA"), QStringLiteral("X"));
        ed->setCellText(QStringLiteral("Edr_EMITENTE"), QStringLiteral("Igreja Central"));
        ed->setCellText(QStringLiteral("Edr_CPF_CNPJ"), QStringLiteral("12.345.678/0001-90"));
        ed->setCellText(QStringLiteral("Edr_DESCRICAO"), QStringLiteral("Conta movimento"));
        f->button(QStringLiteral("Btn_Gravar"))->click();
        // Still one request: a successful save shows no message.
        QCOMPARE(dialogs.requests.size(), 1);
        // After saving, the dataset is back in Browse, the status reads "Consultando Conta" and
        // the locks on the bank box and grid are lifted.
        QCOMPARE(contas->state(), Dataset::State::Browse);
        QCOMPARE(f->statusLabel()->text(), QStringLiteral("Consultando Conta"));
        QVERIFY(f->GrpBx_Banco->isEnabled());
        QVERIFY(f->grid()->isEnabled());
        QVERIFY(f->editPanel()->isVisible()); // the panel stays open
        QVERIFY(!f->editor(0)->isEditing());
        // The row is stored under the current bank and the typed number, with its description.
        QCOMPARE(church->scalar(QStringLiteral("SELECT DESCRICAO FROM CADCONTA WHERE CDBANCO = '237' AND CONTA_COR = '78901'")).toString(),
                 QStringLiteral("Conta movimento"));
        QCOMPARE(f->DbeDescricao->text(), QStringLiteral("Conta movimento"));
        // With nothing pending the window may close.
        QVERIFY(f->close());
    }

    // The number of an account can be corrected: the row stored under the old number takes the new one.
    void changingAnAccountsNumber()
    {
        conta("001", "11111", "1234", "Conta Dízimos");
        conta("001", "22222", "1234", "Conta Ofertas");
        ScriptedDialogs dialogs;
        auto f = abrir();
        // The second account of bank 001 becomes current before editing.
        QVERIFY(f->mainDataset()->locate(QStringLiteral("CONTA_COR"), QStringLiteral("22222")));
        f->button(QStringLiteral("Btn_Alterar"))->click();
        // Editing uses its own status text and locks the bank box as inserting does.
        QCOMPARE(f->statusLabel()->text(), QStringLiteral("Editando Conta"));
        QVERIFY(!f->GrpBx_Banco->isEnabled());
        f->editor(0)->setCellText(QStringLiteral("Edr_CONTA_COR"), QStringLiteral("22223"));
        f->button(QStringLiteral("Btn_Gravar"))->click();
        // No row is left under the old number and the total stays at two: the same row was
        // updated, not a second one added.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA WHERE CONTA_COR = '22222'")), 0);
        QCOMPARE(church->scalar(QStringLiteral("SELECT DESCRICAO FROM CADCONTA WHERE CONTA_COR = '22223'")).toString(),
                 QStringLiteral("Conta Ofertas"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA")), 2);

        // Taking the number of the bank's other account is refused by the database and stays in editing.
        f->button(QStringLiteral("Btn_Alterar"))->click();
        f->editor(0)->setCellText(QStringLiteral("Edr_CONTA_COR"), QStringLiteral("11111"));
        f->button(QStringLiteral("Btn_Gravar"))->click();
        // Exactly one error is collected and the record stays in Edit with the bank box still
        // locked.
        QCOMPARE(errors.size(), 1);
        errors.clear();
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Edit);
        QVERIFY(!f->GrpBx_Banco->isEnabled());
        // Cancelar drops the change and lifts the lock; the row keeps the number saved earlier.
        f->button(QStringLiteral("Btn_Cancelar"))->click();
        QVERIFY(f->GrpBx_Banco->isEnabled());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA WHERE CONTA_COR = '22223'")), 1);
    }

    void deletingAnAccount()
    {
        conta("001", "11111");
        conta("001", "22222");
        // 22222 exists in both 001 and 104, so the delete must use the bank as well as the number.
        conta("104", "22222");
        ScriptedDialogs dialogs;
        // The confirmation is answered yes.
        dialogs.answers = {DialogLayer::Yes};
        auto f = abrir();
        QVERIFY(f->mainDataset()->locate(QStringLiteral("CONTA_COR"), QStringLiteral("22222")));
        f->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja realmente apagar a Conta selecionado ???"));
        // Only that bank's account of that number goes.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA WHERE CDBANCO = '001'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADCONTA WHERE CDBANCO = '104'")), 1);
        // The list shows only the remaining account of bank 001.
        QCOMPARE(contasListadas(*f), QStringList{"11111"});
    }

    void readOnlyHidesTheAccountAndBankButtons()
    {
        conta("001", "11111", "1234", "Conta Dízimos");
        ScriptedDialogs dialogs;
        // Acesso 1 opens the screen read-only.
        auto f = abrir(1);
        for (const char *oculto : {"Btn_Incluir", "Btn_Alterar", "Btn_Apagar", "Btn_Gravar", "Btn_Cancelar", "Btn_IncBanco", "Btn_DelBanco"})
            QVERIFY2(f->findChild<QPushButton *>(QLatin1String(oculto))->isHidden(), oculto);
        for (const char *visivel : {"Btn_Sair", "Btn_FechaEdicao", "Btn_Ouvir"})
            QVERIFY2(!f->button(QLatin1String(visivel))->isHidden(), visivel);
        // Export and print buttons are not created at all on this screen: findChild finds nothing.
        QVERIFY(!f->findChild<QPushButton *>(QStringLiteral("Btn_Exportar")));
        QVERIFY(!f->findChild<QPushButton *>(QStringLiteral("Btn_Imprimir")));
        // Emitting the grid's double-click opens the panel for viewing only: it shows the current
        // account but is not editing.
        Q_EMIT f->grid()->doubleClicked();
        QVERIFY(f->editPanel()->isVisible());
        QVERIFY(!f->editor(0)->isEditing());
        QCOMPARE(f->editor(0)->cellText(QStringLiteral("Edr_CONTA_COR")), QStringLiteral("11111"));
        // The handlers are called directly, bypassing the hidden buttons, to check that they
        // themselves refuse in read-only mode: no prompt, no message and no new bank.
        f->Btn_IncBancoClick();
        f->Btn_DelBancoClick();
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADBANCO")), 3);
    }

    void readAloudSpeaksBranchAndAccount()
    {
        // Agency 1234 and number 11111 are the values the spoken text must contain.
        conta("001", "11111", "1234");
        ScriptedDialogs dialogs;
        auto f = abrir();
        // Cleared so only what this click speaks is checked.
        speech->log.clear();
        f->button(QStringLiteral("Btn_Ouvir"))->click();
        QStringList ditos;
        for (const Utterance &u : std::as_const(speech->log))
            ditos << u.text;
        // Utterances are joined with spaces, so each expected part may fall in any utterance.
        const QString tudo = ditos.join(' ');
        for (const char *parte : {"Agência", "1234", "Conta", "11111"})
            QVERIFY2(tudo.contains(QString::fromUtf8(parte)), qPrintable(tudo));
    }
};

// QTEST_MAIN provides main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestContasBancos)
#include "TestContasBancos.moc"
