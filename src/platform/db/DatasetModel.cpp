/*
 * Presents a Dataset as a flat table for Qt item views, with m_columns mapping each view column to
 * a dataset field index. The constructor turns the dataset's reset, append, insert, remove and
 * change signals into the matching model notifications, so m_rows changes only there and in
 * rebuild. setColumns and a dataset reset both go through rebuild, which recomputes columns and
 * rows inside a model reset.
 */
#include "platform/db/DatasetModel.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_ds(dataset)
{
    connect(m_ds, &Dataset::reset, this, [this] { rebuild(); });
    connect(m_ds, &Dataset::rowsAppended, this, [this](int first, int last) {
        // An append that does not start right after the last known row means rows were missed, so
        // it falls back to a full reset; e.g. with m_rows 50, rows 50..99 are inserted and m_rows
        // becomes 100, but a first of 60 rebuilds.
        if (first != m_rows)
            return rebuild();
        beginInsertRows({}, first, last);
        m_rows = last + 1;
        endInsertRows();
    });
    connect(m_ds, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    });
    connect(m_ds, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    });
    // The column argument is ignored and the whole row is refreshed, since view columns need not
    // match field positions.
    connect(m_ds, &Dataset::dataChanged, this, [this](int row, int) {
        if (row >= 0 && row < m_rows)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    rebuild();
}

void DatasetModel::setColumns(const QStringList &fields, const QStringList &captions)
{
    m_wanted = fields;
    m_captions = captions;
    rebuild();
}

void DatasetModel::rebuild()
{
    beginResetModel();
    m_columns.clear();
    if (m_ds && m_ds->isActive()) {
        if (m_wanted.isEmpty())
            for (int i = 0; i < m_ds->fieldCount(); ++i)
                m_columns.append(i);
        else
            for (const QString &f : m_wanted)
                m_columns.append(m_ds->fieldIndex(f));
    }
    // Only rows fetched so far are counted; the rest arrive through fetchMore.
    m_rows = m_ds && m_ds->isActive() ? m_ds->fetchedCount() : 0;
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }
int DatasetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }
// Gives -1 for a column outside the map, which data and headerData treat as no value.
int DatasetModel::fieldOfColumn(int column) const { return m_columns.value(column, -1); }

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid())
        return {};
    const int f = fieldOfColumn(index.column());
    if (f < 0)
        return {};
    const QVariant v = m_ds->valueAt(index.row(), f);
    const FieldType type = m_ds->fieldInfo(f).type;
    switch (role) {
    case Qt::DisplayRole: return Dataset::displayText(v, type);
    case Qt::EditRole: return v;
    case Qt::TextAlignmentRole:
        if (type == FieldType::Decimal || type == FieldType::Integer || type == FieldType::BigInt || type == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captions apply by position; columns beyond the caption list show the field's name.
    if (section < m_captions.size())
        return m_captions[section];
    const int f = fieldOfColumn(section);
    return f >= 0 ? m_ds->fieldInfo(f).name : QVariant();
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_ds && m_ds->isActive() && !m_ds->allFetched();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_ds->fetchMore();
}
