/*
 * Wraps one SQL text as a prepared Firebird statement and stores its rows. Named ":name"
 * parameters are rewritten to "?" placeholders. prepare() reads the engine's input and output
 * message layouts. bindValues() builds an input message whose types follow the values given and
 * fills it, and execute(), or openCursor() with fetch() or fetchPacked(), runs the statement and
 * decodes output rows. PackedRows keeps fetched rows compactly in large blocks, each value behind
 * a null byte and each blob's contents aside by index, and returns full-size blocks to a
 * process-wide spare store. Calls go prepare, then bind when there are names, then execute or a
 * cursor.
 */
#include "platform/db/SqlStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FbApi.h"
#include "platform/Error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <mutex>

using namespace Firebird;

namespace {

// Character set ids as this code reads them: OCTETS text is handled as bytes, and UTF8 sets the
// bytes-per-character divisor in prepare.
constexpr unsigned CharsetUtf8 = 4;
constexpr unsigned CharsetOctets = 1;
// The engine reports a text column's character set with its collation in the high byte.
unsigned charsetOf(unsigned reported) { return reported & 0xFFu; }
// The longest VARCHAR message slot the engine takes.
constexpr unsigned MaxVarying = 32765;
// ISC_TIME counts ten-thousandths of a second.
constexpr unsigned TimeUnitsPerMs = 10;

// The engine counts days from 17 November 1858, Julian day 2400001; both calendars are the proleptic
// Gregorian, so the count converts without splitting it into year, month and day (a read of 100,000 rows
// with three dates spent a sixth of its own work doing so).
QDate fbToDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + 2400001); }

// decodeTime gives the fraction in ten-thousandths, so dividing by TimeUnitsPerMs drops the last
// digit: a fraction of 1234 becomes 123 ms.
QTime fbToTime(ISC_TIME t)
{
    unsigned h, m, s, f;
    fb::util()->decodeTime(t, &h, &m, &s, &f);
    return QTime(int(h), int(m), int(s), int(f / TimeUnitsPerMs));
}

// Goes through year, month and day with the engine's utility, unlike fbToDate's direct day count.
ISC_DATE dateToFb(const QDate &d) { return fb::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day())); }
ISC_TIME timeToFb(const QTime &t)
{
    // Milliseconds scale up to the engine's unit: 250 ms is sent as 2500.
    return fb::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec()) * TimeUnitsPerMs);
}

// A negative scale on an integer type marks a fixed-point column: NUMERIC(9,2) reported as
// SQL_LONG with scale -2 becomes Decimal. Blob subtype 1 is text, and any type not listed falls
// back to Text.
FieldType classify(unsigned type, int subType, int scale, unsigned charset)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG: return scale < 0 ? FieldType::Decimal : FieldType::Integer;
    case SQL_INT64: return scale < 0 ? FieldType::Decimal : FieldType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldType::Float;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::DateTime;
    case SQL_BOOLEAN: return FieldType::Boolean;
    case SQL_BLOB: return subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    case SQL_TEXT:
    case SQL_VARYING: return charset == CharsetOctets ? FieldType::Bytes : FieldType::Text;
    default: return FieldType::Text;
    }
}

// Reads the whole blob in 32 KB pieces. RESULT_SEGMENT means a segment was longer than the buffer
// and its rest follows on the next call. Any other code ends the loop, and engine errors raise
// through the status wrapper.
QByteArray readBlob(Connection &c, ITransaction *tra, ISC_QUAD id)
{
    return fb::call([&](ThrowStatusWrapper *st) {
        IBlob *blob = c.attachment()->openBlob(st, tra, &id, 0, nullptr);
        QByteArray data;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                data.append(chunk, int(got));
            else
                break;
        }
        blob->close(st);
        return data;
    });
}

// Splits the data into 32 KB segments: 70,000 bytes go as 32768, 32768 and 4464. Empty data makes
// an empty blob. The returned id is what an input message carries in place of the contents.
ISC_QUAD writeBlob(Connection &c, ITransaction *tra, const QByteArray &data)
{
    return fb::call([&](ThrowStatusWrapper *st) {
        ISC_QUAD id;
        IBlob *blob = c.attachment()->createBlob(st, tra, &id, 0, nullptr);
        const int segment = 32768;
        for (qsizetype at = 0; at < data.size(); at += segment)
            blob->putSegment(st, unsigned(qMin<qsizetype>(segment, data.size() - at)), data.constData() + at);
        blob->close(st);
        return id;
    });
}

