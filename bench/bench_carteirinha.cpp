// Every member's card printed from the member register on 100,000 members, each with a face picture, the
// church with its logo: the memory the print adds (report, pages and the printing of every page) must stay
// under 300 MB. A count on the command line runs another size.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/Unt_Relatorios.h"
#include "members/Unt_Membros.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

QByteArray picture(int w, int h, const char *format)
{
    // Each pixel mixes a random red channel (100 to 139) with green and blue that follow x and y
    // modulo 100, so neighbouring pixels differ and the encoded bytes stay close to what a real
    // photo of that size would give.
    QImage img(w, h, QImage::Format_RGB555);
    auto *rng = QRandomGenerator::global();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor(100 + rng->bounded(40), 80 + x % 100, 60 + y % 100));
    // The image is encoded into memory through a QBuffer over the returned QByteArray, so no file
    // is written.
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// The church row and its logo go through the configuration connection, while the members go
// through the church connection inside a single transaction.
void fill(TConexao &c, int members, const QByteArray &face, const QByteArray &logo)
{
    c.ConexaoCFG->execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA, CONGREGACAO, LOGOTIPO) "
                          "VALUES ('001', 'Igreja da Paz', 'Sede', :L)",
                          {{"L", logo}});
    Connection &ig = *c.Conexao;
    // The face is stored once in a helper table; the EXECUTE BLOCK reads it into F and writes that
    // blob into every member on the server, instead of sending it once per member. Codes come from
    // LPAD, so member 42 gets '000042'.
    ig.execute("CREATE TABLE BENCH_ROSTO (F BLOB SUB_TYPE BINARY)");
    ig.execute("INSERT INTO BENCH_ROSTO VALUES (:F)", {{"F", face}});
    Transaction t(ig);
    ig.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE F BLOB SUB_TYPE BINARY; BEGIN "
                "SELECT F FROM BENCH_ROSTO INTO :F; "
                "WHILE (I <= %1) DO BEGIN "
                "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, CARGO, NATURALIDADE, ESTADOIVIL, CNPJ_CNPF, IE_RG, "
                "DT_CADASTRO, DT_NASCIMENTO, DT_BATIZMO, FTROSTO) "
                "VALUES (LPAD(:I, 6, '0'), 'Membro número ' || :I, 'Ativo', 'Diácono', 'Campinas - SP', 'Casado(a)', "
                "'123.456.789-09', '12.345.678-9', DATE '2020-01-01', DATE '1980-05-20', DATE '1999-12-05', :F); "
                "I = I + 1; END END")
            .arg(members));
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set in the environment is kept; otherwise the offscreen platform lets the
    // screen show without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The count is parsed with toInt, so text that is not a number gives 0 members.
    const int members = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    RecordingSpeechEngine speech;
    // Small faces keep the filling short; the church's logo is as large as a scanned one.
    const QByteArray face = picture(41, 47, "PNG"), logo = picture(300, 260, "PNG");
    TestInstallation inst;
    TConexao &c = inst.conexao();
    const double filling = bench::onceMs([&] { fill(c, members, face, logo); });
    std::printf("member cards: %d members filled in %.1f s, face picture %lld bytes, logo %lld bytes\n", members, filling / 1000,
                qlonglong(face.size()), qlonglong(logo.size()));
    // The login must be set before the member screen is created, since the screen takes its
    // connection and church from it.
    RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});

    QTemporaryDir out;
    int pages = 0;
    double printMs = 0;
    long preparedPeak = 0, preparedNow = 0;
    ScriptedDialogs dialogs;
    // Each dialog the screen opens returns Rejected at once, so nothing waits for a user. Only the
    // report dialog is printed: the page count and the memory are read once the pages exist, and
    // then printing alone is timed.
    dialogs.onExec = [&](QDialog *dlg) {
        if (auto *rel = qobject_cast<TFrm_Relatorios *>(dlg)) {
            // What "Imprimir" does once the printer is chosen: every page painted on the printer.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out.filePath(QStringLiteral("cartoes.pdf")));
            printer.setFullPage(true);
            pages = rel->Visao->pageCount();
            preparedPeak = bench::peakRssKb();
            preparedNow = bench::rssKb();
            printMs = bench::onceMs([&] { ReportExport::print(rel->Visao->document(), printer); });
        }
        return int(QDialog::Rejected);
    };

    TFrm_Membros screen;
    screen.FormCreate();
    screen.resize(1280, 800);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    QApplication::processEvents();
    // The baseline is taken after the window is exposed and its events have run, and the peak is
    // reset, so the limit counts only what the click adds.
    const long before = bench::rssKb();
    bench::resetPeak();
    const double total = bench::onceMs([&] { screen.MembrosAtivosGradeClick(); });
    const long peak = bench::peakRssKb();
    std::printf("  %d pages in %.1f s (printing %.1f s); resident %.0f MB before, %.0f MB with the pages ready (peak %.0f MB "
                "until then), peak %.0f MB\n",
                pages, total / 1000, printMs / 1000, before / 1024.0, preparedNow / 1024.0, preparedPeak / 1024.0, peak / 1024.0);
    // At least four cards fit on a page, so 100,000 members need at least 25,000 pages; fewer
    // means the report dialog never reached the print. This only prints a warning.
    if (pages * 4 < members)
        std::printf("  fewer pages than the members need: the print did not run\n");
    // RSS is in KB, so dividing by 1024 gives MB: a peak of 900,000 KB over 700,000 KB before is
    // about 195.3 MB.
    bench::limit("memory added by printing every member's card", (peak - before) / 1024.0, 300, "MB");
    return bench::finish();
}
