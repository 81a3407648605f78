/*
 * Draws page items on a QPainter and keeps, packs, saves and loads the list of pages. Drawing
 * works in hundredths of a millimetre. ReportPagePainter scales the painter from those units to
 * device dots, then hands each item to drawItem, which passes texts to a ReportTextPainter. That
 * painter keeps fonts for its whole life and laid-out texts for one page. ReportPages holds each
 * page in a slot that is either loose or packed. A packed slot is a compressed run of look
 * numbers, tops, texts and drill keys, and the looks are held once for the whole list. save and
 * load write and read every item of every page as a header followed by one compressed body.
 */
#include "platform/report/ReportDocument.h"
#include "platform/Error.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double U = ReportText::UnitsPerMm;

// For example, a 10 × 5 mm rectangle at 100 units per mm becomes 1000 × 500 units.
QRectF toUnits(const QRectF &mm) { return QRectF(mm.x() * U, mm.y() * U, mm.width() * U, mm.height() * U); }

// Lays the text out in a box `width` units wide; returns the height used.
double layoutText(QTextLayout &layout, const QString &text, const QFont &font, double width, int align, bool wrap)
{
    // Each line break becomes a Unicode line separator, so QTextLayout forces a break inside its
    // single paragraph. CRLF is replaced before a lone CR, so a Windows line end gives one break,
    // not two.
    if (text.contains('\n') || text.contains('\r')) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n').replace('\n', QChar::LineSeparator);
        layout.setText(t);
    } else {
        layout.setText(text);
    }
    layout.setFont(font);
    QTextOption option;
    // Only horizontal alignment goes into the layout; ReportTextPainter::draw applies vertical
    // alignment when it places the block.
    option.setAlignment(Qt::Alignment(align) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double y = 0;
    layout.beginLayout();
    // Lines are stacked one under another, and the returned height is the sum of their heights.
    // The width is at least one unit, so a box narrower than its padding still lays out.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Nothing is drawn when there are no sides or the width is not positive. Square caps extend each
// side by half the pen width, so sides meeting at a corner join without a notch.
void drawFrame(QPainter &p, const QRectF &r, int sides, const QColor &color, double widthMm)
{
    if (!sides || widthMm <= 0)
        return;
    QPen pen(color, widthMm * U);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (sides & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (sides & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (sides & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

// What the texts of the pages drawn in turn share: each font looked up once, and on a page a text laid out
// once however often it comes back (a status on every row, one caption in many columns).
class ReportTextPainter
{
public:
    void draw(QPainter &p, const PageItem &item);
    void newPage() { m_laid.clear(); }

private:
    // Two items share a laid-out text only when all five fields match. Vertical alignment is left
    // out because it only moves the drawn block.
    struct Key
    {
        QString text;
        int font;
        double width;
        int align;
        bool wrap;
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.width, k.align, k.wrap); }
    };
    struct Laid
    {
        QTextLayout layout;
        double height = 0;
    };
    int fontIndex(const ReportFont &font);
    // Fonts are compared by value and kept for the painter's whole life, so each distinct
    // ReportFont makes its QFont once across all pages.
    QVector<QPair<ReportFont, QFont>> m_fonts;
    QHash<Key, std::shared_ptr<Laid>> m_laid; // empty: laid out once so far, in m_once
    // The layout shared by texts seen only once on the page; each such text overwrites it.
    Laid m_once;
};

int ReportTextPainter::fontIndex(const ReportFont &font)
{
    for (int i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].first == font)
            return i;
    m_fonts.append({font, font.layoutFont()});
    return int(m_fonts.size()) - 1;
}

void ReportTextPainter::draw(QPainter &p, const PageItem &item)
{
    const QRectF r = toUnits(item.rect);
    if (item.fill.isValid())
        p.fillRect(r, item.fill);
    if (!item.text.isEmpty()) {
        using namespace ReportText;
        const QRectF inner = r.adjusted(PaddingX * U, PaddingY * U, -PaddingX * U, -PaddingY * U);
        // The padding shrinks the box on each side: a 40 mm wide item has 4000 − 2 × 50 = 3900
        // units to lay out in.
        const Key key{item.text, fontIndex(item.font), inner.width(), item.align & Qt::AlignHorizontal_Mask, item.wordWrap};
        // Most texts come once on a page (a name, a code): those are laid out in one layout used again and
        // again. A text is kept laid out from the second time it comes; until then its entry stays empty.
        const qsizetype known = m_laid.size();
        std::shared_ptr<Laid> &kept = m_laid[key];
        Laid *laid = kept.get();
        if (!laid) {
            // operator[] above inserts an empty entry on the first sighting, so a grown size marks
            // a first sighting: that text is laid out in m_once and its entry stays empty. On the
            // second sighting the size is unchanged, so the entry gets its own layout, and every
            // later sighting reuses it without laying out again.
            if (m_laid.size() == known) {
                kept = std::make_shared<Laid>();
                laid = kept.get();
            } else {
                laid = &m_once;
            }
            laid->height = layoutText(laid->layout, item.text, m_fonts[key.font].second, inner.width(), item.align, item.wordWrap);
        }
        const double h = laid->height;
        // For example, with an inner height of 900 units and text 400 high, centring puts the top
        // at inner.top() + 250.
        double y = inner.top();
        if (item.align & Qt::AlignBottom)
            y = inner.bottom() - h;
        else if (item.align & Qt::AlignVCenter)
            y = inner.top() + (inner.height() - h) / 2;
        const QRectF used = laid->layout.boundingRect().translated(inner.left(), y);
        // A text counts as overflowing when its laid-out block is taller than the outer rect by
        // more than a unit, or reaches more than a unit past its sides. Only then is it clipped to
        // r.
        const bool overflow = used.height() > r.height() + 1 || used.left() < r.left() - 1 || used.right() > r.right() + 1;
        // Only a clipped text needs the painter's state put back: every item sets the pen it draws with.
        if (overflow) {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
        }
        p.setPen(item.color);
        laid->layout.draw(&p, QPointF(inner.left(), y));
        if (overflow)
            p.restore();
    }
    // The frame is drawn after the text, so it lies on top of it.
    drawFrame(p, r, item.frame, item.frameColor, item.frameWidth);
}

namespace {

void drawItem(QPainter &p, const PageItem &item, ReportTextPainter &texts)
{
    const QRectF r = toUnits(item.rect);
    switch (item.kind) {
    case PageItem::Kind::Text:
        texts.draw(p, item);
        break;
    case PageItem::Kind::Box:
        if (item.fill.isValid())
            p.fillRect(r, item.fill);
        drawFrame(p, r, item.frame, item.frameColor, item.frameWidth);
        break;
    case PageItem::Kind::Line: {
        // The line width is at least 0.05 mm (5 units), so a zero width still draws. Flat caps end
        // the line exactly at its two points.
        QPen pen(item.color, std::max(0.05, item.frameWidth) * U);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QLineF(r.topLeft(), r.bottomRight()));
        break;
    }
    case PageItem::Kind::Gradient: {
        // The gradient runs down the left edge when vertical, otherwise along the top. Without an
        // end colour it fills flat.
        QLinearGradient g(r.topLeft(), item.vertical ? r.bottomLeft() : r.topRight());
        g.setColorAt(0, item.fill);
        g.setColorAt(1, item.fill2.isValid() ? item.fill2 : item.fill);
        p.fillRect(r, g);
        drawFrame(p, r, item.frame, item.frameColor, item.frameWidth);
        break;
    }
    case PageItem::Kind::Picture: {
        if (item.fill.isValid())
            p.fillRect(r, item.fill);
        // image() may call the reader, so a picture read on demand is loaded only while it is
        // drawn.
        if (const QImage picture = item.image(); !picture.isNull()) {
            QRectF target = r;
            if (item.keepAspect) {
                // The picture is fitted inside r with its proportions kept, then centred. For
                // example, a 200 × 100 picture in a 1000 × 1000 rect draws 1000 × 500, 250 units
                // down.
                QSizeF s = QSizeF(picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, picture);
            p.restore();
        }
        drawFrame(p, r, item.frame, item.frameColor, item.frameWidth);
        break;
    }
    }
}

constexpr quint32 Magic = 0x5A52454C; // "ZREL"
// load rejects any other version, so a change to what writeItem, readItem or save write needs a
// new number.
constexpr quint16 FormatVersion = 1;

// The field order here must match operator>> exactly.
QDataStream &operator<<(QDataStream &s, const ReportFont &f)
{
    return s << f.family << f.pointSize << f.bold << f.italic << f.underline << f.strikeOut;
}
QDataStream &operator>>(QDataStream &s, ReportFont &f)
{
    return s >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline >> f.strikeOut;
}

// An item as a packed page and the saved form write it, but for its picture.
void writeItem(QDataStream &s, const PageItem &i)
{
    // The order must match readItem. Kind, align and frame are written at fixed widths, so the
    // stream does not depend on the size of an enum or an int.
    s << quint8(i.kind) << i.rect << i.text << i.font << i.color << i.fill << i.fill2 << i.vertical << qint32(i.align)
      << i.wordWrap << qint32(i.frame) << i.frameColor << i.frameWidth;
}

// Returns false for a kind past Picture, the last enumerator, so a bad byte never becomes a Kind.
// Stream errors in the other fields are left to the caller's status checks.
bool readItem(QDataStream &s, PageItem &i)
{
    quint8 kind = 0;
    qint32 align = 0, frame = 0;
    s >> kind >> i.rect >> i.text >> i.font >> i.color >> i.fill >> i.fill2 >> i.vertical >> align >> i.wordWrap >> frame
        >> i.frameColor >> i.frameWidth;
    if (kind > quint8(PageItem::Kind::Picture))
        return false;
    i.kind = PageItem::Kind(kind);
    i.align = align;
    i.frame = frame;
    return true;
}

} // namespace

// A loose page is returned as a copy. A packed page is decoded afresh on every call and its slot
// is left unchanged.
ReportDocumentPage ReportPages::at(int i) const
{
    const Slot &slot = m_slots[i];
    return slot.packed.isEmpty() ? slot.page : unpacked(slot);
}

// Writing through this accessor unpacks the slot for good. The picture lists are dropped, since
// the page's items hold the pictures again.
ReportDocumentPage &ReportPages::operator[](int i)
{
    Slot &slot = m_slots[i];
    if (!slot.packed.isEmpty()) {
        slot.page = unpacked(slot);
        slot.packed.clear();
        slot.pictures.clear();
        slot.readers.clear();
    }
    return slot.page;
}

// The current last page counts as finished, so its items are added to m_loose. Once m_loose passes
// m_packAfter, every finished page from m_firstLoose on is packed, and the new page stays loose.
// With a limit of 1000 and pages of 400 items, appending page 4 brings the count to 1200, so pages
// 1 to 3 are packed.
void ReportPages::append(ReportDocumentPage page)
{
    if (m_packAfter > 0 && !m_slots.isEmpty())
        m_loose += m_slots.last().page.items.size();
    if (m_packAfter > 0 && m_loose > m_packAfter) {
        for (int i = m_firstLoose; i < m_slots.size(); ++i)
            pack(i);
        m_firstLoose = int(m_slots.size());
        m_loose = 0;
    }
    m_slots.append(Slot{std::move(page), {}, {}, {}});
}

// m_packAfter is kept, so a list filled again packs the same way.
void ReportPages::clear()
{
    m_slots.clear();
    m_looks.clear();
    m_lookIndex.clear();
    m_loose = 0;
    m_firstLoose = 0;
}

namespace {

// Two items look alike when they differ only in their top, text and picture.
bool sameLook(const PageItem &a, const PageItem &b)
{
    // Compares every field lookOf copies. The drill key and the picture reader are left out as
    // well, because pack keeps them per item.
    return a.kind == b.kind && a.rect.left() == b.rect.left() && a.rect.width() == b.rect.width() &&
           a.rect.height() == b.rect.height() && a.font == b.font && a.color == b.color && a.fill == b.fill &&
           a.fill2 == b.fill2 && a.vertical == b.vertical && a.align == b.align && a.wordWrap == b.wordWrap &&
           a.frame == b.frame && a.frameColor == b.frameColor && a.frameWidth == b.frameWidth &&
           a.keepAspect == b.keepAspect && a.name == b.name;
}

size_t lookHash(const PageItem &i)
{
    // Hashes only some of the fields sameLook compares, all of them inside the look, so equal
    // looks always hash alike. Looks that differ elsewhere are told apart by sameLook.
    return qHashMulti(0, int(i.kind), i.rect.left(), i.rect.width(), i.rect.height(), i.font.pointSize, i.color.rgba(),
                      i.fill.rgba(), i.align, i.frame, i.name);
}

} // namespace

// Walks the entries stored under the same hash and reuses the first look sameLook matches.
// Otherwise it appends a new look at top 0 with no text, picture or drill key. Look numbers only
// grow until clear(), so the numbers in packed pages stay valid.
int ReportPages::lookOf(const PageItem &item)
{
    const size_t hash = lookHash(item);
    for (auto it = m_lookIndex.constFind(hash); it != m_lookIndex.constEnd() && it.key() == hash; ++it)
        if (sameLook(m_looks[it.value()], item))
            return it.value();
    PageItem look;
    look.kind = item.kind;
    look.rect = QRectF(item.rect.left(), 0, item.rect.width(), item.rect.height());
    look.font = item.font;
    look.color = item.color;
    look.fill = item.fill;
    look.fill2 = item.fill2;
    look.vertical = item.vertical;
    look.align = item.align;
    look.wordWrap = item.wordWrap;
    look.frame = item.frame;
    look.frameColor = item.frameColor;
    look.frameWidth = item.frameWidth;
    look.keepAspect = item.keepAspect;
    look.name = item.name;
    m_looks.append(look);
    m_lookIndex.insert(hash, int(m_looks.size()) - 1);
    return int(m_looks.size()) - 1;
}

void ReportPages::pack(int i)
{
    Slot &slot = m_slots[i];
    if (!slot.packed.isEmpty())
        return;
    QByteArray raw;
    {
        // Looks, then tops, then texts: like next to like packs best.
        QDataStream s(&raw, QIODevice::WriteOnly);
        // The version is fixed so that unpacked reads back with the same encoding.
        s.setVersion(QDataStream::Qt_6_4);
        const QVector<PageItem> &items = slot.page.items;
        s << qint32(items.size());
        for (const PageItem &item : items)
            s << quint32(lookOf(item));
        for (const PageItem &item : items)
            s << item.rect.top();
        for (const PageItem &item : items)
            s << item.text;
        for (const PageItem &item : items)
            s << item.drillKey;
        // Pictures and readers are not written to the stream. They are kept in the slot in the
        // order of the Picture items, which is how unpacked hands them back.
        for (const PageItem &item : items)
            if (item.kind == PageItem::Kind::Picture) {
                slot.pictures.append(item.picture);
                slot.readers.append(item.readPicture);
            }
    }
    // The fastest level: the looks already took what repeats.
    slot.packed = qCompress(raw, 1);
    slot.packed.squeeze(); // qCompress leaves room for the text uncompressed
    // paperMm stays in the slot's page, so paperMm(i) needs no unpacking.
    slot.page.items = {};
}

ReportDocumentPage ReportPages::unpacked(const Slot &slot) const
{
    // Each item starts from its look; a look number out of range leaves a default item. Tops,
    // texts and drill keys then follow in the order pack wrote them. A negative count gives no
    // items.
    ReportDocumentPage page{slot.page.paperMm, {}};
    const QByteArray raw = qUncompress(slot.packed);
    QDataStream s(raw);
    s.setVersion(QDataStream::Qt_6_4);
    qint32 count = 0;
    s >> count;
    page.items.resize(std::max(0, count));
    for (PageItem &item : page.items) {
        quint32 look = 0;
        s >> look;
        if (look < quint32(m_looks.size()))
            item = m_looks[int(look)];
    }
    for (PageItem &item : page.items) {
        double top = 0;
        s >> top;
        item.rect.moveTop(top);
    }
    // The count is the list's size at the time of unpacking, so a page packed early still shows
    // the final number of pages.
    const QString pageCount = QString::number(size());
    int picture = 0;
    for (PageItem &item : page.items) {
        s >> item.text;
        // Packed before the count was known.
        if (item.kind == PageItem::Kind::Text && item.text.contains(PageCountMarker))
            item.text.replace(PageCountMarker, pageCount);
        if (item.kind == PageItem::Kind::Picture && picture < slot.pictures.size()) {
            item.picture = slot.pictures[picture];
            item.readPicture = slot.readers[picture];
            ++picture;
        }
    }
    for (PageItem &item : page.items)
        s >> item.drillKey;
    return page;
}

QFont ReportFont::layoutFont() const
{
    QFont f(family);
    // Points become pixels at layout scale: pt × 25.4 / 72 mm × 100 units, rounded and at least 1.
    // For example, 10 pt is 3.53 mm, or 353 units. No hinting and kerning keep glyph placement the
    // same whatever the device.
    f.setPixelSize(std::max(1, int(std::lround(pointSize * 25.4 / 72.0 * U))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

double ReportText::heightFor(const QString &text, const ReportFont &font, double widthMm, bool wrap)
{
    return text.isEmpty() ? 2 * PaddingY : heightFor(text, font.layoutFont(), widthMm, wrap);
}

double ReportText::heightFor(const QString &text, const QFont &layoutFont, double widthMm, bool wrap)
{
    // Empty text needs only the vertical padding, 0.5 mm in all. Other text is laid out
    // left-aligned in the width minus the side padding (a 30 mm box gives 2900 units), converted
    // back to mm and padded.
    if (text.isEmpty())
        return 2 * PaddingY;
    QTextLayout layout;
    const double h = layoutText(layout, text, layoutFont, (widthMm - 2 * PaddingX) * U, Qt::AlignLeft, wrap);
    return h / U + 2 * PaddingY;
}

void ReportText::draw(QPainter &p, const PageItem &item)
{
    // A fresh ReportTextPainter per call shares no layouts; save and restore keep the caller's pen
    // and clip.
    p.save();
    ReportTextPainter().draw(p, item);
    p.restore();
}

ReportPagePainter::ReportPagePainter(const ReportDocument &doc) : m_doc(doc), m_texts(std::make_unique<ReportTextPainter>()) {}

ReportPagePainter::~ReportPagePainter() = default;

void ReportPagePainter::paint(QPainter &painter, int index, double dotsPerMm)
{
    // An index out of range draws nothing. Each unit is scaled to dotsPerMm / 100 device dots: at
    // 300 dpi, 11.81 dots per mm gives about 0.118 per unit.
    if (index < 0 || index >= m_doc.pages.size())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(dotsPerMm / U, dotsPerMm / U);
    // Laid-out texts are cleared for each page while fonts are kept. The page is taken as a copy,
    // which unpacks a packed slot.
    m_texts->newPage();
    const ReportDocumentPage page = m_doc.pages[index];
    for (const PageItem &item : page.items)
        drawItem(painter, item, *m_texts);
    painter.restore();
}

void ReportDocument::paintPage(QPainter &painter, int index, double dotsPerMm) const
{
    // A painter made for each call shares nothing between pages.
    ReportPagePainter(*this).paint(painter, index, dotsPerMm);
}

QImage ReportDocument::pageImage(int index, double dotsPerInch) const
{
    if (index < 0 || index >= pages.size())
        return {};
    // At 96 dpi, 3.78 dots per mm makes an A4 page ceil(793.7) = 794 pixels wide. The resolution
    // is stored in dots per metre, and the image is filled white before drawing.
    const double dpmm = dotsPerInch / 25.4;
    const QSizeF paper = pages.paperMm(index);
    QImage image(QSize(int(std::ceil(paper.width() * dpmm)), int(std::ceil(paper.height() * dpmm))), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpmm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dpmm * 1000)));
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, index, dpmm);
    return image;
}

QStringList ReportDocument::pageTexts(int index) const
{
    QVector<const PageItem *> texts;
    const ReportDocumentPage page = index >= 0 && index < pages.size() ? pages[index] : ReportDocumentPage();
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.append(&item);
    // Tops are rounded to half millimetres, so tops of 10.1 and 10.2 mm both give 20 and share a
    // line, where left decides. The stable sort keeps item order when both are equal. The pointers
    // point into `page`, which lives until the return.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        const double ya = std::round(a->rect.top() * 2), yb = std::round(b->rect.top() * 2);
        return ya != yb ? ya < yb : a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PageItem *t : texts)
        out.append(t->text);
    return out;
}

void ReportDocument::save(QIODevice &out) const
{
    QByteArray raw;
    {
        QDataStream s(&raw, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        // Pages are walked through the const iterator, which unpacks one page at a time.
        s << title << qint32(pages.size());
        for (const ReportDocumentPage &page : pages) {
            s << page.paperMm << qint32(page.items.size());
            for (const PageItem &i : page.items) {
                writeItem(s, i);
                // image() runs any reader, so a picture read on demand is stored in the file and
                // the file needs no reader.
                s << i.image() << i.keepAspect << i.name;
            }
        }
    }
    QDataStream head(&out);
    head.setVersion(QDataStream::Qt_6_4);
    head << Magic << FormatVersion << qCompress(raw);
    if (head.status() != QDataStream::Ok)
        throw Error(QStringLiteral("Não foi possível gravar o relatório."));
}

ReportDocument ReportDocument::load(QIODevice &in)
{
    const Error bad(QStringLiteral("O arquivo não é um relatório salvo pelo sistema."));
    QDataStream head(&in);
    head.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    QByteArray packed;
    head >> magic;
    // The magic is checked before anything else is read, then the version and the header stream's
    // status.
    if (magic != Magic)
        throw bad;
    head >> version >> packed;
    if (version != FormatVersion || head.status() != QDataStream::Ok)
        throw bad;
    const QByteArray raw = qUncompress(packed);
    if (raw.isEmpty())
        throw bad;
    QDataStream s(raw);
    s.setVersion(QDataStream::Qt_6_4);
    ReportDocument doc;
    qint32 pageCount = 0;
    s >> doc.title >> pageCount;
    // Page and item counts are bounded before reserve, so a corrupt count is rejected. The loops
    // stop on a stream error, and the final status check turns that into the same error. Loaded
    // pages are loose and hold their pictures, with no readers.
    if (pageCount < 0 || pageCount > 1000000)
        throw bad;
    for (qint32 p = 0; p < pageCount && s.status() == QDataStream::Ok; ++p) {
        ReportDocumentPage page;
        qint32 count = 0;
        s >> page.paperMm >> count;
        if (count < 0 || count > 10000000)
            throw bad;
        page.items.reserve(count);
        for (qint32 n = 0; n < count && s.status() == QDataStream::Ok; ++n) {
            PageItem i;
            if (!readItem(s, i))
                throw bad;
            s >> i.picture >> i.keepAspect >> i.name;
            page.items.append(std::move(i));
        }
        doc.pages.append(std::move(page));
    }
    if (s.status() != QDataStream::Ok)
        throw bad;
    return doc;
}
