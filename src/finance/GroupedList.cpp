/*
 * Shows a dataset as a tree of groups. refresh reads every row and opens a new bold group row each
 * time the group field's value differs from the previous row's, so groups come out whole only when
 * the dataset is ordered by that field. Each group ends with a footer of its row count and its
 * currency sums. The view's current line and the dataset's current row follow each other in both
 * directions, and m_following stops each side from echoing the other. Column editors, the find
 * panel and a group value are combined into one dataset filter, described in the bar at the
 * bottom, and the tree is rebuilt after each change. No rows appear until setColumns has been
 * called.
 */
#include "finance/GroupedList.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/ListGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int RowRole = Qt::UserRole + 1;   // the dataset row of a member line; -1 on group rows, -2 on footers
constexpr int GroupRole = Qt::UserRole + 2; // the group's value
constexpr int FooterRow = -2;

// Currency columns are the ones aligned right and summed in group footers.
bool somavel(const ListColumn &c) { return c.type == ValueType::Currency || c.editor == ColumnEditor::Currency; }
} // namespace

GroupedList::GroupedList(QWidget *parent) : QWidget(parent), m_model(new QStandardItemModel(this))
{
    // Buttons inside the list belong to the list, not to the screen's button states.
    setProperty("zambreInternal", true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_findPanel = new FindPanel(this);
    layout->addWidget(m_findPanel);
    connect(m_findPanel, &FindPanel::changed, this, [this] { applyFilter(); });

    m_filterRow = new QWidget(this);
    // The filter row has no layout: placeFilterEditors positions its editors by hand, and its
    // fixed height matches a default line edit so they fit.
    m_filterRow->setFixedHeight(QLineEdit().sizeHint().height());
    m_filterRow->hide();
    layout->addWidget(m_filterRow);

    m_view = new QTreeView(this);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->header()->setSectionsMovable(false);
    m_view->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets a key pressed in the view open the find panel (see eventFilter).
    m_view->installEventFilter(this);
    QPalette pal = m_view->palette();
    // The same colours are used when the view loses focus, so the current line stays visible.
    pal.setColor(QPalette::Highlight, QColor(255, 255, 145));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(255, 255, 145));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_view->setPalette(pal);
    layout->addWidget(m_view, 1);

    // The filter box: what narrows the list, black with white bold text, and the button that removes it.
    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("Pnl_Filtro"));
    m_filterBar->setAutoFillBackground(true);
    QPalette boxPal = m_filterBar->palette();
    boxPal.setColor(QPalette::Window, Qt::black);
    boxPal.setColor(QPalette::WindowText, Qt::white);
    m_filterBar->setPalette(boxPal);
    auto *bar = new QHBoxLayout(m_filterBar);
    bar->setContentsMargins(4, 1, 4, 1);
    m_clear = new QToolButton(m_filterBar);
    m_clear->setObjectName(QStringLiteral("Btn_LimpaFiltro"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setToolTip(QStringLiteral("Retirar o Filtro"));
    m_clear->setAutoRaise(true);
    m_filterText = new QLabel(m_filterBar);
    QFont bold = m_filterText->font();
    bold.setBold(true);
    m_filterText->setFont(bold);
    bar->addWidget(m_clear);
    bar->addWidget(m_filterText, 1);
    m_filterBar->hide();
    layout->addWidget(m_filterBar);

    connect(m_clear, &QToolButton::clicked, this, &GroupedList::clearFilter);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { onSelection(); });
    connect(m_view->header(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = headerMenu();
        menu->popup(m_view->header()->mapToGlobal(pos));
    });
    // Editors must be moved whenever header sections resize or the view scrolls sideways, or they
    // drift away from their columns.
    connect(m_view->header(), &QHeaderView::sectionResized, this, [this] { placeFilterEditors(); });
    connect(m_view->header(), &QHeaderView::geometriesChanged, this, [this] { placeFilterEditors(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFilterEditors(); });
}

// The child widgets are destroyed after this body runs, so their signals are disconnected here
// first. Otherwise a signal sent during that teardown would run placeFilterEditors or onSelection
// on a list already half destroyed.
GroupedList::~GroupedList()
{
    // The dataset outlives the list only in tests; it should not keep a filter nobody can see.
    if (m_ds && !m_filterText->text().isEmpty())
        m_ds->clearFilter();
    m_view->removeEventFilter(this);
    disconnect(m_view->header(), nullptr, this, nullptr);
    disconnect(m_view->horizontalScrollBar(), nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
}

void GroupedList::setDataset(Dataset *dataset)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds) {
        connect(m_ds, &Dataset::reset, this, &GroupedList::refresh);
        // refresh's own fetchAll appends rows while m_following is set. Skipping those signals
        // keeps refresh from calling itself.
        connect(m_ds, &Dataset::rowsAppended, this, [this] {
            if (!m_following)
                refresh();
        });
        connect(m_ds, &Dataset::currentChanged, this, &GroupedList::followDataset);
        connect(m_ds, &QObject::destroyed, this, [this] { m_model->clear(); });
    }
    refresh();
}

