/*
 * Turns a BandReport's bands, groups and datasets into a ReportDocument of positioned page items.
 * BandReport holds the bands, the groups in nesting order, the datasets keyed by upper-case name,
 * and the group keys the user toggled. prepare hands it to a ReportRenderer. The renderer walks
 * the master dataset row by row, closing and opening groups as values change. Each band is laid
 * out into items whose text comes from bracketed tokens, and the items are flowed onto pages
 * between headers and footers. Page numbers are written as marker characters: the page number is
 * filled in when an item is placed, the page count once every page exists.
 */
#include "platform/report/BandReport.h"
#include "platform/Error.h"
#include "platform/db/Decimal.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportChart.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Stand-ins for the page numbers, resolved when the band lands on its page and when the page count is known.
const QChar PageMarker(0xE000);
// run replaces this marker only on pages that are not packed; packed pages keep it until they are
// read back.
const QChar TotalMarker = PageCountMarker; // a packed page puts the count in when read back
// Tolerance in millimetres for comparing positions, so that rounding does not push a band that
// exactly fits onto the next page.
constexpr double Eps = 0.001;

const QRegularExpression &fieldPattern()
{
    // Matches Dataset."Field": capture 1 is an identifier, capture 2 the quoted name, which holds
    // no quote. For example, ` Membros . "Nome" ` gives Membros and Nome.
    static const QRegularExpression re(QStringLiteral(R"re(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*\.\s*"([^"]+)"\s*$)re"));
    return re;
}

const QRegularExpression &sumPattern()
{
    // Greedy: capture 1 runs from the first "(" to the last ")", so inner parentheses stay in the
    // argument.
    static const QRegularExpression re(QStringLiteral(R"(^\s*SUM\s*\((.*)\)\s*$)"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool isCount(const QString &expr)
{
    // COUNT alone or with any parenthesised argument; the argument is not read.
    static const QRegularExpression re(QStringLiteral(R"(^\s*COUNT\s*(\(.*\))?\s*$)"), QRegularExpression::CaseInsensitiveOption);
    return re.match(expr).hasMatch();
}

Decimal toDecimal(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short: return Decimal::fromInt(v.toLongLong());
    default: return Decimal::fromRaw(std::llround(v.toDouble() * Decimal::Scale));
    }
}

bool isNumber(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Decimal>())
        return true;
    // A string of digits is not a number here, so numeric formats show it as given.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::Double: case QMetaType::Float: return true;
    default: return false;
    }
}

// Report dates are Portuguese whatever the desktop; a three-letter month is written "Mar", "Fev" (capital, no
// dot), the way the printed reports have always shown it, where the locale would give "mar.".
QString formatDate(const QDateTime &dt, const QString &pattern)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    static const char *const meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    QString p;
    bool quoted = false;
    // Copies the pattern run by run. For a March date, "dd/MMM/yyyy" becomes "dd/'Mar'/yyyy" and
    // the locale prints the month as that quoted literal. Single M, MM and MMMM runs, and anything
    // inside quotes, pass through unchanged.
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            p += c;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        // The validity test keeps month() - 1 from indexing before the table, since an invalid
        // date has month 0.
        if (!quoted && c == QLatin1Char('M') && run == 3 && dt.date().isValid())
            p += QLatin1Char('\'') + QLatin1String(meses[dt.date().month() - 1]) + QLatin1Char('\'');
        else
            p += pattern.mid(i, run);
        i += run;
    }
    return brasil.toString(dt, p);
}

} // namespace

QString ReportFormat::apply(const QVariant &v, const QString &shown) const
{
    // A null or invalid value shows the given text under the default format and nothing under any
    // other, so a formatted empty field prints blank.
    if (!v.isValid() || v.isNull())
        return kind == Kind::Default ? shown : QString();
    switch (kind) {
    case Kind::Default: return shown;
    case Kind::Date:
        // Date formats a QDateTime from the start of its day, dropping the time; values of other
        // types fall back to the given text.
        if (v.typeId() == QMetaType::QDate) return formatDate(v.toDate().startOfDay(), pattern);
        if (v.typeId() == QMetaType::QDateTime) return formatDate(v.toDateTime().date().startOfDay(), pattern);
        return shown;
    case Kind::DateTime:
        if (v.typeId() == QMetaType::QDateTime) return formatDate(v.toDateTime(), pattern);
        if (v.typeId() == QMetaType::QDate) return formatDate(v.toDate().startOfDay(), pattern);
        return shown;
    // The numeric kinds show non-numbers as given. Number uses the object's places; Integer prints
    // the value scaled to no places.
    case Kind::Currency: return isNumber(v) ? toDecimal(v).toCurrencyString() : shown;
    case Kind::Number: return isNumber(v) ? toDecimal(v).toLocaleString(places) : shown;
    case Kind::Integer: return isNumber(v) ? QString::number(toDecimal(v).toScaled(0)) : shown;
    }
    // Reached only when kind holds a value outside the enum.
    return shown;
}

// --- page setup ---

QSizeF ReportPageSetup::paperMm() const
{
    // QPageSize gives the portrait size, so landscape swaps it; for example, A4 210×297 becomes
    // 297×210.
    QSizeF s = QPageSize(size).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        s.transpose();
    return s;
}

