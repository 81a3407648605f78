// The event frame opened on 500 and 5,000 events of each kind it serves (retreats, couples' and youth
// encounters), each event with long texts in its memos and its two companions: the first display must stay
// within 1.5 times the 500-event case (the list fetches its first rows only), and moving to another event must
// reopen the other-information and place records alone.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "events/DescricaoEncontro.h"
#include "events/DescricaoRetiro.h"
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

// A kind's tables and the columns the fill writes.
struct Tipo
{
    const char *nome;
    const EventKind &(*descricao)();
    const char *identificacao, *tema;
    const char *memos;     // the event's long texts
    const char *memoInfo;  // a long text of the other information besides OBS_DEC
    const char *memoLocal; // one of the place
};
// The two encounter kinds use the same tables' column names and differ only in the function that
// gives their tables and keys.
const Tipo Tipos[] = {
    {"retreats", DescricaoRetiro, "IDENTIFICACAO", "TEMA_RET",
     "OBJETIVO, PROGRAMACAO, MEMBROS_PART, OUTROS_PART, MUS_COR, MUS_HINOS, OBSERVACAO, LOC_ANUNCIO", "ATIV_LAZER", "OBS_GERAL"},
    {"couples' encounters", DescricaoEncontroCasais, "ENCONTRO", "TEMA_ENC",
     "OBJETIVO, MEMBROS_PART, OUTROS_PART, MUS_COR, MUS_HINOS, OBSERVACAO, LOC_ANUNCIO", "OBS_BRIPRE", "OBS_INFRA"},
    {"youth encounters", DescricaoEncontroJovens, "ENCONTRO", "TEMA_ENC",
     "OBJETIVO, MEMBROS_PART, OUTROS_PART, MUS_COR, MUS_HINOS, OBSERVACAO, LOC_ANUNCIO", "OBS_BRIPRE", "OBS_INFRA"},
};

// Fills everything in one transaction and one EXECUTE BLOCK: each pass inserts one event row, one
// information row and one place row, all keyed LPAD(I, 6, '0'), so I = 42 writes '000042' to all
// three and links them; TEXTO is padded to 4000 characters and written to every memo column.
void fill(Connection &c, const Tipo &tipo, int events)
{
    const EventKind &k = tipo.descricao();
    const QString memos = QString::fromLatin1(tipo.memos);
    // One ":TEXTO" per memo column, so the VALUES list matches the column list: the 8 retreat
    // memos give 8 placeholders, the 7 encounter memos give 7.
    const QString textos = QStringList(memos.split(QStringLiteral(", ")).size(), QStringLiteral(":TEXTO")).join(QStringLiteral(", "));
    Transaction t(c);
    // The arguments fill %1 with the event count, %2 to %9 from the second call and %10 to %13
    // from the third; MOD(:I, 1500) spreads start dates over 1,500 days, each ending two days
    // later.
    c.executeScriptStatement(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE TEXTO BLOB SUB_TYPE TEXT; BEGIN "
                       "TEXTO = RPAD('Texto longo de um evento, com participantes, músicas e observações. ', 4000, "
                       "'Texto longo de um evento, com participantes, músicas e observações. '); "
                       "WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO %2 (%3, %4, %5, DATA_INI, DATA_FIM, QTD_DIAS, %6) "
                       "VALUES (LPAD(:I, 6, '0'), 'Evento ' || :I, 'Tema ' || :I, DATE '2020-01-01' + MOD(:I, 1500), "
                       "DATE '2020-01-03' + MOD(:I, 1500), 3, %7); "
                       "INSERT INTO %8 (%9, %3, %10, OBS_DEC) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), :TEXTO, :TEXTO); "
                       "INSERT INTO %11 (%12, %3, ENDERECO, CIDADE, %13) "
                       "VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Estrada ' || :I, 'Atibaia', :TEXTO); "
                       "I = I + 1; END END")
            .arg(events)
            .arg(k.event.table, k.event.key, QLatin1String(tipo.identificacao), QLatin1String(tipo.tema), memos, textos,
                 k.information.table, k.information.key)
            .arg(QLatin1String(tipo.memoInfo), k.place.table, k.place.key, QLatin1String(tipo.memoLocal)));
    // Committed before any screen opens, so the timings read committed rows.
    t.commit();
}

// Builds the frame on the login's connection with a fixed size, so every run shows the same number
// of rows; it returns only once the window is exposed.
std::unique_ptr<TFrm_Evento> tela(const EventKind &k)
{
    auto screen = std::make_unique<TFrm_Evento>(k, std::make_unique<TEvento>(RecordScreen::login().Conexao, k));
    screen->resize(1366, 740);
    screen->show();
    (void)QTest::qWaitForWindowExposed(screen.get());
    return screen;
}

// Times construction through one repaint of the grid's viewport, so the figure covers fetching and
// drawing the visible rows; closing is left out of the timing.
double openOnce(const EventKind &k)
{
    QElapsedTimer timer;
    timer.start();
    auto screen = tela(k);
    screen->grid()->view()->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    screen->close();
    return ms;
}

// The datasets reopened when the list moves on by one row.
int reopenedOnRowChange(const EventKind &k, QStringList &names)
{
    auto screen = tela(k);
    TEvento *r = screen->Evento();
    // Watches the editable datasets plus the videos query and the draft, so a reset of any other
    // dataset is caught as "outra".
    QList<Dataset *> all = r->editaveis();
    all << screen->Qry_Videos << r->Rascunho();
    QSet<Dataset *> reopened;
    QList<QMetaObject::Connection> links;
    for (Dataset *d : all)
        links << QObject::connect(d, &Dataset::reset, [&reopened, &names, &k, d, r] {
            if (!reopened.contains(d))
                names << (d == r->Informacao() ? k.information.table : d == r->Local() ? k.place.table : QStringLiteral("outra"));
            reopened.insert(d);
        });
    // Only resets emitted before the connections are cut below are counted.
    screen->mainDataset()->next();
    for (const auto &l : links)
        QObject::disconnect(l);
    screen->close();
    return int(reopened.size());
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform already set in the environment, otherwise runs without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    for (const Tipo &tipo : Tipos) {
        const EventKind &k = tipo.descricao();
        std::printf("%s\n", tipo.nome);
        double base = 0;
        for (int events : {500, 5000}) {
            // A fresh installation per size, so the 5,000-event case does not also hold the 500
            // events filled before it.
            TestInstallation inst;
            TConexao &c = inst.conexao();
            const double filling = bench::onceMs([&] { fill(*c.Conexao, tipo, events); });
            // The login must be set before tela(), which takes its connection from it.
            RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
            openOnce(k); // warms the engine's cache and the widgets' first use
            std::vector<double> times;
            for (int run = 0; run < 5; ++run)
                times.push_back(openOnce(k));
            // With 5 runs the median is the third timing once sorted.
            const double median = bench::median(times);
            QStringList names;
            const int reopened = reopenedOnRowChange(k, names);
            std::printf("  %5d events filled in %.1f s; first display %.1f ms; a row change reopened %s\n", events,
                        filling / 1000, median, qPrintable(names.join(", ")));
            // Subtracts the two companions: exactly those two reopened gives 0, which meets the
            // goal of 0; each further dataset adds 1.
            bench::limit("datasets reopened on a row change besides the two companions", reopened - 2, 0, "datasets");
            // The sizes run 500 then 5,000, so base always holds the 500-event median when the
            // ratio is taken.
            if (events == 500)
                base = median;
            else
                bench::ratio("first display, 5,000 against 500 events", median, base, 1.5);
        }
    }
    return bench::finish();
}
