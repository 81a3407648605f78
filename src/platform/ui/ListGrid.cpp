/*
 * Shows a Dataset as a list grid whose columns are described by ListColumn, with an optional
 * filter row, a find panel, a bar describing the active filter, header sorting and drop-down
 * editors on the row being edited. setDataset and the column calls lead to rebuildModel, which
 * replaces the inner Model, the selection model, the column delegates and the filter-row editors
 * in one pass. The dataset's currentChanged moves the view's selection through followDataset, and
 * the user's moves in the view set the dataset's record through the selection model's
 * currentChanged. The flag m_following keeps these two paths from triggering each other.
 * Filter-row text and find text become GridConditions in applyFilter, and rowFilter turns them
 * into one row filter on the dataset; beginUpdate/endUpdate hold back rebuilds while columns are
 * added in bulk.
 */
#include "platform/ui/ListGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Rows grow to fit their text only while the list is short enough to measure every row cheaply.
constexpr int AutoHeightRowLimit = 1000;
// Height in pixels that every picture is scaled to; picture columns ask for rows four pixels
// taller than this.
constexpr int PictureHeight = 64;
} // namespace

// ---- model ---------------------------------------------------------------------------------------------

class ListGrid::Model : public DatasetModel
{
public:
    // The model keeps the grid itself rather than a copy of its columns, so flags and data always
    // read the grid's current m_columns and m_readOnly.
    Model(ListGrid *grid, Dataset *ds) : DatasetModel(ds, grid), m_grid(grid) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Every valid cell can be selected; whether it can also be edited is decided by
        // editable(), so the view and stateChanged see the same rule.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable(index) ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }

    // Only the cells of an editable column in the row being edited take a value.
    bool editable(const QModelIndex &index) const
    {
        const Dataset *ds = dataset();
        // A model column with no matching ListColumn is never editable, and neither is any cell
        // while the grid is read-only.
        if (m_grid->m_readOnly || index.column() >= m_grid->m_columns.size())
            return false;
        const ListColumn &col = m_grid->m_columns[index.column()];
        // Example: an editable column with a non-empty list while the dataset is editing record 3
        // takes values in row 3 only; row 4 stays read-only, and so does every row once the
        // dataset leaves the editing state.
        return col.editable && !col.list.isEmpty() && ds && ds->isEditing() && ds->recNo() == index.row();
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !editable(index))
            return false;
        // fieldOfColumn maps the grid column to the dataset field; a negative index means the
        // column's field is not in the dataset, and nothing is written. The write runs inside
        // ErrorReport::guarded, whose result becomes the result of setData.
        const int f = fieldOfColumn(index.column());
        return f >= 0 && ErrorReport::guarded([&] { dataset()->setValue(f, value); });
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        Dataset *ds = dataset();
        if (!ds || !index.isValid() || index.column() >= m_grid->m_columns.size())
            return {};
        const ListColumn &col = m_grid->m_columns[index.column()];
        // A column with a pictureOf callback gets its picture from the callback by row and never
        // reads a dataset field; it answers only decoration and size, and every other role is
        // empty.
        if (col.pictureOf) {
            if (role == Qt::DecorationRole) {
                const QPixmap pm = col.pictureOf(index.row());
                // A null pixmap from the callback gives no decoration, not an empty image.
                return pm.isNull() ? QVariant() : QVariant(pm.scaledToHeight(PictureHeight, Qt::SmoothTransformation));
            }
            if (role == Qt::SizeHintRole)
                return QSize(PictureHeight, PictureHeight + 4);
            return {};
        }
        const int f = fieldOfColumn(index.column());
        if (f < 0)
            return {};
        // The value is read by view row, which is also the dataset row, and by the field matched
        // to this column.
        const QVariant v = ds->valueAt(index.row(), f);
        switch (role) {
        case Qt::DisplayRole: return ListGrid::cellText(col, v, ds->fieldInfo(f).type);
        case Qt::EditRole: return v;
        case Qt::ToolTipRole: {
            const QString text = ListGrid::cellText(col, v, ds->fieldInfo(f).type);
            // Tooltips only appear for long text: a display text of 41 characters gets one, a text
            // of 40 does not.
            return text.size() > 40 ? text : QVariant();
        }
        case Qt::DecorationRole:
            // Image combos show the icon the column's list pairs with the stored value, looked up
            // in the grid's image list when one is set.
            if (col.editor == ColumnEditor::ImageCombo && m_grid->m_images)
                return m_grid->m_images->icon(col.list.imageOf(v.toString()));
            if (col.editor == ColumnEditor::Picture || col.type == ValueType::Picture) {
                QPixmap pm;
                // Picture fields hold image bytes that are decoded again on each paint; a null
                // value or bytes that fail to decode give no decoration.
                if (!v.isNull() && pm.loadFromData(v.toByteArray()))
                    return pm.scaledToHeight(PictureHeight, Qt::SmoothTransformation);
            }
            return {};
        case Qt::CheckStateRole:
            if (col.editor == ColumnEditor::Check)
                return v.toString() == col.checkedValue ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            // The editor is tested before the value type, so an image combo or text column stays
            // left-aligned even over an integer or currency field.
            if (col.editor == ColumnEditor::ImageCombo || col.editor == ColumnEditor::Text)
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            if (col.type == ValueType::Integer || col.type == ValueType::Currency || col.editor == ColumnEditor::Currency)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            if (role == Qt::DisplayRole && section < m_grid->m_columns.size())
                return m_grid->m_columns[section].caption;
            // Roles other than the caption, and sections with no ListColumn, fall back to
            // DatasetModel's header data.
            return DatasetModel::headerData(section, orientation, role);
        }
        // The row indicator marks the current row and nothing else.
        if (role == Qt::DisplayRole)
            return dataset() && dataset()->recNo() == section ? QStringLiteral("▶") : QString();
        // The row header has no other roles, so its sections show nothing but the marker.
        return {};
    }

    // Clamps the range to the model's rows before announcing a header change. Example: with 10
    // rows, first -1 and last 12 become 0 and 9. With no rows both clamp to 0 and nothing is
    // emitted.
    void refreshIndicator(int first, int last)
    {
        const int n = rowCount();
        first = qBound(0, first, n - 1);
        last = qBound(0, last, n - 1);
        if (n > 0)
            Q_EMIT headerDataChanged(Qt::Vertical, qMin(first, last), qMax(first, last));
    }

