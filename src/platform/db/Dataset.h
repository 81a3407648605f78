#pragma once
// The live query that screens browse and edit: rows arrive 50 at a time as they are reached, edits post
// through statements generated on the base table by its primary key, each committing by itself unless an
// explicit transaction runs on the connection.
#include "platform/db/Decimal.h"
#include "platform/db/SqlStatement.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

class Connection;
class Dataset;
namespace Firebird { class ITransaction; }

// A handle on one column of the dataset's current row.
class Field
{
public:
    Field(Dataset *ds, int index) : m_ds(ds), m_index(index) {}
    int index() const { return m_index; }
    const FieldInfo &info() const;
    QString name() const { return info().name; }
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    Decimal asDecimal() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    bool asBoolean() const;
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }
    bool isReadOnly() const;
    bool isRequired() const;

private:
    Dataset *m_ds;
    int m_index;
};

class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Hook = std::function<void(Dataset &)>;
    using Filter = std::function<bool(const Dataset &, int bufferRow)>;
    struct SortKey
    {
        QString field;
        bool descending = false;
        bool operator==(const SortKey &) const = default;
    };

    explicit Dataset(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection *connection);
    Connection *connection() const { return m_connection; }

    // Statement. Changing it closes the dataset.
    void setSql(const QString &sql);
    void clearSql() { setSql(QString()); }
    void addSql(const QString &line);
    QString sql() const { return m_sql; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name.toUpper()); }
    void clearParams() { m_params.clear(); }
    QStringList paramNames() const;
    void setFetchSize(int rows) { m_fetchSize = qMax(1, rows); }
    int fetchSize() const { return m_fetchSize; }

    void open();
    void close();
    // Runs a statement that returns no rows; returns the rows it touched.
    quint64 execute();
    bool isActive() const { return m_state != State::Inactive; }
    // Reopens and returns to the row with the same key, when it is still there.
    void refresh();

    // Rows.
    int recordCount();            // fetches every row first
    int fetchedCount() const { return int(m_view.size()); }
    bool allFetched() const { return m_allFetched; }
    bool fetchMore();
    void fetchAll();
    bool isEmpty() const { return m_view.isEmpty() && m_allFetched; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    int recNo() const { return m_current; } // 0-based among the rows the filter leaves, -1 when none
    void setRecNo(int row);
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);
    bool locate(const QStringList &fields, const QVariantList &values, bool caseInsensitive = false);

    // Fields.
    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo &fieldInfo(int i) const { return m_fields[i]; }
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    Field fieldByName(const QString &name);
    Field field(int i) { return Field(this, i); }
    QVariant value(const QString &name) const;
    QVariant value(int field) const;
    void setValue(const QString &name, const QVariant &v);
    void setValue(int field, const QVariant &v);
    QVariant valueAt(int row, int field) const; // row among the rows the filter leaves
    QVariantMap currentValues() const;

    // Editing.
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // Cancels every edit and insert in progress in the program, the run ending with them unsaved.
    static void cancelEveryEdit();
    void remove();
    bool isModified() const { return !m_modified.isEmpty(); }
    // An edit in progress as it stands (state, row, values typed, values before the edit): a unit of work
    // whose transaction failed after the post puts it back, to be saved again or cancelled.
    struct PendingEdit
    {
        State state = State::Inactive;
        int row = -1, bufferRow = -1, bufferRows = 0;
        QVector<QVariant> values, saved;
        QSet<int> modified;
    };
    PendingEdit pendingEdit() const;
    // False when the rows changed since, so the edit cannot come back (the caller reloads).
    bool restorePendingEdit(const PendingEdit &edit);

    void setUpdateTable(const QString &table)
    {
        m_updateTable = table.toUpper();
        m_layout.valid = false;
    }
    QString updateTable() const;
    void setKeyFields(const QStringList &fields)
    {
        m_keyFields = fields;
        m_layout.valid = false;
    }
    QStringList keyFields() const;
    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool isReadOnly() const { return m_readOnly; }
    void setFieldReadOnly(const QString &name, bool ro);
    bool isFieldReadOnly(int field) const;
    void setFieldRequired(const QString &name, bool required);
    bool isFieldRequired(int field) const;

    // Hooks, run in this order around a write; a hook aborts the write by throwing.
    Hook beforeInsert, onNewRecord, beforePost, afterPost, beforeDelete, afterDelete, afterScroll;

    // The filter decides which fetched rows the dataset shows; grids, reports and exports see only those.
    void setFilter(Filter filter);
    void clearFilter() { setFilter(nullptr); }
    // A further filter kept under a name of its own (a pivot's field filters beside a list grid's): a row is
    // shown only when the filter and every named one let it through. An empty filter drops the name.
    void setFilter(const QString &layer, Filter filter);
    bool hasFilter(const QString &layer) const { return m_layerFilters.contains(layer); }
    bool isFiltered() const { return bool(m_filter) || !m_layerFilters.isEmpty(); }
    // Whether a filter other than the named layer decides which rows show.
    bool isFilteredBesides(const QString &layer) const
    {
        return bool(m_filter) || m_layerFilters.size() > (m_layerFilters.contains(layer) ? 1 : 0);
    }
    // An order of the rows of its own (a grid's header click), kept across reopening: every row is fetched and
    // the rows the filter leaves are ordered by the keys, ties in the statement's order; empty keys give the
    // statement's order back. Texts compare as Portuguese does (case and accents second), empty values first.
    // A row saved since keeps its place until the next sort or reopening.
    void setSort(const QList<SortKey> &keys);
    QList<SortKey> sortKeys() const { return m_sort; }
    // Buffer row as the filter sees it.
    QVariant bufferValue(int bufferRow, int field) const { return rowAt(bufferRow)[field]; }

    static QString displayText(const QVariant &v, FieldType type);
    // The least and greatest whole number a column of this kind and width holds.
    static std::pair<qint64, qint64> wholeRange(const FieldInfo &f);
    // Changes whenever the rows shown may have changed (opened, closed, refiltered, a row added or removed).
    quint64 revision() const { return m_revision; }