QRectF ReportPageSetup::contentMm() const
{
    const QSizeF p = paperMm();
    // The content rectangle is in paper coordinates with its corner at (left, top); rendering
    // positions everything from it.
    return QRectF(left, top, p.width() - left - right, p.height() - top - bottom);
}

QPageLayout ReportPageSetup::pageLayout() const
{
    return QPageLayout(QPageSize(size), orientation, QMarginsF(left, top, right, bottom), QPageLayout::Millimeter);
}

void ReportPageSetup::setPageLayout(const QPageLayout &layout)
{
    // A custom page size cannot be stored as an id, so it becomes A4; margins are read in
    // millimetres whatever unit the layout uses.
    size = layout.pageSize().id();
    if (size == QPageSize::Custom)
        size = QPageSize::A4;
    orientation = layout.orientation();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    left = m.left();
    top = m.top();
    right = m.right();
    bottom = m.bottom();
}

// --- bands ---

template <class T> T *ReportBand::add(const QString &name, const QRectF &rect)
{
    // The band owns the object; the returned pointer stays valid while the band keeps it.
    auto object = std::make_unique<T>();
    object->name = name;
    object->rect = rect;
    T *raw = object.get();
    objects.push_back(std::move(object));
    return raw;
}

TextObject *ReportBand::addText(const QString &name, const QRectF &rect, const QString &text)
{
    TextObject *t = add<TextObject>(name, rect);
    t->text = text;
    return t;
}

PictureObject *ReportBand::addPicture(const QString &name, const QRectF &rect) { return add<PictureObject>(name, rect); }

LineObject *ReportBand::addLine(const QString &name, const QPointF &from, const QPointF &to)
{
    // The line is kept as a rectangle from `from` to `to`, which may have a negative width or
    // height when `to` lies left of or above `from`.
    return add<LineObject>(name, QRectF(from, to));
}

BoxObject *ReportBand::addBox(const QString &name, const QRectF &rect) { return add<BoxObject>(name, rect); }

GradientObject *ReportBand::addGradient(const QString &name, const QRectF &rect, const QColor &begin, const QColor &end)
{
    GradientObject *g = add<GradientObject>(name, rect);
    g->begin = begin;
    g->end = end;
    return g;
}

ChartObject *ReportBand::addChart(const QString &name, const QRectF &rect, ChartObject::Kind kind)
{
    ChartObject *c = add<ChartObject>(name, rect);
    c->kind = kind;
    return c;
}

ReportObject *ReportBand::findObject(const QString &name) const
{
    // Names compare without case, and the first match wins.
    for (const auto &o : objects)
        if (o->name.compare(name, Qt::CaseInsensitive) == 0)
            return o.get();
    return nullptr;
}

// --- report ---

BandReport::BandReport(QString name) : name(std::move(name)) {}
BandReport::~BandReport() = default;

bool BandReport::isGroupOpen(const QString &key) const
{
    // A key starts with its group index, followed by the 0x1f character. A group is folded by
    // default when it startsFolded and m_allOpen is off, and a key in m_toggled flips that
    // default. For example, "0" + sep + "Centro" of a startsFolded group is closed until toggled,
    // then open.
    const int sep = key.indexOf(QChar(0x1f));
    const int g = key.left(sep).toInt();
    const bool folded = !m_allOpen && g >= 0 && g < int(m_groups.size()) && m_groups[g]->startsFolded;
    return m_toggled.contains(key) ? folded : !folded;
}

void BandReport::setGroupOpen(const QString &key, bool open)
{
    // m_toggled holds only keys whose state differs from the default, so setting a key back to its
    // default removes it.
    if (isGroupOpen(key) == open)
        return;
    if (m_toggled.contains(key))
        m_toggled.remove(key);
    else
        m_toggled.insert(key);
}

ReportGroup &BandReport::addGroup(const QString &field)
{
    // Groups nest in the order they are added, the first outermost; the returned reference stays
    // valid because each group lives in its own allocation.
    m_groups.push_back(std::make_unique<ReportGroup>());
    m_groups.back()->field = field;
    return *m_groups.back();
}

void BandReport::setDataset(const QString &name, Dataset *dataset)
{
    setDataset(name, std::make_shared<DatasetReportData>(dataset));
}

void BandReport::setDataset(const QString &name, QAbstractItemModel *model)
{
    setDataset(name, std::make_shared<ModelReportData>(model));
}

void BandReport::setDataset(const QString &name, std::shared_ptr<ReportData> data)
{
    // Names are upper-cased so lookups ignore case; a null data pointer removes the name.
    if (data)
        m_datasets.insert(name.toUpper(), std::move(data));
    else
        m_datasets.remove(name.toUpper());
}

ReportData *BandReport::dataset(const QString &name) const { return m_datasets.value(name.toUpper()).get(); }

ReportObject *BandReport::findObject(const QString &name) const
{
    // Searches title, page header, master, detail, summary and page footer, then each group's
    // header and footer. With duplicate names, the first band in this order wins.
    for (const ReportBand *b : {&m_title, &m_pageHeader, &m_master, &m_detail, &m_summary, &m_pageFooter})
        if (ReportObject *o = b->findObject(name))
            return o;
    for (const auto &g : m_groups)
        for (const ReportBand *b : {&g->header, &g->footer})
            if (ReportObject *o = b->findObject(name))
                return o;
    return nullptr;
}

