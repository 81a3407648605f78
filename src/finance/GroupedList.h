#pragma once
// A read-only list over a Dataset grouped by one of its fields: one group row per value, showing the value
// and the number of its rows, with the rows under it. The grouping column itself is not shown. The list
// follows the dataset's current row and moves it; a filter on one group narrows the dataset itself (so
// read-aloud and navigation see the same rows) and is shown in a bar with the button that removes it.
#include "platform/db/Dataset.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStandardItemModel;
class QToolButton;
class QTreeView;

class GroupedList : public QWidget
{
    Q_OBJECT
public:
    explicit GroupedList(QWidget *parent = nullptr);
    ~GroupedList() override;

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_ds; }
    // The shown columns and the field the rows are grouped by, with its caption for the filter bar.
    void setColumns(const QList<ListColumn> &columns, const QString &groupField, const QString &groupCaption);
    const QList<ListColumn> &columns() const { return m_columns; }

    QTreeView *view() const { return m_view; }
    // Groups in the order the rows bring them.
    int groupCount() const;
    QString groupValue(int group) const;
    int groupRowCount(int group) const;
    QString groupText(int group) const; // "Março (3)"
    QString cellText(int group, int row, int column) const;

    // Only the rows of one group value; empty text removes the filter.
    void setGroupFilter(const QString &value);
    QString groupFilter() const { return m_filter; }
    QToolButton *clearFilterButton() const { return m_clear; }
    QLabel *filterLabel() const { return m_filterText; }

    void refresh();

Q_SIGNALS:
    void filterChanged();

private:
    void followDataset();
    void onSelection();

    QPointer<Dataset> m_ds;
    QList<ListColumn> m_columns;
    QString m_groupField, m_groupCaption;
    QString m_filter;
    QStandardItemModel *m_model;
    QTreeView *m_view;
    QWidget *m_filterBar;
    QLabel *m_filterText;
    QToolButton *m_clear;
    bool m_following = false;
};