private:
    ListGrid *m_grid;
};

// The drop-down of an editable image combo: the column's items with their pictures; a choice goes into the
// row at once, so "Gravar" posts what the cell shows.
class ListGrid::ComboDelegate : public QStyledItemDelegate
{
public:
    // The delegate is parented to the grid and keeps it to read the column list and image list
    // when it builds each editor.
    ComboDelegate(ListGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const ListColumn &col = m_grid->m_columns[index.column()];
        auto *combo = new QComboBox(parent);
        // The drop-down's object name is "Cbx_" followed by the field name.
        combo->setObjectName(QStringLiteral("Cbx_") + col.field);
        for (int i = 0; i < col.list.items.size(); ++i)
            combo->addItem(m_grid->m_images ? m_grid->m_images->icon(col.list.images.value(i, -1)) : QIcon(), col.list.items[i]);
        // The style draws the drop-down's items wider than it reports them: as wide as the cell, the longest was cut.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 4 * combo->fontMetrics().horizontalAdvance(QLatin1Char('M')));
        // Every change of choice commits at once, so the dataset holds the shown value even if the
        // editor never loses focus. The const_cast is needed because createEditor is const and
        // commitData is a signal of the delegate.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            auto *self = const_cast<ComboDelegate *>(this);
            Q_EMIT self->commitData(combo);
        });
        return combo;
    }

    // The whole cell: the drop-down draws the item's picture itself.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The editor's geometry comes from the cell rectangle alone.
        editor->setGeometry(option.rect);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Only editors built by createEditor reach this delegate, so the cast to QComboBox holds.
        auto *combo = static_cast<QComboBox *>(editor);
        const ListColumn &col = m_grid->m_columns[index.column()];
        const QVariant v = index.data(Qt::EditRole);
        // Blocking signals keeps the index set from the model from emitting currentIndexChanged,
        // which would commit the same value straight back through setData.
        QSignalBlocker block(combo);
        // A null value is looked up as an empty string.
        combo->setCurrentIndex(col.list.itemOf(v.isNull() ? QString() : v.toString()));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // With no choice (index -1), nothing is written to the model.
        if (combo->currentIndex() >= 0)
            model->setData(index, m_grid->m_columns[index.column()].list.valueOf(combo->currentIndex()), Qt::EditRole);
    }

private:
    ListGrid *m_grid;
};

// ---- grid ----------------------------------------------------------------------------------------------

ListGrid::ListGrid(QWidget *parent) : QWidget(parent)
{
    // Buttons inside the grid belong to the grid, not to the screen's button states.
    setProperty("zambreInternal", true);
    // Top to bottom: find panel, filter row, table, filter bar; rebuildModel may later add a
    // navigator bar under them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_findPanel = new FindPanel(this);
    layout->addWidget(m_findPanel);
    connect(m_findPanel, &FindPanel::changed, this, [this] { applyFilter(); });

    m_filterRow = new QWidget(this);
    // The filter row is as tall as a default line edit, so its editors fit without being clipped.
    m_filterRow->setFixedHeight(QLineEdit().sizeHint().height());
    m_filterRow->hide();
    layout->addWidget(m_filterRow);

    m_view = new QTableView(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells never open on click or key; the only editors are the persistent ones stateChanged
    // opens on the row being edited.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(true);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    m_view->verticalHeader()->setFixedWidth(18);
    m_view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QPalette pal = m_view->palette();
    // The active and inactive highlights use the same pale yellow, so the selected row looks the
    // same when the grid loses focus.
    pal.setColor(QPalette::Highlight, QColor(255, 255, 145));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(255, 255, 145));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_view->setPalette(pal);
    // The view is watched for the keys that open the find panel, and its viewport for resizes that
    // change the width columns share.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);

    // The empty-list label lies over the viewport and lets mouse events through, so clicks still
    // reach the table under it.
    m_empty = new QLabel(m_view->viewport());
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_empty->hide();

    // Black bar under the table with a clear button and the filter description; updateFilterBox
    // shows it only while the description has text.
    m_filterBox = new QWidget(this);
    m_filterBox->setAutoFillBackground(true);
    QPalette boxPal = m_filterBox->palette();
    boxPal.setColor(QPalette::Window, Qt::black);
    boxPal.setColor(QPalette::WindowText, Qt::white);
    m_filterBox->setPalette(boxPal);
    auto *boxLayout = new QHBoxLayout(m_filterBox);
    boxLayout->setContentsMargins(4, 1, 4, 1);
    auto *clear = new QToolButton(m_filterBox);
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(QStringLiteral("Limpar Filtro"));
    clear->setAutoRaise(true);
    boxLayout->addWidget(clear);
    m_filterText = new QLabel(m_filterBox);
    QFont bold = m_filterText->font();
    bold.setBold(true);
    bold.setPixelSize(11);
    m_filterText->setFont(bold);
    boxLayout->addWidget(m_filterText, 1);
    m_filterBox->hide();
    layout->addWidget(m_filterBox);
    connect(clear, &QToolButton::clicked, this, [this] { clearFilter(); });

    m_comboDelegate = new ComboDelegate(this);

    // The key filter starts as None, so no key is swallowed until setKeyFilter picks a variant.
    m_keyFilter = new KeyFilter(KeyFilter::Variant::None, this);
    m_keyFilter->attach(m_view);

    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &) { Q_EMIT doubleClicked(); });
    // Remembers the pressed column so that followDataset keeps the cursor in that column when the
    // dataset changes record.
    connect(m_view, &QTableView::pressed, this, [this](const QModelIndex &i) { m_focusedColumn = i.column(); });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_popup)
            m_popup->popup(m_view->viewport()->mapToGlobal(pos));
    });
    connect(m_view->horizontalHeader(), &QWidget::customContextMenuRequested, this, &ListGrid::showHeaderMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListGrid::headerClicked);
    // Pressing a row header drops the remembered column; followDataset then falls back to column
    // 0.
    connect(m_view->verticalHeader(), &QHeaderView::sectionPressed, this, [this](int) { m_focusedColumn = -1; });
    // The filter-row editors track their sections through resizes, header geometry changes and
    // horizontal scrolling.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFilterEditors(); });
    connect(m_view->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { placeFilterEditors(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFilterEditors(); });
}

