/*
 * Shows a master Dataset's fetched rows as a tree, each expandable into the detail Dataset's rows
 * whose link value matches, headed by a line of captions. The nested Model answers the view
 * straight from the two datasets: it reads master rows as the view asks for more, and it builds a
 * link-value index of all detail rows on first use, which each resetAll drops. MasterDetailTree
 * wires dataset signals into that model and keeps its current index and the master's current row
 * in step, with m_following stopping the two from feeding back. DetailLevelPopup swaps the tree
 * with a list view and expands or collapses the masters from a group of radio choices.
 */
#include "finance/MasterDetailTree.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListGrid.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Master rows sit under the root (internal id 0); detail lines under master row r carry the id r + 1. The first
// line under a master row holds the detail captions.
class MasterDetailTree::Model : public QAbstractItemModel
{
public:
    explicit Model(QObject *parent) : QAbstractItemModel(parent) {}

    QPointer<Dataset> master, detail;
    QList<ListColumn> masterColumns, detailColumns;
    QString masterKey, detailKey;
    const ImageList *images = nullptr;
    mutable QHash<QString, QVector<int>> byKey; // detail rows by link value
    // Set by buildIndex and cleared only by resetAll; it is mutable because the const queries
    // build the index on first use.
    mutable bool indexed = false;
    bool detailOn = false; // the detail is read only once the list is shown

    // Every change to either dataset's shape comes through here: the view drops all its indexes
    // and the detail index is rebuilt on the next query.
    void resetAll()
    {
        beginResetModel();
        indexed = false;
        byKey.clear();
        endResetModel();
    }

    void buildIndex() const
    {
        if (indexed)
            return;
        // Marked as built before the checks below, so an inactive detail or a missing link field
        // leaves an empty index that is not retried until resetAll.
        indexed = true;
        byKey.clear();
        if (!detail || !detail->isActive())
            return;
        // All detail rows are fetched so each master row sees its full set; rows are grouped by
        // their link value as text, in dataset order, e.g. rows 0, 3 and 4 with link 17 give
        // byKey["17"] = {0, 3, 4}.
        detail->fetchAll();
        const int f = detail->fieldIndex(detailKey);
        if (f < 0)
            return;
        for (int r = 0; r < detail->fetchedCount(); ++r)
            byKey[detail->valueAt(r, f).toString()].append(r);
    }

    QString keyOf(int masterRow) const
    {
        // A missing master or a missing key field gives empty text.
        const int f = master ? master->fieldIndex(masterKey) : -1;
        return f < 0 ? QString() : master->valueAt(masterRow, f).toString();
    }

    const QVector<int> &detailRows(int masterRow) const
    {
        // The result is returned by reference, so master rows with no match get a reference to
        // this static empty vector.
        static const QVector<int> none;
        buildIndex();
        const auto it = byKey.constFind(keyOf(masterRow));
        return it == byKey.constEnd() ? none : *it;
    }

    // Only rows already fetched count; more arrive through fetchMore and rowsArrived.
    int masterCount() const { return master && master->isActive() ? master->fetchedCount() : 0; }

