#pragma once
// A rendered report: the list of pages that preview, print and every export are drawn from. Geometry is in
// millimetres from the paper's top-left corner, so one page list serves screen, printer, PDF and pictures alike.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;
class QIODevice;

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The font at the page list's layout scale (text is laid out and drawn in hundredths of a millimetre).
    QFont layoutFont() const;
    bool operator==(const ReportFont &) const = default;
};

enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct PageItem
{
    enum class Kind : quint8 { Text, Box, Line, Gradient, Picture };
    Kind kind = Kind::Text;
    QRectF rect;              // mm; for lines the two points are the corners top-left and bottom-right
    QString text;             // Text
    ReportFont font;          // Text
    QColor color = Qt::black; // text colour, or the line colour of a Line
    QColor fill;              // background; invalid = none. Start colour of a Gradient
    QColor fill2;             // end colour of a Gradient
    bool vertical = false;    // Gradient runs top to bottom
    int align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    int frame = FrameNone;    // sides drawn around the rect
    QColor frameColor = Qt::black;
    double frameWidth = 0.2;  // mm, also the width of a Line
    QImage picture;           // Picture
    bool keepAspect = true;   // Picture
    QString name;             // the report object the item came from (tests, find)
    QString drillKey;         // the header of a drill-down group: a click opens or folds the group

    QLineF line() const { return QLineF(rect.topLeft(), rect.bottomRight()); }
};

struct ReportDocumentPage
{
    QSizeF paperMm;
    QVector<PageItem> items;
};

class ReportDocument
{
public:
    QString title;   // the report's title: PDF metadata and proposed export names
    QVector<ReportDocumentPage> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }

    // Draws page `index` with its top-left corner at the painter's origin, `dotsPerMm` device units per mm.
    void paintPage(QPainter &painter, int index, double dotsPerMm) const;
    QImage pageImage(int index, double dotsPerInch) const;
    // The page's texts in reading order (top to bottom, left to right), one item per element.
    QStringList pageTexts(int index) const;

    // The saved form of a rendered report (the preview's "Salvar" and "Abrir").
    void save(QIODevice &out) const;
    static ReportDocument load(QIODevice &in); // throws Error on a file that is not a saved report
};

namespace ReportText {
// Gap between a text's frame and its letters.
constexpr double PaddingX = 0.5, PaddingY = 0.25;
// Height in mm the text needs in the given width (word-wrapped when `wrap`).
double heightFor(const QString &text, const ReportFont &font, double widthMm, bool wrap);
void draw(QPainter &painter, const PageItem &item); // painter in layout units (hundredths of a mm)
constexpr double UnitsPerMm = 100.0;
} // namespace ReportText
