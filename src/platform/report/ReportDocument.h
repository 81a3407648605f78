#pragma once
// A rendered report: the list of pages that preview, print and every export are drawn from. Geometry is in
// millimetres from the paper's top-left corner, so one page list serves screen, printer, PDF and pictures alike.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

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
    QImage picture;           // Picture held by the page
    // Picture read only when the page is drawn (a member's face on every member's card), so that a long
    // report does not hold every picture at once.
    std::function<QImage()> readPicture;
    bool keepAspect = true;   // Picture
    QString name;             // the report object the item came from (tests, find)
    QString drillKey;         // the header of a drill-down group: a click opens or folds the group

    QLineF line() const { return QLineF(rect.topLeft(), rect.bottomRight()); }
    // The picture to draw: the one held, or the one read now.
    QImage image() const { return picture.isNull() && readPicture ? readPicture() : picture; }
};

struct ReportDocumentPage
{
    QSizeF paperMm;
    QVector<PageItem> items;
};

// Stands in a text for the number of pages until the report knows it.
inline constexpr QChar PageCountMarker = QChar(0xE001);

// The pages of a rendered report. A report that asks for it (every member's card) keeps each finished page
// packed (written out and compressed) once the finished pages hold many items, and reads a page back whole
// when it is drawn: the memory then grows with the packed text, not with every box and caption drawn.
// Reading never unpacks what is kept; writing to a page through the non-const accessors unpacks that page.
// Other reports keep every page loose, at no cost.
class ReportPages
{
public:
    int size() const { return int(m_slots.size()); }
    int count() const { return size(); }
    bool isEmpty() const { return m_slots.isEmpty(); }
    ReportDocumentPage at(int i) const;
    ReportDocumentPage operator[](int i) const { return at(i); }
    ReportDocumentPage &operator[](int i);
    ReportDocumentPage first() const { return at(0); }
    ReportDocumentPage last() const { return at(size() - 1); }
    ReportDocumentPage &first() { return (*this)[0]; }
    ReportDocumentPage &last() { return (*this)[size() - 1]; }
    QSizeF paperMm(int i) const { return m_slots[i].page.paperMm; }
    // Appending a page finishes the one before it, which is packed once the finished pages hold many items.
    void append(ReportDocumentPage page);
    void clear();
    bool isPacked(int i) const { return !m_slots[i].packed.isEmpty(); }
    void pack(int i);
    // Items kept loose before pages are packed; 0 packs nothing.
    void setPackAfter(qsizetype items) { m_packAfter = items; }

    class const_iterator
    {
    public:
        using value_type = ReportDocumentPage;
        using difference_type = int;
        const_iterator(const ReportPages *pages, int i) : m_pages(pages), m_i(i) {}
        ReportDocumentPage operator*() const { return m_pages->at(m_i); }
        const_iterator &operator++() { ++m_i; return *this; }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const ReportPages *m_pages;
        int m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Slot
    {
        ReportDocumentPage page;              // paper size only while packed
        QByteArray packed;                    // each item's look, top, text and drill key, compressed
        QVector<QImage> pictures;             // in item order: held pictures are not written out...
        QVector<std::function<QImage()>> readers; // ...nor the means to read one
    };
    ReportDocumentPage unpacked(const Slot &slot) const;
    int lookOf(const PageItem &item);
    QVector<Slot> m_slots;
    // What packed items share: every item but its top, text and picture. The same boxes, captions and fonts
    // come back on every card, so a packed item is little more than its look's number, top and text.
    QVector<PageItem> m_looks;
    QMultiHash<size_t, int> m_lookIndex; // by a hash of the look
    qsizetype m_loose = 0;     // items of finished pages not packed
    int m_firstLoose = 0;      // first finished page not packed
    qsizetype m_packAfter = 0;
};

class ReportDocument
{
public:
    QString title;   // the report's title: PDF metadata and proposed export names
    ReportPages pages;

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

class ReportTextPainter;

// Draws the pages of one document in turn (an export, a print), sharing what their texts have in common.
// The document must outlive it.
class ReportPagePainter
{
public:
    explicit ReportPagePainter(const ReportDocument &doc);
    ~ReportPagePainter();
    ReportPagePainter(const ReportPagePainter &) = delete;
    ReportPagePainter &operator=(const ReportPagePainter &) = delete;
    // As ReportDocument::paintPage.
    void paint(QPainter &painter, int index, double dotsPerMm);

private:
    const ReportDocument &m_doc;
    std::unique_ptr<ReportTextPainter> m_texts;
};

namespace ReportText {
// Gap between a text's frame and its letters.
constexpr double PaddingX = 0.5, PaddingY = 0.25;
// Height in mm the text needs in the given width (word-wrapped when `wrap`).
double heightFor(const QString &text, const ReportFont &font, double widthMm, bool wrap);
// The same, with the font's layoutFont() already made (a band laid out for every row makes it once).
double heightFor(const QString &text, const QFont &layoutFont, double widthMm, bool wrap);
void draw(QPainter &painter, const PageItem &item); // painter in layout units (hundredths of a mm)
constexpr double UnitsPerMm = 100.0;
} // namespace ReportText
