// The member picker over a real church database: every member listed, ticking by click, double click and
// the two mark buttons, Ok with nothing ticked, codes ticked and found on demand, and the participants
// selection appending to a record's memo.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "members/Unt_SelecaoMembros.h"
#include "platform/db/Dataset.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Walks MemMembros from first() to eof() and collects the CDMEMBRO of every row that
// isSelecionado() reports as ticked. The walk leaves the cursor past the last row, so tests that
// read the current row afterwards first call setRecNo again, as at 106.
QStringList ticked(TFrm_SelecaoMembros &p)
{
    QStringList out;
    for (p.MemMembros->first(); !p.MemMembros->eof(); p.MemMembros->next())
        if (p.isSelecionado())
            out << p.MemMembros->CDMEMBRO();
    return out;
}

} // namespace

// All tests share one installation and the three members inserted in initTestCase. Only
// participantsWithoutMembersSaySo switches to a second, empty installation, and it restores this
// login before it returns.
class TestSelecaoMembros : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    Connection *church = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        church = inst->conexao().Conexao;
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        // The three statuses differ, and listsEveryMemberUnticked still expects three rows, so
        // status does not narrow the list.
        church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000001', 'Ana Souza', 'Ativo')"));
        church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000002', 'Bruno Lima', 'Transferido')"));
        church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000003', 'Carla Dias', 'Afastado')"));
    }
    void cleanupTestCase() { inst.reset(); }

    void listsEveryMemberUnticked()
    {
        TFrm_SelecaoMembros p;
        // The dataset and the grid model must agree on the row count.
        QCOMPARE(p.MemMembros->recordCount(), 3);
        QCOMPARE(p.GRD_MASTER->model()->rowCount(), 3);
        QVERIFY(ticked(p).isEmpty());
        // Column 0 is the tick column (see 63), so the member name heading sits in column 2.
        QCOMPARE(p.GRD_MASTER->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Membro"));
    }

    void clicksTickOnlyInMultiSelection()
    {
        TFrm_SelecaoMembros p;
        // RecNo counts from 0 in code order: 0 is 000001, 1 is 000002 and 2 is 000003. So the
        // click at 66 ticks 000002 and the double click at 68 ticks 000003.
        p.MemMembros->setRecNo(1);
        p.GRV_MASTERCellClick(0);
        QVERIFY(ticked(p).isEmpty()); // single selection ticks nothing
        p.MultiSelecao = true;
        p.MemMembros->setRecNo(1);
        p.GRV_MASTERCellClick(1); // not the tick column
        QVERIFY(ticked(p).isEmpty());
        p.MemMembros->setRecNo(1);
        p.GRV_MASTERCellClick(0);
        p.MemMembros->setRecNo(2);
        p.GRV_MASTERDblClick();
        QCOMPARE(ticked(p), (QStringList{"000002", "000003"}));
        p.MemMembros->setRecNo(2);
        // In multi selection a double click flips the tick on the current row. It does not accept
        // the dialog as it does in single selection at 103.
        p.GRV_MASTERDblClick(); // toggles back
        QCOMPARE(ticked(p), QStringList{"000002"});
    }

    void markAllThenUnmarkAllKeepsTheRow()
    {
        TFrm_SelecaoMembros p;
        p.MultiSelecao = true;
        p.MemMembros->setRecNo(1);
        // Marcar ticks all three rows wherever the cursor stands, and PossuiMultiSelecao then
        // reports that something is ticked.
        p.btnMarcar->click();
        QCOMPARE(ticked(p).size(), 3);
        QVERIFY(p.PossuiMultiSelecao());
        p.MemMembros->setRecNo(1);
        p.btnDesmarcar->click();
        // Desmarcar walks every row but puts the cursor back on the row it started from.
        QCOMPARE(p.MemMembros->recNo(), 1);
        QVERIFY(!p.PossuiMultiSelecao());
    }

    void okWithNothingTickedTakesTheCurrentRow()
    {
        TFrm_SelecaoMembros p;
        p.MultiSelecao = true;
        p.MemMembros->setRecNo(2);
        // With nothing ticked, Ok accepts and ticks the current row (RecNo 2, code 000003). A
        // caller that reads only the ticks therefore still gets the member under the cursor.
        p.Btn_Ok->click();
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(ticked(p), QStringList{"000003"});
    }

    void singleSelectionDoubleClickIsOk()
    {
        TFrm_SelecaoMembros p;
        p.MemMembros->setRecNo(1);
        p.GRV_MASTERDblClick();
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QVERIFY(ticked(p).isEmpty());
        // ticked() moved the cursor, so it is set again before the name is read. RecNo 1 is Bruno
        // Lima.
        p.MemMembros->setRecNo(1);
        QCOMPARE(p.MemMembros->FSMEMBRO(), QStringLiteral("Bruno Lima"));
    }

    void codesTickedAndFoundOnDemand()
    {
        TFrm_SelecaoMembros p;
        p.MultiSelecao = true;
        // The unknown code 999999 is skipped without error. The cursor ends on 000003 even though
        // 000001 comes later in the list, so "last found" does not follow the order of the list.
        p.setMarcarCodigos({"000003", "999999", "000001"});
        QCOMPARE(p.MemMembros->CDMEMBRO(), QStringLiteral("000003")); // left on the last one found
        QCOMPARE(ticked(p), (QStringList{"000001", "000003"}));
        p.setBuscarCodigos(QStringLiteral("000002"));
        QCOMPARE(p.MemMembros->CDMEMBRO(), QStringLiteral("000002"));
        p.setBuscarCodigos(QStringLiteral("00000")); // exact codes only
        QCOMPARE(p.MemMembros->CDMEMBRO(), QStringLiteral("000002"));
    }

    void gridSwallowsEditingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Insert") << int(Qt::Key_Insert);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void gridSwallowsEditingKeys()
    {
        QFETCH(int, key);
        TFrm_SelecaoMembros p;
        // The dialog is shown and exposed so that the key click goes through a real focused
        // widget.
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.GRD_MASTER->setFocus();
        QTest::keyClick(p.GRD_MASTER, Qt::Key(key));
        // A QDialog normally rejects on Escape, so staying visible shows that the grid consumed
        // the key.
        QVERIFY(p.isVisible()); // Escape did not close it
        QCOMPARE(p.MemMembros->recordCount(), 3);
        // Closes the dialog, which the test shows but never executes.
        p.done(QDialog::Rejected);
    }

    void participantsAppendToTheMemo()
    {
        ScriptedDialogs dialogs;
        // ScriptedDialogs hands each executed dialog to onExec in place of a user. Here it ticks
        // two members, presses Ok and returns the dialog's result.
        dialogs.onExec = [](QDialog *d) {
            auto *p = qobject_cast<TFrm_SelecaoMembros *>(d);
            p->setMarcarCodigos({"000001", "000003"});
            p->Btn_Ok->click();
            return p->result();
        };
        // The memo starts as one line with no trailing line break.
        church->execute(QStringLiteral("INSERT INTO RETIRO (CDRETIRO, MEMBROS_PART) VALUES ('000001', 'Pr. Jonas')"));
        Dataset retiro(church), consulta(church);
        retiro.setSql(QStringLiteral("SELECT * FROM RETIRO"));
        retiro.open();
        // Puts the record in edit mode so the function can write the field. It is cancelled at
        // 165, which restores the memo to "Pr. Jonas" for the rejected case.
        retiro.edit();
        // The memo's last line has no line break: the first new line continues it.
        QVERIFY(SelecionarMembros(nullptr, &consulta, &retiro, QStringLiteral("MEMBROS_PART")));
        // Each ticked member is appended as code, space, name and CRLF, in code order: "Pr. Jonas"
        // + "000001 Ana Souza\r\n" + "000003 Carla Dias\r\n".
        QCOMPARE(retiro.fieldByName(QStringLiteral("MEMBROS_PART")).asString(),
                 QStringLiteral("Pr. Jonas000001 Ana Souza\r\n000003 Carla Dias\r\n"));
        // Twice appends twice.
        QVERIFY(SelecionarMembros(nullptr, &consulta, &retiro, QStringLiteral("MEMBROS_PART")));
        QCOMPARE(retiro.fieldByName(QStringLiteral("MEMBROS_PART")).asString().count(QStringLiteral("Ana Souza")), 2);
        retiro.cancel();

        dialogs.onExec = [](QDialog *) { return int(QDialog::Rejected); };
        retiro.edit();
        // A rejected picker makes the call return false and leaves the memo as it was.
        QVERIFY(!SelecionarMembros(nullptr, &consulta, &retiro, QStringLiteral("MEMBROS_PART")));
        QCOMPARE(retiro.fieldByName(QStringLiteral("MEMBROS_PART")).asString(), QStringLiteral("Pr. Jonas"));
        retiro.cancel();
    }

    void participantsWithoutMembersSaySo()
    {
        // This installation, with church code 002, has no members inserted.
        TestInstallation vazia(QStringLiteral("002"));
        RecordScreen::setLogin({&vazia.conexao(), QStringLiteral("00000"), QStringLiteral("002"), {}, {}});
        ScriptedDialogs dialogs;
        bool opened = false;
        // The flag shows whether any dialog was executed at all.
        dialogs.onExec = [&](QDialog *) { opened = true; return int(QDialog::Rejected); };
        Dataset retiro(vazia.conexao().Conexao), consulta(vazia.conexao().Conexao);
        retiro.setSql(QStringLiteral("SELECT * FROM RETIRO"));
        retiro.open();
        retiro.append();
        // With no members the function returns false before it executes the picker. It raises
        // exactly one message, with the text and caption checked at 188 and 189.
        QVERIFY(!SelecionarMembros(nullptr, &consulta, &retiro, QStringLiteral("MEMBROS_PART")));
        QVERIFY(!opened);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Atenção Ainda não existem Membros Cadastrados !"));
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
        retiro.cancel();
        // A picker opened on an empty table answers Cancel to Ok.
        TFrm_SelecaoMembros p;
        p.MultiSelecao = true;
        // Ok on an empty list rejects, even in multi selection, because there is no current row to
        // take.
        p.Btn_Ok->click();
        QCOMPARE(p.result(), int(QDialog::Rejected));
        // The login is process-wide, so it is pointed back at the shared installation.
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
    }
};

QTEST_MAIN(TestSelecaoMembros)
#include "TestSelecaoMembros.moc"
