// The income registers (tithes, offerings, fund-raising, donations), driven through their real screens: a
// new row's values, the value check, the origin label of synced rows, the bank and account choice (the bank
// code bound, a cancelled pick keeping the account), the pivot page against the database's own sums under
// the list's filter and its own, the sheet page's worksheet in the run's private folder, the pages' exports,
// read-only mode and the printed list; and where fund-raising and donations go their own way: their words,
// their pages' PDF orientation and their list report.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "core/SharedLists.h"
#include "core/Unt_BuscaTabela.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "finance/Dtm_Receita.h"
#include "finance/EscolhaBanco.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "finance/Unt_Arrecadacao.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_Oferta.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/XlsxSheet.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>

namespace {

Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// What differs between the registers as a test sees it.
struct Tipo
{
    QString tabela, chave, ident, valor, nome, mensagemValor, prefixo, plural, sufixo;
};
// Dizimo is the fallback of tipoDe, so it is listed on its own and not in tipoDe's loop.
const Tipo Dizimo{"DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "Dizimo", "É necessário informar o Valor do Dizimo.",
                  "Dizimo pertencente", "Dizimos", "Dizimo"};
const Tipo Oferta{"OFERTA", "CDOFERTA", "IDENTOFERTA", "VL_OFERTA", "Oferta", "É necessário informar o Valor da Oferta.",
                  "Oferta pertencente", "Ofertas", "Oferta"};
const Tipo Arrecadacao{"ARRECADACAO", "CDARRECADA", "IDENTARRECADA", "VL_ARRECADA", "Arrecadação",
                       "É necessário informar o Valor da Arrecadação.", "Arrecadação pertencente", "Arrecadações", "Arrecadacao"};
const Tipo Doacao{"DOACAO", "CDDOACAO", "IDENTDOACAO", "VL_DOACAO", "Doação", "É necessário informar o Valor da Doação.",
                  "Doação pertencente", "Doações", "Doacao"};
// tipoDe finds the register by comparing the data row's text with sufixo across the other three
// registers. Any other text ends at Dizimo. For example, "Doacao" matches Doacao.sufixo, while
// "Dizimo" matches none of the three and returns Dizimo. abrir picks its screen class by the same
// strings with the same fallback, so the Tipo and the screen always agree.
const Tipo &tipoDe(const QString &nome)
{
    for (const Tipo *t : {&Oferta, &Arrecadacao, &Doacao})
        if (t->sufixo == nome)
            return *t;
    return Dizimo;
}

} // namespace

// TestDizimo drives each register screen through its buttons and editors while linha seeds the
// rows underneath. church, errors, install, contar and allTexts are used as provided by
// ScreenTest. speech records what the read-aloud button queues, so tests can compare spoken texts
// without audio.
class TestDizimo : public ScreenTest
{
    Q_OBJECT
    std::unique_ptr<RecordingSpeechEngine> speech;

    // abrir builds the screen subclass named by tipo, with unknown text falling back to
    // TFrm_Dizimo as tipoDe does. It gives every screen the same 1000×700 size, shows it and makes
    // it the active window before returning. The caller owns the screen, and it is destroyed at
    // the end of the test body.
    std::unique_ptr<TFrm_Receita> abrir(const QString &tipo, int acesso = 0)
    {
        std::unique_ptr<TFrm_Receita> f;
        if (tipo == QLatin1String("Oferta"))
            f = std::make_unique<TFrm_Oferta>();
        else if (tipo == QLatin1String("Arrecadacao"))
            f = std::make_unique<TFrm_Arrecadacao>();
        else if (tipo == QLatin1String("Doacao"))
            f = std::make_unique<TFrm_Doacao>();
        else
            f = std::make_unique<TFrm_Dizimo>();
        // Acesso is set before show(). The read-only test passes 1 and expects the shown screen's
        // export and include buttons to be hidden already.
        f->Acesso = acesso;
        f->resize(1000, 700);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // linha inserts one row straight into the register's table, behind any open screen. For
    // example, linha(Dizimo, "000001", "A", "2026-03-01", "Dinheiro", "10") runs INSERT INTO
    // DIZIMO (CDDIZIMO,IDENTDIZIMO,DT_ENTRADA,TP_PGTO,VL_DIZIMO) VALUES (:CDDIZIMO,...). Each
    // value is bound by name. A null data or valor binds a null QVariant, which is how the undated
    // rows are made.
    void linha(const Tipo &t, const QString &codigo, const QString &ident, const char *data, const QString &tp, const char *valor,
               const QVariantMap &mais = {})
    {
        // These five columns are in every row. The date text is parsed as ISO yyyy-MM-dd and the
        // value through dec, so literals use a point as the decimal separator.
        QStringList colunas{t.chave, t.ident, QStringLiteral("DT_ENTRADA"), QStringLiteral("TP_PGTO"), t.valor};
        QVariantMap valores{{t.chave, codigo}, {t.ident, ident},
                            {QStringLiteral("DT_ENTRADA"), data ? QVariant(QDate::fromString(QString::fromLatin1(data), Qt::ISODate)) : QVariant()},
                            {QStringLiteral("TP_PGTO"), tp},
                            {t.valor, valor ? QVariant::fromValue(dec(valor)) : QVariant()}};
        // Extra columns such as CDCULTO, BANCO or PES_OFERTA are appended in the map's key order.
        // Their values join the same bound map.
        for (auto it = mais.cbegin(); it != mais.cend(); ++it) {
            colunas << it.key();
            valores.insert(it.key(), it.value());
        }
        // Each column gets a placeholder of the same name with a leading colon, so the VALUES list
        // lines up with the column list one to one.
        QStringList params;
        for (const QString &c : std::as_const(colunas))
            params << ':' + c;
        // The values travel as bound parameters and are not spliced into the SQL text. Only the
        // table and column names are formatted into the statement.
        church->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.tabela, colunas.join(','), params.join(',')), valores);
    }

    // tipos supplies the four data rows for tests that run per register. The row values are the
    // same strings that abrir and tipoDe switch on.
    void tipos()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("dizimo") << "Dizimo";
        QTest::newRow("oferta") << "Oferta";
        QTest::newRow("arrecadacao") << "Arrecadacao";
        QTest::newRow("doacao") << "Doacao";
    }
    // The registers built as the fund-raising one.
    void novos()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("arrecadacao") << "Arrecadacao";
        QTest::newRow("doacao") << "Doacao";
    }

    // escolherBanco picks a bank in the first editor's Edr_BANCO combo the way a user would. It
    // finds the item whose data equals the bank code and fails the check if that code is not
    // listed.
    void escolherBanco(TFrm_Receita &f, const QString &banco)
    {
        auto *combo = qobject_cast<QComboBox *>(f.editor(0)->cellWidget(QStringLiteral("Edr_BANCO")));
        QVERIFY(combo);
        combo->showPopup(); // the list opens: the row's bank is noted
        const int i = combo->findData(banco);
        QVERIFY2(i >= 0, qPrintable(banco));
        combo->setCurrentIndex(i);
        // setCurrentIndex alone emits only currentIndexChanged. activated is the signal a user's
        // choice sends, so emitting it here is what makes the screen react to the pick before the
        // popup is closed again.
        Q_EMIT combo->activated(i);
        combo->hidePopup();
    }

