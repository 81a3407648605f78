/*
 * Holds the rows of one SELECT run through a Connection and lets screens browse, filter, sort and
 * edit them, writing edits back to one base table. open() prepares the statement and reads a first
 * page of rows as packed records, which are m_rows entries tagged with the low bit; later pages
 * are fetched on demand, and rowAt() unpacks a record into an owned QVariant vector the first time
 * it is touched. m_view lists the buffer indexes that pass the filters, in sort order, and
 * m_current is a position in m_view. edit(), append() and insert() enter an editing state,
 * setValue() coerces values and records changes, and post() runs writeRow(), which builds and
 * caches INSERT statements or a locked check followed by an UPDATE, using writeLayout(); cancel()
 * and remove() undo or delete. Field is a thin handle of dataset and column index that reads and
 * writes the current row.
 */
#include "platform/db/Dataset.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include "platform/db/Connection.h"
#include "platform/db/FbApi.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <mutex>

using namespace Firebird;

namespace {

// Builds the out-of-range message from the field's width; a 2-byte column, for example, names the
// bounds -32768 and 32767.
QString wholeRangeMessage(const FieldInfo &f, const QString &typed)
{
    const auto [least, greatest] = Dataset::wholeRange(f);
    return QStringLiteral("O número %1 não cabe no campo %2: informe um número inteiro de %3 a %4.")
        .arg(typed, f.name)
        .arg(least)
        .arg(greatest);
}

// True for an optional single sign followed by at least one digit and nothing else: "+12" and "-7"
// pass, while "-", "" and "1,5" do not. coerce() uses it to tell a number too long for qint64
// apart from text that is no number at all.
bool isWholeNumberText(const QString &t)
{
    const qsizetype start = t.startsWith('-') || t.startsWith('+') ? 1 : 0;
    if (t.size() <= start)
        return false;
    for (qsizetype i = start; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}

// A whole number the column cannot hold is refused: cut to the column's width it would keep only its low bits.
void checkWholeRange(const FieldInfo &f, qint64 n)
{
    // Example: a 2-byte column refuses 40000, since its range is -32768 to 32767.
    const auto [least, greatest] = Dataset::wholeRange(f);
    if (n < least || n > greatest)
        throw Error(wholeRangeMessage(f, QString::number(n)));
}

// Wraps an identifier in double quotes and doubles any quote inside it, so the name a"b becomes
// "a""b".
QString quoted(const QString &identifier) { return '"' + QString(identifier).replace('"', QLatin1String("\"\"")) + '"'; }

// Tries each format in turn on the trimmed text and returns the first valid date, or an invalid
// QDate when none fits.
QDate parseDate(const QString &s)
{
    const QString t = s.trimmed();
    for (const char *fmt : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy", "dd.MM.yyyy"}) {
        QDate d = QDate::fromString(t, QLatin1String(fmt));
        if (d.isValid()) {
            // QDate::fromString reads a two-digit year with base year 1900, so years 1900 to 1949
            // read this way move up a century to 2000 to 2049.
            if (QLatin1String(fmt) == QLatin1String("dd/MM/yy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The first format that yields a valid time wins, and seconds with milliseconds are tried last.
// Empty or unmatched text gives an invalid QTime, which coerce() turns into an error.
QTime parseTime(const QString &s)
{
    const QString t = s.trimmed();
    for (const char *fmt : {"hh:mm:ss", "hh:mm", "h:mm", "hh:mm:ss.zzz"}) {
        QTime v = QTime::fromString(t, QLatin1String(fmt));
        if (v.isValid())
            return v;
    }
    return {};
}

// The row lists of a large list that closed, kept empty for the next large list to grow into: their memory
// is already mapped, as with the row blocks (see PackedRows).
constexpr qsizetype SpareListLimit = qsizetype(1) << 21;
// Shared by every dataset: one spare list of each kind, guarded by lock, each holding at most one
// emptied allocation.
struct SpareLists
{
    std::mutex lock;
    QVector<quintptr> rows;
    QVector<int> view;
};
SpareLists &spareLists()
{
    static auto *lists = new SpareLists; // never destroyed: lists closing during exit still find it
    return *lists;
}

// Called when a list is full. When the spare has more room, the list's entries are copied into the
// spare, the two swap, and the spare is left empty, so the list skips the reallocations between
// its own size and the spare's capacity. A spare no larger than the list is left where it is.
template <typename T>
void growInto(QVector<T> &list, QVector<T> &spare)
{
    if (spare.capacity() <= list.capacity())
        return;
    spare.append(list);
    list.swap(spare);
    spare = QVector<T>();
}

// Keeps a closing list's allocation when it is larger than the spare's and holds at most
// SpareListLimit (2^21) elements. For example, a list of capacity 100000 over an empty spare is
// cleared and swapped in, and the old spare's empty vector goes back to the list. Larger lists are
// freed as usual.
template <typename T>
void giveBack(QVector<T> &list, QVector<T> &spare)
{
    if (list.capacity() <= spare.capacity() || list.capacity() > SpareListLimit)
        return;
    list.clear();
    list.swap(spare);
}

} // namespace

// ---- Field ---------------------------------------------------------------------------------------------

const FieldInfo &Field::info() const { return m_ds->m_fields[m_index]; }
// Reads through the dataset, so a Field always shows the current row of its dataset, not the row
// it was made on.
QVariant Field::value() const { return m_ds->value(m_index); }
bool Field::isNull() const { return value().isNull(); }

// A null value gives empty text. Decimals and floats show a comma as the decimal separator, floats
// with up to 15 significant digits; binary columns are read as UTF-8, and other types go through
// displayText().
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (info().type) {
    case FieldType::Decimal: return v.value<Decimal>().toString().replace('.', ',');
    case FieldType::Float: return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    case FieldType::BinaryBlob:
    case FieldType::Bytes: return QString::fromUtf8(v.toByteArray());
    default: return Dataset::displayText(v, info().type);
    }
}

int Field::asInteger() const { return int(asLargeInt()); }

// A null value reads as 0, a Decimal gives its whole part through toScaled(0), and anything
// QVariant cannot turn into a qint64 throws.
qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toScaled(0);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return n;
}

// A null value gives a default-constructed Decimal; other values are parsed from their text and
// throw when that fails.
Decimal Field::asDecimal() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    if (auto d = Decimal::parse(v.toString()))
        return *d;
    throw Error(QStringLiteral("'%1' is not a valid float").arg(v.toString()));
}

// There is no null check here: a null value gives QVariant's 0.0.
double Field::asFloat() const
{
    const QVariant v = value();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

// Accepts a stored date-time (its date part is taken), text in the parseDate() formats, or a date;
// anything else goes through QVariant's own conversion.
QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return parseDate(v.toString());
    return v.toDate();
}

// A plain date becomes the start of that day in local time.
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// Text comes out as its UTF-8 bytes.
QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

bool Field::asBoolean() const { return value().toBool(); }
// These go through the dataset, so every write meets its editing-state, read-only and coercion
// checks.
void Field::setValue(const QVariant &v) { m_ds->setValue(m_index, v); }
bool Field::isReadOnly() const { return m_ds->isFieldReadOnly(m_index); }
bool Field::isRequired() const { return m_ds->isFieldRequired(m_index); }

// ---- Dataset -------------------------------------------------------------------------------------------

namespace {
// Every Dataset alive in the process, added in the constructor and removed in the destructor, so
// that cancelEveryEdit() can reach them all.
struct LiveDatasets
{
    std::mutex lock;
    QSet<Dataset *> all;
};
// Never destroyed: a dataset may outlive the others' static destruction.
LiveDatasets &liveDatasets()
{
    static auto *live = new LiveDatasets;
    return *live;
}
} // namespace

Dataset::Dataset(Connection *connection, QObject *parent) : QObject(parent)
{
    {
        std::lock_guard guard(liveDatasets().lock);
        liveDatasets().all.insert(this);
    }
    setConnection(connection);
}

// Leaves the live set first so cancelEveryEdit() no longer picks this dataset. It then closes
// without signals, swallowing any exception, and drops the connection's listener. clearRows() runs
// again to cover a close() that threw before the rows were freed.
Dataset::~Dataset()
{
    {
        std::lock_guard guard(liveDatasets().lock);
        liveDatasets().all.remove(this);
    }
    blockSignals(true); // listeners may already be gone
    try {
        close();
    } catch (...) {
    }
    if (m_connection)
        m_connection->removeCloseListener(this);
    clearRows();
}

// A change of connection closes the dataset on the old one first. The listener, keyed by this
// pointer so that removeCloseListener() can find it, makes a close of the new connection close
// this dataset too.
void Dataset::setConnection(Connection *connection)
{
    if (connection == m_connection)
        return;
    close();
    if (m_connection)
        m_connection->removeCloseListener(this);
    m_connection = connection;
    if (m_connection)
        m_connection->addCloseListener(this, [this] { close(); });
}

// Changing the SQL closes the dataset, so open() must be called again; parameters set earlier are
// kept.
void Dataset::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

// Appends the text as a new line, so a query can be built line by line; this also closes the
// dataset.
void Dataset::addSql(const QString &line)
{
    close();
    if (!m_sql.isEmpty())
        m_sql += '\n';
    m_sql += line;
}

// Names are stored upper-cased, so setParam("id") and setParam("ID") set the same parameter.
// open() looks values up by the names the statement hands to its binder.
void Dataset::setParam(const QString &name, const QVariant &value) { m_params.insert(name.toUpper(), value); }

// Names found in the current SQL, each listed once, in the order parseNamedParameters() gives
// them.
QStringList Dataset::paramNames() const
{
    QStringList names;
    parseNamedParameters(m_sql, &names);
    names.removeDuplicates();
    return names;
}

// Does nothing when already active. Inside an explicit Transaction the cursor uses that
// transaction's handle; otherwise the dataset starts and owns a read transaction, which
// releaseCursor() ends. A statement that returns no rows is refused.
void Dataset::open()
{
    if (isActive())
        return;
    if (!m_connection)
        throw DbError(QStringLiteral("Consulta sem conexão com o banco de dados"));
    if (m_sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("Consulta sem comando SQL"));
    m_connection->ensureOpen();
    Transaction *explicitTra = m_connection->activeTransaction();
    m_ownsReadTra = explicitTra == nullptr;
    m_readTra = explicitTra ? explicitTra->handle() : m_connection->startReadTransaction();
    try {
        m_stmt = std::make_unique<SqlStatement>(*m_connection, m_sql);
        m_stmt->prepare(m_readTra);
        if (!m_stmt->isSelect())
            throw DbError(QStringLiteral("O comando não retorna linhas: ") + m_sql);
        m_stmt->bind([this](const QString &n) { return m_params.value(n); }, m_readTra);
        m_stmt->openCursor(m_readTra);
    } catch (...) {
        // Any failure while preparing, binding or opening frees the statement and ends the owned
        // read transaction before the error is rethrown.
        releaseCursor();
        throw;
    }
    // The column list, packed layout, upper-cased names and write layout are all rebuilt, since
    // new SQL may bring other columns.
    m_fields = m_stmt->fields();
    clearRows();
    m_store.setColumns(m_stmt->packedColumns());
    m_upperNames.clear();
    for (const FieldInfo &f : std::as_const(m_fields))
        m_upperNames.append(f.name.toUpper());
    m_layout = {};
    m_view.clear();
    clearModified();
    m_allFetched = false;
    m_state = State::Browse;
    // Rows read inside an explicit transaction are read at once: the cursor must not outlive it. A sorted
    // dataset needs every row before it can say which comes first.
    fetchRows(explicitTra || !m_sort.isEmpty() ? -1 : m_fetchSize);
    // The current row is the first visible row, or -1 when no row passes the filters.
    sortView();
    m_current = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    ++m_revision;
    Q_EMIT reset();
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentChanged(m_current);
}

// Frees the server cursor and, when this dataset started the read transaction, commits it; if that
// commit fails, the handle is only released. A borrowed explicit transaction is left running. No
// more rows can be fetched afterwards, so m_allFetched becomes true.
void Dataset::releaseCursor()
{
    if (m_stmt)
        m_stmt->free();
    if (m_readTra && m_ownsReadTra) {
        ITransaction *t = m_readTra;
        m_readTra = nullptr;
        try {
            fb::call([&](ThrowStatusWrapper *st) { t->commit(st); });
        } catch (const DbError &) {
            t->release();
        }
    }
    m_readTra = nullptr;
    m_allFetched = true;
}

// Returns early only when the dataset is inactive and holds no statement, so a statement left
// behind by a failed open() is still released. Rows, the packed store, the view and the cached
// write statements all go, and the allocations of the row and view lists may move to the spare
// lists. Signals fire only if the dataset had been active.
void Dataset::close()
{
    if (m_state == State::Inactive && !m_stmt)
        return;
    releaseCursor();
    m_stmt.reset();
    m_writes.clear();
    clearRows();
    m_store.clear();
    m_layout = {};
    m_view.clear();
    {
        SpareLists &spare = spareLists();
        std::lock_guard guard(spare.lock);
        giveBack(m_rows, spare.rows);
        giveBack(m_view, spare.view);
    }
    m_fields.clear();
    clearModified();
    m_saved.clear();
    m_current = -1;
    m_eof = m_bof = true;
    const bool wasActive = m_state != State::Inactive;
    m_state = State::Inactive;
    if (wasActive) {
        ++m_revision;
        Q_EMIT reset();
        Q_EMIT stateChanged(m_state);
    }
}

// Runs m_sql as a command through the connection with the dataset's parameters. The dataset is
// closed first and holds no rows afterwards.
quint64 Dataset::execute()
{
    if (!m_connection)
        throw DbError(QStringLiteral("Consulta sem conexão com o banco de dados"));
    close();
    return m_connection->execute(m_sql, m_params);
}

// Saves any pending edit, reopens, then moves back to the row whose key values match the old
// current row. With no keys, no current row, or a row that is gone, the first row stays current.
void Dataset::refresh()
{
    requireActive();
    if (isEditing())
        post();
    const QStringList keys = keyFields();
    QVariantList keyValues;
    if (m_current >= 0)
        for (const QString &k : keys)
            keyValues.append(value(k));
    close();
    open();
    if (!keyValues.isEmpty())
        locate(keys, keyValues);
}

// A negative count reads to the end. count counts only rows that pass the filters, so with a
// filter that rejects most rows one page may read many more records from the cursor. Returns how
// many rows were added to the view.
int Dataset::fetchRows(int count)
{
    if (m_allFetched || !m_stmt)
        return 0;
    int added = 0;
    const int firstView = int(m_view.size());
    while (count < 0 || added < count) {
        // fetchPacked() returns the record as stored in m_store. A null pointer means the cursor
        // is exhausted, which releases the cursor and sets m_allFetched.
        const char *packed = m_stmt->fetchPacked(m_readTra, m_store);
        if (!packed) {
            releaseCursor();
            break;
        }
        // Packed records are at least 2-byte aligned, which leaves bit 0 free to tag them as not
        // yet unpacked; rowAt() relies on this tag.
        Q_ASSERT((quintptr(packed) & 1) == 0);
        growListsFromSpare();
        m_rows.append(quintptr(packed) | 1);
        if (passesFilters(int(m_rows.size()) - 1)) {
            m_view.append(int(m_rows.size()) - 1);
            ++added;
        }
    }
    // Nothing is signalled while inactive. open() sets Browse before its first fetch, so that
    // fetch does signal.
    if (added > 0 && m_state != State::Inactive) {
        ++m_revision;
        Q_EMIT rowsAppended(firstView, firstView + added - 1);
    }
    return added;
}

bool Dataset::fetchMore()
{
    requireActive();
    return fetchRows(m_fetchSize) > 0;
}

void Dataset::fetchAll()
{
    requireActive();
    fetchRows(-1);
}

// Counts only rows that pass the filters, and reads every remaining row from the cursor to do so.
// A closed dataset gives 0.
int Dataset::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return int(m_view.size());
}

void Dataset::requireActive() const
{
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Dataset::requireRow() const
{
    requireActive();
    if (m_current < 0)
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

void Dataset::requireEditing() const
{
    requireActive();
    if (!isEditing())
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
}

void Dataset::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

// Any pending edit is posted first; if that post throws, the current row does not change. force
// signals again even when row equals the current one, and -1 means no current row.
void Dataset::moveTo(int row, bool force)
{
    if (isEditing())
        post();
    if (row == m_current && !force)
        return;
    m_current = row;
    Q_EMIT currentChanged(m_current);
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::first()
{
    requireActive();
    m_bof = true;
    m_eof = m_view.isEmpty();
    moveTo(m_view.isEmpty() ? -1 : 0);
}

// At the end of the view one more page is fetched before giving up. m_eof becomes true only after
// a move past the last row fails, not on reaching that row.
void Dataset::next()
{
    requireActive();
    if (isEditing())
        post();
    if (m_current + 1 >= m_view.size() && !m_allFetched)
        fetchRows(m_fetchSize);
    if (m_current + 1 < m_view.size()) {
        m_bof = false;
        m_eof = false;
        moveTo(m_current + 1);
    } else {
        m_eof = true;
    }
}

// m_bof becomes true only after a move before the first row is tried. At the first row moveTo() is
// not called, so no pending edit is posted.
void Dataset::prior()
{
    requireActive();
    if (m_current > 0) {
        m_eof = false;
        m_bof = false;
        moveTo(m_current - 1);
    } else {
        m_bof = true;
    }
}

// Reads all remaining rows first. On an empty view, moveTo(-1) leaves no current row.
void Dataset::last()
{
    requireActive();
    if (isEditing())
        post();
    fetchAll();
    m_eof = true;
    m_bof = m_view.isEmpty();
    moveTo(int(m_view.size()) - 1);
}

// Fetches page by page until the row is loaded or the cursor ends. A row outside the view,
// including a negative one, is ignored without error.
void Dataset::setRecNo(int row)
{
    requireActive();
    while (row >= m_view.size() && !m_allFetched)
        fetchRows(m_fetchSize);
    if (row < 0 || row >= m_view.size())
        return;
    m_bof = row == 0;
    m_eof = false;
    moveTo(row);
}

bool Dataset::locate(const QString &field, const QVariant &value, bool caseInsensitive)
{
    return locate(QStringList{field}, QVariantList{value}, caseInsensitive);
}

// Values are first coerced to each field's type, so "12" finds an integer 12, while bad text or an
// unknown field throws. A missing value becomes null and matches only null. The search starts at
// the first row, not the current one, and fetches further pages while nothing matches.
bool Dataset::locate(const QStringList &fields, const QVariantList &values, bool caseInsensitive)
{
    requireActive();
    QVector<int> idx;
    QVariantList wanted;
    for (int i = 0; i < fields.size(); ++i) {
        const int f = fieldIndex(fields[i]);
        if (f < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(fields[i]));
        idx.append(f);
        wanted.append(coerce(f, values.value(i)));
    }
    auto matches = [&](int viewRow) {
        const auto &row = rowAt(m_view[viewRow]);
        for (int i = 0; i < idx.size(); ++i) {
            const QVariant &have = row[idx[i]];
            const QVariant &want = wanted[i];
            // A null value matches only null.
            if (have.isNull() || want.isNull()) {
                if (have.isNull() != want.isNull())
                    return false;
                continue;
            }
            // Text honours caseInsensitive; every other type needs exact QVariant equality.
            if (have.typeId() == QMetaType::QString) {
                if (have.toString().compare(want.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0)
                    return false;
            } else if (have != want) {
                return false;
            }
        }
        return true;
    };
    // Ends when a match is found, or when the view is exhausted with nothing left to fetch.
    for (int r = 0;; ++r) {
        if (r >= m_view.size()) {
            if (m_allFetched || fetchRows(m_fetchSize) == 0) {
                if (r >= m_view.size())
                    return false;
            }
        }
        if (r < m_view.size() && matches(r)) {
            m_bof = r == 0;
            m_eof = false;
            moveTo(r);
            return true;
        }
    }
}

// Case-insensitive linear search; when two columns share a name, the first one wins.
int Dataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field Dataset::fieldByName(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, i);
}

QVariant Dataset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return value(i);
}

// Unpacks a tagged record on first access and stores the owning pointer in its place, so later
// reads and edits share one vector. Example: an entry of 0x1001 points to packed data at 0x1000,
// and after the call it holds the address of a new QVector<QVariant> with the tag bit clear. This
// changes the buffer even when called from const methods.
QVector<QVariant> &Dataset::rowAt(int bufferRow) const
{
    quintptr &row = m_rows[bufferRow];
    if (row & 1) {
        auto values = std::make_unique<QVector<QVariant>>();
        m_store.unpack(reinterpret_cast<const char *>(row & ~quintptr(1)), *values);
        row = quintptr(values.release());
    }
    return *reinterpret_cast<QVector<QVariant> *>(row);
}

// Looks at the spare lists only when one of the lists is full, so most appends skip the mutex.
void Dataset::growListsFromSpare()
{
    if (m_rows.size() < m_rows.capacity() && m_view.size() < m_view.capacity())
        return;
    SpareLists &spare = spareLists();
    std::lock_guard guard(spare.lock);
    growInto(m_rows, spare.rows);
    growInto(m_view, spare.view);
}

// unique_ptr keeps the vector from leaking if append() throws, and ownership passes to m_rows only
// once the append succeeds. Rows added here are untagged (bit 0 clear).
void Dataset::appendRow(QVector<QVariant> values)
{
    growListsFromSpare();
    auto owned = std::make_unique<QVector<QVariant>>(std::move(values));
    m_rows.append(quintptr(owned.get()));
    owned.release();
}

// Deletes only the unpacked rows; packed ones live in m_store, which is cleared separately.
void Dataset::clearRows()
{
    for (quintptr row : std::as_const(m_rows))
        if (!(row & 1))
            delete reinterpret_cast<QVector<QVariant> *>(row);
    m_rows.clear();
}

// No current row or a bad index gives an invalid QVariant instead of an exception.
QVariant Dataset::value(int field) const
{
    if (m_current < 0 || field < 0 || field >= m_fields.size())
        return {};
    return rowAt(m_view[m_current])[field];
}

// row is a position in the view, not a buffer index.
QVariant Dataset::valueAt(int row, int field) const
{
    if (row < 0 || row >= m_view.size() || field < 0 || field >= m_fields.size())
        return {};
    return rowAt(m_view[row])[field];
}

QVariantMap Dataset::currentValues() const
{
    QVariantMap m;
    for (int i = 0; i < m_fields.size(); ++i)
        m.insert(m_fields[i].name, value(i));
    return m;
}

void Dataset::setValue(const QString &name, const QVariant &v)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    setValue(i, v);
}

// The value is coerced first, so a bad value throws before anything changes. Setting the same
// value, or null over null, leaves m_modified and signals untouched, which keeps post() from
// writing a row that nothing changed.
void Dataset::setValue(int field, const QVariant &v)
{
    requireEditing();
    if (isFieldReadOnly(field))
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(m_fields[field].name));
    QVariant c = coerce(field, v);
    QVariant &slot = rowAt(m_view[m_current])[field];
    if (slot.isNull() == c.isNull() && (c.isNull() || slot == c))
        return;
    slot = std::move(c);
    m_modified.insert(field);
    Q_EMIT dataChanged(m_current, field);
}

void Dataset::clearModified()
{
    // Emptied in place: a new hash for every row posted would cost an allocation per row.
    if (!m_modified.isEmpty())
        m_modified.removeIf([](int) { return true; });
}

// Example: a SMALLINT (wholeBytes 2) gives -32768..32767. With wholeBytes 0, an Integer field
// takes the qint32 range and any other type the qint64 range; any width other than 2 or 4 falls to
// the qint64 range.
std::pair<qint64, qint64> Dataset::wholeRange(const FieldInfo &f)
{
    // An in-memory field without a width takes its type's.
    const int bytes = f.wholeBytes > 0 ? f.wholeBytes : f.type == FieldType::Integer ? 4 : 8;
    switch (bytes) {
    case 2: return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case 4: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    default: return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

// Turns a value typed by a user or set in code into the variant type the field stores. Invalid or
// null input, and blank text for any non-text field, become null; text in a wrong format throws an
// Error naming the value.
QVariant Dataset::coerce(int field, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const FieldInfo &f = m_fields[field];
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    if (isText && f.type != FieldType::Text && f.type != FieldType::TextBlob && text.trimmed().isEmpty())
        return {};
    switch (f.type) {
    case FieldType::Text:
    case FieldType::TextBlob:
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toString();
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    case FieldType::Integer:
    case FieldType::BigInt: {
        // A Decimal keeps only its whole part before the range check.
        if (v.userType() == qMetaTypeId<Decimal>()) {
            const qint64 n = v.value<Decimal>().toScaled(0);
            checkWholeRange(f, n);
            return QVariant(n);
        }
        bool ok = false;
        // Text is trimmed first. Example: "99999999999999999999" overflows qint64, so toLongLong
        // fails, but because it is all digits the message gives the column's range instead of
        // calling the value invalid.
        const qint64 n = isText ? text.trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        if (!ok && isText && isWholeNumberText(text.trimmed()))
            throw Error(wholeRangeMessage(f, text.trimmed()));
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        checkWholeRange(f, n);
        // Integer fields store an int, BigInt fields a qint64.
        return f.type == FieldType::Integer ? QVariant(int(n)) : QVariant(n);
    }
    case FieldType::Decimal: {
        if (v.userType() == qMetaTypeId<Decimal>())
            return v;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            return QVariant::fromValue(Decimal::fromInt(v.toLongLong()));
        case QMetaType::Double:
            // A double is first written in fixed notation with Decimal::Places decimals and then
            // parsed; with 4 places, for example, 0.1 becomes "0.1000".
            if (auto d = Decimal::parse(QString::number(v.toDouble(), 'f', Decimal::Places)))
                return QVariant::fromValue(*d);
            break;
        default:
            if (auto d = Decimal::parse(v.toString()))
                return QVariant::fromValue(*d);
        }
        throw Error(QStringLiteral("'%1' is not a valid float").arg(v.toString()));
    }
    case FieldType::Float: {
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toDouble();
        bool ok = false;
        // Text may use a comma as the decimal separator: "3,5" gives 3.5.
        double d = isText ? QString(text).replace(',', '.').toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid float").arg(v.toString()));
        return d;
    }
    case FieldType::Date: {
        QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : isText ? parseDate(text) : v.toDate();
        if (!d.isValid())
            throw Error(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
        return d;
    }
    case FieldType::Time: {
        QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : isText ? parseTime(text) : v.toTime();
        if (!t.isValid())
            throw Error(QStringLiteral("'%1' is not a valid time").arg(v.toString()));
        return t;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else if (isText) {
            // Text tries day/month/year with seconds, then without seconds, then a plain date
            // taken at the start of the day, then ISO 8601.
            dt = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm"));
            if (!dt.isValid() && parseDate(text).isValid())
                dt = parseDate(text).startOfDay();
            if (!dt.isValid())
                dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        } else
            dt = v.toDateTime();
        if (!dt.isValid())
            throw Error(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
        return dt;
    }
    // Booleans follow QVariant::toBool(), so any nonzero number is true, and so is any text other
    // than empty, "0" or "false".
    case FieldType::Boolean: return v.toBool();
    case FieldType::BinaryBlob:
    case FieldType::Bytes: return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
    }
    return v;
}

// Text for grids: null or invalid gives empty text, decimals use toLocaleString(2), dates
// dd/MM/yyyy, times include seconds, booleans give the words Sim or Não, and binaries a fixed
// placeholder.
QString Dataset::displayText(const QVariant &v, FieldType type)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (type) {
    case FieldType::Decimal: return v.value<Decimal>().toLocaleString(2);
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Float: return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    case FieldType::BinaryBlob:
    case FieldType::Bytes: return QStringLiteral("(Binário)");
    default: return v.toString();
    }
}

// Stored by upper-case name, so it may be called before open() and matches fields
// case-insensitively.
void Dataset::setFieldReadOnly(const QString &name, bool ro)
{
    const QString n = name.toUpper();
    if (ro) {
        m_readOnlyFields.insert(n);
        m_writableFields.remove(n);
    } else {
        m_readOnlyFields.remove(n);
        m_writableFields.insert(n);
    }
}

// A read-only dataset makes every field read-only. m_upperNames.value() falls back to computing
// the upper-case name when the cached list does not cover the index.
bool Dataset::isFieldReadOnly(int field) const
{
    if (m_readOnly)
        return true;
    return !m_readOnlyFields.isEmpty() && m_readOnlyFields.contains(m_upperNames.value(field, m_fields[field].name.toUpper()));
}

// Keeps each name in exactly one of the two sets, so the latest call decides.
void Dataset::setFieldRequired(const QString &name, bool required)
{
    const QString n = name.toUpper();
    (required ? m_requiredOn : m_requiredOff).insert(n);
    (required ? m_requiredOff : m_requiredOn).remove(n);
}

// An explicit setFieldRequired() wins. Otherwise a field is required only when it maps to a
// base-table column that is NOT NULL, has no default and is not computed. Without a connection
// nothing is required.
bool Dataset::isFieldRequired(int field) const
{
    if (!m_requiredOn.isEmpty() || !m_requiredOff.isEmpty()) {
        const QString n = m_upperNames.value(field, m_fields[field].name.toUpper());
        if (m_requiredOn.contains(n))
            return true;
        if (m_requiredOff.contains(n))
            return false;
    }
    if (!m_connection)
        return false;
    return writeLayout().baseRequired.value(field);
}

// Cached until the connection's tableInfoGeneration() changes or open() or close() reset m_layout.
// A rebuild also drops the INSERT variants cached in the layout.
Dataset::WriteLayout &Dataset::writeLayout() const
{
    if (m_layout.valid && m_layout.generation == m_connection->tableInfoGeneration())
        return m_layout;
    WriteLayout l;
    l.table = updateTable();
    l.baseRequired.fill(false, m_fields.size());
    if (!l.table.isEmpty()) {
        const TableInfo &info = baseInfo();
        l.generation = m_connection->tableInfoGeneration();
        l.hasTriggers = info.hasTriggers;
        l.isView = info.isView;
        l.cols = baseColumns();
        l.colField.fill(-1, l.cols.size());
        // For each writable base column, records the first field that came from it, whether a
        // default may fill it, and whether that default is a constant that can be set locally
        // instead of read back.
        for (int c = 0; c < l.cols.size(); ++c) {
            for (int i = 0; i < m_fields.size(); ++i)
                if (m_fields[i].origin == l.cols[c] && m_fields[i].relation.compare(l.table, Qt::CaseInsensitive) == 0) {
                    l.colField[c] = i;
                    break;
                }
            const TableInfo::Column col = info.columns.value(l.cols[c]);
            l.colDefault.append(col.hasDefault);
            // A trigger may overwrite any column, and a view's defaults are not the table's: both read back.
            l.colKnown.append(col.hasDefault && col.constantDefault && !info.hasTriggers && !info.isView);
            l.colConstant.append(col.defaultValue);
        }
        // Required flags are set only for fields of the update table; fields from joins and
        // expressions stay false.
        for (int i = 0; i < m_fields.size(); ++i) {
            const FieldInfo &f = m_fields[i];
            if (f.relation.compare(l.table, Qt::CaseInsensitive) != 0)
                continue;
            auto it = info.columns.find(f.origin);
            l.baseRequired[i] = it != info.columns.end() && it->notNull && !it->hasDefault && !it->computed;
        }
    } else {
        l.generation = m_connection->tableInfoGeneration();
    }
    l.valid = true;
    m_layout = std::move(l);
    return m_layout;
}

// An explicit update table wins; otherwise the table of the first field that has one is used, so
// in a join the first such column decides.
QString Dataset::updateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    for (const FieldInfo &f : m_fields)
        if (!f.relation.isEmpty())
            return f.relation;
    return {};
}

const TableInfo &Dataset::baseInfo() const { return m_connection->tableInfo(updateTable()); }

// Explicit key fields win; otherwise the primary key the engine reports for the update table is
// used. The result is empty when neither gives one, and then post() of an edit and remove() refuse
// to run.
QStringList Dataset::keyFields() const
{
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    if (updateTable().isEmpty() || !m_connection)
        return {};
    return baseInfo().primaryKey;
}

// Columns of the update table that appear in the query, in field order, each listed once and with
// computed ones left out; writeRow() sends or reads back only these.
QStringList Dataset::baseColumns() const
{
    QStringList cols;
    const QString table = updateTable();
    if (table.isEmpty())
        return cols;
    const auto &info = baseInfo();
    for (const FieldInfo &f : m_fields) {
        if (f.relation.compare(table, Qt::CaseInsensitive) != 0 || f.origin.isEmpty())
            continue;
        auto it = info.columns.find(f.origin);
        if (it != info.columns.end() && !it->computed && !cols.contains(f.origin))
            cols.append(f.origin);
    }
    return cols;
}

void Dataset::setFilter(Filter filter)
{
    if (isEditing())
        post();
    m_filter = std::move(filter);
    rebuildView();
}

// Layers combine with AND. Removing a layer that is not there does nothing and keeps the view as
// it is; any other call posts a pending edit and rebuilds the view from the first row.
void Dataset::setFilter(const QString &layer, Filter filter)
{
    if (!filter && !m_layerFilters.contains(layer))
        return;
    if (isEditing())
        post();
    if (filter)
        m_layerFilters.insert(layer, std::move(filter));
    else
        m_layerFilters.remove(layer);
    rebuildView();
}

bool Dataset::passesFilters(int bufferRow) const
{
    if (m_filter && !m_filter(*this, bufferRow))
        return false;
    for (const Filter &f : m_layerFilters)
        if (!f(*this, bufferRow))
            return false;
    return true;
}

// Scans every buffered row, including rows hidden before. If no loaded row passes, one more page
// is fetched, and that fetch itself appends the rows that pass.
void Dataset::rebuildView()
{
    m_view.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        if (passesFilters(i))
            m_view.append(i);
    if (isActive() && m_view.isEmpty() && !m_allFetched)
        fetchRows(m_fetchSize);
    sortView();
    m_current = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    ++m_revision;
    Q_EMIT reset();
    Q_EMIT currentChanged(m_current);
}

// On an inactive dataset the keys are only stored, and the next open() then reads every row.
// Otherwise every row is read, the view is rebuilt and sorted, and the row that was current stays
// current.
void Dataset::setSort(const QList<SortKey> &keys)
{
    if (keys == m_sort)
        return;
    if (isEditing())
        post();
    m_sort = keys;
    if (!isActive())
        return;
    const int keep = m_current >= 0 ? m_view[m_current] : -1;
    fetchRows(-1);
    rebuildView();
    // The current row stays the current row wherever it now stands.
    const int at = m_view.indexOf(keep);
    // When at is 0 the row is already current after rebuildView(). When at is -1 the row no longer
    // passes the filters, or there was no current row, and the first row stays current.
    if (at > 0) {
        m_bof = false;
        moveTo(at);
    }
}

// Sorts by each known field in turn and skips unknown field names. std::stable_sort keeps fetch
// order among rows with equal keys.
void Dataset::sortView()
{
    if (m_sort.isEmpty() || m_view.size() < 2)
        return;
    if (!m_allFetched)
        fetchRows(-1);
    QVector<QPair<int, bool>> keys; // field, descending
    for (const SortKey &k : std::as_const(m_sort)) {
        const int f = fieldIndex(k.field);
        if (f >= 0)
            keys.append({f, k.descending});
    }
    if (keys.isEmpty())
        return;
    // Brazilian Portuguese collation, case-insensitive and in numeric mode, so "item 2" sorts
    // before "item 10".
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    auto compare = [&collator](const QVariant &a, const QVariant &b) -> int {
        // Nulls compare lowest, so they come first in ascending order and last in descending
        // order.
        const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
        if (an || bn)
            return an == bn ? 0 : (an ? -1 : 1);
        if (a.userType() == qMetaTypeId<Decimal>() && b.userType() == qMetaTypeId<Decimal>()) {
            const Decimal x = a.value<Decimal>(), y = b.value<Decimal>();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
            // CHAR columns come padded: the padding does not order anything.
            const int c = collator.compare(a.toString().trimmed(), b.toString().trimmed());
            // Texts that are equal after trimming and collation fall back to an exact comparison,
            // so the order between them does not depend on chance.
            return c != 0 ? c : QString::compare(a.toString(), b.toString());
        }
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less)
            return -1;
        if (o == QPartialOrdering::Greater)
            return 1;
        return 0;
    };
    std::stable_sort(m_view.begin(), m_view.end(), [&](int x, int y) {
        for (const auto &[f, desc] : keys) {
            const int c = compare(rowAt(x)[f], rowAt(y)[f]);
            if (c != 0)
                return desc ? c > 0 : c < 0;
        }
        return false;
    });
}

// The new row of nulls is always the last buffer entry, placed in the view at viewPos; cancel()
// and restorePendingEdit() rely on that. onNewRecord runs after the state is Insert, so it can
// fill defaults with setValue().
void Dataset::startNewRow(int viewPos)
{
    requireActive();
    if (m_readOnly)
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
    if (isEditing())
        post();
    if (beforeInsert)
        beforeInsert(*this);
    appendRow(QVector<QVariant>(m_fields.size()));
    m_view.insert(viewPos, int(m_rows.size()) - 1);
    m_current = viewPos;
    clearModified();
    m_saved.clear();
    m_eof = m_bof = false;
    setState(State::Insert);
    ++m_revision;
    Q_EMIT rowInserted(viewPos);
    Q_EMIT currentChanged(m_current);
    if (onNewRecord)
        onNewRecord(*this);
}

void Dataset::append() { startNewRow(int(m_view.size())); }
// insert() puts the new row before the current one, or first when there is no current row.
void Dataset::insert() { startNewRow(m_current < 0 ? 0 : m_current); }

// Calling this while already editing does nothing. The snapshot in m_saved is what cancel()
// restores and what writeRow() uses for key values and for the check against changes by others.
void Dataset::edit()
{
    requireRow();
    if (isEditing())
        return;
    if (m_readOnly)
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
    m_saved = rowAt(m_view[m_current]);
    clearModified();
    setState(State::Edit);
}

// A required field left null throws, and the dataset stays in its editing state. An edit with
// nothing changed writes nothing. dataChanged with field -1 tells views the whole row may have
// changed, since writeRow() may fill columns from the database.
void Dataset::post()
{
    requireEditing();
    if (beforePost)
        beforePost(*this);
    {
        const auto &row = rowAt(m_view[m_current]);
        for (int i = 0; i < m_fields.size(); ++i)
            if (row[i].isNull() && isFieldRequired(i))
                throw Error(QStringLiteral("Field '%1' must have a value").arg(m_fields[i].name));
    }
    const bool inserting = m_state == State::Insert;
    if (inserting || !m_modified.isEmpty())
        writeRow(inserting);
    clearModified();
    m_saved.clear();
    setState(State::Browse);
    Q_EMIT dataChanged(m_current, -1);
    if (afterPost)
        afterPost(*this);
}

namespace {

const QString ChangedByOther = QStringLiteral(
    "O registro foi alterado ou excluído por outro usuário depois que você o abriu. Nada foi gravado: "
    "recarregue o registro (feche e abra a tela) e faça a alteração de novo.");

// What was read and what the database holds now are the same value, allowing for how the engine stores it
// (CHAR padding, the column's scale, single-precision floats).
bool sameStored(const QVariant &read, const QVariant &now, const FieldInfo &f)
{
    // Examples: "ABC  " and "ABC" count as the same text, since only trailing spaces are dropped;
    // decimals 1.230 and 1.23 match at scale 2; a double matches another when both round to the
    // same float.
    if (read.isNull() || now.isNull())
        return read.isNull() == now.isNull();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::TextBlob: {
        auto trimmed = [](QString t) {
            qsizetype end = t.size();
            while (end > 0 && t[end - 1] == ' ')
                --end;
            t.truncate(end);
            return t;
        };
        return trimmed(read.toString()) == trimmed(now.toString());
    }
    case FieldType::Decimal:
        if (read.userType() == qMetaTypeId<Decimal>() && now.userType() == qMetaTypeId<Decimal>())
            return read.value<Decimal>().toScaled(f.scale) == now.value<Decimal>().toScaled(f.scale);
        return read == now;
    case FieldType::Float: return float(read.toDouble()) == float(now.toDouble());
    default: return read == now;
    }
}

} // namespace

// Write statements are prepared once per SQL text and kept in m_writes until close(); the
// transaction given on first use serves only for the prepare.
SqlStatement &Dataset::writeStatement(const QString &sql, ITransaction *tra)
{
    auto it = m_writes.find(sql);
    if (it == m_writes.end()) {
        auto stmt = std::make_shared<SqlStatement>(*m_connection, sql);
        stmt->prepare(tra);
        it = m_writes.insert(sql, stmt);
    }
    return **it;
}

// Writes the current row to the update table inside the explicit transaction, or inside one of its
// own that commits at the end. Parameters are named P0, P1 and so on in layout.params, and valueOf
// maps a bound name such as "P2" to params[2].
void Dataset::writeRow(bool inserting)
{
    WriteLayout &layout = writeLayout();
    const QString &table = layout.table;
    if (table.isEmpty())
        throw DbError(QStringLiteral("Consulta sem tabela para gravar"));
    const QStringList &cols = layout.cols;
    const QVector<int> &colField = layout.colField;
    QVector<QVariant> &params = layout.params;
    params.clear();
    auto mark = [&](const QVariant &v) {
        params.append(v);
        return QStringLiteral(":P%1").arg(params.size() - 1);
    };
    auto valueOf = [&](const QString &n) { return params.value(QStringView(n).mid(1).toInt()); };
    const auto &row = rowAt(m_view[m_current]);

    QStringList keys;
    // An update needs a key to find the row; an insert does not.
    if (!inserting) {
        keys = keyFields();
        if (keys.isEmpty())
            throw DbError(QStringLiteral("A tabela %1 não tem chave primária: não é possível gravar").arg(table));
    }

    Transaction *explicitTra = m_connection->activeTransaction();
    std::unique_ptr<Transaction> own;
    if (!explicitTra)
        own = std::make_unique<Transaction>(*m_connection);
    ITransaction *tra = explicitTra ? explicitTra->handle() : own->handle();

    WriteLayout::Insert *insert = nullptr;
    QString sql;
    QVector<int> returned; // indexes into cols of what the statement reads back
    if (inserting) {
        // One statement per set of columns left out, built and prepared once.
        QByteArray &omitted = layout.omitted;
        // Example: columns A, B and C with B null give the pattern 0,1,0 and INSERT INTO "T" ("A",
        // "C") VALUES (:P0, :P1), plus RETURNING "B" when B's default must be read back.
        omitted.resize(cols.size());
        for (int c = 0; c < cols.size(); ++c)
            omitted[c] = row[colField[c]].isNull() ? 1 : 0;
        auto it = layout.inserts.find(omitted);
        if (it == layout.inserts.end()) {
            WriteLayout::Insert built;
            QStringList names, marks;
            for (int c = 0; c < cols.size(); ++c) {
                // A null column is left out so its default applies; the database's value is read back when a
                // default or a trigger may fill it.
                if (!omitted[c]) {
                    names.append(quoted(cols[c]));
                    marks.append(QStringLiteral(":P%1").arg(built.sent.size()));
                    built.sent.append(c);
                }
                // With triggers every column is read back; otherwise only omitted columns whose
                // default is not a known constant are. Known constants are copied into the row
                // after the insert, without asking the engine.
                if (layout.hasTriggers || (omitted[c] && layout.colDefault[c] && !layout.colKnown[c]))
                    built.returned.append(c);
                else if (omitted[c] && layout.colKnown[c])
                    built.constants.append(c);
            }
            // When every column is null, no column is sent at all.
            if (names.isEmpty())
                built.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
            else
                built.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(", "), marks.join(", "));
            if (!built.returned.isEmpty()) {
                QStringList back;
                for (int c : std::as_const(built.returned))
                    back.append(quoted(cols[c]));
                built.sql += " RETURNING " + back.join(", ");
            }
            it = layout.inserts.insert(omitted, built);
        }
        // The pattern's entry stays in layout.inserts, so its prepared statement is reused for
        // later rows with the same null columns.
        insert = &*it;
        returned = insert->returned;
        params.reserve(insert->sent.size());
        for (int c : insert->sent)
            params.append(row[colField[c]]);
    } else {
        // An update sets only the modified columns but reads all of them back; with nothing
        // modified, no statement runs.
        QStringList sets, where, all;
        for (int c = 0; c < cols.size(); ++c) {
            all.append(quoted(cols[c]));
            returned.append(c);
            if (m_modified.contains(colField[c]))
                sets.append(quoted(cols[c]) + " = " + mark(row[colField[c]]));
        }
        if (sets.isEmpty())
            return;
        // The WHERE uses the key values saved at edit(), so a row whose key was changed is still
        // found by its old key.
        for (const QString &k : keys) {
            const int f = fieldIndex(k);
            const int base = cols.indexOf(k) >= 0 ? colField[cols.indexOf(k)] : f;
            if (base < 0)
                throw DbError(QStringLiteral("A consulta não traz a chave %1 da tabela %2").arg(k, table));
            where.append(quoted(k) + " = " + mark(m_saved.value(base)));
        }
        const QString whereText = where.join(" AND ");
        // The row as the database holds it now, locked until this save ends: a save over a row that another
        // PC changed or deleted since it was read would silently undo that change, so it is refused.
        SqlStatement &check = writeStatement(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 WITH LOCK").arg(all.join(", "), quoted(table), whereText), tra);
        // The check shares params with the UPDATE: SET values come first and key values after
        // them.
        check.bind(valueOf, tra);
        check.openCursor(tra);
        QVector<QVariant> now;
        int found = 0;
        bool changed = false;
        // Compares each column as read at edit() with what the database holds now, so a change
        // made by another connection since the read is refused.
        while (check.fetch(tra, now)) {
            ++found;
            for (int c = 0; c < cols.size() && !changed; ++c)
                if (!sameStored(m_saved.value(colField[c]), now.value(c), m_fields[colField[c]]))
                    changed = true;
        }
        // More than one match means the key fields do not identify a single row.
        if (found > 1)
            throw DbError(QStringLiteral("O registro foi alterado ou apagado por outro usuário: a gravação atingiu %1 linhas em vez de 1")
                              .arg(found));
        if (found == 0 || changed)
            throw DbError(ChangedByOther);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(table), sets.join(", "), whereText);
        QStringList back;
        for (int c : returned)
            back.append(quoted(cols[c]));
        sql += " RETURNING " + back.join(", ");
    }

