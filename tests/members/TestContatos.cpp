// The contacts register driven through its real screen: a new contact is a member, ways of contact are added
// through the prompt and follow the current contact, deletes cascade, the close is refused while editing,
// the report lists every contact with its ways, and a member copied twice stays one contact.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "members/Cls_Contato.h"
#include "members/Cls_Membro.h"
#include "members/Dtm_Contato.h"
#include "members/Unt_Contatos.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/CardList.h"
#include "platform/Error.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Answers the "Novo Tipo de Contato" prompt: the items chosen for rows 1 and 2 (empty leaves a row
// untouched) and the description typed; a null tipo cancels.
void responderTipo(ScriptedDialogs &d, const QString &tipo, const QString &preferencial = {}, const QString &descricao = {})
{
    // onExec replaces the prompt's run. A null tipo returns Rejected without touching the dialog.
    // Otherwise it fills the combo boxes by item data and clicks bt_1 before returning Accepted.
    d.onExec = [=](QDialog *dlg) {
        if (tipo.isNull())
            return int(QDialog::Rejected);
        auto escolher = [dlg](int linha, const QString &valor) {
            if (valor.isEmpty())
                return;
            auto *c = dlg->findChild<QComboBox *>(QStringLiteral("linha_%1").arg(linha));
            // findData gives -1 for a value no item holds, and index -1 leaves the combo with no
            // selection.
            c->setCurrentIndex(c->findData(valor));
        };
        escolher(1, tipo);
        escolher(2, preferencial);
        if (!descricao.isEmpty())
            dlg->findChild<QLineEdit *>(QStringLiteral("linha_3"))->setText(descricao);
        // bt_1 is clicked so the prompt's own accept handling runs; the returned Accepted alone
        // would skip it.
        dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return int(QDialog::Accepted);
    };
}

} // namespace

class TestContatos : public ScreenTest
{
    Q_OBJECT

    int count(const QString &sql) { return church->scalar(sql).toInt(); }

    // Each test gets a fresh screen, shown at a fixed size, because enabled, read-only and visible
    // states are checked. The screen is destroyed with the returned unique_ptr.
    std::unique_ptr<TFrm_Contatos> abrir()
    {
        auto tela = std::make_unique<TFrm_Contatos>();
        tela->resize(1000, 700);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        // Offscreen may never report the window active; the tests click it directly either way.
        Q_UNUSED(QTest::qWaitForWindowActive(tela.get()));
        return tela;
    }

