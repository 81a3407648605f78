// The retreat's photo tab and slide show among 20,000 photos of all retreats, every one with its picture
// stored in the database: opening the tab of a retreat with 500 photos and stepping through its first 50
// must stay within 1.5 times the same on a retreat with 50 photos (the list carries no picture; only the
// photo on show is read), and a slide show of 250 must not read every stored picture of the kind.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/PhotoTab.h"
#include "core/Unt_Slides.h"
#include "events/Unt_Retiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

constexpr int Todas = 20000;
constexpr int Grande = 500, Pequeno = 50;

QByteArray jpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8)
            p.fillRect(x, y, 8, 8, QColor::fromHsv((x * 7 + y * 3) % 360, 200, 200));
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return bytes;
}

// Retreat 000001 with 500 photos, 000002 with 50, the rest of the 20,000 spread over 200 other retreats.
void fill(Connection &c)
{
    Transaction t(c);
    c.executeScriptStatement("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 202) DO BEGIN "
                             "INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES (LPAD(:I, 6, '0'), 'Retiro ' || :I); "
                             "I = I + 1; END END");
    c.execute("INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, IDENTIFICA, EXTENSAO, TITULO, FOTO) "
              "VALUES ('000000', '000000', 'FtReti000000', '.jpg', 'Modelo', :F)",
              {{"F", jpeg(800, 600)}});
    c.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE F BLOB SUB_TYPE BINARY; DECLARE R INTEGER; BEGIN "
                "SELECT FOTO FROM FOTOSRETI WHERE CDFTRETI = '000000' INTO :F; "
                "WHILE (I <= %1) DO BEGIN "
                "R = CASE WHEN I <= %2 THEN 1 WHEN I <= %3 THEN 2 ELSE 3 + MOD(I, 200) END; "
                "INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, IDENTIFICA, EXTENSAO, TITULO, DESCRICAO, FOTO) "
                "VALUES (LPAD(:I, 6, '0'), LPAD(:R, 6, '0'), 'FtReti' || LPAD(:I, 6, '0'), '.jpg', 'Foto ' || :I, "
                "'Descrição da foto ' || :I, :F); "
                "I = I + 1; END END")
            .arg(Todas)
            .arg(Grande)
            .arg(Grande + Pequeno));
    c.execute("DELETE FROM FOTOSRETI WHERE CDFTRETI = '000000'");
    t.commit();
}

// Opens the photo tab of the retreat and steps through its first 50 photos, each shown.
double photoTab(TFrm_Retiro &screen, const QString &retiro)
{
    screen.pages()->setCurrentIndex(0);
    screen.mainDataset()->locate("CDRETIRO", retiro);
    QElapsedTimer timer;
    timer.start();
    PhotoTab *tab = screen.Fotos();
    screen.pages()->setCurrentIndex(tab->tabIndex());
    Dataset *ds = tab->spec().dataset;
    int shown = tab->picture().isNull() ? 0 : 1;
    for (int i = 1; i < Pequeno; ++i) {
        ds->next();
        shown += tab->picture().isNull() ? 0 : 1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (shown != Pequeno)
        std::printf("  only %d of %d photos showed\n", shown, Pequeno);
    return ms;
}

// The slide show's query for count photos of every retreat, with each picture read.
double slide(Dataset &q, int count)
{
    QElapsedTimer timer;
    timer.start();
    MontaSlide(&q, count, {QStringLiteral("Retiros")});
    qint64 bytes = 0;
    for (q.first(); !q.eof(); q.next())
        bytes += q.fieldByName("FOTO").asBytes().size();
    q.close();
    return timer.nsecsElapsed() / 1e6;
}

// Every stored picture of the kind read once: what the slide show must not do.
double everyPicture(Connection &c)
{
    QElapsedTimer timer;
    timer.start();
    Dataset q(&c);
    q.setSql("SELECT FOTO FROM FOTOSRETI");
    q.open();
    qint64 bytes = 0;
    for (q.first(); !q.eof(); q.next())
        bytes += q.fieldByName("FOTO").asBytes().size();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    TestInstallation inst;
    TConexao &c = inst.conexao();
    const double filling = bench::onceMs([&] { fill(*c.Conexao); });
    std::printf("  %d photos with their pictures filled in %.1f s\n", Todas, filling / 1000);
    RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});

    TFrm_Retiro screen;
    screen.resize(1366, 740);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    photoTab(screen, "000002"); // warms the engine's cache and the widgets' first use
    photoTab(screen, "000001");
    std::vector<double> pequeno, grande;
    for (int run = 0; run < 5; ++run) {
        pequeno.push_back(photoTab(screen, "000002"));
        grande.push_back(photoTab(screen, "000001"));
    }
    bench::ratio("photo tab opened and stepped through 50 photos, retreat of 500 against retreat of 50",
                 bench::median(grande), bench::median(pequeno), 1.5);

    Dataset q(c.Conexao);
    slide(q, 250);
    std::vector<double> slides;
    for (int run = 0; run < 3; ++run)
        slides.push_back(slide(q, 250));
    const double todas = everyPicture(*c.Conexao);
    bench::ratio("slide show of 250 photos against reading every stored picture of the 20,000", bench::median(slides), todas,
                 0.25);
    screen.close();
    return bench::finish();
}
