/*
 * PivotGrid groups a dataset's rows by its row and column fields and sums its data fields into
 * exact decimals, shown through two PivotModels: one with collapsible groups and one listing every
 * group for export. compute() runs build(), which reads only the needed columns, either through a
 * narrow query whose rows a RowPipe thread takes or from the dataset's buffer. build() turns each
 * grouping value into a distinct-value id (Collector, with SeenBytes over the engine's bytes),
 * ranks the ids, sorts the rows into group order and lays out the groups as nodes in display
 * order. Cells are summed per node only when first asked for (cellsOf) and kept in m_cells. Values
 * unticked in a field's menu become this grid's own filter layer on the dataset, and field buttons
 * are dragged between the four bars.
 */
#include "platform/ui/PivotGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>

namespace {

// MIME type of a field button being dragged; its data is the field's name in UTF-8, read back when
// the drop lands on a bar.
const char *FieldMime = "application/x-zambrelinora-pivot-field";
// True only on total rows, where TotalPictureDelegate moves the decoration to the right of the
// text.
constexpr int TotalPictureRole = Qt::UserRole + 1;

// Indexed by int(PivotArea): filter, row, column, data, the same order the constructor's place
// table uses.
const char *AreaNames[4] = {"Pvt_Filtro", "Pvt_Linhas", "Pvt_Colunas", "Pvt_Dados"};
const char *AreaCaptions[4] = {"Filtro:", "Linhas:", "Colunas:", "Dados:"};

// Null and invalid values give no number, so the data field's accumulator skips them instead of
// counting zero. Integers convert exactly and anything else is parsed from its text.
std::optional<Decimal> decimalOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return Decimal::fromInt(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        // A double goes through its fixed text with Decimal::Places decimals, so the number parsed
        // is the double already rounded at that many places.
        return Decimal::parse(QString::number(v.toDouble(), 'f', Decimal::Places));
    default:
        return Decimal::parse(v.toString());
    }
}

