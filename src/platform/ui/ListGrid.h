#pragma once
// The list grid of a register: a read-only table over a Dataset with the columns a grid builder lays out,
// a row indicator, a filter row and a find panel that the user opens on demand (their conditions filter the
// dataset itself, so reports, exports and read-aloud see the same rows), and the filter box that shows what
// is filtered. The grid follows the dataset's current row and moves it. A grid with an editable column
// changes rows in place, one at a time, through its own navigator.
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridFilter.h"
#include "platform/ui/KeyFilter.h"
#include "platform/db/Dataset.h"

#include <QMenu>

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

class DataSource;
class ImageList;
class FindPanel;
class Navigator;
class QHeaderView;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

class ListGrid : public QWidget
{
    Q_OBJECT
public:
    explicit ListGrid(QWidget *parent = nullptr);
    ~ListGrid() override;

    // Binding.
    void setDataSource(DataSource *source);
    void setDataset(Dataset *dataset);
    Dataset *dataset() const;
    void setImages(const ImageList *images);
    const ImageList *images() const { return m_images; }

    // Columns, laid out between beginUpdate and endUpdate.
    void beginUpdate();
    void endUpdate();
    void clearColumns();
    void addColumn(ListColumn column);
    const QList<ListColumn> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int columnIndex(const QString &nameOrField) const;
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    QList<int> visibleColumns() const; // in display order

    QTableView *view() const { return m_view; }
    // The navigator below the rows of a grid with an editable column (previous, next, "Alterar", "Gravar",
    // "Cancelar"); null for a read-only list.
    Navigator *navigator() const { return m_navigator; }
    // Refuses editing even where a column is editable (a read-only screen).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setViewName(const QString &name);
    void setKeyFilter(KeyFilter::Variant variant);
    KeyFilter *keyFilter() const { return m_keyFilter; }
    void setEmptyText(const QString &text);
    QString emptyText() const { return m_emptyText; }
    // Between, in and like conditions in the filter row (on by the grid builders).
    void setFilterTranslation(bool on) { m_translate = on; }
    void setPopupMenu(QMenu *menu) { m_popup = menu; }
    QMenu *popupMenu() const { return m_popup; }

    // What the grid shows, for the copy menu and the exports. Rows are the dataset's rows the filter leaves.
    void fetchAll();
    int rowCount() const;
    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;
    QList<int> selectedRows() const; // ascending
    int currentRow() const;
    // The column the user last put the focus on; -1 when the row was chosen as a whole (row indicator).
    int focusedColumn() const { return m_focusedColumn; }
    void setFocusedColumn(int column);
    void selectRows(const QList<int> &rows);
    // The grid's own copy of its selected rows: visible columns separated by tabs, one line per row.
    QString selectedRowsText() const;

    // Sorting: a click on a column's header orders the rows by that column, a second click reverses the
    // order, Ctrl+click gives the statement's order back. The order lives in the dataset, like the filter.
    void sortByColumn(int column, Qt::SortOrder order);
    void clearSort();
    int sortColumn() const; // -1 when the rows are in the statement's order
    Qt::SortOrder sortOrder() const;

    // Filtering.
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    void setColumnFilter(int column, const QString &text);
    QString columnFilter(int column) const;
    void setFindPanelVisible(bool visible);
    bool isFindPanelVisible() const;
    void setFindText(const QString &text);
    QString findText() const;
    void clearFilter();
    bool isFiltered() const;
    QString filterDescription() const;

    // The least width a header section needs to show the caption whole, with room for the sort mark.
    static int captionWidth(const QHeaderView *header, const QString &caption);
    // Text of a value as a column shows it.
    static QString cellText(const ListColumn &column, const QVariant &value, FieldType fieldType);
    // The dataset filter of a list's conditions and find text: a row passes every condition of its column and,
    // when there is a find text, shows it (accents and case aside) in one of the find columns. Empty when
    // nothing filters.
    struct ColumnTest
    {
        ListColumn column;
        GridCondition condition;
    };
    static Dataset::Filter rowFilter(const QVector<ColumnTest> &tests, const QVector<ListColumn> &findColumns,
                                     const QString &find);

Q_SIGNALS:
    void doubleClicked();
    void filterChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildModel();
    void fitColumns();
    void placeFilterEditors();
    void applyFilter();
    void updateFilterBox();
    void updateEmptyText();
    void followDataset(int row);
    void showHeaderMenu(const QPoint &pos);
    void headerClicked(int section);
    void updateSortIndicator();
    void resizeRows(int first, int last);
    bool hasEditableColumn() const;
    void stateChanged();

    class Model;
    class ComboDelegate;
    QPointer<Dataset> m_ds;
    Model *m_model = nullptr;
    QTableView *m_view;
    QWidget *m_filterRow;
    QList<QLineEdit *> m_filterEdits;
    FindPanel *m_findPanel;
    QWidget *m_filterBox;
    QLabel *m_filterText;
    QLabel *m_empty;
    KeyFilter *m_keyFilter;
    Navigator *m_navigator = nullptr;
    ComboDelegate *m_comboDelegate = nullptr;
    QList<QPersistentModelIndex> m_openEditors;
    const ImageList *m_images = nullptr;
    QPointer<QMenu> m_popup;
    QList<ListColumn> m_columns;
    QList<bool> m_visible;
    QString m_emptyText;
    int m_updating = 0;
    int m_focusedColumn = -1;
    bool m_translate = true;
    bool m_following = false;
    bool m_readOnly = false;
    QList<GridCondition> m_conditions;
};
