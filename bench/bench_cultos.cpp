// The service register opened on 1,000 and 20,000 services, every one with its other-information and place
// records, opportunities, a sermon and a testimony: the time to first display must stay within 1.5 times the
// 1,000-service case (the list fetches 50 rows, the child tabs open one row), and moving to another service
// must reload only that service's companions, as fast with 20,000 services as with 1,000.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"
#include "services/Unt_Cultos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void fill(Connection &c, int services)
{
    Transaction t(c);
    c.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                "WHILE (I <= %1) DO BEGIN "
                "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, TEMA_CULTO, STA_CEIA, CAMPANHA, PLVABINT, PLVCHAVE, DTA_CULTO, QTD_GERAL, "
                "OBSERVACAO, OUTROMOVIMENTO) VALUES (LPAD(:I, 6, '0'), 'Culto ' || :I, 'Tema ' || :I, 'Não', 'Não', 'Pr. Paulo', "
                "'Fé', DATEADD(-MOD(:I, 3000) DAY TO DATE '2026-03-14'), 100, 'Observação do culto ' || :I, 'N'); "
                "INSERT INTO INFOCULTO (CDINFOCULTO, CDCULTO, PORTARIA, OBS_DEC) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Sim', 'Flores'); "
                "INSERT INTO LOCCULTO (CDLOCCULTO, CDCULTO, LUGAR, CIDADE) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Igreja', 'Campinas'); "
                "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES (LPAD(:I * 2, 6, '0'), LPAD(:I, 6, '0'), 'Irmã Rute'); "
                "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES (LPAD(:I * 2 + 1, 6, '0'), LPAD(:I, 6, '0'), 'Irmão Davi'); "
                "INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'O Bom Pastor'); "
                "INSERT INTO TESTCULTO (CDTESTCULTO, CDCULTO, IDENTIFICACAO) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Cura'); "
                "I = I + 1; END END")
            .arg(services));
    t.commit();
}

struct Opening
{
    double firstMs = 0;
    std::vector<double> moveMs;
    int childReloads = 0;    // the tab queries reopened while moving on the first tab
    int companionRows = 0;   // rows the two companions held after the last move
    int fetched = 0;
};

Opening openOnce()
{
    Opening o;
    QElapsedTimer timer;
    timer.start();
    TFrm_Cultos screen;
    screen.FormCreate();
    screen.resize(1280, 800);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    QTableView *view = screen.grid()->view();
    view->viewport()->repaint();
    o.firstMs = timer.nsecsElapsed() / 1e6;

    TCulto *c = screen.Culto();
    for (Dataset *d : {c->OporCulto(), c->PregCulto(), c->TestCulto(), c->LucroCulto(), c->DespCulto(), c->FotosCulto()})
        QObject::connect(d, &Dataset::reset, [&o] { ++o.childReloads; });
    for (int row = 1; row <= 20; ++row) {
        QElapsedTimer move;
        move.start();
        view->selectRow(row);
        view->viewport()->repaint();
        o.moveMs.push_back(move.nsecsElapsed() / 1e6);
    }
    o.companionRows = c->InfoCulto()->fetchedCount() + c->LocCulto()->fetchedCount();
    o.fetched = screen.mainDataset()->fetchedCount();
    const Opening seen = o; // closing the screen closes the tab queries too
    screen.close();
    return seen;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    std::printf("service register\n");
    double baseFirst = 0, baseMove = 0;
    for (int services : {1000, 20000}) {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fill(*c.Conexao, services); });
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        openOnce(); // warms the engine's cache and the widgets' first use
        Opening last;
        std::vector<double> first, moves;
        for (int run = 0; run < 5; ++run) {
            last = openOnce();
            first.push_back(last.firstMs);
            moves.insert(moves.end(), last.moveMs.begin(), last.moveMs.end());
        }
        const double firstMedian = bench::median(first), moveMedian = bench::median(moves);
        std::printf("  %6d services filled in %.1f s; first display %.1f ms, a move %.2f ms (%d rows fetched)\n", services,
                    filling / 1000, firstMedian, moveMedian, last.fetched);
        bench::limit("child tab queries reopened by moving through the list", last.childReloads, 0, "reloads");
        bench::limit("companion rows held after a move", last.companionRows, 2, "rows");
        if (services == 1000) {
            baseFirst = firstMedian;
            baseMove = moveMedian;
        } else {
            bench::ratio("service register first display, 20,000 against 1,000 services", firstMedian, baseFirst, 1.5);
            bench::ratio("moving to another service, 20,000 against 1,000 services", moveMedian, baseMove, 1.5);
        }
    }
    return bench::finish();
}
