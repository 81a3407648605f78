// The expense register driven through its screen: a new expense's key, date, church and per-user defaults,
// the amount check, the messages on an empty table, the list, editor and pivot as built, a list filter
// narrowing the printed list, the pivot and the sheet, read-only mode, reading aloud, the keys the grids
// swallow, the refused close, and the main window's full report.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "finance/Dtm_Gasto.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "finance/Unt_Gasto.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/Callout.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PivotGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Parses a Latin-1 literal into a Decimal and dereferences the result directly, so each literal
// passed in must be one the parser accepts; the seeding calls use dot-decimal text such as "95.35"
// or "1234.5".
Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// The exact caption expected on every warning dialog; the leading space is part of it, because
// captions are compared with QCOMPARE.
const QString Atencao = QStringLiteral(" Atenção");

} // namespace

// Each test opens a fresh screen with abrir, seeds rows straight into the database with gasto, and
// relies on cleanup to empty the tables again, so no test sees another's rows. The speech member
// is the recording engine whose log readAloudSpeaksTheExpense inspects.
class TestGastos : public ScreenTest
{
    Q_OBJECT
    std::unique_ptr<RecordingSpeechEngine> speech;

    // Access level 0 is the default used by most tests; readOnlyKeepsOnlyTheViewButtons passes 1.
    // The screen is sized, shown and made active so that visibility checks and key clicks reach
    // real widgets. The unique_ptr hands ownership to the test, so the screen is destroyed when
    // each test returns.
    std::unique_ptr<TFrm_Gastos> abrir(int acesso = 0)
    {
        auto f = std::make_unique<TFrm_Gastos>();
        f->Acesso = acesso;
        f->resize(1000, 700);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // Inserts one expense directly, bypassing the screen. The four base columns are always
    // present, and each key of mais adds a column. Every column is bound by a named parameter ":"
    // plus its name, so gasto("000001", "Aluguel", "2026-03-01", "800", {{"TP_PGTO", "Cheque"}})
    // builds "INSERT INTO GASTOS (CDGASTO,IDENTGASTO,DT_GERACAO,VALOR_GASTO,TP_PGTO) VALUES
    // (:CDGASTO,:IDENTGASTO,:DT_GERACAO,:VALOR_GASTO,:TP_PGTO)".
    void gasto(const char *codigo, const QString &ident, const char *data, const char *valor, const QVariantMap &mais = {})
    {
        QStringList colunas{QStringLiteral("CDGASTO"), QStringLiteral("IDENTGASTO"), QStringLiteral("DT_GERACAO"), QStringLiteral("VALOR_GASTO")};
        QVariantMap valores{{QStringLiteral("CDGASTO"), QString::fromLatin1(codigo)},
                            {QStringLiteral("IDENTGASTO"), ident},
                            {QStringLiteral("DT_GERACAO"), QDate::fromString(QString::fromLatin1(data), Qt::ISODate)},
                            {QStringLiteral("VALOR_GASTO"), QVariant::fromValue(dec(valor))}};
        // QVariantMap iterates in key order, so extra columns are appended alphabetically; values
        // are bound by name, so that order does not affect which value lands where.
        for (auto it = mais.cbegin(); it != mais.cend(); ++it) {
            colunas << it.key();
            valores.insert(it.key(), it.value());
        }
        QStringList params;
        for (const QString &c : std::as_const(colunas))
            params << ':' + c;
        church->execute(QStringLiteral("INSERT INTO GASTOS (%1) VALUES (%2)").arg(colunas.join(','), params.join(',')), valores);
    }

private Q_SLOTS:
    // The engine is created before install. The install call fixes user "00007" and the clock at
    // 2026-03-14 10:30, which is the date a new expense must take. The CADPARAMETRO row gives that
    // same user a parameter row.
    void initTestCase()
    {
        speech = std::make_unique<RecordingSpeechEngine>();
        install(QStringLiteral("00007"), QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, VELOCVOZ) VALUES ('00007', 1, 4)"));
    }
    // Teardown runs in the reverse order of setup.
    void cleanupTestCase()
    {
        uninstall();
        speech.reset();
    }
    // Each test starts with no collected errors, so cleanup reports only the errors that test
    // produced.
    void init() { errors.clear(); }
    void cleanup()
    {
        // Removing every expense and every per-user default keeps the next test's new expense from
        // inheriting rows or defaults left by this one.
        church->execute(QStringLiteral("DELETE FROM GASTOS"));
        church->execute(QStringLiteral("DELETE FROM PARAGASTO"));
        // As for a table that never had a row: codes once issued are not issued again.
        church->execute(QStringLiteral("DELETE FROM CODIGOS_EMITIDOS WHERE TABELA = 'GASTOS'"));
        // A failure here prints every collected error, one per line.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // A new expense on an empty table: the first key, today, the church, and the user's non-blank defaults.
    void newExpenseTakesItsValues_data()
    {
        QTest::addColumn<QString>("importancia");
        QTest::addColumn<QVariant>("esperada");
        // Three cases for the importance default: a real value is copied, whitespace only is
        // treated as blank and not copied, and a null column gives no value.
        QTest::newRow("default copied") << QStringLiteral("Urgente") << QVariant(QStringLiteral("Urgente"));
        QTest::newRow("blank default skipped") << QStringLiteral("   ") << QVariant();
        // A null QString is bound as a null QVariant in the insert below, so the column is SQL
        // NULL rather than an empty string.
        QTest::newRow("no default") << QString() << QVariant();
    }
    // The code is 000001 because cleanup cleared both the table and its issued codes. The date is
    // the fixed clock's date, and the church is the installed one. The empty TPDESPESA default
    // ends up null, while " Mensalmente" keeps its leading space, so only wholly blank defaults
    // are skipped. Cancelling leaves no row.
    void newExpenseTakesItsValues()
    {
        QFETCH(QString, importancia);
        QFETCH(QVariant, esperada);
        church->execute(QStringLiteral("INSERT INTO PARAGASTO (CDUSUARIO, IPTITULO, STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO) "
                                       "VALUES ('00007', :I, 'Aberto', ' Mensalmente', '', 'Cheque')"),
                        {{QStringLiteral("I"), importancia.isNull() ? QVariant() : QVariant(importancia)}});
        // Records each dialog the screen asks for in requests, so the test can assert what was
        // shown.
        ScriptedDialogs dialogs;
        auto f = abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Gastos Diversos"));
        f->button(QStringLiteral("Btn_Incluir"))->click();
        Dataset *ds = f->mainDataset();
        QCOMPARE(ds->state(), Dataset::State::Insert);
        QCOMPARE(ds->fieldByName(QStringLiteral("CDGASTO")).asString(), QStringLiteral("000001"));
        QCOMPARE(ds->fieldByName(QStringLiteral("DT_GERACAO")).asDate(), QDate(2026, 3, 14));
        QCOMPARE(ds->fieldByName(QStringLiteral("CDIGREJA")).asString(), QStringLiteral("001"));
        QCOMPARE(ds->value(QStringLiteral("IPTITULO")), esperada);
        QCOMPARE(ds->fieldByName(QStringLiteral("STS_TITULO")).asString(), QStringLiteral("Aberto"));
        QCOMPARE(ds->fieldByName(QStringLiteral("FREQTITULO")).asString(), QStringLiteral(" Mensalmente")); // copied unchanged
        QVERIFY(ds->fieldByName(QStringLiteral("TPDESPESA")).isNull());
        QCOMPARE(ds->fieldByName(QStringLiteral("TP_PGTO")).asString(), QStringLiteral("Cheque"));
        QCOMPARE(f->statusLabel()->text(), QStringLiteral("Inserindo Gasto"));
        // The expected 1 matches the VOZUSAR value seeded for this user in initTestCase.
        QCOMPARE(f->voiceNumber(), 1);
        f->button(QStringLiteral("Btn_Cancelar"))->click();
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM GASTOS")).toInt(), 0);
    }

    void amountMustBeAboveZero_data()
    {
        // Amounts are typed in the screen's format: a comma marks decimals and a dot groups
        // thousands.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0,00" << false;
        QTest::newRow("negative") << "-5,00" << false;
        QTest::newRow("one cent") << "0,01" << true;
        QTest::newRow("thousands") << "1.234,56" << true;
    }
    // An empty, zero or negative amount gives exactly one warning, keeps the dataset in Insert and
    // stores nothing. One cent or more is saved with no dialog, and the screen returns to
    // browsing.
    void amountMustBeAboveZero()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        ScriptedDialogs dialogs;
        auto f = abrir();
        f->button(QStringLiteral("Btn_Incluir"))->click();
        RecordEditor *ed = f->editor(0);
        ed->setCellText(QStringLiteral("Edr_IDENTGASTO"), QStringLiteral("Conta de luz"));
        ed->setCellText(QStringLiteral("Edr_VALOR_GASTO"), typed);
        f->button(QStringLiteral("Btn_Gravar"))->click();
        const QVariant stored = church->scalar(QStringLiteral("SELECT VALOR_GASTO FROM GASTOS"));
        if (kept) {
            QVERIFY(dialogs.requests.isEmpty());
            QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
            // The stored value is checked against Decimal::parse of the same typed text, so this
            // check follows that parser's reading of the comma format.
            QCOMPARE(stored.value<Decimal>(), *Decimal::parse(typed));
            QCOMPARE(church->scalar(QStringLiteral("SELECT IDENTGASTO FROM GASTOS")).toString(), QStringLiteral("Conta de luz"));
            QCOMPARE(f->statusLabel()->text(), QStringLiteral("Consultando Gasto"));
        } else {
            QCOMPARE(dialogs.requests.size(), 1);
            QCOMPARE(dialogs.requests[0].caption, Atencao);
            QCOMPARE(dialogs.requests[0].text, QStringLiteral("É necessário informar o Valor do Gasto."));
            QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
            QCOMPARE(f->mainDataset()->state(), Dataset::State::Insert);
            // With no row saved the scalar query returns an invalid QVariant.
            QVERIFY(!stored.isValid());
            // Cancels so the screen leaves Insert before it is destroyed.
            f->button(QStringLiteral("Btn_Cancelar"))->click();
        }
    }

    // On an empty table every action that needs an expense says so and changes nothing.
    void emptyTableRefusesWithItsMessage_data()
    {
        // Each row pairs a button's object name with the exact warning it must give on an empty
        // table.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("alterar") << "Btn_Alterar" << "Não há Gasto selecionado para alteração !!!";
        QTest::newRow("apagar") << "Btn_Apagar" << "Não há Gasto selecionado para apagar !!!";
        QTest::newRow("ouvir") << "Btn_Ouvir" << "Não há Gasto cadastrado para esta operação !!!";
        QTest::newRow("imprimir") << "Btn_Imprimir" << "Não há Gasto cadastrado para esta operação !!!";
        QTest::newRow("exportar") << "Btn_Exportar" << "Não há Registros para esta operação !!!";
        QTest::newRow("exportar cubo") << "Btn_ExpGrdDtVl" << "Não há Registros para esta operação !!!";
        QTest::newRow("exportar planilha") << "Btn_ExporPlan" << "Não há Registros para esta operação !!!";
    }
    // The refusal must come before any modal dialog opens, before the export callout opens, and
    // before the dataset leaves Browse.
    void emptyTableRefusesWithItsMessage()
    {
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        int modais = 0;
        // Counts every modal dialog run and rejects it, so a wrongly opened preview would show up
        // in modais instead of blocking the test.
        dialogs.onExec = [&](QDialog *) {
            ++modais;
            return int(QDialog::Rejected);
        };
        auto f = abrir();
        QPushButton *b = f->findChild<QPushButton *>(botao);
        QVERIFY(b);
        // Emits clicked directly instead of calling click(), because QAbstractButton::click does
        // nothing on a disabled button; this way every listed button's handler runs even if its
        // page is not the one shown.
        QMetaObject::invokeMethod(b, "clicked", Q_ARG(bool, false));
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, Atencao);
        QCOMPARE(dialogs.requests[0].text, mensagem);
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
        QCOMPARE(modais, 0);
        QVERIFY(!f->exportCallout()->isOpen());
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("restantes");
        // "Yes" removes the selected row and leaves 1 of 2; "No" keeps both.
        QTest::newRow("yes") << int(DialogLayer::Yes) << 1;
        QTest::newRow("no") << int(DialogLayer::No) << 2;
    }
    // Whatever the answer, row 000001 must remain, so only the located row can ever be deleted.
    void deleteAsksFirst()
    {
        QFETCH(int, resposta);
        QFETCH(int, restantes);
        gasto("000001", QStringLiteral("Aluguel"), "2026-03-01", "800");
        gasto("000002", QStringLiteral("Água"), "2026-03-02", "90");
        ScriptedDialogs dialogs;
        // One queued answer for the single confirmation expected.
        dialogs.answers = {resposta};
        auto f = abrir();
        QVERIFY(f->mainDataset()->locate(QStringLiteral("CDGASTO"), QStringLiteral("000002")));
        f->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja realmente apagar o Gasto selecionado ???"));
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM GASTOS")).toInt(), restantes);
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM GASTOS WHERE CDGASTO = '000001'")).toInt(), 1);
    }

