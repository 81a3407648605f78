/*
 * Turns a laid-out ReportDocument into a PDF, an HTML page, JPEG pictures, CSV bytes or printer
 * output. PDF and printing paint each page through ReportPagePainter at the device's dots per
 * millimetre, and they set the page layout again before every page after the first, so mixed paper
 * sizes and orientations are kept. HTML and CSV are built straight from the page items. Files go
 * either through a QSaveFile, opened first and committed last so the chosen name only ever gets a
 * complete file, or whole through FileSwap::write. Every failure is raised as an Error whose text
 * names the file and the reason.
 */
#include "platform/report/ReportExport.h"
#include "platform/Error.h"
#include "platform/os/FileSwap.h"
#include "platform/text/Windows1252.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// The message shows only the file's name without its folder, then the reason as given by
// FileSwap::reason after a carriage return.
QString cannotWrite(const QString &fileName, const QString &why)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(QFileInfo(fileName).fileName(), FileSwap::reason(why));
}

// Throws instead of returning a status, so callers can go straight on to writing.
void openForWriting(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw Error(cannotWrite(file.fileName(), file.errorString()));
}

// QSaveFile writes to a temporary file and only replaces the target on commit, so when this throws
// the target is left as it was.
void commit(QSaveFile &file)
{
    if (!file.commit())
        throw Error(cannotWrite(file.fileName(), file.errorString()));
}

// FileSwap::write reports failure by returning a non-empty reason; an empty string means the bytes
// were written.
void writeWhole(const QString &fileName, const QByteArray &bytes)
{
    const QString why = FileSwap::write(fileName, bytes);
    if (!why.isEmpty())
        throw Error(cannotWrite(fileName, why));
}

// QPageSize takes portrait dimensions, so paper that is wider than tall is transposed and marked
// Landscape. For example, 297 x 210 mm becomes a 210 x 297 page size in landscape orientation.
// FuzzyMatch lets a size that is close to a standard one be treated as that size. Margins are zero
// because page items are placed from the paper's edge.
QPageLayout layoutFor(const QSizeF &paperMm)
{
    const bool landscape = paperMm.width() > paperMm.height();
    const QSizeF portrait = landscape ? paperMm.transposed() : paperMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

// Two decimals with a unit, e.g. 12.5 gives "12.50mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// The alpha channel is written only when the color is not fully opaque; opaque colors keep the
// short #rrggbb form.
QString cssColor(const QColor &c) { return c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb); }

QString htmlEscape(const QString &s) { return s.toHtmlEscaped(); }

// The picture is encoded as PNG in memory and then as base64, so the HTML file needs no files
// beside it.
QString pngDataUri(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Each side set in the frame bit mask gets its own border of the same width and color. A frame of
// zero returns an empty string, so nothing is added to the style.
QString borders(const PageItem &i)
{
    if (!i.frame)
        return {};
    const QString b = QStringLiteral("%1 solid %2").arg(mm(i.frameWidth), cssColor(i.frameColor));
    QString out;
    if (i.frame & FrameLeft) out += QStringLiteral("border-left:%1;").arg(b);
    if (i.frame & FrameTop) out += QStringLiteral("border-top:%1;").arg(b);
    if (i.frame & FrameRight) out += QStringLiteral("border-right:%1;").arg(b);
    if (i.frame & FrameBottom) out += QStringLiteral("border-bottom:%1;").arg(b);
    return out;
}

// Absolute placement in millimetres; the enclosing page div is position: relative, so these are
// offsets from the paper's top-left corner.
QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

// Quotes only fields that hold the ";" separator, a quote or a line break, and doubles inner
// quotes: a"b becomes "a""b".
QString csvField(const QString &text)
{
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    return '"' + QString(text).replace('"', QLatin1String("\"\"")) + '"';
}

} // namespace

