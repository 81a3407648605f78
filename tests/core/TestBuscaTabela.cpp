// The lookup grid, driven through its real grid and buttons: a pick from the first column, the message for
// any other column, an empty list, a cancel that returns nothing (not even an earlier choice), values bound
// as parameters, a statement the database refuses, and the event picker's questions.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "core/Unt_BuscaTabela.h"
#include "platform/Error.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Captions, Campos and Tipos are parallel lists for the grid. Index 0 is the account code, which a
// plain pick returns. Index 1 is the description, and clicking it only brings up the hint message.
const QStringList Captions{QStringLiteral("Conta"), QStringLiteral("Descrição")};
const QStringList Campos{QStringLiteral("CONTA_COR"), QStringLiteral("DESCRICAO")};
const QStringList Tipos{QStringLiteral("String"), QStringLiteral("String")};
// The :CDBANCO parameter is filled from the map passed to Selecionar. Bank "001" has rows, and
// ordered by CONTA_COR its second row is "67890". Bank "900" is added in initTestCase with no
// accounts, so it lists nothing.
const QString SqlContas = QStringLiteral("SELECT CONTA_COR, DESCRICAO FROM CADCONTA WHERE CDBANCO = :CDBANCO ORDER BY CONTA_COR");

// The click goes to the centre of the cell's visual rectangle in the view's viewport, so the
// selection follows the same mouse path a user's click would.
void clickCell(TFrm_BuscaTabela *busca, int row, int column)
{
    QTableView *view = busca->GRD_MASTER->view();
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestBuscaTabela : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Borrowed from inst's connection and not owned. It stops being usable once cleanupTestCase
    // resets inst.
    Connection *church = nullptr;

private Q_SLOTS:
    // Each event table gets exactly one row, so the event picker's first row is the code listed in
    // eventPickerAsksBeforeWriting_data: 000007, 000003 and 000004.
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        church = inst->conexao().Conexao;
        loginAs(*inst, QStringLiteral("00000"));
        seedBanks(church);
        addBank(church, QStringLiteral("900"), QStringLiteral("Banco sem contas"));
        church->execute(QStringLiteral("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI) VALUES ('000007', 'Retiro de Carnaval', '2026-02-14')"));
        church->execute(QStringLiteral("INSERT INTO ENCCASAL (CDENCCASAL, ENCONTRO, DATA_INI) VALUES ('000003', 'Encontro de Casais', '2026-05-01')"));
        church->execute(QStringLiteral("INSERT INTO ENCJOVEM (CDENCJOVEM, ENCONTRO, DATA_INI) VALUES ('000004', 'Encontro Jovem', '2026-07-01')"));
    }
    void cleanupTestCase() { inst.reset(); }

    // onExec stands in for the modal exec. It shows the dialog, drives it with real clicks and
    // keys, and hands d->result() back as exec's return value.
    void firstColumnIsTheOneReturned()
    {
        ScriptedDialogs dialogs;
        // This is preset to a different value, so the test proves Selecionar overwrites IdCampo
        // with the pick rather than leaving it alone.
        IdCampo = QStringLiteral("99999");
        QString titulo;
        bool stayedOpen = false;
        dialogs.onExec = [&](QDialog *d) {
            auto *busca = static_cast<TFrm_BuscaTabela *>(d);
            d->show();
            titulo = busca->Pnl_TituloTela->text();
            // The second row's description, then Ok: the message, and the window stays.
            clickCell(busca, 1, 1);
            QTest::mouseClick(busca->Btn_Ok, Qt::LeftButton);
            // Exactly one request means the click on a non-first column produced only the hint,
            // and Ok did not close the window.
            stayedOpen = d->isVisible() && dialogs.requests.size() == 1;
            // Escape in the grid is swallowed: nothing closes.
            QTest::keyClick(busca->GRD_MASTER->view(), Qt::Key_Escape);
            stayedOpen = stayedOpen && d->isVisible();
            // Row 1, column 0 is the second account of bank "001", so the pick returned is
            // "67890".
            clickCell(busca, 1, 0);
            QTest::mouseClick(busca->Btn_Ok, Qt::LeftButton);
            return d->result();
        };
        const QString conta = TFrm_BuscaTabela::Selecionar(nullptr, SqlContas, {{QStringLiteral("CDBANCO"), QStringLiteral("001")}},
                                                           QStringLiteral("Selecione a Conta"), Captions, Campos, Tipos);
        QCOMPARE(conta, QStringLiteral("67890"));
        QCOMPARE(IdCampo, QStringLiteral("67890"));
        QCOMPARE(titulo, QStringLiteral("Selecione a Conta"));
        QVERIFY(stayedOpen);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Atenção, Clique na 1º Coluna para seleciona-lá,\re depois confirme clicando no botão Ok."));
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Information);
        // The global form pointer must be back to null once Selecionar returns.
        QVERIFY(!Frm_BuscaTabela); // released after the modal call
    }

    void emptyListAndCancelReturnNothing()
    {
        ScriptedDialogs dialogs;
        IdCampo = QStringLiteral("12345"); // an earlier pick anywhere in the program
        bool okDidNothing = false;
        dialogs.onExec = [&](QDialog *d) {
            auto *busca = static_cast<TFrm_BuscaTabela *>(d);
            d->show();
            // On an empty list Ok neither closes the window nor shows a message; only Cancel ends
            // the dialog.
            QTest::mouseClick(busca->Btn_Ok, Qt::LeftButton);
            okDidNothing = d->isVisible() && dialogs.requests.isEmpty();
            QTest::mouseClick(busca->Btn_Cancelar, Qt::LeftButton);
            return d->result();
        };
        QCOMPARE(TFrm_BuscaTabela::Selecionar(nullptr, SqlContas, {{QStringLiteral("CDBANCO"), QStringLiteral("900")}},
                                              QStringLiteral("Selecione a Conta"), Captions, Campos, Tipos),
                 QString());
        QVERIFY(okDidNothing);
        // The cancel empties IdCampo, even though it held "12345" before the call.
        QVERIFY(IdCampo.isEmpty());

        // A cancel on a list with rows writes nothing either.
        IdCampo = QStringLiteral("12345");
        // This lambda never calls show. It selects the first cell and cancels, and the result must
        // still be an empty string.
        dialogs.onExec = [](QDialog *d) {
            auto *busca = static_cast<TFrm_BuscaTabela *>(d);
            clickCell(busca, 0, 0);
            QTest::mouseClick(busca->Btn_Cancelar, Qt::LeftButton);
            return d->result();
        };
        QCOMPARE(TFrm_BuscaTabela::Selecionar(nullptr, SqlContas, {{QStringLiteral("CDBANCO"), QStringLiteral("001")}},
                                              QStringLiteral("Selecione a Conta"), Captions, Campos, Tipos),
                 QString());
        QVERIFY(IdCampo.isEmpty());
    }

    // Each row gives a bank code and the account expected back. "D'Or" must return "555". The
    // second value would, if pasted into the statement, make the WHERE always true; bound as a
    // value it matches no bank, so the result is an empty string.
    void valuesAreBoundNeverSpliced_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("conta");
        QTest::newRow("a code with a quote") << "D'Or" << "555";
        QTest::newRow("text that would change the statement") << "' OR ''='" << "";
    }
    void valuesAreBoundNeverSpliced()
    {
        QFETCH(QString, banco);
        QFETCH(QString, conta);
        ScriptedDialogs dialogs;
        int rows = -1;
        dialogs.onExec = [&](QDialog *d) {
            auto *busca = static_cast<TFrm_BuscaTabela *>(d);
            // The row count is read from the dialog's query before anything is clicked.
            rows = busca->BuscaTabela->Qry_Geral()->recordCount();
            // With one row, Ok with no cell clicked returns that row and closes the dialog, so the
            // later Cancel leaves the result alone. With zero rows, Ok does nothing and Cancel
            // rejects.
            QTest::mouseClick(busca->Btn_Ok, Qt::LeftButton);
            QTest::mouseClick(busca->Btn_Cancelar, Qt::LeftButton);
            return d->result();
        };
        QCOMPARE(TFrm_BuscaTabela::Selecionar(nullptr, SqlContas, {{QStringLiteral("CDBANCO"), banco}},
                                              QStringLiteral("Selecione a Conta"), Captions, Campos, Tipos),
                 conta);
        QCOMPARE(rows, conta.isEmpty() ? 0 : 1);
    }

    // The bad statement throws Error before the dialog is shown: onExec never runs, the global
    // pointer stays null and IdCampo is cleared.
    void refusedStatementShowsNoWindow()
    {
        ScriptedDialogs dialogs;
        bool shown = false;
        dialogs.onExec = [&](QDialog *) {
            shown = true;
            return int(QDialog::Rejected);
        };
        IdCampo = QStringLiteral("12345");
        QVERIFY_THROWS_EXCEPTION(Error, TFrm_BuscaTabela::Selecionar(nullptr, QStringLiteral("SELECT X FROM TABELA_QUE_NAO_EXISTE"), {},
                                                                     QStringLiteral("Selecione"), Captions, Campos, Tipos));
        QVERIFY(!shown);
        QVERIFY(!Frm_BuscaTabela);
        QVERIFY(IdCampo.isEmpty());
    }

    // kind is used both as IncluirEm and as the tipoInclusao key. The first two fields of sql name
    // each table's own columns. caption and phrase are the parts of the question that change.
    void eventPickerAsksBeforeWriting_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("retreat") << "Retiro" << "SELECT CDRETIRO, IDENTIFICACAO, DATA_INI FROM RETIRO" << "000007"
                                 << " Cadastrar Culto no Retiro ?" << "no Retiro selecionado";
        // Both encounters ask the same; only the navigation id written differs.
        QTest::newRow("couples") << "Casal" << "SELECT CDENCCASAL, ENCONTRO, DATA_INI FROM ENCCASAL" << "000003"
                                 << " Cadastrar Culto no Encontro ?" << "no Encontro selecionado";
        QTest::newRow("youth") << "Jovem" << "SELECT CDENCJOVEM, ENCONTRO, DATA_INI FROM ENCJOVEM" << "000004"
                               << " Cadastrar Culto no Encontro ?" << "no Encontro selecionado";
    }
    void eventPickerAsksBeforeWriting()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(QString, phrase);
        // tipoInclusao(kind)->id points at one of the three global navigation ids. All three are
        // cleared first, so the final loop can show that only the chosen one was written.
        QString *id = TFrm_BuscaTabela::tipoInclusao(kind)->id;
        for (QString *other : {&IdRetiro, &IdEnCasal, &IdEncJovem})
            other->clear();

        // This sentinel must still be there at the end, because an event pick does not touch
        // IdCampo.
        IdCampo = QStringLiteral("x");
        ScriptedDialogs dialogs;
        // The answers are used in order: the first Ok gets No, the second gets Yes.
        dialogs.answers = {DialogLayer::No, DialogLayer::Yes};
        bool openAfterNo = false;
        QString idAfterNo;
        // SqlTexto is set before busca is built. By the time MontaGrade is called, the query is
        // already open, since fieldInfo reads the column names from it.
        SqlTexto = sql;
        TFrm_BuscaTabela busca;
        busca.IncluirEm = kind;
        busca.TituloTela = QStringLiteral("Selecione qual será o Evento");
        // The first two field names come from the query because they differ per table; DATA_INI is
        // the same in all three.
        busca.MontaGrade({QStringLiteral("Código"), QStringLiteral("Evento"), QStringLiteral("Data de Inicio")},
                         {busca.BuscaTabela->Qry_Geral()->fieldInfo(0).name, busca.BuscaTabela->Qry_Geral()->fieldInfo(1).name,
                          QStringLiteral("DATA_INI")},
                         {QStringLiteral("String"), QStringLiteral("String"), QStringLiteral("DateTime")});
        busca.show();
        // No cell is clicked, so Ok works on the current row, which is the only one. The No answer
        // keeps the window open and leaves *id empty.
        QTest::mouseClick(busca.Btn_Ok, Qt::LeftButton);
        openAfterNo = busca.isVisible();
        idAfterNo = *id;
        // The Yes answer writes the code into *id and accepts the dialog.
        QTest::mouseClick(busca.Btn_Ok, Qt::LeftButton);

        QVERIFY(openAfterNo);
        QVERIFY(idAfterNo.isEmpty());
        QCOMPARE(*id, code);
        QCOMPARE(busca.result(), int(QDialog::Accepted));
        QCOMPARE(IdCampo, QStringLiteral("x")); // not a plain pick: IdCampo is left alone
        QCOMPARE(dialogs.requests.size(), 2);
        QCOMPARE(dialogs.requests[0].caption, caption);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja Realmente Cadastrar o Culto e \rtodas as suas informações, ")
                                               + phrase + QStringLiteral(" (") + code + QStringLiteral(") ?"));
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Question);
        for (QString *other : {&IdRetiro, &IdEnCasal, &IdEncJovem})
            if (other != id)
                QVERIFY(other->isEmpty());
        // The globals are reset so the next data row, and other tests, start clean.
        SqlTexto.clear();
        id->clear();
    }
};

QTEST_MAIN(TestBuscaTabela)
#include "TestBuscaTabela.moc"
