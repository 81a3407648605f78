// The member register opened on 1,000 and 100,000 members, every one with a face picture stored and as many
// companion rows as a real church keeps (an address, photos, assets, courses, contacts): the time to first
// display must stay within 1.2 times the 1,000-member case (the list fetches 50 rows, no face picture comes
// with them, and the companions' empty lists scan nothing), and scrolling must read the face pictures of the
// rows shown only.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "members/Unt_Membros.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A face picture as the crop stores it: 82 x 94 pixels, 15-bit colour, with some detail so it does not
// shrink to nothing.
QByteArray rosto()
{
    QImage img(82, 94, QImage::Format_RGB555);
    auto *rng = QRandomGenerator::global();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor(100 + rng->bounded(40), 80 + x, 60 + y));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

void fill(Connection &c, int members, const QByteArray &face)
{
    c.execute("CREATE TABLE BENCH_ROSTO (F BLOB SUB_TYPE BINARY)");
    c.execute("INSERT INTO BENCH_ROSTO VALUES (:F)", {{"F", face}});
    Transaction t(c);
    c.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE F BLOB SUB_TYPE BINARY; BEGIN "
                "SELECT F FROM BENCH_ROSTO INTO :F; "
                "WHILE (I <= %1) DO BEGIN "
                "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, TELEFONE, DT_CADASTRO, DT_NASCIMENTO, SEXO, FTROSTO) "
                "VALUES (LPAD(:I, 6, '0'), 'Membro ' || :I, 'Ativo', 'Alta', '1932345678', DATE '2020-01-01', DATE '1980-05-20', "
                "'Feminino', :F); "
                "INSERT INTO ENDMEMBRO (CDENDMEMBRO, CDMEMBRO, F_ENDERECO, F_CIDADE) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), "
                "'Rua ' || :I, 'Campinas'); "
                "INSERT INTO FOTOSMEMBRO (CDFTMEMBRO, CDMEMBRO, TITULO) VALUES (LPAD(:I * 2, 6, '0'), LPAD(:I, 6, '0'), 'Batismo'); "
                "INSERT INTO FOTOSMEMBRO (CDFTMEMBRO, CDMEMBRO, TITULO) VALUES (LPAD(:I * 2 + 1, 6, '0'), LPAD(:I, 6, '0'), 'Família'); "
                "INSERT INTO PATRIMEMBRO (CDPATRIMEMBRO, CDMEMBRO, PATRI_BEM) VALUES (LPAD(:I * 2, 6, '0'), LPAD(:I, 6, '0'), 'Casa'); "
                "INSERT INTO PATRIMEMBRO (CDPATRIMEMBRO, CDMEMBRO, PATRI_BEM) VALUES (LPAD(:I * 2 + 1, 6, '0'), LPAD(:I, 6, '0'), 'Carro'); "
                "INSERT INTO CURSOMEMBRO (CDCURSOMEMBRO, CDMEMBRO, NOMECURSO) VALUES (LPAD(:I * 2, 6, '0'), LPAD(:I, 6, '0'), 'Teologia'); "
                "INSERT INTO CURSOMEMBRO (CDCURSOMEMBRO, CDMEMBRO, NOMECURSO) VALUES (LPAD(:I * 2 + 1, 6, '0'), LPAD(:I, 6, '0'), 'Música'); "
                "INSERT INTO CONTATMEMBRO (CDCONTATMEM, CDMEMBRO, ASSUNTO) VALUES (LPAD(:I * 3, 6, '0'), LPAD(:I, 6, '0'), 'Visita'); "
                "INSERT INTO CONTATMEMBRO (CDCONTATMEM, CDMEMBRO, ASSUNTO) VALUES (LPAD(:I * 3 + 1, 6, '0'), LPAD(:I, 6, '0'), 'Ligação'); "
                "INSERT INTO CONTATMEMBRO (CDCONTATMEM, CDMEMBRO, ASSUNTO) VALUES (LPAD(:I * 3 + 2, 6, '0'), LPAD(:I, 6, '0'), 'Carta'); "
                "I = I + 1; END END")
            .arg(members));
    t.commit();
}

struct Opening
{
    double ms = 0;
    int shown = 0;
    int read = 0;
    int scrolledShown = 0;
    int scrolledRead = 0;
    int fetched = 0;
};

Opening openOnce()
{
    Opening o;
    QElapsedTimer timer; // first display only: the scrolling after it is counted apart
    timer.start();
    TFrm_Membros screen;
    screen.FormCreate();
    screen.resize(1280, 800);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    QTableView *view = screen.grid()->view();
    view->viewport()->repaint();
    o.ms = timer.nsecsElapsed() / 1e6;
    o.shown = view->rowAt(view->viewport()->height() - 1) - view->rowAt(0) + 1;
    o.read = screen.Membro()->fotosRostoLidas();
    // Ten pages down, drawing each.
    for (int page = 0; page < 10; ++page) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + view->verticalScrollBar()->pageStep());
        view->viewport()->repaint();
        o.scrolledShown += o.shown;
    }
    o.scrolledRead = screen.Membro()->fotosRostoLidas() - o.read;
    o.fetched = screen.mainDataset()->fetchedCount();
    screen.close();
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    const QByteArray face = rosto();
    std::printf("member register, face picture %lld bytes\n", qlonglong(face.size()));
    double base = 0;
    for (int members : {1000, 100000}) {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fill(*c.Conexao, members, face); });
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        openOnce(); // warms the engine's cache and the widgets' first use
        Opening last;
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            last = openOnce();
            times.push_back(last.ms);
        }
        const double median = bench::median(times);
        std::printf("  %6d members filled in %.1f s; faces read %d for %d rows shown, then %d for %d rows scrolled "
                    "through (%d rows fetched)\n",
                    members, filling / 1000, last.read, last.shown, last.scrolledRead, last.scrolledShown, last.fetched);
        bench::limit("face pictures read beyond the rows shown", std::max(last.read - last.shown,
                                                                          last.scrolledRead - last.scrolledShown), 1, "rows");
        if (members == 1000)
            base = median;
        else
            bench::ratio("member register first display, 100,000 against 1,000 members", median, base, 1.2);
    }
    return bench::finish();
}