// m_visible holds one more entry than columns, for the grouping column, which starts hidden.
// column() answers any index outside m_columns with that grouping column.
void GroupedList::setColumns(const QList<ListColumn> &columns, const QString &groupField, const QString &groupCaption)
{
    m_columns = columns;
    m_groupField = groupField;
    m_groupCaption = groupCaption;
    m_visible = QList<bool>(m_columns.size(), true);
    m_visible.append(false); // the grouping column
    rebuildFilterEditors();
    refresh();
}

ListColumn GroupedList::column(int index) const
{
    if (index >= 0 && index < m_columns.size())
        return m_columns[index];
    // The grouping column is a 140-wide string column titled by its caption, or by its field name
    // when no caption is given.
    ListColumn group(m_groupCaption.isEmpty() ? m_groupField : m_groupCaption, m_groupField, ValueType::String, 140);
    group.name = QStringLiteral("Col_") + m_groupField;
    return group;
}

QString GroupedList::columnCaption(int c) const { return column(c).caption; }

// Headers, widths and hidden states are set before the data checks, so a list with no dataset or
// no columns still shows its header. Each column is at least as wide as its caption.
void GroupedList::refresh()
{
    m_model->clear();
    const int columns = columnCount();
    QStringList captions;
    for (int c = 0; c < columns; ++c)
        captions << column(c).caption;
    m_model->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < columns; ++c) {
        m_view->setColumnWidth(c, qMax(column(c).width, ListGrid::captionWidth(m_view->header(), column(c).caption)));
        m_view->setColumnHidden(c, !isColumnVisible(c));
    }
    if (!m_ds || !m_ds->isActive() || m_columns.isEmpty())
        return;
    // m_following also makes followDataset return early during the fetch, because the tree is
    // empty at that point.
    m_following = true;
    m_ds->fetchAll();
    m_following = false;
    // A group field the dataset lacks gives index -1. Every row then groups under one empty value.
    const int group = m_ds->fieldIndex(m_groupField);
    QVector<int> fields;
    for (int c = 0; c < columns; ++c)
        fields << m_ds->fieldIndex(column(c).field);
    QStandardItem *current = nullptr;
    QString currentValue;
    QVector<Decimal> sums;
    int count = 0;
    // Worked case: a group with amounts 10.00 and 5.50 gets a footer of "Total: 2" in the first
    // column and their sum in the amount column. The first column never shows a sum, even when it
    // holds amounts.
    auto closeGroup = [&] {
        if (!current)
            return;
        // The group footer: the number of rows under the first column, the sums under the amount columns.
        QList<QStandardItem *> footer;
        for (int c = 0; c < columns; ++c) {
            auto *item = new QStandardItem;
            item->setData(FooterRow, RowRole);
            if (c == 0)
                item->setText(QStringLiteral("Total: %1").arg(count));
            else if (somavel(column(c)))
                item->setText(sums[c].toCurrencyString());
            item->setTextAlignment(somavel(column(c)) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(QColor(0, 0, 128));
            item->setBackground(QColor(230, 230, 230));
            item->setSelectable(false);
            footer << item;
        }
        current->appendRow(footer);
    };
    const int rows = m_ds->fetchedCount();
    for (int r = 0; r < rows; ++r) {
        const QString value = group >= 0 ? m_ds->valueAt(r, group).toString() : QString();
        // Only adjacent rows are compared: values A, B, A give three group rows, two of them
        // labelled A.
        if (!current || value != currentValue) {
            closeGroup();
            current = new QStandardItem(value);
            current->setData(-1, RowRole);
            current->setData(value, GroupRole);
            QFont bold = current->font();
            bold.setBold(true);
            current->setFont(bold);
            QList<QStandardItem *> line{current};
            for (int c = 1; c < columns; ++c)
                line << new QStandardItem;
            m_model->appendRow(line);
            currentValue = value;
            // The sums are reset for every group, one entry per column, indexed like the columns.
            sums = QVector<Decimal>(columns);
            count = 0;
        }
        QList<QStandardItem *> line;
        for (int c = 0; c < columns; ++c) {
            const int f = fields[c];
            const QVariant v = f < 0 ? QVariant() : m_ds->valueAt(r, f);
            auto *item = new QStandardItem(f < 0 ? QString() : ListGrid::cellText(column(c), v, m_ds->fieldInfo(f).type));
            // Every cell of a member line carries its dataset row. onSelection reads it from the
            // first column.
            item->setData(r, RowRole);
            if (somavel(column(c)) || column(c).type == ValueType::Integer)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Decimal values are added directly and anything else is parsed from its text. A value
            // that does not parse adds nothing.
            if (somavel(column(c)) && !v.isNull()) {
                if (v.userType() == qMetaTypeId<Decimal>())
                    sums[c] += v.value<Decimal>();
                else if (auto d = Decimal::parse(v.toString()))
                    sums[c] += *d;
            }
            line << item;
        }
        current->appendRow(line);
        ++count;
    }
    closeGroup();
    // Group texts are set only after all rows are placed, so the count is known, and groupRowCount
    // leaves out the footer: three members give "A (3)".
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem *it = m_model->item(g);
        // The group row shows its value and the number of its members.
        it->setText(QStringLiteral("%1 (%2)").arg(it->data(GroupRole).toString()).arg(groupRowCount(g)));
        m_view->setFirstColumnSpanned(g, QModelIndex(), true);
    }
    m_view->expandAll();
    // After a rebuild, the line of the dataset's current row is selected again.
    followDataset();
}