// Order of two values of one field: empty first, then by the value's own kind.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Empty values sort before every other value and equal one another.
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : an ? -1 : 1;
    // When either side is a Decimal, both are compared as decimals; a side that does not convert
    // counts as a default-constructed Decimal.
    if (a.userType() == qMetaTypeId<Decimal>() || b.userType() == qMetaTypeId<Decimal>()) {
        const Decimal x = decimalOf(a).value_or(Decimal()), y = decimalOf(b).value_or(Decimal());
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // The case is chosen by a's type alone; b is converted to that type.
    switch (a.typeId()) {
    case QMetaType::QDate: {
        const qint64 x = a.toDate().toJulianDay(), y = b.toDate().toJulianDay();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::UShort: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::Double: case QMetaType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: {
        const QString x = a.toString(), y = b.toString();
        // Texts compare case-insensitively first and break ties case-sensitively, so "abc" and
        // "ABC" still have a fixed order.
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c : x.compare(y);
    }
    }
}

// The number a value of the given type is told apart by while rows are grouped: dates, times, integers and
// exact decimals; anything else is told apart by its text.
bool numberOf(const QVariant &v, int type, qint64 *number)
{
    // The value must really be of the given type: Decimal and QDate are read through constData
    // without conversion. Doubles and texts return false and are told apart by text.
    if (type == qMetaTypeId<Decimal>()) {
        *number = static_cast<const Decimal *>(v.constData())->raw();
        return true;
    }
    switch (type) {
    case QMetaType::QDate: *number = static_cast<const QDate *>(v.constData())->toJulianDay(); return true;
    case QMetaType::QDateTime: *number = v.toDateTime().toMSecsSinceEpoch(); return true;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::UShort:
        *number = v.toLongLong();
        return true;
    default: return false;
    }
}

// Invalid and null both count as empty, in the Collector, in orderValues and in the order checks.
bool isEmptyValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// compareValues(a, b) < 0 for two texts, without copying them: plain characters fold one by one, which is
// what the case-insensitive comparison does with them; a pair that first differs at a surrogate is compared
// by it.
bool textBefore(QStringView a, QStringView b)
{
    // Only the first differing position decides; equal code units are skipped without folding.
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    for (qsizetype c = 0; c < common; ++c) {
        if (pa[c] == pb[c])
            continue;
        // From a surrogate on, folding unit by unit would split a pair, so the whole strings go to
        // Qt's comparison, insensitive then sensitive.
        if (QChar::isSurrogate(pa[c]) || QChar::isSurrogate(pb[c])) {
            const int order = QtPrivate::compareStrings(a, b, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : QtPrivate::compareStrings(a, b, Qt::CaseSensitive) < 0;
        }
        // ASCII folds by a plain offset; other units go through QChar's case folding. For example,
        // "Ab" against "aC": position 0 folds to a and a, and position 1 to b and c, so "Ab" sorts
        // first.
        auto fold = [](char16_t ch) -> char16_t {
            if (ch < 0x80)
                return ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch;
            return char16_t(QChar::toCaseFolded(char32_t(ch)));
        };
        const char16_t fa = fold(pa[c]), fb = fold(pb[c]);
        if (fa != fb)
            return fa < fb;
    }
    // Equal folded prefixes put the shorter text first.
    if (a.size() != b.size())
        return a.size() < b.size();
    // Same length and equal folded: the case-sensitive order breaks the tie, as in compareValues.
    return QtPrivate::compareStrings(a, b, Qt::CaseSensitive) < 0;
}

// Distinct values of one field in the order the rows bring them: numbers by value, anything else by its
// text. Open addressing with each value's hash beside its id, and nothing allocated per value beyond the
// value itself: a register's own code has as many distinct values as rows.
class Collector
{
public:
    // Indexed by id, and an id is the position where the value first came; the empty value takes
    // one id too.
    QVector<QVariant> values;
    // Whether the values came in the order a sort by value gives them (compareValues, the empty one first);
    // kept only when asked, as it costs a comparison per distinct value.
    bool watchOrder = false;
    // Stays true while each new distinct value sorts strictly after the previous one; build() then
    // takes the ids as ranks and skips sorting.
    bool ascending = true;

    int idOf(const QVariant &v)
    {
        // All empties share one id. ascending survives an empty value only when it is the very
        // first, since empty sorts first.
        if (isEmptyValue(v)) {
            if (m_null < 0) {
                m_null = int(values.size());
                ascending = ascending && values.isEmpty();
                values.append(QVariant());
            }
            return m_null;
        }
        const int type = v.userType();
        qint64 number;
        // Numbers probe by their integer, so an Int 5 and a LongLong 5 give the same number and
        // share an id.
        if (numberOf(v, type, &number)) {
            const quint32 h = hashNumber(number);
            // Linear probing from the hash's slot; the first free slot (id below zero) means the
            // value is new. An empty table skips the loop and the first value is simply appended.
            for (size_t i = h & m_mask; !m_table.empty(); i = (i + 1) & m_mask) {
                const Slot &slot = m_table[i];
                if (slot.id < 0)
                    break;
                qint64 other;
                const QVariant &o = values[slot.id];
                if (slot.hash == h && numberOf(o, o.userType(), &other) && other == number)
                    return slot.id;
            }
            return append(v, h);
        }
        // A QString is read in place without a copy; any other type is converted to text once.
        const QString converted = type == QMetaType::QString ? QString() : v.toString();
        const QString &text = type == QMetaType::QString ? *static_cast<const QString *>(v.constData()) : converted;
        const quint32 h = hashText(text);
        for (size_t i = h & m_mask; !m_table.empty(); i = (i + 1) & m_mask) {
            const Slot &slot = m_table[i];
            if (slot.id < 0)
                break;
            if (slot.hash != h)
                continue;
            const QVariant &o = values[slot.id];
            const int otherType = o.userType();
            qint64 unused;
            // A text key matches a stored QString by equality, or a stored value that is not a
            // number by its text, so Int 5 and QString "5" keep separate ids.
            if (otherType == QMetaType::QString ? *static_cast<const QString *>(o.constData()) == text
                                                : !numberOf(o, otherType, &unused) && o.toString() == text)
                return slot.id;
        }
        return append(v, h);
    }

private:
    struct Slot
    {
        quint32 hash = 0;
        int id = -1;
    };
    // Multiplying by a large odd constant and keeping the top 32 bits spreads consecutive numbers,
    // such as codes and dates, over the table.
    static quint32 hashNumber(qint64 n) { return quint32((quint64(n) * 0x9E3779B97F4A7C15ull) >> 32); }
    // Folds the high half of qHash into the low one, so both halves count in the 32-bit hash kept
    // per slot.
    static quint32 hashText(const QString &text)
    {
        const size_t h = qHash(QStringView(text));
        return quint32(h ^ (quint64(h) >> 32));
    }
    // Used only when rebuilding the table, which keeps no hashes for the values being re-placed.
    quint32 hashOf(const QVariant &v) const
    {
        const int type = v.userType();
        qint64 number;
        if (numberOf(v, type, &number))
            return hashNumber(number);
        return hashText(type == QMetaType::QString ? *static_cast<const QString *>(v.constData()) : v.toString());
    }
    void noteOrder(const QVariant &v)
    {
        // Skipped when not watched, when already out of order, for the first value, and right
        // after the empty value, which every other value follows.
        if (!watchOrder || !ascending || values.isEmpty() || values.size() - 1 == m_null)
            return;
        const QVariant &last = values.constLast();
        // Strict order, so two values that compare equal, or a text after a larger one, turn
        // ascending off.
        if (last.userType() == QMetaType::QString && v.userType() == QMetaType::QString)
            ascending = textBefore(*static_cast<const QString *>(last.constData()), *static_cast<const QString *>(v.constData()));
        else
            ascending = compareValues(last, v) < 0;
    }
    int append(const QVariant &v, quint32 h)
    {
        noteOrder(v);
        const int id = int(values.size());
        values.append(v);
        // The table grows once distinct non-empty values would fill more than half of it, to the
        // next power of two at or above max(64, 4 * count). For example, the 33rd value in a table
        // of 64 makes 66 > 64 and a table of 256. The first value builds a table of 64. Every
        // earlier id except the empty one is re-placed.
        if (2 * (++m_counted) > m_table.size()) {
            const size_t size = std::bit_ceil(std::max<size_t>(64, 4 * m_counted));
            m_table.assign(size, Slot());
            m_mask = size - 1;
            for (int other = 0; other < id; ++other)
                if (other != m_null)
                    place(other, hashOf(values[other]));
        }
        place(id, h);
        return id;
    }
    // No duplicate check: callers have already searched for the value.
    void place(int id, quint32 h)
    {
        size_t i = h & m_mask;
        while (m_table[i].id >= 0)
            i = (i + 1) & m_mask;
        m_table[i] = {h, id};
    }

    std::vector<Slot> m_table; // a power of two in size
    size_t m_mask = 0;
    size_t m_counted = 0;
    int m_null = -1;
};

// The ids of one column's values by their bytes as the engine gave them, so that a value that came before
// is not made again: a payment kind or a date repeats over thousands of rows. Equal bytes are always one
// value; a value that comes with other bytes still finds its id through the Collector. Where nearly every
// value is new (a register's code) remembering costs more than it saves, and it stops.
class SeenBytes
{
public:
    // The id for the field's bytes, made from its value by distinct the first time they come.
    int idOf(Collector &distinct, const PackedRows &rows, int column, const PackedRows::Field &f)
    {
        // Null fields and a cache turned off go straight to the Collector.
        if (f.null || m_off)
            return distinct.idOf(rows.value(column, f));
        const quint32 h = hashBytes(f.data, f.size);
        ++m_lookups;
        for (size_t i = h & m_mask; !m_table.empty(); i = (i + 1) & m_mask) {
            const Slot &slot = m_table[i];
            if (slot.id < 0)
                break;
            // A hit needs equal hash, equal length and equal bytes, so equal bytes always give the
            // same id.
            if (slot.hash == h && slot.size == f.size && std::memcmp(m_bytes.data() + slot.offset, f.data, f.size) == 0)
                return slot.id;
        }
        // New bytes still go through the Collector, which may find an existing id for the same
        // value in other bytes.
        const int id = distinct.idOf(rows.value(column, f));
        // Only misses check the limit. Once 4096 lookups are counted and more than half missed
        // (for example 2049 of 4096), the cache is dropped for good and its memory freed.
        if (++m_misses * 2 > m_lookups && m_lookups >= 4096) {
            m_off = true;
            m_table = {};
            m_bytes = {};
            return id;
        }
        // Before storing, the table is rebuilt at the next power of two at or above max(64, 4 *
        // misses) once it would pass half full. Slots keep their hashes and offsets, so the bytes
        // stay where they are.
        if (2 * (m_misses + 1) > m_table.size()) {
            const size_t size = std::bit_ceil(std::max<size_t>(64, 4 * m_misses));
            std::vector<Slot> old(size);
            old.swap(m_table);
            m_mask = size - 1;
            for (const Slot &slot : old)
                if (slot.id >= 0)
                    place(slot);
        }
        // The slot records where the bytes will start, at the current end of m_bytes, before they
        // are appended.
        place({h, id, quint32(m_bytes.size()), f.size});
        m_bytes.insert(m_bytes.end(), f.data, f.data + f.size);
        return id;
    }

private:
    struct Slot
    {
        quint32 hash = 0;
        int id = -1;
        quint32 offset = 0;
        unsigned size = 0;
    };
    // Eight bytes at a time, then the tail copied into a zeroed word. The length seeds the hash,
    // so "ab" and "ab" followed by a zero byte still hash apart.
    static quint32 hashBytes(const char *p, unsigned n)
    {
        quint64 h = 0x9E3779B97F4A7C15ull ^ n;
        for (; n >= 8; p += 8, n -= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        quint64 w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        return quint32(h ^ (h >> 29));
    }
    void place(const Slot &slot)
    {
        size_t i = slot.hash & m_mask;
        while (m_table[i].id >= 0)
            i = (i + 1) & m_mask;
        m_table[i] = slot;
    }

    std::vector<Slot> m_table; // a power of two in size
    std::vector<char> m_bytes;
    size_t m_mask = 0;
    size_t m_lookups = 0, m_misses = 0;
    bool m_off = false;
};

// A stable sort that first checks whether the items already stand in order: a register read in the order of
// its code brings most values so, and checking costs one comparison per item.
template<typename Items, typename Less>
void sortOnce(Items &items, Less less)
{
    // The check costs one comparison per item when the items are already in order. stable_sort
    // keeps equal items in their order, so rows of one group keep the dataset's order.
    if (!std::is_sorted(items.begin(), items.end(), less))
        std::stable_sort(items.begin(), items.end(), less);
}

// The order of the distinct values: sorted, or as they came. Returns old id -> new id.
QVector<int> orderValues(QVector<QVariant> &values, bool sorting)
{
    // Without sorting, the values stay in the order they came and each id maps to itself.
    QVector<int> remap(values.size());
    std::iota(remap.begin(), remap.end(), 0);
    if (!sorting)
        return remap;
    // byRank[rank] is the old id that ends up at that rank.
    QVector<int> byRank(values.size());
    std::iota(byRank.begin(), byRank.end(), 0);

    // Values all of one plain kind compare by a number, or by their characters folded one by one, instead of
    // converting both sides of every comparison; the order is the one compareValues gives.
    const qsizetype count = values.size();
    // Empty values take no part in deciding the common type.
    std::vector<char> empty(count);
    int type = QMetaType::UnknownType;
    bool uniform = true;
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant &v = values[i];
        empty[i] = isEmptyValue(v);
        if (empty[i])
            continue;
        const int t = v.userType();
        if (type == QMetaType::UnknownType)
            type = t;
        else if (t != type)
            uniform = false;
    }
    // Empties first, as compareValues orders them, before the faster comparison of the rest.
    auto nullsFirst = [&](int a, int b, auto &&less) {
        if (empty[a] || empty[b])
            return empty[a] && !empty[b];
        return less(a, b);
    };
    const bool integral = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short
                          || type == QMetaType::UInt || type == QMetaType::UShort;
    bool done = false;
    // One plain kind with a numberOf integer (Decimal raw, Julian day or integer) sorts by that
    // integer alone.
    if (uniform && (type == qMetaTypeId<Decimal>() || type == QMetaType::QDate || integral)) {
        std::vector<qint64> key(count);
        for (qsizetype i = 0; i < count; ++i)
            if (!empty[i])
                numberOf(values[i], type, &key[i]);
        sortOnce(byRank, [&](int a, int b) { return nullsFirst(a, b, [&](int x, int y) { return key[x] < key[y]; }); });
        done = true;
    } else if (uniform && type == QMetaType::QString) {
        std::vector<QStringView> text(count);
        // A single surrogate anywhere sends every text to compareValues; the views point into
        // values, which stay unchanged until the sorted copy is made.
        bool plain = true; // folding each character by itself is what QString's comparison does, surrogates apart
        for (qsizetype i = 0; i < count && plain; ++i) {
            if (empty[i])
                continue;
            text[i] = *static_cast<const QString *>(values[i].constData());
            for (QChar c : text[i])
                if (c.isSurrogate()) {
                    plain = false;
                    break;
                }
        }
        auto less = [&](int x, int y) { return textBefore(text[x], text[y]); };
        if (plain) {
            sortOnce(byRank, [&](int a, int b) { return nullsFirst(a, b, less); });
            done = true;
        }
    }
    // Mixed kinds, date-times, doubles and texts with surrogates are ordered by compareValues,
    // which also puts empties first.
    if (!done)
        sortOnce(byRank, [&](int a, int b) { return compareValues(values[a], values[b]) < 0; });
    // Nothing moved, so values are left untouched and the identity map is returned.
    if (byRank == remap)
        return remap; // already in order
    // For values ["b", "a", empty], byRank is [2, 1, 0], so remap becomes [2, 1, 0] and values
    // become [empty, "a", "b"].
    QVector<QVariant> sorted(values.size());
    for (int rank = 0; rank < byRank.size(); ++rank) {
        remap[byRank[rank]] = rank;
        sorted[rank] = values[byRank[rank]];
    }
    values = std::move(sorted);
    return remap;
}

QString formatted(const ListColumn &column, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Decimals show as currency for a currency column or editor, and with two decimals otherwise.
    if (value.userType() == qMetaTypeId<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        return column.type == ValueType::Currency || column.editor == ColumnEditor::Currency ? d.toCurrencyString()
                                                                                             : d.toLocaleString(2);
    }
    // Only dates, date-times, Int, LongLong and Double get their own field type; every other value
    // is formatted as text.
    FieldType ft = FieldType::Text;
    switch (value.typeId()) {
    case QMetaType::QDate: ft = FieldType::Date; break;
    case QMetaType::QDateTime: ft = FieldType::DateTime; break;
    case QMetaType::Int: case QMetaType::LongLong: ft = FieldType::Integer; break;
    case QMetaType::Double: ft = FieldType::Float; break;
    default: break;
    }
    return ListGrid::cellText(column, value, ft);
}

// A value unticked in a field's menu leaves its rows out: the dataset's filter and the grid's own read both
// judge a row so, on the text the grid shows.
bool excludes(const ListColumn &column, const QSet<QString> &unticked, const QVariant &value)
{
    // Judged by the text shown, so values that show the same text are kept or left out together.
    return unticked.contains(formatted(column, value));
}

// The statement without the ORDER BY that closes it, when leaving it out changes nothing but the order the
// rows come in: none when it has no ORDER BY of its own, or when FIRST, SKIP, ROWS, OFFSET or FETCH pick
// rows by that order. Quotes, comments and brackets are stepped over, so an ORDER BY inside a string, a
// derived table or a window stays.
QString withoutClosingOrder(const QString &sql)
{
    struct Word
    {
        qsizetype at;
        QString text;
    };
    // Only words at bracket depth 0 can be the closing ORDER BY or a word that picks rows by it.
    std::vector<Word> top; // the words outside brackets, upper case
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // A doubled quote inside quotes is an escaped quote and is stepped over; an unclosed quote
        // runs to the end.
        if (c == '\'' || c == '"') {
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
                j += sql[j] == c ? 2 : 1;
            // A quoted name at the top level becomes an empty word, so it separates the words
            // around it and never matches a keyword.
            if (c == '"' && depth == 0)
                top.push_back({i, QString()}); // a quoted name is never a keyword
            i = j + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const qsizetype j = sql.indexOf('\n', i);
            i = j < 0 ? n : j + 1;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            // A stray closing bracket makes depth negative, which ends in no rewrite below.
            --depth;
            ++i;
        } else if (c.isLetterOrNumber() || c == '_' || c == '$') {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$'))
                ++j;
            if (depth == 0)
                top.push_back({i, sql.mid(i, j - i).toUpper()});
            i = j;
        } else {
            ++i;
        }
    }
    // Unbalanced brackets: the statement is not understood well enough to cut.
    if (depth != 0)
        return {};
    // The last top-level ORDER BY is the one that closes the statement.
    qsizetype order = -1;
    for (size_t w = 0; w + 1 < top.size(); ++w)
        if (top[w].text == QLatin1String("ORDER") && top[w + 1].text == QLatin1String("BY"))
            order = qsizetype(w);
    if (order < 0)
        return {};
    static const QStringList picking{"FIRST", "SKIP"};
    static const QStringList after{"ROWS", "OFFSET", "FETCH", "FOR", "WITH", "UNION", "PLAN", "INTO"};
    // FIRST or SKIP before the ORDER BY, or any of the listed words after it, keeps the order. So
    // "SELECT FIRST 10 * FROM T ORDER BY A" gives a null string.
    for (qsizetype w = 0; w < qsizetype(top.size()); ++w)
        if ((w < order && picking.contains(top[w].text)) || (w > order && after.contains(top[w].text)))
            return {};
    // Everything before ORDER: "SELECT * FROM T ORDER BY A" gives "SELECT * FROM T ".
    return sql.left(top[order].at);
}

// Rows handed on to a thread of its own, taken there while the engine fetches the next ones, so that the
// engine's work and the grid's own overlap instead of adding up. Rows travel in batches, each in
// blocks of its own that are emptied and used again once taken: the room stays a few batches' worth, not
// the whole read.
class RowPipe
{
public:
    using EachRow = std::function<void(const PackedRows &, const char *)>;
    // eachRow is kept by reference, so the caller's function must outlive the pipe, as
    // readNarrow's eachPacked parameter does.
    RowPipe(QVector<PackedRows::Column> columns, const EachRow &eachRow)
        : m_columns(std::move(columns)), m_eachRow(eachRow), m_thread([this] { run(); })
    {
    }
    ~RowPipe() { stop(true); } // a fetch that failed: the rows still queued are not worth taking
    // The next row's room; the row, once fetched into it, goes with add().
    PackedRows &rows()
    {
        // The row is fetched straight into the current batch's PackedRows, so the pointer given to
        // add() stays valid until the thread has taken that batch.
        if (!m_current)
            m_current = take();
        return m_current->rows;
    }
    void add(const char *row)
    {
        m_current->at.push_back(row);
        // Every 512 rows the batch goes to the thread, and the next rows() starts another.
        if (m_current->at.size() == BatchRows)
            hand();
    }
    // Waits for every row to be taken; what the thread failed on fails here.
    void finish()
    {
        // The unfinished batch goes first. stop(false) lets the thread empty the queue, since
        // run() returns on m_done only when the queue is empty. An exception the thread caught is
        // rethrown here, on the fetching thread, after the join.
        hand();
        stop(false);
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    static constexpr size_t BatchRows = 512;
    struct Batch
    {
        PackedRows rows;
        std::vector<const char *> at;
    };
    // A recycled batch keeps its blocks and capacity; a new one is set up outside the lock,
    // because only the fetching thread makes batches.
    std::unique_ptr<Batch> take()
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                std::unique_ptr<Batch> b = std::move(m_free.back());
                m_free.pop_back();
                return b;
            }
        }
        auto b = std::make_unique<Batch>();
        b->rows.setColumns(m_columns);
        b->at.reserve(BatchRows);
        return b;
    }
    void hand()
    {
        if (!m_current || m_current->at.empty())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(m_current));
        }
        m_ready.notify_one();
    }
    void stop(bool abandon)
    {
        // After finish() the thread is joined, so the destructor's second stop() returns here.
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
            m_abandoned = abandon;
        }
        m_ready.notify_one();
        m_thread.join();
    }
    void run()
    {
        for (;;) {
            std::unique_ptr<Batch> batch;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_queue.empty() || m_done; });
                // An abandoned pipe drops whatever is still queued; otherwise the thread leaves
                // only once the queue is empty and m_done is set.
                if (m_queue.empty() || m_abandoned)
                    return;
                batch = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // After a failure the remaining batches are not taken but are still emptied and
            // recycled. finish() reads m_error only after the join.
            if (!m_error) {
                try {
                    for (const char *row : batch->at)
                        m_eachRow(batch->rows, row);
                } catch (...) {
                    m_error = std::current_exception();
                }
            }
            // Emptied batches go back to the free list, so memory stays a few batches' worth
            // whatever the row count.
            batch->rows.clear();
            batch->at.clear();
            std::lock_guard lock(m_mutex);
            m_free.push_back(std::move(batch));
        }
    }

    const QVector<PackedRows::Column> m_columns;
    const EachRow &m_eachRow;
    std::unique_ptr<Batch> m_current;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::unique_ptr<Batch>> m_queue;
    std::vector<std::unique_ptr<Batch>> m_free;
    bool m_done = false, m_abandoned = false;
    std::exception_ptr m_error;
    std::thread m_thread; // last: it starts once everything it uses is in place
};

class TotalPictureDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(TotalPictureRole).toBool())
            option->decorationPosition = QStyleOptionViewItem::Right;
    }
};

} // namespace

// ---- the two models -----------------------------------------------------------------------------------------

class PivotModel : public QAbstractTableModel
{
public:
    // m_all false gives the shown table, with collapsed groups and expansion marks; true gives
    // every group, for exports.
    PivotModel(PivotGrid *grid, bool all) : QAbstractTableModel(grid), m_grid(grid), m_all(all) {}

    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->displayCount(m_all);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        // There is always at least one header column, even without row fields, followed by
        // dataColumns() data columns.
        return std::max<int>(1, int(m_grid->m_order[int(PivotArea::Row)].size())) + m_grid->dataColumns();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Rows are numbered from 1 in the vertical header.
        if (orientation == Qt::Vertical)
            return section + 1;
        return m_grid->headerCaption(section);
    }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    PivotGrid *m_grid;
    bool m_all;
};

QVariant PivotModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_grid->displayCount(m_all))
        return {};
    const PivotGrid::DisplayRow row = m_grid->displayRow(m_all, index.row());
    const PivotGrid::Node &node = m_grid->m_nodes[row.node];
    const QList<int> &rowFields = m_grid->m_order[int(PivotArea::Row)];
    const QList<int> &dataFields = m_grid->m_order[int(PivotArea::Data)];
    const int headerColumns = std::max<int>(1, int(rowFields.size()));
    const int col = index.column();
    // Total rows and the grand total share the total colours.
    const bool total = row.kind != PivotGrid::RowKind::Group;

    if (col < headerColumns) {
        if (role == Qt::BackgroundRole && total && m_grid->m_totalBrush.style() != Qt::NoBrush)
            return m_grid->m_totalBrush;
        if (role == Qt::ForegroundRole && total && m_grid->m_totalText.isValid())
            return m_grid->m_totalText;
        // The grand total shows only its caption, in the first column.
        if (row.kind == PivotGrid::RowKind::GrandTotal) {
            if (col == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
                return m_grid->m_grandRow;
            return {};
        }
        // A group's text goes only in its own level's column: a level-1 group leaves column 0
        // blank.
        if (col != node.level)
            return {};
        const PivotField &f = m_grid->m_fields[rowFields[node.level]];
        const QString text = m_grid->m_rowValues[node.level].text(node.value);
        switch (role) {
        case Qt::DisplayRole:
            // A total row reads the group's text followed by the summary's caption, such as Soma.
            if (row.kind == PivotGrid::RowKind::Total)
                return text + ' ' + PivotGrid::summaryCaption(row.total);
            // Marks appear only in the shown model, and only on groups that have children and are
            // not always expanded.
            if (!m_all && node.hasChildren() && !f.alwaysExpanded)
                return (m_grid->nodeExpanded(row.node) ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + text;
            return text;
        case Qt::EditRole:
            // EditRole gives a group's raw value and a total row's caption.
            return row.kind == PivotGrid::RowKind::Total ? QVariant(text + ' ' + PivotGrid::summaryCaption(row.total))
                                                         : m_grid->m_rowValues[node.level].values.value(node.value);
        case Qt::DecorationRole:
            if (row.kind == PivotGrid::RowKind::Total) {
                // A total's picture needs both the image list and the function choosing the index.
                if (m_grid->m_totalImages && m_grid->m_totalImageIndex)
                    return m_grid->m_totalImages->icon(m_grid->m_totalImageIndex(f, row.total));
                return {};
            }
            if (f.editor == ColumnEditor::ImageCombo && m_grid->m_images)
                return m_grid->m_images->icon(f.list.imageOf(text));
            return {};
        case TotalPictureRole: return row.kind == PivotGrid::RowKind::Total;
        default: return {};
        }
    }

    // Data columns run slot by slot, D per slot, then D grand-total columns with no combination.
    // With 3 slots and D = 2, dc 0 to 5 are slot dc / 2 with data field dc % 2, and dc 6 and 7 are
    // the grand totals (combo -1).
    const int dc = col - headerColumns;
    const int dataCount = int(dataFields.size());
    if (dataCount == 0)
        return {};
    // Without column fields the slots are ignored and every data column is a grand total.
    const int combos = m_grid->m_order[int(PivotArea::Column)].isEmpty() ? 0 : int(m_grid->m_slots.size());
    const PivotGrid::ColumnSlot *slot = dc < combos * dataCount ? &m_grid->m_slots[dc / dataCount] : nullptr;
    const int combo = slot ? slot->cell : -1;
    const int data = dc % dataCount;
    const PivotField &f = m_grid->m_fields[dataFields[data]];
    // Shaded as a total: total rows, the grand-total columns and subtotal slots.
    const bool totalCell = total || (combo < 0 && combos > 0) || (slot && slot->level >= 0);
    switch (role) {
    case Qt::BackgroundRole:
        return totalCell && m_grid->m_totalBrush.style() != Qt::NoBrush ? QVariant(m_grid->m_totalBrush) : QVariant();
    case Qt::ForegroundRole:
        return totalCell && m_grid->m_totalText.isValid() ? QVariant(m_grid->m_totalText) : QVariant();
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // An expanded group whose field shows its own totals leaves its row to the total rows.
        if (row.kind == PivotGrid::RowKind::Group && node.hasChildren() && (m_all || m_grid->nodeExpanded(row.node))) {
            // A group shown expanded with custom totals leaves its data cells empty; its total
            // rows carry the figures.
            const PivotField &rf = m_grid->m_fields[rowFields[node.level]];
            if (!rf.customTotals.isEmpty())
                return {};
        }
        // No accumulator means no row of the group had a value there, so the cell stays empty.
        const PivotGrid::Acc *acc = m_grid->find(row.node, combo, data);
        if (!acc)
            return {};
        // A total row shows its own kind, a custom subtotal slot its kind, and any other cell the
        // field's summary.
        const QVariant v = acc->result(row.kind == PivotGrid::RowKind::Total ? row.total
                                       : slot && slot->custom             ? slot->total
                                                                          : f.summary);
        if (role == Qt::EditRole)
            return v;
        // DisplayRole formats the result with the data field's column, the same text the filter
        // menus use.
        return formatted(m_grid->columnOf(dataFields[data]), v);
    }
    default: return {};
    }
}

// ---- accumulators and nodes ---------------------------------------------------------------------------------

void PivotGrid::Acc::add(Decimal v)
{
    // The first value sets both min and max, so a count of zero needs no sentinel.
    if (count == 0) {
        min = max = v;
    } else {
        if (v < min)
            min = v;
        if (v > max)
            max = v;
    }
    sum += v;
    ++count;
}

QVariant PivotGrid::Acc::result(PivotSummary s) const
{
    // With no values every summary is empty, not zero.
    if (count == 0)
        return {};
    switch (s) {
    case PivotSummary::Sum: return QVariant::fromValue(sum);
    case PivotSummary::Min: return QVariant::fromValue(min);
    case PivotSummary::Max: return QVariant::fromValue(max);
    case PivotSummary::Average: {
        // Exact to four places, the last one rounded half away from zero.
        const int64_t raw = sum.raw();
        // Integer division truncates toward zero, and a remainder at least half of count rounds
        // the quotient away from zero. For example, raw 5 over 2 gives 2 with remainder 1 and
        // becomes 3, and raw -5 becomes -3.
        int64_t q = raw / count;
        const int64_t r = raw % count;
        if (2 * (r < 0 ? -r : r) >= count)
            q += raw < 0 ? -1 : 1;
        return QVariant::fromValue(Decimal::fromRaw(q));
    }
    }
    return {};
}