    // Looks a button up by object name; as the Btn_Exportar check shows, a name the screen lacks
    // gives null.
    QPushButton *botao(TFrm_Contatos &t, const char *nome) { return t.button(QLatin1String(nome)); }

private Q_SLOTS:
    void initTestCase()
    {
        // The installation is made once for every test in the class and removed in
        // cleanupTestCase.
        install(QStringLiteral("00000"));
    }
    void cleanupTestCase()
    {
        uninstall();
    }
    void init()
    {
        // Both tables are emptied before every test, so the first new contact gets code 000001, as
        // newContactIsAMemberAndLocksItsWays expects.
        church->execute(QStringLiteral("DELETE FROM TIPOCONTATO"));
        church->execute(QStringLiteral("DELETE FROM CONTATO"));
        errors.clear();
    }
    // Any error collected during a test fails it here, with the messages joined one per line.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void newContactIsAMemberAndLocksItsWays()
    {
        ScriptedDialogs dialogs;
        auto t = abrir();
        QVERIFY(!t->button(QStringLiteral("Btn_Exportar")));
        // Including a contact defaults MEMBRO to "Sim" and takes the next code. The
        // ways-of-contact group stays disabled and OBS editable until the record is saved.
        botao(*t, "Btn_Incluir")->click();
        QCOMPARE(t->mainDataset()->fieldByName(QStringLiteral("MEMBRO")).asString(), QStringLiteral("Sim"));
        QCOMPARE(t->mainDataset()->fieldByName(QStringLiteral("CDCONTATO")).asString(), QStringLiteral("000001"));
        QVERIFY(!t->GrpBx_TpContato->isEnabled());
        QVERIFY(!t->DbMo_OBS->isReadOnly());
        // The fields are filled through the screen's editor cells, so the save writes what the
        // screen holds.
        t->editor(0)->setCellText(QStringLiteral("Edr_NOME"), QStringLiteral("Marta Reis"));
        t->editor(0)->setCellText(QStringLiteral("Edr_ESTADO"), QStringLiteral("SP"));
        t->DbMo_OBS->setPlainText(QStringLiteral("Visitante do culto"));

        // Closing while the contact is edited is refused silently.
        t->close();
        QVERIFY(t->isVisible());

        // Saving re-enables the ways-of-contact group and makes OBS read-only again. The row in
        // CONTATO then holds the typed values, which the || concatenation reads in one scalar.
        botao(*t, "Btn_Gravar")->click();
        QVERIFY(t->GrpBx_TpContato->isEnabled());
        QVERIFY(t->DbMo_OBS->isReadOnly());
        QCOMPARE(church->scalar(QStringLiteral("SELECT NOME || '/' || MEMBRO || '/' || ESTADO FROM CONTATO")).toString(),
                 QStringLiteral("Marta Reis/Sim/SP"));
        QCOMPARE(church->scalar(QStringLiteral("SELECT OBS FROM CONTATO")).toString(), QStringLiteral("Visitante do culto"));
        t->close();
        QVERIFY(!t->isVisible());
    }

    void waysOfContactFollowTheCurrentContact()
    {
        // Bia already has a Fax and Ana has none. The detail list can then be seen switching
        // between 0, 1 and 2 rows as the current contact moves.
        church->execute(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO) VALUES ('000001', 'Ana', 'Sim')"));
        church->execute(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO) VALUES ('000002', 'Bia', 'Não')"));
        church->execute(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO, DESCRICAO) VALUES ('000001', '000002', 'Fax', '3333')"));
        ScriptedDialogs dialogs;
        auto t = abrir();
        // Qry_Geral1 holds the ways of contact; its record count follows mainDataset's current
        // row, as the locates below show.
        Dataset *tipos = t->Contato()->Qry_Geral1();
        Dataset *contatos = t->mainDataset();
        QVERIFY(contatos->locate(QStringLiteral("CDCONTATO"), QStringLiteral("000001")));
        QCOMPARE(tipos->recordCount(), 0);

        responderTipo(dialogs, QString()); // cancelled
        t->Btn_IncTp->click();
        // The cancelled prompt wrote nothing: only Bia's row is in TIPOCONTATO.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO")), 1);

        // Only the type is chosen, so PREFERENCIAL and DESCRICAO stay null and read as "-" through
        // COALESCE. The new code is 000002, the next after Bia's 000001, so codes run across the
        // whole table and not per contact.
        responderTipo(dialogs, QStringLiteral("Whatsapp"));
        t->Btn_IncTp->click();
        QCOMPARE(tipos->recordCount(), 1);
        QCOMPARE(church->scalar(QStringLiteral("SELECT CDTPCONTATO || '/' || TIPO || '/' || COALESCE(PREFERENCIAL, '-') || '/' || "
                                               "COALESCE(DESCRICAO, '-') FROM TIPOCONTATO WHERE CDCONTATO = '000001'")).toString(),
                 QStringLiteral("000002/Whatsapp/-/-"));

        // The third answer sets the preferred flag and types an address. The grid's second item
        // shows that description.
        responderTipo(dialogs, QStringLiteral("E-Mail"), QStringLiteral("Sim"), QStringLiteral("ana@igreja.org"));
        t->Btn_IncTp->click();
        QCOMPARE(tipos->recordCount(), 2);
        QVERIFY(t->GRD_TIPO->itemText(1).contains(QStringLiteral("ana@igreja.org")));

        // Moving to Bia shows only her Fax with its description; moving back to Ana brings both of
        // hers.
        QVERIFY(contatos->locate(QStringLiteral("CDCONTATO"), QStringLiteral("000002")));
        QCOMPARE(tipos->recordCount(), 1);
        QCOMPARE(tipos->fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("3333"));
        QVERIFY(contatos->locate(QStringLiteral("CDCONTATO"), QStringLiteral("000001")));
        QCOMPARE(tipos->recordCount(), 2);

        // Deleting a way of contact leaves the contact; "Não" keeps it.
        dialogs.answers = {DialogLayer::No};
        // "No" leaves Ana's two ways. "Yes" on the next click deletes the current one, and the
        // contact rows stay at two.
        t->Btn_DelTp->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO WHERE CDCONTATO = '000001'")), 2);
        dialogs.answers = {DialogLayer::Yes};
        t->Btn_DelTp->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO WHERE CDCONTATO = '000001'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONTATO")), 2);
        // The last request is the delete confirmation, whose text is checked as shown.
        QCOMPARE(dialogs.requests.last().text, QStringLiteral("Deseja realmente apagar esse tipo de Contato ???"));
    }

