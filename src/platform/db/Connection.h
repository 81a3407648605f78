#pragma once
// One attachment to a Firebird database: a plain file path opens it in-process (embedded engine),
// "host:path" or "host/port:path" goes through a Firebird server.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace Firebird { class IAttachment; class ITransaction; }
class Transaction;

struct DatabaseAccount
{
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// Turns the engine's forced writes (every page write waits for the disk) on or off in a database file's
// header; no connection of this process may have it open.
void setForcedWrites(const QString &databaseFile, const DatabaseAccount &account, bool on);

// The file beside a local database that says a program here has it open.
QString inUseMarkOf(const QString &databaseFile);

// What the engine says of a table, read once per connection: primary key and column rules.
struct TableInfo
{
    struct Column
    {
        bool notNull = false;
        bool hasDefault = false; // a default or an identity fills it when left out
        // The default is a plain constant whose value is known without asking the engine (a literal text,
        // number or truth value, or NULL), kept as a fetch of the column would give it back.
        bool constantDefault = false;
        QVariant defaultValue;
        int charLength = 0; // declared length in characters for text columns, 0 otherwise
        bool computed = false;
    };
    bool exists = false;
    bool hasTriggers = false; // a trigger may fill any column of a row it writes
    bool isView = false;
    QStringList primaryKey;
    QStringList columnOrder;
    QHash<QString, Column> columns;
};

class Connection
{
public:
    explicit Connection(QString name = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString name() const { return m_name; }

    // Changing the database of an open connection closes it first.
    void setDatabase(const QString &path);
    QString database() const { return m_database; }
    void setAccount(const DatabaseAccount &account) { m_account = account; }
    const DatabaseAccount &account() const { return m_account; }

    void open();
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    // Opens again on the database last given, as every query does before it runs.
    void ensureOpen();

    // Deletes the database this connection names (through its server when it is on one); the connection
    // is closed.
    void dropDatabase();
    // Creates a new database file (UTF8) and leaves this connection attached to it. Without forced writes the
    // engine leaves its page writes to the system's cache: only for a file that nothing uses before it is
    // complete, flushed to the disk and renamed into place (forced writes turned on first).
    void createDatabase(const QString &path, int pageSize = 8192, bool forcedWrites = true);

    // Runs one statement; it commits by itself unless an explicit transaction is running.
    quint64 execute(const QString &sql, const QVariantMap &params = {});
    // Runs a statement exactly as written, with no parameters (scripts, procedure and trigger bodies).
    void executeScriptStatement(const QString &sql);
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    // The same for a statement run exactly as written (a block whose body names its variables ":name").
    QVariant scriptScalar(const QString &sql);

    const TableInfo &tableInfo(const QString &table);
    void forgetTableInfo();
    // Changes whenever what tableInfo() said may no longer hold.
    quint64 tableInfoGeneration() const { return m_tableInfoGeneration; }

    Transaction *activeTransaction() const { return m_active; }

    // Engine handles, for the database classes.
    Firebird::IAttachment *attachment();
    Firebird::ITransaction *startReadTransaction();
    Firebird::ITransaction *startWriteTransaction();

    // Datasets register so that closing the connection closes them first.
    void addCloseListener(void *owner, std::function<void()> onClose);
    void removeCloseListener(void *owner);

private:
    QVariant scalarOf(const QString &sql, const QVariantMap &params, bool namedParameters);
    friend class Transaction;
    QString m_name;
    QString m_database;
    DatabaseAccount m_account;
    Firebird::IAttachment *m_attachment = nullptr;
    QString m_emUso; // the file of this computer this connection marks as in use while open
    Transaction *m_active = nullptr;
    QHash<QString, TableInfo> m_tableInfo;
    quint64 m_tableInfoGeneration = 0;
    QHash<void *, std::function<void()>> m_closeListeners;
};

// Which client library and driver a connection uses; the system's own client library unless an
// installation names another.
struct DriverLink
{
    QString name;
    QString driverId = QStringLiteral("FB");
    QString vendorLib;
};

// The data source a grid or editor is bound to: it names the dataset they show.
class Dataset;
class DataSource
{
public:
    explicit DataSource(Dataset *dataset = nullptr) : m_dataset(dataset) {}
    Dataset *dataSet() const { return m_dataset; }
    void setDataSet(Dataset *d) { m_dataset = d; }

private:
    Dataset *m_dataset;
};