const PivotGrid::Acc *PivotGrid::find(int node, int combo, int data) const
{
    // The node's cells are summed on first call, sorted by slot and data field.
    const auto [first, count] = cellsOf(node);
    // The grand total's combo -1 is stored as slot 0, so slot = combo + 1.
    const Cell key{combo + 1, data, {}};
    const auto begin = m_cells.begin() + first, end = begin + count;
    const auto it = std::lower_bound(begin, end, key, [](const Cell &x, const Cell &y) {
        return x.slot != y.slot ? x.slot < y.slot : x.data < y.data;
    });
    // The lower bound must land on the exact slot and data field; a missing pair means no value.
    return it != end && it->slot == key.slot && it->data == data ? &it->acc : nullptr;
}

int PivotGrid::rowEnd(int node) const
{
    // A group's rows run to the first row of the next group at its level or above. The walk climbs
    // parents until one has a next sibling, and reaching the root (node 0) means every row to the
    // end.
    for (int n = node; n > 0; n = m_nodes[n].parent)
        if (m_nodes[n].nextSibling >= 0)
            return m_nodes[m_nodes[n].nextSibling].firstRow;
    return int(m_rowOrder.size());
}

// The rows of a group are consecutive in group order: one pass sums them into a dense row of accumulators
// (column slot times data fields plus data field), of which the ones that got values are kept.
std::pair<int, int> PivotGrid::cellsOf(int node) const
{
    // Each node is summed once per build; m_summed keeps its range in m_cells.
    if (auto it = m_summed.constFind(node); it != m_summed.constEnd())
        return *it;
    const int D = int(m_numbers.size());
    // The grand-total column comes first, then each combination, then each subtotal, each D wide;
    // data field j of combination c lands at (c + 1) * D + j. With 3 combinations, 2 subtotals and
    // D = 2, that is 12 accumulators.
    const size_t width = size_t(1 + m_combos.size() + m_subtotals.size()) * size_t(D);
    // m_open is allocated once per width and handed back zeroed after each node, so later nodes
    // reuse it.
    if (m_open.size() != width)
        m_open.assign(width, Acc());
    auto add = [this](int index, Decimal v) {
        Acc &acc = m_open[index];
        // Only touched accumulators are listed, so collecting and clearing cost no pass over the
        // whole width.
        if (acc.count == 0)
            m_touched.push_back(index);
        acc.add(v);
    };
    // No sum overflows here: compute() sums every group at once when the values could.
    const int from = m_nodes[node].firstRow, to = rowEnd(node);
    for (int i = from; i < to; ++i) {
        const int r = m_rowOrder[i];
        // Without column fields m_rowCombo is empty and rows add only to the grand-total column.
        const int combo = m_rowCombo.empty() ? -1 : m_rowCombo[r];
        for (int j = 0; j < D; ++j) {
            const Numbers &c = m_numbers[j];
            // A data field whose dataset column is missing has no present flags and adds nothing.
            if (c.present.empty() || !c.present[r])
                continue;
            const Decimal v = c.values[r];
            add(j, v);
            if (combo >= 0) {
                // A row in a combination adds to that combination's column and to every subtotal
                // above it.
                add((combo + 1) * D + j, v);
                for (int sub : m_comboSubtotals[combo])
                    add((sub + 1) * D + j, v);
            }
        }
    }
    // Sorted indexes come out ordered by slot and then data field, because index / D is the slot
    // and index % D the data field; find's binary search needs that order.
    std::sort(m_touched.begin(), m_touched.end());
    // The range is the start in m_cells and the number of cells appended for this node.
    const std::pair<int, int> range{int(m_cells.size()), int(m_touched.size())};
    for (int index : std::as_const(m_touched)) {
        m_cells.push_back({index / D, index % D, m_open[index]});
        m_open[index] = Acc();
    }
    m_touched.clear();
    m_summed.insert(node, range);
    return range;
}

QString PivotGrid::Distinct::text(int value) const
{
    if (value < 0 || value >= values.size())
        return {};
    // Texts are made lazily, on first ask, and the cache restarts when the number of values
    // changes.
    if (made.size() != size_t(values.size())) {
        texts = QStringList(values.size());
        made.assign(values.size(), false);
    }
    if (!made[value]) {
        texts[value] = formatted(column, values[value]);
        made[value] = true;
    }
    return texts[value];
}

// ---- the widget -----------------------------------------------------------------------------------------------

PivotGrid::PivotGrid(QWidget *parent) : QWidget(parent)
{
    // Both models read this grid's data; only the shown one is set on the view.
    m_model = new PivotModel(this, false);
    m_exportModel = new PivotModel(this, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_bars = new QWidget(this);
    auto *bars = new QGridLayout(m_bars);
    bars->setContentsMargins(2, 2, 2, 2);
    bars->setHorizontalSpacing(6);
    bars->setVerticalSpacing(2);
    // Row and column pairs: the filter across the top, the data and column areas side by side
    // below it, and the row area across the bottom.
    const int place[4][2] = {{0, 0}, {2, 0}, {1, 1}, {1, 0}}; // filter, row, column, data
    for (int a = 0; a < 4; ++a) {
        auto *bar = new QWidget(m_bars);
        bar->setObjectName(QString::fromLatin1(AreaNames[a]));
        bar->setAcceptDrops(true);
        bar->setMinimumHeight(24);
        auto *l = new QHBoxLayout(bar);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(3);
        auto *caption = new QLabel(QString::fromUtf8(AreaCaptions[a]), bar);
        caption->setStyleSheet(QStringLiteral("color: #555;"));
        l->addWidget(caption);
        // The stretch stays last, and rebuildBars inserts each button just before it.
        l->addStretch();
        m_barLayouts[a] = l;
        // The bar's drag and drop reach this grid's eventFilter.
        bar->installEventFilter(this);
        // Many fields in one area scroll sideways instead of widening the window past the desktop.
        auto *rolagem = new QScrollArea(m_bars);
        rolagem->setObjectName(QString::fromLatin1(AreaNames[a]) + QStringLiteral("_Rolagem"));
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        rolagem->setWidget(bar);
        // The fixed height leaves room for the horizontal scroll bar, so the bar does not grow
        // when one appears.
        rolagem->setFixedHeight(34 + rolagem->horizontalScrollBar()->sizeHint().height());
        bars->addWidget(rolagem, place[a][0], place[a][1], 1, a == int(PivotArea::Filter) || a == int(PivotArea::Row) ? 2 : 1);
    }
    layout->addWidget(m_bars);

    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new TotalPictureDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_view, 1);

    // Data columns repeat the data fields per slot, and fieldOfColumn maps any of them back to its
    // field; columns without a field are ignored.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int f = fieldOfColumn(section);
        if (f >= 0)
            Q_EMIT fieldHeaderClicked(m_fields[f].name, Qt::LeftButton, QCursor::pos());
    });
    connect(m_view->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int f = fieldOfColumn(m_view->horizontalHeader()->logicalIndexAt(pos));
        if (f >= 0)
            Q_EMIT fieldHeaderClicked(m_fields[f].name, Qt::RightButton, m_view->horizontalHeader()->mapToGlobal(pos));
    });
    // Only a click on the cell that shows the group's text, in its own level's column, toggles the
    // group.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &ix) {
        if (ix.column() < std::max<int>(1, int(m_order[int(PivotArea::Row)].size())) && isExpandable(ix.row())
            && m_nodes[displayRow(false, ix.row()).node].level == ix.column())
            setExpanded(ix.row(), !isExpanded(ix.row()));
    });
}

PivotGrid::~PivotGrid()
{
    // The grid's filter layer is taken off the dataset before the grid goes.
    releaseFilter();
    // The view asks this grid for its headers while it is hidden on the way out: it goes while the grid's
    // data is still here.
    delete m_view;
    // The view is already deleted and must not be reached again.
    m_view = nullptr;
}

void PivotGrid::releaseFilter()
{
    // A row being edited is never posted behind the user's back; the filter then stays with the dataset,
    // which it needs nothing of this grid for.
    if (m_ds && !m_ds->isEditing())
        m_ds->setFilter(filterLayer(), nullptr);
}

void PivotGrid::setDataset(Dataset *dataset)
{
    // The same dataset again changes nothing, so its filter layer is not re-applied.
    if (m_ds == dataset)
        return;
    if (m_ds) {
        // The old dataset loses this grid's filter layer and every connection to it.
        releaseFilter();
        disconnect(m_ds, nullptr, this, nullptr);
    }
    m_ds = dataset;
    if (m_ds) {
        // Any change to the rows, their values or the editing state marks the table out of date.
        connect(m_ds, &Dataset::reset, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::rowsAppended, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::rowInserted, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::rowRemoved, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::dataChanged, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::stateChanged, this, &PivotGrid::invalidate);
        // The new dataset gets the excluded values as this grid's filter layer.
        applyValueFilter();
    }
    invalidate();
}

void PivotGrid::setTotalImages(const ImageList *images, std::function<int(const PivotField &, PivotSummary)> imageIndex)
{
    m_totalImages = images;
    m_totalImageIndex = std::move(imageIndex);
    // Both models reset so the views ask for decorations again.
    m_model->resetAll();
    m_exportModel->resetAll();
}

void PivotGrid::beginUpdate() { ++m_updating; }

void PivotGrid::endUpdate()
{
    // Only the outermost endUpdate rebuilds; an endUpdate without a matching beginUpdate does
    // nothing.
    if (m_updating > 0 && --m_updating == 0) {
        rebuildBars();
        invalidate();
    }
}

void PivotGrid::clearFields()
{
    m_fields.clear();
    for (auto &o : m_order)
        o.clear();
    // Exclusions are kept by field index and collapsed groups by value path, so both are stale
    // once the fields go.
    m_excluded.clear();
    m_collapsed.clear();
    applyValueFilter();
    if (!m_updating)
        rebuildBars();
    invalidate();
}

void PivotGrid::addField(PivotField field)
{
    m_fields.append(std::move(field));
    const int i = int(m_fields.size()) - 1;
    // A new field goes last in its area.
    m_order[int(m_fields[i].area)].append(i);
    if (!m_updating) {
        rebuildBars();
        invalidate();
    }
}

int PivotGrid::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList PivotGrid::fieldsIn(PivotArea area) const
{
    QStringList names;
    for (int i : m_order[int(area)])
        names.append(m_fields[i].name);
    return names;
}