TextObject *BandReport::findText(const QString &name) const
{
    ReportObject *o = findObject(name);
    // Null both for a missing name and for a name that belongs to a non-text object.
    return o && o->type() == ReportObject::Type::Text ? static_cast<TextObject *>(o) : nullptr;
}

// --- rendering ---

class ReportRenderer
{
public:
    // Meant for one run: run builds up doc and the page state without resetting them.
    explicit ReportRenderer(BandReport &report) : r(report) {}
    ReportDocument run();

private:
    // A band's items in band coordinates (0 at the band's top), with its height after growth.
    struct Laid
    {
        double height = 0;
        QVector<PageItem> items;
    };
    // The running total of one SUM argument within one scope.
    struct Sum
    {
        Decimal total;
        bool any = false;
    };
    // The number of master rows accumulated, and the SUM totals keyed by argument text.
    struct Scope
    {
        int count = 0;
        QHash<QString, Sum> sums;
    };
    struct GroupState
    {
        QString value;
        bool open = false;
        bool headerPrinted = false;
        bool folded = false; // a drill-down group folded in the preview, or inside one
        bool hidden = false; // inside a folded group: nothing of it prints
        // Kept as laid out, so that it can be placed again on later pages without being evaluated
        // again.
        Laid header;
    };

    // A text cut once into its literal runs and its fields, so that a band laid out for every row does not
    // parse the same text again.
    struct Piece
    {
        // Literal text, the page and page-count markers, the clock, the line number, COUNT, SUM,
        // or a dataset field.
        enum class Kind { Literal, Page, Total, Date, Time, Line, Count, Sum, Field };
        Kind kind = Kind::Literal;
        QString text;            // Literal: the text; Sum: its argument; Field: the field
        QString dataset;         // Field
        ReportData *data = nullptr; // Field: the dataset, once found
        int field = -1;             // Field: its number in the dataset, once found...
        quint64 revision = 0;       // ...while the dataset's rows stay these
    };
    using Pieces = QVector<Piece>;

    ReportData *data(const QString &name) const;
    QString evaluate(const TextObject &text);
    static Pieces parse(const QString &text);
    static Piece parseToken(const QString &expr, bool *known);
    QString evaluate(Piece &piece, const ReportFormat &format) const;
    QString fieldText(Piece &field, const ReportFormat &format) const;
    QFont layoutFont(const TextObject &text);
    Laid layout(const ReportBand &band);
    void place(Laid laid); // a band laid out for this place alone is moved in, not copied
    // A body band: on the next page when it does not fit, and continued over the pages it needs when it is
    // taller than a page, each object on the page where it starts (one taller than a page is cut there).
    void flow(Laid laid);
    void fit(double height);
    void newPage();
    void startPage();
    void endPage();
    void closeGroups(int level);
    void printPendingGroupHeaders();
    QString groupKey(int level) const;
    bool insideFold() const;
    void accumulate();
    void collectSums(const ReportBand &band);

    BandReport &r;
    ReportDocument doc;
    QSizeF paper;
    QRectF content;
    // In millimetres on the page: y is the next free position, bodyTop is where the body starts
    // after the headers, and bodyBottom is where the page footer's room begins.
    double y = 0, bodyTop = 0, bodyBottom = 0;
    bool firstPage = true;
    QVector<Scope> scopes;      // 0: the whole report; 1 + g: group g
    int scope = 0;              // the scope COUNT and SUM read
    int line = 0;               // [Line#]
    // masterLine numbers master rows within the innermost group and restarts when any group
    // changes; detailLine numbers the details of one master row.
    int masterLine = 0, detailLine = 0;
    QStringList sumKeys;        // the SUM(...) arguments the report uses
    QVector<GroupState> groups;
    bool masterPrinted = false;
    QVector<QPair<int, int>> totalRefs; // (page, item) that show the page count
    // The largest item count of any finished page, used to reserve room on new pages.
    qsizetype itemsPerPage = 0;
    struct Decoded
    {
        QByteArray bytes;
        QImage image;
    };
    // Keyed by object address, so it holds for this run only.
    QHash<const ReportObject *, Decoded> decoded; // each picture object's last picture
    struct Parsed
    {
        QString text;
        Pieces pieces;
    };
    QHash<const TextObject *, Parsed> parsed;
    struct Font
    {
        ReportFont font;
        QFont layout;
    };
    QHash<const TextObject *, Font> fonts; // a font looked up once, not for each row
};

ReportData *ReportRenderer::data(const QString &name) const
{
    ReportData *d = r.dataset(name);
    // A dataset the report names but that was never set stops the whole render with an Error.
    if (!d)
        throw Error(QStringLiteral("O relatório %1 usa o conjunto de dados %2, que não foi informado.").arg(r.name, name));
    return d;
}

QString ReportRenderer::fieldText(Piece &p, const ReportFormat &format) const
{
    // The dataset pointer is looked up once. The field index is found again only when the
    // dataset's revision changes; an unknown field throws, and a dataset at its end gives empty
    // text.
    if (!p.data)
        p.data = data(p.dataset); // the datasets stay as they are while the report renders
    ReportData *d = p.data;
    if (d->eof())
        return {};
    if (p.field < 0 || p.revision != d->revision()) {
        p.field = d->fieldIndex(p.text);
        p.revision = d->revision();
        if (p.field < 0)
            throw Error(QStringLiteral("O relatório %1 usa o campo %2 de %3, que não existe.").arg(r.name, p.text, p.dataset));
    }
    // Skips reading the value when the format would only return the display text.
    if (format.kind == ReportFormat::Kind::Default)
        return d->displayTextAt(p.field); // what apply() gives for any value under the default format
    return format.apply(d->valueAt(p.field), d->displayTextAt(p.field));
}