    void deletingAContactDeletesItsWays()
    {
        // Ana has two ways and Bia one. Deleting Ana must remove her contact and both her ways and
        // leave Bia's Fax.
        church->execute(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO) VALUES ('000001', 'Ana', 'Sim')"));
        church->execute(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO) VALUES ('000002', 'Bia', 'Não')"));
        church->execute(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO) VALUES ('000001', '000001', 'Fax')"));
        church->execute(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO) VALUES ('000002', '000001', 'Outros')"));
        church->execute(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO) VALUES ('000003', '000002', 'Fax')"));
        ScriptedDialogs dialogs;
        // The answer is queued before the screen opens. The first confirmation, Btn_Apagar's,
        // consumes it.
        dialogs.answers = {DialogLayer::Yes};
        auto t = abrir();
        QVERIFY(t->mainDataset()->locate(QStringLiteral("CDCONTATO"), QStringLiteral("000001")));
        botao(*t, "Btn_Apagar")->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONTATO")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO WHERE CDCONTATO = '000002'")), 1);
        // The list follows the remaining contact.
        QCOMPARE(t->Contato()->Qry_Geral1()->recordCount(), 1);
    }

    void printListsEveryContactWithItsWays()
    {
        ScriptedDialogs dialogs;
        int shown = 0;
        QStringList texts;
        // Only the report preview is recorded: each preview adds to the count and to the texts.
        // Every dialog is rejected.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d)) {
                ++shown;
                texts += allTexts(r->Visao->document());
            }
            return int(QDialog::Rejected);
        };
        {
            // The first screen lives in its own block, so it is destroyed before rows are
            // inserted. A second screen then opens on them.
            auto t = abrir();
            botao(*t, "Btn_Imprimir")->click(); // empty register: nothing happens
            QCOMPARE(shown, 0);
            // An empty register raises no message box either.
            QVERIFY(dialogs.requests.isEmpty());
        }
        church->execute(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO) VALUES ('000001', 'Ana', 'Sim')"));
        church->execute(QStringLiteral("INSERT INTO CONTATO (CDCONTATO, NOME, MEMBRO) VALUES ('000002', 'Bia', 'Não')"));
        church->execute(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO, DESCRICAO) VALUES ('000001', '000002', 'Fax', '3333')"));
        church->execute(QStringLiteral("INSERT INTO TIPOCONTATO (CDTPCONTATO, CDCONTATO, TIPO, DESCRICAO) VALUES ('000002', '000001', 'Telefone', '1111')"));
        auto t = abrir();
        botao(*t, "Btn_Imprimir")->click();
        QCOMPARE(shown, 1);
        // The texts come in page order: the title first, the page counter "1 de 1" last.
        QCOMPARE(texts.first(), QStringLiteral("Relatório de Contatos"));
        // Each contact with its own ways of contact right under it.
        const int ana = texts.indexOf(QStringLiteral("Ana")), bia = texts.indexOf(QStringLiteral("Bia"));
        QVERIFY(ana >= 0 && bia > ana);
        // Bia's Fax was inserted first, yet Ana's 1111 lies between Ana and Bia and 3333 after
        // Bia. The listing follows the contacts, not the order the ways were inserted.
        QCOMPARE(texts.indexOf(QStringLiteral("1111")) > ana && texts.indexOf(QStringLiteral("1111")) < bia, true);
        QVERIFY(texts.indexOf(QStringLiteral("3333")) > bia);
        QVERIFY(texts.contains(QStringLiteral("Contato")));
        QCOMPARE(texts.last(), QStringLiteral("1 de 1"));
    }

    void memberCopiedTwiceStaysOneContact()
    {
        church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, TELEFONE, EMAIL1) "
                                       "VALUES ('000001', 'Paulo Neri', 'Ativo', '1999', 'paulo@x.org')"));
        church->execute(QStringLiteral("INSERT INTO ENDMEMBRO (CDENDMEMBRO, CDMEMBRO, F_ENDERECO, F_CIDADE, F_ESTADO) "
                                       "VALUES ('000001', '000001', 'Rua A', 'Campinas', 'SP')"));
        // CopiarMembroParaContatos makes a contact from a member and its address. It is marked
        // MEMBRO Sim with a fixed OBS, and TELEFONE and EMAIL1 become ways of contact, the phone
        // preferred and the e-mail not. It returns the contact's code.
        TMembro membro(&inst->conexao());
        const QString codigo = CopiarMembroParaContatos(membro, QStringLiteral("000001"));
        QCOMPARE(church->scalar(QStringLiteral("SELECT NOME || '/' || MEMBRO || '/' || ENDERECO || '/' || CIDADE FROM CONTATO")).toString(),
                 QStringLiteral("Paulo Neri/Sim/Rua A/Campinas"));
        QCOMPARE(church->scalar(QStringLiteral("SELECT OBS FROM CONTATO")).toString(),
                 QStringLiteral("Incluido através do cadastro de membros"));
        QCOMPARE(church->scalar(QStringLiteral("SELECT LIST(TIPO || ':' || PREFERENCIAL || ':' || DESCRICAO, ',') FROM "
                                               "(SELECT * FROM TIPOCONTATO ORDER BY CDTPCONTATO)")).toString(),
                 QStringLiteral("Telefone:Sim:1999,E-Mail:Não:paulo@x.org"));

        // A second copy finds the contact made the first time and returns its code. It adds no
        // contact and no duplicate ways.
        QCOMPARE(CopiarMembroParaContatos(membro, QStringLiteral("000001")), codigo);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONTATO")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO")), 2);

        // A way of contact the member gained since is added to the same contact.
        church->execute(QStringLiteral("UPDATE CADMEMBRO SET FAX = '2000' WHERE CDMEMBRO = '000001'"));
        // The FAX filled in since becomes a third way under the same code; the phone and e-mail
        // already copied are not repeated.
        CopiarMembroParaContatos(membro, QStringLiteral("000001"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONTATO")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO WHERE TIPO = 'Fax' AND CDCONTATO = '") + codigo + "'"), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIPOCONTATO")), 3);

        // A contact of the same name that is not marked as member is another person.
        church->execute(QStringLiteral("UPDATE CONTATO SET MEMBRO = 'Não'"));
        // With MEMBRO changed to "Não", the copy makes a new contact with a different code, so
        // CONTATO holds two rows.
        QVERIFY(CopiarMembroParaContatos(membro, QStringLiteral("000001")) != codigo);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONTATO")), 2);
        // The member rows are removed here, since init empties only the contact tables.
        church->execute(QStringLiteral("DELETE FROM ENDMEMBRO"));
        church->execute(QStringLiteral("DELETE FROM CADMEMBRO"));
    }
};

QTEST_MAIN(TestContatos)
#include "TestContatos.moc"