void ReportExport::toPdf(const ReportDocument &doc, const QString &fileName, const PdfOptions &options)
{
    QSaveFile file(fileName);
    openForWriting(file);
    {
        // The writer and painter live in this inner block so the PDF is finished into the file
        // before the commit below puts it in place.
        QPdfWriter writer(&file);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        // 1200 dots per inch sets the device units; dpmm below becomes 1200 / 25.4, about 47.24
        // device pixels per millimetre.
        writer.setResolution(1200);
        writer.setTitle(options.title.isEmpty() ? doc.title : options.title);
        writer.setCreator(options.creator);
        // The first page's layout is set before painter.begin starts the first page; later pages
        // switch their layout just before newPage.
        if (!doc.isEmpty())
            writer.setPageLayout(layoutFor(doc.pages.paperMm(0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(cannotWrite(fileName, QStringLiteral("O PDF não pôde ser iniciado.")));
        // Derived from the writer's resolution rather than the constant, so it matches whatever
        // resolution the writer reports.
        const double dpmm = writer.resolution() / 25.4;
        ReportPagePainter pages(doc);
        for (int p = 0; p < doc.pageCount(); ++p) {
            if (p > 0) {
                writer.setPageLayout(layoutFor(doc.pages.paperMm(p)));
                writer.newPage();
            }
            pages.paint(painter, p, dpmm);
        }
        // Ending the painter completes the PDF stream; the commit below must come after it.
        painter.end();
    }
    commit(file);
}

void ReportExport::toHtml(const ReportDocument &doc, const QString &fileName)
{
    // The whole document is built in memory and written at once, as UTF-8 to match the meta
    // charset.
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n").arg(htmlEscape(doc.title));
    // Pages are relative blocks and every item is absolutely placed inside one. Class t lets text
    // wrap and clips overflow, and class n adds white-space: pre for texts that must stay on one
    // line.
    html += QStringLiteral("<style>\nbody { margin: 0; padding: 5mm; background: #ffffff; }\n"
                           ".page { position: relative; overflow: hidden; margin-bottom: 5mm; border: 1px solid #c0c0c0; }\n"
                           ".page > * { position: absolute; box-sizing: border-box; margin: 0; }\n"
                           ".t { overflow: hidden; white-space: pre-wrap; padding: 0.25mm 0.5mm; }\n"
                           ".n { white-space: pre; }\n</style>\n</head>\n<body>\n");
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Each item below is emitted as one element, in the page's item order, so later items
        // stack above earlier ones.
        const ReportDocumentPage page = doc.pages[p];
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(page.paperMm.width()), mm(page.paperMm.height()));
        for (const PageItem &i : page.items) {
            switch (i.kind) {
            case PageItem::Kind::Text: {
                QString style = box(i.rect) + borders(i);
                style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                             .arg(i.font.family, QString::number(i.font.pointSize, 'g', 4), cssColor(i.color));
                if (i.font.bold) style += QStringLiteral("font-weight:bold;");
                if (i.font.italic) style += QStringLiteral("font-style:italic;");
                // Underline and strike-out share one text-decoration, and underline takes
                // precedence when both are set.
                if (i.font.underline || i.font.strikeOut)
                    style += QStringLiteral("text-decoration:%1;").arg(i.font.underline ? QStringLiteral("underline") : QStringLiteral("line-through"));
                if (i.fill.isValid()) style += QStringLiteral("background:%1;").arg(cssColor(i.fill));
                // Centre is tested before right; left is the CSS default, so it needs no rule.
                if (i.align & Qt::AlignHCenter) style += QStringLiteral("text-align:center;");
                else if (i.align & Qt::AlignRight) style += QStringLiteral("text-align:right;");
                // Vertical alignment uses a column flexbox: AlignVCenter gives
                // justify-content:center and AlignBottom gives flex-end. The text is wrapped in a
                // span below so it moves as a single flex item.
                if (i.align & (Qt::AlignVCenter | Qt::AlignBottom))
                    style += QStringLiteral("display:flex;flex-direction:column;justify-content:%1;")
                                 .arg(i.align & Qt::AlignVCenter ? QStringLiteral("center") : QStringLiteral("flex-end"));
                QString body = htmlEscape(i.text);
                if (i.align & (Qt::AlignVCenter | Qt::AlignBottom))
                    body = QStringLiteral("<span>%1</span>").arg(body);
                // Word-wrapping texts get class "t" only; the others get "t n".
                html += QStringLiteral("<div class=\"t%1\" style=\"%2\">%3</div>\n").arg(i.wordWrap ? QString() : QStringLiteral(" n"), style, body);
                break;
            }
            case PageItem::Kind::Box: {
                QString style = box(i.rect) + borders(i);
                if (i.fill.isValid()) style += QStringLiteral("background:%1;").arg(cssColor(i.fill));
                html += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
                break;
            }
            // Runs from fill to fill2, down when vertical and to the right otherwise; when fill2
            // is invalid both ends use fill, giving a solid area.
            case PageItem::Kind::Gradient: {
                const QString style = box(i.rect) + borders(i) +
                                      QStringLiteral("background:linear-gradient(to %1,%2,%3);")
                                          .arg(i.vertical ? QStringLiteral("bottom") : QStringLiteral("right"), cssColor(i.fill),
                                               cssColor(i.fill2.isValid() ? i.fill2 : i.fill));
                html += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
                break;
            }
            // A line is a zero-height div whose top border is the stroke, rotated about its start
            // point; y is raised by half the stroke width so the stroke is centred on the line.
            // QLineF::angle counts counter-clockwise and CSS rotates clockwise, hence the minus
            // sign: a line straight down has angle 270, and rotate(-270deg) turns it to point
            // down.
            case PageItem::Kind::Line: {
                const QLineF l = i.line();
                const double length = l.length();
                html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:0;border-top:%4 solid %5;"
                                       "transform-origin:0 0;transform:rotate(%6deg)\"></div>\n")
                            .arg(mm(l.x1()), mm(l.y1() - i.frameWidth / 2), mm(length), mm(i.frameWidth), cssColor(i.color),
                                 QString::number(-l.angle(), 'f', 2));
                break;
            }
            // With keepAspect the picture is scaled to fit inside the box without distortion. A
            // null picture still produces an empty div, so its frame and box are kept.
            case PageItem::Kind::Picture: {
                QString style = box(i.rect) + borders(i);
                if (i.keepAspect)
                    style += QStringLiteral("object-fit:contain;");
                if (const QImage picture = i.image(); picture.isNull())
                    html += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
                else
                    html += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\">\n").arg(style, pngDataUri(picture));
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");

    writeWhole(fileName, html.toUtf8());
}

// Page 1 takes the chosen name and later pages insert their number before the extension: "rel.jpg"
// gives rel.jpg, rel.2.jpg, rel.3.jpg. A name without an extension gets ".jpg" on every page, so
// "rel" gives rel.jpg, rel.2.jpg. Because completeBaseName keeps inner dots, "a.b.jpg" gives
// a.b.2.jpg for page 2.
QStringList ReportExport::toJpeg(const ReportDocument &doc, const QString &fileName, int dotsPerInch, int quality)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
    const QString stem = info.path() + '/' + (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName());
    QStringList written;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString name = p == 0 ? (info.suffix().isEmpty() ? stem + '.' + suffix : fileName)
                                    : QStringLiteral("%1.%2.%3").arg(stem).arg(p + 1).arg(suffix);
        QSaveFile file(name);
        openForWriting(file);
        // Each page has its own QSaveFile, and the JPEG is encoded straight into it at the given
        // quality.
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(quality);
        // Each page is rendered to an image at the requested dots per inch before encoding.
        if (!writer.write(doc.pageImage(p, dotsPerInch)))
            throw Error(cannotWrite(name, writer.errorString()));
        commit(file);
        written.append(name);
    }
    return written;
}

// Rebuilds a table from loose texts, page by page. Columns are the sorted left edges merged within
// Tolerance: lefts 10.0, 10.4, 50, 50.8 and 90 give the columns 10, 50 and 90. Texts are then
// sorted by top, and a row takes every following text whose top is within Tolerance of the row's
// first text; this does not chain from text to text. Empty texts and non-text items are ignored.
QByteArray ReportExport::csvBytes(const ReportDocument &doc)
{
    constexpr double Tolerance = 1.0; // mm: texts this close share a row or a column
    QString out;
    for (const ReportDocumentPage &page : doc.pages) {
        QVector<const PageItem *> texts;
        for (const PageItem &i : page.items)
            if (i.kind == PageItem::Kind::Text && !i.text.isEmpty())
                texts.append(&i);
        // Columns: the distinct left edges of the page.
        QVector<double> lefts;
        for (const PageItem *t : texts)
            lefts.append(t->rect.left());
        std::sort(lefts.begin(), lefts.end());
        QVector<double> columns;
        for (double l : lefts)
            if (columns.isEmpty() || l - columns.last() > Tolerance)
                columns.append(l);
        // The stable sort keeps page order among texts with the same top, and that order is the
        // order in which texts sharing a cell are joined.
        std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) { return a->rect.top() < b->rect.top(); });
        for (int i = 0; i < texts.size();) {
            const double top = texts[i]->rect.top();
            QVector<const PageItem *> row;
            while (i < texts.size() && texts[i]->rect.top() - top <= Tolerance)
                row.append(texts[i++]);
            // One cell per column of the page, so the columns of every row line up.
            QStringList cells(columns.size());
            for (const PageItem *t : row) {
                int c = 0;
                // A text goes into the last column whose edge, less Tolerance, is at or left of
                // it. With columns 10, 50 and 90, a text at 49.5 passes 50 - 1 = 49 and lands in
                // the second column.
                while (c + 1 < columns.size() && t->rect.left() >= columns[c + 1] - Tolerance)
                    ++c;
                cells[c] = cells[c].isEmpty() ? t->text : cells[c] + ' ' + t->text;
            }
            // Only trailing empty cells are dropped; empty cells at the start or in the middle
            // keep their place.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            for (QString &cell : cells)
                cell = csvField(cell);
            // Rows end with CR LF, and pages follow each other with no separator row.
            out += cells.join(';') + QStringLiteral("\r\n");
        }
    }
    return Windows1252::encode(out);
}

