/*
 * Wraps one database attachment of the engine's API. open and createDatabase attach through the
 * provider with a parameter block built from the account. close notifies the registered listeners,
 * rolls back any active transactions and detaches. execute and the scalar methods run inside the
 * active transaction when there is one, and otherwise in a transaction of their own that commits
 * at the end. tableInfo reads column, primary-key, trigger and view facts from the system tables
 * and caches them per upper-cased name until the next close. For a database file on this computer,
 * a process-wide count and an in-use mark file beside the database track the connections this
 * process holds; a mark still present when none are held triggers a sweep.
 */
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FbApi.h"
#include "platform/db/Services.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <mutex>
#include <utility>

using namespace Firebird;

namespace {

// The caller must dispose the builder. The password is left out when empty, and UTF8 as the
// connection charset makes the engine exchange text as UTF-8.
IXpbBuilder *accountDpb(ThrowStatusWrapper *st, const DatabaseAccount &account)
{
    IXpbBuilder *dpb = fb::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, account.user.toUtf8().constData());
    if (!account.password.isEmpty())
        dpb->insertString(st, isc_dpb_password, account.password.toUtf8().constData());
    dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
    return dpb;
}

// A file beside a database of this computer says that a program here has it open. Found at an open while no
// connection of this process has the database, it says the program that had it ended mid-work (killed, a
// power cut). The engine may then have been cut while it cleared rows that deletes and updates left for no
// one: it writes the index pages of such a clean-up before its data pages, so a cut leaves old versions
// without their index entries, which a full validation counts as index errors though no transaction sees
// them. A sweep finishes that clean-up before the database is used again.
std::mutex usoMutex;
// The count of this process's open connections per absolute database path. It is read and changed
// only while usoMutex is held.
QHash<QString, int> &emUso()
{
    static QHash<QString, int> uso;
    return uso;
}

QString marcaDeUso(const QString &arquivo) { return arquivo + QStringLiteral(".em-uso"); }

// Server locations give an empty key, so they get no mark and no sweep. Local files are keyed by
// absolute path, so a relative name and an absolute name of one file share a single count.
QString chaveLocal(const QString &database)
{
    return isServerLocation(database) ? QString() : QFileInfo(database).absoluteFilePath();
}

// Sweeps only when three things hold: no connection of this process holds the file, a mark from an
// earlier run exists, and the database file is there. The lock is held through the sweep, so
// another thread opening the same file waits for it. Errors other than DbError still propagate.
void concluirSessaoCortada(const QString &arquivo, const DatabaseAccount &account)
{
    std::lock_guard lock(usoMutex);
    if (emUso().value(arquivo) > 0 || !QFile::exists(marcaDeUso(arquivo)) || !QFile::exists(arquivo))
        return;
    try {
        sweepDatabase(arquivo, account);
    } catch (const DbError &) {
        // Opened elsewhere or unreadable: the attach that follows reports it; the sweep is tried next time.
    }
}

// Only the first user writes this process's id into the mark, truncating any leftover mark. Later
// users only raise the count. If the mark cannot be opened, the count still rises.
void registrarUso(const QString &arquivo)
{
    std::lock_guard lock(usoMutex);
    if (emUso()[arquivo]++ > 0)
        return;
    QFile marca(marcaDeUso(arquivo));
    if (marca.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marca.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
}

// A path that was never registered is ignored. The last release drops the entry and deletes the
// mark, so a clean exit leaves no mark behind.
void liberarUso(const QString &arquivo)
{
    std::lock_guard lock(usoMutex);
    auto it = emUso().find(arquivo);
    if (it == emUso().end() || --it.value() > 0)
        return;
    emUso().erase(it);
    QFile::remove(marcaDeUso(arquivo));
}

// The caller owns the returned transaction and must commit or roll it back. Read committed with
// record versions means reads see the last committed version of a row instead of waiting on an
// uncommitted change. A write transaction waits up to 10 seconds for a locked row; a read
// transaction never waits.
ITransaction *startWith(IAttachment *att, bool write)
{
    return fb::call([&](ThrowStatusWrapper *st) {
        IXpbBuilder *tpb = fb::util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st, write ? isc_tpb_write : isc_tpb_read);
        tpb->insertTag(st, isc_tpb_read_committed);
        tpb->insertTag(st, isc_tpb_rec_version);
        if (write) {
            // Another PC editing the same row: wait a little for it, then report the conflict.
            tpb->insertTag(st, isc_tpb_wait);
            tpb->insertInt(st, isc_tpb_lock_timeout, 10);
        } else {
            tpb->insertTag(st, isc_tpb_nowait);
        }
        ITransaction *tra = att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        tpb->dispose();
        return tra;
    });
}

} // namespace

