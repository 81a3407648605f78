// Every event kind's register (the one event frame over each kind's description) opened on 500 and 5,000
// events, each with long texts in its memos and its two companions: the first display must stay within 1.5
// times the 500-event case (the list fetches its first rows only), moving to another event must reopen the
// other-information and place records alone, and printing the whole list must read its rows as they stand,
// never walking the live list (which would reload the companions once per event). Printing 500 rows that a
// filter leaves of 5,000 costs what printing a list of 500 does: the print follows the rows printed.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "events/Descricoes.h"
#include "events/Unt_DtmEvento.h"
#include "events/Unt_Evento.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

// The columns of `table` among `wanted`, in that order.
QStringList present(Connection &c, const QString &table, const QStringList &wanted)
{
    QStringList out;
    for (const QString &w : wanted)
        if (c.tableInfo(table).columns.contains(w))
            out << w;
    return out;
}

void fill(Connection &c, const EventKind &k, int events)
{
    // A kind keeps one day (DATA, DATA_VISITA) or a range (DATA_INI, DATA_FIM), and calls its name
    // IDENTIFICACAO, ENCONTRO or EVANGELISMO; its memos are those of the family it has.
    const QString nome = present(c, k.event.table, {"ENCONTRO", "EVANGELISMO", "IDENTIFICACAO"}).value(0);
    const QStringList datas = present(c, k.event.table, {"DATA_INI", "DATA_FIM", "DATA", "DATA_VISITA"});
    const QStringList memos = present(c, k.event.table, {"OBJETIVO", "MEMBROS_PART", "OUTROS_PART", "MUS_COR", "MUS_HINOS",
                                                         "OBSERVACAO", "LOC_ANUNCIO", "SLOGAN", "RESPONSAVEIS"});
    QStringList cols{k.event.key, nome}, vals{QStringLiteral("LPAD(:I, 6, '0')"), QStringLiteral("'Evento ' || :I")};
    for (int i = 0; i < datas.size(); ++i) {
        cols << datas[i];
        vals << QStringLiteral("DATE '2020-01-0%1' + MOD(:I, 1500)").arg(1 + 2 * i);
    }
    for (const QString &m : memos) {
        cols << m;
        vals << QStringLiteral(":TEXTO");
    }
    QString companheiros;
    if (k.information.exists()) {
        const QString memo = present(c, k.information.table, {"OBS_DEC", "OBS_GERAL"}).value(0);
        companheiros += QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), :TEXTO); ")
                            .arg(k.information.table, k.information.key, k.event.key, memo);
    }
    if (k.place.exists())
        companheiros += QStringLiteral("INSERT INTO %1 (%2, %3, ENDERECO, CIDADE, OBS_INFRA) "
                                       "VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Estrada ' || :I, 'Atibaia', :TEXTO); ")
                            .arg(k.place.table, k.place.key, k.event.key);
    Transaction t(c);
    c.executeScriptStatement(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE TEXTO BLOB SUB_TYPE TEXT; BEGIN "
                       "TEXTO = RPAD('Texto longo de um evento, com participantes, músicas e observações. ', 4000, "
                       "'Texto longo de um evento, com participantes, músicas e observações. '); "
                       "WHILE (I <= %1) DO BEGIN INSERT INTO %2 (%3) VALUES (%4); %5I = I + 1; END END")
            .arg(events)
            .arg(k.event.table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), companheiros));
    t.commit();
}

std::unique_ptr<TFrm_Evento> screen(const EventKind &k)
{
    auto s = std::make_unique<TFrm_Evento>(k, std::make_unique<TEvento>(RecordScreen::login().Conexao, k));
    s->resize(1366, 740);
    s->show();
    (void)QTest::qWaitForWindowExposed(s.get());
    return s;
}

double openOnce(const EventKind &k)
{
    QElapsedTimer timer;
    timer.start();
    auto s = screen(k);
    s->grid()->view()->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    s->close();
    return ms;
}

