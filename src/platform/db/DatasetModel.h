#pragma once
// Item model over a Dataset for grids; rows arrive as the view scrolls (canFetchMore / fetchMore).
#include <QAbstractTableModel>
#include <QPointer>

#include "platform/db/Dataset.h"

class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);
    Dataset *dataset() const { return m_ds; }

    // Columns shown, by field name with their captions; empty shows every field with its name.
    void setColumns(const QStringList &fields, const QStringList &captions = {});

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int fieldOfColumn(int column) const;

private:
    void rebuild();
    QPointer<Dataset> m_ds;
    QStringList m_wanted, m_captions;
    QVector<int> m_columns;
    int m_rows = 0;
};