private Q_SLOTS:
    // The speech recorder exists before install. Install fixes the clock at 10:30 on a March day,
    // which is the date a new row takes in newRowHasItsValues. seedBanks runs once for the whole
    // run, before any screen opens.
    void initTestCase()
    {
        speech = std::make_unique<RecordingSpeechEngine>();
        install(QStringLiteral("00000"), QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
        seedBanks(church);
    }
    // Teardown runs in reverse of setup: uninstall first, then the speech recorder is released.
    void cleanupTestCase()
    {
        uninstall();
        speech.reset();
    }
    // Each test function and each data row starts with an empty error list. cleanup fails on
    // anything left in it.
    void init() { errors.clear(); }
    // All four tables are emptied after every test or data row, so the next one can reuse keys
    // like 000001 and count rows from zero. Afterwards any error the test recorded but did not
    // clear fails it. cashDateTypedAsDigits clears the refusals it expects for this reason.
    void cleanup()
    {
        church->execute(QStringLiteral("DELETE FROM DIZIMO"));
        church->execute(QStringLiteral("DELETE FROM OFERTA"));
        church->execute(QStringLiteral("DELETE FROM ARRECADACAO"));
        church->execute(QStringLiteral("DELETE FROM DOACAO"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    void newRowHasItsValues_data() { tipos(); }
    // Opening a new row sets its defaults and clears the origin label. The seeded row links
    // service 000009, so the label holds text when the screen opens and the test can see
    // Btn_Incluir empty it.
    void newRowHasItsValues()
    {
        QFETCH(QString, tipo);
        const Tipo &t = tipoDe(tipo);
        // A row the service screen keeps, so the label has something to clear.
        linha(t, QStringLiteral("000001"), QStringLiteral("Culto de Domingo"), "2026-03-01", QStringLiteral("Dinheiro"), "10",
              {{QStringLiteral("CDCULTO"), QStringLiteral("000009")}});
        ScriptedDialogs dialogs;
        auto f = abrir(tipo);
        QCOMPARE(f->Lbl_Info()->text(), t.prefixo + QStringLiteral(" ao Culto 000009"));
        QCOMPARE(f->windowTitle(), t.plural);
        f->button(QStringLiteral("Btn_Incluir"))->click();
        Dataset *ds = f->mainDataset();
        QCOMPARE(ds->state(), Dataset::State::Insert);
        // The new key is one past the seeded 000001, with the six-digit width kept: 000002.
        QCOMPARE(ds->fieldByName(t.chave).asString(), QStringLiteral("000002"));
        QCOMPARE(ds->fieldByName(QStringLiteral("TP_PGTO")).asString(), QStringLiteral("Dinheiro"));
        // The entry date defaults to the clock day fixed by install in initTestCase, not to the
        // real date.
        QCOMPARE(ds->fieldByName(QStringLiteral("DT_ENTRADA")).asDate(), QDate(2026, 3, 14));
        QCOMPARE(ds->fieldByName(QStringLiteral("CDIGREJA")).asString(), QStringLiteral("001"));
        QVERIFY(f->Lbl_Info()->text().isEmpty());
        QCOMPARE(f->statusLabel()->text(), QStringLiteral("Inserindo ") + t.nome);
        // Cancelling leaves the screen in browse with nothing written before it is destroyed.
        f->button(QStringLiteral("Btn_Cancelar"))->click();
    }

    // Each register gets four data rows, sixteen in all. Empty, zero and negative values are
    // refused. One cent is the smallest value kept, showing the check is "above zero". Values are
    // typed with a comma as the decimal separator, as the screen's users do.
    void valueMustBeAboveZero_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        for (const char *tipo : {"Dizimo", "Oferta", "Arrecadacao", "Doacao"}) {
            QTest::addRow("%s empty", tipo) << tipo << "" << false;
            QTest::addRow("%s zero", tipo) << tipo << "0,00" << false;
            QTest::addRow("%s negative", tipo) << tipo << "-5,00" << false;
            QTest::addRow("%s one cent", tipo) << tipo << "0,01" << true;
        }
    }
    // A description and the row's value are typed, then Gravar is clicked once. A refused value
    // must raise exactly one warning with the register's message, keep the row in insert and store
    // nothing. A kept value must raise no dialog, return to browse and be stored as 0.01.
    void valueMustBeAboveZero()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        const Tipo &t = tipoDe(tipo);
        ScriptedDialogs dialogs;
        auto f = abrir(tipo);
        f->button(QStringLiteral("Btn_Incluir"))->click();
        RecordEditor *ed = f->editor(0);
        ed->setCellText(QStringLiteral("Edr_") + t.ident, QStringLiteral("Oferta da Escola Dominical"));
        ed->setCellText(QStringLiteral("Edr_") + t.valor, typed);
        f->button(QStringLiteral("Btn_Gravar"))->click();
        // The scalar is read right after Gravar. With no row stored it returns an invalid
        // QVariant, which the refused branch checks.
        const QVariant stored = church->scalar(QStringLiteral("SELECT %1 FROM %2").arg(t.valor, t.tabela));
        if (kept) {
            QVERIFY(dialogs.requests.isEmpty());
            QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
            QCOMPARE(stored.value<Decimal>(), dec("0.01"));
        } else {
            QCOMPARE(dialogs.requests.size(), 1);
            // The caption starts with a space, and the comparison keeps it.
            QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
            QCOMPARE(dialogs.requests[0].text, t.mensagemValor);
            QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
            QCOMPARE(f->mainDataset()->state(), Dataset::State::Insert); // the row stays in editing
            QVERIFY(!stored.isValid());
            f->button(QStringLiteral("Btn_Cancelar"))->click();
        }
    }

    // The cash date typed without separators: a day that exists is stored; one that does not is refused at
    // every Gravar, which saves nothing and keeps the text for correction.
    void cashDateTypedAsDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::newRow("exists") << "01032026" << QDate(2026, 3, 1);
        QTest::newRow("does not exist") << "31022026" << QDate();
    }
    // The first case, "01032026", is stored as the first of March and shown again in the cell as
    // "01/03/2026". The second, "31022026", names a day that does not exist. It is refused when
    // the cell is left and at each of the two Gravar clicks, so errors holds three identical
    // messages.
    void cashDateTypedAsDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Dizimo"));
        f->button(QStringLiteral("Btn_Incluir"))->click();
        RecordEditor *ed = f->editor(0);
        ed->setCellText(QStringLiteral("Edr_IDENTDIZIMO"), QStringLiteral("Dízimo de março"));
        ed->setCellText(QStringLiteral("Edr_VL_DIZIMO"), QStringLiteral("80,00"));
        ed->setCellText(QStringLiteral("Edr_DT_CAIXA"), typed);
        f->button(QStringLiteral("Btn_Gravar"))->click();
        if (stored.isValid()) {
            QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
            QCOMPARE(church->scalar(QStringLiteral("SELECT DT_CAIXA FROM DIZIMO")).toDate(), stored);
            QCOMPARE(ed->cellText(QStringLiteral("Edr_DT_CAIXA")), stored.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        // A second Gravar shows the refusal repeats and that the bad text is not let through once
        // it has been reported.
        f->button(QStringLiteral("Btn_Gravar"))->click();
        const QString refused = QStringLiteral("'%1' is not a valid date").arg(typed);
        QCOMPARE(errors, (QStringList{refused, refused, refused})); // left, then each Gravar
        // The three expected refusals are cleared here, since cleanup fails on any message left in
        // errors.
        errors.clear();
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Insert);
        QCOMPARE(ed->cellText(QStringLiteral("Edr_DT_CAIXA")), typed);
        // contar counting zero confirms neither Gravar wrote a row, even with a valid description
        // and value.
        QCOMPARE(contar(QStringLiteral("DIZIMO")), 0);
        f->button(QStringLiteral("Btn_Cancelar"))->click();
    }

    // Each data row names the register, the link columns filled on the first row and the label
    // expected. When several links are filled, only the first in the screen's order is named.
    // Vigilia and Visita take "a" where the others take "ao". A row with no link gives an empty
    // label.
    void originLabelNamesTheFirstLinkFilled_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariantMap>("links");
        QTest::addColumn<QString>("label");
        // The service column comes before the retreat's.
        QTest::newRow("service and retreat") << "Dizimo" << QVariantMap{{"CDCULTO", "000005"}, {"CDRETIRO", "000007"}}
                                             << "Dizimo pertencente ao Culto 000005";
        QTest::newRow("retreat") << "Oferta" << QVariantMap{{"CDRETIRO", "000007"}} << "Oferta pertencente ao Retiro 000007";
        QTest::newRow("couples") << "Oferta" << QVariantMap{{"CDENCCASAL", "000003"}}
                                 << "Oferta pertencente ao Encontro de Casal 000003";
        QTest::newRow("vigil") << "Dizimo" << QVariantMap{{"CDVIGILIA", "000002"}} << "Dizimo pertencente a Vigilia 000002";
        QTest::newRow("visit") << "Dizimo" << QVariantMap{{"CDVISITA", "000011"}} << "Dizimo pertencente a Visita 000011";
        QTest::newRow("typed here") << "Oferta" << QVariantMap{} << "";
        QTest::newRow("fund-raising, retreat") << "Arrecadacao" << QVariantMap{{"CDRETIRO", "000007"}}
                                               << "Arrecadação pertencente ao Retiro 000007";
        QTest::newRow("fund-raising, service first") << "Arrecadacao" << QVariantMap{{"CDCULTO", "000005"}, {"CDRETIRO", "000007"}}
                                                     << "Arrecadação pertencente ao Culto 000005";
        QTest::newRow("donation, service") << "Doacao" << QVariantMap{{"CDCULTO", "000004"}} << "Doação pertencente ao Culto 000004";
        QTest::newRow("donation, camp") << "Doacao" << QVariantMap{{"CDACAMP", "000001"}} << "Doação pertencente ao Acampamento 000001";
    }
    // Two rows are seeded: the first with the links, the second with none. Moving the dataset to
    // each row must rewrite the label. Landing on the second row proves the label is cleared, not
    // left from the first.
    void originLabelNamesTheFirstLinkFilled()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariantMap, links);
        QFETCH(QString, label);
        const Tipo &t = tipoDe(tipo);
        linha(t, QStringLiteral("000001"), QStringLiteral("Primeira"), "2026-03-01", QStringLiteral("Dinheiro"), "10", links);
        linha(t, QStringLiteral("000002"), QStringLiteral("Segunda"), "2026-03-02", QStringLiteral("Dinheiro"), "20");
        ScriptedDialogs dialogs;
        auto f = abrir(tipo);
        QVERIFY(f->mainDataset()->locate(t.chave, QStringLiteral("000001")));
        QCOMPARE(f->Lbl_Info()->text(), label);
        // The label's object name carries the register's suffix, such as Lbl_InfoOferta.
        QCOMPARE(f->Lbl_Info()->objectName(), QStringLiteral("Lbl_Info") + t.sufixo);
        QVERIFY(f->mainDataset()->locate(t.chave, QStringLiteral("000002")));
        QVERIFY(f->Lbl_Info()->text().isEmpty());
    }

    // The description, people and observation texts of the current row appear as hints on their
    // editor rows. The same test checks the Oferta screen's category caption and the object names
    // of its list grid and pivot.
    void longTextsAreTheirRowsHints()
    {
        linha(Oferta, QStringLiteral("000001"), QStringLiteral("Oferta missionária do mês de março"), "2026-03-01",
              QStringLiteral("Dinheiro"), "10",
              {{QStringLiteral("PES_OFERTA"), QStringLiteral("Ana, Bruno e Carla")}, {QStringLiteral("OBS_GERAL"), QStringLiteral("Entregue ao tesoureiro")}});
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Oferta"));
        RecordEditor *ed = f->editor(0);
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_IDENTOFERTA")), QStringLiteral("Oferta missionária do mês de março"));
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_PES_OFERTA")), QStringLiteral("Ana, Bruno e Carla"));
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_OBS_GERAL")), QStringLiteral("Entregue ao tesoureiro"));
        QCOMPARE(ed->categoryCaption(QStringLiteral("Ctr_Oferta")), QStringLiteral("Oferta"));
        QCOMPARE(f->grid()->objectName(), QStringLiteral("GRD_OFERTAS"));
        QCOMPARE(f->Cubo()->PVG->objectName(), QStringLiteral("PVG_OFERTA"));
    }

    // The chart and list queries of the tithe data module are opened straight from the database,
    // without a screen. The five rows are meant to fall in and out: two in March, one in May, one
    // in the year before and one with no date.
    void reportModuleQueriesTakeTheirRows()
    {
        linha(Dizimo, QStringLiteral("000001"), QStringLiteral("A"), "2026-03-01", QStringLiteral("Dinheiro"), "10");
        linha(Dizimo, QStringLiteral("000002"), QStringLiteral("B"), "2026-03-20", QStringLiteral("Cheque"), "2.5");
        linha(Dizimo, QStringLiteral("000003"), QStringLiteral("C"), "2026-05-02", QStringLiteral("Dinheiro"), "7");
        linha(Dizimo, QStringLiteral("000004"), QStringLiteral("D"), "2025-05-02", QStringLiteral("Dinheiro"), "100");
        linha(Dizimo, QStringLiteral("000005"), QStringLiteral("Sem data"), nullptr, QStringLiteral("Dinheiro"), "1000");
        TDtm_Dizimos dtm;
        // The chart's months of the year, named, in order; rows without a date are left out.
        dtm.abreGrafico(church, 2026);
        QStringList meses;
        QList<Decimal> valores;
        Dataset *q = dtm.Qry_Grafico();
        for (q->first(); !q->eof(); q->next()) {
            meses << q->fieldByName(QStringLiteral("MESEX")).asString();
            valores << q->fieldByName(QStringLiteral("VALOR")).asDecimal();
        }
        QCOMPARE(meses, (QStringList{QStringLiteral("Março"), QStringLiteral("Maio")}));
        // March is 10 + 2.5 = 12.5 and May is 7. The previous year's 100 is outside 2026, and the
        // undated 1000 has no month, so neither is counted.
        QCOMPARE(valores, (QList<Decimal>{dec("12.5"), dec("7")}));
        dtm.abreGraficoDados(church, 2026);
        // Prepared before openAllGroups, the groups are folded: the month headers print, but the
        // per-month count footer does not.
        const QStringList folded = allTexts(dtm.Rel_GrafDizDados.prepare());
        QVERIFY(folded.contains(QStringLiteral("Março")) && folded.contains(QStringLiteral("Maio")));
        QVERIFY(!folded.contains(QStringLiteral("Total de Dizimos: 2")));
        dtm.Rel_GrafDizDados.openAllGroups();
        const QStringList dados = allTexts(dtm.Rel_GrafDizDados.prepare());
        QVERIFY2(dados.contains(QStringLiteral("Total de Dizimos: 2")), qPrintable(dados.join('|')));
        // With the groups open, March prints its two rows as "Total de Dizimos: 2" and its sum in
        // Brazilian format, 12,50.
        QVERIFY(dados.contains(QStringLiteral("Valor Total 12,50")));
        // The main window's list: every row, newest entry first.
        dtm.abreRelatorioSint(church);
        // The list has no year or date filter, so all five rows are in it, including the undated
        // row and the previous year's.
        QCOMPARE(dtm.Qry_RelSint()->recordCount(), 5);
        dtm.Qry_RelSint()->first();
        // The newest entry is first. 000003 has the latest date, so the undated row does not lead
        // the list.
        QCOMPARE(dtm.Qry_RelSint()->fieldByName(QStringLiteral("CDDIZIMO")).asString(), QStringLiteral("000003"));
        const QStringList lista = allTexts(dtm.Rel_DizimoSint.prepare());
        QVERIFY(lista.contains(QStringLiteral("Relatório de Dizimos")));
        QVERIFY(lista.contains(QStringLiteral("TP. Pagamento")));
        QVERIFY(lista.contains(QStringLiteral("02/05/2026")));
        // The undated row's 1000 prints as "1.000,00", with a point for thousands and a comma for
        // cents.
        QVERIFY(lista.contains(QStringLiteral("1.000,00")));
    }

    void changingTheBankEmptiesTheAccount_data() { tipos(); }
    // The seeded row has bank 001 and account 12345. Picking the same bank again must keep the
    // account. Picking 033 must empty the account both in the dataset and in the editor cell, and
    // Gravar must store bank 033 with a null account.
    void changingTheBankEmptiesTheAccount()
    {
        QFETCH(QString, tipo);
        const Tipo &t = tipoDe(tipo);
        linha(t, QStringLiteral("000001"), QStringLiteral("Depósito"), "2026-03-01", QStringLiteral("Depósito"), "10",
              {{QStringLiteral("BANCO"), QStringLiteral("001")}, {QStringLiteral("CONTA_COR"), QStringLiteral("12345")}});
        ScriptedDialogs dialogs;
        auto f = abrir(tipo);
        f->button(QStringLiteral("Btn_Alterar"))->click();
        Dataset *ds = f->mainDataset();
        escolherBanco(*f, QStringLiteral("001")); // the same bank again keeps the account
        QCOMPARE(ds->fieldByName(QStringLiteral("CONTA_COR")).asString(), QStringLiteral("12345"));
        escolherBanco(*f, QStringLiteral("033"));
        QCOMPARE(ds->fieldByName(QStringLiteral("BANCO")).asString(), QStringLiteral("033"));
        QVERIFY(ds->fieldByName(QStringLiteral("CONTA_COR")).isNull());
        QVERIFY(f->editor(0)->cellText(QStringLiteral("Edr_CONTA_COR")).isEmpty());
        f->button(QStringLiteral("Btn_Gravar"))->click();
        QCOMPARE(church->scalar(QStringLiteral("SELECT BANCO FROM %1").arg(t.tabela)).toString(), QStringLiteral("033"));
        QVERIFY(church->scalar(QStringLiteral("SELECT CONTA_COR FROM %1").arg(t.tabela)).isNull());
    }

    // The seeded bank code holds a quote, so the account list works only if the code reaches its
    // query as a bound value. onExec stands in for each dialog's exec. It answers any other dialog
    // with Rejected.
    void accountPickerTakesTheBanksAccounts()
    {
        linha(Dizimo, QStringLiteral("000001"), QStringLiteral("Cheque"), "2026-03-01", QStringLiteral("Cheque"), "10",
              {{QStringLiteral("BANCO"), QStringLiteral("D'Or")}});
        ScriptedDialogs dialogs;
        QStringList listed;
        QString titulo;
        bool cancel = false;
        // For the account search dialog, onExec records its title and every listed CONTA_COR, then
        // clicks Ok or Cancel according to cancel.
        dialogs.onExec = [&](QDialog *d) {
            auto *busca = qobject_cast<TFrm_BuscaTabela *>(d);
            if (!busca)
                return int(QDialog::Rejected);
            titulo = busca->TituloTela;
            Dataset *q = busca->BuscaTabela->Qry_Geral();
            listed.clear();
            for (q->first(); !q->eof(); q->next())
                listed << q->fieldByName(QStringLiteral("CONTA_COR")).asString();
            // The listing loop leaves the cursor at eof. Rewinding to the first row makes Ok take
            // the first listed account, 555.
            q->first();
            QTest::mouseClick(cancel ? busca->Btn_Cancelar : busca->Btn_Ok, Qt::LeftButton);
            // The dialog's result, set by the button clicked, is returned as exec would return it.
            return d->result();
        };
        auto f = abrir(QStringLiteral("Dizimo"));
        QAction *botao = f->editor(0)->findChild<QAction *>(QStringLiteral("Btn_Edr_CONTA_COR"));
        QVERIFY(botao);
        // In browse the account button's action has no effect, so onExec never runs and listed
        // stays empty.
        botao->trigger(); // browsing: the button does nothing
        QVERIFY(listed.isEmpty());
        f->button(QStringLiteral("Btn_Alterar"))->click();
        botao->trigger();
        // The bank's code, quote and all, reached the account query as a value.
        QCOMPARE(listed, QStringList{QStringLiteral("555")});
        QCOMPARE(titulo, QStringLiteral("Selecione a Conta"));
        Dataset *ds = f->mainDataset();
        QCOMPARE(ds->fieldByName(QStringLiteral("CONTA_COR")).asString(), QStringLiteral("555"));
        // A cancelled pick keeps the account, whatever an earlier pick left behind.
        IdCampo = QStringLiteral("67890");
        cancel = true;
        botao->trigger();
        QCOMPARE(ds->fieldByName(QStringLiteral("CONTA_COR")).asString(), QStringLiteral("555"));
        // Without a bank the button does nothing.
        ds->setValue(QStringLiteral("BANCO"), QVariant());
        listed.clear();
        botao->trigger();
        QVERIFY(listed.isEmpty());
        f->button(QStringLiteral("Btn_Cancelar"))->click();
    }

    // The pivot's sums are checked against SQL sums over the same rows. The seven rows spread four
    // payment types over February, March and April, with values down to a cent and one with four
    // decimal places.
    void pivotSumsAreTheDatabaseSums()
    {
        const struct { const char *cd, *dt, *tp, *vl; } rows[] = {
            {"000001", "2026-02-27", "Dinheiro", "100.10"}, {"000002", "2026-03-01", "Cheque", "50.05"},
            {"000003", "2026-03-01", "Dinheiro", "0.01"},   {"000004", "2026-03-08", "Depósito", "1234.5678"},
            {"000005", "2026-03-08", "Dinheiro", "33.33"},  {"000006", "2026-04-02", "Cheque", "0.03"},
            {"000007", "2026-04-02", "Transferência", "7"},
        };
        for (const auto &r : rows)
            linha(Dizimo, QString::fromLatin1(r.cd), QStringLiteral("Dízimo ") + QString::fromLatin1(r.cd), r.dt,
                  QString::fromUtf8(r.tp), r.vl);
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Dizimo"));
        // The list's own filter: entries from March on.
        f->grid()->setColumnFilter(2, QStringLiteral(">=01/03/2026"));
        f->pages()->setCurrentIndex(f->abaCubo());
        PivotGrid *pvg = f->Cubo()->PVG;
        QVERIFY(pvg->isVisible());
        // Moving the payment type into the column area gives one pivot column per type, so the
        // last row holds each type's total.
        QVERIFY(pvg->moveField(QStringLiteral("TP_PGTORPVT_DV"), PivotArea::Column));
        pvg->refresh();
        const QAbstractItemModel *m = pvg->exportModel();
        // The export model ends in the grand-total row, so its index is rowCount minus one.
        const int total = m->rowCount() - 1;
        QCOMPARE(m->index(total, 0).data().toString(), QStringLiteral("Total Geral"));

        // somasSql returns SQL sums per payment type under the given WHERE clause. A type with no
        // rows has no key in the map.
        auto somasSql = [&](const QString &where) {
            Dataset q(church);
            q.setSql(QStringLiteral("SELECT TP_PGTO, SUM(VL_DIZIMO) AS S FROM DIZIMO WHERE %1 GROUP BY TP_PGTO").arg(where));
            q.open();
            QMap<QString, Decimal> out;
            for (q.first(); !q.eof(); q.next())
                out.insert(q.fieldByName(QStringLiteral("TP_PGTO")).asString(), q.fieldByName(QStringLiteral("S")).asDecimal());
            return out;
        };
        // somasCubo reads the grand-total row of the pivot. Only columns headed by a payment type
        // from SharedLists::TpPagto and holding a value are kept, so a type with no rows under the
        // filters is absent here as it is in somasSql. EditRole gives the raw Decimal, not the
        // display text.
        auto somasCubo = [&] {
            QMap<QString, Decimal> out;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString caption = m->headerData(c, Qt::Horizontal).toString();
                const QVariant v = m->index(m->rowCount() - 1, c).data(Qt::EditRole);
                if (SharedLists::TpPagto.contains(caption) && !v.isNull())
                    out.insert(caption, v.value<Decimal>());
            }
            return out;
        };
        // From March on, Dinheiro is 0.01 + 33.33 = 33.34 and Cheque is 50.05 + 0.03 = 50.08.
        // Depósito is 1234.5678 and Transferência is 7.
        QCOMPARE(somasCubo(), somasSql(QStringLiteral("DT_ENTRADA >= '2026-03-01'")));
        // The "Valores" column is found by its header. It must not be column 0, which holds the
        // row captions such as "Total Geral".
        int valores = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Valores"))
                valores = c;
        QVERIFY(valores > 0);
        // The grand total is 33.34 + 50.08 + 1234.5678 + 7 = 1324.9878, compared without rounding.
        QCOMPARE(m->index(total, valores).data(Qt::EditRole).value<Decimal>(),
                 church->scalar(QStringLiteral("SELECT SUM(VL_DIZIMO) FROM DIZIMO WHERE DT_ENTRADA >= '2026-03-01'")).value<Decimal>());

        // The pivot's filter on the entry date narrows the list too, and the sums follow both filters.
        pvg->setExcludedValues(QStringLiteral("DT_ENTRADAPVT_DV"), {QStringLiteral("02/04/2026")});
        pvg->refresh();
        // Six rows date from March on. The two on the excluded day go, leaving 000002 to 000005.
        QCOMPARE(f->grid()->rowCount(), 4);
        // With the excluded day gone, Transferência has no rows and drops from both maps. Cheque
        // falls to 50.05.
        QCOMPARE(somasCubo(), somasSql(QStringLiteral("DT_ENTRADA >= '2026-03-01' AND DT_ENTRADA <> '2026-04-02'")));

        // The printed list shows the same rows.
        QStringList printed;
        // onExec reads the report preview's document, then rejects the dialog, so nothing is
        // printed and no window stays open.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d))
                printed = allTexts(p->Visao->document());
            return int(QDialog::Rejected);
        };
        f->pages()->setCurrentIndex(0);
        f->button(QStringLiteral("Btn_Imprimir"))->click();
        QVERIFY(printed.contains(QStringLiteral("Relatório de Dizimos")));
        QVERIFY(printed.contains(QStringLiteral("000004")));
        // 000004's 1234.5678 prints rounded to two places as "1.234,57". 000001 is out by the list
        // filter and 000006 by the pivot's.
        QVERIFY(printed.contains(QStringLiteral("1.234,57")));
        QVERIFY(!printed.contains(QStringLiteral("000001")));
        QVERIFY(!printed.contains(QStringLiteral("000006")));
    }

    // The summary-type menu opens only on a left click on the value field's button: not on another
    // field's, and not on a right click on the value field's. CampPopPvt then names the field it
    // applies to.
    void summaryMenuOpensOnlyForTheValue()
    {
        linha(Dizimo, QStringLiteral("000001"), QStringLiteral("A"), "2026-03-01", QStringLiteral("Dinheiro"), "10");
        linha(Dizimo, QStringLiteral("000002"), QStringLiteral("B"), "2026-03-02", QStringLiteral("Dinheiro"), "30");
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Dizimo"));
        f->pages()->setCurrentIndex(f->abaCubo());
        TPaginaCubo *cubo = f->Cubo();
        QTest::mouseClick(cubo->PVG->fieldButton(QStringLiteral("CDDIZIMOPVT_DV")), Qt::LeftButton);
        QVERIFY(!cubo->Pmn_TpSoma->isVisible());
        QTest::mouseClick(cubo->PVG->fieldButton(QStringLiteral("VL_DIZIMODPVT_DV")), Qt::RightButton);
        QVERIFY(!cubo->Pmn_TpSoma->isVisible());
        QTest::mouseClick(cubo->PVG->fieldButton(QStringLiteral("VL_DIZIMODPVT_DV")), Qt::LeftButton);
        QVERIFY(cubo->Pmn_TpSoma->isVisible());
        QCOMPARE(cubo->CampPopPvt, QStringLiteral("VL_DIZIMODPVT_DV"));
        cubo->PmniMedia->trigger();
        // QAction::trigger does not close a shown menu, so the test hides it itself.
        cubo->Pmn_TpSoma->hide();
        QCOMPARE(cubo->PVG->summary(QStringLiteral("VL_DIZIMODPVT_DV")), PivotSummary::Average);
        const QAbstractItemModel *m = cubo->PVG->exportModel();
        // With Average, the grand total of the two rows is (10 + 30) / 2 = 20.
        QCOMPARE(m->index(m->rowCount() - 1, m->columnCount() - 1).data(Qt::EditRole).value<Decimal>(), dec("20"));
        // The background paints the totals; the text colour goes to every picture style.
        cubo->Cbx_FundoDtVlr->setCurrentIndex(4);
        QCOMPARE(cubo->PVG->totalBackground(), cubo->Estilos[4].fundo);
        cubo->Cbx_CorTextoDtVlr->setCurrentIndex(3);
        QCOMPARE(cubo->PVG->totalText(), TPaginaCubo::corTexto(3));
        QCOMPARE(cubo->Estilos[0].texto, TPaginaCubo::corTexto(3));
        QCOMPARE(m->index(m->rowCount() - 1, 0).data(Qt::BackgroundRole).value<QBrush>(), cubo->Estilos[4].fundo);
    }

    // The sheet page writes the register's grid to a worksheet in the run's temporary folder when
    // its tab is shown. The file is named after the register, here GradeDizimoPlanilha.xlsx.
    void sheetPageWritesIntoThePrivateFolder()
    {
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Dizimo"));
        TPaginaPlanilha *pagina = f->Planilha();
        const QString arquivo = pagina->arquivoPlanilha();
        QCOMPARE(QFileInfo(arquivo).fileName(), QStringLiteral("GradeDizimoPlanilha.xlsx"));
        // An empty table: no worksheet, an empty sheet.
        f->pages()->setCurrentIndex(f->abaPlanilha());
        // With no rows, showing the tab writes no file and leaves the sheet with zero rows.
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(pagina->Planilha->rowCount(), 0);
        f->pages()->setCurrentIndex(0);

        linha(Dizimo, QStringLiteral("000001"), QStringLiteral("Culto de Ceia"), "2026-03-01", QStringLiteral("Dinheiro"), "1234.5");
        // The row went in through SQL behind the open dataset, so the screen sees it only after
        // refresh.
        f->mainDataset()->refresh();
        f->pages()->setCurrentIndex(f->abaPlanilha());
        QVERIFY(QFile::exists(arquivo));
        // Row 0 holds the captions and row 1 the data. Column 5 holds the value as a Decimal, not
        // as formatted text.
        QCOMPARE(pagina->Planilha->text(0, 1), QStringLiteral("Dizimo"));
        QCOMPARE(pagina->Planilha->text(1, 0), QStringLiteral("000001"));
        QCOMPARE(pagina->Planilha->value(1, 5).value<Decimal>(), dec("1234.5"));

        // The folder is this run's own: under the system's temporary folder, closed to other users.
        const QFileInfo pasta(TPaginaPlanilha::PastaTemp());
        // The folder is named with the prefix "zambrelinora-" directly under QDir::tempPath. Group
        // and other users must hold no permission bit on it.
        QVERIFY(pasta.absoluteFilePath().startsWith(QDir(QDir::tempPath()).absolutePath() + QStringLiteral("/zambrelinora-")));
        QCOMPARE(QFileInfo(arquivo).absolutePath(), pasta.absoluteFilePath());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(!(pasta.permissions() & others));

        // The worksheet lives until the next tab change.
        f->pages()->setCurrentIndex(0);
        // Leaving the tab deletes the worksheet file, while the sheet widget keeps the contents it
        // loaded.
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(pagina->Planilha->text(1, 0), QStringLiteral("000001"));
    }

    // A second run of this same executable is started with ZAMBRE_PASTATEMP_FILHO set, which main
    // turns into the child mode. The child makes its folder, writes a file into it, prints the
    // folder's path and exits. The parent checks that the folder had the prefix, differed from its
    // own and no longer exists once the child has ended.
    void temporaryFolderGoesWithTheRun()
    {
        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMBRE_PASTATEMP_FILHO"), QStringLiteral("1"));
        filho.setProcessEnvironment(env);
        filho.start(QCoreApplication::applicationFilePath(), {});
        // The parent waits up to 60000 ms, sixty seconds, for the child to finish.
        QVERIFY(filho.waitForFinished(60000));
        QCOMPARE(filho.exitCode(), 0);
        // trimmed drops the newline the child's printf adds after the path.
        const QString pasta = QString::fromLocal8Bit(filho.readAllStandardOutput()).trimmed();
        QVERIFY2(pasta.contains(QStringLiteral("/zambrelinora-")), qPrintable(pasta));
        QVERIFY(pasta != TPaginaPlanilha::PastaTemp()); // each run has its own
        QVERIFY2(!QFileInfo::exists(pasta), qPrintable(pasta));
    }

    // The values 1 and 2 are the ExpTipo the export frame must carry for the pivot and the sheet.
    void pageExportsGoThroughThePopup_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("pivot") << 1;
        QTest::newRow("sheet") << 2;
    }
    // On an empty table, the page's export button warns and opens no callout. With two rows, it
    // opens the export frame in the screen's callout. The frame's kind, title and base file name
    // are checked; the base name ends in a space.
    void pageExportsGoThroughThePopup()
    {
        QFETCH(int, tipo);
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Dizimo"));
        QPushButton *botao = tipo == 1 ? f->Cubo()->Btn_ExpGrdDtVl : f->Planilha()->Btn_ExporPlan;
        f->pages()->setCurrentIndex(tipo == 1 ? f->abaCubo() : f->abaPlanilha());
        botao->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Não há Registros para esta operação !!!"));
        QVERIFY(!f->exportCallout()->isOpen());
        f->pages()->setCurrentIndex(0);

        linha(Dizimo, QStringLiteral("000001"), QStringLiteral("Culto de Ceia"), "2026-03-01", QStringLiteral("Dinheiro"), "1234.5");
        linha(Dizimo, QStringLiteral("000002"), QStringLiteral("Ana"), "2026-03-02", QStringLiteral("Cheque"), "0.5");
        // Both rows were inserted behind the open dataset, so refresh is needed before the page
        // shows them.
        f->mainDataset()->refresh();
        f->pages()->setCurrentIndex(tipo == 1 ? f->abaCubo() : f->abaPlanilha());
        botao->click();
        auto *frame = qobject_cast<TFrma_Exporta *>(f->exportCallout()->content());
        QVERIFY(frame);
        QVERIFY(f->exportCallout()->isOpen());
        QCOMPARE(frame->ExpTipo, tipo);
        QCOMPARE(frame->ExpTituloDlg, tipo == 1 ? QStringLiteral("Exportar Cubo de Dizimos") : QStringLiteral("Exportar Planilha de Dizimos"));
        QCOMPARE(frame->ExpFileNameDlg, tipo == 1 ? QStringLiteral("CuboDizimos ") : QStringLiteral("PlanilhaDizimo "));

        QTemporaryDir saida;
        // The scripted save dialog answers with a file in a temporary folder. The following
        // question, whether to open the file, is answered No.
        dialogs.fileAnswers = {saida.filePath(QStringLiteral("export.xlsx"))};
        dialogs.answers = {DialogLayer::No}; // do not open the file
        frame->setItemIndex(1);
        // Btn_ExportaClick returns the path it wrote, which must be the answered one. The file is
        // then read back cell by cell.
        const QString escrito = frame->Btn_ExportaClick();
        QCOMPARE(escrito, saida.filePath(QStringLiteral("export.xlsx")));
        const SheetData sheet = XlsxSheet::read(escrito);
        QStringList textos;
        for (int r = 0; r < sheet.rowCount(); ++r)
            for (int c = 0; c < sheet.columnCount(); ++c)
                if (const SheetCell *cell = sheet.cell(r, c))
                    textos << cell->text();
        QVERIFY2(textos.contains(QStringLiteral("Ana")), qPrintable(textos.join('|')));
        if (tipo == 1) {
            QVERIFY(textos.contains(QStringLiteral("Total Geral")));
            // The pivot's total is 1234.5 + 0.5 = 1235, written with the currency prefix and
            // Brazilian separators.
            QVERIFY(textos.contains(QStringLiteral("R$ 1.235,00")));
        } else {
            QVERIFY(textos.contains(QStringLiteral("Valor do Dizimo")));
        }
        // A second click makes a fresh frame in place of the first.
        QPointer<TFrma_Exporta> primeiro = frame;
        botao->click();
        QVERIFY(!primeiro);
        QVERIFY(qobject_cast<TFrma_Exporta *>(f->exportCallout()->content()));
    }

    // ---- fund-raising and donations: their own words, pages and report --------------------------------------

    void newRegistersNameTheirParts_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("nomes");    // list grid, pivot, sheet, first tab
        QTest::addColumn<QStringList>("captions"); // first tab, list column, value, people, observation, category, sheet's tab
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("arrecadacao") << "Arrecadacao"
                                     << QStringList{"GRD_ARRECADACAO", "PVG_ARRECADACAO", "Planilha_Arrecadacao", "Tab_Arrecadacao"}
                                     << QStringList{"Arrecadações", "Arrecadação", "Valor da Arrecadação", "Pessoas que Arrecadaram",
                                                    "Observação Arrecadação", "Arrecadação", "Arrecadação"}
                                     << "GradeArrecadacaoPlanilha.xlsx";
        QTest::newRow("doacao") << "Doacao" << QStringList{"GRD_DOACAO", "PVG_DOACAO", "Planilha_Doacao", "Tab_Doacao"}
                                << QStringList{"Doações", "Doação", "Valor da Doação", "Pessoas que Doaram", "Observação Doação", "Doação",
                                               "Doação"}
                                << "GradeDoacaoPlanilha.xlsx";
    }
    // Fund-raising and donations name their grid, pivot, sheet, first tab, editor captions,
    // category and worksheet file in their own words.
    void newRegistersNameTheirParts()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, nomes);
        QFETCH(QStringList, captions);
        QFETCH(QString, arquivo);
        const Tipo &t = tipoDe(tipo);
        ScriptedDialogs dialogs;
        auto f = abrir(tipo);
        QCOMPARE(f->grid()->objectName(), nomes[0]);
        QCOMPARE(f->Cubo()->PVG->objectName(), nomes[1]);
        QCOMPARE(f->Planilha()->Planilha->objectName(), nomes[2]);
        QCOMPARE(f->pages()->widget(0)->objectName(), nomes[3]);
        QCOMPARE(f->pages()->tabText(0), captions[0]);
        QCOMPARE(f->grid()->columns().at(1).caption, captions[1]);
        RecordEditor *ed = f->editor(0);
        // mid(3) drops "VL_" from the value column, so VL_ARRECADA gives ARRECADA. The people and
        // observation editors are then Edr_PES_ARRECADA and Edr_OBS_ARRECADA.
        const QString radical = t.valor.mid(3);
        QCOMPARE(ed->captionLabel(QStringLiteral("Edr_") + t.valor)->text(), captions[2]);
        QCOMPARE(ed->captionLabel(QStringLiteral("Edr_PES_") + radical)->text(), captions[3]);
        QCOMPARE(ed->captionLabel(QStringLiteral("Edr_OBS_") + radical)->text(), captions[4]);
        QCOMPARE(ed->categoryCaption(QStringLiteral("Ctr_") + t.sufixo), captions[5]);
        QCOMPARE(f->Planilha()->Pgc_Planilhas->tabText(0), captions[6]);
        QCOMPARE(QFileInfo(f->Planilha()->arquivoPlanilha()).fileName(), arquivo);
    }

    // Each empty-table button warns in the register's words. Alterar and Apagar say "selecionado",
    // Imprimir and Ouvir say "cadastrada", and Exportar uses the shared message.
    void emptyRegisterWarnsInItsWords_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        const char *semRegistros = "Não há Registros para esta operação !!!";
        QTest::newRow("arrecadacao Alterar") << "Arrecadacao" << "Btn_Alterar" << "Não há Arrecadação selecionado para alteração !!!";
        QTest::newRow("arrecadacao Apagar") << "Arrecadacao" << "Btn_Apagar" << "Não há Arrecadação selecionado para apagar !!!";
        QTest::newRow("arrecadacao Imprimir") << "Arrecadacao" << "Btn_Imprimir" << "Não há Arrecadação cadastrada para esta operação !!!";
        QTest::newRow("arrecadacao Ouvir") << "Arrecadacao" << "Btn_Ouvir" << "Não há Arrecadação cadastrada para esta operação !!!";
        QTest::newRow("arrecadacao Exportar") << "Arrecadacao" << "Btn_Exportar" << semRegistros;
        QTest::newRow("doacao Alterar") << "Doacao" << "Btn_Alterar" << "Não há Doação selecionado para alteração !!!";
        QTest::newRow("doacao Apagar") << "Doacao" << "Btn_Apagar" << "Não há Doação selecionado para apagar !!!";
        QTest::newRow("doacao Imprimir") << "Doacao" << "Btn_Imprimir" << "Não há Doação cadastrada para esta operação !!!";
        QTest::newRow("doacao Ouvir") << "Doacao" << "Btn_Ouvir" << "Não há Doação cadastrada para esta operação !!!";
        QTest::newRow("doacao Exportar") << "Doacao" << "Btn_Exportar" << semRegistros;
    }
    // On an empty table, each button must raise exactly one warning, leave the dataset in browse,
    // queue no speech and open no export callout.
    void emptyRegisterWarnsInItsWords()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        // The recorder is cleared so queuedTexts reflects only this screen.
        speech->clear();
        auto f = abrir(tipo);
        f->button(botao)->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
        QCOMPARE(dialogs.requests[0].text, mensagem);
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
        QVERIFY(speech->queuedTexts().isEmpty());
        QVERIFY(!f->exportCallout()->isOpen());
    }

    void deleteAsksInTheRegistersWords_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("pergunta");
        QTest::newRow("arrecadacao yes") << "Arrecadacao" << true << "Deseja realmente apagar a Arrecadação selecionado ???";
        QTest::newRow("arrecadacao no") << "Arrecadacao" << false << "Deseja realmente apagar a Arrecadação selecionado ???";
        QTest::newRow("doacao yes") << "Doacao" << true << "Deseja realmente apagar a Doação selecionado ???";
        QTest::newRow("doacao no") << "Doacao" << false << "Deseja realmente apagar a Doação selecionado ???";
    }
    // With two rows and the second selected, Apagar asks once in the register's words. A Yes
    // removes only that row, leaving one; a No keeps both.
    void deleteAsksInTheRegistersWords()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, sim);
        QFETCH(QString, pergunta);
        const Tipo &t = tipoDe(tipo);
        linha(t, QStringLiteral("000001"), QStringLiteral("Bazar"), "2026-03-01", QStringLiteral("Dinheiro"), "10");
        linha(t, QStringLiteral("000002"), QStringLiteral("Rifa"), "2026-03-02", QStringLiteral("Dinheiro"), "20");
        ScriptedDialogs dialogs;
        // The single scripted answer is used by the one confirmation question.
        dialogs.answers = {sim ? DialogLayer::Yes : DialogLayer::No};
        auto f = abrir(tipo);
        QVERIFY(f->mainDataset()->locate(t.chave, QStringLiteral("000002")));
        f->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
        QCOMPARE(dialogs.requests[0].text, pergunta);
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.tabela)).toInt(), sim ? 1 : 2);
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '000002'").arg(t.tabela, t.chave)).toInt(), sim ? 0 : 1);
    }

    void readAloudSpeaksTheRegistersFields_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("arrecadacao") << "Arrecadacao"
                                     << QStringList{"Arrecadação", "Data de Entrada", "Tipo de Pagamento", "Valor da Arrecadação"};
        QTest::newRow("doacao") << "Doacao" << QStringList{"Doação", "Data de Entrada", "Tipo de Pagamento", "Valor da Doação"};
    }
    // Ouvir reads the current row's fields as caption and value in turn. The captions come at even
    // positions and each value follows its caption.
    void readAloudSpeaksTheRegistersFields()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, captions);
        const Tipo &t = tipoDe(tipo);
        linha(t, QStringLiteral("000001"), QStringLiteral("Bazar da primavera"), "2026-03-01", QStringLiteral("Cheque"), "150");
        ScriptedDialogs dialogs;
        speech->clear();
        auto f = abrir(tipo);
        f->button(QStringLiteral("Btn_Ouvir"))->click();
        QVERIFY(dialogs.requests.isEmpty());
        const QStringList ditos = speech->texts();
        // Four captions, each followed by its value, give eight texts. Position 1 is the
        // description and position 5 the payment type.
        QCOMPARE(ditos.size(), 8);
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(ditos[2 * i], captions[i]);
        QCOMPARE(ditos[1], QStringLiteral("Bazar da primavera"));
        QCOMPARE(ditos[5], QStringLiteral("Cheque"));
        // finishAll marks the recorded speech finished before the screen is destroyed.
        speech->finishAll();
    }

    // The pivot prints upright in fund-raising and across in donations; both sheets print upright, the family's
    // pages across.
    void pageExportsPrintOnTheRegistersPage_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("exporta"); // 0 list, 1 pivot, 2 sheet
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("base");
        const int deitada = QPageLayout::Landscape, empe = QPageLayout::Portrait;
        QTest::newRow("dizimo pivot") << "Dizimo" << 1 << deitada << "Exportar Cubo de Dizimos" << "CuboDizimos ";
        QTest::newRow("dizimo sheet") << "Dizimo" << 2 << deitada << "Exportar Planilha de Dizimos" << "PlanilhaDizimo ";
        QTest::newRow("arrecadacao list") << "Arrecadacao" << 0 << deitada << "Exportar Grade de Arrecadações" << "GradeArrecadacao ";
        QTest::newRow("arrecadacao pivot") << "Arrecadacao" << 1 << empe << "Exportar Cubo de Arrecadações" << "CuboArrecadacao ";
        QTest::newRow("arrecadacao sheet") << "Arrecadacao" << 2 << empe << "Exportar Planilha de Arrecadações" << "PlanilhaArrecadacao ";
        QTest::newRow("doacao list") << "Doacao" << 0 << deitada << "Exportar Grade de Doações" << "GradeDoacao ";
        QTest::newRow("doacao pivot") << "Doacao" << 1 << deitada << "Exportar Cubo de Doações" << "CuboDoacao ";
        QTest::newRow("doacao sheet") << "Doacao" << 2 << empe << "Exportar Planilha de Doações" << "PlanilhaDoacao ";
    }
    // One row is seeded, so the export button opens its frame without the no-records warning. The
    // frame's PDF orientation is compared as the integer value of QPageLayout::Orientation.
    void pageExportsPrintOnTheRegistersPage()
    {
        QFETCH(QString, tipo);
        QFETCH(int, exporta);
        QFETCH(int, pagina);
        QFETCH(QString, titulo);
        QFETCH(QString, base);
        const Tipo &t = tipoDe(tipo);
        linha(t, QStringLiteral("000001"), QStringLiteral("Bazar"), "2026-03-01", QStringLiteral("Dinheiro"), "10");
        ScriptedDialogs dialogs;
        auto f = abrir(tipo);
        // aba and botoes share their index with exporta: 0 is the list page and Btn_Exportar, 1
        // the pivot, 2 the sheet.
        const int aba[] = {0, f->abaCubo(), f->abaPlanilha()};
        QAbstractButton *botoes[] = {f->button(QStringLiteral("Btn_Exportar")), f->Cubo()->Btn_ExpGrdDtVl, f->Planilha()->Btn_ExporPlan};
        f->pages()->setCurrentIndex(aba[exporta]);
        botoes[exporta]->click();
        QVERIFY(dialogs.requests.isEmpty());
        auto *frame = qobject_cast<TFrma_Exporta *>(f->exportCallout()->content());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTipo, exporta);
        QCOMPARE(int(frame->LinkPDF.orientation), pagina);
        QCOMPARE(frame->ExpTituloDlg, titulo);
        QCOMPARE(frame->ExpFileNameDlg, base);
    }

    void newRegistersReportModules_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("relatorios"); // list, chart, chart's rows
        QTest::addColumn<QStringList>("textos");     // list title, its value caption, the rows' value caption, month count
        QTest::newRow("arrecadacao") << "Arrecadacao"
                                     << QStringList{"Rel_ArrecadacaoSint", "Rel_GrafArrecadacao", "Rel_GrafArreDados"}
                                     << QStringList{"Relatório de Arrecadações", "Valor Arrecadação", "Vlr. Arrecadação",
                                                    "Total de Arrecadações: 2"};
        QTest::newRow("doacao") << "Doacao" << QStringList{"Rel_DoacaoSint", "Rel_GrafDoacao", "Rel_GrafDoacDados"}
                                << QStringList{"Relatório de Doações", "Valor Doação", "Valor Doação", "Total de Doações: 2"};
    }
    // The fund-raising and donation data modules are checked for report names, list and chart
    // rows. The four rows are two in March, one in May and one undated.
    void newRegistersReportModules()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, relatorios);
        QFETCH(QStringList, textos);
        const Tipo &t = tipoDe(tipo);
        linha(t, QStringLiteral("000001"), QStringLiteral("A"), "2026-03-01", QStringLiteral("Dinheiro"), "10");
        linha(t, QStringLiteral("000002"), QStringLiteral("B"), "2026-03-20", QStringLiteral("Cheque"), "2.5");
        linha(t, QStringLiteral("000003"), QStringLiteral("C"), "2026-05-02", QStringLiteral("Dinheiro"), "7");
        linha(t, QStringLiteral("000004"), QStringLiteral("Sem data"), nullptr, QStringLiteral("Dinheiro"), "1000");
        std::unique_ptr<TDtm_Receita> dtm;
        if (tipo == QLatin1String("Doacao"))
            dtm = std::make_unique<TDtm_Doacao>();
        else
            dtm = std::make_unique<TDtm_Arrecadacao>();
        // The names are compared in the order list, chart, chart rows.
        QCOMPARE((QStringList{dtm->RelSint.name, dtm->RelGrafico.name, dtm->RelGraficoDados.name}), relatorios);

        // The main window's list: every row, newest entry first, under the register's own captions.
        dtm->abreRelatorioSint(church);
        // The list takes all four rows, the undated one included. 000003, the latest, comes first.
        QCOMPARE(dtm->Qry_RelSint()->recordCount(), 4);
        dtm->Qry_RelSint()->first();
        QCOMPARE(dtm->Qry_RelSint()->fieldByName(t.chave).asString(), QStringLiteral("000003"));
        const QStringList lista = allTexts(dtm->RelSint.prepare());
        QVERIFY2(lista.contains(textos[0]), qPrintable(lista.join('|')));
        QVERIFY(lista.contains(textos[1]));
        // These lists caption the payment column "Pagamento", unlike the tithe list's "TP.
        // Pagamento".
        QVERIFY(lista.contains(QStringLiteral("Pagamento")));
        QVERIFY(!lista.contains(QStringLiteral("TP. Pagamento")));
        QVERIFY(lista.contains(QStringLiteral("02/05/2026")));
        QVERIFY(lista.contains(QStringLiteral("1.000,00")));

        // The chart's rows by month, for the chart screen.
        dtm->abreGraficoDados(church, 2026);
        dtm->RelGraficoDados.openAllGroups();
        const QStringList dados = allTexts(dtm->RelGraficoDados.prepare());
        QVERIFY2(dados.contains(textos[2]), qPrintable(dados.join('|')));
        // With the groups open, March counts its two rows and sums 10 + 2.5, printed "Valor Total
        // 12,50".
        QVERIFY(dados.contains(textos[3]));
        QVERIFY(dados.contains(QStringLiteral("Valor Total 12,50")));
    }

    // With Acesso 1, the pages' export buttons and Btn_Incluir are hidden while Btn_Sair stays.
    // The pivot tab can still be chosen and its value field's button is shown.
    void readOnlyModeHidesThePagesExports()
    {
        linha(Dizimo, QStringLiteral("000001"), QStringLiteral("A"), "2026-03-01", QStringLiteral("Dinheiro"), "10");
        ScriptedDialogs dialogs;
        auto f = abrir(QStringLiteral("Dizimo"), 1);
        QVERIFY(f->Cubo()->Btn_ExpGrdDtVl->isHidden());
        QVERIFY(f->Planilha()->Btn_ExporPlan->isHidden());
        QVERIFY(f->button(QStringLiteral("Btn_Incluir"))->isHidden());
        QVERIFY(!f->button(QStringLiteral("Btn_Sair"))->isHidden());
        // The pages themselves stay usable.
        f->pages()->setCurrentIndex(f->abaCubo());
        QCOMPARE(f->pages()->currentIndex(), f->abaCubo());
        QVERIFY(f->Cubo()->PVG->fieldButton(QStringLiteral("VL_DIZIMODPVT_DV"))->isVisible());
    }
};

// If ZAMBRE_PASTATEMP_FILHO is set, the process runs only the child part of
// temporaryFolderGoesWithTheRun. It runs under a QCoreApplication, with no widgets and no test
// run. Otherwise it builds the QApplication the screens need and runs every test slot through
// QTest::qExec.
int main(int argc, char **argv)
{
    // The child run of temporaryFolderGoesWithTheRun: makes its folder, writes into it, names it and ends.
    if (qEnvironmentVariableIsSet("ZAMBRE_PASTATEMP_FILHO")) {
        QCoreApplication app(argc, argv);
        const QString pasta = TPaginaPlanilha::PastaTemp();
        QFile f(pasta + QStringLiteral("/GradeDizimoPlanilha.xlsx"));
        // A file that cannot be opened returns 1, so the parent's exit-code check fails instead of
        // reading a path.
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("x");
        f.close();
        // The path is the child's only output, and the parent reads it from standard output.
        std::printf("%s\n", qPrintable(pasta));
        return 0;
    }
    QApplication app(argc, argv);
    TestDizimo test;
    // QTEST_SET_MAIN_SOURCE_PATH records this source file's folder for QtTest's test-data lookups.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestDizimo.moc"