// The datasets reopened (and the row changes of the list) while `step` runs on an open screen.
struct Reopened
{
    int datasets = 0, rowChanges = 0;
    QStringList names;
};
Reopened watch(TFrm_Evento &s, const std::function<void()> &step)
{
    TEvento *e = s.Evento();
    QList<Dataset *> all = e->editaveis();
    all << s.Qry_Videos << e->Rascunho();
    QSet<Dataset *> reopened;
    Reopened r;
    QList<QMetaObject::Connection> links;
    for (Dataset *d : all)
        links << QObject::connect(d, &Dataset::reset, [&reopened, &r, d, e] {
            if (!reopened.contains(d))
                r.names << (d == e->Informacao() ? "outras informações" : d == e->Local() ? "local" : "outra");
            reopened.insert(d);
        });
    links << QObject::connect(s.mainDataset(), &Dataset::currentChanged, [&r] { ++r.rowChanges; });
    step();
    for (const auto &l : links)
        QObject::disconnect(l);
    r.datasets = int(reopened.size());
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    // Captions on the command line ("Visitas") run those kinds only.
    const QStringList pedidos = app.arguments().mid(1);
    for (const EventKind *k : DescricoesEvento()) {
        if (!pedidos.isEmpty() && !pedidos.contains(k->caption))
            continue;
        std::printf("%s\n", qPrintable(k->caption));
        double baseOpen = 0, basePrint = 0, baseSameRows = 0;
        for (int events : {500, 5000}) {
            TestInstallation inst;
            TConexao &c = inst.conexao();
            const double filling = bench::onceMs([&] { fill(*c.Conexao, *k, events); });
            RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
            openOnce(*k); // warms the engine's cache and the widgets' first use
            std::vector<double> times;
            for (int run = 0; run < 5; ++run)
                times.push_back(openOnce(*k));
            const double median = bench::median(times);

            auto s = screen(*k);
            const Reopened moved = watch(*s, [&s] { s->mainDataset()->next(); });
            double printing = 0;
            int pages = 0;
            const Reopened printed = watch(*s, [&] {
                TDtmREvento modulo(*k);
                modulo.setMaster(s->mainDataset());
                // Both sizes are timed in the same state: every row already read and the report's fonts
                // already loaded (by an untimed print of the small list, which the first kind of the process
                // would otherwise pay for alone). The short print is the median of five, the long one a
                // single print of several seconds.
                s->mainDataset()->fetchAll();
                if (events == 500)
                    (void)modulo.Rel.prepare();
                std::vector<double> turns;
                for (int run = 0; run < (events == 500 ? 5 : 1); ++run)
                    turns.push_back(bench::onceMs([&] { pages = int(modulo.Rel.prepare().pages.size()); }));
                printing = bench::median(turns);
            });
            // The same count of printed rows, out of a list ten times longer: the print follows the rows the
            // filter leaves, whatever the list holds (every row is fetched by now on both sizes).
            double sameRows = 0;
            {
                if (events == 5000)
                    s->mainDataset()->setFilter([](const Dataset &, int row) { return row % 10 == 0; });
                TDtmREvento modulo(*k);
                modulo.setMaster(s->mainDataset());
                std::vector<double> runs;
                for (int run = 0; run < 5; ++run)
                    runs.push_back(bench::onceMs([&] { modulo.Rel.prepare(); }));
                sameRows = bench::median(runs);
                s->mainDataset()->setFilter({});
            }
            s->close();
            std::printf("  %5d events filled in %.1f s; first display %.1f ms; a row change reopened %s; "
                        "printed %d pages in %.0f ms\n",
                        events, filling / 1000, median, qPrintable(moved.names.join(", ")), pages, printing);
            const int companheiros = int(k->information.exists()) + int(k->place.exists());
            bench::limit("datasets reopened on a row change besides the companions", moved.datasets - companheiros, 0, "datasets");
            bench::limit("datasets reopened and list rows moved while printing the list", printed.datasets + printed.rowChanges,
                         0, "changes");
            if (events == 500) {
                baseOpen = median;
                basePrint = printing;
                baseSameRows = sameRows;
            } else {
                bench::ratio("printing 500 of 5,000 filtered events against 500 events", sameRows, baseSameRows, 1.5);
                bench::ratio("first display, 5,000 against 500 events", median, baseOpen, 1.5);
                // Ten times the events: the print grows with its pages, never with a reload per event.
                bench::ratio("printing the list, 5,000 against 500 events", printing, basePrint, 12);
            }
        }
    }
    return bench::finish();
}
