// The prayer-request register driven through its real screen: the fixed defaults of a new request, saving
// with every column empty, the participants selection into MEM_PART, the postal-code checks, delete, the
// read-only mode and the report.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/PostalCodeLookup.h"
#include "core/RecordScreen.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "platform/ui/Callout.h"
#include "members/Unt_SelecaoMembros.h"
#include "ministries/Unt_PedidoOra.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/RecordEditor.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The installation is built once for the case; PEDORA and CADMEMBRO are emptied before each test.
class TestPedidoOra : public ScreenTest
{
    Q_OBJECT

    int count() { return contar(QStringLiteral("PEDORA")); }

private Q_SLOTS:
    // The fixed clock makes the default request date 2025-09-21.
    void initTestCase() { install(QStringLiteral("00000"), QDateTime(QDate(2025, 9, 21), QTime(11, 0))); }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        church->execute(QStringLiteral("DELETE FROM PEDORA"));
        church->execute(QStringLiteral("DELETE FROM CADMEMBRO"));
        errors.clear();
    }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void newRequestHasFixedDefaultsAndSavesEmpty()
    {
        // An existing request with code 000009, so the new one must get the next code, 000010.
        church->execute(QStringLiteral("INSERT INTO PEDORA (CDPEDORA, IDENTIFICACAO) VALUES ('000009', 'Antigo')"));
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_PedidoOra>();
        QCOMPARE(t->editPages()->tabText(0), QStringLiteral("Pedido de Oração"));
        QCOMPARE(t->editPages()->tabText(1), QStringLiteral("Endereço"));
        t->button(QStringLiteral("Btn_Incluir"))->click();
        QVERIFY(t->Alterando());
        QCOMPARE(t->statusLabel()->text(), QStringLiteral("Inserindo Pedido de Oração"));
        QVERIFY(t->Btn_SelMembros->isVisible());
        Dataset *ds = t->mainDataset();
        QCOMPARE(ds->fieldByName(QStringLiteral("CDPEDORA")).asString(), QStringLiteral("000010"));
        QCOMPARE(ds->fieldByName(QStringLiteral("DT_SOLICI")).asDate(), QDate(2025, 9, 21));
        // Closing is refused while a request is being inserted.
        t->close(); // refused while inserting
        QVERIFY(t->isVisible());
        // Nothing is required: the request is saved with its title empty.
        t->button(QStringLiteral("Btn_Gravar"))->click();
        QVERIFY(!t->Alterando());
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(texto(QStringLiteral("SELECT COALESCE(IDENTIFICACAO, '-') || '/' || STATUS || '/' || MEMBRO || '/' || SEXO || '/' || "
                                      "REF_SAUDE || '/' || REF_FAMI || '/' || REF_FINA || '/' || SOLIC_OTRAS || '/' || DT_SOLICI "
                                      "FROM PEDORA WHERE CDPEDORA = '000010'")),
                 QStringLiteral("-/Pendente/Sim/Masculino/Não/Sim/Não/Não/2025-09-21"));
        // With the insert saved, the same close now succeeds.
        t->close();
        QVERIFY(!t->isVisible());
    }

    void participantsAreAppendedToTheText()
    {
        church->execute(QStringLiteral("INSERT INTO PEDORA (CDPEDORA, IDENTIFICACAO, MEM_PART) VALUES ('000001', 'Cura', 'Pastor João')"));
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_PedidoOra>();
        // No member yet: the picker does not open.
        t->button(QStringLiteral("Btn_Alterar"))->click();
        t->Btn_SelMembros->click();
        // With no members registered, one box is raised and the picker is never opened.
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Atenção Ainda não existem Membros Cadastrados !"));
        t->button(QStringLiteral("Btn_Cancelar"))->click();

        church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000001', 'Ana Souza', 'Ativo')"));
        church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000002', 'Bruno Lima', 'Ativo')"));
        // Ticks every member in the picker and rejects any other dialog.
        dialogs.onExec = [](QDialog *d) {
            auto *p = qobject_cast<TFrm_SelecaoMembros *>(d);
            if (!p)
                return int(QDialog::Rejected);
            p->MarcarTodos(true);
            return int(QDialog::Accepted);
        };
        t->button(QStringLiteral("Btn_Alterar"))->click();
        t->Btn_SelMembros->click();
        t->button(QStringLiteral("Btn_Gravar"))->click();
        // The first new line continues the text that had no line break at its end.
        QCOMPARE(texto(QStringLiteral("SELECT MEM_PART FROM PEDORA")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                 QStringLiteral("Pastor João000001 Ana Souza\n000002 Bruno Lima\n"));
    }

    void postalCodeChecksWriteNothing_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("seven digits") << QStringLiteral("1234567") << QStringLiteral("O Cep informado Não contem 8 números");
        QTest::newRow("a letter") << QStringLiteral("1234567A") << QStringLiteral("Por favor informe somente os 8 números");
    }
    void postalCodeChecksWriteNothing()
    {
        QFETCH(QString, cep);
        QFETCH(QString, mensagem);
        church->execute(QStringLiteral("INSERT INTO PEDORA (CDPEDORA, ENDERECO) VALUES ('000001', 'Rua Velha')"));
        ScriptedDialogs dialogs;
        // Any input dialog is answered with this row's postal code.
        dialogs.onExec = [cep](QDialog *d) {
            if (auto *in = qobject_cast<QInputDialog *>(d)) {
                in->setTextValue(cep);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        };
        auto t = abrir<TFrm_PedidoOra>();
        t->button(QStringLiteral("Btn_Alterar"))->click();
        QVERIFY(t->Btn_Cep->isVisible() || t->editPages()->currentIndex() == 0);
        QCOMPARE(t->Cep->Pmn_Cep->actions().size(), 1);
        QCOMPARE(t->Cep->PmnBNet->text(), QStringLiteral("Buscar na Internet"));
        // The internet lookup checks the code first. Seven digits give the count message, and
        // eight characters with a letter give the digits message; either way exactly one box is
        // raised.
        t->Cep->PmnBNet->trigger();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, mensagem);
        t->button(QStringLiteral("Btn_Gravar"))->click();
        // The address is unchanged and the postal code stays NULL, so a failed check writes
        // nothing.
        QCOMPARE(texto(QStringLiteral("SELECT ENDERECO || '/' || COALESCE(CEP, '-') FROM PEDORA")), QStringLiteral("Rua Velha/-"));
    }

    void deleteAndNoRowMessages()
    {
        ScriptedDialogs dialogs;
        {
            auto t = abrir<TFrm_PedidoOra>();
            t->button(QStringLiteral("Btn_Alterar"))->click();
            t->button(QStringLiteral("Btn_Apagar"))->click();
            t->button(QStringLiteral("Btn_Ouvir"))->click();
            t->button(QStringLiteral("Btn_Exportar"))->click();
            QStringList textos;
            for (const auto &r : dialogs.requests)
                textos << r.text;
            // With no rows, alter, delete, listen and export each raise one box, in this order.
            QCOMPARE(textos, (QStringList{"Não há pedido selecionado para alteração !!!", "Não há pedido selecionado para apagar !!!",
                                          "Não há pedido cadastrado para esta operação !!!",
                                          "Não há Registros para esta operação !!!"}));
        }
        church->execute(QStringLiteral("INSERT INTO PEDORA (CDPEDORA, IDENTIFICACAO) VALUES ('000001', 'Emprego')"));
        dialogs.requests.clear();
        auto t = abrir<TFrm_PedidoOra>();
        QCOMPARE(t->pages()->tabText(0), QStringLiteral("Pedidos de Oração"));
        t->button(QStringLiteral("Btn_Exportar"))->click();
        // Export opens a callout whose content is the export frame, with its dialog and PDF titles
        // set for prayer requests.
        auto *frame = qobject_cast<TFrma_Exporta *>(t->exportCallout()->content());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTituloDlg, QStringLiteral("Exportar Grade de Pedidos"));
        QCOMPARE(frame->LinkPDF.pdfTitle, QStringLiteral("Pedidos de Orações"));
        QCOMPARE(frame->LinkPDF.pdfFileName, QStringLiteral("Grade Pedido Oração"));
        QCOMPARE(frame->LinkPDF.documentCaption, QStringLiteral("Grade de Pedidos de Orações"));
        // A No answer keeps the request; the following Yes deletes it.
        dialogs.answers = {DialogLayer::No};
        t->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(dialogs.requests.last().text, QStringLiteral("Deseja realmente apagar o Pedido selecionado ???"));
        QCOMPARE(count(), 1);
        dialogs.answers = {DialogLayer::Yes};
        t->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(count(), 0);
    }

    void readOnlyModeOpensThePanelReadOnly()
    {
        church->execute(QStringLiteral("INSERT INTO PEDORA (CDPEDORA, IDENTIFICACAO) VALUES ('000001', 'Família Reis')"));
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_PedidoOra>(1);
        QCOMPARE(botoesVisiveis(*t), (QStringList{"Btn_FechaEdicao", "Btn_Ouvir", "Btn_Sair"}));
        // A double click on the grid opens the edit panel, but its fields cannot be written.
        t->GRVDblClick();
        QVERIFY(t->editPanel()->isVisible());
        QVERIFY(!t->editor(0)->isCellWritable(QStringLiteral("Edr_IDENTIFICACAO")));
        // Include does nothing in this mode: no new row and no editing.
        t->Btn_IncluirClick();
        QCOMPARE(count(), 1);
        QVERIFY(!t->mainDataset()->isEditing());
    }

    void reportListsTheRequests()
    {
        church->execute(QStringLiteral("INSERT INTO PEDORA (CDPEDORA, IDENTIFICACAO, SOLICITANTE, MEMBRO, DT_SOLICI, STATUS) "
                                       "VALUES ('000001', 'Saúde da mãe', 'Carlos', 'Sim', '2025-09-01', 'Oração Diária')"));
        ScriptedDialogs dialogs;
        QStringList texts;
        // Collects the texts of the report preview, then rejects it so no dialog stays open;
        // `texts` is captured by reference.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
                texts += allTexts(r->Visao->document());
            return int(QDialog::Rejected);
        };
        auto t = abrir<TFrm_PedidoOra>();
        t->button(QStringLiteral("Btn_Imprimir"))->click();
        QCOMPARE(texts.value(0), QStringLiteral("Relatório de Pedidos de Orações Sintético"));
        // Column headers and the row's values must appear, with the date shown as day/month/year.
        for (const char *s : {"Pedido", "Solicitante", "É Membro", "Data do Pedido", "Status", "Saúde da mãe", "Carlos",
                              "01/09/2025", "Oração Diária"})
            QVERIFY2(texts.contains(QString::fromUtf8(s)), s);
        // The last text is the page count.
        QCOMPARE(texts.last(), QStringLiteral("1 de 1"));
    }
};

QTEST_MAIN(TestPedidoOra)
#include "TestPedidoOra.moc"