ReportRenderer::Piece ReportRenderer::parseToken(const QString &expr, bool *known)
{
    *known = true;
    Piece p;
    const QString e = expr.trimmed();
    if (e.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0 || e.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
        p.kind = Piece::Kind::Page;
    else if (e.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0 || e.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0)
        p.kind = Piece::Kind::Total;
    else if (e.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
        p.kind = Piece::Kind::Date;
    else if (e.compare(QLatin1String("Time"), Qt::CaseInsensitive) == 0)
        p.kind = Piece::Kind::Time;
    else if (e.compare(QLatin1String("Line#"), Qt::CaseInsensitive) == 0)
        p.kind = Piece::Kind::Line;
    else if (isCount(e))
        p.kind = Piece::Kind::Count;
    else if (const auto m = sumPattern().match(e); m.hasMatch()) {
        p.kind = Piece::Kind::Sum;
        p.text = m.captured(1).trimmed();
    } else if (const auto m = fieldPattern().match(e); m.hasMatch()) {
        p.kind = Piece::Kind::Field;
        p.dataset = m.captured(1);
        p.text = m.captured(2);
    } else {
        *known = false;
    }
    return p;
}

ReportRenderer::Pieces ReportRenderer::parse(const QString &text)
{
    // Splits text into pieces. For example, `Total: [SUM(a."v")] em [x]` gives the literal "Total:
    // ", a Sum on a."v", and the literal " em [x]", because the unknown [x] joins the literal
    // before it. An unclosed "[" makes the rest of the text literal.
    Pieces out;
    const auto literal = [&out](QStringView s) {
        if (s.isEmpty())
            return;
        if (out.isEmpty() || out.last().kind != Piece::Kind::Literal)
            out.append(Piece{});
        out.last().text += s;
    };
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf('[', i);
        if (open < 0) {
            literal(QStringView(text).mid(i));
            break;
        }
        literal(QStringView(text).mid(i, open - i));
        // Brackets inside a quoted field name belong to the name.
        int close = -1;
        bool quoted = false;
        for (int k = open + 1; k < text.size(); ++k) {
            if (text[k] == '"')
                quoted = !quoted;
            else if (text[k] == ']' && !quoted) {
                close = k;
                break;
            }
        }
        if (close < 0) {
            literal(QStringView(text).mid(open));
            break;
        }
        bool known = false;
        Piece p = parseToken(text.mid(open + 1, close - open - 1), &known);
        if (known)
            out.append(std::move(p));
        else
            literal(QStringView(text).mid(open, close - open + 1));
        i = close + 1;
    }
    return out;
}

QString ReportRenderer::evaluate(Piece &p, const ReportFormat &format) const
{
    // Date and Time read the clock on each evaluation, so a long report may show different times
    // on different bands. COUNT and SUM read the current scope; an out-of-range scope yields an
    // empty one, and so zero.
    switch (p.kind) {
    case Piece::Kind::Literal: return p.text;
    case Piece::Kind::Page: return QString(PageMarker);
    case Piece::Kind::Total: return QString(TotalMarker);
    case Piece::Kind::Date: return Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
    case Piece::Kind::Time: return Clock::now().time().toString(QStringLiteral("hh:mm:ss"));
    case Piece::Kind::Line: return QString::number(line);
    case Piece::Kind::Count: return QString::number(scopes.value(scope).count);
    case Piece::Kind::Sum: {
        const Sum s = scopes.value(scope).sums.value(p.text);
        // A SUM goes through the object's format; under the default format it shows two decimal
        // places in the locale.
        return format.apply(QVariant::fromValue(s.total), s.total.toLocaleString(2));
    }
    case Piece::Kind::Field: return fieldText(p, format);
    }
    return {};
}

QString ReportRenderer::evaluate(const TextObject &t)
{
    // Text without "[" holds no token and is returned without parsing.
    if (!t.text.contains('['))
        return t.text;
    auto it = parsed.find(&t);
    // Parsed pieces are cached per object and parsed again only when its text has changed.
    if (it == parsed.end() || it->text != t.text)
        it = parsed.insert(&t, Parsed{t.text, parse(t.text)});
    Pieces &ps = it->pieces;
    // A single piece skips building a new string.
    if (ps.size() == 1)
        return evaluate(ps.first(), t.format);
    QString out;
    for (Piece &p : ps)
        out += evaluate(p, t.format);
    return out;
}

QFont ReportRenderer::layoutFont(const TextObject &t)
{
    auto it = fonts.find(&t);
    // The layout font is derived once per object and again only when its ReportFont changes.
    if (it == fonts.end() || !(it->font == t.font))
        it = fonts.insert(&t, Font{t.font, t.font.layoutFont()});
    return it->layout;
}

ReportRenderer::Laid ReportRenderer::layout(const ReportBand &band)
{
    // Each visible object's page item, with how much it grows and how far objects above push it
    // down.
    struct Entry
    {
        const ReportObject *object;
        PageItem item;
        double grow = 0;
        double shift = 0;
    };
    QVector<Entry> entries;
    entries.reserve(int(band.objects.size()));
    for (const auto &owned : band.objects) {
        const ReportObject *o = owned.get();
        if (!o->visible)
            continue;
        Entry e{o, {}, 0, 0};
        PageItem &item = e.item;
        item.rect = o->rect;
        item.name = o->name;
        item.fill = o->fill;
        item.frame = o->frame;
        item.frameColor = o->frameColor;
        item.frameWidth = o->frameWidth;
        switch (o->type()) {
        case ReportObject::Type::Text: {
            const auto *t = static_cast<const TextObject *>(o);
            item.kind = PageItem::Kind::Text;
            item.text = evaluate(*t);
            item.font = t->font;
            item.color = t->color;
            item.align = t->align;
            item.wordWrap = t->wordWrap;
            // A growing text is made as tall as its wrapped text needs at the object's width, and
            // never shorter than designed.
            if (t->canGrow && !item.text.isEmpty()) {
                const double need = ReportText::heightFor(item.text, layoutFont(*t), o->rect.width(), t->wordWrap);
                e.grow = std::max(0.0, need - o->rect.height());
            }
            break;
        }
        case ReportObject::Type::Picture: {
            const auto *p = static_cast<const PictureObject *>(o);
            item.kind = PageItem::Kind::Picture;
            item.keepAspect = p->keepAspect;
            if (!p->dataset.isEmpty()) {
                ReportData *d = data(p->dataset);
                // With a read function, the key field's value is kept and decoded only when the
                // item asks for its picture; without one, the field itself holds the picture bytes
                // or a QImage.
                const QString &field = p->read ? p->keyField : p->field;
                // At the dataset's end the item keeps no picture.
                if (!d->eof()) {
                    if (!d->hasField(field))
                        throw Error(QStringLiteral("O relatório %1 usa o campo %2 de %3, que não existe.").arg(r.name, field, p->dataset));
                    const QVariant v = d->value(field);
                    if (p->read) {
                        if (!v.isNull() && v.isValid())
                            item.readPicture = [read = p->read, v] { return QImage::fromData(read(v)); };
                    } else if (v.typeId() == QMetaType::QImage) {
                        item.picture = v.value<QImage>();
                    } else if (const QByteArray bytes = v.toByteArray(); !bytes.isEmpty()) {
                        // The same bytes on every row (the church's logo beside each member) decode once
                        // and every page shares the one picture.
                        Decoded &last = decoded[o];
                        // Compares the shared buffer, not the contents: a QByteArray sharing the
                        // last one's data reuses its image, while equal bytes in a separate buffer
                        // are decoded again.
                        if (last.bytes.constData() != bytes.constData() || last.bytes.size() != bytes.size()) {
                            last.bytes = bytes;
                            last.image = QImage::fromData(bytes);
                        }
                        item.picture = last.image;
                    }
                }
            } else {
                item.picture = p->image;
            }
            break;
        }
        case ReportObject::Type::Line: {
            const auto *l = static_cast<const LineObject *>(o);
            item.kind = PageItem::Kind::Line;
            item.color = l->color;
            item.frameWidth = l->width;
            item.frame = FrameNone;
            break;
        }
        case ReportObject::Type::Box:
            item.kind = PageItem::Kind::Box;
            break;
        case ReportObject::Type::Gradient: {
            const auto *g = static_cast<const GradientObject *>(o);
            item.kind = PageItem::Kind::Gradient;
            item.fill = g->begin;
            item.fill2 = g->end;
            item.vertical = g->vertical;
            break;
        }
        case ReportObject::Type::Chart: {
            const auto *c = static_cast<const ChartObject *>(o);
            item.kind = PageItem::Kind::Picture;
            item.keepAspect = true;
            // The chart is drawn at the object's size from its dataset and placed as a picture.
            item.picture = renderReportChart(*c, data(c->dataset), o->rect.size());
            break;
        }
        }
        entries.append(std::move(e));
    }

    // Objects below a grown one move down by its growth (and by what moved it).
    const bool grown = std::any_of(entries.cbegin(), entries.cend(), [](const Entry &e) { return e.grow > 0; });
    // Sorting by top means each object is checked only against those above it. For example, A at
    // 0–5 grows by 3 and B at 6 overlaps it sideways, so B shifts by 3; then C below B shifts by
    // B's 0 + 3 = 3. Nothing is sorted when nothing grew.
    QVector<int> order(grown ? entries.size() : 0);
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return entries[a].item.rect.top() < entries[b].item.rect.top(); });
    for (int oi = 0; oi < order.size(); ++oi) {
        Entry &e = entries[order[oi]];
        if (!e.object->shiftWhenAboveGrows)
            continue;
        const QRectF &me = e.object->rect;
        for (int oj = 0; oj < oi; ++oj) {
            const Entry &above = entries[order[oj]];
            const QRectF &a = above.object->rect;
            // Objects must overlap sideways by more than Eps and lie wholly above to push down.
            const bool overlaps = a.left() < me.right() - Eps && a.right() > me.left() + Eps;
            if (overlaps && a.bottom() <= me.top() + Eps && above.grow + above.shift > 0)
                e.shift = std::max(e.shift, above.grow + above.shift);
        }
    }

    Laid laid;
    laid.height = band.height;
    laid.items.reserve(entries.size());
    for (Entry &e : entries) {
        e.item.rect.translate(0, e.shift);
        e.item.rect.setHeight(e.item.rect.height() + e.grow);
        // The band grows to its lowest item, and never shrinks below its designed height; top
        // counts too, for lines whose rectangle runs upward.
        laid.height = std::max(laid.height, std::max(e.item.rect.bottom(), e.item.rect.top()));
    }
    for (Entry &e : entries) {
        // Stretching happens after growth, so such objects reach the band's final bottom.
        if (e.object->stretchToBand && e.item.rect.bottom() < laid.height)
            e.item.rect.setBottom(laid.height);
        laid.items.append(std::move(e.item));
    }
    return laid;
}