bool isIdentStart(QChar c) { return c.isLetter() || c == '_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

} // namespace

// Copies the SQL unchanged except that each ":name" becomes "?" and its upper-cased name is
// appended to names in order of appearance, so a name used twice is two parameters. Quoted text
// and comments are copied verbatim, so a colon inside them stays: "A = :id and B = 'x:y'" gives "A
// = ? and B = 'x:y'" with names ["ID"].
QString parseNamedParameters(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A doubled quote inside the quotes is an escaped quote and does not close them. An
        // unclosed quote copies through to the end, as mid clamps.
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            int j = int(sql.indexOf('\n', i));
            if (j < 0) j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int j = int(sql.indexOf(QLatin1String("*/"), i + 2));
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == ':' && i + 1 < n && isIdentStart(sql[i + 1]) && (i == 0 || !isIdentChar(sql[i - 1]))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += '?';
            // The loop's own increment moves past the name's last character.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

SqlStatement::SqlStatement(Connection &connection, const QString &sql, bool namedParameters)
    : m_connection(connection)
{
    // Names are parsed once here; prepare later checks their count against the engine's
    // placeholders.
    m_sql = namedParameters ? parseNamedParameters(sql, &m_names) : sql;
}

SqlStatement::~SqlStatement()
{
    // free can raise a DbError when the engine refuses a close, and a destructor must not throw,
    // so the error is dropped here.
    try {
        free();
    } catch (...) {
    }
    // The shared status object goes last, after everything that could still report through it.
    if (m_status)
        m_status->dispose();
}

// Does nothing when already prepared, so a caller may call it before every run. It throws DbError
// when the name count differs from the engine's placeholders, for example when text taken without
// named parameters still holds "?".
void SqlStatement::prepare(ITransaction *tra)
{
    if (m_stmt)
        return;
    const QByteArray text = m_sql.toUtf8();
    fb::Busy busy;
    fb::call([&](ThrowStatusWrapper *st) {
        // Prefetching metadata lets the describe calls below be answered without further engine
        // round trips.
        m_stmt = m_connection.attachment()->prepare(st, tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                                                    IStatement::PREPARE_PREFETCH_METADATA);
        m_type = m_stmt->getType(st);
        m_describedMeta = m_stmt->getInputMetadata(st);
        m_outMeta = m_stmt->getOutputMetadata(st);
        // The output buffer holds one whole output message, zeroed, and is refilled in place by
        // each execute or fetch.
        m_outBuffer.fill('\0', int(m_outMeta->getMessageLength(st)));
        const unsigned count = m_outMeta->getCount(st);
        m_outCount = count;
        m_described.clear();
        // The described input shapes keep the charset with its collation byte stripped, so
        // bindValues can compare them against value shapes.
        for (unsigned i = 0, n = m_describedMeta->getCount(st); i < n; ++i)
            m_described.append({m_describedMeta->getType(st, i), m_describedMeta->getScale(st, i),
                                m_describedMeta->getLength(st, i), charsetOf(m_describedMeta->getCharSet(st, i))});
        // Forces the next bind to build a layout for this statement rather than reuse one built
        // for an earlier prepare.
        m_built = false;
        m_fields.clear();
        m_slots.clear();
        for (unsigned i = 0; i < count; ++i) {
            FieldInfo f;
            f.name = QString::fromUtf8(m_outMeta->getAlias(st, i));
            // An expression column without an alias has an empty alias, so the field name is used
            // instead.
            if (f.name.isEmpty())
                f.name = QString::fromUtf8(m_outMeta->getField(st, i));
            f.relation = QString::fromUtf8(m_outMeta->getRelation(st, i));
            f.origin = QString::fromUtf8(m_outMeta->getField(st, i));
            const unsigned type = m_outMeta->getType(st, i);
            const unsigned cs = charsetOf(m_outMeta->getCharSet(st, i));
            f.scale = m_outMeta->getScale(st, i);
            f.type = classify(type, m_outMeta->getSubType(st, i), f.scale, cs);
            // The engine reports text length in bytes: a UTF8 VARCHAR(10) reports 40, giving
            // charLength 10.
            if (type == SQL_TEXT || type == SQL_VARYING)
                f.charLength = int(m_outMeta->getLength(st, i) / (cs == CharsetUtf8 ? 4 : 1));
            // Keeps the integer's storage width in bytes: 2, 4 or 8.
            if (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64)
                f.wholeBytes = int(m_outMeta->getLength(st, i));
            f.nullable = m_outMeta->isNullable(st, i);
            m_fields.append(f);
            // Each slot records where the column and its null flag sit in the output message, read
            // by readRow and fetchPacked.
            m_slots.append({m_outMeta->getOffset(st, i), m_outMeta->getNullOffset(st, i), type, m_outMeta->getLength(st, i)});
        }
    });
    if (unsigned(m_names.size()) != unsigned(m_described.size()))
        throw DbError(QStringLiteral("Parâmetros do comando não conferem com o texto: ") + m_sql);
}

// SELECT ... FOR UPDATE counts as a select as well.
bool SqlStatement::isSelect() const { return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd; }

namespace {

// Room for a text parameter: the column's own size when it fits (so one statement keeps one message layout
// while the values change), else the next power of two.
unsigned textRoom(unsigned bytes, const SqlStatement::Shape &described)
{
    // A value that fits in a text column's declared length takes that length: 30 bytes for a
    // VARCHAR(100) column gives 100, so changing values keep one layout.
    if ((described.type == SQL_VARYING || described.type == SQL_TEXT) && bytes <= described.length)
        return qMax(1u, described.length);
    // Otherwise room doubles from 32: 300 bytes gives 512. 20,000 bytes doubles to 32768 and is
    // capped at MaxVarying, giving 32765. A value of 40,000 bytes exceeds the cap and gets exactly
    // 40,000.
    unsigned room = 32;
    while (room < bytes && room < MaxVarying)
        room *= 2;
    return qMin(qMax(room, bytes), qMax(MaxVarying, bytes));
}

} // namespace

// Asks valueOf once per placeholder, in order, so a repeated name is asked for each time it
// occurs.
void SqlStatement::bind(const std::function<QVariant(const QString &)> &valueOf, ITransaction *tra)
{
    if (m_names.isEmpty())
        return;
    QVector<QVariant> values(m_names.size());
    for (int i = 0; i < m_names.size(); ++i)
        values[i] = valueOf(m_names[i]);
    bindValues(values, tra);
}

// given is indexed by placeholder position, and positions past its end count as null. A first pass
// works out each value's shape, the layout is rebuilt only if the shapes changed, and a second
// pass fills the buffer.
void SqlStatement::bindValues(const QVector<QVariant> &given, ITransaction *tra)
{
    if (m_names.isEmpty())
        return;
    // Text goes as text of its own size, numbers as numbers, and the engine converts each to the column's
    // type (so a long LIKE pattern or a date typed as text work). The message layout is built again only
    // when the values' shape changes.
    static const QVariant none;
    // Static so that a reference to it can be returned for a missing value.
    auto valueAt = [&](int i) -> const QVariant & { return i < given.size() ? given[i] : none; };
    QVector<QByteArray> &text = m_text; // texts as they travel, kept from the shape pass for the fill below
    text.resize(m_names.size());
    QVector<Shape> &shape = m_shapeScratch;
    shape.resize(m_described.size());
    // Starts from the described shapes, so null values and blob columns keep the engine's own
    // type.
    std::copy(m_described.cbegin(), m_described.cend(), shape.begin());
    for (int i = 0; i < m_names.size(); ++i) {
        const QVariant &v = valueAt(i);
        Shape &sh = shape[i];
        if (v.isNull() || !v.isValid() || sh.type == SQL_BLOB)
            continue; // described type kept; blobs are filled below
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        // All integer kinds travel as 64-bit integers, and the engine converts them to the
        // column's type.
        case QMetaType::Short: sh = {SQL_INT64, 0, 8, 0}; break;
        case QMetaType::Double:
        case QMetaType::Float: sh = {SQL_DOUBLE, 0, 8, 0}; break;
        case QMetaType::Bool: sh = {SQL_BOOLEAN, 0, 1, 0}; break;
        case QMetaType::QDate: sh = {SQL_TYPE_DATE, 0, 4, 0}; break;
        case QMetaType::QTime: sh = {SQL_TYPE_TIME, 0, 4, 0}; break;
        case QMetaType::QDateTime: sh = {SQL_TIMESTAMP, 0, 8, 0}; break;
        case QMetaType::QByteArray:
            // Byte arrays go as OCTETS text. For a column that is not OCTETS the slot is the
            // value's exact size, at least 1, rather than textRoom's.
            text[i] = v.toByteArray();
            sh = {SQL_VARYING, 0, textRoom(unsigned(text[i].size()), m_described[i]), CharsetOctets};
            if (m_described[i].charset != CharsetOctets)
                sh.length = qMax(1u, unsigned(text[i].size()));
            break;
        default:
            // A Decimal goes as a 64-bit integer scaled by Decimal::Places, its raw() value.
            if (v.userType() == qMetaTypeId<Decimal>()) {
                sh = {SQL_INT64, -Decimal::Places, 8, 0};
            } else {
                // Any other value goes as its UTF-8 text.
                text[i] = v.toString().toUtf8();
                const QByteArray &bytes = text[i];
                sh = {SQL_VARYING, 0, textRoom(unsigned(bytes.size()), m_described[i]), CharsetUtf8};
                // Unless the column's character set is one of the three listed, the slot is the
                // value's exact byte size, at least 1.
                if (m_described[i].charset != CharsetUtf8 && m_described[i].charset != 0 && m_described[i].charset != 3)
                    sh.length = qMax(1u, unsigned(bytes.size()));
            }
        }
    }
    fb::callWith(status(), [&](ThrowStatusWrapper *st) {
        // Binding "abc" and then "abcd" to a VARCHAR(50) parameter gives length 50 both times, so
        // no rebuild happens; a change of value type, such as int then text, rebuilds.
        if (!m_built || shape != m_shape) {
            IMetadataBuilder *builder = m_describedMeta->getBuilder(st);
            for (int i = 0; i < shape.size(); ++i) {
                const unsigned idx = unsigned(i);
                const Shape &sh = shape[i];
                // Positions that keep their described shape are left as the builder copied them.
                if (sh == m_described[i])
                    continue;
                builder->setType(st, idx, sh.type);
                builder->setScale(st, idx, sh.scale);
                if (sh.type == SQL_VARYING)
                    builder->setCharSet(st, idx, sh.charset);
                builder->setLength(st, idx, sh.length);
            }
            IMessageMetadata *meta = builder->getMetadata(st);
            // The builder is released once it has produced the metadata, and any previous input
            // layout is released before being replaced.
            builder->release();
            if (m_inMeta)
                m_inMeta->release();
            m_inMeta = meta;
            m_shape = shape;
            m_built = true;
            // The new buffer is zeroed, and slot offsets are taken from the new layout, not the
            // described one.
            m_inBuffer.fill('\0', int(meta->getMessageLength(st)));
            m_inSlots.clear();
            for (unsigned i = 0; i < unsigned(shape.size()); ++i)
                m_inSlots.append({meta->getOffset(st, i), meta->getNullOffset(st, i), meta->getType(st, i),
                                  meta->getLength(st, i)});
        }
        char *buf = m_inBuffer.data();
        for (int i = 0; i < m_names.size(); ++i) {
            const Slot &slot = m_inSlots[i];
            const QVariant &v = valueAt(i);
            // The engine reads -1 as null and 0 as a value present.
            short *nullFlag = reinterpret_cast<short *>(buf + slot.nullOffset);
            char *p = buf + slot.offset;
            if (v.isNull() || !v.isValid()) {
                *nullFlag = -1;
                continue;
            }
            *nullFlag = 0;
            switch (slot.type) {
            case SQL_INT64:
                // A negative scale here comes only from a Decimal value, since null values never
                // reach this switch and blob positions keep SQL_BLOB.
                if (m_shape[i].scale < 0) {
                    int64_t raw = v.value<Decimal>().raw();
                    std::memcpy(p, &raw, 8);
                } else {
                    int64_t n = v.toLongLong();
                    std::memcpy(p, &n, 8);
                }
                break;
            case SQL_DOUBLE: {
                double d = v.toDouble();
                std::memcpy(p, &d, 8);
                break;
            }
            case SQL_BOOLEAN: *reinterpret_cast<unsigned char *>(p) = v.toBool() ? 1 : 0; break;
            case SQL_TYPE_DATE: {
                ISC_DATE d = dateToFb(v.toDate());
                std::memcpy(p, &d, 4);
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME t = timeToFb(v.toTime());
                std::memcpy(p, &t, 4);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts{dateToFb(dt.date()), timeToFb(dt.time())};
                std::memcpy(p, &ts, 8);
                break;
            }
            case SQL_VARYING: {
                const QByteArray &bytes = text[i];
                // The slot holds a two-byte length followed by the bytes already converted in the
                // shape pass.
                const unsigned short len = static_cast<unsigned short>(qMin<qsizetype>(bytes.size(), slot.length));
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, bytes.constData(), len);
                break;
            }
            case SQL_BLOB: {
                // The blob is written in the statement's own transaction before its id goes into
                // the message. A byte array is sent as is, anything else as UTF-8 text.
                const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                ISC_QUAD id = writeBlob(m_connection, tra, bytes);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default:
                // A described type other than these (only a blob's siblings): sent as null.
                *nullFlag = -1;
            }
        }
    });
}

