#pragma once
// The pivot grid: the rows of a Dataset summed into a cross table. Fields in the row area nest as row
// groups, fields in the column area spread the values over columns, fields in the data area are summarised
// per cell (sum, minimum, maximum or average, exactly, with Decimal), and fields in the filter area only
// narrow the rows. The value filters set on its fields narrow the dataset itself, so a list grid, a report
// or an export over the same dataset sees the same rows, and the pivot always sums the rows that the
// dataset's other filters leave. The table is computed when the grid is shown, and again after the
// dataset changed while it is shown.
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/ui/GridColumn.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class ImageList;
class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QTableView;
class QToolButton;

enum class PivotArea { Filter, Row, Column, Data };
enum class PivotSummary { Sum, Min, Max, Average };

struct PivotField
{
    QString name;    // component name, "VL_DIZIMODPVT_DV"
    QString caption; // "Valor"
    QString field;   // dataset column
    ValueType type = ValueType::String;
    PivotArea area = PivotArea::Row;
    int width = 100;
    ColumnEditor editor = ColumnEditor::Default; // ImageCombo: the item's picture beside its text
    FixedList list;
    bool alwaysExpanded = false;   // its groups cannot be collapsed
    bool sorting = true;           // groups in value order; otherwise in the order the rows bring them
    bool filtering = true;         // the user may filter it by value
    QList<PivotArea> allowedAreas; // where the user may drag it; empty: it stays in its area
    // Totals of its groups, in order (a group with sub-groups gets one total row per kind); empty: none
    // beyond the group row itself.
    QList<PivotSummary> customTotals;
    PivotSummary summary = PivotSummary::Sum; // data area
};

class PivotGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PivotGrid(QWidget *parent = nullptr);
    ~PivotGrid() override;

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_ds; }
    void setImages(const ImageList *images) { m_images = images; invalidate(); }
    // Pictures of total rows: the index the callback gives for a field's custom total, drawn right of the text.
    void setTotalImages(const ImageList *images, std::function<int(const PivotField &, PivotSummary)> imageIndex);

    // Fields, laid out between beginUpdate and endUpdate; an area keeps the order the fields are added in.
    void beginUpdate();
    void endUpdate();
    void clearFields();
    void addField(PivotField field);
    int fieldCount() const { return int(m_fields.size()); }
    const PivotField &field(int index) const { return m_fields[index]; }
    int fieldIndex(const QString &name) const;
    QStringList fieldsIn(PivotArea area) const; // names, in display order

    // Moving a field to another area (-1: at the end); refused (false) when the field may not go there.
    bool moveField(const QString &name, PivotArea area, int position = -1);
    void setSummary(const QString &dataField, PivotSummary summary);
    PivotSummary summary(const QString &dataField) const;
    static QString summaryCaption(PivotSummary summary); // "Soma", "Mínimo", "Máximo", "Média"

    // Value filters: the display texts of a field's values that are left out.
    void setExcludedValues(const QString &name, const QStringList &texts);
    QStringList excludedValues(const QString &name) const;
    void clearValueFilters();
    // The display texts a field's values have among the rows shown, plus those left out, in order.
    QStringList fieldValues(const QString &name);

    // Captions: the grand-total column when there are column fields, and the grand-total row.
    void setGrandTotalCaption(const QString &caption) { m_grandColumn = caption; invalidate(); }
    QString grandTotalCaption() const { return m_grandColumn; }
    void setGrandTotalRowCaption(const QString &caption) { m_grandRow = caption; invalidate(); }

    // The paint of total cells (total rows, the grand-total row and column); an invalid colour keeps the text's.
    void setTotalStyle(const QBrush &background, const QColor &text);
    QBrush totalBackground() const { return m_totalBrush; }
    QColor totalText() const { return m_totalText; }

    // Expanding and collapsing the groups shown; by the row of the visible table.
    bool isExpandable(int row) const;
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);
    void expandAll();
    void collapseAll();

    // The table now, computed if the data changed; recomputes whatever the visibility.
    void refresh();
    // The table as shown (collapsed groups folded) and fully expanded (for exports). Cells carry the
    // Decimal in Qt::EditRole and the text in Qt::DisplayRole.
    QAbstractItemModel *model() const;
    QAbstractItemModel *exportModel() const;
    QTableView *view() const { return m_view; }
    QToolButton *fieldButton(const QString &name) const;
    // Ends a field drag that is still under way (a menu opening over it).
    void cancelDrag();