// Moves the items to page coordinates at y, puts the 1-based page number in place of its marker,
// and records where a page-count marker lands. The item index is the page's size before the
// append.
void ReportRenderer::place(Laid laid)
{
    ReportDocumentPage &page = doc.pages.last();
    const int pageIndex = doc.pageCount() - 1;
    const QString pageNumber = QString::number(pageIndex + 1);
    for (PageItem &item : laid.items) {
        item.rect.translate(content.left(), y);
        if (item.kind == PageItem::Kind::Text) {
            if (item.text.contains(PageMarker))
                item.text.replace(PageMarker, pageNumber);
            if (item.text.contains(TotalMarker))
                totalRefs.append({pageIndex, int(page.items.size())});
        }
        page.items.append(std::move(item));
    }
    y += laid.height;
}

void ReportRenderer::flow(Laid laid)
{
    // For example, with a body from 30 to 270 and a 300-tall band holding items at 0–100, 200–260
    // and 280–300: the first cut at 240 places 0–100. The next item starts at 200, so a new page
    // begins with offset 200 and cut 440. That places 200–260 and 280–300 at 0–60 and 80–100, and
    // y advances by 300 − 200 = 100.
    fit(laid.height);
    if (y + laid.height <= bodyBottom + Eps) {
        place(std::move(laid));
        return;
    }
    QVector<bool> placed(laid.items.size(), false);
    double offset = 0; // the band's own height at the top of the current page
    for (;;) {
        const double cut = offset + (bodyBottom - y);
        Laid part;
        double next = laid.height;
        for (int i = 0; i < laid.items.size(); ++i) {
            if (placed[i])
                continue;
            const QRectF &rc = laid.items[i].rect;
            // Starts on this page and ends on it, or is taller than a whole page and starts at its top.
            const bool here = rc.top() < cut - Eps && (rc.bottom() <= cut + Eps || rc.top() <= offset + Eps);
            if (here) {
                PageItem item = laid.items[i];
                item.rect.translate(0, -offset);
                part.items.append(std::move(item));
                placed[i] = true;
            } else {
                next = std::min(next, rc.top());
            }
        }
        // Nothing is left to place, so the rest of the band's height is taken on this page.
        if (next >= laid.height - Eps) {
            part.height = laid.height - offset;
            place(std::move(part));
            return;
        }
        // A zero height, because the page ends here and y starts again on the next one.
        part.height = 0;
        place(std::move(part));
        newPage();
        offset = next; // always past the last offset: what starts at a page's top is placed there
    }
}