// The input message is passed only when there are named parameters. The output message is passed
// only when the statement has output columns, and is decoded into returning when one is given.
// Returns the affected record count when countRows is set, otherwise 0 without asking the engine.
quint64 SqlStatement::execute(ITransaction *tra, QVector<QVariant> *returning, bool countRows)
{
    fb::Busy busy;
    return fb::callWith(status(), [&](ThrowStatusWrapper *st) {
        const bool wantsOutput = m_outMeta && m_outCount > 0;
        m_stmt->execute(st, tra, m_names.isEmpty() ? nullptr : m_inMeta, m_names.isEmpty() ? nullptr : m_inBuffer.data(),
                        wantsOutput ? m_outMeta : nullptr, wantsOutput ? m_outBuffer.data() : nullptr);
        if (wantsOutput && returning)
            readRow(tra, *returning);
        return countRows ? quint64(m_stmt->getAffectedRecords(st)) : quint64(0);
    });
}

void SqlStatement::openCursor(ITransaction *tra)
{
    // A previous cursor is closed first, so one statement keeps at most one open cursor.
    closeCursor();
    fb::Busy busy;
    fb::call([&](ThrowStatusWrapper *st) {
        m_cursor = m_stmt->openCursor(st, tra, m_names.isEmpty() ? nullptr : m_inMeta, m_names.isEmpty() ? nullptr : m_inBuffer.data(), m_outMeta, 0);
    });
}