// Nothing is attached here. The first open, or any call that goes through ensureOpen, attaches.
Connection::Connection(QString name) : m_name(std::move(name)) {}

// Any failure of close is swallowed so the destructor never throws.
Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

// Setting the same path keeps the current attachment. A different path closes first, so the next
// use attaches to the new file.
void Connection::setDatabase(const QString &path)
{
    if (path == m_database)
        return;
    close();
    m_database = path;
}

// Does nothing when already attached. An empty path fails with the connection's name in the
// message.
void Connection::open()
{
    if (m_attachment)
        return;
    if (m_database.isEmpty())
        throw DbError(QStringLiteral("Banco de dados não informado para a conexão %1").arg(m_name));
    const QByteArray file = m_database.toUtf8();
    fb::Busy busy;
    const QString local = chaveLocal(m_database);
    // This check must run before this connection registers: once its own count is above zero, the
    // check would see the database as in use and skip the sweep.
    if (!local.isEmpty())
        concluirSessaoCortada(local, m_account);
    m_attachment = fb::call([&](ThrowStatusWrapper *st) {
        IXpbBuilder *dpb = accountDpb(st, m_account);
        IAttachment *att = fb::provider()->attachDatabase(st, file.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
        dpb->dispose();
        return att;
    });
    // The database is registered only after the attach succeeds, so a failed open leaves the count
    // and the mark unchanged.
    if (!local.isEmpty())
        registrarUso(m_emUso = local);
}

// Creates a dialect 3 database with UTF8 as its default charset and the given page size. Forced
// writes are switched off only when asked; otherwise the engine's default stays. A new file gets
// no sweep check, only a mark.
void Connection::createDatabase(const QString &path, int pageSize, bool forcedWrites)
{
    close();
    m_database = path;
    const QByteArray file = path.toUtf8();
    fb::Busy busy;
    m_attachment = fb::call([&](ThrowStatusWrapper *st) {
        IXpbBuilder *dpb = accountDpb(st, m_account);
        dpb->insertInt(st, isc_dpb_page_size, pageSize);
        dpb->insertString(st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        if (!forcedWrites)
            dpb->insertInt(st, isc_dpb_force_write, 0);
        IAttachment *att = fb::provider()->createDatabase(st, file.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
        dpb->dispose();
        return att;
    });
    if (const QString local = chaveLocal(m_database); !local.isEmpty())
        registrarUso(m_emUso = local);
}

// Attaches only to pass the forced-write setting, then detaches at once. If the detach fails, the
// handle is released and the error goes on to the caller. No in-use mark is made or checked.
void setForcedWrites(const QString &databaseFile, const DatabaseAccount &account, bool on)
{
    const QByteArray file = databaseFile.toUtf8();
    fb::Busy busy;
    fb::call([&](ThrowStatusWrapper *st) {
        IXpbBuilder *dpb = accountDpb(st, account);
        dpb->insertInt(st, isc_dpb_force_write, on ? 1 : 0);
        IAttachment *att = fb::provider()->attachDatabase(st, file.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
        dpb->dispose();
        try {
            att->detach(st);
        } catch (...) {
            att->release();
            throw;
        }
    });
}

// Uses the absolute path, as chaveLocal does, so it names the same mark that registrarUso writes.
QString inUseMarkOf(const QString &databaseFile) { return marcaDeUso(QFileInfo(databaseFile).absoluteFilePath()); }

void Connection::close()
{
    // The listeners are iterated from a copy, so a listener may remove itself, or another
    // listener, while they run.
    const auto listeners = m_closeListeners;
    for (const auto &onClose : listeners)
        onClose();
    while (m_active) // one beside another rolls back to the one it began beside
        m_active->rollback();
    // Cached table facts are dropped even when nothing is attached.
    forgetTableInfo();
    if (!m_attachment)
        return;
    IAttachment *att = m_attachment;
    m_attachment = nullptr;
    // A failed detach is not reported. The handle is released so the connection still ends up
    // closed.
    try {
        fb::call([&](ThrowStatusWrapper *st) { att->detach(st); });
    } catch (const DbError &) {
        att->release();
    }
    // The mark is released last, after the attachment is gone.
    if (!m_emUso.isEmpty())
        liberarUso(std::exchange(m_emUso, QString()));
}

// Opens the database first if needed, which may sweep it. The attachment is cleared before the
// drop, so the connection ends up closed whether the drop succeeds or fails.
void Connection::dropDatabase()
{
    ensureOpen();
    const auto listeners = m_closeListeners;
    for (const auto &onClose : listeners)
        onClose();
    while (m_active) // one beside another rolls back to the one it began beside
        m_active->rollback();
    forgetTableInfo();
    IAttachment *att = m_attachment;
    m_attachment = nullptr;
    const QString emUso = std::exchange(m_emUso, QString());
    // The guard releases this connection's mark on both the success path and the throwing path.
    const auto liberar = qScopeGuard([&] {
        if (!emUso.isEmpty())
            liberarUso(emUso);
    });
    try {
        fb::call([&](ThrowStatusWrapper *st) { att->dropDatabase(st); });
    } catch (const DbError &) {
        // If the drop fails, the attachment is detached, or released when detach also fails. Then
        // the drop's own error is rethrown.
        try {
            fb::call([&](ThrowStatusWrapper *st) { att->detach(st); });
        } catch (const DbError &) {
            att->release();
        }
        throw;
    }
}

void Connection::ensureOpen()
{
    if (!m_attachment)
        open();
}

IAttachment *Connection::attachment()
{
    ensureOpen();
    return m_attachment;
}

// Each call starts a new transaction on the attachment, opening it first if needed. Nothing here
// commits or releases it.
ITransaction *Connection::startReadTransaction() { return startWith(attachment(), false); }
ITransaction *Connection::startWriteTransaction() { return startWith(attachment(), true); }

// A parameter is looked up by its name and then by the lower-case name, so :CODIGO finds either
// "CODIGO" or "codigo". Inside an active transaction nothing is committed; the owner of that
// transaction decides. Otherwise the statement runs in a transaction that is committed once
// execute returns. The method returns the count that SqlStatement::execute gives.
quint64 Connection::execute(const QString &sql, const QVariantMap &params)
{
    ensureOpen();
    SqlStatement stmt(*this, sql);
    const auto valueOf = [&](const QString &n) { return params.value(n, params.value(n.toLower())); };
    if (m_active) {
        stmt.prepare(m_active->handle());
        stmt.bind(valueOf, m_active->handle());
        return stmt.execute(m_active->handle());
    }
    Transaction tra(*this);
    stmt.prepare(tra.handle());
    stmt.bind(valueOf, tra.handle());
    const quint64 n = stmt.execute(tra.handle());
    tra.commit();
    return n;
}

// The statement is built with false as its third argument, the flag scalarOf names
// namedParameters, and nothing is bound.
void Connection::executeScriptStatement(const QString &sql)
{
    ensureOpen();
    SqlStatement stmt(*this, sql, false);
    if (m_active) {
        stmt.prepare(m_active->handle());
        stmt.execute(m_active->handle());
        return;
    }
    Transaction tra(*this);
    stmt.prepare(tra.handle());
    stmt.execute(tra.handle());
    tra.commit();
}

QVariant Connection::scalar(const QString &sql, const QVariantMap &params) { return scalarOf(sql, params, true); }

QVariant Connection::scriptScalar(const QString &sql) { return scalarOf(sql, {}, false); }

// Returns the first column of the first row, or a null QVariant when no row comes back. A
// non-select statement returns its output row through execute. A transaction started here is
// committed on success and rolled back on any failure; in both cases the statement is freed first.
QVariant Connection::scalarOf(const QString &sql, const QVariantMap &params, bool namedParameters)
{
    ensureOpen();
    SqlStatement stmt(*this, sql, namedParameters);
    const auto valueOf = [&](const QString &n) { return params.value(n, params.value(n.toLower())); };
    ITransaction *tra = m_active ? m_active->handle() : startReadTransaction();
    QVariant result;
    try {
        stmt.prepare(tra);
        stmt.bind(valueOf, tra);
        QVector<QVariant> row;
        if (stmt.isSelect()) {
            stmt.openCursor(tra);
            if (stmt.fetch(tra, row) && !row.isEmpty())
                result = row[0];
            stmt.closeCursor();
        } else {
            stmt.execute(tra, &row);
            if (!row.isEmpty())
                result = row[0];
        }
    } catch (...) {
        stmt.free();
        if (!m_active)
            fb::call([&](ThrowStatusWrapper *st) { tra->rollback(st); });
        throw;
    }
    stmt.free();
    if (!m_active)
        fb::call([&](ThrowStatusWrapper *st) { tra->commit(st); });
    return result;
}

namespace {

// Column types as the system tables number them.
enum : int { TypeSmallInt = 7, TypeInteger = 8, TypeChar = 14, TypeBigInt = 16, TypeBoolean = 23, TypeVarchar = 37 };
// Character set 1 is the one whose string defaults are always read back from the database instead
// of parsed.
constexpr int CharsetOctets = 1;

// Whether a column's default clause ("DEFAULT 'N'", "DEFAULT 0", "DEFAULT 1.5", "DEFAULT NULL") is a
// literal whose stored value is plain to see, and that value as a fetch would give it back. Anything
// the engine works out when the row is written (dates, 'NOW', generators, context variables, expressions)
// is not one: those are read back from the database.
bool constantDefault(const QString &source, int type, int scale, int charset, QVariant *value)
{
    QString text = source.trimmed();
    // The text must start with DEFAULT followed by whitespace. For example, "DEFAULT 'N'" leaves
    // "'N'".
    if (!text.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive) || text.size() < 8 || !text[7].isSpace())
        return false;
    text = text.mid(8).trimmed();
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        *value = QVariant();
        return true;
    }
    switch (type) {
    case TypeChar:
    case TypeVarchar: {
        // Accepts one quoted literal in which a doubled quote stands for one quote: 'it''s' gives
        // it's. An undoubled quote inside the text, as in 'a' || 'b', is not a single literal and
        // is rejected.
        if (charset == CharsetOctets || text.size() < 2 || !text.startsWith('\'') || !text.endsWith('\''))
            return false;
        QString literal;
        for (qsizetype i = 1; i < text.size() - 1; ++i) {
            if (text[i] == '\'') {
                if (i + 1 >= text.size() - 1 || text[i + 1] != '\'')
                    return false; // not one literal
                ++i;
            }
            literal += text[i];
        }
        // 'AB  ' on a CHAR column gives "AB", the value a fetch returns.
        if (type == TypeChar) { // CHAR comes back without its padding
            qsizetype end = literal.size();
            while (end > 0 && literal[end - 1] == ' ')
                --end;
            literal.truncate(end);
        }
        *value = literal;
        return true;
    }
    case TypeSmallInt:
    case TypeInteger:
    case TypeBigInt: {
        qsizetype at = 0;
        const bool negative = text.startsWith('-');
        if (negative || text.startsWith('+'))
            ++at;
        qint64 whole = 0, fraction = 0;
        int wholeDigits = 0, fractionDigits = 0;
        for (; at < text.size() && text[at].isDigit(); ++at, ++wholeDigits)
            if (wholeDigits < 18)
                whole = whole * 10 + text[at].digitValue();
        if (at < text.size() && text[at] == '.')
            for (++at; at < text.size() && text[at].isDigit(); ++at, ++fractionDigits)
                if (fractionDigits < 18)
                    fraction = fraction * 10 + text[at].digitValue();
        // places is the number of decimal digits of the column. With a positive scale, places is
        // negative, so even fractionDigits 0 exceeds it and the default is rejected.
        const int places = -scale;
        // Rejected cases: trailing text such as a function call, no digit before the point (.5),
        // more fraction digits than the column holds, or more than 18 digits in total, which keeps
        // the scaled value within qint64.
        if (at != text.size() || wholeDigits == 0 || fractionDigits > places || wholeDigits + places > 18)
            return false;
        for (int i = fractionDigits; i < places; ++i)
            fraction *= 10;
        // For example, DEFAULT 1.5 at scale -2: whole 1, fraction 5 becomes 50, scaled = 100 + 50
        // = 150, which gives Decimal 150 at scale -2, that is 1.50.
        qint64 scaled = whole;
        for (int i = 0; i < places; ++i)
            scaled *= 10;
        scaled += fraction;
        if (negative)
            scaled = -scaled;
        if (scale < 0) {
            *value = QVariant::fromValue(Decimal::fromScaled(scaled, scale));
            return true;
        }
        if (type == TypeBigInt) {
            *value = QVariant(scaled);
            return true;
        }
        // A value out of range, such as 2147483648 for INTEGER, is left for the database to report
        // rather than being truncated.
        const qint64 limit = type == TypeSmallInt ? 32767 : 2147483647;
        if (scaled > limit || scaled < -limit - 1)
            return false;
        *value = QVariant(int(scaled));
        return true;
    }
    case TypeBoolean:
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            *value = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            return true;
        }
        return false;
    // Every other type, dates and floating point included, is treated as not plain to see.
    default: return false;
    }
}

} // namespace

// Lookups are by upper-cased name and run in the active transaction or in a read transaction
// started here. Every query binds its single :T parameter to that name. The returned reference
// points into the cache.
const TableInfo &Connection::tableInfo(const QString &table)
{
    const QString key = table.toUpper();
    auto it = m_tableInfo.find(key);
    if (it != m_tableInfo.end())
        return *it;
    TableInfo info;
    ITransaction *tra = m_active ? m_active->handle() : startReadTransaction();
    auto rows = [&](const QString &sql) {
        SqlStatement stmt(*this, sql);
        stmt.prepare(tra);
        stmt.bind([&](const QString &) { return QVariant(key); }, tra);
        stmt.openCursor(tra);
        QVector<QVector<QVariant>> out;
        QVector<QVariant> row;
        while (stmt.fetch(tra, row))
            out.append(row);
        return out;
    };
    try {
        for (const auto &r : rows(QStringLiteral(
                 "SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                 "IIF(RF.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL AND RF.RDB$IDENTITY_TYPE IS NULL, 0, 1), "
                 "COALESCE(F.RDB$CHARACTER_LENGTH, 0), IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1), "
                 "IIF(RF.RDB$IDENTITY_TYPE IS NULL, COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE), NULL), "
                 "F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_SET_ID, 0) "
                 "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                 "WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION"))) {
            TableInfo::Column c;
            c.notNull = r[1].toInt() != 0;
            c.hasDefault = r[2].toInt() != 0;
            c.charLength = r[3].toInt();
            c.computed = r[4].toInt() != 0;
            // Computed columns, identity columns (whose source the query turns to NULL) and
            // columns with no default are never parsed.
            if (c.hasDefault && !c.computed && !r[5].isNull())
                c.constantDefault = constantDefault(r[5].toString(), r[6].toInt(), r[7].toInt(), r[8].toInt(), &c.defaultValue);
            info.columns.insert(r[0].toString(), c);
            info.columnOrder.append(r[0].toString());
        }
        for (const auto &r : rows(QStringLiteral(
                 "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                 "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                 "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                 "ORDER BY S.RDB$FIELD_POSITION")))
            info.primaryKey.append(r[0].toString());
        info.hasTriggers = !rows(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :T "
                                                "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"))
                                .isEmpty();
        info.isView = !rows(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T AND RDB$VIEW_BLR IS NOT NULL"))
                           .isEmpty();
    } catch (...) {
        if (!m_active)
            fb::call([&](ThrowStatusWrapper *st) { tra->rollback(st); });
        throw;
    }
    if (!m_active)
        fb::call([&](ThrowStatusWrapper *st) { tra->commit(st); });
    // A table with no columns is cached too, with exists false, until forgetTableInfo.
    info.exists = !info.columns.isEmpty();
    return *m_tableInfo.insert(key, info);
}

// Clearing the cache makes earlier references from tableInfo dangle. The counter changes on every
// clear.
void Connection::forgetTableInfo()
{
    m_tableInfo.clear();
    ++m_tableInfoGeneration;
}

// The owner pointer serves only as the key that removeCloseListener takes. The callbacks run at
// the start of close and of dropDatabase.
void Connection::addCloseListener(void *owner, std::function<void()> onClose) { m_closeListeners.insert(owner, std::move(onClose)); }
void Connection::removeCloseListener(void *owner) { m_closeListeners.remove(owner); }