bool PivotGrid::moveField(const QString &name, PivotArea area, int position)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return false;
    PivotField &f = m_fields[i];
    // A field may stay in its own area or move to one it allows.
    if (f.area != area && !f.allowedAreas.contains(area))
        return false;
    QList<int> &from = m_order[int(f.area)];
    const int was = int(from.indexOf(i));
    from.removeAll(i);
    QList<int> &to = m_order[int(area)];
    // Within one area the position counts the field still in place, and removing it shifts later
    // ones down. For order [a, b, c], moving a to 2 gives position 1 and [b, a, c].
    if (f.area == area && position > was)
        --position;
    // Out-of-range positions, including negative ones, append at the end.
    if (position < 0 || position > to.size())
        position = int(to.size());
    to.insert(position, i);
    f.area = area;
    // Collapse paths follow the order of the row fields, so they are dropped.
    m_collapsed.clear();
    rebuildBars();
    invalidate();
    Q_EMIT layoutChanged();
    return true;
}

void PivotGrid::setSummary(const QString &dataField, PivotSummary summary)
{
    const int i = fieldIndex(dataField);
    if (i < 0 || m_fields[i].summary == summary)
        return;
    m_fields[i].summary = summary;
    // Only the shown summary changes; the accumulators hold every kind already.
    m_model->resetAll();
    m_exportModel->resetAll();
    // A data field's button carries its summary as its tooltip.
    if (QToolButton *b = fieldButton(m_fields[i].name))
        b->setToolTip(summaryCaption(summary));
}

PivotSummary PivotGrid::summary(const QString &dataField) const
{
    const int i = fieldIndex(dataField);
    return i < 0 ? PivotSummary::Sum : m_fields[i].summary;
}

QString PivotGrid::summaryCaption(PivotSummary summary)
{
    switch (summary) {
    case PivotSummary::Sum: return QStringLiteral("Soma");
    case PivotSummary::Min: return QStringLiteral("Mínimo");
    case PivotSummary::Max: return QStringLiteral("Máximo");
    case PivotSummary::Average: return QStringLiteral("Média");
    }
    return {};
}

// ---- value filters --------------------------------------------------------------------------------------------

ListColumn PivotGrid::columnOf(int fieldIndex) const
{
    const PivotField &f = m_fields[fieldIndex];
    // The column built here formats every value and key of the field, in cells, filter menus and
    // filters.
    ListColumn c(f.caption, f.field, f.type, f.width, f.editor, f.list);
    return c;
}

QString PivotGrid::keyText(int fieldIndex, const QVariant &value) const { return formatted(columnOf(fieldIndex), value); }

void PivotGrid::setExcludedValues(const QString &name, const QStringList &texts)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return;
    QSet<QString> set(texts.begin(), texts.end());
    // An empty list removes the field's entry, so it no longer joins the filter.
    if (set.isEmpty())
        m_excluded.remove(i);
    else
        m_excluded.insert(i, set);
    applyValueFilter();
}

QStringList PivotGrid::excludedValues(const QString &name) const
{
    const int i = fieldIndex(name);
    // Sorted, so callers compare and show a stable list.
    QStringList out = i >= 0 ? QStringList(m_excluded.value(i).begin(), m_excluded.value(i).end()) : QStringList();
    out.sort();
    return out;
}

void PivotGrid::clearValueFilters()
{
    m_excluded.clear();
    applyValueFilter();
}

// The layer is named by this grid's address, so several grids on one dataset keep separate layers.
QString PivotGrid::filterLayer() const { return QStringLiteral("PivotGrid:%1").arg(quintptr(this)); }

void PivotGrid::applyValueFilter()
{
    if (!m_ds)
        return;
    const QString layer = filterLayer();
    // Each test copies its field name, column and texts into the filter, which keeps no reference
    // to the grid.
    struct Test { QString field; ListColumn column; QSet<QString> excluded; };
    QVector<Test> tests;
    for (auto it = m_excluded.cbegin(); it != m_excluded.cend(); ++it)
        tests.append({m_fields[it.key()].field, columnOf(it.key()), it.value()});
    // With nothing excluded the layer is removed instead of testing every row.
    if (tests.isEmpty()) {
        m_ds->setFilter(layer, nullptr);
        return;
    }
    m_ds->setFilter(layer, [tests](const Dataset &ds, int bufferRow) {
        for (const Test &t : tests) {
            // The field is found by name on each call, and a field the dataset lacks lets the row
            // through.
            const int f = ds.fieldIndex(t.field);
            if (f >= 0 && excludes(t.column, t.excluded, ds.bufferValue(bufferRow, f)))
                return false;
        }
        return true;
    });
}

QStringList PivotGrid::fieldValues(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0 || !m_ds || !m_ds->isActive())
        return {};
    // The values gathered when the table was last computed, while they still hold.
    QVector<QVariant> values;
    // Values gathered by the last build serve while nothing has changed since; otherwise every row
    // is fetched and collected here.
    if (!m_dirty && m_offered.contains(i)) {
        values = m_offered.value(i);
    } else {
        m_ds->fetchAll();
        const int f = m_ds->fieldIndex(m_fields[i].field);
        Collector distinct;
        for (int r = 0; f >= 0 && r < m_ds->fetchedCount(); ++r)
            distinct.idOf(m_ds->valueAt(r, f));
        values = distinct.values;
    }
    // The menu lists values sorted, whatever order the build kept.
    orderValues(values, true);
    QStringList out;
    for (const QVariant &v : std::as_const(values))
        out.append(keyText(i, v));
    // Excluded texts that no longer occur are still listed, so they can be ticked back.
    QStringList excluded = QStringList(m_excluded.value(i).begin(), m_excluded.value(i).end());
    excluded.sort();
    for (const QString &t : std::as_const(excluded))
        if (!out.contains(t))
            out.append(t);
    return out;
}

// ---- totals' paint and expansion ------------------------------------------------------------------------------

void PivotGrid::setTotalStyle(const QBrush &background, const QColor &text)
{
    m_totalBrush = background;
    m_totalText = text;
    m_view->viewport()->update();
}

QString PivotGrid::nodePath(int node) const
{
    QStringList parts;
    // Collapse state is kept by the value texts from the top level down, so it survives a rebuild
    // that renumbers the nodes.
    for (int n = node; n > 0; n = m_nodes[n].parent)
        parts.prepend(m_rowValues[m_nodes[n].level].text(m_nodes[n].value));
    return parts.join(QChar(0x1f));
}

bool PivotGrid::nodeExpanded(int node) const
{
    const Node &n = m_nodes[node];
    // The root, at level -1, is always expanded.
    if (n.level < 0)
        return true;
    // With nothing collapsed no path needs to be built.
    if (m_collapsed.isEmpty() || m_fields[m_order[int(PivotArea::Row)][n.level]].alwaysExpanded)
        return true;
    return !m_collapsed.contains(nodePath(node));
}

bool PivotGrid::isExpandable(int row) const
{
    if (row < 0 || row >= displayCount(false))
        return false;
    const DisplayRow shown = displayRow(false, row);
    if (shown.kind != RowKind::Group)
        return false;
    const Node &n = m_nodes[shown.node];
    // Only groups with sub-groups, and not always expanded, can be toggled.
    return n.hasChildren() && !m_fields[m_order[int(PivotArea::Row)][n.level]].alwaysExpanded;
}

bool PivotGrid::isExpanded(int row) const
{
    return row >= 0 && row < displayCount(false) && nodeExpanded(displayRow(false, row).node);
}

void PivotGrid::setExpanded(int row, bool expanded)
{
    // Rows that cannot toggle, or are already in the asked state, do nothing.
    if (!isExpandable(row) || isExpanded(row) == expanded)
        return;
    const QString path = nodePath(displayRow(false, row).node);
    if (expanded)
        m_collapsed.remove(path);
    else
        m_collapsed.insert(path);
    buildDisplay();
    // The export table lists every group either way, so only the shown model resets.
    m_model->resetAll();
}

void PivotGrid::expandAll()
{
    m_collapsed.clear();
    buildDisplay();
    m_model->resetAll();
}

void PivotGrid::collapseAll()
{
    // Every group with sub-groups is collapsed; node 0, the root, is skipped.
    for (int n = 1; n < m_nodes.size(); ++n)
        if (m_nodes[n].hasChildren())
            m_collapsed.insert(nodePath(n));
    buildDisplay();
    m_model->resetAll();
}

// ---- computing ------------------------------------------------------------------------------------------------

void PivotGrid::invalidate()
{
    // Signals raised by the compute itself, such as those from fetching every row, are ignored.
    if (m_computing)
        return;
    m_dirty = true;
    // A hidden grid only marks itself out of date; showEvent computes when it appears.
    if (isVisible() && !m_updating)
        scheduleCompute();
}

void PivotGrid::scheduleCompute()
{
    // Many invalidations in one pass of the event loop lead to a single compute.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (m_dirty && isVisible())
            compute();
    });
}

void PivotGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A grid shown out of date computes before it paints.
    if (m_dirty)
        compute();
}

void PivotGrid::refresh()
{
    if (m_dirty)
        compute();
}

QAbstractItemModel *PivotGrid::model() const { return m_model; }
QAbstractItemModel *PivotGrid::exportModel() const { return m_exportModel; }

bool PivotGrid::readNarrow(const QVector<int> &columns, bool anyOrder,
                           const std::function<void(const QVector<QVariant> &)> &eachRow,
                           const std::function<void(const PackedRows &, const char *)> &eachPacked)
{
    Connection *c = m_ds->connection();
    // A statement whose order cannot be cut comes back as a null string, and the check below then
    // gives up.
    const QString source = anyOrder ? withoutClosingOrder(m_ds->sql()) : m_ds->sql();
    if (!c || source.trimmed().isEmpty())
        return false;
    QStringList names;
    for (int f : columns) {
        QString name = m_ds->fieldInfo(f).name;
        // Names are quoted with inner quotes doubled, so a field named a"b becomes "a""b".
        names.append('"' + name.replace('"', QStringLiteral("\"\"")) + '"');
    }
    // With no columns the query still returns one row per dataset row.
    if (names.isEmpty())
        names.append(QStringLiteral("1"));
    // On lines of their own, so a comment ending the statement cannot swallow the closing bracket.
    const QString sql = QStringLiteral("SELECT %1 FROM (\n%2\n) PIVOT_ROWS").arg(names.join(QStringLiteral(", ")), source);
    c->ensureOpen();
    std::optional<Transaction> own;
    // The connection's open transaction is used when there is one; otherwise a transaction of its
    // own is committed at the end.
    Transaction *tra = c->activeTransaction();
    if (!tra)
        tra = &own.emplace(*c);
    SqlStatement stmt(*c, sql);
    try {
        stmt.prepare(tra->handle());
    } catch (const DbError &) {
        return false; // a statement that cannot stand as a derived table: its rows are read as they are
    }
    // A field count other than the one asked for means the names did not select these columns, so
    // the rows are read from the buffer instead.
    if (!stmt.isSelect() || stmt.fields().size() != (columns.isEmpty() ? 1 : columns.size()))
        return false;
    // Parameters take the dataset's own values, by name.
    stmt.bind([this](const QString &name) { return m_ds->param(name); }, tra->handle());
    stmt.openCursor(tra->handle());
    const QVector<PackedRows::Column> packed = stmt.packedColumns();
    bool blobs = false;
    for (const PackedRows::Column &column : packed)
        blobs = blobs || column.field == FieldType::TextBlob || column.field == FieldType::BinaryBlob;
    if (blobs) {
        // A blob's contents go into a list the fetch keeps growing: such rows are taken right here.
        QVector<QVariant> row;
        while (stmt.fetch(tra->handle(), row))
            eachRow(row);
    } else {
        // The engine fetches on this thread while eachPacked runs on the pipe's thread; finish()
        // rethrows what that thread threw.
        RowPipe pipe(packed, eachPacked);
        while (const char *row = stmt.fetchPacked(tra->handle(), pipe.rows()))
            pipe.add(row);
        pipe.finish();
    }
    stmt.free();
    if (own)
        own->commit();
    return true;
}