    // The statement pointer is kept in the insert entry; the statement itself lives in m_writes,
    // which close() clears along with the layout.
    if (insert && !insert->stmt)
        insert->stmt = &writeStatement(insert->sql, tra);
    SqlStatement &stmt = insert ? *insert->stmt : writeStatement(sql, tra);
    // Inserts bind by position from the values taken from the row; updates bind by the P names
    // through valueOf.
    if (insert)
        stmt.bindValues(params, tra);
    else
        stmt.bind(valueOf, tra);
    QVector<QVariant> values;
    // An INSERT of one row into a table writes that row or fails; only a view's triggers may do otherwise.
    const bool count = !insert || layout.isView;
    // values receives the RETURNING columns in the order of returned.
    const quint64 affected = stmt.execute(tra, &values, count);
    if (count && affected != 1)
        throw DbError(QStringLiteral("O registro foi alterado ou apagado por outro usuário: a gravação atingiu %1 linhas em vez de 1")
                          .arg(affected));
    if (own)
        own->commit();
    // Defaults and triggers may have filled columns: show what the database holds.
    auto &target = rowAt(m_view[m_current]);
    // Read-back values replace the row's own, and then known constant defaults fill the omitted
    // columns; the row changes only after the commit has succeeded.
    for (int i = 0; i < returned.size() && i < values.size(); ++i)
        target[colField[returned[i]]] = values[i];
    if (insert)
        for (int c : insert->constants)
            target[colField[c]] = layout.colConstant[c];
}