    QModelIndex index(int row, int column, const QModelIndex &parent) const override
    {
        if (row < 0 || column < 0 || column >= columnCount(parent))
            return {};
        // Top-level indexes carry the id 0.
        if (!parent.isValid())
            return row < masterCount() ? createIndex(row, column, quintptr(0)) : QModelIndex();
        // Detail lines have no children, so nothing hangs below an index with a non-zero id.
        if (parent.internalId() != 0)
            return {};
        return row < rowCount(parent) ? createIndex(row, column, quintptr(parent.row() + 1)) : QModelIndex();
    }

    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return {};
        // The parent is master row id - 1 in column 0, the only column where rowCount lets
        // children hang.
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }

    int rowCount(const QModelIndex &parent) const override
    {
        if (!parent.isValid())
            return masterCount();
        // Only column 0 of a master row has children, and none until showEvent sets detailOn, so
        // the detail is not read by the view before the first show.
        if (parent.internalId() != 0 || parent.column() != 0 || !detail || !detailOn)
            return 0;
        const int n = int(detailRows(parent.row()).size());
        // One extra line holds the captions, and there are no lines at all when the master row has
        // no detail rows, e.g. 3 detail rows make 4 lines.
        return n ? n + 1 : 0;
    }

    bool hasChildren(const QModelIndex &parent) const override
    {
        if (!parent.isValid())
            return masterCount() > 0;
        return rowCount(parent) > 0;
    }

    int columnCount(const QModelIndex &) const override
    {
        // Both levels share one set of columns, as many as the longer list; headerData gives
        // captions only for the master columns.
        return int(qMax(masterColumns.size(), detailColumns.size()));
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        // Only the top level is fetched in steps; buildIndex reads the detail rows all at once.
        return !parent.isValid() && master && master->isActive() && !master->allFetched();
    }

    void fetchMore(const QModelIndex &parent) override
    {
        if (canFetchMore(parent))
            master->fetchMore(); // rowsAppended inserts them
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < masterColumns.size())
            return masterColumns[section].caption;
        return {};
    }

    QVariant cell(Dataset *ds, const ListColumn &c, int row, int role) const
    {
        // A column whose field the dataset lacks shows nothing in any role.
        const int f = ds->fieldIndex(c.field);
        if (f < 0)
            return {};
        const QVariant v = ds->valueAt(row, f);
        if (role == Qt::DisplayRole)
            return ListGrid::cellText(c, v, ds->fieldInfo(f).type);
        // An icon appears only for image-combo columns, and only once setImages has given an image
        // list.
        if (role == Qt::DecorationRole && c.editor == ColumnEditor::ImageCombo && images)
            return images->icon(c.list.imageOf(v.toString()));
        if (role == Qt::TextAlignmentRole && (c.type == ValueType::Currency || c.type == ValueType::Integer))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        if (i.internalId() == 0) {
            if (i.column() >= masterColumns.size() || !master)
                return {};
            return cell(master, masterColumns[i.column()], i.row(), role);
        }
        if (i.column() >= detailColumns.size() || !detail)
            return {};
        if (i.row() == 0) {
            if (role == Qt::DisplayRole)
                return detailColumns[i.column()].caption;
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        }
        // Data lines map back through the index: line i.row() shows detail row rows[i.row() - 1]
        // of that master row.
        const int masterRow = int(i.internalId() - 1);
        const QVector<int> &rows = detailRows(masterRow);
        const int r = i.row() - 1;
        return r < rows.size() ? cell(detail, detailColumns[i.column()], rows[r], role) : QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void rowsArrived(int first, int last)
    {
        // The dataset has already appended rows first..last; announcing them lets the view show
        // them without a reset.
        beginInsertRows({}, first, last);
        endInsertRows();
    }
};

MasterDetailTree::MasterDetailTree(QWidget *parent) : QTreeView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    // When the user moves in the tree, the master's current row follows, and a detail line moves
    // it to that line's own master row.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (m_following || !m_master || !i.isValid())
            return;
        const int row = i.internalId() == 0 ? i.row() : int(i.internalId() - 1);
        // m_following keeps followMaster, which the dataset's currentChanged triggers, from moving
        // the view back during setRecNo.
        m_following = true;
        m_master->setRecNo(row);
        m_following = false;
    });
}

MasterDetailTree::~MasterDetailTree() = default;

void MasterDetailTree::setMaster(Dataset *master, const QList<ListColumn> &columns)
{
    // Without this, signals from the previous master would keep resetting this model.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_model->master = master;
    m_model->masterColumns = columns;
    if (master) {
        connect(master, &Dataset::reset, this, [this] { m_model->resetAll(); followMaster(); });
        // Inserts and removals shift the row numbers and the detail ids, so the whole model is
        // reset instead of patched.
        connect(master, &Dataset::rowInserted, this, [this] { m_model->resetAll(); });
        connect(master, &Dataset::rowRemoved, this, [this] { m_model->resetAll(); });
        connect(master, &Dataset::rowsAppended, this, [this](int first, int last) { m_model->rowsArrived(first, last); });
        connect(master, &Dataset::dataChanged, this, [this](int row, int) {
            // Changes to rows not yet in the model are ignored; a changed row is repainted across
            // all its columns.
            if (row >= 0 && row < m_model->masterCount())
                Q_EMIT m_model->dataChanged(m_model->index(row, 0, {}), m_model->index(row, m_model->columnCount({}) - 1, {}));
        });
        connect(master, &Dataset::currentChanged, this, &MasterDetailTree::followMaster);
    }
    m_model->resetAll();
    // Each column is made at least as wide as its caption needs.
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, qMax(columns[c].width, ListGrid::captionWidth(header(), columns[c].caption)));
}

