// The six money charts: what they share (exact monthly sums of the year's dated rows, the table grouped by
// month, the hint, the two reports, reading aloud, an empty year) for each kind, and what differs (the
// generation date of titles and expenses, the title chart's columns and spoken fields, a chart click under
// the month filter, another year).
#include "ScreenTest.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_Grafico.h"
#include "finance/GroupedList.h"
#include "finance/Unt_GrafFinancas.h"
#include "finance/Unt_Grafico.h"
#include "platform/report/BandReport.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ErrorReport.h"
#include "platform/Error.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// Parses a decimal literal and dereferences the parse result without a check, so it is only given
// well-formed literals written in these tests.
Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// One kind as a test sees it.
struct Tipo
{
    // The data-row tag that kinds_data gives each kind and that tipo() looks up.
    QString nome;
    // Builds a new, unshown window of this kind; abrir takes ownership of it.
    std::function<TFrm_Grafico *()> criar;
    // The table, code, description, amount and counted-date columns that linha fills for each
    // inserted row.
    QString tabela, chave, ident, valor, data;
    // The expected window title, table tab text, report title prefix (the year is appended) and
    // the label before a month's row count in the printed list.
    QString caption, aba, tituloRelatorio, totalDados;
    // Captions that must all appear in the spoken text of a fully filled row; their count is
    // compared with the form's spoken fields.
    QStringList falaCaptions;
};

// A function-local static, built on first call and shared by every test. Titles and expenses count
// by DT_GERACAO and the other four kinds by DT_ENTRADA.
const QList<Tipo> &tipos()
{
    static const QList<Tipo> t{
        {"dizimos", [] { return new TFrm_GrafDizimo; }, "DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "DT_ENTRADA",
         "Gráfico de Dizimos", "Dizimos", "Gráfico de Dizimos Ano de ", "Total de Dizimos:", {"Dizimo", "Valor", "Cadastrado Em"}},
        {"ofertas", [] { return new TFrm_GrafOferta; }, "OFERTA", "CDOFERTA", "IDENTOFERTA", "VL_OFERTA", "DT_ENTRADA",
         "Gráfico de Ofertas", "Ofertas", "Gráfico de Ofertas Ano de ", "Total de Ofertas:", {"Oferta", "Valor", "Cadastrado Em"}},
        {"doacoes", [] { return new TFrm_GrafDoacao; }, "DOACAO", "CDDOACAO", "IDENTDOACAO", "VL_DOACAO", "DT_ENTRADA",
         "Gráfico de Doações", "Doações", "Gráfico de Doações Ano de ", "Total de Doações:", {"Doação", "Valor", "Cadastrado Em"}},
        {"arrecadacoes", [] { return new TFrm_GrafArrecadacao; }, "ARRECADACAO", "CDARRECADA", "IDENTARRECADA", "VL_ARRECADA",
         "DT_ENTRADA", "Gráfico de Arrecadações", "Arrecadações", "Gráfico de Arrecadações Ano de ", "Total de Arrecadações:",
         {"Arrecadação", "Valor", "Cadastrado Em"}},
        {"titulos", [] { return new TFrm_GrafTitulo; }, "CTSPAG", "CDCONTA", "IDENTTITULO", "VL_ORIGINAL", "DT_GERACAO",
         "Gráfico de Títulos a Pagar", "Títulos", "Gráfico de Títulos Ano de ", "Total de Títulos:",
         {"Título", "Data de Geração", "Valor Original", "Valor Pago", "Parcelado", "Numero de Parcelas"}},
        {"gastos", [] { return new TFrm_GrafGasto; }, "GASTOS", "CDGASTO", "IDENTGASTO", "VALOR_GASTO", "DT_GERACAO",
         "Gráfico de Gastos", "Gastos", "Gráfico de Gastos Ano de ", "Total de Gastos:", {"Gasto", "Valor", "Gerado Em"}},
    };
    return t;
}

const Tipo &tipo(const QString &nome)
{
    // A linear search over the six kinds. An unknown name stops the run through qFatal instead of
    // returning an invalid reference.
    for (const Tipo &t : tipos())
        if (t.nome == nome)
            return t;
    qFatal("unknown kind");
}