ListGrid::~ListGrid()
{
    // The view goes first, while the grid it reports to is still whole.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    // The filters and every connection from the view, its headers, scrollbar and selection model
    // are removed before the view is deleted, so no signal it emits while being destroyed reaches
    // the grid's slots.
    m_view->viewport()->removeEventFilter(this);
    m_view->removeEventFilter(this);
    disconnect(m_view->horizontalHeader(), nullptr, this, nullptr);
    disconnect(m_view->verticalHeader(), nullptr, this, nullptr);
    disconnect(m_view->horizontalScrollBar(), nullptr, this, nullptr);
    if (m_view->selectionModel())
        disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
    delete m_view;
    m_view = nullptr;
}

// A null source, or no source at all, detaches the grid from any dataset.
void ListGrid::setDataSource(DataSource *source) { setDataset(source ? source->dataSet() : nullptr); }

void ListGrid::setDataset(Dataset *dataset)
{
    // Setting the same dataset again does nothing, so the model, selection and filter editors stay
    // as they are.
    if (m_ds == dataset)
        return;
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds) {
        // currentChanged moves the view's selection; stateChanged opens or closes the drop-downs
        // of the row being edited.
        connect(m_ds, &Dataset::currentChanged, this, &ListGrid::followDataset);
        connect(m_ds, &Dataset::stateChanged, this, &ListGrid::stateChanged);
    }
    // Runs even for a null dataset, leaving the view with no model.
    rebuildModel();
}

void ListGrid::setReadOnly(bool readOnly)
{
    // The flag is stored before stateChanged runs, so switching to read-only closes any open
    // drop-downs at once.
    m_readOnly = readOnly;
    if (m_navigator)
        m_navigator->setEditAllowed(!readOnly);
    stateChanged();
}

bool ListGrid::hasEditableColumn() const
{
    // True when at least one column is marked editable, whether or not it has a list.
    return std::any_of(m_columns.begin(), m_columns.end(), [](const ListColumn &c) { return c.editable; });
}

// The row being edited shows its drop-downs, and they go when the row is posted or cancelled.
void ListGrid::stateChanged()
{
    // Previously opened editors are closed first; an index whose row has since been removed is no
    // longer valid and is skipped. The row is resized again because the editor had changed its
    // height.
    for (const QPersistentModelIndex &i : std::as_const(m_openEditors))
        if (i.isValid()) {
            m_view->closePersistentEditor(i);
            resizeRows(i.row(), i.row());
        }
    m_openEditors.clear();
    // Editors are opened only with a model and a dataset that is editing a real record, while the
    // grid is not read-only.
    if (!m_model || !m_ds || m_readOnly || !m_ds->isEditing() || m_ds->recNo() < 0)
        return;
    QWidget *first = nullptr;
    for (int c = 0; c < m_columns.size(); ++c) {
        const QModelIndex i = m_model->index(m_ds->recNo(), c);
        // Model::flags decides which cells take an editor, so only editable columns with a
        // non-empty list get a drop-down.
        if (!(m_model->flags(i) & Qt::ItemIsEditable))
            continue;
        m_view->openPersistentEditor(i);
        m_openEditors.append(i);
        if (!first)
            first = m_view->indexWidget(i);
    }
    if (first) {
        // The row is resized to fit its editors, scrolled into view and its first drop-down
        // focused; with no editable cell nothing changes.
        resizeRows(m_ds->recNo(), m_ds->recNo());
        m_view->scrollTo(m_model->index(m_ds->recNo(), 0));
        first->setFocus(Qt::OtherFocusReason);
    }
}

Dataset *ListGrid::dataset() const { return m_ds; }

void ListGrid::setImages(const ImageList *images)
{
    m_images = images;
    // The image list is not owned by the grid; the viewport repaints so icons follow the new list.
    m_view->viewport()->update();
}

void ListGrid::setViewName(const QString &name) { m_view->setObjectName(name); }