void PivotGrid::compute()
{
    // Done resets m_computing even when build throws.
    m_computing = true;
    m_dirty = false;
    struct Done
    {
        PivotGrid *g;
        ~Done() { g->m_computing = false; }
    } done{this};
    // An index walk in the statement's order costs the engine about a third more than reading the table as
    // it lies; where that order cannot show, the rows are read as they lie.
    if (!build(orderLikelyIrrelevant()))
        build(false);
}

bool PivotGrid::orderLikelyIrrelevant() const
{
    Dataset *ds = m_ds;
    // Without a closing ORDER BY that can be cut, there is nothing to gain.
    if (!ds || !ds->isActive() || withoutClosingOrder(ds->sql()).isNull())
        return false;
    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    // Column combinations are listed in value order only when every column field sorts; otherwise
    // the order of first appearance shows.
    for (int i : m_order[int(PivotArea::Column)])
        if (!m_fields[i].sorting)
            return false;
    // All row fields sorting by value is accepted; the loop above has already accepted every
    // column field.
    if (std::all_of(rowFields.begin(), rowFields.end(), [this](int i) { return m_fields[i].sorting; }))
        return true;
    // rowFields is not empty here, since all_of holds for an empty list.
    if (!m_fields[rowFields[0]].sorting)
        return false;
    const int f = ds->fieldIndex(m_fields[rowFields[0]].field);
    if (f < 0 || !ds->connection())
        return false;
    const FieldInfo &info = ds->fieldInfo(f);
    // The first row field's dataset column must come straight from a table column to be matched
    // with a key.
    if (info.relation.isEmpty() || info.origin.isEmpty())
        return false;
    try {
        // Accepted only when that column alone is the table's primary key; a failed lookup answers
        // no.
        return ds->connection()->tableInfo(info.relation).primaryKey == QStringList{info.origin};
    } catch (const DbError &) {
        return false;
    }
}

