// The member growth chart: counts that agree with the database, the list grouped by month, a click on a
// slice, the hints, the month filter, another year, the two reports and reading aloud.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/SharedLists.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_GrafMembro.h"
#include "finance/GroupedList.h"
#include "finance/Unt_GrafMembro.h"
#include "members/Dtm_Relatorios.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ErrorReport.h"
#include "platform/Error.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QtMath>
#include <QToolButton>

namespace {

// Takes the first series of the chart shown in GRV_GRAFICO and casts it to a pie series. It
// returns null when the chart has no series, or when the first series is another kind, such as the
// column diagram's bar series.
QPieSeries *pizza(TFrm_GrafMembro &f)
{
    const auto series = qobject_cast<QChartView *>(f.GRV_GRAFICO)->chart()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(series.first());
}

} // namespace

// Each test opens its own screen with abrir. All of them read the same nine members that
// initTestCase stores once for the whole run.
class TestGrafMembro : public ScreenTest
{
    Q_OBJECT

    std::unique_ptr<TFrm_GrafMembro> abrir(int ano)
    {
        // pAno is set before show(), so the year is already in place when the screen first
        // appears. The fixed size gives the chart a real plot area, which the mouse test needs to
        // hit a slice.
        auto f = std::make_unique<TFrm_GrafMembro>();
        f->pAno = ano;
        f->resize(900, 600);
        f->show();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The clock is fixed at 20 August 2025. This is why an empty answer to the year prompt
        // gives 2025 in the anotherYear rows.
        install(QStringLiteral("00000"), QDateTime(QDate(2025, 8, 20), QTime(9, 0)));
        // From these dates, 2024 has three members in March (the 5th, 20th and 31st) and two in
        // October (the 2nd and 30th). 2023 has one in March, 2025 has one in January and one in
        // August, and one member has no date at all.
        const struct { const char *code, *name, *date; } rows[] = {
            {"000001", "Ana Souza", "2024-10-02"},   {"000002", "Bruno Lima", "2024-03-20"},
            {"000003", "Carla Dias", "2024-03-05"},  {"000004", "Davi Rocha", "2024-10-30"},
            {"000005", "Eva Prado", "2024-03-31"},   {"000006", "Fábio Reis", "2023-03-01"},
            {"000007", "Gil Nunes", nullptr},        {"000008", "Helena Luz", "2025-01-15"},
            {"000009", "Ivo Melo", "2025-08-01"},
        };
        // Every row is stored as 'Ativo' with frequency 'Alta'. A null date string becomes a null
        // QVariant, so that member's DT_CADASTRO stays empty.
        for (const auto &r : rows)
            church->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, DT_CADASTRO) "
                                           "VALUES (:C, :N, 'Ativo', 'Alta', :D)"),
                            {{QStringLiteral("C"), QString::fromLatin1(r.code)},
                             {QStringLiteral("N"), QString::fromUtf8(r.name)},
                             {QStringLiteral("D"), r.date ? QVariant(QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate)) : QVariant()}});
    }
    void cleanupTestCase()
    {
        uninstall();
    }
    // errors is cleared before each test and checked after it. Any message recorded during a test
    // fails that test, with every message joined one per line.
    void init() { errors.clear(); }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void monthlyCountsAreTheDatabaseCountsByMonth()
    {
        ScriptedDialogs dialogs;
        auto f = abrir(2024);
        // The same count, asked of the database directly.
        Dataset sql(church);
        // The same query, grouped by month number and filtered by year, gives month 3 with 3
        // members and month 10 with 2. A null DT_CADASTRO never matches the year test, so the
        // undated member drops out here as well.
        sql.setSql(QStringLiteral("SELECT EXTRACT(MONTH FROM DT_CADASTRO) AS MES, COUNT(*) AS N FROM CADMEMBRO "
                                  "WHERE EXTRACT(YEAR FROM DT_CADASTRO) = 2024 GROUP BY 1 ORDER BY 1"));
        sql.open();
        QStringList meses;
        QList<int> totais;
        for (sql.first(); !sql.eof(); sql.next()) {
            // The month number becomes its name through SharedLists::nomeDoMes, for example 3 into
            // "Março". The screen's categories must carry exactly these names.
            meses << SharedLists::nomeDoMes(sql.fieldByName("MES").asInteger());
            totais << sql.fieldByName("N").asInteger();
        }
        // Both lists are compared in order, so the screen must keep the months in the ascending
        // order that ORDER BY gives.
        QCOMPARE(f->totais(), totais);
        QCOMPARE(f->categorias(), meses);
        QCOMPARE(meses, (QStringList{"Março", "Outubro"}));
        // The screen opens on the chart level, where the button panel is hidden and the report
        // button is shown. The slice click below reverses both.
        QCOMPARE(f->GRD_MEMBRO->currentIndex(), int(TFrm_GrafMembro::NivelGrafico));
        QVERIFY(!f->Pnl_Botoes->isVisibleTo(f.get()));
        QVERIFY(f->Btn_GeraRel->isVisibleTo(f.get()));

        // The list: one group per month with its members, members without a date never counted.
        GroupedList *list = f->GRV_MEMBRO;
        QCOMPARE(list->groupCount(), 2);
        // The group caption is the month name followed by its member count in brackets.
        QCOMPARE(list->groupText(0), QStringLiteral("Março (3)"));
        QCOMPARE(list->groupText(1), QStringLiteral("Outubro (2)"));
        // cellText takes the group, then the row, then the column. Column 1 holds the name and
        // column 4 the date, written day/month/year.
        QCOMPARE(list->cellText(0, 0, 1), QStringLiteral("Bruno Lima"));
        QCOMPARE(list->cellText(1, 1, 4), QStringLiteral("30/10/2024"));
        QCOMPARE(pizza(*f)->count(), 2);
    }

    void clickingASliceShowsItsFirstMember()
    {
        ScriptedDialogs dialogs;
        auto f = abrir(2024);
        QPieSeries *pie = pizza(*f);
        QVERIFY(pie);
        // The hint for the second slice, October, is built from its name and its count of 2.
        QCOMPARE(f->HintnaPizza(1), QStringLiteral("Outubro = 2 Membros"));
        // The slice's clicked signal is emitted directly, in place of a mouse click. This takes
        // the screen to the members level and puts Qry_Geral1 on 000001, one of the two October
        // members.
        Q_EMIT pie->slices().at(1)->clicked();
        QCOMPARE(f->GRD_MEMBRO->currentIndex(), int(TFrm_GrafMembro::NivelMembros));
        QVERIFY(f->Pnl_Botoes->isVisibleTo(f.get()));
        QVERIFY(!f->Btn_GeraRel->isVisibleTo(f.get()));
        QCOMPARE(f->GraficoMembro()->Qry_Geral1()->fieldByName("CDMEMBRO").asString(), QStringLiteral("000001"));

        // Other diagrams: no pie hint; a click on a column goes to its month all the same.
        f->setDiagrama(TFrm_GrafMembro::Diagrama::Colunas);
        QCOMPARE(f->HintnaPizza(1), QString());
        auto *bars = qobject_cast<QBarSeries *>(qobject_cast<QChartView *>(f->GRV_GRAFICO)->chart()->series().first());
        QVERIFY(bars);
        QCOMPARE(bars->barSets().first()->at(0), 3.0);
        QCOMPARE(bars->barSets().first()->brush().gradient()->stops().last().second, QColor(0, 0, 255));
        // The screen goes back to the chart level first, so the move to the members level caused
        // by the bar click can be observed.
        f->GRD_MEMBRO->setCurrentIndex(TFrm_GrafMembro::NivelGrafico);
        Q_EMIT bars->barSets().first()->clicked(0);
        // MESEX is the month name of the current member row, so a click on column 0 lands on
        // March.
        QCOMPARE(f->GraficoMembro()->Qry_Geral1()->fieldByName("MESEX").asString(), QStringLiteral("Março"));
        QCOMPARE(f->GRD_MEMBRO->currentIndex(), int(TFrm_GrafMembro::NivelMembros));
    }

    // As a user leaves it: the mouse on a slice, then the window closed and freed as the main window frees it.
    void chartClosesWithTheMouseOnASlice()
    {
        ScriptedDialogs dialogs;
        auto f = abrir(2024);
        auto *view = qobject_cast<QChartView *>(f->GRV_GRAFICO);
        QPieSlice *slice = pizza(*f)->slices().at(0);
        // Half way out along the middle of the slice; slices run clockwise from twelve o'clock.
        const QRectF plot = view->chart()->plotArea();
        // The angles are in degrees, clockwise from twelve o'clock, and the view's y grows
        // downward; hence sin gives x and minus cos gives y. For example, March's slice is 3 of 5
        // members, so its span is 216°. Its middle is at 108°, which gives (0.95, 0.31): right of
        // the centre and a little below it.
        const qreal angle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
        const QPointF at = plot.center() + QPointF(qSin(angle), -qCos(angle)) * qMin(plot.width(), plot.height()) / 4;
        // The point goes from chart coordinates to scene coordinates, then to the view's viewport,
        // which is the widget that receives the mouse.
        QTest::mouseMove(view->viewport(), view->mapFromScene(view->chart()->mapToScene(at)));
        // The hover alone must explode the slice. This shows that the mouse really reached it
        // before the window closes.
        QVERIFY(slice->isExploded());
        QVERIFY(f->close());
        f.reset();
        // Closing and freeing the window with the slice still hovered must raise no dialog.
        QVERIFY(dialogs.requests.isEmpty());
    }

    void filterKeepsOneMonthButThePrintHasAll()
    {
        ScriptedDialogs dialogs;
        QStringList printed;
        // Each dialog is rejected so the test never blocks. Before rejecting it, the texts of a
        // report preview are kept for the checks.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d))
                printed = allTexts(p->Visao->document());
            return int(QDialog::Rejected);
        };
        auto f = abrir(2024);
        // October is chosen by name. The filter button then narrows both the list and Qry_Geral1
        // to that month.
        f->GRV_GRAFICOValueClick(QStringLiteral("Outubro"));
        f->Btn_Filtro->click();
        QCOMPARE(f->GRV_MEMBRO->groupCount(), 1);
        QCOMPARE(f->GRV_MEMBRO->groupValue(0), QStringLiteral("Outubro"));
        // The label shows the filter as the column caption, an equals sign and the value.
        QCOMPARE(f->GRV_MEMBRO->filterLabel()->text(), QStringLiteral("Mês = Outubro"));
        QCOMPARE(f->GraficoMembro()->Qry_Geral1()->recordCount(), 2);

        // The printed report still lists both months while the on-screen list is filtered.
        f->Btn_Imprimir->click();
        QCOMPARE(printed.first(), QStringLiteral("Crescimento de Membros Ano de 2024"));
        QVERIFY(printed.contains(QStringLiteral("Março")) && printed.contains(QStringLiteral("Outubro")));
        QVERIFY(printed.contains(QStringLiteral("Total de Membros: 3")));
        // Back from the preview the chart of the same year is shown again.
        QCOMPARE(f->GRD_MEMBRO->currentIndex(), int(TFrm_GrafMembro::NivelGrafico));
        QCOMPARE(f->pAno, 2024);

        // Clearing the filter brings back both months of 2024.
        f->GRV_MEMBRO->clearFilterButton()->click();
        QCOMPARE(f->GRV_MEMBRO->groupCount(), 2);
    }

    void anotherYear_data()
    {
        // respostas is the queue of answers typed into each year prompt in turn, and avisos is how
        // many warnings are expected. For example, "20244" and "0" both fall outside 1900 to 9999:
        // each gives one warning and the prompt is asked again, until "2023" is accepted.
        QTest::addColumn<QStringList>("respostas");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("avisos");
        QTest::newRow("typed year") << QStringList{"2023"} << 2023 << 0;
        QTest::newRow("empty is the current year") << QStringList{""} << 2025 << 0;
        QTest::newRow("impossible year asked again") << QStringList{"20244", "0", "2023"} << 2023 << 2;
        QTest::newRow("cancelled keeps the year") << QStringList{"<cancel>"} << 2024 << 0;
    }
    void anotherYear()
    {
        QFETCH(QStringList, respostas);
        QFETCH(int, ano);
        QFETCH(int, avisos);
        ScriptedDialogs dialogs;
        QStringList printed;
        // Report previews are recorded and rejected. Any other dialog takes the next answer:
        // "<cancel>" rejects it, and anything else is typed into linha_0 and confirmed with bt_1.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_Relatorios *>(d)) {
                printed = allTexts(p->Visao->document());
                return int(QDialog::Rejected);
            }
            const QString a = respostas.takeFirst();
            if (a == QLatin1String("<cancel>"))
                return int(QDialog::Rejected);
            d->findChild<QLineEdit *>(QStringLiteral("linha_0"))->setText(a);
            d->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
            return int(QDialog::Accepted);
        };
        auto f = abrir(2024);
        // The test starts from the members level, so it can see whether a year change stays there
        // or goes back to the chart.
        f->GRD_MEMBRO->setCurrentIndex(TFrm_GrafMembro::NivelMembros);
        f->Btn_TrcAno->click();
        QCOMPARE(f->pAno, ano);
        QCOMPARE(dialogs.requests.size(), avisos);
        if (avisos)
            QCOMPARE(dialogs.requests[0].text, QStringLiteral("Ano inválido: informe um Ano de 1900 a 9999 !!!"));
        // A cancelled prompt returns to the chart, as every return to the screen shows it.
        QCOMPARE(f->GRD_MEMBRO->currentIndex(),
                 QByteArray(QTest::currentDataTag()) == "cancelled keeps the year" ? int(TFrm_Grafico::NivelGrafico) : int(TFrm_GrafMembro::NivelMembros));
        // The expected months per year come straight from the inserted dates. A cancelled prompt
        // keeps 2024 and its two months.
        const QStringList expected = ano == 2023 ? QStringList{"Março"} : ano == 2025 ? QStringList{"Janeiro", "Agosto"}
                                                                                      : QStringList{"Março", "Outubro"};
        QCOMPARE(f->categorias(), expected);
        // The report is generated from the chart level, and its first line carries whichever year
        // ended up chosen.
        f->GRD_MEMBRO->setCurrentIndex(TFrm_GrafMembro::NivelGrafico);
        f->Btn_GeraRel->click();
        QCOMPARE(printed.first(), QStringLiteral("Crescimento de Membros Ano de %1").arg(ano));
    }

    void emptyYearDoesNothing()
    {
        ScriptedDialogs dialogs;
        RecordingSpeechEngine engine;
        int shown = 0;
        dialogs.onExec = [&](QDialog *) {
            ++shown;
            return int(QDialog::Rejected);
        };
        // No member was registered in 2010. Every action below must then do nothing: no dialog, no
        // speech and no filter.
        auto f = abrir(2010);
        QVERIFY(f->categorias().isEmpty());
        QCOMPARE(f->GRV_MEMBRO->groupCount(), 0);
        f->Btn_GeraRel->click();
        f->GRD_MEMBRO->setCurrentIndex(TFrm_GrafMembro::NivelMembros);
        f->Btn_Imprimir->click();
        f->Btn_Ouvir->click();
        f->Btn_Filtro->click();
        QCOMPARE(shown, 0);
        QVERIFY(engine.log.isEmpty());
        QVERIFY(f->GRV_MEMBRO->groupFilter().isEmpty());
    }

    void readsTheCurrentMemberAloud()
    {
        ScriptedDialogs dialogs;
        RecordingSpeechEngine engine;
        auto f = abrir(2024);
        // With October chosen, the spoken text must include a member's name and the "Cadastrado
        // Em" label of the registration date.
        f->GRV_GRAFICOValueClick(QStringLiteral("Outubro"));
        f->Btn_Ouvir->click();
        const QString spoken = engine.texts().join(' ');
        QVERIFY2(spoken.contains(QStringLiteral("Ana Souza")), qPrintable(spoken));
        QVERIFY(spoken.contains(QStringLiteral("Cadastrado Em")));
    }
};

QTEST_MAIN(TestGrafMembro)
#include "TestGrafMembro.moc"