void ListGrid::setKeyFilter(KeyFilter::Variant variant) { m_keyFilter->setVariant(variant); }

void ListGrid::setEmptyText(const QString &text)
{
    m_emptyText = text;
    updateEmptyText();
}

// A nesting counter: nested begin/end pairs rebuild only when the outermost ends.
void ListGrid::beginUpdate() { ++m_updating; }

void ListGrid::endUpdate()
{
    // Example: begin, begin, end leaves the count at 1 and does not rebuild; the next end brings
    // it to 0 and rebuilds once. An end with no begin does nothing.
    if (m_updating > 0 && --m_updating == 0)
        rebuildModel();
}

void ListGrid::clearColumns()
{
    m_columns.clear();
    m_visible.clear();
    // Inside beginUpdate/endUpdate the rebuild waits for the last endUpdate.
    if (!m_updating)
        rebuildModel();
}

void ListGrid::addColumn(ListColumn column)
{
    // An unnamed column gets "Col_" followed by its field, so a column on field "Codigo" is named
    // "Col_Codigo".
    if (column.name.isEmpty())
        column.name = QStringLiteral("Col_") + column.field;
    m_columns.append(column);
    // m_visible runs parallel to m_columns, one flag per column, and starts visible.
    m_visible.append(true);
    if (!m_updating)
        rebuildModel();
}

int ListGrid::columnIndex(const QString &nameOrField) const
{
    // Names are searched across all columns before any field is, case-insensitively, so a later
    // column named "X" wins over an earlier column whose field is "X".
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ListGrid::setColumnVisible(int column, bool visible)
{
    // Out-of-range columns are ignored.
    if (column < 0 || column >= m_visible.size())
        return;
    m_visible[column] = visible;
    m_view->setColumnHidden(column, !visible);
    // Hiding or showing a column shares the width again among the visible ones.
    fitColumns();
}

bool ListGrid::isColumnVisible(int column) const { return column >= 0 && column < m_visible.size() && m_visible[column]; }

QList<int> ListGrid::visibleColumns() const
{
    QList<int> out;
    const QHeaderView *h = m_view->horizontalHeader();
    for (int visual = 0; visual < m_columns.size(); ++visual) {
        // Once the header has one section per column, columns are listed in screen order; before
        // that, in column order. Example: with three visible columns and column 2 dragged to the
        // front, the result is 2, 0, 1.
        const int logical = h->count() == m_columns.size() ? h->logicalIndex(visual) : visual;
        if (isColumnVisible(logical))
            out.append(logical);
    }
    return out;
}

void ListGrid::rebuildModel()
{
    // The old selection model and old model are kept until the view holds the new model, so the
    // view never points at a deleted one; setModel does not delete the old selection model, so it
    // is deleted here.
    QItemSelectionModel *oldSelection = m_view->selectionModel();
    Model *old = m_model;
    m_model = nullptr;
    if (m_ds) {
        m_model = new Model(this, m_ds);
        QStringList fields;
        for (const ListColumn &c : m_columns)
            fields.append(c.field);
        // Model column i is given the field of m_columns[i], which keeps model columns and
        // ListColumns at the same index everywhere.
        m_model->setColumns(fields);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int a, int b) {
            resizeRows(a, b);
            updateEmptyText();
        });
        // Rows that arrive are measured and the empty-list label updated; a reset also resizes
        // every row and refreshes the sort arrow, since a new sort reaches the grid this way.
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { updateEmptyText(); });
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
            resizeRows(0, m_model->rowCount() - 1);
            updateEmptyText();
            updateSortIndicator();
        });
        connect(m_model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &a, const QModelIndex &b) { resizeRows(a.row(), b.row()); });
    }
    m_view->setModel(m_model);
    delete oldSelection;
    delete old;
    if (m_view->selectionModel()) {
        // The view's selection model is new after setModel, so its connection is made again on
        // every rebuild.
        connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current, const QModelIndex &) {
                    // Changes made by the grid itself while following the dataset are ignored, so
                    // moving the selection does not move the dataset back.
                    if (m_following || !current.isValid())
                        return;
                    m_focusedColumn = current.column();
                    // Moving within the same record, for example only to another column, does not
                    // touch the dataset.
                    if (!m_ds || !m_ds->isActive() || m_ds->recNo() == current.row())
                        return;
                    // While a record is being edited, the selection snaps back to it instead of
                    // leaving the record.
                    if (m_ds->isEditing()) {
                        // The row being edited keeps the focus; the grid goes back to it.
                        followDataset(m_ds->recNo());
                        return;
                    }
                    const int old = m_ds->recNo();
                    m_ds->setRecNo(current.row());
                    // Only the old and new rows' markers are refreshed.
                    m_model->refreshIndicator(old, current.row());
                });
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        m_view->setColumnHidden(i, !m_visible.value(i, true));
        // Editable columns with a list get the combo delegate; a null delegate puts every other
        // column back on the view's default.
        m_view->setItemDelegateForColumn(i, m_columns[i].editable && !m_columns[i].list.isEmpty() ? m_comboDelegate : nullptr);
    }
    // The navigator bar is built once, on the first rebuild with an editable column, and stays
    // afterwards even if no column is editable any more.
    if (hasEditableColumn() && !m_navigator) {
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("Pnl_Navegador"));
        auto *barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(2, 2, 2, 2);
        m_navigator = new Navigator(bar);
        m_navigator->setObjectName(QStringLiteral("Nvg_") + objectName());
        m_navigator->setButtons(Navigator::Prior | Navigator::Next | Navigator::Edit | Navigator::Post | Navigator::Cancel);
        m_navigator->setEditAllowed(!m_readOnly);
        barLayout->addWidget(m_navigator);
        barLayout->addStretch();
        static_cast<QVBoxLayout *>(layout())->addWidget(bar);
    }
    if (m_navigator)
        m_navigator->setDataset(m_ds);
    // The stored indexes belonged to the deleted model.
    m_openEditors.clear();

    // One filter-row editor per column.
    qDeleteAll(m_filterEdits);
    // Editors are rebuilt with the columns; filter texts are restored by position from the
    // previous conditions, so they stay on the right column only if the column order is unchanged.
    m_filterEdits.clear();
    QList<GridCondition> kept = m_conditions;
    m_conditions.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        auto *edit = new QLineEdit(m_filterRow);
        edit->setObjectName(QStringLiteral("Flt_") + m_columns[i].field);
        // Columns not marked filterable and picture columns get a disabled editor.
        edit->setEnabled(m_columns[i].filterable && m_columns[i].type != ValueType::Picture);
        edit->setPlaceholderText(QStringLiteral("Filtrar"));
        // The text is set before the textChanged connection is made, so restoring it does not run
        // applyFilter.
        if (i < kept.size())
            edit->setText(kept[i].text());
        connect(edit, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        m_filterEdits.append(edit);
        // m_conditions is kept the same size as m_filterEdits, which applyFilter relies on when it
        // writes by index.
        m_conditions.append(GridCondition());
    }
    fitColumns();
    placeFilterEditors();
    // The selection is placed on the dataset's current record again after the rebuild.
    if (m_ds && m_ds->isActive())
        followDataset(m_ds->recNo());
    updateEmptyText();
    updateSortIndicator();
}

