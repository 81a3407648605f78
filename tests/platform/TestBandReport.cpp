// Band reports: pagination with "N de M", groups with their counts, stretching texts, master and detail rows,
// live datasets with their filter, and every output drawn from the page list (PDF, HTML, JPEG, CSV, print).
#include "ScreenTest.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/BandReport.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreview.h"

#include <QBuffer>
#include <QApplication>
#include <QScrollArea>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The title's fill and the header captions share this colour, and the PDF test looks for its
// strong blue inside the title band.
const QColor Navy(0, 0, 128);

// The member list as the member reports lay it out: navy title, column titles over a gradient rule, one line
// per member, page numbers at the right of the footer.
void buildMemberList(BandReport &rel)
{
    rel.name = QStringLiteral("Rel_MembroSint");
    rel.title = QStringLiteral("Relatório de Membros Sintético");
    // The body width inside the margins. The title, the gradient rule and the footer span it. With
    // the 10 mm A4 margins the tests assume, it is 190 mm, which is also where the last column
    // (165 + 25) ends.
    const double w = rel.page.contentWidth();
    ReportBand &title = rel.reportTitle();
    title.height = 14;
    // The title text is 12 mm tall inside a 14 mm band, so 2 mm of white are left under the navy
    // fill.
    TextObject *t = title.addText(QStringLiteral("Memo1"), {0, 0, w, 12}, QStringLiteral("Relatório de Membros Sintético"));
    t->font.pointSize = 21;
    t->font.bold = true;
    t->color = Qt::white;
    t->fill = Navy;
    t->align = Qt::AlignCenter;

    ReportBand &header = rel.pageHeader();
    header.height = 8;
    // The rule sits at 5.5 mm, just under the 5 mm captions, and fades from blue to light blue.
    // The HTML export is expected to write it as a CSS linear-gradient with those two colours.
    header.addGradient(QStringLiteral("Gradiente"), {0, 5.5, w, 1.5}, QColor(0, 0, 255), QColor(135, 206, 250));
    // Each column gives a caption in the page header and a field in the master band at the same x
    // and width, so every caption stands over its values. The CSV export derives its columns from
    // these shared left edges.
    const struct { const char *caption, *field; double x, width; } cols[] = {
        {"Código", "CDMEMBRO", 0, 18}, {"Membro", "FSMEMBRO", 18, 72}, {"Status", "STS_MEM", 90, 25},
        {"Frequência", "FREQREUN", 115, 25}, {"Telefone", "TELEFONE", 140, 25}, {"Telefone 1", "TELEFONE1", 165, 25}};
    // The master band prints once per row of the dataset bound as "Db_Master". Binding happens
    // later, through setDataset, so the band only stores the name.
    ReportBand &master = rel.master();
    master.dataset = QStringLiteral("Db_Master");
    master.height = 5;
    for (const auto &c : cols) {
        // The Cab_ and Mem_ prefixes keep the header and value objects apart by name. The
        // pagination test counts the items named Mem_CDMEMBRO to check that each row printed once.
        TextObject *h = header.addText(QStringLiteral("Cab_") + c.field, {c.x, 0, c.width, 5}, QString::fromUtf8(c.caption));
        h->font.pointSize = 9;
        h->font.bold = true;
        h->color = Navy;
        TextObject *v = master.addText(QStringLiteral("Mem_") + c.field, {c.x, 0, c.width, 5},
                                       QStringLiteral("[Db_Master.\"%1\"]").arg(QLatin1String(c.field)));
        v->font.pointSize = 9;
    }
    // The grey line lies on the band's bottom edge (y = 5), so one rule separates each member from
    // the next.
    master.addLine(QStringLiteral("Linha"), {0, 5}, {w, 5})->color = QColor(200, 200, 200);

    ReportBand &footer = rel.pageFooter();
    footer.height = 6;
    // The 40 mm box ends at the right margin (x from 150 to 190 mm). [Page#] and [TotalPages#]
    // become the page number and the page count, so page 1 of 2 reads "1 de 2". The tests expect
    // this to be the last text of every page.
    TextObject *p = footer.addText(QStringLiteral("Paginas"), {w - 40, 1, 40, 5}, QStringLiteral("[Page#] de [TotalPages#]"));
    p->align = Qt::AlignRight | Qt::AlignVCenter;
    p->font.pointSize = 9;
}

// Builds rows for the six fields used by buildMemberList. Row i has a six-digit code ("000001")
// and a name picked by i % 5 with the number appended. So row 1 is "Maria Conceição 1" and row 60
// is "José da Silva 60". Status is "Inativo" only when i is a multiple of 7. Frequency is "Às
// vezes" only when i is a multiple of 3. The phone ends in i padded to four digits, and TELEFONE1
// is always empty.
std::shared_ptr<TableReportData> members(int count)
{
    auto data = std::make_shared<TableReportData>(
        QStringList{"CDMEMBRO", "FSMEMBRO", "STS_MEM", "FREQREUN", "TELEFONE", "TELEFONE1"});
    const QStringList names = {"José da Silva", "Maria Conceição", "João Araújo", "Ana Lúcia Ferreira", "Antônio Gonçalves"};
    for (int i = 1; i <= count; ++i)
        data->addRow({QStringLiteral("%1").arg(i, 6, 10, QChar('0')), names[i % names.size()] + QStringLiteral(" %1").arg(i),
                      i % 7 ? QStringLiteral("Ativo") : QStringLiteral("Inativo"), i % 3 ? QStringLiteral("Frequente") : QStringLiteral("Às vezes"),
                      QStringLiteral("(11) 4000-%1").arg(i, 4, 10, QChar('0')), QString()});
    return data;
}

// Returns the nth item (counting from 0) with that name, in page order, or null when there are
// fewer matches. nth only counts down on matching names. The pointer refers into page.items, so it
// is only valid while that page lives.
const PageItem *itemNamed(const ReportDocumentPage &page, const QString &name, int nth = 0)
{
    for (const PageItem &i : page.items)
        if (i.name == name && nth-- == 0)
            return &i;
    return nullptr;
}

QString pdfText(QPdfDocument &pdf, int page) { return pdf.getAllText(page).text(); }