// Decodes the row fetchNext just placed in the output buffer; returns false at the end of the
// data.
bool SqlStatement::fetch(ITransaction *tra, QVector<QVariant> &values)
{
    if (!fetchNext())
        return false;
    readRow(tra, values);
    return true;
}

namespace {

// One column's value from its bytes in a message (a VARCHAR as length and bytes, a CHAR as its full slot).
QVariant decodeValue(unsigned type, FieldType kind, int scale, const char *p, unsigned length)
{
    switch (type) {
    // CHAR values arrive padded to full width: CHAR(5) holding "ab" arrives as "ab   " and returns
    // "ab". OCTETS keeps every byte.
    case SQL_TEXT: {
        if (kind == FieldType::Bytes)
            return QByteArray(p, int(length));
        int end = int(length);
        while (end > 0 && p[end - 1] == ' ')
            --end;
        return QString::fromUtf8(p, end);
    }
    // A VARCHAR slot starts with a two-byte length, and length is not used here.
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, 2);
        return kind == FieldType::Bytes ? QVariant(QByteArray(p + 2, len)) : QVariant(QString::fromUtf8(p + 2, len));
    }
    // A negative scale hands the raw integer and the scale to Decimal::fromScaled; otherwise the
    // plain integer is returned.
    case SQL_SHORT: {
        int16_t v; std::memcpy(&v, p, 2);
        return scale < 0 ? QVariant::fromValue(Decimal::fromScaled(v, scale)) : QVariant(int(v));
    }
    case SQL_LONG: {
        int32_t v; std::memcpy(&v, p, 4);
        return scale < 0 ? QVariant::fromValue(Decimal::fromScaled(v, scale)) : QVariant(int(v));
    }
    case SQL_INT64: {
        int64_t v; std::memcpy(&v, p, 8);
        return scale < 0 ? QVariant::fromValue(Decimal::fromScaled(v, scale)) : QVariant(qint64(v));
    }
    // FLOAT is widened to double, so every floating value comes back as a double.
    case SQL_FLOAT: { float v; std::memcpy(&v, p, 4); return double(v); }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: { double v; std::memcpy(&v, p, 8); return v; }
    case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, 4); return fbToDate(d); }
    case SQL_TYPE_TIME: { ISC_TIME t; std::memcpy(&t, p, 4); return fbToTime(t); }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts; std::memcpy(&ts, p, 8);
        return QDateTime(fbToDate(ts.timestamp_date), fbToTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN: return bool(*reinterpret_cast<const unsigned char *>(p));
    // An unhandled type gives an invalid QVariant, read like a null.
    default: return {};
    }
}