void ListGrid::resizeRows(int first, int last)
{
    // Measuring every row is skipped once the model has more than 1000 rows. A negative first row
    // also stops here.
    if (!m_model || m_model->rowCount() > AutoHeightRowLimit || first < 0)
        return;
    // Example: after a reset with no rows, first 0 and last -1 run no iterations.
    last = qMin(last, m_model->rowCount() - 1);
    for (int r = first; r <= last; ++r)
        m_view->resizeRowToContents(r);
}

void ListGrid::fitColumns()
{
    const int available = m_view->viewport()->width();
    const QList<int> shown = visibleColumns();
    // Nothing is fitted before the viewport has a width, a column is shown and a model exists.
    if (available <= 0 || shown.isEmpty() || !m_model)
        return;
    // Columns share the width by their proportions, but never so narrow that their caption is cut: when the
    // captions alone need more than the width, the list scrolls sideways instead.
    const QHeaderView *h = m_view->horizontalHeader();
    QVector<int> least(shown.size());
    qint64 total = 0;
    for (int i = 0; i < shown.size(); ++i) {
        least[i] = captionWidth(h, m_columns[shown[i]].caption);
        // ListColumn widths are proportions, and each counts at least 1, so a width of 0 still
        // gets a share.
        total += qMax(1, m_columns[shown[i]].width);
    }
    QVector<int> widths(shown.size());
    QVector<bool> fixed(shown.size(), false);
    int room = available;
    qint64 share = total;
    // Columns whose share is below their caption take the caption's width; the rest share what is left.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < shown.size(); ++i) {
            if (fixed[i] || share <= 0)
                continue;
            const int w = int(qMax(1, m_columns[shown[i]].width) * qint64(room) / share);
            if (w < least[i]) {
                fixed[i] = true;
                widths[i] = least[i];
                room -= least[i];
                share -= qMax(1, m_columns[shown[i]].width);
                changed = true;
            }
        }
    }
    int used = 0, last = -1;
    for (int i = 0; i < shown.size(); ++i)
        if (!fixed[i]) {
            // When the captions take more than the width, room is negative, so the free columns
            // get 0 and later the 20-pixel minimum, and the table scrolls sideways.
            widths[i] = share > 0 ? int(qMax(1, m_columns[shown[i]].width) * qint64(qMax(0, room)) / share) : least[i];
            last = i;
        }
    for (int i = 0; i < shown.size(); ++i)
        used += widths[i];
    if (last >= 0 && used < available)
        widths[last] += available - used; // rounding: the last free column takes the remainder
    for (int i = 0; i < shown.size(); ++i)
        m_view->horizontalHeader()->resizeSection(shown[i], qMax(widths[i], 20));
}

void ListGrid::placeFilterEditors()
{
    // Nothing is placed while the row is hidden, which is why setFilterRowVisible places the
    // editors after showing the row.
    if (!m_filterRow->isVisible())
        return;
    const QHeaderView *h = m_view->horizontalHeader();
    // Section positions are relative to the viewport; adding the row-header width and frame lines
    // each editor up with its column in the grid's coordinates.
    const int offset = m_view->verticalHeader()->width() + m_view->frameWidth();
    for (int i = 0; i < m_filterEdits.size(); ++i) {
        QLineEdit *e = m_filterEdits[i];
        // The editor of a hidden column is hidden with it.
        if (h->isSectionHidden(i)) {
            e->hide();
            continue;
        }
        e->setGeometry(offset + h->sectionViewportPosition(i), 0, h->sectionSize(i), m_filterRow->height());
        e->show();
    }
}

void ListGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
    placeFilterEditors();
    // The empty-list label is kept the size of the viewport.
    m_empty->setGeometry(m_view->viewport()->rect());
}