    // Checks the screen's static build: the seven list columns in order, the fifteen editor rows,
    // the editor's lists, hints showing long texts, the eight pivot fields with their areas, and
    // the sheet's file name.
    void screenIsBuiltAsDescribed()
    {
        gasto("000001", QStringLiteral("Conserto do telhado"), "2026-03-01", "1500",
              {{QStringLiteral("DESCRICAO"), QStringLiteral("Troca de telhas quebradas na nave")},
               {QStringLiteral("TPTITULO"), QStringLiteral("Prestação de Serviços")},
               {QStringLiteral("OBS_PGTO"), QStringLiteral("Pago em duas vezes")},
               {QStringLiteral("OBS_GERAL"), QStringLiteral("Orçamento aprovado")}});
        ScriptedDialogs dialogs;
        auto f = abrir();
        ListGrid *g = f->grid();
        QStringList captions, fields;
        for (const ListColumn &c : g->columns()) {
            captions << c.caption;
            fields << c.field;
        }
        QCOMPARE(captions, (QStringList{"Código", "Gasto", "Tipo do Gasto", "Importância", "Frequência", "Data do Gasto", "Valor do Gasto"}));
        QCOMPARE(fields, (QStringList{"CDGASTO", "IDENTGASTO", "TPTITULO", "IPTITULO", "FREQTITULO", "DT_GERACAO", "VALOR_GASTO"}));
        RecordEditor *ed = f->editor(0);
        QCOMPARE(ed->rowNames(), (QStringList{"Edr_CDGASTO", "Edr_IDENTGASTO", "Edr_DESCRICAO", "Edr_TPTITULO", "Edr_IPTITULO",
                                              "Edr_STS_TITULO", "Edr_FREQTITULO", "Edr_TPDESPESA", "Edr_DT_GERACAO", "Edr_VALOR_GASTO",
                                              "Edr_QUITADO", "Edr_TP_PGTO", "Edr_DT_PAGTO", "Edr_OBS_PGTO", "Edr_OBS_GERAL"}));
        QCOMPARE(ed->categoryCaption(QStringLiteral("Ctr_Gasto")), QStringLiteral("Gasto"));
        // QStringList::value returns an empty string past the end, so a shorter list fails the
        // comparison instead of crashing.
        QCOMPARE(ed->row(QStringLiteral("Edr_FREQTITULO"))->list.items.value(4), QStringLiteral("Diário"));
        QCOMPARE(ed->row(QStringLiteral("Edr_STS_TITULO"))->list.items, (QStringList{"Aberto", "Pago"}));
        QCOMPARE(ed->row(QStringLiteral("Edr_TPTITULO"))->list.items.size(), 39);
        // Long texts can be read over their rows.
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_DESCRICAO")), QStringLiteral("Troca de telhas quebradas na nave"));
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_TPTITULO")), QStringLiteral("Prestação de Serviços"));
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_OBS_PGTO")), QStringLiteral("Pago em duas vezes"));
        QCOMPARE(ed->rowHint(QStringLiteral("Edr_OBS_GERAL")), QStringLiteral("Orçamento aprovado"));

        // Pivot field names are the column name plus a suffix; DT_GERACAO appears twice, as
        // DT_GERACAOPVT_DV and DT_GERACAORPVT_DV.
        PivotGrid *pvg = f->Cubo()->PVG;
        QCOMPARE(pvg->objectName(), QStringLiteral("PVG_GASTOS"));
        QStringList nomes;
        QList<PivotArea> areas;
        for (int i = 0; i < pvg->fieldCount(); ++i) {
            nomes << pvg->field(i).name;
            areas << pvg->field(i).area;
        }
        QCOMPARE(nomes, (QStringList{"DT_GERACAOPVT_DV", "DT_PAGTOPVT_DV", "CDGASTOPVT_DV", "IDENTGASTOPVT_DV", "DT_GERACAORPVT_DV",
                                     "DT_PAGTORPVT_DV", "TP_PGTORPVT_DV", "VALOR_GASTODPVT_DV"}));
        // Fields 0 and 1 filter, fields 2 to 6 are rows, and field 7, the amount, is the only data
        // field.
        QCOMPARE(areas, (QList<PivotArea>{PivotArea::Filter, PivotArea::Filter, PivotArea::Row, PivotArea::Row, PivotArea::Row,
                                          PivotArea::Row, PivotArea::Row, PivotArea::Data}));
        // Index 6 is TP_PGTORPVT_DV, the payment type, which may sit only in rows or columns and
        // carries four custom totals.
        const PivotField &pagamento = pvg->field(6);
        QCOMPARE(pagamento.caption, QStringLiteral("Tp. Pagamento"));
        QCOMPARE(pagamento.allowedAreas, (QList<PivotArea>{PivotArea::Row, PivotArea::Column}));
        QCOMPARE(pagamento.customTotals, (QList<PivotSummary>{PivotSummary::Min, PivotSummary::Max, PivotSummary::Average, PivotSummary::Sum}));
        // Only the file name is compared, since the sheet's directory is not fixed.
        QCOMPARE(QFileInfo(f->Planilha()->arquivoPlanilha()).fileName(), QStringLiteral("GradeGastoPlanilha.xlsx"));
    }