// Copies the editing state, the row's values and its position so that restorePendingEdit() can
// bring them back; outside Edit or Insert only the state is kept.
Dataset::PendingEdit Dataset::pendingEdit() const
{
    PendingEdit e;
    e.state = m_state;
    if (!isEditing() || m_current < 0)
        return e;
    e.row = m_current;
    e.bufferRow = m_view[m_current];
    e.bufferRows = int(m_rows.size());
    e.values = rowAt(e.bufferRow);
    e.saved = m_saved;
    e.modified = m_modified;
    return e;
}

// Returns false and changes nothing unless the same view position holds the same buffer row and
// the buffer has the same number of rows.
bool Dataset::restorePendingEdit(const PendingEdit &e)
{
    if (e.state != State::Edit && e.state != State::Insert)
        return false;
    // Only the same row, with no row added or dropped since: a new row must still be the last one.
    if (!isActive() || e.row != m_current || e.row < 0 || e.row >= m_view.size() || m_view[e.row] != e.bufferRow
        || m_rows.size() != e.bufferRows)
        return false;
    rowAt(e.bufferRow) = e.values;
    m_saved = e.saved;
    m_modified = e.modified;
    setState(e.state);
    Q_EMIT dataChanged(m_current, -1);
    return true;
}

// Cancelling an insert removes the new row from the view and deletes it from the end of the
// buffer, where startNewRow() put it. The current row then becomes the one now at that position,
// or the last row, or -1. Cancelling an edit restores m_saved.
void Dataset::cancel()
{
    if (!isEditing())
        return;
    if (m_state == State::Insert) {
        const int pos = m_current;
        m_view.remove(pos);
        delete &rowAt(int(m_rows.size()) - 1);
        m_rows.removeLast();
        m_current = qMin(pos, int(m_view.size()) - 1);
        clearModified();
        setState(State::Browse);
        ++m_revision;
        Q_EMIT rowRemoved(pos);
        Q_EMIT currentChanged(m_current);
        return;
    }
    rowAt(m_view[m_current]) = m_saved;
    m_saved.clear();
    clearModified();
    setState(State::Browse);
    Q_EMIT dataChanged(m_current, -1);
}