void MasterDetailTree::setDetail(Dataset *detail, const QList<ListColumn> &columns, const QString &masterKey,
                                 const QString &detailKey)
{
    if (m_detail)
        disconnect(m_detail, nullptr, this, nullptr);
    m_detail = detail;
    m_model->detail = detail;
    m_model->detailColumns = columns;
    m_model->masterKey = masterKey;
    m_model->detailKey = detailKey;
    // Only a reset of the detail is followed; it drops the index so the next query rebuilds it.
    if (detail)
        connect(detail, &Dataset::reset, this, [this] { m_model->resetAll(); });
    m_model->resetAll();
}

void MasterDetailTree::setImages(const ImageList *images) { m_model->images = images; }

// Goes through detailRows directly, so the count leaves out the caption line and reads the detail
// even before detailOn is set.
int MasterDetailTree::detailCount(int masterRow) const { return int(m_model->detailRows(masterRow).size()); }

void MasterDetailTree::showEvent(QShowEvent *event)
{
    // The first show turns the detail on and resets, so views see children only from then on, and
    // then moves to the master's current row.
    if (!m_model->detailOn) {
        m_model->detailOn = true;
        m_model->resetAll();
        followMaster();
    }
    QTreeView::showEvent(event);
}

QString MasterDetailTree::detailText(int masterRow, int detailRow, int column) const
{
    // detailRow + 1 skips the caption line.
    return m_model->index(detailRow + 1, column, m_model->index(masterRow, 0, {})).data().toString();
}

QString MasterDetailTree::masterText(int masterRow, int column) const
{
    return m_model->index(masterRow, column, {}).data().toString();
}

bool MasterDetailTree::isMasterExpanded(int masterRow) const { return isExpanded(m_model->index(masterRow, 0, {})); }

void MasterDetailTree::setMasterExpanded(int masterRow, bool expanded)
{
    setExpanded(m_model->index(masterRow, 0, {}), expanded);
}

// Depth 0 expands only the master rows, the only level with children.
void MasterDetailTree::expandMasters() { expandToDepth(0); }

void MasterDetailTree::collapseMasters() { collapseAll(); }

void MasterDetailTree::followMaster()
{
    // Skipped while the tree itself is moving the master, and when the current row lies outside
    // the fetched rows, which leaves the view where it is.
    if (m_following || !m_master)
        return;
    const int row = m_master->recNo();
    if (row < 0 || row >= m_model->masterCount())
        return;
    m_following = true;
    const QModelIndex i = m_model->index(row, 0, {});
    setCurrentIndex(i);
    scrollTo(i);
    m_following = false;
}

DetailLevelPopup::DetailLevelPopup(MasterDetailTree *tree, QWidget *listView, const QString &title, const QStringList &choices,
                                   QWidget *window)
    : Callout(window), m_tree(tree), m_list(listView)
{
    // The tree starts hidden, so the list view is what shows first.
    m_tree->hide();
    m_group = new QGroupBox(title);
    auto *box = new QVBoxLayout(m_group);
    m_choices = new QButtonGroup(m_group);
    for (int i = 0; i < choices.size(); ++i) {
        auto *r = new QRadioButton(choices[i], m_group);
        // Button ids are the choices' positions, so choose() reads them as Item values when the
        // choices come in the enum's order.
        m_choices->addButton(r, i);
        box->addWidget(r);
    }
    auto *ok = new QPushButton(QStringLiteral("Ok"), m_group);
    ok->setObjectName(QStringLiteral("Btn_Ok"));
    ok->setToolTip(QStringLiteral("Exportar"));
    ok->setAutoDefault(false);
    box->addWidget(ok);
    connect(m_choices, &QButtonGroup::idClicked, this, &DetailLevelPopup::choose);
    // Ok only closes the popup; each choice acts as soon as it is clicked.
    connect(ok, &QPushButton::clicked, this, &Callout::closeUp);
    setContent(m_group);
}

void DetailLevelPopup::choose(int item)
{
    switch (item) {
    case Show:
        m_tree->show();
        m_list->hide();
        break;
    case Expand:
        // Expanding is skipped while the tree is hidden.
        if (treeShown())
            m_tree->expandMasters();
        break;
    case Collapse: m_tree->collapseMasters(); break;
    case Hide:
        // The tree is collapsed before it is hidden, so showing it again starts with the masters
        // closed.
        m_tree->collapseMasters();
        m_tree->hide();
        m_list->show();
        break;
    default: break;
    }
}