void ReportExport::toCsv(const ReportDocument &doc, const QString &fileName)
{
    writeWhole(fileName, csvBytes(doc));
}

// Page numbers are 1-based and inclusive. A from of zero or less becomes 1, and a to of zero or
// less, or past the end, becomes the last page; on 5 pages, 0..0 prints 1..5 and 4..9 prints 4..5.
// When from ends up after to, nothing is printed.
void ReportExport::print(const ReportDocument &doc, QPrinter &printer, int from, int to)
{
    if (doc.isEmpty())
        return;
    if (from <= 0)
        from = 1;
    if (to <= 0 || to > doc.pageCount())
        to = doc.pageCount();
    if (from > to)
        return;
    // Full-page mode puts the origin at the paper's edge instead of the printable area, matching
    // the zero margins from layoutFor.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc.pages.paperMm(from - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão."));
    const double dpmm = printer.resolution() / 25.4;
    ReportPagePainter pages(doc);
    // p is zero-based here, which is why from - 1 is used both as the start and as the test for
    // the first page.
    for (int p = from - 1; p < to; ++p) {
        if (p > from - 1) {
            printer.setPageLayout(layoutFor(doc.pages.paperMm(p)));
            printer.newPage();
        }
        pages.paint(painter, p, dpmm);
    }
    painter.end();
}