int GroupedList::groupCount() const { return m_model->rowCount(); }
QString GroupedList::groupValue(int group) const { return m_model->item(group)->data(GroupRole).toString(); }

// Out of range gives 0, since item() returns null. A trailing footer is not counted.
int GroupedList::groupRowCount(int group) const
{
    QStandardItem *g = m_model->item(group);
    if (!g)
        return 0;
    const int n = g->rowCount();
    return n > 0 && g->child(n - 1)->data(RowRole).toInt() == FooterRow ? n - 1 : n;
}

QString GroupedList::groupText(int group) const { return m_model->item(group)->text(); }

// Row indexes count members only, so the footer cannot be read here; footerText reads it.
QString GroupedList::cellText(int group, int row, int column) const
{
    QStandardItem *g = m_model->item(group);
    if (!g || row < 0 || row >= groupRowCount(group))
        return {};
    QStandardItem *c = g->child(row, column);
    return c ? c->text() : QString();
}

QString GroupedList::footerText(int group, int column) const
{
    QStandardItem *g = m_model->item(group);
    if (!g || g->rowCount() == 0 || g->child(g->rowCount() - 1)->data(RowRole).toInt() != FooterRow)
        return {};
    QStandardItem *c = g->child(g->rowCount() - 1, column);
    return c ? c->text() : QString();
}