// Cancels the pending edit of every live dataset and ignores errors. The list is copied under the
// lock, and the lock is not held during cancel(), since a dataset destroyed by a cancel's
// listeners takes the same lock in its destructor.
void Dataset::cancelEveryEdit()
{
    LiveDatasets &live = liveDatasets();
    QList<Dataset *> all;
    {
        std::lock_guard guard(live.lock);
        all = live.all.values();
    }
    for (Dataset *d : std::as_const(all)) {
        {
            // What a cancel sets off may end another dataset of the list.
            std::lock_guard guard(live.lock);
            if (!live.all.contains(d))
                continue;
        }
        if (!d->isEditing())
            continue;
        try {
            d->cancel();
        } catch (...) {
        }
    }
}

// A row being inserted is only discarded. An edit is cancelled first, so the delete uses the key
// values as read. The DELETE runs through Connection::execute(), which commits by itself unless an
// explicit transaction is running.
void Dataset::remove()
{
    requireRow();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_readOnly)
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
    if (beforeDelete)
        beforeDelete(*this);
    const QString table = updateTable();
    const QStringList keys = keyFields();
    if (table.isEmpty() || keys.isEmpty())
        throw DbError(QStringLiteral("A tabela %1 não tem chave primária: não é possível apagar").arg(table));
    QVariantMap params;
    QStringList where;
    for (const QString &k : keys) {
        const QString p = QStringLiteral("P%1").arg(params.size());
        where.append(quoted(k) + " = :" + p);
        params.insert(p, value(k));
    }
    const quint64 affected = m_connection->execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where.join(" AND ")), params);
    // Exactly one row must be deleted; otherwise this throws and the row stays in the view.
    if (affected != 1)
        throw DbError(QStringLiteral("O registro já foi apagado ou alterado por outro usuário: a exclusão atingiu %1 linhas em vez de 1")
                          .arg(affected));
    const int pos = m_current;
    // The row stays in the buffer so buffer indexes of other rows hold; it just leaves the view.
    m_view.remove(pos);
    // The next row takes the removed row's place, or the previous one when the last row was
    // removed; the result is -1 when the view is now empty.
    m_current = qMin(pos, int(m_view.size()) - 1);
    m_eof = m_view.isEmpty();
    ++m_revision;
    Q_EMIT rowRemoved(pos);
    Q_EMIT currentChanged(m_current);
    if (afterDelete)
        afterDelete(*this);
}