// Bytes a fixed-size value takes in a packed row; text and blobs are handled apart.
unsigned fixedSize(unsigned type)
{
    switch (type) {
    case SQL_BOOLEAN: return 1;
    case SQL_SHORT: return 2;
    case SQL_LONG:
    case SQL_FLOAT:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME: return 4;
    case SQL_INT64:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
    case SQL_TIMESTAMP: return 8;
    // Zero for text, blobs and unknown types: fetchPacked writes no value bytes for an unknown
    // type.
    default: return 0;
    }
}

// Copies the blob id out of the message and reads the whole contents at once. Text blobs are
// decoded as UTF-8 and others returned as bytes.
QVariant blobValue(Connection &c, ITransaction *tra, const char *p, FieldType kind)
{
    ISC_QUAD id;
    std::memcpy(&id, p, sizeof id);
    QByteArray data = readBlob(c, tra, id);
    return kind == FieldType::TextBlob ? QVariant(QString::fromUtf8(data)) : QVariant(data);
}

} // namespace

// Decodes the output buffer as last filled by execute or fetchNext. Each non-null blob is read
// from the engine right away, within tra.
void SqlStatement::readRow(ITransaction *tra, QVector<QVariant> &values)
{
    values.resize(m_fields.size());
    const char *buf = m_outBuffer.constData();
    for (int i = 0; i < m_fields.size(); ++i) {
        const Slot &slot = m_slots[i];
        if (*reinterpret_cast<const short *>(buf + slot.nullOffset)) {
            values[i] = QVariant();
            continue;
        }
        const char *p = buf + slot.offset;
        const FieldInfo &f = m_fields[i];
        values[i] = slot.type == SQL_BLOB ? blobValue(m_connection, tra, p, f.type)
                                          : decodeValue(slot.type, f.type, f.scale, p, slot.length);
    }
}