bool PivotGrid::build(bool anyOrder)
{
    m_nodes.clear();
    // Node 0 is the root, the parent of the top groups, and carries the grand total.
    m_nodes.append(Node());
    m_summed.clear();
    m_rowOrder.clear();
    m_rowCombo.clear();
    m_numbers.clear();
    m_comboSubtotals.clear();
    m_cells.clear();
    m_open.clear();
    m_touched.clear();
    m_rowValues.clear();
    m_columnValues.clear();
    m_combos.clear();
    m_subtotals.clear();
    m_slots.clear();
    m_offered.clear();

    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    const QList<int> &colFields = m_order[int(PivotArea::Column)];
    const QList<int> &dataFields = m_order[int(PivotArea::Data)];
    const int R = int(rowFields.size()), C = int(colFields.size()), D = int(dataFields.size());

    Dataset *ds = m_ds;
    const bool active = ds && ds->isActive();

    // The dataset columns read, each once: the values of row and column fields become distinct-value ids per
    // row, those of data fields exact numbers, and those of the other filterable fields are only gathered
    // for their filter menus.
    struct Column
    {
        int field = -1;
        bool groups = false, offered = false, sums = false;
        Collector distinct;
        SeenBytes bytes;
        std::vector<int> ids;
        std::vector<Decimal> numbers;
        std::vector<bool> present;
    };
    std::vector<Column> columns;
    QVector<int> fieldColumn(m_fields.size(), -1);
    // Two pivot fields on one dataset field share a Column. -1 means an inactive dataset or a
    // field it lacks.
    auto use = [&](int i) {
        const int f = active ? ds->fieldIndex(m_fields[i].field) : -1;
        if (f < 0)
            return -1;
        for (size_t u = 0; u < columns.size(); ++u)
            if (columns[u].field == f)
                return fieldColumn[i] = int(u);
        columns.emplace_back().field = f;
        return fieldColumn[i] = int(columns.size()) - 1;
    };
    for (int i : rowFields + colFields)
        if (const int u = use(i); u >= 0) {
            columns[u].groups = true;
            // Watching order costs a comparison per distinct value, so it is kept only when some
            // field using the column sorts.
            columns[u].distinct.watchOrder = columns[u].distinct.watchOrder || m_fields[i].sorting;
        }
    for (int i : dataFields)
        if (const int u = use(i); u >= 0)
            columns[u].sums = true;
    // Filter-area fields get their menu values gathered even though they group nothing.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].filtering && m_fields[i].area != PivotArea::Data)
            if (const int u = use(i); u >= 0)
                columns[u].offered = true;

    auto take = [&columns](auto &&valueOf) {
        for (size_t u = 0; u < columns.size(); ++u) {
            Column &c = columns[u];
            const QVariant &v = valueOf(int(u));
            // Offered-only columns gather distinct values but store no per-row ids.
            if (c.groups || c.offered) {
                const int id = c.distinct.idOf(v);
                if (c.groups)
                    c.ids.push_back(id);
            }
            if (c.sums) {
                // A value with no number is stored as a default Decimal and marked absent, so it
                // counts in no summary.
                const std::optional<Decimal> d = decimalOf(v);
                c.numbers.push_back(d.value_or(Decimal()));
                c.present.push_back(d.has_value());
            }
        }
    };
    // The same from the engine's bytes: a value is made only where its bytes are new, and a number column
    // gives its integers straight.
    auto takePacked = [&columns](const PackedRows &rows, const std::vector<PackedRows::Field> &fields) {
        for (size_t u = 0; u < columns.size(); ++u) {
            Column &c = columns[u];
            const PackedRows::Field &f = fields[u];
            // Same split as take, with ids found from the field's bytes first.
            if (c.groups || c.offered) {
                const int id = c.bytes.idOf(c.distinct, rows, int(u), f);
                if (c.groups)
                    c.ids.push_back(id);
            }
            if (c.sums) {
                qint64 units;
                int scale;
                std::optional<Decimal> d;
                // A scaled integer becomes a decimal directly: a negative scale through
                // fromScaled, otherwise fromInt. Anything else goes through its QVariant.
                if (f.null)
                    d = std::nullopt;
                else if (rows.integer(int(u), f, &units, &scale))
                    d = scale < 0 ? Decimal::fromScaled(units, scale) : Decimal::fromInt(units);
                else
                    d = decimalOf(rows.value(int(u), f));
                c.numbers.push_back(d.value_or(Decimal()));
                c.present.push_back(d.has_value());
            }
        }
    };
    int n = 0;
    // Rows the buffer does not hold yet are read by a query of the dataset's own statement for only these
    // columns: the register's other columns and its blobs are not worth fetching for sums. The buffer is the
    // only judge while another filter, an order of its own or an edit in progress decides which rows count;
    // the grid's own value filters leave out the rows read as they leave out the buffer's.
    bool read = false;
    // The narrow read is used only when the buffer lacks rows and nothing but this grid's own
    // layer, order or edit can decide which rows count.
    const bool narrow = active && !ds->allFetched() && !ds->isFilteredBesides(filterLayer()) && !ds->isEditing()
                        && ds->sortKeys().isEmpty();
    // Reading in any order requires the narrow read; the buffer keeps its own order.
    anyOrder = anyOrder && narrow;
    if (narrow) {
        QVector<int> fields;
        for (const Column &c : columns)
            fields.append(c.field);
        // Each distinct value of a filtered field is judged once.
        struct Exclusion
        {
            // Position of the excluded field among the columns the query reads.
            int at;
            ListColumn column;
            QSet<QString> texts;
            Collector seen;
            SeenBytes bytes;
            // Whether each distinct value id is left out, decided the first time that id comes.
            std::vector<char> out;
        };
        std::vector<Exclusion> exclusions;
        for (auto it = m_excluded.cbegin(); it != m_excluded.cend(); ++it) {
            const int f = ds->fieldIndex(m_fields[it.key()].field);
            if (f < 0)
                continue;
            // An excluded field that nothing groups or sums is read only to judge rows; take and
            // takePacked use just the first columns.size() fields.
            int at = int(fields.indexOf(f));
            if (at < 0) {
                at = int(fields.size());
                fields.append(f);
            }
            // The Collector, SeenBytes and verdicts start empty for each excluded field.
            exclusions.push_back({at, columnOf(it.key()), it.value(), {}, {}, {}});
        }
        std::vector<PackedRows::Field> packed; // only the thread taking the rows uses it
        read = readNarrow(
            fields, anyOrder,
            [&](const QVector<QVariant> &row) {
                for (Exclusion &e : exclusions) {
                    const size_t id = size_t(e.seen.idOf(row[e.at]));
                    // Collector ids are handed out in order, so a new id equals the size of the
                    // verdict list.
                    if (id == e.out.size())
                        e.out.push_back(excludes(e.column, e.texts, row[e.at]));
                    // A left-out row is neither taken nor counted.
                    if (e.out[id])
                        return;
                }
                take([&row](int u) -> const QVariant & { return row[u]; });
                ++n;
            },
            [&](const PackedRows &rows, const char *row) {
                rows.split(row, packed);
                for (Exclusion &e : exclusions) {
                    // A value judged by the first one that had its id: one id, one text.
                    const size_t id = size_t(e.bytes.idOf(e.seen, rows, e.at, packed[size_t(e.at)]));
                    // The verdict goes by the value the id was first made from.
                    if (id == e.out.size())
                        e.out.push_back(excludes(e.column, e.texts, e.seen.values[qsizetype(id)]));
                    if (e.out[id])
                        return;
                }
                takePacked(rows, packed);
                ++n;
            });
    }
    // The cut statement could not be read, so compute() tries again with the statement as it is.
    if (anyOrder && !read)
        return false; // the statement without its order could not be read: with it, it may
    if (active && !read) {
        // The buffer path fetches every row first and reads them all from the buffer.
        ds->fetchAll();
        n = ds->fetchedCount();
        QVariant value;
        // The returned reference points at value, which lives until the next column overwrites it.
        for (int r = 0; r < n; ++r)
            take([&](int u) -> const QVariant & { return value = ds->valueAt(r, columns[u].field); });
    }

    // The filter menus reuse these distinct values while the table stays valid.
    for (int i = 0; i < m_fields.size(); ++i)
        if (fieldColumn[i] >= 0 && columns[fieldColumn[i]].offered)
            m_offered.insert(i, columns[fieldColumn[i]].distinct.values);

    // Each row's group of a row or column field, as the rank of its value among the field's distinct values.
    auto rank = [&](int i, Distinct &out, std::vector<int> &keys, int width, int place) {
        out.column = columnOf(i);
        const int u = fieldColumn[i];
        if (u < 0) {
            // A field the dataset lacks: every row in one empty group.
            if (n > 0)
                out.values.append(QVariant());
            // Keys are stored row by row, width values per row; a missing field puts every row in
            // the single empty group 0.
            for (int r = 0; r < n; ++r)
                keys[qsizetype(r) * width + place] = 0;
            return;
        }
        const Column &c = columns[u];
        out.values = c.distinct.values;
        // Ids can serve as ranks when the field keeps the order of first appearance, or when
        // sorted values already arrived ascending.
        const bool asCame = !m_fields[i].sorting || (c.distinct.watchOrder && c.distinct.ascending);
        if (asCame) {
            for (int r = 0; r < n; ++r)
                keys[qsizetype(r) * width + place] = c.ids[r];
            return;
        }
        // orderValues sorts the field's distinct values, and each row's id becomes its rank.
        const QVector<int> remap = orderValues(out.values, true);
        for (int r = 0; r < n; ++r)
            keys[qsizetype(r) * width + place] = remap[c.ids[r]];
    };
    std::vector<int> keys(size_t(n) * R);
    m_rowValues.resize(R);
    for (int k = 0; k < R; ++k)
        rank(rowFields[k], m_rowValues[k], keys, R, k);

    // The column combination of each row, and the subtotals each combination adds into.
    std::vector<int> &rowCombo = m_rowCombo;
    // -1 marks no combination, and without column fields the vector stays empty.
    rowCombo.assign(C > 0 ? n : 0, -1);
    QVector<QVector<int>> &comboSubtotals = m_comboSubtotals;
    if (C > 0) {
        std::vector<int> colKeys(size_t(n) * C);
        m_columnValues.resize(C);
        for (int k = 0; k < C; ++k)
            rank(colFields[k], m_columnValues[k], colKeys, C, k);
        // Combinations in value order: the rows sorted by their column keys, one combination per run.
        QVector<int> byCombo(n);
        // Rows sorted by their column keys make one run per combination, so combinations are
        // numbered in value order.
        std::iota(byCombo.begin(), byCombo.end(), 0);
        auto keyOfRow = [&](int r) { return colKeys.data() + qsizetype(r) * C; };
        std::sort(byCombo.begin(), byCombo.end(), [&](int a, int b) {
            return std::lexicographical_compare(keyOfRow(a), keyOfRow(a) + C, keyOfRow(b), keyOfRow(b) + C);
        });
        for (int i = 0; i < n; ++i) {
            const int r = byCombo[i];
            if (i == 0 || !std::equal(keyOfRow(r), keyOfRow(r) + C, keyOfRow(byCombo[i - 1])))
                m_combos.append(QVector<int>(keyOfRow(r), keyOfRow(r) + C));
            rowCombo[r] = int(m_combos.size()) - 1;
        }

        // Nested column fields: each value of an outer field gets a subtotal column after the columns under it.
        QHash<QVector<int>, int> subtotalIds;
        comboSubtotals.resize(m_combos.size());
        const int leaves = int(m_combos.size());
        // For each leaf and each proper prefix of its key there is a subtotal cell, numbered after
        // the leaves. With combinations (0,0), (0,1) and (1,0), the prefixes (0) and (1) become
        // cells 3 and 4, and comboSubtotals holds [3], [3], [4].
        for (int i = 0; i < leaves; ++i)
            for (int k = 0; k + 1 < C; ++k) {
                const QVector<int> prefix = m_combos[i].mid(0, k + 1);
                auto it = subtotalIds.constFind(prefix);
                if (it == subtotalIds.constEnd()) {
                    it = subtotalIds.insert(prefix, int(m_subtotals.size()));
                    m_subtotals.append(prefix);
                }
                comboSubtotals[i].append(leaves + *it);
            }
        // Each leaf gets its column, followed, where it is the last leaf under a prefix, by that
        // prefix's subtotal columns, innermost first. With the combinations above the slots are
        // (0,0), (0,1), subtotal 0, (1,0), subtotal 1; a field with custom totals gets one slot
        // per kind instead of one.
        for (int i = 0; i < leaves; ++i) {
            m_slots.append(ColumnSlot{i});
            for (int k = C - 2; k >= 0; --k) {
                const bool lastOfPrefix = i + 1 == leaves || m_combos[i + 1].mid(0, k + 1) != m_combos[i].mid(0, k + 1);
                if (!lastOfPrefix)
                    continue;
                const int cell = comboSubtotals[i][k];
                const QList<PivotSummary> &kinds = m_fields[colFields[k]].customTotals;
                if (kinds.isEmpty())
                    m_slots.append(ColumnSlot{cell, k});
                else
                    for (PivotSummary kind : kinds)
                        m_slots.append(ColumnSlot{cell, k, kind, true});
            }
        }
    }

    // Rows in group order; equal groups keep the dataset's order.
    std::vector<int> &order = m_rowOrder;
    order.resize(n);
    std::iota(order.begin(), order.end(), 0);
    // A stable sort by row keys, so rows within a group keep the order they were read in.
    if (R > 0)
        sortOnce(order, [&](int a, int b) {
            const int *ka = keys.data() + qsizetype(a) * R, *kb = keys.data() + qsizetype(b) * R;
            return std::lexicographical_compare(ka, ka + R, kb, kb + R);
        });

    m_numbers.resize(D);
    for (int j = 0; j < D; ++j)
        if (const int u = fieldColumn[dataFields[j]]; u >= 0) {
            // A column summed by two data fields is copied for the second.
            const bool last = std::none_of(dataFields.begin() + j + 1, dataFields.end(),
                                           [&](int other) { return fieldColumn[other] == u; });
            // The last data field using a column takes its vectors by move; earlier ones copy.
            m_numbers[j].values = last ? std::move(columns[u].numbers) : columns[u].numbers;
            m_numbers[j].present = last ? std::move(columns[u].present) : columns[u].present;
        }

    // The groups: counted first so that they are allocated once, then made in display order, each with the
    // range of rows it sums.
    auto common = [&](int a, int b) {
        // Number of leading key levels two rows share.
        const int *ka = keys.data() + qsizetype(a) * R, *kb = keys.data() + qsizetype(b) * R;
        int k = 0;
        while (k < R && ka[k] == kb[k])
            ++k;
        return k;
    };
    // Each row opens a group at every level below the prefix it shares with the previous row, plus
    // one root. With R = 2 and sorted keys (0,0), (0,1), (1,0): 1 + 2 + 1 + 2 = 6 nodes, the root,
    // group 0, (0,0), (0,1), group 1 and (1,0).
    qsizetype groups = 1;
    for (int i = 0; i < n; ++i)
        groups += R - (i > 0 ? common(order[i - 1], order[i]) : 0);
    m_nodes.resize(groups);
    Node *nodes = m_nodes.data();
    nodes[0] = Node();
    // The root has children only when there are row fields and rows.
    nodes[0].children = R > 0 && n > 0;
    std::vector<int> chain(R, -1); // the open group at each level
    int made = 1;
    // Nodes are made in display order, so a group's first child is always the next node;
    // appendNode and buildDisplay rely on that.
    for (int i = 0; i < n; ++i) {
        const int r = order[i];
        const int from = i > 0 ? common(order[i - 1], r) : 0;
        for (int k = from; k < R; ++k) {
            const int id = made++;
            Node &node = nodes[id];
            node = Node();
            // The group still open at the level above is the parent.
            node.parent = k == 0 ? 0 : chain[k - 1];
            node.level = qint8(k);
            node.value = keys[qsizetype(r) * R + k];
            node.firstRow = i;
            node.children = k + 1 < R;
            // The group it follows at its level is its sibling when they share the parent.
            if (chain[k] >= 0 && nodes[chain[k]].parent == node.parent)
                nodes[chain[k]].nextSibling = id;
            // The new group becomes the open one at its level, for its children and for its next
            // sibling.
            chain[k] = id;
        }
    }

    // Groups are summed as they are shown, unless some sum could pass the exact range: then all at once, so
    // that the failure comes now and not while painting.
    bool bounded = true;
    // If the sum of magnitudes of one data field's values stays within the signed 64-bit range, no
    // group's sum can pass it.
    for (const Numbers &c : m_numbers) {
        quint64 total = 0;
        for (size_t r = 0; r < c.values.size() && bounded; ++r) {
            const qint64 raw = c.values[r].raw();
            const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
            bounded = c.present[r] ? !__builtin_add_overflow(total, magnitude, &total) && total <= quint64(INT64_MAX) : true;
        }
    }

    // Rows read in another order than the dataset's give the same table unless the order of first appearance
    // places some groups (a field not sorted by value, or values that compare equal), or a running sum could
    // pass the range on the way in one order and not in the other.
    if (anyOrder) {
        // An unbounded sum might fail in one row order and not in another, so the read in any
        // order is given up.
        if (!bounded)
            return false;
        // Distinct values of one column never compare equal, unless they are floating point (zero and minus
        // zero, not-a-number): sorted, they stand in one order whatever order they came in.
        auto strict = [&](int field) {
            // Float columns can hold distinct values that compare equal, so their sorted order may
            // depend on the order they came in.
            const int u = fieldColumn[field];
            return u < 0 || ds->fieldInfo(columns[u].field).type != FieldType::Float;
        };
        auto placedByValue = [&](int field, const Distinct &d) {
            // A field with fewer than two values places nothing, whatever the order.
            return (m_fields[field].sorting && strict(field)) || d.values.size() < 2;
        };
        std::vector<char> siblings(R);
        // A level where no group has a sibling places nothing either, whatever its field's order.
        for (const Node &node : std::as_const(m_nodes))
            if (node.nextSibling >= 0 && node.level >= 0)
                siblings[node.level] = 1;
        for (int k = 0; k < R; ++k)
            if (siblings[k] && !placedByValue(rowFields[k], m_rowValues[k]))
                return false;
        for (int k = 0; k < C; ++k)
            if (!placedByValue(colFields[k], m_columnValues[k]))
                return false;
        for (auto it = m_offered.cbegin(); it != m_offered.cend(); ++it)
            if (it->size() > 1 && !strict(it.key()))
                return false; // the filter menus list them sorted
    }
    // Every node is summed now, so an overflow fails here rather than while painting.
    if (!bounded)
        for (int id = 0; id < m_nodes.size(); ++id)
            cellsOf(id);

    buildDisplay();
    m_model->resetAll();
    m_exportModel->resetAll();
    // Each column is as wide as its field's width or its caption, whichever is larger; header
    // columns without a field get 120.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int f = fieldOfColumn(c);
        m_view->setColumnWidth(c, qMax(f >= 0 ? m_fields[f].width : 120,
                                       ListGrid::captionWidth(m_view->horizontalHeader(), headerCaption(c))));
    }
    if (R == 0)
        m_view->setColumnWidth(0, 120);
    Q_EMIT computed();
    return true;
}

