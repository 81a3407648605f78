#pragma once
// A prepared statement with ":NAME" parameters. Values are always bound, never spliced into the text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace Firebird { class IStatus; class IStatement; class IResultSet; class IMessageMetadata; class ITransaction; class IAttachment; }
class Connection;

enum class FieldType { Text, Integer, BigInt, Decimal, Float, Date, Time, DateTime, Boolean, TextBlob, BinaryBlob, Bytes };

struct FieldInfo
{
    QString name;      // column alias as the statement names it
    QString relation;  // base table, empty for expressions
    QString origin;    // column in that table
    FieldType type = FieldType::Text;
    int scale = 0;
    int charLength = 0;
    int wholeBytes = 0; // SMALLINT 2, INTEGER 4, BIGINT 8 (0: as wide as the type says)
    bool nullable = true;
};

// Splits ":NAME" markers out of a statement, outside quotes and comments; returns the engine's text with
// "?" in their place and the names in order (a name may repeat).
QString parseNamedParameters(const QString &sql, QStringList *names);

// Rows as they came from the engine, copied byte for byte into large blocks (no value is built while
// fetching) and turned into values when a row is first read. Blob contents are read at fetch time, while
// the cursor's transaction still runs.
class PackedRows
{
public:
    struct Column { unsigned type; FieldType field; int scale; unsigned length; };
    PackedRows() = default;
    PackedRows(const PackedRows &) = delete;
    PackedRows &operator=(const PackedRows &) = delete;
    ~PackedRows() { clear(); }
    void setColumns(QVector<Column> columns);
    // Forgets every row; full-size blocks go back to a small store shared by every list, for the next
    // list to fill.
    void clear();
    // Room for a row of at most bytes; commit() keeps what was used.
    char *reserve(size_t bytes);
    const char *commit(size_t used);
    int addBlob(QVariant value);
    void unpack(const char *row, QVector<QVariant> &values) const;
    // One value of a packed row as it lies there (a text with its length before it), for telling values
    // apart by their bytes before any is turned into a value.
    struct Field
    {
        const char *data = nullptr;
        unsigned size = 0;
        bool null = true;
    };
    // The fields of a row, column by column; fields is resized to the columns.
    void split(const char *row, std::vector<Field> &fields) const;
    // The value of a column's field, as unpack() gives it.
    QVariant value(int column, const Field &field) const;
    // A whole or scaled number column's field as its integer and the engine's scale (-2: hundredths), without
    // making a value of it; false for a column of another kind.
    bool integer(int column, const Field &field, qint64 *value, int *scale) const;
    size_t maxRowBytes() const { return m_maxRow; }
    const QVector<Column> &columns() const { return m_columns; }

private:
    // The field of `column` that starts at `at`, which is moved past it.
    Field fieldAt(const char *&at, qsizetype column) const;
    QVector<Column> m_columns;
    size_t m_maxRow = 0;
    struct Block { std::unique_ptr<char[]> data; size_t size; };
    std::vector<Block> m_blocks;
    size_t m_blockSize = 0, m_used = 0;
    char *m_pending = nullptr;
    QVector<QVariant> m_blobs;
};

class SqlStatement
{
public:
    // How one parameter travels in the input message.
    struct Shape
    {
        unsigned type = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned charset = 0;
        bool operator==(const Shape &) const = default;
    };

    // Without named parameters the text goes to the engine as written (procedure bodies use ":name").
    SqlStatement(Connection &connection, const QString &sql, bool namedParameters = true);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    const QStringList &parameterNames() const { return m_names; }
    void prepare(Firebird::ITransaction *tra);
    bool isPrepared() const { return m_stmt != nullptr; }
    bool isSelect() const;
    const QVector<FieldInfo> &fields() const { return m_fields; }

    // Values for each parameter name; missing names bind as null.
    void bind(const std::function<QVariant(const QString &)> &valueOf, Firebird::ITransaction *tra);
    // Values for the parameters in the order they stand in the text.
    void bindValues(const QVector<QVariant> &values, Firebird::ITransaction *tra);
    // Returns the rows touched; countRows false spares the engine call that counts them (0 is returned).
    quint64 execute(Firebird::ITransaction *tra, QVector<QVariant> *returning = nullptr, bool countRows = true);
    void openCursor(Firebird::ITransaction *tra);
    // Next row into values; false at the end (the cursor is then closed).
    bool fetch(Firebird::ITransaction *tra, QVector<QVariant> &values);
    // Next row copied into rows (its layout set from this statement's columns); null at the end.
    const char *fetchPacked(Firebird::ITransaction *tra, PackedRows &rows);
    QVector<PackedRows::Column> packedColumns() const;
    void closeCursor();
    void free();

private:
    void readRow(Firebird::ITransaction *tra, QVector<QVariant> &values);
    bool fetchNext();
    Firebird::IStatus *status(); // kept for the statement's life: a call must not allocate one
    Connection &m_connection;
    QString m_sql;
    QStringList m_names;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Firebird::IMessageMetadata *m_describedMeta = nullptr; // as the engine described the parameters
    Firebird::IMessageMetadata *m_inMeta = nullptr;        // as the last values were sent
    QVector<Shape> m_described, m_shape;
    bool m_built = false;
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    QByteArray m_inBuffer;
    QByteArray m_outBuffer;
    QVector<FieldInfo> m_fields;
    struct Slot { unsigned offset, nullOffset, type, length; };
    QVector<Slot> m_slots; // output layout, read once so fetching a row makes no engine calls
    QVector<Slot> m_inSlots; // input layout of m_inMeta
    unsigned m_outCount = 0;
    unsigned m_type = 0;
    Firebird::IStatus *m_status = nullptr;
    QVector<QByteArray> m_text; // scratch for binding
    QVector<Shape> m_shapeScratch;
};