// Created on first use and reused by bind, execute and fetch; the destructor disposes it.
IStatus *SqlStatement::status()
{
    if (!m_status)
        m_status = fb::master()->getStatus();
    return m_status;
}

// Any result other than OK, meaning the end of the data, closes the cursor, so later calls return
// false without reaching the engine. Engine errors raise through the status.
bool SqlStatement::fetchNext()
{
    if (!m_cursor)
        return false;
    const int rc = fb::callWith(status(), [&](ThrowStatusWrapper *st) { return m_cursor->fetchNext(st, m_outBuffer.data()); });
    if (rc != IStatus::RESULT_OK) {
        closeCursor();
        return false;
    }
    return true;
}

// One column per output field, for PackedRows::setColumns. Valid only after prepare, as it reads
// the prepared slots.
QVector<PackedRows::Column> SqlStatement::packedColumns() const
{
    QVector<PackedRows::Column> columns;
    columns.reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        columns.append({m_slots[i].type, m_fields[i].type, m_fields[i].scale, m_slots[i].length});
    return columns;
}

// A packed row holds, column by column, a byte that says null or not, then the value: text as a length and
// its bytes (a CHAR without its padding), a blob as the index of its contents, anything else as the
// engine's bytes.
const char *SqlStatement::fetchPacked(ITransaction *tra, PackedRows &rows)
{
    // rows must have been set up from this statement's packedColumns(), since each column is
    // packed by index from this statement's slots.
    if (!fetchNext())
        return nullptr;
    const QVector<PackedRows::Column> &columns = rows.columns();
    const char *buf = m_outBuffer.constData();
    // Reserving the largest possible row means a row never spans two blocks, and commit then takes
    // only the bytes used.
    char *out = rows.reserve(rows.maxRowBytes());
    char *at = out;
    for (int i = 0; i < columns.size(); ++i) {
        const Slot &slot = m_slots[i];
        if (*reinterpret_cast<const short *>(buf + slot.nullOffset)) {
            *at++ = 0;
            continue;
        }
        *at++ = 1;
        const char *p = buf + slot.offset;
        switch (slot.type) {
        case SQL_TEXT: {
            // A CHAR keeps its slot's full width minus trailing spaces: CHAR(10) holding "abc"
            // packs as a 2-byte length of 3 and 3 bytes.
            unsigned short len = static_cast<unsigned short>(slot.length);
            if (columns[i].field != FieldType::Bytes)
                while (len > 0 && p[len - 1] == ' ')
                    --len;
            std::memcpy(at, &len, 2);
            std::memcpy(at + 2, p, len);
            at += 2 + len;
            break;
        }
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, p, 2);
            // A VARCHAR is copied with its own length prefix: 2 + len bytes.
            std::memcpy(at, p, 2u + len);
            at += 2 + len;
            break;
        }
        case SQL_BLOB: {
            // The blob's contents go into the rows' blob list, and the row keeps only the index.
            const int index = rows.addBlob(blobValue(m_connection, tra, p, columns[i].field));
            std::memcpy(at, &index, sizeof index);
            at += sizeof index;
            break;
        }
        default:
            // Sizes known at compile time, so each copy is a move of a register, not a call.
            switch (fixedSize(slot.type)) {
            case 1: *at = *p; at += 1; break;
            case 2: std::memcpy(at, p, 2); at += 2; break;
            case 4: std::memcpy(at, p, 4); at += 4; break;
            case 8: std::memcpy(at, p, 8); at += 8; break;
            default: break;
            }
        }
    }
    // commit returns where the row starts and moves the block past it.
    return rows.commit(size_t(at - out));
}

