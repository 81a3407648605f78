#pragma once
// A read-only list over a Dataset grouped by one of its fields: one group row per value, showing the value
// and the number of its rows, the rows under it and a footer with the group's totals. The grouping column is
// hidden but can be shown from the header menu's column list, like any other column. The list offers the list
// grid's filter row, find panel and filter box; every condition, the find text and a filter on one group narrow
// the dataset itself (so read-aloud and navigation see the same rows), and the box's button removes them all.
// The list follows the dataset's current row and moves it.
#include "platform/db/Dataset.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridFilter.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FindPanel;
class QLabel;
class QLineEdit;
class QMenu;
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
    // The shown columns and the field the rows are grouped by, with its caption for its column and the filter box.
    void setColumns(const QList<ListColumn> &columns, const QString &groupField, const QString &groupCaption);
    const QList<ListColumn> &columns() const { return m_columns; }

    QTreeView *view() const { return m_view; }
    // Groups in the order the rows bring them.
    int groupCount() const;
    QString groupValue(int group) const;
    int groupRowCount(int group) const;
    QString groupText(int group) const; // "Março (3)"
    QString cellText(int group, int row, int column) const;
    // The group footer's text under a column: the sum of its amounts or counts, empty under other columns.
    QString footerText(int group, int column) const;

    // Only the rows of one group value; empty text removes that filter.
    void setGroupFilter(const QString &value);
    QString groupFilter() const { return m_filter; }
    QToolButton *clearFilterButton() const { return m_clear; }
    QLabel *filterLabel() const { return m_filterText; }
    void clearFilter();

    // Filter row: one condition per column (the list grid's syntax); the grouping column comes last.
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    void setColumnFilter(int column, const QString &text);
    void setFindPanelVisible(bool visible);
    bool isFindPanelVisible() const;
    void setFindText(const QString &text);

    // Column customisation: columns() in order, then the grouping column (hidden until the user shows it).
    int columnCount() const { return int(m_columns.size()) + 1; }
    QString columnCaption(int column) const;
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    // The header's menu, as the user opens it there.
    QMenu *headerMenu();

    void refresh();

Q_SIGNALS:
    void filterChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followDataset();
    void onSelection();
    void applyFilter();
    void placeFilterEditors();
    void rebuildFilterEditors();
    ListColumn column(int index) const;

    QPointer<Dataset> m_ds;
    QList<ListColumn> m_columns;
    QString m_groupField, m_groupCaption;
    QString m_filter;
    QList<GridCondition> m_conditions;
    QList<QLineEdit *> m_filterEdits;
    QStandardItemModel *m_model;
    QTreeView *m_view;
    FindPanel *m_findPanel;
    QWidget *m_filterRow, *m_filterBar;
    QLabel *m_filterText;
    QToolButton *m_clear;
    QList<bool> m_visible;
    bool m_following = false;
};