void ReportRenderer::fit(double height)
{
    // A band never moves off a page whose body is still empty, so one taller than the body does
    // not leave blank pages behind.
    if (y + height > bodyBottom + Eps && y > bodyTop + Eps)
        newPage();
}

void ReportRenderer::newPage()
{
    endPage();
    startPage();
}

void ReportRenderer::startPage()
{
    // Reserving room keeps the page's item list from being reallocated as bands are added.
    doc.pages.append(ReportDocumentPage{paper, {}});
    // Room for as many items as the fullest page so far: a page grown one band at a time moves every item
    // it holds at each growth.
    doc.pages.last().items.reserve(itemsPerPage);
    y = content.top();
    const double footer = r.m_pageFooter.present() ? r.m_pageFooter.height : 0;
    bodyBottom = content.bottom() - footer;
    // The title prints on the first page only, before or after the page header as
    // titleBeforeHeader says.
    if (firstPage && r.titleBeforeHeader && r.m_title.present())
        place(layout(r.m_title));
    if (r.m_pageHeader.present())
        place(layout(r.m_pageHeader));
    if (firstPage && !r.titleBeforeHeader && r.m_title.present())
        place(layout(r.m_title));
    // On later pages, visible open group headers marked reprintOnNewPage are placed again from
    // their stored layout. Their page marker, replaced only in the copy placed earlier, gets this
    // page's number.
    if (!firstPage)
        for (int g = 0; g < groups.size(); ++g)
            if (groups[g].open && groups[g].headerPrinted && !groups[g].hidden && r.m_groups[g]->header.reprintOnNewPage)
                place(groups[g].header);
    bodyTop = y;
    firstPage = false;
}

void ReportRenderer::endPage()
{
    // The footer is laid out fresh for each page and placed so that its bottom meets the content
    // bottom; a grown footer extends upward.
    if (r.m_pageFooter.present()) {
        Laid footer = layout(r.m_pageFooter);
        y = content.bottom() - footer.height;
        place(std::move(footer));
    }
    itemsPerPage = std::max(itemsPerPage, doc.pages.last().items.size());
}