// ---- PackedRows ----------------------------------------------------------------------------------------

void PackedRows::setColumns(QVector<Column> columns)
{
    // Stored rows follow the old column layout, so they are dropped before the layout changes.
    clear();
    m_columns = std::move(columns);
    m_maxRow = 0;
    for (const Column &c : std::as_const(m_columns)) {
        // Each column counts its null byte plus its largest value. With a 4-byte int, INTEGER, a
        // 20-byte VARCHAR and a BLOB give (1+4)+(1+2+20)+(1+4) = 33 bytes.
        m_maxRow += 1;
        if (c.type == SQL_TEXT || c.type == SQL_VARYING)
            m_maxRow += 2 + c.length;
        else if (c.type == SQL_BLOB)
            m_maxRow += sizeof(int);
        else
            m_maxRow += fixedSize(c.type);
    }
}

namespace {

// The first block of a list is small; later blocks are the size the spare store holds.
constexpr size_t FirstBlockBytes = 16 * 1024;
constexpr size_t BlockBytes = 256 * 1024;
// Blocks a closed list gave back, for the next list to fill. A large list read again (a register reopened,
// refiltered, printed) then writes into memory that is already mapped, instead of faulting in fresh pages
// and unmapping them again when it closes; what the store may hold is bounded.
constexpr size_t SpareBlocks = 64; // 16 MB
// Guarded by a mutex, as lists on any thread take blocks from it and give them back.
struct SpareStore
{
    std::mutex lock;
    std::vector<std::unique_ptr<char[]>> blocks;
};
SpareStore &spares()
{
    static auto *store = new SpareStore; // never destroyed: lists closing during exit still find it
    return *store;
}

} // namespace

// Only full-size blocks go back to the store, and only while it holds fewer than SpareBlocks. The
// small first block and oversized blocks are freed. Row pointers handed out before this no longer
// hold.
void PackedRows::clear()
{
    if (!m_blocks.empty()) {
        SpareStore &store = spares();
        std::lock_guard guard(store.lock);
        for (Block &b : m_blocks)
            if (b.size == BlockBytes && store.blocks.size() < SpareBlocks)
                store.blocks.push_back(std::move(b.data));
    }
    m_blocks.clear();
    m_blobs.clear();
    m_blockSize = m_used = 0;
    m_pending = nullptr;
}

char *PackedRows::reserve(size_t bytes)
{
    // A new block starts when the request does not fit in the rest of the current one, and that
    // unused tail is left empty.
    if (m_blocks.empty() || m_used + bytes > m_blockSize) {
        // Blocks large enough for many rows; the first one small, so a short list stays small.
        m_blockSize = std::max(m_blocks.empty() ? FirstBlockBytes : BlockBytes, bytes);
        std::unique_ptr<char[]> block;
        if (m_blockSize == BlockBytes) {
            SpareStore &store = spares();
            std::lock_guard guard(store.lock);
            if (!store.blocks.empty()) {
                block = std::move(store.blocks.back());
                store.blocks.pop_back();
            }
        }
        if (!block)
            block = std::make_unique_for_overwrite<char[]>(m_blockSize);
        m_blocks.push_back({std::move(block), m_blockSize});
        m_used = 0;
    }
    // m_used does not move here; only commit advances it, by the bytes the row really took.
    m_pending = m_blocks.back().data.get() + m_used;
    return m_pending;
}