QPieSeries *pizza(TFrm_Grafico &f)
{
    // GRV_GRAFICO is cast to QChartView to reach its chart. Only the first series is considered.
    const auto series = qobject_cast<QChartView *>(f.GRV_GRAFICO)->chart()->series();
    // Returns null when there is no series or the first one is not a pie. Callers dereference the
    // result directly, so they only use it for years that have rows.
    return series.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(series.first());
}

} // namespace

// The base class supplies church, install/uninstall, the errors list and allTexts. Every test
// reads the rows written once in initTestCase, so a test that changes them has to undo the change.
class TestGrafFinancas : public ScreenTest
{
    Q_OBJECT

    std::unique_ptr<TFrm_Grafico> abrir(const Tipo &t, int ano)
    {
        // The year is set before show(). The tests read the chart for that year as soon as this
        // returns.
        std::unique_ptr<TFrm_Grafico> f(t.criar());
        f->pAno = ano;
        // A fixed size gives the chart a real drawing area, which the pixel count in
        // areaOfOneMonthIsDrawn depends on.
        f->resize(900, 600);
        f->show();
        return f;
    }

    // Inserts one row into the kind's table. A null date leaves the date column null, which makes
    // the undated row. The extra columns serve the title table's own fields.
    void linha(const Tipo &t, const char *codigo, const char *ident, const char *valor, const char *data, const QVariantMap &mais = {})
    {
        // The column names and the placeholders below are built from this one list in the same
        // order, so each name lines up with its placeholder.
        QStringList colunas{t.chave, t.ident, t.valor, t.data};
        QVariantMap v{{t.chave, QString::fromLatin1(codigo)},
                      {t.ident, QString::fromUtf8(ident)},
                      {t.valor, QVariant::fromValue(dec(valor))},
                      {t.data, data ? QVariant(QDate::fromString(QString::fromLatin1(data), Qt::ISODate)) : QVariant()}};
        for (auto it = mais.cbegin(); it != mais.cend(); ++it) {
            colunas << it.key();
            v.insert(it.key(), it.value());
        }
        // Each placeholder is the column name prefixed with a colon. The values are keyed by the
        // bare name, the same binding generationDateDecides uses with :D and key D.
        QStringList params;
        for (const QString &c : std::as_const(colunas))
            params << ':' + c;
        // For dizimos without extras this becomes INSERT INTO DIZIMO
        // (CDDIZIMO,IDENTDIZIMO,VL_DIZIMO,DT_ENTRADA) VALUES
        // (:CDDIZIMO,:IDENTDIZIMO,:VL_DIZIMO,:DT_ENTRADA).
        church->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.tabela, colunas.join(','), params.join(',')), v);
    }

    void kinds_data()
    {
        // One data row per kind, tagged by its name. The *_data slots share it so each test runs
        // once for each of the six kinds.
        QTest::addColumn<QString>("nome");
        for (const Tipo &t : tipos())
            QTest::newRow(qPrintable(t.nome)) << t.nome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fixes the clock at 2025-08-20. That makes 2025 the current year, the one an empty answer
        // selects in anotherYear.
        install(QStringLiteral("00000"), QDateTime(QDate(2025, 8, 20), QTime(9, 0)));
        // The same rows in every table: two March rows whose sum a double would not keep exact, a zero May, an
        // October row, a row of another year and one without a date.
        for (const Tipo &t : tipos()) {
            // Only titles get the extra columns: the first March title is settled and fully
            // described, the second is only marked open.
            const bool titulo = t.tabela == QLatin1String("CTSPAG");
            // Codes are inserted out of order (000004 before 000002). The tests expecting 000002
            // as March's first row therefore check ordering by code, not by insertion.
            linha(t, "000004", "Quarta", "0.1", "2024-03-20",
                  titulo ? QVariantMap{{"STS_TITULO", "Pago"}, {"VALOR_PAGO", QVariant::fromValue(dec("0.1"))},
                                       {"TPTITULO", "Fixo"}, {"PARCELADO", "Não"}, {"NM_PARCELAS", 1}}
                         : QVariantMap{});
            linha(t, "000002", "Segunda", "0.2", "2024-03-05", titulo ? QVariantMap{{"STS_TITULO", "Aberto"}} : QVariantMap{});
            linha(t, "000003", "Terceira", "0", "2024-05-31");
            // 1234.5678 is rounded for display, so it is shown as R$ 1.234,57.
            linha(t, "000001", "Primeira", "1234.5678", "2024-10-01");
            linha(t, "000005", "Outro ano", "50", "2023-03-10");
            linha(t, "000006", "Sem data", "1000", nullptr);
        }
    }
    void cleanupTestCase()
    {
        uninstall();
    }
    // Each test starts with no collected errors. Any error recorded during the test fails it in
    // cleanup, with all messages joined.
    void init() { errors.clear(); }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void monthlySumsAreExact_data() { kinds_data(); }
    void monthlySumsAreExact()
    {
        QFETCH(QString, nome);
        const Tipo &t = tipo(nome);
        ScriptedDialogs dialogs;
        auto f = abrir(t, 2024);
        QCOMPARE(f->windowTitle(), t.caption);
        QCOMPARE(f->GRD->tabText(TFrm_Grafico::NivelTabela), t.aba);
        // The window opens on the chart tab.
        QCOMPARE(f->GRD->currentIndex(), int(TFrm_Grafico::NivelGrafico));
        // A zero month still has its category; the other year and the undated row are nowhere.
        QCOMPARE(f->categorias(), (QStringList{"Março", "Maio", "Outubro"}));
        // 0.1 + 0.2 stays exactly 0.3 in Decimal. The zero May row is kept as a value of 0.
        QCOMPARE(f->valores(), (QList<Decimal>{dec("0.3"), dec("0"), dec("1234.5678")}));
        QCOMPARE(pizza(*f)->count(), 3);
        // The hint is looked up by slice index and shown in Brazilian money format with two
        // decimals.
        QCOMPARE(f->HintnaPizza(0), QStringLiteral("Março = R$ 0,30"));
        QCOMPARE(f->HintnaPizza(2), QStringLiteral("Outubro = R$ 1.234,57"));

        GroupedList *list = f->GRV_Tabela;
        // The list's object name is derived from the form description's grade name.
        QCOMPARE(list->objectName(), QStringLiteral("GRV_") + f->descricao().grade);
        QCOMPARE(list->groupCount(), 3);
        // A group's text carries its row count: March holds 000002 and 000004.
        QCOMPARE(list->groupText(0), QStringLiteral("Março (2)"));
        QCOMPARE(list->groupText(2), QStringLiteral("Outubro (1)"));
        // Arguments are group, row and column. March's first row is 000002 although it was
        // inserted second.
        QCOMPARE(list->cellText(0, 0, 0), QStringLiteral("000002"));
        // Four rows remain: two in March and one each in May and October. The 2023 row and the
        // undated row are not loaded.
        QCOMPARE(f->Grafico()->Qry_Geral1()->recordCount(), 4);
    }

    void chartReportNamesItsLegend_data() { kinds_data(); }
    void chartReportNamesItsLegend()
    {
        QFETCH(QString, nome);
        const Tipo &t = tipo(nome);
        ScriptedDialogs dialogs;
        auto f = abrir(t, 2024);
        // The report is a reference obtained from the module. The module is held in scope for the
        // whole test so the reference stays usable.
        std::unique_ptr<RelatorioGrafico> modulo = f->descricao().relatorios(church);
        BandReport &rel = modulo->abre(2024, false);
        auto *grafico = dynamic_cast<ChartObject *>(rel.findObject(QStringLiteral("Grafico")));
        QVERIFY(grafico);
        QCOMPARE(grafico->legendTitle, t.aba);
    }

    void clickGoesToTheMonthsFirstRow_data() { kinds_data(); }
    void clickGoesToTheMonthsFirstRow()
    {
        QFETCH(QString, nome);
        const Tipo &t = tipo(nome);
        ScriptedDialogs dialogs;
        auto f = abrir(t, 2024);
        // Emitting clicked on the first slice stands in for a mouse click on March.
        Q_EMIT pizza(*f)->slices().at(0)->clicked();
        QCOMPARE(f->GRD->currentIndex(), int(TFrm_Grafico::NivelTabela));
        // On the table tab the button panel is shown but the report button is not.
        QVERIFY(f->Pnl_Botoes->isVisibleTo(f.get()));
        QVERIFY(!f->Btn_GeraRel->isVisibleTo(f.get()));
        // The click leaves the current row on March's first row by code.
        QCOMPARE(f->Grafico()->Qry_Geral1()->fieldByName(t.chave).asString(), QStringLiteral("000002"));
    }

    void reportsPrintTheYear_data() { kinds_data(); }
    void reportsPrintTheYear()
    {
        QFETCH(QString, nome);
        const Tipo &t = tipo(nome);
        ScriptedDialogs dialogs;
        QStringList printed;
        QStringList folded;
        // Intercepts every modal dialog. For the report preview it records the text before and
        // after unfolding, then rejects so the click returns.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d)) {
                // The months come folded; the user opens them with a click each.
                folded = allTexts(p->Visao->document());
                // Opening the groups only takes effect in the document once the report is shown
                // again.
                p->Visao->report()->openAllGroups();
                p->Visao->showReport(p->Visao->report());
                printed = allTexts(p->Visao->document());
            }
            return int(QDialog::Rejected);
        };
        auto f = abrir(t, 2024);
        f->Btn_GeraRel->click();
        // The first printed text is the title prefix followed by the year, e.g. "Gráfico de
        // Dizimos Ano de 2024".
        QCOMPARE(printed.value(0), t.tituloRelatorio + QStringLiteral("2024"));

        // The list prints every month of the year even with the table narrowed to one.
        f->GRV_GRAFICOValueClick(QStringLiteral("Outubro"));
        f->Btn_Filtro->click();
        QCOMPARE(f->GRV_Tabela->groupCount(), 1);
        printed.clear();
        f->Btn_Imprimir->click();
        QCOMPARE(printed.value(0), t.tituloRelatorio + QStringLiteral("2024"));
        QVERIFY2(printed.contains(QStringLiteral("Março")) && printed.contains(QStringLiteral("Outubro")), qPrintable(printed.join('|')));
        // The month's row count, e.g. "Total de Dizimos: 2" for March, appears only after the
        // groups are opened.
        QVERIFY2(printed.contains(t.totalDados + QStringLiteral(" 2")), qPrintable(printed.join('|')));
        QVERIFY(folded.contains(QStringLiteral("Março")) && !folded.contains(t.totalDados + QStringLiteral(" 2")));
        // March's total prints as 0,30 from 0.1 + 0.2.
        QVERIFY(printed.contains(QStringLiteral("Valor Total 0,30")));
        QVERIFY(!printed.contains(QStringLiteral("Sem data")) && !printed.contains(QStringLiteral("Outro ano")));
        // Back from the preview: the chart of the same year.
        QCOMPARE(f->GRD->currentIndex(), int(TFrm_Grafico::NivelGrafico));
        // Printing does not change the selected year.
        QCOMPARE(f->pAno, 2024);
    }

    void readsTheCurrentRowAloud_data() { kinds_data(); }
    void readsTheCurrentRowAloud()
    {
        QFETCH(QString, nome);
        const Tipo &t = tipo(nome);
        ScriptedDialogs dialogs;
        // Records what is spoken instead of producing sound. It is created before the window so
        // the Btn_Ouvir click below is captured.
        RecordingSpeechEngine engine;
        auto f = abrir(t, 2024);
        // The March row with every field filled (empty fields are not spoken).
        f->GRV_GRAFICOValueClick(QStringLiteral("Março"));
        // Moves to 000004, the March row whose title fields are all filled.
        QVERIFY(f->Grafico()->Qry_Geral1()->locate(t.chave, QStringLiteral("000004")));
        f->Btn_Ouvir->click();
        const QString spoken = engine.texts().join(' ');
        QVERIFY2(spoken.contains(QStringLiteral("Quarta")), qPrintable(spoken));
        for (const QString &caption : t.falaCaptions)
            QVERIFY2(spoken.contains(caption), qPrintable(caption + QStringLiteral(": ") + spoken));
        // Equal counts mean every spoken field has its caption checked in the loop above.
        QCOMPARE(f->descricao().falaCampos.size(), t.falaCaptions.size());
    }

    void emptyYearDoesNothing_data() { kinds_data(); }
    void emptyYearDoesNothing()
    {
        QFETCH(QString, nome);
        const Tipo &t = tipo(nome);
        ScriptedDialogs dialogs;
        RecordingSpeechEngine engine;
        // Counts every modal dialog opened; each one is rejected at once.
        int shown = 0;
        dialogs.onExec = [&](QDialog *) {
            ++shown;
            return int(QDialog::Rejected);
        };
        // No row has a 2010 date at this point; generationDateDecides runs later and clears its
        // 2010 dates afterwards.
        auto f = abrir(t, 2010);
        QVERIFY(f->categorias().isEmpty());
        QCOMPARE(f->GRV_Tabela->groupCount(), 0);
        f->Btn_GeraRel->click();
        // Switches tabs by hand, since with no slices there is nothing to click on the chart.
        f->GRD->setCurrentIndex(TFrm_Grafico::NivelTabela);
        f->Btn_Imprimir->click();
        f->Btn_Ouvir->click();
        f->Btn_Filtro->click();
        // With no rows, none of the buttons opened a dialog, asked for a message, spoke anything
        // or set a month filter.
        QCOMPARE(shown, 0);
        QVERIFY(dialogs.requests.isEmpty());
        QVERIFY(engine.log.isEmpty());
        QVERIFY(f->GRV_Tabela->groupFilter().isEmpty());
    }

    // Titles and expenses count by their generation date whatever their other dates; a settled and an open
    // title of one month add up alike.
    void generationDateDecides_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("outraData");
        // The second column names the other date that must not affect the chart.
        QTest::newRow("gastos") << QStringLiteral("gastos") << QStringLiteral("DT_PAGTO");
        QTest::newRow("titulos") << QStringLiteral("titulos") << QStringLiteral("DT_VENC");
    }
    void generationDateDecides()
    {
        QFETCH(QString, nome);
        QFETCH(QString, outraData);
        const Tipo &t = tipo(nome);
        // Moves the other date of every row in the shared table to 2010.
        church->execute(QStringLiteral("UPDATE %1 SET %2 = :D").arg(t.tabela, outraData), {{"D", QDate(2010, 6, 1)}});
        ScriptedDialogs dialogs;
        auto f = abrir(t, 2024);
        QCOMPARE(f->categorias(), (QStringList{"Março", "Maio", "Outubro"}));
        // March sums to 0.3 for titles as well, where one March title is settled and the other
        // open.
        QCOMPARE(f->valores().first(), dec("0.3"));
        // 2010 stays empty, so the other date never places a row in a year.
        auto empty = abrir(t, 2010);
        QVERIFY(empty->categorias().isEmpty());
        // Sets the column back to null so later tests do not see the 2010 dates.
        church->execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(t.tabela, outraData));
    }

    void titleTableShowsMoreThanItPrints()
    {
        ScriptedDialogs dialogs;
        QStringList printed;
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d))
                printed = allTexts(p->Visao->document());
            return int(QDialog::Rejected);
        };
        auto f = abrir(tipo(QStringLiteral("titulos")), 2024);
        GroupedList *list = f->GRV_Tabela;
        QStringList captions;
        // Collects the captions in column order.
        for (const ListColumn &c : list->columns())
            captions << c.caption;
        QCOMPARE(captions, (QStringList{"Código", "Titulo", "Tipo do Título", "Dt. Geração", "Valor Original", "Valor Pago",
                                        "Parcelado", "Nº Parcelas"}));
        // March's rows by code: the open title first, then the settled one with its payment shown.
        QCOMPARE(list->cellText(0, 1, 2), QStringLiteral("Fixo"));
        QCOMPARE(list->cellText(0, 1, 7), QStringLiteral("1"));
        f->Btn_Imprimir->click();
        QVERIFY(printed.contains(QStringLiteral("Valor Original")));
        // The printed list has no type column: neither its caption nor a value appears.
        QVERIFY(!printed.contains(QStringLiteral("Tipo do Título")) && !printed.contains(QStringLiteral("Fixo")));
    }

    void tableFiltersFindsAndTotalsItsMonths()
    {
        ScriptedDialogs dialogs;
        auto f = abrir(tipo(QStringLiteral("dizimos")), 2024);
        GroupedList *list = f->GRV_Tabela;
        Dataset *rows = f->Grafico()->Qry_Geral1();
        // Each month's footer: its number of rows and the sum of its amounts, exact to the cent.
        QCOMPARE(list->footerText(0, 0), QStringLiteral("Total: 2"));
        QCOMPARE(list->footerText(0, 2), QStringLiteral("R$ 0,30"));
        QCOMPARE(list->footerText(2, 2), QStringLiteral("R$ 1.234,57"));
        QCOMPARE(list->footerText(0, 1), QString());
        QCOMPARE(list->groupRowCount(0), 2);

        // The filter row narrows the entries themselves; the code is not filtered.
        list->setFilterRowVisible(true);
        // Each filter editor is named Flt_ followed by its field. The code column's editor is
        // disabled.
        QVERIFY(!list->findChild<QLineEdit *>(QStringLiteral("Flt_CDDIZIMO"))->isEnabled());
        // Only October's 1234.5678 exceeds 1. The dataset itself is narrowed to that one row, not
        // just the view.
        list->setColumnFilter(2, QStringLiteral(">1"));
        QCOMPARE(list->groupCount(), 1);
        QCOMPARE(list->groupValue(0), QStringLiteral("Outubro"));
        QCOMPARE(rows->recordCount(), 1);
        // The label names the field by its caption and quotes the typed value.
        QCOMPARE(list->filterLabel()->text(), QStringLiteral("[Valor do Dizimo] > '1'"));
        // Clearing the filter also empties the editor text.
        list->clearFilterButton()->click();
        QCOMPARE(list->groupCount(), 3);
        QCOMPARE(list->findChild<QLineEdit *>(QStringLiteral("Flt_VL_DIZIMO"))->text(), QString());

        // The find panel looks through the shown columns, accents and case aside.
        list->setFindPanelVisible(true);
        // "TERC" matches "Terceira" regardless of case, leaving only May.
        list->setFindText(QStringLiteral("TERC"));
        QCOMPARE(list->groupCount(), 1);
        QCOMPARE(list->groupValue(0), QStringLiteral("Maio"));
        // Hiding the find panel drops its search and restores all three months.
        list->setFindPanelVisible(false);
        QCOMPARE(list->groupCount(), 3);

        // The month filter and a column's condition together; the box's button removes both.
        f->GRV_GRAFICOValueClick(QStringLiteral("Março"));
        f->Btn_Filtro->click();
        // Lowercase "quarta" matches "Quarta", leaving one March row.
        list->setColumnFilter(1, QStringLiteral("quarta"));
        QCOMPARE(rows->recordCount(), 1);
        // Both conditions are joined with "e" in the label.
        QCOMPARE(list->filterLabel()->text(), QStringLiteral("Mês = Março e [Dizimo] contém 'quarta'"));
        list->clearFilterButton()->click();
        // The clear button removes the month filter too, bringing back all four rows.
        QCOMPARE(rows->recordCount(), 4);
        QVERIFY(list->groupFilter().isEmpty());

        // The month column is offered in the column list and can be shown beside the others.
        QCOMPARE(list->columnCount(), 5);
        QCOMPARE(list->columnCaption(4), QStringLiteral("Mês"));
        QVERIFY(list->view()->isColumnHidden(4));
        QMenu *menu = list->headerMenu();
        QMenu *colunas = nullptr;
        // Looks for the "Colunas" submenu in the header menu.
        for (QAction *a : menu->actions())
            if (a->menu() && a->text() == QLatin1String("Colunas"))
                colunas = a->menu();
        QVERIFY(colunas);
        // One entry per column. The last entry, for the month, is unchecked because that column is
        // hidden.
        QCOMPARE(colunas->actions().size(), 5);
        QVERIFY(!colunas->actions().last()->isChecked());
        colunas->actions().last()->trigger();
        // The menu is deleted once its action has been triggered; the column change has already
        // been applied by then.
        delete menu;
        QVERIFY(!list->view()->isColumnHidden(4));
        QCOMPARE(list->cellText(0, 0, 4), QStringLiteral("Março"));
        // Columns can also be hidden from code, which the view reflects.
        list->setColumnVisible(2, false);
        QVERIFY(list->view()->isColumnHidden(2));
    }

    void chartClickUnderTheMonthFilterKeepsTheRow()
    {
        ScriptedDialogs dialogs;
        auto f = abrir(tipo(QStringLiteral("dizimos")), 2024);
        f->GRV_GRAFICOValueClick(QStringLiteral("Março"));
        f->Btn_Filtro->click();
        QCOMPARE(f->GRV_Tabela->filterLabel()->text(), QStringLiteral("Mês = Março"));
        // Moves from 000002 to 000004 inside the filtered March rows.
        f->Grafico()->Qry_Geral1()->next();
        f->GRD->setCurrentIndex(TFrm_Grafico::NivelGrafico);
        // Under the month filter, clicking October switches to the table but keeps March's filter
        // and current row.
        f->GRV_GRAFICOValueClick(QStringLiteral("Outubro"));
        QCOMPARE(f->GRD->currentIndex(), int(TFrm_Grafico::NivelTabela));
        QCOMPARE(f->GRV_Tabela->groupCount(), 1);
        QCOMPARE(f->Grafico()->Qry_Geral1()->fieldByName("CDDIZIMO").asString(), QStringLiteral("000004"));
    }

    // A year with one month: the area fills that month's whole width up to its value.
    void areaOfOneMonthIsDrawn()
    {
        ScriptedDialogs dialogs;
        // Titles of 2023 hold only the 50 row, so the area chart has a single month.
        auto f = abrir(tipo(QStringLiteral("titulos")), 2023);
        f->setDiagrama(TFrm_Grafico::Diagrama::Area);
        QCOMPARE(f->valores(), QList<Decimal>{dec("50")});
        // Renders the chart widget to an image without any screen capture.
        const QImage shown = f->GRV_GRAFICO->grab().toImage();
        // The fill runs from white to blue: equal red and green, clearly more blue.
        qsizetype filled = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // A pixel counts as fill when red and green differ by at most 3 and blue exceeds
                // red by more than 40.
                filled += std::abs(c.red() - c.green()) <= 3 && c.blue() - c.red() > 40;
            }
        // The fill must cover more than a fifth of the rendered area.
        QVERIFY2(filled > qsizetype(shown.width()) * shown.height() / 5, qPrintable(QString::number(filled)));
    }

    void anotherYear_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<int>("ano");
        QTest::newRow("typed year") << QStringLiteral("2023") << 2023;
        QTest::newRow("empty is the current year") << QString() << 2025;
        QTest::newRow("cancelled keeps the year") << QStringLiteral("<cancel>") << 2024;
    }
    void anotherYear()
    {
        QFETCH(QString, resposta);
        QFETCH(int, ano);
        ScriptedDialogs dialogs;
        QStringList printed;
        // The report preview is recorded and rejected. Any other dialog is treated as the year
        // prompt.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d)) {
                printed = allTexts(p->Visao->document());
                return int(QDialog::Rejected);
            }
            if (resposta == QLatin1String("<cancel>"))
                return int(QDialog::Rejected);
            // Types the answer into the prompt's line and presses its button before accepting.
            d->findChild<QLineEdit *>(QStringLiteral("linha_0"))->setText(resposta);
            d->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
            return int(QDialog::Accepted);
        };
        auto f = abrir(tipo(QStringLiteral("ofertas")), 2024);
        // Starting on the table shows which tab the prompt returns to.
        f->GRD->setCurrentIndex(TFrm_Grafico::NivelTabela);
        f->Btn_TrcAno->click();
        // A typed 2023 is used as is, an empty answer gives the clock's 2025, and a cancel keeps
        // 2024.
        QCOMPARE(f->pAno, ano);
        // A new year shows its table; a cancelled prompt returns to the chart.
        QCOMPARE(f->GRD->currentIndex(), int(resposta == QLatin1String("<cancel>") ? TFrm_Grafico::NivelGrafico
                                                                                    : TFrm_Grafico::NivelTabela));
        // Offerings per year: 2023 has only the 50 row, 2025 has none, and 2024 has March, May and
        // October.
        const QList<Decimal> expected = ano == 2023 ? QList<Decimal>{dec("50")} : ano == 2025 ? QList<Decimal>{}
                                                                                              : QList<Decimal>{dec("0.3"), dec("0"), dec("1234.5678")};
        QCOMPARE(f->valores(), expected);
        // The report is only requested for a year with rows; an empty year opens nothing, as
        // emptyYearDoesNothing shows.
        if (!expected.isEmpty()) {
            f->GRD->setCurrentIndex(TFrm_Grafico::NivelGrafico);
            f->Btn_GeraRel->click();
            QCOMPARE(printed.value(0), QStringLiteral("Gráfico de Ofertas Ano de %1").arg(ano));
        }
    }
};

// Generates the main function that runs the private slots in their declared order.
QTEST_MAIN(TestGrafFinancas)
#include "TestGrafFinancas.moc"