void ReportRenderer::closeGroups(int level)
{
    // Closes groups from the innermost out. A footer prints only for an open group whose header
    // printed and which is not folded, with scope g + 1 so its COUNT and SUM read that group's
    // tallies.
    for (int g = int(groups.size()) - 1; g >= level; --g) {
        if (groups[g].open && groups[g].headerPrinted && !groups[g].folded && r.m_groups[g]->footer.present()) {
            scope = g + 1;
            flow(layout(r.m_groups[g]->footer));
        }
        groups[g].open = false;
        groups[g].headerPrinted = false;
    }
    // Afterwards, COUNT and SUM read the innermost group again.
    scope = int(groups.size());
}

QString ReportRenderer::groupKey(int level) const
{
    // For example, level 1 with values "Centro" and "Rua A" gives "1", "Centro" and "Rua A" joined
    // by the 0x1f character; isGroupOpen reads the leading number back.
    QStringList path{QString::number(level)};
    for (int g = 0; g <= level; ++g)
        path << groups[g].value;
    return path.join(QChar(0x1f));
}

bool ReportRenderer::insideFold() const
{
    for (const GroupState &s : groups)
        if (s.open && s.folded)
            return true;
    return false;
}

void ReportRenderer::printPendingGroupHeaders()
{
    // Only open groups whose header has not yet printed are handled, outermost first, so an outer
    // fold is known before the groups inside it.
    for (int g = 0; g < groups.size(); ++g) {
        GroupState &s = groups[g];
        if (!s.open || s.headerPrinted)
            continue;
        const bool outerFolded = g > 0 && groups[g - 1].folded;
        s.hidden = outerFolded;
        // A drill-down group closed in the preview still prints its header, so it can be opened
        // again, but folds the rows below it; a group inside an outer fold is hidden entirely.
        s.folded = outerFolded || (r.m_groups[g]->drillDown && !r.isGroupOpen(groupKey(g)));
        s.headerPrinted = true;
        if (s.hidden)
            continue;
        const ReportBand &header = r.m_groups[g]->header;
        // A header with startNewPage breaks only after some master row has printed and below the
        // body's top.
        if (header.startNewPage && masterPrinted && y > bodyTop + Eps)
            newPage();
        s.header = layout(header);
        // The key on each header item lets the preview tell which group a click on it toggles.
        if (r.m_groups[g]->drillDown) {
            const QString key = groupKey(g);
            for (PageItem &item : s.header.items)
                item.drillKey = key;
        }
        if (header.present())
            flow(s.header);
    }
}

void ReportRenderer::collectSums(const ReportBand &band)
{
    // Lazy capture, so two SUMs in one text give two keys. Trimmed as parseToken trims its
    // argument, so both use the same key.
    static const QRegularExpression token(QStringLiteral(R"(\[\s*SUM\s*\((.*?)\)\s*\])"), QRegularExpression::CaseInsensitiveOption);
    for (const auto &o : band.objects)
        if (o->type() == ReportObject::Type::Text)
            for (auto it = token.globalMatch(static_cast<const TextObject *>(o.get())->text); it.hasNext();) {
                const QString key = it.next().captured(1).trimmed();
                if (!sumKeys.contains(key))
                    sumKeys.append(key);
            }
}

void ReportRenderer::accumulate()
{
    QVector<QPair<QString, Decimal>> values;
    // The current value of each summed field. A dataset at its end adds nothing, nor does a null
    // value; a SUM argument that is not Dataset."Field" throws.
    for (const QString &key : sumKeys) {
        const auto m = fieldPattern().match(key);
        if (!m.hasMatch())
            throw Error(QStringLiteral("O relatório %1 soma %2, que não é um campo.").arg(r.name, key));
        ReportData *d = data(m.captured(1));
        if (d->eof())
            continue;
        if (!d->hasField(m.captured(2)))
            throw Error(QStringLiteral("O relatório %1 usa o campo %2 de %3, que não existe.").arg(r.name, m.captured(2), m.captured(1)));
        const QVariant v = d->value(m.captured(2));
        if (v.isValid() && !v.isNull())
            values.append({key, toDecimal(v)});
    }
    // Each master row counts in the report's scope and in every group's scope, whether it printed
    // or was folded.
    for (int s = 0; s <= groups.size(); ++s) {
        ++scopes[s].count;
        for (const auto &[key, value] : values) {
            Sum &sum = scopes[s].sums[key];
            sum.total += value;
            sum.any = true;
        }
    }
}