// Only children are searched, and they hold row numbers or -2. A recNo of -1 therefore selects
// nothing. A row that is filtered out also leaves the selection as it was.
void GroupedList::followDataset()
{
    if (m_following || !m_ds)
        return;
    const int row = m_ds->recNo();
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem *group = m_model->item(g);
        for (int k = 0; k < group->rowCount(); ++k)
            if (group->child(k)->data(RowRole).toInt() == row) {
                m_following = true;
                m_view->setCurrentIndex(group->child(k)->index());
                m_view->scrollTo(group->child(k)->index());
                m_following = false;
                return;
            }
    }
}

// Group rows (-1) and footers (-2) are skipped, so clicking a group heading does not move the
// dataset. m_following keeps the dataset's currentChanged from selecting the line again.
void GroupedList::onSelection()
{
    if (m_following || !m_ds || !m_ds->isActive())
        return;
    const QModelIndex i = m_view->currentIndex();
    if (!i.isValid())
        return;
    const int row = i.sibling(i.row(), 0).data(RowRole).toInt();
    if (row < 0)
        return;
    m_following = true;
    m_ds->setRecNo(row);
    m_following = false;
}

// ---- columns --------------------------------------------------------------------------------------------

void GroupedList::setColumnVisible(int c, bool visible)
{
    // The bound is m_visible, which includes the grouping column, so that column can be shown from
    // the menu.
    if (c < 0 || c >= m_visible.size())
        return;
    m_visible[c] = visible;
    m_view->setColumnHidden(c, !visible);
    placeFilterEditors();
}

bool GroupedList::isColumnVisible(int c) const { return c >= 0 && c < m_visible.size() && m_visible[c]; }

// The menu is built new each time and deletes itself when it closes. Each column action captures
// its own index.
QMenu *GroupedList::headerMenu()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *row = menu->addAction(QStringLiteral("Linha de Filtro"));
    row->setCheckable(true);
    row->setChecked(isFilterRowVisible());
    connect(row, &QAction::toggled, this, &GroupedList::setFilterRowVisible);
    QAction *find = menu->addAction(QStringLiteral("Painel de Busca"));
    find->setCheckable(true);
    find->setChecked(isFindPanelVisible());
    connect(find, &QAction::toggled, this, &GroupedList::setFindPanelVisible);
    QAction *clear = menu->addAction(QStringLiteral("Limpar Filtro"));
    // Clearing is offered only while the filter bar is shown, which is exactly when some filter
    // part is active.
    clear->setEnabled(!m_filterBar->isHidden());
    connect(clear, &QAction::triggered, this, &GroupedList::clearFilter);
    QMenu *cols = menu->addMenu(QStringLiteral("Colunas"));
    for (int c = 0; c < columnCount(); ++c) {
        QAction *a = cols->addAction(columnCaption(c));
        a->setCheckable(true);
        a->setChecked(isColumnVisible(c));
        connect(a, &QAction::toggled, this, [this, c](bool on) { setColumnVisible(c, on); });
    }
    return menu;
}

// ---- filtering ------------------------------------------------------------------------------------------

void GroupedList::rebuildFilterEditors()
{
    qDeleteAll(m_filterEdits);
    m_filterEdits.clear();
    m_conditions.clear();
    for (int c = 0; c < columnCount(); ++c) {
        auto *edit = new QLineEdit(m_filterRow);
        edit->setObjectName(QStringLiteral("Flt_") + column(c).field);
        edit->setEnabled(column(c).filterable);
        edit->setPlaceholderText(QStringLiteral("Filtrar"));
        connect(edit, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        m_filterEdits.append(edit);
        m_conditions.append(GridCondition());
    }
    placeFilterEditors();
}

// Nothing happens while the row is hidden, which is why setFilterRowVisible calls this after
// showing it. Worked case: frame width 1 and a section at viewport x 120, 80 wide, give an editor
// at x 121, 80 wide.
void GroupedList::placeFilterEditors()
{
    if (m_filterRow->isHidden())
        return;
    const QHeaderView *h = m_view->header();
    const int offset = m_view->frameWidth();
    for (int i = 0; i < m_filterEdits.size(); ++i) {
        QLineEdit *e = m_filterEdits[i];
        if (h->isSectionHidden(i)) {
            e->hide();
            continue;
        }
        e->setGeometry(offset + h->sectionViewportPosition(i), 0, h->sectionSize(i), m_filterRow->height());
        e->show();
    }
}

// Resizing can shift the header sections, so the editors are placed again.
void GroupedList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFilterEditors();
}