void PivotGrid::buildDisplay()
{
    m_shown.clear();
    m_all.clear();
    // Total rows come after the groups they total, which only groups with sub-groups have.
    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    // Plain tables have total rows nowhere: only the fields above the last can have sub-groups and
    // so total rows.
    m_plainAll = true;
    for (int k = 0; k + 1 < rowFields.size(); ++k)
        if (!m_fields[rowFields[k]].customTotals.isEmpty())
            m_plainAll = false;
    // A plain table with nothing collapsed is not listed: displayRow maps rows straight to nodes.
    m_plainShown = m_plainAll && m_collapsed.isEmpty();
    if (m_nodes.isEmpty())
        return;
    auto build = [this](bool all, QVector<DisplayRow> &out) {
        out.reserve(m_nodes.size());
        // Top groups are linked by nextSibling, starting from node 1.
        if (m_nodes[0].hasChildren())
            for (int child = 1; child >= 0; child = m_nodes[child].nextSibling)
                appendNode(child, all, out);
        // The grand total always closes the table.
        out.append({0, RowKind::GrandTotal});
    };
    if (!m_plainShown)
        build(false, m_shown);
    if (!m_plainAll) {
        // With nothing collapsed the shown list already holds every group.
        if (m_collapsed.isEmpty())
            m_all = m_shown; // with nothing collapsed the export's table is the one shown
        else
            build(true, m_all);
    }
}

void PivotGrid::appendNode(int node, bool all, QVector<DisplayRow> &out) const
{
    out.append({node, RowKind::Group});
    const Node &n = m_nodes[node];
    // Collapsed groups, and groups without children, show only their own row.
    if (!n.hasChildren() || !(all || nodeExpanded(node)))
        return;
    for (int child = node + 1; child >= 0; child = m_nodes[child].nextSibling)
        appendNode(child, all, out);
    // Total rows follow the group's sub-groups.
    for (PivotSummary kind : m_fields[m_order[int(PivotArea::Row)][n.level]].customTotals)
        out.append({node, RowKind::Total, kind});
}

int PivotGrid::displayCount(bool all) const
{
    // In a plain table the rows are nodes 1 onward and then the grand total, one row per node, for
    // example 6 rows for 6 nodes.
    if (all ? m_plainAll : m_plainShown)
        return m_nodes.isEmpty() ? 0 : int(m_nodes.size());
    return int((all ? m_all : m_shown).size());
}

PivotGrid::DisplayRow PivotGrid::displayRow(bool all, int row) const
{
    // Row r is node r + 1, and the last row is the grand total.
    if (all ? m_plainAll : m_plainShown)
        return row + 1 < m_nodes.size() ? DisplayRow{row + 1, RowKind::Group} : DisplayRow{0, RowKind::GrandTotal};
    return (all ? m_all : m_shown)[row];
}

int PivotGrid::dataColumns() const
{
    const int D = int(m_order[int(PivotArea::Data)].size());
    const int combos = m_order[int(PivotArea::Column)].isEmpty() ? 0 : int(m_slots.size());
    // Each slot has D columns, and D more hold the grand totals.
    return D * (combos + 1);
}

QString PivotGrid::comboCaption(int combo) const
{
    QStringList parts;
    const QVector<int> &values = m_combos[combo];
    for (int k = 0; k < values.size(); ++k)
        parts.append(m_columnValues[k].text(values[k]));
    return parts.join(QStringLiteral(" - "));
}

QString PivotGrid::headerCaption(int column) const
{
    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    const QList<int> &dataFields = m_order[int(PivotArea::Data)];
    const int headerColumns = std::max<int>(1, int(rowFields.size()));
    if (column < headerColumns)
        return column < rowFields.size() ? m_fields[rowFields[column]].caption : QString();
    const int D = int(dataFields.size());
    if (D == 0)
        return {};
    const int dc = column - headerColumns;
    const bool columns = !m_order[int(PivotArea::Column)].isEmpty();
    const int combos = columns ? int(m_slots.size()) : 0;
    const QString data = m_fields[dataFields[dc % D]].caption;
    if (dc < combos * D) {
        const ColumnSlot &slot = m_slots[dc / D];
        QString caption;
        if (slot.level < 0) {
            caption = comboCaption(slot.cell);
        } else {
            // Subtotal cells are numbered after the leaf combinations, so subtracting the leaf
            // count gives the subtotal's prefix.
            const QVector<int> &prefix = m_subtotals[slot.cell - int(m_combos.size())];
            QStringList parts;
            for (int k = 0; k < prefix.size(); ++k)
                parts.append(m_columnValues[k].text(prefix[k]));
            caption = parts.join(QStringLiteral(" - ")) + ' '
                      + (slot.custom ? summaryCaption(slot.total) : QStringLiteral("Total"));
        }
        // With several data fields each caption also names its field.
        return D > 1 ? caption + QStringLiteral(" - ") + data : caption;
    }
    if (!columns)
        return data;
    // The grand-total columns take m_grandColumn, or just the data field's caption without column
    // fields.
    return D > 1 ? m_grandColumn + QStringLiteral(" - ") + data : m_grandColumn;
}

int PivotGrid::fieldOfColumn(int column) const
{
    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    const QList<int> &dataFields = m_order[int(PivotArea::Data)];
    const int headerColumns = std::max<int>(1, int(rowFields.size()));
    if (column < 0)
        return -1;
    if (column < headerColumns)
        return column < rowFields.size() ? rowFields[column] : -1;
    if (dataFields.isEmpty())
        return -1;
    // Data columns repeat the data fields in order, so the remainder picks the field.
    return dataFields[(column - headerColumns) % dataFields.size()];
}

// ---- field bars -----------------------------------------------------------------------------------------------

QToolButton *PivotGrid::fieldButton(const QString &name) const
{
    // Buttons are named after their fields and matched case-insensitively, as fieldIndex is.
    for (QToolButton *b : m_buttons)
        if (b->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void PivotGrid::rebuildBars()
{
    // Deleting a button also deletes its menu, its child.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int a = 0; a < 4; ++a) {
        for (int i : std::as_const(m_order[a])) {
            const PivotField &f = m_fields[i];
            auto *b = new QToolButton(m_barLayouts[a]->parentWidget());
            b->setObjectName(f.name);
            b->setText(f.caption);
            b->setAutoRaise(false);
            b->setToolTip(a == int(PivotArea::Data) ? summaryCaption(f.summary) : QString());
            b->installEventFilter(this);
            if (f.filtering && a != int(PivotArea::Data)) {
                auto *menu = new QMenu(b);
                menu->setObjectName(QStringLiteral("Pmn_Filtro_") + f.name);
                // The menu is refilled each time it opens, each value ticked unless excluded; the
                // empty value shows as (Vazio) but keeps its empty text.
                connect(menu, &QMenu::aboutToShow, this, [this, menu, name = f.name] {
                    menu->clear();
                    const QStringList excluded = excludedValues(name);
                    for (const QString &value : fieldValues(name)) {
                        QAction *act = menu->addAction(value.isEmpty() ? QStringLiteral("(Vazio)") : value);
                        act->setCheckable(true);
                        act->setChecked(!excluded.contains(value));
                        // Toggling rewrites the whole exclusion list and re-applies the filter.
                        connect(act, &QAction::toggled, this, [this, name, value](bool shown) {
                            QStringList now = excludedValues(name);
                            if (shown)
                                now.removeAll(value);
                            else if (!now.contains(value))
                                now.append(value);
                            setExcludedValues(name, now);
                        });
                    }
                });
                b->setMenu(menu);
                // MenuButtonPopup splits the button, with the menu on the arrow part.
                b->setPopupMode(QToolButton::MenuButtonPopup);
            }
            // Inserted before the stretch, so the buttons stay left in area order.
            m_barLayouts[a]->insertWidget(m_barLayouts[a]->count() - 1, b);
            m_buttons.append(b);
        }
    }
}

void PivotGrid::cancelDrag()
{
    m_pressed.clear();
    m_dragging = false;
}

bool PivotGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (button && m_buttons.contains(button)) {
        const QString name = button->objectName();
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            m_pressAt = me->position().toPoint();
            m_pressed = name;
            m_dragging = false;
            break;
        }
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            const int i = fieldIndex(name);
            // A drag starts once the left button has moved the system drag distance from the
            // press, and only for fields with an allowed area.
            if (m_pressed == name && !m_dragging && (me->buttons() & Qt::LeftButton) && i >= 0
                && !m_fields[i].allowedAreas.isEmpty()
                && (me->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                m_dragging = true;
                auto *drag = new QDrag(button);
                auto *mime = new QMimeData;
                mime->setData(QString::fromLatin1(FieldMime), name.toUtf8());
                drag->setMimeData(mime);
                drag->setPixmap(button->grab());
                // exec() blocks until the drop or cancel; the drop's move is deferred, so the
                // button still exists when it returns.
                drag->exec(Qt::MoveAction);
                m_pressed.clear();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            // Only a press and release on the same button without a drag counts as a click.
            const bool click = m_pressed == name && !m_dragging;
            m_pressed.clear();
            m_dragging = false;
            // The arrow half of a filter button opens its value menu.
            const bool onArrow = button->popupMode() == QToolButton::MenuButtonPopup
                                 && me->position().x() > button->width() - 16;
            // Releases on the arrow part open the menu and report no click.
            if (click && !onArrow)
                Q_EMIT fieldHeaderClicked(name, me->button(), me->globalPosition().toPoint());
            break;
        }
        default: break;
        }
        // Button events still reach the button, so it presses and opens its menu as usual.
        return false;
    }
    auto *bar = qobject_cast<QWidget *>(watched);
    int area = -1;
    // The watched object is one of the bars when some area's layout belongs to it.
    for (int a = 0; a < 4 && bar; ++a)
        if (m_barLayouts[a] && m_barLayouts[a]->parentWidget() == bar)
            area = a;
    if (area >= 0 && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        auto *de = static_cast<QDropEvent *>(event);
        const QString name = QString::fromUtf8(de->mimeData()->data(QString::fromLatin1(FieldMime)));
        const int i = fieldIndex(name);
        // Fields may be dropped in their own area or in one they allow; any other drag is ignored,
        // which refuses the drop.
        const bool allowed = i >= 0 && (m_fields[i].area == PivotArea(area) || m_fields[i].allowedAreas.contains(PivotArea(area)));
        if (!allowed) {
            de->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            // The position is the number of the area's buttons whose centre lies left of the drop
            // point.
            int position = 0;
            for (int j : std::as_const(m_order[area]))
                if (QToolButton *b = fieldButton(m_fields[j].name); b && b->geometry().center().x() < de->position().x())
                    ++position;
            // moveField deletes and remakes every button, including the drag's source, whose
            // exec() is still running, so the move waits for the event loop.
            QTimer::singleShot(0, this, [this, name, area, position] { moveField(name, PivotArea(area), position); });
        }
        de->acceptProposedAction();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