    // The list's filter narrows the dataset, so the printed list, the pivot and the sheet show the same rows.
    void listFilterNarrowsPrintPivotAndSheet()
    {
        // One February row and three March rows, each with a payment type, so a date filter has
        // something to drop.
        gasto("000001", QStringLiteral("Aluguel de fevereiro"), "2026-02-10", "800", {{QStringLiteral("TP_PGTO"), QStringLiteral("Cheque")}});
        gasto("000002", QStringLiteral("Água de março"), "2026-03-05", "95.35", {{QStringLiteral("TP_PGTO"), QStringLiteral("Dinheiro")}});
        gasto("000003", QStringLiteral("Energia de março"), "2026-03-07", "210.10", {{QStringLiteral("TP_PGTO"), QStringLiteral("Dinheiro")}});
        gasto("000004", QStringLiteral("Internet de março"), "2026-03-09", "99.9", {{QStringLiteral("TP_PGTO"), QStringLiteral("Transferência")}});
        ScriptedDialogs dialogs;
        auto f = abrir();
        // Column 5 is "Data do Gasto" in the caption list checked above. The filter ">=01/03/2026"
        // keeps the three March rows and drops the February one.
        f->grid()->setColumnFilter(5, QStringLiteral(">=01/03/2026"));
        QCOMPARE(f->grid()->rowCount(), 3);

        QStringList printed;
        // Captures every text of the report preview and then rejects the dialog so the test
        // continues.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d))
                printed = allTexts(p->Visao->document());
            return int(QDialog::Rejected);
        };
        f->button(QStringLiteral("Btn_Imprimir"))->click();
        QVERIFY(printed.contains(QStringLiteral("Relatório de Gastos Sintético")));
        QVERIFY(printed.contains(QStringLiteral("Valor do Gasto:")));
        QVERIFY(printed.contains(QStringLiteral("Energia de março")));
        // 210.10 is printed as "210,10", the comma format.
        QVERIFY(printed.contains(QStringLiteral("210,10")));
        QVERIFY(!printed.contains(QStringLiteral("Aluguel de fevereiro")));

