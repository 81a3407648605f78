// The Sunday school register opened on 500 lessons with 2,000 classes and on 5,000 lessons with 20,000
// classes: the time to first display must stay within 1.5 times the smaller case (the lesson list fetches 50
// rows, the classes of the first lesson come by their index, and the detail level reads nothing until it is
// shown). Then the master-detail report of every lesson with its classes, in pages per second.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "ministries/Dtm_Ebd.h"
#include "ministries/Unt_Ebd.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportDocument.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

void fill(Connection &c, int lessons)
{
    Transaction t(c);
    c.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN "
                "WHILE (I <= %1) DO BEGIN "
                "INSERT INTO ESCOLABD (CDEBD, IDENTAULA, TEMAAULA, LIVROCAP, DATA, TEXTAUREO) VALUES (LPAD(:I, 6, '0'), "
                "'Aula ' || :I, 'Tema da aula ' || :I, 'Romanos 8', DATE '2025-01-05', 'Porque Deus amou o mundo'); "
                "K = 0; WHILE (K < 4) DO BEGIN "
                "INSERT INTO EBDPROFSALA (CDEBDPROFSALA, CDEBD, PROFESSOR, CLASESALA, QTDALUNO) VALUES "
                "(LPAD(:I * 4 + :K, 6, '0'), LPAD(:I, 6, '0'), 'Professor ' || :K, 'Adultos', 10 + :K); K = K + 1; END "
                "I = I + 1; END END")
            .arg(lessons));
    t.commit();
}

double openOnce()
{
    QElapsedTimer timer;
    timer.start();
    TFrm_Ebd screen;
    screen.resize(1280, 800);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    screen.grid()->view()->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    screen.close();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    double base = 0;
    for (int lessons : {500, 5000}) {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fill(*c.Conexao, lessons); });
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        openOnce(); // warms the engine's cache and the widgets' first use
        const double median = bench::medianMs(5, [] { openOnce(); });
        std::printf("  %5d lessons with %d classes filled in %.1f s, first display %.1f ms\n", lessons, lessons * 4, filling / 1000,
                    median);
        if (lessons == 500) {
            base = median;
            continue;
        }
        bench::ratio("Sunday school first display, 5,000 against 500 lessons", median, base, 1.5);

        // Every lesson followed by its classes, as the print button makes it with the detail level shown.
        Dataset aulas(c.Conexao), salas(c.Conexao);
        aulas.setSql(QStringLiteral("SELECT * FROM ESCOLABD"));
        salas.setSql(QStringLiteral("SELECT * FROM EBDPROFSALA"));
        aulas.open();
        salas.open();
        TDtm_Ebd modulo;
        modulo.Rel_EbdProfSint.setDataset(QStringLiteral("Db_Master"), &aulas);
        modulo.Rel_EbdProfSint.setDataset(QStringLiteral("Db_Detail"), &salas);
        int pages = 0;
        const double ms = bench::onceMs([&] { pages = modulo.Rel_EbdProfSint.prepare().pageCount(); });
        std::printf("  lessons with their classes: %d pages in %.0f ms, %.0f pages per second\n", pages, ms, pages * 1000.0 / ms);
        bench::limit("master-detail report of 5,000 lessons, seconds per 100 pages", ms / pages / 10, 1.0, "s");
    }
    return bench::finish();
}
