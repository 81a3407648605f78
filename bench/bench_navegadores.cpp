// The sermon browser over one and ten years of weekly services with two sermons each and their copies in the
// events: the first display must stay within 1.5 times the one-year case (each list fetches its first rows only).
// The quick viewer over 100 and 5,000 stored photos per kind: within 1.5 times the small case, since it draws the 30
// keys first and reads only their pictures.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "ministries/Unt_Pregacao.h"
#include "ministries/Unt_Visualizar.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

// Two sermons a week, each copied into a retreat and a vigil.
void fillSermons(Connection &c, int years)
{
    // One transaction covers the whole fill, so the sermons and both copies commit together, and
    // the next installation never sees a part-filled set.
    Transaction t(c);
    // Inserts years * 104 sermons. CDCULTO is (I + 1) shifted right by one, so two sermons share a
    // service: I = 1 and 2 give 000001, and I = 3 and 4 give 000002. The retreat and vigil copies
    // cycle over 40 codes through MOD(I, 40) + 1. Every row carries the same 2,000-character text
    // in three text blobs.
    c.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE TEXTO BLOB SUB_TYPE TEXT; BEGIN "
                "TEXTO = RPAD('Palavra pregada, com os versículos lidos e as observações do pregador. ', 2000, "
                "'Palavra pregada, com os versículos lidos e as observações do pregador. '); "
                "WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO, PREGADORES, PLV_PREGADAS, OBS_PREGACAO, MEMBRO, "
                "CONVIDADO, TEMPO, OBSPLVRA) VALUES (LPAD(:I, 6, '0'), LPAD(BIN_SHR(:I + 1, 1), 6, '0'), 'Pregação ' || :I, "
                "'Pr. João', :TEXTO, :TEXTO, 'Sim', 'Não', '40 min', :TEXTO); "
                "INSERT INTO PREGRETI (CDPREGRETI, CDRETIRO, CDCULTO, IDENTIFICACAO, PREGADORES, PLV_PREGADAS, OBS_PREGACAO, "
                "MEMBRO, CONVIDADO, TEMPO, OBSPLVRA) VALUES (LPAD(:I, 6, '0'), LPAD(MOD(:I, 40) + 1, 6, '0'), "
                "LPAD(BIN_SHR(:I + 1, 1), 6, '0'), 'Pregação ' || :I, 'Pr. João', :TEXTO, :TEXTO, 'Sim', 'Não', '40 min', :TEXTO); "
                "INSERT INTO PREGVIGI (CDPREGVIGI, CDVIGILIA, CDCULTO, IDENTIFICACAO, PREGADORES, PLV_PREGADAS, OBS_PREGACAO, "
                "MEMBRO, CONVIDADO, TEMPO, OBSPLVRA) VALUES (LPAD(:I, 6, '0'), LPAD(MOD(:I, 40) + 1, 6, '0'), "
                "LPAD(BIN_SHR(:I + 1, 1), 6, '0'), 'Pregação ' || :I, 'Pr. João', :TEXTO, :TEXTO, 'Sim', 'Não', '40 min', :TEXTO); "
                "I = I + 1; END END")
            .arg(years * 52 * 2));
    t.commit();
}