// Members grouped by month, with the month's count in its footer and the report's count and sum at the end.
void buildMonthGroups(BandReport &rel)
{
    // Margins of 5 mm all round, rather than the 10 mm the member list keeps.
    rel.page.left = rel.page.right = rel.page.top = rel.page.bottom = 5;
    // A group follows the MESEX field. The rows are supplied month by month, so each month forms
    // one run with its own header and footer.
    ReportGroup &g = rel.addGroup("MESEX");
    g.header.height = 6;
    TextObject *mes = g.header.addText("Mes", {0, 0, 100, 6}, "[Db_Master.\"MESEX\"]");
    mes->color = Qt::white;
    mes->fill = QColor(128, 0, 0);
    g.footer.height = 6;
    // COUNT over the master band's rows, taken per group: 3 for Março and 2 for Maio in the
    // expected texts.
    g.footer.addText("Total", {100, 0, 100, 6}, "Total de Membros: [COUNT(MasterData1)]")->color = Qt::red;
    rel.master().dataset = "Db_Master";
    rel.master().height = 5;
    // [Line#] restarts at 1 in each group, as the expected "1. Davi" under Maio shows.
    rel.master().addText("Nome", {0, 0, 80, 5}, "[Line#]. [Db_Master.\"FSMEMBRO\"]");
    rel.summary().height = 6;
    // The summary counts all 5 rows. The sum skips Caio's null: 10 + 2.50 + 100 + 1000 = 1112.50,
    // which the currency format shows as "R$ 1.112,50".
    rel.summary().addText("Geral", {0, 0, 100, 6}, "Geral: [COUNT] / [SUM(Db_Master.\"VALOR\")]")->format = ReportFormat::currency();

    auto data = std::make_shared<TableReportData>(QStringList{"MESEX", "FSMEMBRO", "VALOR"});
    data->addRow({"Março", "Ana", QVariant::fromValue(Decimal::fromInt(10))});
    // Decimal::parse takes a comma as the decimal separator. Its result is dereferenced, so "2,50"
    // must parse.
    data->addRow({"Março", "Bia", QVariant::fromValue(*Decimal::parse("2,50"))});
    // An empty value: the row still counts but adds nothing to the sum.
    data->addRow({"Março", "Caio", QVariant()});
    data->addRow({"Maio", "Davi", QVariant::fromValue(Decimal::fromInt(100))});
    data->addRow({"Maio", "Eva", QVariant::fromValue(Decimal::fromInt(1000))});
    rel.setDataset("Db_Master", data);
}

// The canvas point of the index-th drill-down header of the first page, the headers 6 mm high one under the
// other: the first is found by the hand the mouse shows over it, the next lies 6 mm lower.
QPoint drillHeaderAt(const ReportPreview &preview, QWidget *canvas, int index)
{
    // Canvas pixels per millimetre: the logical dots per inch over 25.4, times the preview's
    // current zoom.
    const double mm = canvas->logicalDpiX() / 25.4 * preview.effectiveZoom();
    for (int y = 0; y < canvas->height(); y += 2) {
        const QPoint at(canvas->width() / 2 - 40, y);
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        if (canvas->cursor().shape() == Qt::PointingHandCursor)
            return at + QPoint(0, int((3 + 6 * index) * mm));
    }
    return QPoint(-1, -1);
}

} // namespace

class TestBandReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every test runs at a fixed clock, so [Date] prints "01/03/2026" whatever the real day is.
    // cleanup restores the normal clock.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))); }
    void cleanup() { Clock::setFixed({}); }

    void pagesCarryHeaderAndPageOfPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // A4 portrait, 10 mm margins: 277 mm of body; title 14 + header 8 + footer 6 leave 249 mm on page 1
        // (49 rows of 5 mm) and 263 mm on the next ones (52 rows).
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one page full") << 49 << 1;
        QTest::newRow("one more row") << 50 << 2;
        // 49 rows fill page 1 and 52 fill page 2, so the 102nd row opens page 3.
        QTest::newRow("three pages") << 49 + 52 + 1 << 3;
    }
    void pagesCarryHeaderAndPageOfPages()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        BandReport rel;
        buildMemberList(rel);
        rel.setDataset("Db_Master", members(rows));
        const ReportDocument doc = rel.prepare();
        QCOMPARE(doc.pageCount(), pages);
        int printed = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList texts = doc.pageTexts(p);
            QCOMPARE(texts.contains("Relatório de Membros Sintético"), p == 0); // the title only on page 1
            QVERIFY(texts.contains("Código"));                                   // the header on every page
            // The footer is drawn after the rows, so its text closes each page's list.
            QCOMPARE(texts.last(), QStringLiteral("%1 de %2").arg(p + 1).arg(pages));
            for (const PageItem &i : doc.pages[p].items) {
                if (i.name == "Mem_CDMEMBRO")
                    ++printed;
                // 297 mm of A4 height minus the 10 mm bottom margin, with a small tolerance for
                // floating-point sums.
                QVERIFY2(i.rect.bottom() <= 297 - 10 + 0.001, qPrintable(i.name)); // nothing below the margin
            }
        }
        // Summed over all pages, the code column must appear exactly once per row, with none lost
        // or repeated at page breaks.
        QCOMPARE(printed, rows);
    }

    void pdfHasThePagesAndTheirText()
    {
        BandReport rel;
        buildMemberList(rel);
        // 60 rows: 49 on page 1 and 11 on page 2, so row 60 ("José da Silva 60") must be on page
        // 2.
        rel.setDataset("Db_Master", members(60));
        const ReportDocument doc = rel.prepare();
        QCOMPARE(doc.pageCount(), 2);
        QTemporaryDir dir;
        const QString file = dir.filePath("membros.pdf");
        ReportExport::toPdf(doc, file);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 2);
        QVERIFY(pdfText(pdf, 0).contains("Relatório de Membros Sintético"));
        QVERIFY(pdfText(pdf, 0).contains("1 de 2"));
        QVERIFY(pdfText(pdf, 1).contains("2 de 2"));
        QVERIFY(pdfText(pdf, 1).contains("José da Silva 60"));
        QVERIFY(!pdfText(pdf, 1).contains("Relatório de Membros Sintético"));
        // The PDF's Title metadata comes from the report's title, not its name.
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Relatório de Membros Sintético"));

        // The PDF drawn by another engine: a navy title band across the top and dark text below it.
        const QSizeF size = pdf.pagePointSize(0);
        // The page size is in points (1/72 inch), so multiplying by 150/72 renders the page at 150
        // dpi.
        const QImage png = pdf.render(0, (size * 150 / 72).toSize());
        QVERIFY(png.save(dir.filePath("pagina1.png")));
        // The title band spans 10 to 22 mm from the top and 10 to 200 mm across. The sample point
        // at 15 mm in and 16 mm down therefore falls inside its navy fill.
        const QColor band = png.pixelColor(int(15 * 150 / 25.4), int(16 * 150 / 25.4)); // 15 mm in, 16 mm down
        QVERIFY2(band.blue() > 100 && band.red() < 40 && band.green() < 40, qPrintable(band.name()));
        int dark = 0;
        // Samples every second pixel from 12 % to 30 % of the page height (about 36 to 89 mm
        // down), where the captions and member lines sit. More than 500 dark samples shows that
        // text was actually drawn.
        for (int y = int(png.height() * 0.12); y < png.height() * 0.3; y += 2)
            for (int x = 0; x < png.width(); x += 2)
                dark += qGray(png.pixel(x, y)) < 100;
        QVERIFY(dark > 500);
        // Setting this environment variable also saves the rendered page at the path it names, for
        // a look by eye.
        if (const QByteArray keep = qgetenv("ZAMBRE_KEEP_PNG"); !keep.isEmpty())
            png.save(QString::fromLocal8Bit(keep));
    }

    void groupsCloseWithTheirCounts()
    {
        BandReport rel("Rel_GrafMemDados");
        buildMonthGroups(rel);
        // Group header, numbered lines and count for each month, in order, then the report summary
        // once at the end.
        const QStringList texts = allTexts(rel.prepare());
        QCOMPARE(texts, (QStringList{"Março", "1. Ana", "2. Bia", "3. Caio", "Total de Membros: 3",
                                     "Maio", "1. Davi", "2. Eva", "Total de Membros: 2", "Geral: 5 / R$ 1.112,50"}));
    }

    void drillDownGroupsFoldInThePreview()
    {
        BandReport rel("Rel_GrafMemDados");
        buildMonthGroups(rel);
        // A drill-down group prints folded unless startsFolded is cleared, as the texts expected
        // next show.
        rel.groups().front()->drillDown = true;
        // Folded, only the months print; the report's own totals still count every row.
        QCOMPARE(allTexts(rel.prepare()), (QStringList{"Março", "Maio", "Geral: 5 / R$ 1.112,50"}));

        ReportPreview preview;
        preview.resize(800, 600);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.showReport(&rel);
        // The page canvas is the widget inside the preview's scroll area. Mouse events go to it
        // directly.
        QWidget *canvas = preview.findChild<QScrollArea *>()->widget();
        // The mouse shows a hand over a group header; a click there opens the group, another folds it.
        auto headerAt = [&](int index) { return drillHeaderAt(preview, canvas, index); };
        // While both groups are folded, their headers stack 6 mm apart, so index 1 is the Maio
        // header.
        const QPoint maio = headerAt(1);
        QVERIFY(maio.y() >= 0);
        // Each click on a header is expected to rebuild the document and emit documentChanged
        // exactly once.
        QSignalSpy rendered(&preview, &ReportPreview::documentChanged);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, maio);
        QCOMPARE(rendered.count(), 1);
        QCOMPARE(allTexts(preview.document()),
                 (QStringList{"Março", "Maio", "1. Davi", "2. Eva", "Total de Membros: 2", "Geral: 5 / R$ 1.112,50"}));
        // A second click on the same header folds Maio back, leaving only the months and the
        // summary.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, maio);
        QCOMPARE(allTexts(preview.document()), (QStringList{"Março", "Maio", "Geral: 5 / R$ 1.112,50"}));

        // A group that starts open folds on the first click.
        rel.groups().front()->startsFolded = false;
        // Changing startsFolded alone does not change the fold state already held. resetGroups is
        // called so that the next showReport starts every group open again, giving the full ten
        // texts.
        rel.resetGroups();
        preview.showReport(&rel);
        QCOMPARE(allTexts(preview.document()).size(), 10);
        // The first header is Março. Folding it leaves Maio open, which gives the same texts as
        // opening Maio from the fully folded state.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, headerAt(0));
        QCOMPARE(allTexts(preview.document()),
                 (QStringList{"Março", "Maio", "1. Davi", "2. Eva", "Total de Membros: 2", "Geral: 5 / R$ 1.112,50"}));
    }

    // A long report kept packed still drills: its group headers keep their keys, and a click on one folds
    // and opens its group.
    void drillDownGroupsFoldOnPackedPages()
    {
        // 12 months of 12 members each (144 rows) reuse the month layout with its 5 mm margins,
        // enough for at least three pages. Every group starts open.
        auto build = [](BandReport &rel) {
            buildMonthGroups(rel);
            auto data = std::make_shared<TableReportData>(QStringList{"MESEX", "FSMEMBRO", "VALOR"});
            for (int m = 1; m <= 12; ++m)
                for (int i = 1; i <= 12; ++i)
                    data->addRow({QStringLiteral("Mês %1").arg(m, 2, 10, QChar('0')), QStringLiteral("Membro %1.%2").arg(m).arg(i),
                                  QVariant::fromValue(Decimal::fromInt(i))});
            rel.setDataset("Db_Master", data);
            rel.groups().front()->drillDown = true;
            rel.groups().front()->startsFolded = false;
        };
        BandReport loose("Rel_GrafMemDados"), packed("Rel_GrafMemDados");
        build(loose);
        build(packed);
        // The same report, but its finished pages are kept packed from the first one on, as
        // isPacked shows for pages 0 and 1 below.
        packed.packPagesAfter = 1;
        const ReportDocument a = loose.prepare(), b = packed.prepare();
        QVERIFY(b.pageCount() >= 3);
        QVERIFY(!a.pages.isPacked(0) && b.pages.isPacked(0) && b.pages.isPacked(1));
        // Gathers each item's drill key in page order. Headers carry the key of their group, and
        // the other items carry whatever the layout gives them.
        auto keys = [](const ReportDocument &doc, int page) {
            QStringList k;
            for (const PageItem &i : doc.pages[page].items)
                k << i.drillKey;
            return k;
        };
        // Packing must leave every page's drill keys exactly as the unpacked layout has them.
        for (int p = 0; p < b.pageCount(); ++p)
            QCOMPARE(keys(b, p), keys(a, p));
        // At least one key on page 2 is set, so the comparison above is not only between empty
        // keys.
        QVERIFY(!keys(b, 1).join(QString()).isEmpty());

        ReportPreview preview;
        preview.resize(800, 600);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.showReport(&packed);
        QWidget *canvas = preview.findChild<QScrollArea *>()->widget();
        const QPoint first = drillHeaderAt(preview, canvas, 0);
        QVERIFY(first.y() >= 0);
        // The click lands 1 px above the point found, still inside the first month's header.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, first - QPoint(0, 1));
        const QStringList folded = allTexts(preview.document());
        // Folding Mês 01 keeps its header but drops its members, while Mês 02 stays open.
        QVERIFY(folded.contains("Mês 01") && !folded.contains("1. Membro 1.1") && folded.contains("1. Membro 2.1"));
        // The document rebuilt after the click is packed again, and the preview's page count
        // follows the new, shorter document.
        QVERIFY(preview.document().pages.isPacked(0));
        QCOMPARE(preview.pageCount(), preview.document().pageCount());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, first - QPoint(0, 1));
        // A second click opens the group again, so every text matches the never-packed report.
        QCOMPARE(allTexts(preview.document()), allTexts(a));
    }

    void stretchingTextGrowsItsBandAndMovesWhatIsBelow()
    {
        BandReport rel;
        ReportBand &m = rel.master();
        m.dataset = "Db_Master";
        // A 10 mm master band with two 5 mm rows of objects. The box under Obs must move down when
        // Obs grows.
        m.height = 10;
        TextObject *label = m.addText("Rotulo", {0, 0, 30, 5}, "Observação:");
        TextObject *obs = m.addText("Obs", {30, 0, 60, 5}, "[Db_Master.\"OBS\"]");
        obs->canGrow = true;
        obs->frame = FrameAll;
        TextObject *contatos = m.addText("Contatos", {90, 0, 60, 5}, "[Db_Master.\"CONTATOS\"]");
        // Contatos may grow, and it also stretches down to the bottom of the band, however far the
        // band itself grew.
        contatos->canGrow = contatos->stretchToBand = true;
        contatos->frame = FrameAll;
        TextObject *below = m.addText("Abaixo", {30, 5, 60, 5}, "fim");
        Q_UNUSED(label);
        Q_UNUSED(below);

        const QString longText = QString("Palavra ").repeated(60).trimmed();
        auto data = std::make_shared<TableReportData>(QStringList{"OBS", "CONTATOS"});
        data->addRow({longText, "curto"});
        data->addRow({"curto", "curto"});
        rel.setDataset("Db_Master", data);
        const ReportDocument doc = rel.prepare();
        const ReportDocumentPage &page = doc.pages[0];

        const PageItem *o1 = itemNamed(page, "Obs", 0), *c1 = itemNamed(page, "Contatos", 0), *b1 = itemNamed(page, "Abaixo", 0);
        const PageItem *o2 = itemNamed(page, "Obs", 1), *b2 = itemNamed(page, "Abaixo", 1);
        // The height the long text needs in Obs's font at Obs's width. The layout must give the
        // item exactly this height.
        const double need = ReportText::heightFor(longText, obs->font, 60, true);
        QVERIFY(need > 15);
        QCOMPARE(o1->rect.height(), need);
        // The object below is moved down by the growth: Abaixo starts where the grown Obs ends.
        QCOMPARE(b1->rect.top(), o1->rect.bottom());                 // moved down by the growth
        // The grown band now ends under Abaixo, and the stretched Contatos box reaches that same
        // bottom.
        QCOMPARE(c1->rect.bottom(), b1->rect.bottom());              // the box beside reaches the band's bottom
        // The second row's band starts right under the grown first band.
        QCOMPARE(o2->rect.top(), b1->rect.bottom());                 // the next row starts under the grown one
        QCOMPARE(o2->rect.height(), 5.0);                            // a short text keeps its height
        // With nothing to grow, the second band keeps its 10 mm, and Contatos still stretches to
        // that bottom.
        QCOMPARE(itemNamed(page, "Contatos", 1)->rect.bottom(), o2->rect.top() + 10); // and the band its own
        QCOMPARE(b2->rect.top(), o2->rect.top() + 5);
        // A wider box wraps the same text into fewer lines, so it needs less height.
        QVERIFY(ReportText::heightFor(longText, obs->font, 60, true) > ReportText::heightFor(longText, obs->font, 120, true));
    }

    // A band taller than the room left goes on over the next pages: every object once, none below the body.
    void bandTallerThanAPageGoesOnToTheNextPage()
    {
        BandReport rel;
        ReportBand &m = rel.master();
        m.dataset = "Db_Master";
        const int linhas = 90; // 450 mm: two pages and a bit of A4
        // 90 lines of 5 mm make a 450 mm band, against 277 mm of A4 body, so the band must
        // continue over further pages.
        m.height = linhas * 5;
        for (int i = 0; i < linhas; ++i)
            m.addText(QStringLiteral("L%1").arg(i), {0, double(i * 5), 80, 5}, QStringLiteral("Linha %1").arg(i));
        rel.summary().height = 5;
        rel.summary().addText("Fim", {0, 0, 80, 5}, "Fim");
        auto data = std::make_shared<TableReportData>(QStringList{"X"});
        data->addRow({1});
        rel.setDataset("Db_Master", data);
        const ReportDocument doc = rel.prepare();
        QVERIFY(doc.pageCount() >= 2);
        QStringList vistas;
        for (int p = 0; p < doc.pageCount(); ++p) {
            // The bottom of the body for each page, from that page's paper height less the bottom
            // margin.
            const double fundo = doc.pages[p].paperMm.height() - rel.page.bottom;
            double anterior = -1;
            for (const PageItem &item : doc.pages[p].items) {
                QVERIFY2(item.rect.bottom() <= fundo + 0.01, qPrintable(item.text));
                // Within a page, item tops never go back up, so the split pieces keep the band's
                // top-to-bottom order.
                QVERIFY(item.rect.top() >= anterior); // in band order down the page
                anterior = item.rect.top();
                vistas << item.text;
            }
        }
        QStringList esperadas;
        for (int i = 0; i < linhas; ++i)
            esperadas << QStringLiteral("Linha %1").arg(i);
        esperadas << "Fim";
        // Every line appears once and in order across the pages, followed by the summary's "Fim".
        QCOMPARE(vistas, esperadas);
        // The second page goes on from its top.
        QCOMPARE(doc.pages[1].items.first().rect.top(), rel.page.top);
    }

    void mastersWithoutDetailsAreLeftOut()
    {
        BandReport rel("Rel_GestaoAtivSint");
        rel.master().dataset = "Db_Master";
        rel.master().height = 6;
        rel.master().keepTogether = true;
        rel.master().addText("Celula", {0, 0, 100, 6}, "[Db_Master.\"IDENTGESTAO\"]");
        rel.detail().dataset = "Db_Detail";
        // Details are matched to their master by equal CDGESTCELULA values on both datasets.
        rel.detail().masterField = rel.detail().detailField = "CDGESTCELULA";
        rel.detail().height = 5;
        rel.detail().addText("Atividade", {10, 0, 100, 5}, "Atividade: [Db_Detail.\"IDENTATIVI\"]");
        auto cells = std::make_shared<TableReportData>(QStringList{"CDGESTCELULA", "IDENTGESTAO"},
                                                       QVector<QVariantList>{{"001", "Célula Norte"}, {"002", "Célula Sul"}, {"003", "Célula Leste"}});
        auto acts = std::make_shared<TableReportData>(QStringList{"CDGESTCELULA", "IDENTATIVI"},
                                                      QVector<QVariantList>{{"003", "Louvor"}, {"001", "Estudo"}, {"003", "Oração"}});
        rel.setDataset("Db_Master", cells);
        rel.setDataset("Db_Detail", acts);
        // Célula Sul (002) has no activity, so it is left out. Célula Leste's details keep the
        // detail dataset's order, so Louvor comes before Oração.
        QCOMPARE(allTexts(rel.prepare()), (QStringList{"Célula Norte", "Atividade: Estudo", "Célula Leste", "Atividade: Louvor", "Atividade: Oração"}));

        // With printIfDetailEmpty set, a master with no details prints too.
        rel.master().printIfDetailEmpty = true;
        QVERIFY(allTexts(rel.prepare()).contains("Célula Sul"));
    }

    void keptTogetherMasterMovesToTheNextPage()
    {
        BandReport rel;
        rel.master().dataset = "M";
        rel.master().height = 100;
        rel.master().keepTogether = true;
        rel.master().addText("M", {0, 0, 50, 5}, "[M.\"N\"]");
        rel.detail().dataset = "D";
        rel.detail().height = 40;
        // This detail has no master or detail field, so every detail row prints under each master,
        // as the expected "b", "x", "y" show.
        rel.detail().addText("D", {0, 0, 50, 5}, "[D.\"N\"]");
        rel.setDataset("M", std::make_shared<TableReportData>(QStringList{"N"}, QVector<QVariantList>{{"a"}, {"b"}}));
        rel.setDataset("D", std::make_shared<TableReportData>(QStringList{"N"}, QVector<QVariantList>{{"x"}, {"y"}}));
        // Each master with its two details takes 180 mm: the second group does not fit under the first.
        const ReportDocument doc = rel.prepare();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pageTexts(1), (QStringList{"b", "x", "y"}));
        // The second group starts on page 2 at the 10 mm top margin.
        QCOMPARE(doc.pages[1].items.first().rect.top(), 10.0);
    }

    void everyRowOnItsOwnPage()
    {
        BandReport rel("Batismo");
        // Landscape A4 paper is 297 mm wide. The 277 × 190 mm picture fills its body inside 10 mm
        // margins.
        rel.page.orientation = QPageLayout::Landscape;
        rel.master().dataset = "Db_Master";
        // startNewPage puts each row on a page of its own, so three rows give three pages.
        rel.master().startNewPage = true;
        rel.master().height = 190;
        rel.master().addPicture("Fundo", {0, 0, 277, 190})->image = QImage(20, 20, QImage::Format_RGB32);
        rel.master().addText("Nome", {50, 80, 180, 12}, "[Db_Master.\"FSMEMBRO\"]")->font.pointSize = 27;
        rel.setDataset("Db_Master", std::make_shared<TableReportData>(QStringList{"FSMEMBRO"}, QVector<QVariantList>{{"Ana"}, {"Bia"}, {"Caio"}}));
        const ReportDocument doc = rel.prepare();
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[2].paperMm.width(), 297.0);
        QCOMPARE(doc.pageTexts(1), QStringList{"Bia"});
    }

    void formatsOfFieldValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // Decimal::parse takes "1234,5" with a comma, and the default format shows it as
        // "1.234,50".
        const QVariant money = QVariant::fromValue(*Decimal::parse("1234,5"));
        const int date = int(ReportFormat::Kind::Date), dateTime = int(ReportFormat::Kind::DateTime);
        // The pattern column is filled in on every row. The Default and Currency rows show that it
        // leaves numbers and empty values alone.
        const QString dia = "dd/MM/yyyy";
        QTest::newRow("date default") << QVariant(QDate(2026, 3, 1)) << int(ReportFormat::Kind::Default) << dia << "01/03/2026";
        QTest::newRow("date pattern") << QVariant(QDate(2026, 3, 1)) << date << dia << "01/03/2026";
        QTest::newRow("decimal default") << money << int(ReportFormat::Kind::Default) << dia << "1.234,50";
        QTest::newRow("currency") << money << int(ReportFormat::Kind::Currency) << dia << "R$ 1.234,50";
        QTest::newRow("integer as currency") << QVariant(12) << int(ReportFormat::Kind::Currency) << dia << "R$ 12,00";
        // An empty value prints as an empty text even under a currency format.
        QTest::newRow("null currency") << QVariant() << int(ReportFormat::Kind::Currency) << dia << "";
        QTest::newRow("text untouched by a date format") << QVariant("abc") << date << dia << "abc";
        // Month names in Portuguese whatever the desktop's locale.
        const QDateTime fev(QDate(2025, 2, 8), QTime(9, 5));
        QTest::newRow("short month") << QVariant(QDate(2025, 2, 8)) << date << "dd/MMM/yyyy" << "08/Fev/2025";
        QTest::newRow("short month with time") << QVariant(fev) << dateTime << "dd/MMM/yyyy hh:mm" << "08/Fev/2025 09:05";
        // A plain date under a date-time format prints as midnight.
        QTest::newRow("short month of a date-time") << QVariant(QDate(2025, 8, 8)) << dateTime << "dd/MMM/yyyy hh:mm" << "08/Ago/2025 00:00";
        QTest::newRow("long month") << QVariant(QDate(2025, 5, 1)) << date << "d 'de' MMMM" << "1 de maio";
        QTest::newRow("weekday") << QVariant(QDate(2025, 2, 8)) << date << "dddd" << "sábado";
        // Text in single quotes is printed as written, so only the unquoted MM becomes the month
        // number.
        QTest::newRow("quoted MMM stays") << QVariant(QDate(2025, 2, 8)) << date << "'MMM' MM" << "MMM 02";
    }
    void formatsOfFieldValues()
    {
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        BandReport rel;
        rel.master().dataset = "D";
        TextObject *t = rel.master().addText("V", {0, 0, 50, 5}, "[D.\"V\"]");
        t->format.kind = ReportFormat::Kind(kind);
        t->format.pattern = pattern;
        // One row with one field, whose value is the row's test value.
        rel.setDataset("D", std::make_shared<TableReportData>(QStringList{"V"}, QVector<QVariantList>{{value}}));
        const ReportDocument doc = rel.prepare();
        QCOMPARE(itemNamed(doc.pages[0], "V")->text, shown);
    }

    void namedTitleCanBeReplacedAndPlainBracketsStay()
    {
        BandReport rel;
        rel.reportTitle().addText("Memo2", {0, 0, 100, 8}, "antes");
        rel.reportTitle().addText("Memo3", {0, 8, 100, 8}, "[Date] [nada] [Página]");
        // findText finds a text object by its name, so its text can be replaced before prepare
        // runs.
        rel.findText("Memo2")->text = "Crescimento de Membros Ano de 2026";
        // [Date] takes the fixed clock's date. Bracketed names with no meaning, such as [nada] and
        // [Página], print as written.
        QCOMPARE(rel.prepare().pageTexts(0), (QStringList{"Crescimento de Membros Ano de 2026", "01/03/2026 [nada] [Página]"}));
    }

    void missingFieldOrDatasetIsAClearError()
    {
        BandReport rel("Rel_X");
        rel.master().dataset = "Db_Master";
        rel.master().addText("A", {0, 0, 50, 5}, "[Db_Master.\"NAOEXISTE\"]");
        // With no dataset bound under the band's name, prepare throws an Error whose text names
        // that dataset.
        try {
            rel.prepare();
            QFAIL("an unbound dataset must not print");
        } catch (const Error &e) {
            QVERIFY(e.text().contains("Db_Master"));
        }
        // Once the dataset is bound, a field it lacks throws an Error naming the field instead of
        // printing empty.
        rel.setDataset("Db_Master", members(2));
        try {
            rel.prepare();
            QFAIL("an unknown field must not print as empty");
        } catch (const Error &e) {
            QVERIFY(e.text().contains("NAOEXISTE"));
        }
    }

    // Printing reads the rows the screen's filter leaves without moving the screen's dataset: no row-change
    // work of the screen runs for each printed row.
    void screenDatasetPrintsWhatItsFilterLeavesWithoutMoving()
    {
        // TempDatabase creates a database holding this table. Odd codes are pending orders and
        // even codes are served ones.
        TempDatabase db("CREATE TABLE PEDORA (CDPEDORA VARCHAR(6) NOT NULL PRIMARY KEY, IDENTIFICACAO VARCHAR(60), STATUS VARCHAR(20));");
        for (int i = 1; i <= 6; ++i)
            db.connection().execute("INSERT INTO PEDORA VALUES (:C, :I, :S)",
                                    {{"C", QString::number(i)}, {"I", QStringLiteral("Pedido %1").arg(i)}, {"S", i % 2 ? "Pendente" : "Atendido"}});
        Dataset q(&db.connection());
        q.setSql("SELECT * FROM PEDORA ORDER BY CDPEDORA");
        q.open();
        const int status = q.fieldIndex("STATUS");
        // The filter keeps only "Pendente" rows (codes 1, 3 and 5), reading the row buffer by
        // field index.
        q.setFilter([status](const Dataset &d, int row) { return d.bufferValue(row, status).toString() == "Pendente"; });
        q.setRecNo(1);
        // The current row's key is saved so the check after printing can show the current row
        // never moved.
        const QString current = q.value("CDPEDORA").toString();

        BandReport rel("Rel_PedOraSint");
        rel.master().dataset = "Db_Master";
        rel.master().height = 5;
        rel.master().addText("I", {0, 0, 60, 5}, "[Db_Master.\"IDENTIFICACAO\"]");
        // A live Dataset is bound by pointer, so the report reads the filtered rows from that
        // dataset itself.
        rel.setDataset("Db_Master", &q);
        int moves = 0;
        // Counts current-row changes while the report prints. None may happen.
        connect(&q, &Dataset::currentChanged, this, [&moves] { ++moves; });
        QCOMPARE(allTexts(rel.prepare()), (QStringList{"Pedido 1", "Pedido 3", "Pedido 5"}));
        QCOMPARE(moves, 0);
        QCOMPARE(q.value("CDPEDORA").toString(), current);
        // Printing also leaves the dataset before its end.
        QVERIFY(!q.eof());
    }

    void detailFollowsItsMasterThroughTheRowChange()
    {
        TempDatabase db("CREATE TABLE ESCOLABD (CDEBD VARCHAR(3) NOT NULL PRIMARY KEY, IDENTAULA VARCHAR(40));\n"
                        "CREATE TABLE EBDPROFSALA (CDEBDPROFSALA VARCHAR(3) NOT NULL PRIMARY KEY, CDEBD VARCHAR(3), PROFESSOR VARCHAR(40));");
        db.connection().execute("INSERT INTO ESCOLABD VALUES ('001', 'Aula 1')");
        db.connection().execute("INSERT INTO ESCOLABD VALUES ('002', 'Aula 2')");
        db.connection().execute("INSERT INTO EBDPROFSALA VALUES ('001', '002', 'Prof. Paulo')");
        db.connection().execute("INSERT INTO EBDPROFSALA VALUES ('002', '002', 'Profª. Lídia')");
        Dataset aulas(&db.connection()), salas(&db.connection());
        aulas.setSql("SELECT * FROM ESCOLABD ORDER BY CDEBD");
        // The class list is a parameterised query on the lesson's code. It is refreshed only by
        // the connection below.
        salas.setSql("SELECT * FROM EBDPROFSALA WHERE CDEBD = :CDEBD ORDER BY CDEBDPROFSALA");
        // What the screen's data-change refresh does: the class list follows the current lesson.
        connect(&aulas, &Dataset::currentChanged, this, [&] {
            // Closes the class list, sets the parameter and reopens it on each change of the
            // current lesson, the same steps a screen's refresh takes.
            salas.close();
            salas.setParam("CDEBD", aulas.value("CDEBD"));
            salas.open();
        });
        aulas.open();

        BandReport rel("Rel_EbdProfSint");
        rel.master().dataset = "Db_Master";
        rel.master().addText("A", {0, 0, 60, 5}, "[Db_Master.\"IDENTAULA\"]");
        rel.detail().dataset = "Db_Detail";
        rel.detail().addText("P", {5, 0, 60, 5}, "Professor: [Db_Detail.\"PROFESSOR\"]");
        rel.setDataset("Db_Master", &aulas);
        rel.setDataset("Db_Detail", &salas);
        // No master or detail field is set, so the details come only from the refresh above. Aula
        // 1 has no teachers and is left out; Aula 2 lists both.
        QCOMPARE(allTexts(rel.prepare()), (QStringList{"Aula 2", "Professor: Prof. Paulo", "Professor: Profª. Lídia"}));
        // After printing, the lessons dataset is back on its first row.
        QCOMPARE(aulas.value("CDEBD").toString(), QStringLiteral("001"));
    }

    void pieChartIsDrawnOnThePage()
    {
        BandReport rel("Rel_GrafMembro");
        // A pie chart in the title band, fed by its own dataset: one slice per MESEX label, sized
        // by TOTAL.
        ChartObject *c = rel.reportTitle().addChart("Grafico", {0, 0, 190, 150}, ChartObject::Kind::Pie);
        c->dataset = "Db_Grafico";
        c->labelField = "MESEX";
        c->valueFields = {"TOTAL"};
        c->legendTitle = " Total de Membros  ";
        rel.setDataset("Db_Grafico", std::make_shared<TableReportData>(
                                         QStringList{"MESEX", "TOTAL"}, QVector<QVariantList>{{"Março", 3}, {"Maio", 2}, {"Julho", 5}}));
        const ReportDocument doc = rel.prepare();
        const PageItem *pic = itemNamed(doc.pages[0], "Grafico");
        // The chart reaches the page as a picture item with a drawn image.
        QVERIFY(pic && pic->kind == PageItem::Kind::Picture && !pic->picture.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < pic->picture.height(); y += 7)
            for (int x = 0; x < pic->picture.width(); x += 7)
                colours.insert(pic->picture.pixel(x, y) & 0xF0F0F0);
        QVERIFY2(colours.size() > 5, "the slices have colours of their own");
        if (const QByteArray keep = qgetenv("ZAMBRE_KEEP_CHART"); !keep.isEmpty())
            doc.pageImage(0, 100).save(QString::fromLocal8Bit(keep));
    }

    void csvAndHtmlCarryTheTexts()
    {
        BandReport rel;
        buildMemberList(rel);
        // Three rows fit on one page, so the page count is 1 and the footer reads "1 de 1".
        rel.setDataset("Db_Master", members(3));
        const ReportDocument doc = rel.prepare();
        const QByteArray csv = ReportExport::csvBytes(doc);
        const QList<QByteArray> lines = csv.split('\n');
        // Columns are the distinct left edges of the page's texts: the footer's adds an empty one.
        QCOMPARE(lines[0], QByteArray("Relat\xF3rio de Membros Sint\xE9tico\r"));
        QCOMPARE(lines[1], QByteArray("C\xF3" "digo;Membro;Status;Frequ\xEAncia;Telefone;;Telefone 1\r"));
        // The data row stops after the last filled column, since TELEFONE1 is empty. Row 1's name
        // is "Maria Conceição 1" because 1 % 5 picks the second name.
        QCOMPARE(lines[2], QByteArray("000001;Maria Concei\xE7\xE3o 1;Ativo;Frequente;(11) 4000-0001\r"));
        QCOMPARE(lines[4], QByteArray("000003;Ana L\xFA" "cia Ferreira 3;Ativo;\xC0s vezes;(11) 4000-0003\r"));
        QVERIFY(csv.endsWith("1 de 1\r\n"));

        QTemporaryDir dir;
        ReportExport::toHtml(doc, dir.filePath("r.html"));
        QFile f(dir.filePath("r.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // One page gives one page block, sized to A4 in millimetres.
        QCOMPARE(html.count("class=\"page\""), 1);
        QVERIFY(html.contains("width:210.00mm;height:297.00mm"));
        QVERIFY(html.contains(">Maria Conceição 1</div>"));
        QVERIFY(html.contains("linear-gradient(to right,#0000ff,#87cefa)"));
        // The footer text is expected as a span, and the member texts as divs.
        QVERIFY(html.contains(">1 de 1</span>"));
    }

    void csvQuotesOnlyWhatNeedsIt()
    {
        BandReport rel;
        rel.master().dataset = "D";
        rel.master().height = 10;
        rel.master().addText("A", {0, 0, 40, 10}, "[D.\"A\"]");
        rel.master().addText("B", {50, 0, 40, 10}, "[D.\"B\"]");
        // The first row holds a separator, quotes and a line break. The second row holds none of
        // them.
        rel.setDataset("D", std::make_shared<TableReportData>(QStringList{"A", "B"}, QVector<QVariantList>{{"x;y", "diz \"oi\"\nfim"}, {"€ 5", "ok"}}));
        // Fields with a separator, a quote or a line break are wrapped in quotes, with inner
        // quotes doubled and the line break kept inside the quotes. The second row is written
        // without quotes.
        QCOMPARE(ReportExport::csvBytes(rel.prepare()), QByteArray("\"x;y\";\"diz \"\"oi\"\"\nfim\"\r\n\x80 5;ok\r\n"));
    }

    void jpegWritesOnePicturePerPage()
    {
        BandReport rel;
        buildMemberList(rel);
        // 120 rows take 49 + 52 + 19, which is three pages.
        rel.setDataset("Db_Master", members(120));
        const ReportDocument doc = rel.prepare();
        QCOMPARE(doc.pageCount(), 3);
        QTemporaryDir dir;
        // The third argument is the resolution in dpi. Every page after the first gets its page
        // number inserted before the extension.
        const QStringList files = ReportExport::toJpeg(doc, dir.filePath("Membros.jpg"), 50);
        QCOMPARE(files, (QStringList{dir.filePath("Membros.jpg"), dir.filePath("Membros.2.jpg"), dir.filePath("Membros.3.jpg")}));
        QImage first(files[0]);
        // At 50 dpi, 210 × 297 mm comes to 413.4 × 584.6 pixels, which come out as 414 × 585.
        QCOMPARE(first.size(), QSize(414, 585)); // A4 at 50 dpi
    }

    void writingIntoAMissingFolderFailsClearly()
    {
        BandReport rel;
        buildMemberList(rel);
        rel.setDataset("Db_Master", members(1));
        const ReportDocument doc = rel.prepare();
        const QString file = "/nonexistent-folder/relatorio.pdf";
        // The unary + turns each capture-free lambda into a plain function pointer, so all four
        // share one type in the list.
        for (auto write : {+[](const ReportDocument &d, const QString &f) { ReportExport::toPdf(d, f); },
                           +[](const ReportDocument &d, const QString &f) { ReportExport::toHtml(d, f); },
                           +[](const ReportDocument &d, const QString &f) { ReportExport::toCsv(d, f); },
                           +[](const ReportDocument &d, const QString &f) { ReportExport::toJpeg(d, f); }}) {
            try {
                write(doc, file);
                QFAIL("a write into a missing folder must not pass for a success");
            } catch (const Error &e) {
                // Each writer throws an Error whose message names the file by its name alone,
                // without the folder.
                QVERIFY2(e.text().startsWith("Não foi possível gravar o arquivo \"relatorio.pdf\"."), qPrintable(e.text()));
            }
        }
    }

    void savedRenderingOpensAgain()
    {
        BandReport rel;
        buildMemberList(rel);
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        // A picture on every member row, so the saved rendering has to carry images as well as
        // texts.
        rel.master().addPicture("Foto", {180, 0, 5, 5})->image = red;
        rel.setDataset("Db_Master", members(70));
        const ReportDocument doc = rel.prepare();
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        // Saves the laid-out document to the buffer, then rewinds it so load reads from the start.
        doc.save(buffer);
        buffer.seek(0);
        const ReportDocument back = ReportDocument::load(buffer);
        QCOMPARE(back.pageCount(), doc.pageCount());
        QCOMPARE(back.title, doc.title);
        QCOMPARE(back.pageTexts(1), doc.pageTexts(1));
        // Drawing the loaded document at 30 dpi must give the same pixels as drawing the original.
        QCOMPARE(back.pageImage(0, 30), doc.pageImage(0, 30));

        QBuffer junk;
        junk.setData("not a report at all");
        junk.open(QIODevice::ReadOnly);
        // Bytes that are not a saved report make load throw an Error.
        QVERIFY_THROWS_EXCEPTION(Error, ReportDocument::load(junk));
    }

    void textsThatComeBackOnAPageDrawAsTheFirstTime()
    {
        // The same text again, once narrower (it wraps), once centred, between others: each must look as it
        // does drawn on a page of its own.
        const auto text = [](const QString &t, const QRectF &r, int align = Qt::AlignLeft | Qt::AlignTop) {
            PageItem i;
            i.text = t;
            i.rect = r;
            i.align = align;
            return i;
        };
        const QVector<PageItem> items{text("Frequente", {10, 10, 40, 5}),
                                      text("Membro da Conceição", {10, 20, 60, 5}),
                                      text("Frequente", {10, 30, 40, 5}),
                                      text("Membro da Conceição", {10, 40, 20, 12}),
                                      text("Frequente", {10, 60, 40, 5}, Qt::AlignHCenter | Qt::AlignVCenter),
                                      text("Ativo", {10, 70, 40, 5}),
                                      text("Frequente", {10, 80, 40, 5})};
        ReportDocument page;
        // A single 100 × 100 mm page holding all the items.
        page.pages.append({{100, 100}, items});
        const QImage together = page.pageImage(0, 60);
        // A blank image of the same size and format to draw the items into one at a time.
        QImage alone = together.copy();
        alone.fill(Qt::white);
        QPainter p(&alone);
        for (const PageItem &i : items) {
            ReportDocument one;
            one.pages.append({{100, 100}, {i}});
            // 60/25.4 pixels per millimetre matches the 60 dpi used for the combined page. Each
            // item is drawn from a document of its own.
            one.paintPage(p, 0, 60 / 25.4);
        }
        p.end();
        // Drawing an item must not depend on the items drawn before it on the same page.
        QCOMPARE(together, alone);
    }

    void longReportsKeepTheirFinishedPagesPacked()
    {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QStringList read;
        auto build = [&](BandReport &rel) {
            buildMemberList(rel);
            rel.master().addPicture("Fixa", {175, 0, 5, 5})->image = red;
            // This picture has no fixed image. Its bytes come from the read callback, keyed by
            // each row's CDMEMBRO.
            PictureObject *face = rel.master().addPicture("Foto", {182, 0, 5, 5});
            face->dataset = "Db_Master";
            face->keyField = "CDMEMBRO";
            // Records every key it is asked for and returns the red image as PNG bytes. Both
            // reports share the one list of reads.
            face->read = [&read, red](const QVariant &key) {
                read << key.toString();
                QByteArray bytes;
                QBuffer b(&bytes);
                b.open(QIODevice::WriteOnly);
                red.save(&b, "PNG");
                return bytes;
            };
            rel.setDataset("Db_Master", members(160));
        };
        BandReport loose, packed;
        build(loose);
        build(packed);
        // 160 rows make 49 + 52 + 52 + 7, which is four pages. From the 50th row on, finished
        // pages are stored packed, so the first three are packed and the last is not.
        packed.packPagesAfter = 50;
        const ReportDocument a = loose.prepare(), b = packed.prepare();
        // Laying out reads no faces. They are read only when a page is drawn.
        QVERIFY(read.isEmpty()); // no face is read before it is drawn
        QCOMPARE(b.pageCount(), 4);
        QVERIFY(!a.pages.isPacked(0) && b.pages.isPacked(0) && b.pages.isPacked(2) && !b.pages.isPacked(3));
        for (int p = 0; p < b.pageCount(); ++p) {
            QCOMPARE(b.pageTexts(p), a.pageTexts(p)); // "1 de 4" too, though packed before the count was known
            // The images come from drawing both documents, and that drawing is where the faces are
            // read.
            QCOMPARE(b.pageImage(p, 40), a.pageImage(p, 40));
        }
        // Each of the 160 faces is read once for the loose drawing and once for the packed one.
        // Nothing read is kept for a later drawing.
        QCOMPARE(read.size(), 2 * 160); // every face read once for each drawing, none kept
        QCOMPARE(b.pages.isPacked(0), true); // reading leaves the page packed
        ReportDocument c = b;
        c.pages[0].items.first().text = QStringLiteral("mudado");
        // Changing an item in the copy unpacks only the copy's page. The original page stays
        // packed.
        QVERIFY(!c.pages.isPacked(0) && b.pages.isPacked(0));
        QCOMPARE(c.pages[0].items.first().text, QStringLiteral("mudado"));
    }

    void previewMovesZoomsAndFinds()
    {
        BandReport rel;
        buildMemberList(rel);
        rel.setDataset("Db_Master", members(160));
        ReportPreview preview;
        preview.resize(800, 600);
        QSignalSpy changed(&preview, &ReportPreview::pageChanged);
        preview.showReport(&rel);
        // The preview numbers pages from 1.
        QCOMPARE(preview.pageCount(), 4);
        QCOMPARE(preview.currentPage(), 1);
        preview.last();
        QCOMPARE(preview.currentPage(), 4);
        preview.prior();
        QCOMPARE(preview.currentPage(), 3);
        // A page beyond the last is clamped to the last page, and pageChanged reports 4.
        preview.setPage(99);
        QCOMPARE(preview.currentPage(), 4);
        QCOMPARE(changed.last().first().toInt(), 4);

        preview.setZoom(1.4);
        QCOMPARE(preview.zoom(), 1.4);
        preview.setZoom(50);
        // A zoom above 5 is clamped to 5.
        QCOMPARE(preview.zoom(), 5.0);
        preview.setZoomMode(ReportPreview::ZoomMode::WholePage);
        // Fitting the whole A4 page into 800 × 600 needs a zoom below 1.
        QVERIFY(preview.effectiveZoom() < 1);

        // "Maria Conceição 156" is printed once, on page 4; case matters when asked.
        QVERIFY(preview.find("Conceição 156", true));
        QCOMPARE(preview.hitPage(), 4);
        // findNext fails when no other match remains.
        QVERIFY(!preview.findNext());
        QVERIFY(!preview.find("conceição 156", true));
        QVERIFY(preview.find("conceição 156", false));
        // The first inactive member is row 7, on page 1. findNext then moves to the next match,
        // row 14.
        QVERIFY(preview.find("Inativo", false));
        QCOMPARE(preview.hitPage(), 1);
        QVERIFY(preview.findNext());
        QCOMPARE(preview.hitText(), QStringLiteral("Inativo"));
    }

    void printGoesThroughTheDialogLayer()
    {
        BandReport rel;
        buildMemberList(rel);
        rel.setDataset("Db_Master", members(110));
        ReportPreview preview;
        preview.showReport(&rel);
        QCOMPARE(preview.pageCount(), 3);
        QTemporaryDir dir;
        const QString out = dir.filePath("impresso.pdf");
        ScriptedDialogs dialogs;
        // Only a print dialog is accepted, and only after it has been pointed at a PDF file for
        // pages 2 to 3. Any other dialog is rejected.
        dialogs.onExec = [&](QDialog *d) {
            auto *print = qobject_cast<QPrintDialog *>(d);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(out);
            print->printer()->setPrintRange(QPrinter::PageRange);
            print->printer()->setFromTo(2, 3);
            return int(QDialog::Accepted);
        };
        QVERIFY(preview.print());
        QPdfDocument pdf;
        QCOMPARE(pdf.load(out), QPdfDocument::Error::None);
        // Only the two requested pages are printed, and the first of them carries "2 de 3".
        QCOMPARE(pdf.pageCount(), 2);
        QVERIFY(pdfText(pdf, 0).contains("2 de 3"));

        // With no handler, the dialog is not accepted and print returns false.
        dialogs.onExec = nullptr; // cancelled: nothing printed
        QVERIFY(!preview.print());
    }
};

// Creates the application that the preview widgets need and runs every test slot.
QTEST_MAIN(TestBandReport)
#include "TestBandReport.moc"