bool ListGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport can change size without the grid resizing, for example when a scrollbar
    // appears, so the columns are fitted again then too.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
        m_empty->setGeometry(m_view->viewport()->rect());
    }
    // Key events the find panel takes to open it are consumed and do not reach the table.
    if (watched == m_view && m_findPanel->openOnKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ListGrid::showHeaderMenu(const QPoint &pos)
{
    auto *menu = new QMenu(this);
    // The menu deletes itself when closed, so a new one is built for each request.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *row = menu->addAction(QStringLiteral("Linha de Filtro"));
    row->setCheckable(true);
    row->setChecked(isFilterRowVisible());
    connect(row, &QAction::toggled, this, &ListGrid::setFilterRowVisible);
    QAction *find = menu->addAction(QStringLiteral("Painel de Busca"));
    find->setCheckable(true);
    find->setChecked(isFindPanelVisible());
    connect(find, &QAction::toggled, this, &ListGrid::setFindPanelVisible);
    QAction *clear = menu->addAction(QStringLiteral("Limpar Filtro"));
    clear->setEnabled(isFiltered());
    connect(clear, &QAction::triggered, this, &ListGrid::clearFilter);
    menu->addSeparator();
    // Right-clicking past the last section gives -1, which leaves both sort actions disabled.
    const int section = m_view->horizontalHeader()->logicalIndexAt(pos);
    // Sorting is offered only for sortable, non-picture columns and never while a record is being
    // edited.
    const bool canSort = section >= 0 && section < m_columns.size() && m_columns[section].sortable
                         && m_columns[section].type != ValueType::Picture && m_ds && !m_ds->isEditing();
    QAction *up = menu->addAction(QStringLiteral("Classificar em Ordem Crescente"));
    up->setEnabled(canSort);
    connect(up, &QAction::triggered, this, [this, section] { sortByColumn(section, Qt::AscendingOrder); });
    QAction *down = menu->addAction(QStringLiteral("Classificar em Ordem Decrescente"));
    down->setEnabled(canSort);
    connect(down, &QAction::triggered, this, [this, section] { sortByColumn(section, Qt::DescendingOrder); });
    QAction *unsort = menu->addAction(QStringLiteral("Remover Classificação"));
    unsort->setEnabled(sortColumn() >= 0 && m_ds && !m_ds->isEditing());
    connect(unsort, &QAction::triggered, this, &ListGrid::clearSort);
    menu->addSeparator();
    QAction *fit = menu->addAction(QStringLiteral("Ajustar Colunas"));
    connect(fit, &QAction::triggered, this, &ListGrid::fitColumns);
    menu->popup(m_view->horizontalHeader()->mapToGlobal(pos));
}

void ListGrid::headerClicked(int section)
{
    if (section < 0 || section >= m_columns.size())
        return;
    // Ctrl-click removes the sort whichever column is clicked.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        clearSort();
        return;
    }
    // A click on the column sorted ascending turns it descending; any other click, including one
    // on a descending column, sorts ascending.
    const bool again = sortColumn() == section && sortOrder() == Qt::AscendingOrder;
    sortByColumn(section, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListGrid::sortByColumn(int column, Qt::SortOrder order)
{
    // A row being typed keeps its place: the grid is not the one to save it.
    if (!m_ds || m_ds->isEditing() || column < 0 || column >= m_columns.size())
        return;
    const ListColumn &c = m_columns[column];
    // Picture columns, by type or by callback, are never sorted.
    if (!c.sortable || c.type == ValueType::Picture || c.pictureOf)
        return;
    // The dataset's sort is replaced with a single key, so sorting one column drops any other sort
    // key.
    m_ds->setSort({Dataset::SortKey{c.field, order == Qt::DescendingOrder}});
    updateSortIndicator();
}

void ListGrid::clearSort()
{
    if (!m_ds || m_ds->isEditing())
        return;
    m_ds->setSort({});
    updateSortIndicator();
}

int ListGrid::sortColumn() const
{
    if (!m_ds || m_ds->sortKeys().isEmpty())
        return -1;
    // The first sort key's field is matched through columnIndex; a field that no column shows
    // gives -1 and no arrow.
    return columnIndex(m_ds->sortKeys().first().field);
}

Qt::SortOrder ListGrid::sortOrder() const
{
    // Ascending is also the answer when there is no sort.
    return m_ds && !m_ds->sortKeys().isEmpty() && m_ds->sortKeys().first().descending ? Qt::DescendingOrder
                                                                                         : Qt::AscendingOrder;
}

void ListGrid::updateSortIndicator()
{
    QHeaderView *h = m_view->horizontalHeader();
    const int column = sortColumn();
    // The arrow is hidden when the sort matches no column.
    h->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        h->setSortIndicator(column, sortOrder());
}

void ListGrid::followDataset(int row)
{
    if (!m_model || !m_view->selectionModel())
        return;
    // The flag keeps the selection model's currentChanged handler from moving the dataset while
    // the grid moves the selection itself.
    m_following = true;
    const int n = m_model->rowCount();
    if (row >= 0 && row < n) {
        // The remembered column is used when it is in range; an out-of-range value gives column 0,
        // and -1 is raised to 0.
        const int column = qMax(0, m_focusedColumn < m_columns.size() ? m_focusedColumn : 0);
        const QModelIndex idx = m_model->index(row, column);
        m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(idx);
    } else {
        // A record outside the rows, such as -1 when the list is empty, clears the selection.
        m_view->selectionModel()->clearSelection();
    }
    m_following = false;
    // The whole row-header column is refreshed because the previous record is not known here.
    m_model->refreshIndicator(0, n - 1);
}

void ListGrid::fetchAll()
{
    // Does nothing without an active dataset.
    if (m_ds && m_ds->isActive())
        m_ds->fetchAll();
}

int ListGrid::rowCount() const { return m_model ? m_model->rowCount() : 0; }

QVariant ListGrid::value(int row, int column) const
{
    if (!m_model || !m_ds)
        return {};
    return m_ds->valueAt(row, m_model->fieldOfColumn(column));
}

QString ListGrid::displayText(int row, int column) const
{
    if (!m_model || !m_ds || column < 0 || column >= m_columns.size())
        return {};
    // A column whose field is not in the dataset shows no text.
    const int f = m_model->fieldOfColumn(column);
    if (f < 0)
        return {};
    return cellText(m_columns[column], m_ds->valueAt(row, f), m_ds->fieldInfo(f).type);
}

QList<int> ListGrid::selectedRows() const
{
    QList<int> rows;
    if (!m_view->selectionModel())
        return rows;
    for (const QModelIndex &i : m_view->selectionModel()->selectedRows())
        rows.append(i.row());
    // Rows come back in ascending order whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// -1 whenever there is no active dataset.
int ListGrid::currentRow() const { return m_ds && m_ds->isActive() ? m_ds->recNo() : -1; }

void ListGrid::setFocusedColumn(int column)
{
    // An out-of-range column clears the remembered column to -1.
    m_focusedColumn = column >= 0 && column < m_columns.size() ? column : -1;
    if (m_focusedColumn >= 0 && m_model && currentRow() >= 0) {
        m_following = true;
        // NoUpdate moves the current cell without touching the selection, and m_following keeps
        // the dataset where it is.
        m_view->selectionModel()->setCurrentIndex(m_model->index(currentRow(), m_focusedColumn), QItemSelectionModel::NoUpdate);
        m_following = false;
    }
}

void ListGrid::selectRows(const QList<int> &rows)
{
    if (!m_model || !m_view->selectionModel())
        return;
    QItemSelection sel;
    for (int r : rows)
        if (r >= 0 && r < m_model->rowCount())
            sel.select(m_model->index(r, 0), m_model->index(r, qMax(0, int(m_columns.size()) - 1)));
    m_view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString ListGrid::selectedRowsText() const
{
    const QList<int> shown = visibleColumns();
    QStringList lines;
    for (int r : selectedRows()) {
        QStringList cells;
        for (int c : shown)
            cells.append(displayText(r, c));
        lines.append(cells.join('\t'));
    }
    // Visible columns in screen order, separated by tabs, one line per selected row in row order,
    // each line ending in a newline. Example: two rows of two columns give "a\tb\nc\td\n"; with no
    // selection the result is empty.
    return lines.isEmpty() ? QString() : lines.join('\n') + '\n';
}

// ---- filtering ------------------------------------------------------------------------------------------

void ListGrid::setFilterRowVisible(bool visible)
{
    m_filterRow->setVisible(visible);
    placeFilterEditors();
}

// Reads the row's own hidden flag, so it answers true while the grid itself is not on screen.
bool ListGrid::isFilterRowVisible() const { return !m_filterRow->isHidden(); }

void ListGrid::setColumnFilter(int column, const QString &text)
{
    if (column < 0 || column >= m_filterEdits.size())
        return;
    m_filterEdits[column]->setText(text); // applies through textChanged
    if (m_filterEdits[column]->text() == text)
        applyFilter();
}

QString ListGrid::columnFilter(int column) const
{
    return column >= 0 && column < m_filterEdits.size() ? m_filterEdits[column]->text() : QString();
}

void ListGrid::setFindPanelVisible(bool visible)
{
    m_findPanel->setOpen(visible);
}

bool ListGrid::isFindPanelVisible() const { return m_findPanel->isOpen(); }

void ListGrid::setFindText(const QString &text)
{
    m_findPanel->setText(text);
}

QString ListGrid::findText() const { return m_findPanel->text(); }

void ListGrid::clearFilter()
{
    for (QLineEdit *e : std::as_const(m_filterEdits)) {
        QSignalBlocker block(e);
        // Signals are blocked so that clearing each editor does not run applyFilter once per
        // column; the single call below applies the result.
        e->clear();
    }
    m_findPanel->clear();
    applyFilter();
}

bool ListGrid::isFiltered() const
{
    // Reports the conditions as of the last applyFilter, not the editors' current text.
    if (!m_findPanel->text().isEmpty())
        return true;
    for (const GridCondition &c : m_conditions)
        if (c.isActive())
            return true;
    return false;
}

QString ListGrid::filterDescription() const
{
    QStringList parts;
    for (int i = 0; i < m_conditions.size() && i < m_columns.size(); ++i)
        if (m_conditions[i].isActive())
            parts.append(m_conditions[i].description(m_columns[i].caption));
    if (!m_findPanel->text().isEmpty())
        parts.append(QStringLiteral("Busca '") + m_findPanel->text() + '\'');
    // Parts are joined with " e ", so two column conditions and the find text "abc" give "<first>
    // e <second> e Busca 'abc'".
    return parts.join(QStringLiteral(" e "));
}

void ListGrid::applyFilter()
{
    // With m_translate set, each text is parsed for the column's type; otherwise it becomes a text
    // match anywhere in the value, so "ab" is parsed as "*ab*". Empty text is parsed as an empty
    // string in both cases.
    for (int i = 0; i < m_filterEdits.size() && i < m_columns.size(); ++i)
        m_conditions[i] = m_translate ? GridCondition::parse(m_filterEdits[i]->text(), m_columns[i].type)
                                      : GridCondition::parse(m_filterEdits[i]->text().isEmpty()
                                                                 ? QString()
                                                                 : QStringLiteral("*") + m_filterEdits[i]->text() + '*',
                                                             ValueType::String);
    // The filter bar is updated even when there is no dataset to filter.
    updateFilterBox();
    if (!m_ds)
        return;

    // Only active conditions become tests, each paired with its column.
    QVector<ColumnTest> tests;
    for (int i = 0; i < m_conditions.size(); ++i)
        if (m_conditions[i].isActive())
            tests.append({m_columns[i], m_conditions[i]});
    // Searching looks through visible, non-picture columns only.
    QVector<ListColumn> findColumns;
    for (int c : visibleColumns())
        if (m_columns[c].type != ValueType::Picture)
            findColumns.append(m_columns[c]);
    Dataset::Filter filter = rowFilter(tests, findColumns, m_findPanel->text());
    // With nothing to test the dataset's filter is removed, but only if one is set.
    if (!filter) {
        if (m_ds->isFiltered())
            m_ds->clearFilter();
    } else {
        m_ds->setFilter(std::move(filter));
    }
    // Emitted after every application with a dataset, whether or not the rows changed.
    Q_EMIT filterChanged();
}

void ListGrid::updateFilterBox()
{
    const QString text = filterDescription();
    m_filterText->setText(text);
    m_filterBox->setVisible(!text.isEmpty());
}

void ListGrid::updateEmptyText()
{
    m_empty->setText(m_emptyText);
    m_empty->setGeometry(m_view->viewport()->rect());
    m_empty->setVisible(!m_emptyText.isEmpty() && rowCount() == 0);
}

int ListGrid::captionWidth(const QHeaderView *h, const QString &caption)
{
    // Room for the header margins on both sides, the sort arrow and 8 pixels, so the caption is
    // not cut when the arrow is shown; never less than 20 pixels.
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h)
                       + h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + 8;
    return qMax(20, QFontMetrics(h->font()).horizontalAdvance(caption) + margin);
}

Dataset::Filter ListGrid::rowFilter(const QVector<ColumnTest> &tests, const QVector<ListColumn> &findColumns,
                                   const QString &findText)
{
    // Find text is trimmed and folded, so " Abc " looks for the same text as "abc" in folded
    // cells.
    const QString find = GridCondition::folded(findText.trimmed());
    // An empty filter tells applyFilter to clear the dataset's filter.
    if (tests.isEmpty() && find.isEmpty())
        return {};
    // The lambda holds its own copies of the tests, columns and find text, so later changes to the
    // grid's columns do not reach an applied filter.
    return [tests, findColumns, find](const Dataset &ds, int bufferRow) {
        for (const ColumnTest &t : tests) {
            const int f = ds.fieldIndex(t.column.field);
            // A test whose field is not in the dataset rejects every row.
            if (f < 0)
                return false;
            const QVariant v = ds.bufferValue(bufferRow, f);
            // Conditions see both the raw value and the text the grid would show for it; every
            // test must pass.
            if (!t.condition.matches(v, ListGrid::cellText(t.column, v, ds.fieldInfo(f).type)))
                return false;
        }
        if (find.isEmpty())
            return true;
        for (const ListColumn &c : findColumns) {
            const int f = ds.fieldIndex(c.field);
            // A find column missing from the dataset is skipped, not failed.
            if (f < 0)
                continue;
            const QVariant v = ds.bufferValue(bufferRow, f);
            // The find text only has to appear in one column's folded display text for the row to
            // pass.
            if (GridCondition::folded(ListGrid::cellText(c, v, ds.fieldInfo(f).type)).contains(find))
                return true;
        }
        return false;
    };
}

QString ListGrid::cellText(const ListColumn &column, const QVariant &value, FieldType fieldType)
{
    if (column.editor == ColumnEditor::ImageCombo) {
        // Image combos show the caption of the list item for the value; a value not in the list
        // falls through to the usual formatting below.
        const int item = column.list.itemOf(value.isNull() || !value.isValid() ? QString() : value.toString());
        if (item >= 0)
            return column.list.items[item];
    }
    // Null or invalid values show no text.
    if (value.isNull() || !value.isValid())
        return {};
    // Picture and check cells show no text; their content comes from decoration and check state.
    if (column.type == ValueType::Picture || column.editor == ColumnEditor::Picture || column.editor == ColumnEditor::Check)
        return {};
    if (column.type == ValueType::Currency || column.editor == ColumnEditor::Currency) {
        // Currency is shown from a Decimal, or from text that Decimal parses; text that does not
        // parse is shown as it is.
        if (value.userType() == qMetaTypeId<Decimal>())
            return value.value<Decimal>().toCurrencyString();
        if (auto d = Decimal::parse(value.toString()))
            return d->toCurrencyString();
        return value.toString();
    }
    if (column.type == ValueType::Date || column.type == ValueType::DateTime) {
        QDateTime dt;
        // QDate values show only the date as dd/MM/yyyy.
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else
            return Dataset::displayText(value, fieldType);
        // Date columns, and datetimes at exactly midnight, drop the time; any other time is shown
        // to the minute.
        if (column.type == ValueType::Date || dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    }
    // All other column types use the dataset's formatting for the field's type.
    return Dataset::displayText(value, fieldType);
}