Q_SIGNALS:
    void stateChanged(Dataset::State state);
    void dataChanged(int row, int field); // field -1: the whole row
    void currentChanged(int row);
    void rowsAppended(int first, int last);
    void rowInserted(int row);
    void rowRemoved(int row);
    void reset();

private:
    friend class Field;
    void requireActive() const;
    void requireRow() const;
    void requireEditing() const;
    void setState(State s);
    int fetchRows(int count);
    void releaseCursor();
    void rebuildView();
    void moveTo(int row, bool force = false);
    void startNewRow(int viewPos);
    QVariant coerce(int field, const QVariant &v) const;
    QStringList baseColumns() const; // fields that belong to the update table, in field order
    const struct TableInfo &baseInfo() const;
    void ensureBaseKnown() const;
    void writeRow(bool inserting);
    void clearModified();
    SqlStatement &writeStatement(const QString &sql, Firebird::ITransaction *tra);

    Connection *m_connection = nullptr;
    QString m_sql;
    QVariantMap m_params;
    int m_fetchSize = 50;
    std::unique_ptr<SqlStatement> m_stmt;
    QHash<QString, std::shared_ptr<SqlStatement>> m_writes; // prepared once per statement text while open
    Firebird::ITransaction *m_readTra = nullptr; // owned when not an explicit transaction
    bool m_ownsReadTra = false;
    QVector<FieldInfo> m_fields;
    // Every buffer row in a pointer's room (a large list must stay small): a fetched row's packed bytes
    // in m_store, low bit set, until it is first read; then its values, owned here.
    mutable QVector<quintptr> m_rows;
    PackedRows m_store;
    QVector<QVariant> &rowAt(int bufferRow) const;
    void appendRow(QVector<QVariant> values);
    void clearRows();
    void growListsFromSpare();
    QStringList m_upperNames; // field names as the field settings are kept
    // What posting needs of the update table, worked out once while the dataset stays open and the
    // connection's description of the table holds.
    struct WriteLayout
    {
        bool valid = false;
        quint64 generation = 0;
        QString table;
        QStringList cols;           // base columns, in field order
        QVector<int> colField;      // the field each one comes from
        QVector<bool> colDefault;   // a default fills it when left out
        QVector<QVariant> colConstant; // that default's value, when it is a plain constant (else invalid)
        QVector<bool> colKnown;        // the constant above stands for what the database writes
        QVector<bool> baseRequired; // per field
        bool hasTriggers = false, isView = false;
        struct Insert
        {
            QString sql;
            QVector<int> sent, returned, constants;
            SqlStatement *stmt = nullptr; // owned by m_writes, which lives as long as this layout's dataset stays open
        };
        QHash<QByteArray, Insert> inserts; // by which columns are left out
        QByteArray omitted;                // scratch for the key above
        QVector<QVariant> params;          // scratch for the values sent
    };
    mutable WriteLayout m_layout;
    WriteLayout &writeLayout() const;
    QVector<int> m_view;               // buffer rows the filter leaves, in order
    bool m_allFetched = true;
    int m_current = -1;
    bool m_eof = true, m_bof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_saved; // values before edit
    QSet<int> m_modified;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_readOnly = false;
    quint64 m_revision = 0;
    QSet<QString> m_readOnlyFields, m_writableFields, m_requiredOn, m_requiredOff;
    Filter m_filter;
    QMap<QString, Filter> m_layerFilters;
    bool passesFilters(int bufferRow) const;
    void sortView();
    QList<SortKey> m_sort;
};