ReportDocument ReportRenderer::run()
{
    doc.title = r.title.isEmpty() ? r.name : r.title;
    doc.pages.setPackAfter(r.packPagesAfter);
    paper = r.page.paperMm();
    content = r.page.contentMm();
    // One state per group, and one scope more for the report as a whole.
    groups.resize(int(r.m_groups.size()));
    scopes.resize(int(r.m_groups.size()) + 1);
    scope = int(groups.size());
    // Only group footers, the summary and the master band are searched for SUMs.
    for (const auto &g : r.m_groups)
        collectSums(g->footer);
    collectSums(r.m_summary);
    collectSums(r.m_master);

    QVector<ReportData *> walked;
    // A detail band without keys prints the detail dataset as the screen reloads it for the current master:
    // that master is walked live; every other dataset prints from its rows as they stand.
    const bool followsLiveMaster =
        r.m_detail.present() && (r.m_detail.masterField.isEmpty() || r.m_detail.detailField.isEmpty());
    for (auto it = r.m_datasets.cbegin(); it != r.m_datasets.cend(); ++it) {
        walked.append(it.value().get());
        if (auto *screenRows = dynamic_cast<DatasetReportData *>(it.value().get()))
            screenRows->setDetached(!(followsLiveMaster && it.key() == r.m_master.dataset.toUpper()));
    }
    // Counts the datasets already begun, so that on success and on failure alike only those are
    // ended, in reverse order. Errors from end during unwinding are dropped so that the first
    // error propagates.
    int begun = 0;
    try {
        for (ReportData *d : walked) {
            d->begin();
            ++begun;
        }

        startPage();
        const ReportBand &master = r.m_master;
        const ReportBand &detail = r.m_detail;
        if (master.present() && master.dataset.isEmpty()) {
            line = masterLine = 1;
            flow(layout(master));
        } else if (master.present()) {
            ReportData *m = data(master.dataset);
            ReportData *d = detail.present() ? data(detail.dataset) : nullptr;
            const bool related = d && !detail.masterField.isEmpty() && !detail.detailField.isEmpty();
            QHash<QString, QVector<int>> detailRows;
            bool indexed = false;
            quint64 indexedRevision = 0;
            for (m->first(); !m->eof(); m->next()) {
                // Groups whose value changed close, innermost first, and open again.
                for (int g = 0; g < groups.size(); ++g) {
                    const QString &field = r.m_groups[g]->field;
                    if (!m->hasField(field))
                        throw Error(QStringLiteral("O relatório %1 agrupa pelo campo %2, que não existe.").arg(r.name, field));
                    const QString value = m->displayText(field);
                    if (!groups[g].open || groups[g].value != value) {
                        closeGroups(g);
                        for (int k = g; k < groups.size(); ++k) {
                            groups[k].open = true;
                            groups[k].headerPrinted = false;
                            scopes[k + 1] = Scope();
                        }
                        // Line numbers restart within the new group.
                        masterLine = 0;
                        for (int k = g; k < groups.size(); ++k)
                            groups[k].value = m->displayText(r.m_groups[k]->field);
                        break;
                    }
                }

                line = masterLine + 1;
                Laid masterLaid = layout(master);
                QVector<Laid> details;
                if (d && related) {
                    // The detail rows by key, read once (again only when the detail rows change): walking
                    // every detail row for each master row grows with the square of the data.
                    if (!indexed || indexedRevision != d->revision()) {
                        detailRows.clear();
                        int row = 0;
                        for (d->first(); !d->eof(); d->next())
                            detailRows[d->value(detail.detailField).toString()].append(row++);
                        indexed = true;
                        indexedRevision = d->revision();
                    }
                    detailLine = 0;
                    for (int row : detailRows.value(m->value(detail.masterField).toString())) {
                        d->seek(row);
                        line = ++detailLine;
                        details.append(layout(detail));
                    }
                } else if (d) {
                    detailLine = 0;
                    for (d->first(); !d->eof(); d->next()) {
                        line = ++detailLine;
                        details.append(layout(detail));
                    }
                }
                // A master row with no details and without printIfDetailEmpty is skipped: no
                // headers, no totals, no line number.
                if (d && details.isEmpty() && !master.printIfDetailEmpty)
                    continue;

                printPendingGroupHeaders();
                if (insideFold()) {
                    // Folded rows still count in the totals of the groups around them and of the report.
                    accumulate();
                    ++masterLine;
                    continue;
                }
                if (master.startNewPage && masterPrinted && y > bodyTop + Eps)
                    newPage();
                // The master and its details move to a new page only when together they fit on an
                // empty page body; otherwise they flow across pages.
                if (master.keepTogether) {
                    double total = masterLaid.height;
                    for (const Laid &l : details)
                        total += l.height;
                    if (y + total > bodyBottom + Eps && total <= bodyBottom - bodyTop)
                        newPage();
                }
                flow(std::move(masterLaid));
                for (Laid &l : details)
                    flow(std::move(l));
                accumulate();
                ++masterLine;
                masterPrinted = true;
            }
            // Prints the footers still open after the last row.
            closeGroups(0);
        }
        // The summary's COUNT and SUM read the report's own totals.
        scope = 0;
        if (r.m_summary.present())
            flow(layout(r.m_summary));
        endPage();

        for (int i = begun - 1; i >= 0; --i)
            walked[i]->end();
    } catch (...) {
        for (int i = begun - 1; i >= 0; --i)
            try { walked[i]->end(); } catch (...) {}
        throw;
    }

    // The page count is only known once every page exists; packed pages get it when read back.
    const QString total = QString::number(doc.pageCount());
    for (const auto &[page, item] : totalRefs)
        if (!doc.pages.isPacked(page))
            doc.pages[page].items[item].text.replace(TotalMarker, total);
    return doc;
}

// A fresh renderer for each call, so nothing from an earlier rendering carries over.
ReportDocument BandReport::prepare() { return ReportRenderer(*this).run(); }