Q_SIGNALS:
    // A field's header was clicked: its button in the field bars, or its column header in the table.
    void fieldHeaderClicked(const QString &name, Qt::MouseButton button, const QPoint &globalPos);
    void layoutChanged();
    void computed();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PivotModel;
    struct Acc
    {
        Decimal sum, min, max;
        qint64 count = 0;
        void add(Decimal v);
        QVariant result(PivotSummary s) const;
    };
    // Per node, the accumulators of the cells that got values, ordered by column slot then data field.
    struct Cell
    {
        int slot; // the column combination plus one; 0 the grand total
        int data; // data field, in data-area order
        Acc acc;
    };
    // Groups in display order (a group's first child, if any, comes right after it); a group's rows are a
    // range of m_rowOrder, from its first row up to its next sibling's or its parent's end.
    struct Node
    {
        int parent = -1;
        int value = -1; // distinct value of its field
        int nextSibling = -1;
        int firstRow = 0;
        qint8 level = -1; // row field, in row-area order; -1 the grand total
        bool children = false;
        bool hasChildren() const { return children; }
    };
    // The distinct values of a row or column field; their texts are made when first shown.
    struct Distinct
    {
        QVector<QVariant> values;
        ListColumn column;
        mutable QStringList texts;
        mutable std::vector<bool> made;
        QString text(int value) const;
    };
    // A column of values: a combination of the column fields' values, or the subtotal of an outer column
    // field's value over the combinations under it (level: that field's place; -1 for a combination).
    struct ColumnSlot
    {
        int cell;  // the cells' combination id: a combination, or m_combos.size() plus a subtotal
        int level = -1;
        PivotSummary total = PivotSummary::Sum;
        bool custom = false; // one of the field's custom totals, instead of each data field's own summary
    };
    enum class RowKind { Group, Total, GrandTotal };
    struct DisplayRow
    {
        int node;
        RowKind kind;
        PivotSummary total = PivotSummary::Sum;
    };

    void invalidate();
    void scheduleCompute();
    void compute();
    // The table from the dataset's rows. With anyOrder the rows may be read in whatever order the engine finds
    // cheapest; false then when that order could show in the table, which must be read again in the dataset's.
    bool build(bool anyOrder);
    // Whether the rows' order is likely to leave no trace in the table: every group in value order, or the
    // outer groups those of the statement's key, one row each.
    bool orderLikelyIrrelevant() const;
    // The rows of the dataset's statement, only the given columns; false when the statement cannot be read so.
    // anyOrder leaves out the order the statement closes with. Each row goes to eachRow as values, or to
    // eachPacked as the engine's bytes on a thread of its own, while the engine fetches the rows after.
    bool readNarrow(const QVector<int> &columns, bool anyOrder, const std::function<void(const QVector<QVariant> &)> &eachRow,
                    const std::function<void(const PackedRows &, const char *)> &eachPacked);
    const Acc *find(int node, int combo, int data) const;
    // A group's cells, summed from its rows when first asked for: the range of m_cells they take.
    std::pair<int, int> cellsOf(int node) const;
    int rowEnd(int node) const;
    // The table's rows, shown or fully expanded: the groups in order and the grand total, unless total rows
    // or collapsed groups call for a list of their own.
    int displayCount(bool all) const;
    DisplayRow displayRow(bool all, int row) const;
    void buildDisplay();
    void appendNode(int node, bool all, QVector<DisplayRow> &out) const;
    void rebuildBars();
    QString filterLayer() const; // the name of its value filters' layer on the dataset
    void applyValueFilter();
    void releaseFilter();
    QString keyText(int fieldIndex, const QVariant &value) const;
    ListColumn columnOf(int fieldIndex) const;
    QString nodePath(int node) const;
    bool nodeExpanded(int node) const;
    QString comboCaption(int combo) const;
    int dataColumns() const;
    QString headerCaption(int column) const;
    int fieldOfColumn(int column) const;

    QPointer<Dataset> m_ds;
    const ImageList *m_images = nullptr;
    const ImageList *m_totalImages = nullptr;
    std::function<int(const PivotField &, PivotSummary)> m_totalImageIndex;
    QList<PivotField> m_fields;
    QList<int> m_order[4]; // field indexes per area
    QHash<int, QSet<QString>> m_excluded;
    QString m_grandColumn = QStringLiteral("Valores");
    QString m_grandRow = QStringLiteral("Total Geral");
    QBrush m_totalBrush;
    QColor m_totalText;

    // Computed.
    QVector<Node> m_nodes; // 0 is the grand total
    std::vector<int> m_rowOrder; // rows read, in group order
    std::vector<int> m_rowCombo; // per row its column combination, when there are column fields
    struct Numbers
    {
        std::vector<Decimal> values; // per row
        std::vector<bool> present;
    };
    std::vector<Numbers> m_numbers; // per data field; empty when the dataset lacks it
    QVector<QVector<int>> m_comboSubtotals; // per combination, the subtotal cells it adds into
    mutable std::vector<Cell> m_cells;
    mutable QHash<int, std::pair<int, int>> m_summed; // node -> its range of m_cells
    mutable std::vector<Acc> m_open; // a group's accumulators while it is summed
    mutable std::vector<int> m_touched;
    QVector<Distinct> m_rowValues, m_columnValues;
    QVector<QVector<int>> m_combos; // per combination, the distinct value of each column field
    QVector<QVector<int>> m_subtotals; // per subtotal, the values of the outer column fields it sums
    QVector<ColumnSlot> m_slots;       // the value columns in display order, before the grand total
    QVector<DisplayRow> m_shown, m_all;
    bool m_plainShown = true, m_plainAll = true; // no list needed: the rows are the groups in order
    // Distinct values of the filterable fields among the rows last summed, by field index.
    QHash<int, QVector<QVariant>> m_offered;
    QSet<QString> m_collapsed;
    bool m_dirty = true;
    bool m_scheduled = false;
    bool m_computing = false;
    int m_updating = 0;

    class PivotModel *m_model;
    class PivotModel *m_exportModel;
    QTableView *m_view;
    QWidget *m_bars;
    QHBoxLayout *m_barLayouts[4] = {};
    QList<QToolButton *> m_buttons;
    QPoint m_pressAt;
    QString m_pressed;
    bool m_dragging = false;
};