        // The pivot is refreshed after switching to its tab. Its bottom-right cell must equal the
        // SQL sum of the March rows: 95.35 + 210.10 + 99.9 = 405.35.
        f->pages()->setCurrentIndex(f->abaCubo());
        PivotGrid *pvg = f->Cubo()->PVG;
        pvg->refresh();
        const QAbstractItemModel *m = pvg->exportModel();
        QCOMPARE(m->index(m->rowCount() - 1, m->columnCount() - 1).data(Qt::EditRole).value<Decimal>(),
                 church->scalar(QStringLiteral("SELECT SUM(VALOR_GASTO) FROM GASTOS WHERE DT_GERACAO >= '2026-03-01'")).value<Decimal>());

        // While the sheet tab is shown its file exists. Row 0 holds captions and the data starts
        // at row 1, so the codes are read from row 1 on.
        f->pages()->setCurrentIndex(f->abaPlanilha());
        Spreadsheet *sheet = f->Planilha()->Planilha;
        QVERIFY(QFile::exists(f->Planilha()->arquivoPlanilha()));
        QCOMPARE(sheet->text(0, 1), QStringLiteral("Gasto"));
        QStringList codigos;
        for (int r = 1; r < sheet->rowCount(); ++r)
            codigos << sheet->text(r, 0);
        QCOMPARE(codigos, (QStringList{"000002", "000003", "000004"}));
        // Leaving the sheet tab removes its file.
        f->pages()->setCurrentIndex(0);
        QVERIFY(!QFile::exists(f->Planilha()->arquivoPlanilha()));
    }

    void pageExportsGoThroughThePopup_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("link");
        // Type 1 is the pivot and 2 is the sheet. The base file names end with a space, which the
        // exact comparison requires.
        QTest::newRow("pivot") << 1 << "Exportar Cubo de Gastos" << "CuboGastos " << "Cubo de Datas e Valores";
        QTest::newRow("sheet") << 2 << "Exportar Planilha de Gastos" << "PlanilhaGasto " << "Exportar Planilha de Gastos";
    }
    void pageExportsGoThroughThePopup()
    {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(QString, base);
        QFETCH(QString, link);
        gasto("000001", QStringLiteral("Aluguel"), "2026-03-01", "800");
        ScriptedDialogs dialogs;
        auto f = abrir();
        // The page is selected before its export button is clicked.
        f->pages()->setCurrentIndex(tipo == 1 ? f->abaCubo() : f->abaPlanilha());
        (tipo == 1 ? f->Cubo()->Btn_ExpGrdDtVl : f->Planilha()->Btn_ExporPlan)->click();
        // qobject_cast yields null unless the callout holds a TFrma_Exporta, which the QVERIFY
        // then reports.
        auto *frame = qobject_cast<TFrma_Exporta *>(f->exportCallout()->content());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTipo, tipo);
        QCOMPARE(frame->ExpTituloDlg, titulo);
        QCOMPARE(frame->ExpFileNameDlg, base);
        QCOMPARE(frame->LinkPDF.pdfTitle, link);
        QCOMPARE(frame->LinkPDF.orientation, QPageLayout::Landscape);
        // The list's own export.
        f->pages()->setCurrentIndex(0);
        // The list export reuses the same callout, so its content is fetched again before
        // checking.
        f->button(QStringLiteral("Btn_Exportar"))->click();
        frame = qobject_cast<TFrma_Exporta *>(f->exportCallout()->content());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTituloDlg, QStringLiteral("Exportar Grade de Gastos"));
        QCOMPARE(frame->ExpFileNameDlg, QStringLiteral("GradeGasto "));
        QCOMPARE(frame->LinkPDF.pdfTitle, QStringLiteral("Exportar Grade de Gastos"));
    }

    // With access 1, nine editing, printing and export buttons are hidden while exit, close-editor
    // and listen stay visible. findChild is used for the hidden ones, and each failure message
    // names the button.
    void readOnlyKeepsOnlyTheViewButtons()
    {
        gasto("000001", QStringLiteral("Aluguel"), "2026-03-01", "800");
        ScriptedDialogs dialogs;
        auto f = abrir(1);
        for (const char *oculto : {"Btn_Incluir", "Btn_Alterar", "Btn_Apagar", "Btn_Gravar", "Btn_Cancelar", "Btn_Imprimir", "Btn_Exportar",
                                   "Btn_ExpGrdDtVl", "Btn_ExporPlan"})
            QVERIFY2(f->findChild<QPushButton *>(QLatin1String(oculto))->isHidden(), oculto);
        for (const char *visivel : {"Btn_Sair", "Btn_FechaEdicao", "Btn_Ouvir"})
            QVERIFY2(!f->button(QLatin1String(visivel))->isHidden(), visivel);
        // A double click still shows the expense, read-only.
        Q_EMIT f->grid()->doubleClicked();
        QVERIFY(f->editPanel()->isVisible());
        QVERIFY(!f->editor(0)->isEditing());
        // Calling the insert handler directly, past the hidden button, still leaves the dataset
        // browsing.
        f->Btn_IncluirClick();
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
    }

    void readAloudSpeaksTheExpense()
    {
        gasto("000001", QStringLiteral("Conta de água"), "2026-03-01", "95.5",
              {{QStringLiteral("TPTITULO"), QStringLiteral("Água")}, {QStringLiteral("IPTITULO"), QStringLiteral("Obrigatório")},
               {QStringLiteral("FREQTITULO"), QStringLiteral("Mensalmente")}});
        ScriptedDialogs dialogs;
        auto f = abrir();
        // The log is cleared so only what this click speaks is checked.
        speech->log.clear();
        f->button(QStringLiteral("Btn_Ouvir"))->click();
        QStringList ditos;
        for (const Utterance &u : std::as_const(speech->log))
            ditos << u.text;
        const QString tudo = ditos.join(' ');
        // Each label and its value must appear somewhere in the joined speech; fromUtf8 is needed
        // because the literals carry accented letters.
        for (const char *parte : {"Gasto", "Conta de água", "Data do Gasto", "Tipo do Gasto", "Água", "Importância", "Obrigatório",
                                  "Frequência", "Mensalmente", "Valor do Gasto"})
            QVERIFY2(tudo.contains(QString::fromUtf8(parte)), qPrintable(tudo));
    }

    void gridAndEditorSwallowTheirKeys_data()
    {
        // Each key, sent once to the grid and once to the editor, must change nothing: Delete
        // deletes no row, Insert starts no insert, Escape closes nothing, and no dialog appears.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
        QTest::newRow("ctrl+delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
        QTest::newRow("insert") << int(Qt::Key_Insert) << int(Qt::NoModifier);
        QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void gridAndEditorSwallowTheirKeys()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        gasto("000001", QStringLiteral("Aluguel"), "2026-03-01", "800");
        ScriptedDialogs dialogs;
        auto f = abrir();
        // The grid's view() widget receives the key, not the grid wrapper.
        QTest::keyClick(f->grid()->view(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTest::keyClick(f->editor(0), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QVERIFY(f->isVisible());
        QCOMPARE(f->mainDataset()->state(), Dataset::State::Browse);
        QCOMPARE(church->scalar(QStringLiteral("SELECT COUNT(*) FROM GASTOS")).toInt(), 1);
        QVERIFY(dialogs.requests.isEmpty());
    }

    // While inserting, close() is refused silently with no dialog; after cancelling it succeeds.
    void closeIsRefusedWhileEditing()
    {
        ScriptedDialogs dialogs;
        auto f = abrir();
        f->button(QStringLiteral("Btn_Incluir"))->click();
        QVERIFY(!f->close());
        QVERIFY(f->isVisible());
        QVERIFY(dialogs.requests.isEmpty());
        f->button(QStringLiteral("Btn_Cancelar"))->click();
        QVERIFY(f->close());
        // After closing, the global Frm_Gastos must be either null or this same screen.
        QVERIFY(!Frm_Gastos || Frm_Gastos == f.get());
    }

    // The main window's report: every expense with its fuller band, latest first.
    void mainWindowReportListsEveryExpense()
    {
        // A January row and a March row that is paid, has a payment date and a description, so the
        // report's fuller band has values to print.
        gasto("000001", QStringLiteral("Aluguel"), "2026-01-10", "800", {{QStringLiteral("TPDESPESA"), QStringLiteral("Despesas Fixas")}});
        gasto("000002", QStringLiteral("Seguro do templo"), "2026-03-02", "1234.5",
              {{QStringLiteral("QUITADO"), QStringLiteral("Sim")}, {QStringLiteral("DT_PAGTO"), QDate(2026, 3, 3)},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Apólice anual")}});
        // Opens the module's own query on the test connection; its first row is 000002, the later
        // date, which shows the latest-first order before the report runs.
        TDtm_Gasto modulo(church);
        modulo.Qry_Gasto.setSql(TDtm_Gasto::SqlGasto);
        modulo.Qry_Gasto.open();
        modulo.Qry_Gasto.first();
        QCOMPARE(modulo.Qry_Gasto.fieldByName(QStringLiteral("CDGASTO")).asString(), QStringLiteral("000002"));
        // The query is closed before the report is printed.
        modulo.Qry_Gasto.close();

        ScriptedDialogs dialogs;
        QStringList printed;
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d))
                printed = allTexts(p->Visao->document());
            return int(QDialog::Rejected);
        };
        // Runs the report with a null owner; the preview is caught by onExec above.
        ImprimirRelGasto(nullptr);
        // Labels and values must appear as printed: the date as 03/03/2026, 1234.5 as "1.234,50",
        // and a single page as "1 de 1".
        for (const char *texto : {"Relatório de Gastos", "Tipo de Despesa:", "Importância:", "Quitado:", "Descrição:", "Dt. Pagamento:",
                                  "Despesas Fixas", "Apólice anual", "03/03/2026", "1.234,50", "Seguro do templo", "Aluguel", "1 de 1"})
            QVERIFY2(printed.contains(QString::fromUtf8(texto)), texto);
        // The later expense is printed before the earlier one.
        QVERIFY(printed.indexOf(QStringLiteral("Seguro do templo")) < printed.indexOf(QStringLiteral("Aluguel")));
    }
};

// Because the class declares Q_OBJECT inside this .cpp, the moc output included below is required
// for the test slots to register.
QTEST_MAIN(TestGastos)
#include "TestGastos.moc"