// `photos` stored photos of as many records in each of the viewer's six kinds.
void fillPhotos(Connection &c, int photos)
{
    // Each kind names the record table and its key, a column filled on every record, the photo
    // table, and the photo table's own key.
    struct Kind { const char *table, *key, *required, *photos, *photoKey; };
    const Kind kinds[] = {
        {"CADMEMBRO", "CDMEMBRO", "FTROSTO", "FOTOSMEMBRO", "CDFTMEMBRO"},
        {"CULTOS", "CDCULTO", "IDENTIFICACAO", "FOTOSCULTO", "CDFTCULTO"},
        {"RETIRO", "CDRETIRO", "IDENTIFICACAO", "FOTOSRETI", "CDFTRETI"},
        {"ENCCASAL", "CDENCCASAL", "ENCONTRO", "FOTOSCASAL", "CDFTCASAL"},
        {"ENCJOVEM", "CDENCJOVEM", "ENCONTRO", "FOTOSJOVEM", "CDFTJOVEM"},
        {"CAMPANHA", "CDCAMPANHA", "IDENTIFICACAO", "FOTOSCAMP", "CDFTCAMP"},
    };
    for (const Kind &k : kinds) {
        // One transaction per kind: each kind's rows are committed before the next kind starts.
        Transaction t(c);
        // For members the column filled is FTROSTO, a binary face picture, so it takes the same
        // 16,000-byte blob. The other kinds get a text 'Registro ' || I.
        const QString required = QString::fromLatin1(k.required) == QLatin1String("FTROSTO") ? ":FOTO" : "'Registro ' || :I";
        // Each record gets one photo whose key equals the record key. %3 is reused as the photo
        // table's link column, so that column must have the same name as the record's key.
        c.executeScriptStatement(
            QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE FOTO BLOB SUB_TYPE BINARY; BEGIN "
                    "FOTO = CAST(RPAD('', 16000, 'imagem guardada no banco ') AS BLOB SUB_TYPE BINARY); "
                    "WHILE (I <= %1) DO BEGIN "
                    "INSERT INTO %2 (%3, %4) VALUES (LPAD(:I, 6, '0'), %5); "
                    "INSERT INTO %6 (%7, %3, TITULO, FOTO) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Foto ' || :I, :FOTO); "
                    "I = I + 1; END END")
                .arg(photos)
                .arg(k.table, k.key, k.required, required, k.photos, k.photoKey));
        t.commit();
    }
}

// The timed span runs from construction through FormCreate, show, exposure and a forced paint.
// Closing the screen is outside it.
template <class Screen> double openOnce()
{
    QElapsedTimer timer;
    timer.start();
    Screen screen;
    screen.FormCreate();
    screen.resize(1366, 740);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    // Paints synchronously so the lists have been drawn before the timer is read, not left pending
    // in the event loop.
    screen.repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    screen.close();
    return ms;
}

template <class Screen> double median()
{
    // The result of this first opening is thrown away.
    openOnce<Screen>(); // warms the engine's cache and the widgets' first use
    std::vector<double> times;
    // Five timed openings, reduced to their median.
    for (int run = 0; run < 5; ++run)
        times.push_back(openOnce<Screen>());
    return bench::median(times);
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps any platform the caller chose; otherwise falls back to offscreen so the benchmark runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    // The first size's median in each loop is stored here before the larger case compares against
    // it. The photo loop sets it again at 100 photos.
    double base = 0;
    for (int years : {1, 10}) {
        // Each size gets its own installation, destroyed at the end of the iteration.
        TestInstallation inst;
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fillSermons(*c.Conexao, years); });
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        const double ms = median<TFrm_Pregacao>();
        // years * 104 matches the 52 * 2 sermons a year that fillSermons inserts; the two copies
        // are not counted.
        std::printf("  %2d years of sermons (%d, and two copies each) filled in %.1f s; first display %.1f ms\n", years,
                    years * 104, filling / 1000, ms);
        if (years == 1)
            base = ms;
        else
            bench::ratio("sermon browser first display, ten years against one", ms, base, 1.5);
    }
    for (int photos : {100, 5000}) {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fillPhotos(*c.Conexao, photos); });
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        const double ms = median<TFrm_Visualizar>();
        std::printf("  %5d photos of 16 KB per kind filled in %.1f s; viewer opened in %.1f ms\n", photos, filling / 1000, ms);
        if (photos == 100)
            base = ms;
        else
            bench::ratio("quick viewer opening, 5,000 photos per kind against 100", ms, base, 1.5);
    }
    // The exit status is whatever bench::finish returns after both ratios have been recorded.
    return bench::finish();
}