const char *PackedRows::commit(size_t used)
{
    const char *row = m_pending;
    // For example, a 33-byte row advances m_used by 34.
    m_used += (used + 1) & ~size_t(1); // rows start on even addresses: the dataset tags them with the low bit
    m_pending = nullptr;
    return row;
}

int PackedRows::addBlob(QVariant value)
{
    // The returned index is what fetchPacked stores in the row in place of the contents.
    m_blobs.append(std::move(value));
    return int(m_blobs.size()) - 1;
}

// Reads one field and moves at past it. A null field takes only its flag byte. For text, size
// includes the 2-byte length prefix.
PackedRows::Field PackedRows::fieldAt(const char *&at, qsizetype column) const
{
    Field f;
    f.null = *at++ == 0;
    f.data = at;
    if (f.null)
        return f;
    switch (m_columns[column].type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, at, 2);
        f.size = 2u + len;
        break;
    }
    case SQL_BLOB: f.size = sizeof(int); break;
    default: f.size = fixedSize(m_columns[column].type);
    }
    at += f.size;
    return f;
}

// Fields are laid out back to back, so each one's position follows from walking the fields before
// it.
void PackedRows::split(const char *row, std::vector<Field> &fields) const
{
    fields.resize(size_t(m_columns.size()));
    const char *at = row;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        fields[size_t(i)] = fieldAt(at, i);
}

QVariant PackedRows::value(int column, const Field &field) const
{
    if (field.null)
        return {};
    const Column &c = m_columns[column];
    switch (c.type) {
    case SQL_TEXT:
    // Packed CHAR and VARCHAR both carry a length prefix, so both decode as VARYING.
    case SQL_VARYING: return decodeValue(SQL_VARYING, c.field, c.scale, field.data, field.size - 2);
    case SQL_BLOB: {
        int index;
        std::memcpy(&index, field.data, sizeof index);
        return m_blobs[index];
    }
    default: return decodeValue(c.type, c.field, c.scale, field.data, c.length);
    }
}

// Gives an integer column's raw value and scale without building a Decimal, and returns false for
// other types. The field must not be null, as its bytes are read unchecked.
bool PackedRows::integer(int column, const Field &field, qint64 *value, int *scale) const
{
    const Column &c = m_columns[column];
    switch (c.type) {
    case SQL_SHORT: { int16_t v; std::memcpy(&v, field.data, 2); *value = v; break; }
    case SQL_LONG: { int32_t v; std::memcpy(&v, field.data, 4); *value = v; break; }
    case SQL_INT64: { int64_t v; std::memcpy(&v, field.data, 8); *value = v; break; }
    default: return false;
    }
    *scale = c.scale;
    return true;
}

// Decodes every column of one packed row into values, resizing values to the column count.
void PackedRows::unpack(const char *row, QVector<QVariant> &values) const
{
    values.resize(m_columns.size());
    const char *at = row;
    for (int i = 0; i < m_columns.size(); ++i)
        values[i] = value(i, fieldAt(at, i));
}

void SqlStatement::closeCursor()
{
    if (!m_cursor)
        return;
    // The member is cleared first, so a failed close leaves no pointer to a cursor already handed
    // back.
    IResultSet *c = m_cursor;
    m_cursor = nullptr;
    try {
        fb::call([&](ThrowStatusWrapper *st) { c->close(st); });
    } catch (const DbError &) {
        // When the engine refuses the close, the interface is released so it is not kept.
        c->release();
    }
}

void SqlStatement::free()
{
    closeCursor();
    // Every metadata interface is released, and m_stmt is cleared, so a later prepare prepares the
    // text again.
    if (m_inMeta) { m_inMeta->release(); m_inMeta = nullptr; }
    if (m_describedMeta) { m_describedMeta->release(); m_describedMeta = nullptr; }
    m_built = false;
    if (m_outMeta) { m_outMeta->release(); m_outMeta = nullptr; }
    if (m_stmt) {
        IStatement *s = m_stmt;
        m_stmt = nullptr;
        try {
            fb::call([&](ThrowStatusWrapper *st) { s->free(st); });
        } catch (const DbError &) {
            s->release();
        }
    }
}