// Only the view's events are checked. Returning true means the find panel used the key and the
// view never receives it.
bool GroupedList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && m_findPanel->openOnKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void GroupedList::setFilterRowVisible(bool visible)
{
    m_filterRow->setVisible(visible);
    placeFilterEditors();
}

bool GroupedList::isFilterRowVisible() const { return !m_filterRow->isHidden(); }

// Setting the same text emits no textChanged, so the filter is applied directly in that case.
void GroupedList::setColumnFilter(int c, const QString &text)
{
    if (c < 0 || c >= m_filterEdits.size())
        return;
    if (m_filterEdits[c]->text() == text)
        applyFilter();
    else
        m_filterEdits[c]->setText(text); // applies through textChanged
}

void GroupedList::setFindPanelVisible(bool visible)
{
    m_findPanel->setOpen(visible);
}

bool GroupedList::isFindPanelVisible() const { return m_findPanel->isOpen(); }

void GroupedList::setFindText(const QString &text)
{
    m_findPanel->setText(text);
}

void GroupedList::setGroupFilter(const QString &value)
{
    m_filter = value;
    applyFilter();
}

// Signals are blocked so that clearing every editor does not apply the filter once per editor; it
// is applied once at the end.
void GroupedList::clearFilter()
{
    for (QLineEdit *e : std::as_const(m_filterEdits)) {
        QSignalBlocker block(e);
        e->clear();
    }
    m_findPanel->clear();
    m_filter.clear();
    applyFilter();
}

// Each editor's text is parsed by its column's type. The bar text lists the group value first,
// then the column conditions, then the search, joined with " e ". Example: caption Mês, group 03
// and search luz give "Mês = 03 e Busca 'luz'".
void GroupedList::applyFilter()
{
    QStringList parts;
    QVector<ListGrid::ColumnTest> tests;
    for (int c = 0; c < m_filterEdits.size(); ++c) {
        m_conditions[c] = GridCondition::parse(m_filterEdits[c]->text(), column(c).type);
        if (m_conditions[c].isActive()) {
            tests.append({column(c), m_conditions[c]});
            parts << m_conditions[c].description(column(c).caption);
        }
    }
    if (!m_filter.isEmpty())
        parts.prepend(QStringLiteral("%1 = %2").arg(m_groupCaption.isEmpty() ? m_groupField : m_groupCaption, m_filter));
    if (!m_findPanel->text().isEmpty())
        parts << QStringLiteral("Busca '") + m_findPanel->text() + '\'';
    m_filterText->setText(parts.join(QStringLiteral(" e ")));
    m_filterBar->setVisible(!parts.isEmpty());
    if (!m_ds)
        return;

    // The search text is matched only against visible columns.
    QVector<ListColumn> findColumns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnVisible(c))
            findColumns.append(column(c));
    Dataset::Filter rows = ListGrid::rowFilter(tests, findColumns, m_findPanel->text());
    const QString group = m_filter, groupField = m_groupField;
    // A row passes when its group field's text equals the chosen value exactly and it also passes
    // any column or search test. If the dataset lacks the field, no row passes.
    if (!group.isEmpty()) {
        m_ds->setFilter([rows, group, groupField](const Dataset &ds, int bufferRow) {
            const int f = ds.fieldIndex(groupField);
            return f >= 0 && ds.bufferValue(bufferRow, f).toString() == group && (!rows || rows(ds, bufferRow));
        });
    } else if (rows) {
        m_ds->setFilter(std::move(rows));
    } else if (m_ds->isFiltered()) {
        m_ds->clearFilter();
    }
    // The tree is rebuilt from the rows the filter lets through, before listeners hear of the
    // change.
    refresh();
    Q_EMIT filterChanged();
}
