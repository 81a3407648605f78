#include "platform/ui/PivotGrid.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <optional>

namespace {

const char *FieldMime = "application/x-zambrelinora-pivot-field";
constexpr int TotalPictureRole = Qt::UserRole + 1;

const char *AreaNames[4] = {"Pvt_Filtro", "Pvt_Linhas", "Pvt_Colunas", "Pvt_Dados"};
const char *AreaCaptions[4] = {"Filtro:", "Linhas:", "Colunas:", "Dados:"};

std::optional<Decimal> decimalOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return Decimal::fromInt(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return Decimal::parse(QString::number(v.toDouble(), 'f', Decimal::Places));
    default:
        return Decimal::parse(v.toString());
    }
}

// Order of two values of one field: empty first, then by the value's own kind.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : an ? -1 : 1;
    if (a.userType() == qMetaTypeId<Decimal>() || b.userType() == qMetaTypeId<Decimal>()) {
        const Decimal x = decimalOf(a).value_or(Decimal()), y = decimalOf(b).value_or(Decimal());
        return x < y ? -1 : x > y ? 1 : 0;
    }
    switch (a.typeId()) {
    case QMetaType::QDate: {
        const qint64 x = a.toDate().toJulianDay(), y = b.toDate().toJulianDay();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::UShort: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::Double: case QMetaType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: {
        const QString x = a.toString(), y = b.toString();
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c : x.compare(y);
    }
    }
}

// The fast identity of a value while rows are grouped.
struct ValueKey
{
    bool null = true;
    bool numeric = false;
    qint64 number = 0;
    QString text;
};

ValueKey keyOf(const QVariant &v)
{
    ValueKey k;
    if (v.isNull() || !v.isValid())
        return k;
    k.null = false;
    if (v.userType() == qMetaTypeId<Decimal>()) {
        k.numeric = true;
        k.number = v.value<Decimal>().raw();
        return k;
    }
    switch (v.typeId()) {
    case QMetaType::QDate: k.numeric = true; k.number = v.toDate().toJulianDay(); break;
    case QMetaType::QDateTime: k.numeric = true; k.number = v.toDateTime().toMSecsSinceEpoch(); break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::UShort:
        k.numeric = true;
        k.number = v.toLongLong();
        break;
    default: k.text = v.toString(); break;
    }
    return k;
}

// Distinct values of one field in the order the rows bring them.
struct Collector
{
    QHash<QString, int> texts;
    QHash<qint64, int> numbers;
    int null = -1;
    QVector<QVariant> values;

    int idOf(const QVariant &v)
    {
        const ValueKey k = keyOf(v);
        if (k.null) {
            if (null < 0) {
                null = int(values.size());
                values.append(QVariant());
            }
            return null;
        }
        if (k.numeric) {
            auto it = numbers.constFind(k.number);
            if (it != numbers.constEnd())
                return *it;
            const int id = int(values.size());
            numbers.insert(k.number, id);
            values.append(v);
            return id;
        }
        auto it = texts.constFind(k.text);
        if (it != texts.constEnd())
            return *it;
        const int id = int(values.size());
        texts.insert(k.text, id);
        values.append(v);
        return id;
    }
};

// The order of the distinct values: sorted, or as they came. Returns old id -> new id.
QVector<int> orderValues(QVector<QVariant> &values, bool sorting)
{
    QVector<int> remap(values.size());
    std::iota(remap.begin(), remap.end(), 0);
    if (!sorting)
        return remap;
    QVector<int> byRank(values.size());
    std::iota(byRank.begin(), byRank.end(), 0);
    std::stable_sort(byRank.begin(), byRank.end(), [&](int a, int b) { return compareValues(values[a], values[b]) < 0; });
    QVector<QVariant> sorted(values.size());
    for (int rank = 0; rank < byRank.size(); ++rank) {
        remap[byRank[rank]] = rank;
        sorted[rank] = values[byRank[rank]];
    }
    values = std::move(sorted);
    return remap;
}

QString formatted(const ListColumn &column, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.userType() == qMetaTypeId<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        return column.type == ValueType::Currency || column.editor == ColumnEditor::Currency ? d.toCurrencyString()
                                                                                             : d.toLocaleString(2);
    }
    FieldType ft = FieldType::Text;
    switch (value.typeId()) {
    case QMetaType::QDate: ft = FieldType::Date; break;
    case QMetaType::QDateTime: ft = FieldType::DateTime; break;
    case QMetaType::Int: case QMetaType::LongLong: ft = FieldType::Integer; break;
    case QMetaType::Double: ft = FieldType::Float; break;
    default: break;
    }
    return ListGrid::cellText(column, value, ft);
}

class TotalPictureDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(TotalPictureRole).toBool())
            option->decorationPosition = QStyleOptionViewItem::Right;
    }
};

} // namespace

// ---- the two models -----------------------------------------------------------------------------------------

class PivotModel : public QAbstractTableModel
{
public:
    PivotModel(PivotGrid *grid, bool all) : QAbstractTableModel(grid), m_grid(grid), m_all(all) {}

    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int((m_all ? m_grid->m_all : m_grid->m_shown).size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        return std::max<int>(1, int(m_grid->m_order[int(PivotArea::Row)].size())) + m_grid->dataColumns();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        return m_grid->headerCaption(section);
    }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    PivotGrid *m_grid;
    bool m_all;
};

QVariant PivotModel::data(const QModelIndex &index, int role) const
{
    const auto &rows = m_all ? m_grid->m_all : m_grid->m_shown;
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const PivotGrid::DisplayRow &row = rows[index.row()];
    const PivotGrid::Node &node = m_grid->m_nodes[row.node];
    const QList<int> &rowFields = m_grid->m_order[int(PivotArea::Row)];
    const QList<int> &dataFields = m_grid->m_order[int(PivotArea::Data)];
    const int headerColumns = std::max<int>(1, int(rowFields.size()));
    const int col = index.column();
    const bool total = row.kind != PivotGrid::RowKind::Group;

    if (col < headerColumns) {
        if (role == Qt::BackgroundRole && total && m_grid->m_totalBrush.style() != Qt::NoBrush)
            return m_grid->m_totalBrush;
        if (role == Qt::ForegroundRole && total && m_grid->m_totalText.isValid())
            return m_grid->m_totalText;
        if (row.kind == PivotGrid::RowKind::GrandTotal) {
            if (col == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
                return m_grid->m_grandRow;
            return {};
        }
        if (col != node.level)
            return {};
        const PivotField &f = m_grid->m_fields[rowFields[node.level]];
        const QString text = m_grid->m_rowValues[node.level].texts.value(node.value);
        switch (role) {
        case Qt::DisplayRole:
            if (row.kind == PivotGrid::RowKind::Total)
                return text + ' ' + PivotGrid::summaryCaption(row.total);
            if (!m_all && !node.children.isEmpty() && !f.alwaysExpanded)
                return (m_grid->nodeExpanded(row.node) ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + text;
            return text;
        case Qt::EditRole:
            return row.kind == PivotGrid::RowKind::Total ? QVariant(text + ' ' + PivotGrid::summaryCaption(row.total))
                                                         : m_grid->m_rowValues[node.level].values.value(node.value);
        case Qt::DecorationRole:
            if (row.kind == PivotGrid::RowKind::Total) {
                if (m_grid->m_totalImages && m_grid->m_totalImageIndex)
                    return m_grid->m_totalImages->icon(m_grid->m_totalImageIndex(f, row.total));
                return {};
            }
            if (f.editor == ColumnEditor::ImageCombo && m_grid->m_images)
                return m_grid->m_images->icon(f.list.imageOf(text));
            return {};
        case TotalPictureRole: return row.kind == PivotGrid::RowKind::Total;
        default: return {};
        }
    }

    const int dc = col - headerColumns;
    const int dataCount = int(dataFields.size());
    if (dataCount == 0)
        return {};
    const int combos = m_grid->m_order[int(PivotArea::Column)].isEmpty() ? 0 : int(m_grid->m_slots.size());
    const PivotGrid::ColumnSlot *slot = dc < combos * dataCount ? &m_grid->m_slots[dc / dataCount] : nullptr;
    const int combo = slot ? slot->cell : -1;
    const int data = dc % dataCount;
    const PivotField &f = m_grid->m_fields[dataFields[data]];
    const bool totalCell = total || (combo < 0 && combos > 0) || (slot && slot->level >= 0);
    switch (role) {
    case Qt::BackgroundRole:
        return totalCell && m_grid->m_totalBrush.style() != Qt::NoBrush ? QVariant(m_grid->m_totalBrush) : QVariant();
    case Qt::ForegroundRole:
        return totalCell && m_grid->m_totalText.isValid() ? QVariant(m_grid->m_totalText) : QVariant();
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // An expanded group whose field shows its own totals leaves its row to the total rows.
        if (row.kind == PivotGrid::RowKind::Group && !node.children.isEmpty() && (m_all || m_grid->nodeExpanded(row.node))) {
            const PivotField &rf = m_grid->m_fields[rowFields[node.level]];
            if (!rf.customTotals.isEmpty())
                return {};
        }
        const PivotGrid::Acc *acc = node.find(combo, data);
        if (!acc)
            return {};
        const QVariant v = acc->result(row.kind == PivotGrid::RowKind::Total ? row.total
                                       : slot && slot->custom             ? slot->total
                                                                          : f.summary);
        if (role == Qt::EditRole)
            return v;
        return formatted(m_grid->columnOf(dataFields[data]), v);
    }
    default: return {};
    }
}

// ---- accumulators and nodes ---------------------------------------------------------------------------------

void PivotGrid::Acc::add(Decimal v)
{
    if (count == 0) {
        min = max = v;
    } else {
        if (v < min)
            min = v;
        if (v > max)
            max = v;
    }
    sum += v;
    ++count;
}

QVariant PivotGrid::Acc::result(PivotSummary s) const
{
    if (count == 0)
        return {};
    switch (s) {
    case PivotSummary::Sum: return QVariant::fromValue(sum);
    case PivotSummary::Min: return QVariant::fromValue(min);
    case PivotSummary::Max: return QVariant::fromValue(max);
    case PivotSummary::Average: {
        // Exact to four places, the last one rounded half away from zero.
        const int64_t raw = sum.raw();
        int64_t q = raw / count;
        const int64_t r = raw % count;
        if (2 * (r < 0 ? -r : r) >= count)
            q += raw < 0 ? -1 : 1;
        return QVariant::fromValue(Decimal::fromRaw(q));
    }
    }
    return {};
}

PivotGrid::Acc &PivotGrid::Node::cell(int combo, int data)
{
    for (Cell &c : cells)
        if (c.combo == combo && c.data == data)
            return c.acc;
    cells.push_back({combo, data, {}});
    return cells.back().acc;
}

const PivotGrid::Acc *PivotGrid::Node::find(int combo, int data) const
{
    for (const Cell &c : cells)
        if (c.combo == combo && c.data == data)
            return &c.acc;
    return nullptr;
}

// ---- the widget -----------------------------------------------------------------------------------------------

PivotGrid::PivotGrid(QWidget *parent) : QWidget(parent)
{
    m_model = new PivotModel(this, false);
    m_exportModel = new PivotModel(this, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_bars = new QWidget(this);
    auto *bars = new QGridLayout(m_bars);
    bars->setContentsMargins(2, 2, 2, 2);
    bars->setHorizontalSpacing(6);
    bars->setVerticalSpacing(2);
    const int place[4][2] = {{0, 0}, {2, 0}, {1, 1}, {1, 0}}; // filter, row, column, data
    for (int a = 0; a < 4; ++a) {
        auto *bar = new QWidget(m_bars);
        bar->setObjectName(QString::fromLatin1(AreaNames[a]));
        bar->setAcceptDrops(true);
        bar->setMinimumHeight(24);
        auto *l = new QHBoxLayout(bar);
        l->setContentsMargins(2, 0, 2, 0);
        l->setSpacing(3);
        auto *caption = new QLabel(QString::fromUtf8(AreaCaptions[a]), bar);
        caption->setStyleSheet(QStringLiteral("color: #555;"));
        l->addWidget(caption);
        l->addStretch();
        m_barLayouts[a] = l;
        bar->installEventFilter(this);
        // Many fields in one area scroll sideways instead of widening the window past the desktop.
        auto *rolagem = new QScrollArea(m_bars);
        rolagem->setObjectName(QString::fromLatin1(AreaNames[a]) + QStringLiteral("_Rolagem"));
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        rolagem->setWidget(bar);
        rolagem->setFixedHeight(34 + rolagem->horizontalScrollBar()->sizeHint().height());
        bars->addWidget(rolagem, place[a][0], place[a][1], 1, a == int(PivotArea::Filter) || a == int(PivotArea::Row) ? 2 : 1);
    }
    layout->addWidget(m_bars);

    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new TotalPictureDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_view, 1);

    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int f = fieldOfColumn(section);
        if (f >= 0)
            Q_EMIT fieldHeaderClicked(m_fields[f].name, Qt::LeftButton, QCursor::pos());
    });
    connect(m_view->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int f = fieldOfColumn(m_view->horizontalHeader()->logicalIndexAt(pos));
        if (f >= 0)
            Q_EMIT fieldHeaderClicked(m_fields[f].name, Qt::RightButton, m_view->horizontalHeader()->mapToGlobal(pos));
    });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &ix) {
        if (ix.column() < std::max<int>(1, int(m_order[int(PivotArea::Row)].size())) && isExpandable(ix.row())
            && m_nodes[m_shown[ix.row()].node].level == ix.column())
            setExpanded(ix.row(), !isExpanded(ix.row()));
    });
}

PivotGrid::~PivotGrid()
{
    releaseFilter();
    // The view asks this grid for its headers while it is hidden on the way out: it goes while the grid's
    // data is still here.
    delete m_view;
    m_view = nullptr;
}

void PivotGrid::releaseFilter()
{
    // A row being edited is never posted behind the user's back; the filter then stays with the dataset,
    // which it needs nothing of this grid for.
    if (m_ds && !m_ds->isEditing())
        m_ds->setFilter(QStringLiteral("PivotGrid:%1").arg(quintptr(this)), nullptr);
}

void PivotGrid::setDataset(Dataset *dataset)
{
    if (m_ds == dataset)
        return;
    if (m_ds) {
        releaseFilter();
        disconnect(m_ds, nullptr, this, nullptr);
    }
    m_ds = dataset;
    if (m_ds) {
        connect(m_ds, &Dataset::reset, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::rowsAppended, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::rowInserted, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::rowRemoved, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::dataChanged, this, &PivotGrid::invalidate);
        connect(m_ds, &Dataset::stateChanged, this, &PivotGrid::invalidate);
        applyValueFilter();
    }
    invalidate();
}

void PivotGrid::setTotalImages(const ImageList *images, std::function<int(const PivotField &, PivotSummary)> imageIndex)
{
    m_totalImages = images;
    m_totalImageIndex = std::move(imageIndex);
    m_model->resetAll();
    m_exportModel->resetAll();
}

void PivotGrid::beginUpdate() { ++m_updating; }

void PivotGrid::endUpdate()
{
    if (m_updating > 0 && --m_updating == 0) {
        rebuildBars();
        invalidate();
    }
}

void PivotGrid::clearFields()
{
    m_fields.clear();
    for (auto &o : m_order)
        o.clear();
    m_excluded.clear();
    m_collapsed.clear();
    applyValueFilter();
    if (!m_updating)
        rebuildBars();
    invalidate();
}

void PivotGrid::addField(PivotField field)
{
    m_fields.append(std::move(field));
    const int i = int(m_fields.size()) - 1;
    m_order[int(m_fields[i].area)].append(i);
    if (!m_updating) {
        rebuildBars();
        invalidate();
    }
}

int PivotGrid::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList PivotGrid::fieldsIn(PivotArea area) const
{
    QStringList names;
    for (int i : m_order[int(area)])
        names.append(m_fields[i].name);
    return names;
}

bool PivotGrid::moveField(const QString &name, PivotArea area, int position)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return false;
    PivotField &f = m_fields[i];
    if (f.area != area && !f.allowedAreas.contains(area))
        return false;
    QList<int> &from = m_order[int(f.area)];
    const int was = int(from.indexOf(i));
    from.removeAll(i);
    QList<int> &to = m_order[int(area)];
    if (f.area == area && position > was)
        --position;
    if (position < 0 || position > to.size())
        position = int(to.size());
    to.insert(position, i);
    f.area = area;
    m_collapsed.clear();
    rebuildBars();
    invalidate();
    Q_EMIT layoutChanged();
    return true;
}

void PivotGrid::setSummary(const QString &dataField, PivotSummary summary)
{
    const int i = fieldIndex(dataField);
    if (i < 0 || m_fields[i].summary == summary)
        return;
    m_fields[i].summary = summary;
    // Only the shown summary changes; the accumulators hold every kind already.
    m_model->resetAll();
    m_exportModel->resetAll();
    if (QToolButton *b = fieldButton(m_fields[i].name))
        b->setToolTip(summaryCaption(summary));
}

PivotSummary PivotGrid::summary(const QString &dataField) const
{
    const int i = fieldIndex(dataField);
    return i < 0 ? PivotSummary::Sum : m_fields[i].summary;
}

QString PivotGrid::summaryCaption(PivotSummary summary)
{
    switch (summary) {
    case PivotSummary::Sum: return QStringLiteral("Soma");
    case PivotSummary::Min: return QStringLiteral("Mínimo");
    case PivotSummary::Max: return QStringLiteral("Máximo");
    case PivotSummary::Average: return QStringLiteral("Média");
    }
    return {};
}

// ---- value filters --------------------------------------------------------------------------------------------

ListColumn PivotGrid::columnOf(int fieldIndex) const
{
    const PivotField &f = m_fields[fieldIndex];
    ListColumn c(f.caption, f.field, f.type, f.width, f.editor, f.list);
    return c;
}

QString PivotGrid::keyText(int fieldIndex, const QVariant &value) const { return formatted(columnOf(fieldIndex), value); }

void PivotGrid::setExcludedValues(const QString &name, const QStringList &texts)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return;
    QSet<QString> set(texts.begin(), texts.end());
    if (set.isEmpty())
        m_excluded.remove(i);
    else
        m_excluded.insert(i, set);
    applyValueFilter();
}

QStringList PivotGrid::excludedValues(const QString &name) const
{
    const int i = fieldIndex(name);
    QStringList out = i >= 0 ? QStringList(m_excluded.value(i).begin(), m_excluded.value(i).end()) : QStringList();
    out.sort();
    return out;
}

void PivotGrid::clearValueFilters()
{
    m_excluded.clear();
    applyValueFilter();
}

void PivotGrid::applyValueFilter()
{
    if (!m_ds)
        return;
    const QString layer = QStringLiteral("PivotGrid:%1").arg(quintptr(this));
    struct Test { QString field; ListColumn column; QSet<QString> excluded; };
    QVector<Test> tests;
    for (auto it = m_excluded.cbegin(); it != m_excluded.cend(); ++it)
        tests.append({m_fields[it.key()].field, columnOf(it.key()), it.value()});
    if (tests.isEmpty()) {
        m_ds->setFilter(layer, nullptr);
        return;
    }
    m_ds->setFilter(layer, [tests](const Dataset &ds, int bufferRow) {
        for (const Test &t : tests) {
            const int f = ds.fieldIndex(t.field);
            if (f >= 0 && t.excluded.contains(formatted(t.column, ds.bufferValue(bufferRow, f))))
                return false;
        }
        return true;
    });
}

QStringList PivotGrid::fieldValues(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0 || !m_ds || !m_ds->isActive())
        return {};
    m_ds->fetchAll();
    const int f = m_ds->fieldIndex(m_fields[i].field);
    Collector values;
    for (int r = 0; f >= 0 && r < m_ds->fetchedCount(); ++r)
        values.idOf(m_ds->valueAt(r, f));
    orderValues(values.values, true);
    QStringList out;
    for (const QVariant &v : std::as_const(values.values))
        out.append(keyText(i, v));
    QStringList excluded = QStringList(m_excluded.value(i).begin(), m_excluded.value(i).end());
    excluded.sort();
    for (const QString &t : std::as_const(excluded))
        if (!out.contains(t))
            out.append(t);
    return out;
}

// ---- totals' paint and expansion ------------------------------------------------------------------------------

void PivotGrid::setTotalStyle(const QBrush &background, const QColor &text)
{
    m_totalBrush = background;
    m_totalText = text;
    m_view->viewport()->update();
}

QString PivotGrid::nodePath(int node) const
{
    QStringList parts;
    for (int n = node; n > 0; n = m_nodes[n].parent)
        parts.prepend(m_rowValues[m_nodes[n].level].texts.value(m_nodes[n].value));
    return parts.join(QChar(0x1f));
}

bool PivotGrid::nodeExpanded(int node) const
{
    const Node &n = m_nodes[node];
    if (n.level < 0)
        return true;
    if (m_fields[m_order[int(PivotArea::Row)][n.level]].alwaysExpanded)
        return true;
    return !m_collapsed.contains(nodePath(node));
}

bool PivotGrid::isExpandable(int row) const
{
    if (row < 0 || row >= m_shown.size() || m_shown[row].kind != RowKind::Group)
        return false;
    const Node &n = m_nodes[m_shown[row].node];
    return !n.children.isEmpty() && !m_fields[m_order[int(PivotArea::Row)][n.level]].alwaysExpanded;
}

bool PivotGrid::isExpanded(int row) const
{
    return row >= 0 && row < m_shown.size() && nodeExpanded(m_shown[row].node);
}

void PivotGrid::setExpanded(int row, bool expanded)
{
    if (!isExpandable(row) || isExpanded(row) == expanded)
        return;
    const QString path = nodePath(m_shown[row].node);
    if (expanded)
        m_collapsed.remove(path);
    else
        m_collapsed.insert(path);
    buildDisplay();
    m_model->resetAll();
}

void PivotGrid::expandAll()
{
    m_collapsed.clear();
    buildDisplay();
    m_model->resetAll();
}

void PivotGrid::collapseAll()
{
    for (int n = 1; n < m_nodes.size(); ++n)
        if (!m_nodes[n].children.isEmpty())
            m_collapsed.insert(nodePath(n));
    buildDisplay();
    m_model->resetAll();
}

// ---- computing ------------------------------------------------------------------------------------------------

void PivotGrid::invalidate()
{
    if (m_computing)
        return;
    m_dirty = true;
    if (isVisible() && !m_updating)
        scheduleCompute();
}

void PivotGrid::scheduleCompute()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (m_dirty && isVisible())
            compute();
    });
}

void PivotGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_dirty)
        compute();
}

void PivotGrid::refresh()
{
    if (m_dirty)
        compute();
}

QAbstractItemModel *PivotGrid::model() const { return m_model; }
QAbstractItemModel *PivotGrid::exportModel() const { return m_exportModel; }

void PivotGrid::compute()
{
    m_computing = true;
    m_dirty = false;
    struct Done
    {
        PivotGrid *g;
        ~Done() { g->m_computing = false; }
    } done{this};

    m_nodes.clear();
    m_nodes.append(Node());
    m_rowValues.clear();
    m_columnValues.clear();
    m_combos.clear();
    m_subtotals.clear();
    m_slots.clear();

    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    const QList<int> &colFields = m_order[int(PivotArea::Column)];
    const QList<int> &dataFields = m_order[int(PivotArea::Data)];
    const int R = int(rowFields.size()), C = int(colFields.size()), D = int(dataFields.size());

    Dataset *ds = m_ds;
    const bool active = ds && ds->isActive();
    if (active)
        ds->fetchAll();
    const int n = active ? ds->fetchedCount() : 0;
    auto datasetField = [&](int i) { return active ? ds->fieldIndex(m_fields[i].field) : -1; };

    // Each row's group at each level, as the rank of its value among the level's distinct values.
    QVector<int> keys(qsizetype(n) * R);
    m_rowValues.resize(R);
    for (int k = 0; k < R; ++k) {
        const int f = datasetField(rowFields[k]);
        Collector c;
        QVector<int> ids(n);
        for (int r = 0; r < n; ++r)
            ids[r] = c.idOf(f >= 0 ? ds->valueAt(r, f) : QVariant());
        const QVector<int> remap = orderValues(c.values, m_fields[rowFields[k]].sorting);
        for (int r = 0; r < n; ++r)
            keys[qsizetype(r) * R + k] = remap[ids[r]];
        m_rowValues[k].values = c.values;
        for (const QVariant &v : std::as_const(c.values))
            m_rowValues[k].texts.append(keyText(rowFields[k], v));
    }

    // The column combination of each row, and the subtotals each combination adds into.
    QVector<int> rowCombo(C > 0 ? n : 0, -1);
    QVector<QVector<int>> comboSubtotals;
    if (C > 0) {
        QVector<int> colKeys(qsizetype(n) * C);
        m_columnValues.resize(C);
        for (int k = 0; k < C; ++k) {
            const int f = datasetField(colFields[k]);
            Collector c;
            QVector<int> ids(n);
            for (int r = 0; r < n; ++r)
                ids[r] = c.idOf(f >= 0 ? ds->valueAt(r, f) : QVariant());
            const QVector<int> remap = orderValues(c.values, m_fields[colFields[k]].sorting);
            for (int r = 0; r < n; ++r)
                colKeys[qsizetype(r) * C + k] = remap[ids[r]];
            m_columnValues[k].values = c.values;
            for (const QVariant &v : std::as_const(c.values))
                m_columnValues[k].texts.append(keyText(colFields[k], v));
        }
        QHash<QVector<int>, int> comboIds;
        for (int r = 0; r < n; ++r) {
            const QVector<int> key(colKeys.begin() + qsizetype(r) * C, colKeys.begin() + qsizetype(r + 1) * C);
            auto it = comboIds.constFind(key);
            if (it == comboIds.constEnd()) {
                it = comboIds.insert(key, int(m_combos.size()));
                m_combos.append(key);
            }
            rowCombo[r] = *it;
        }
        QVector<int> order(m_combos.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return m_combos[a] < m_combos[b]; });
        QVector<int> remap(m_combos.size());
        QVector<QVector<int>> sorted(m_combos.size());
        for (int i = 0; i < order.size(); ++i) {
            remap[order[i]] = i;
            sorted[i] = m_combos[order[i]];
        }
        m_combos = std::move(sorted);
        for (int &c : rowCombo)
            c = remap[c];

        // Nested column fields: each value of an outer field gets a subtotal column after the columns under it.
        QHash<QVector<int>, int> subtotalIds;
        comboSubtotals.resize(m_combos.size());
        const int leaves = int(m_combos.size());
        for (int i = 0; i < leaves; ++i)
            for (int k = 0; k + 1 < C; ++k) {
                const QVector<int> prefix = m_combos[i].mid(0, k + 1);
                auto it = subtotalIds.constFind(prefix);
                if (it == subtotalIds.constEnd()) {
                    it = subtotalIds.insert(prefix, int(m_subtotals.size()));
                    m_subtotals.append(prefix);
                }
                comboSubtotals[i].append(leaves + *it);
            }
        for (int i = 0; i < leaves; ++i) {
            m_slots.append(ColumnSlot{i});
            for (int k = C - 2; k >= 0; --k) {
                const bool lastOfPrefix = i + 1 == leaves || m_combos[i + 1].mid(0, k + 1) != m_combos[i].mid(0, k + 1);
                if (!lastOfPrefix)
                    continue;
                const int cell = comboSubtotals[i][k];
                const QList<PivotSummary> &kinds = m_fields[colFields[k]].customTotals;
                if (kinds.isEmpty())
                    m_slots.append(ColumnSlot{cell, k});
                else
                    for (PivotSummary kind : kinds)
                        m_slots.append(ColumnSlot{cell, k, kind, true});
            }
        }
    }

    // Rows in group order; equal groups keep the dataset's order.
    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (R > 0)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int *ka = keys.constData() + qsizetype(a) * R, *kb = keys.constData() + qsizetype(b) * R;
            return std::lexicographical_compare(ka, ka + R, kb, kb + R);
        });

    QVector<int> dataColumn(D);
    for (int j = 0; j < D; ++j)
        dataColumn[j] = datasetField(dataFields[j]);

    QVector<int> chain(R, -1);
    int previous = -1;
    for (int r : std::as_const(order)) {
        int from = 0;
        if (previous >= 0) {
            const int *kp = keys.constData() + qsizetype(previous) * R, *kr = keys.constData() + qsizetype(r) * R;
            while (from < R && kp[from] == kr[from])
                ++from;
        }
        for (int k = from; k < R; ++k) {
            Node node;
            node.parent = k == 0 ? 0 : chain[k - 1];
            node.level = k;
            node.value = keys[qsizetype(r) * R + k];
            m_nodes.append(std::move(node));
            const int id = int(m_nodes.size()) - 1;
            m_nodes[m_nodes[id].parent].children.append(id);
            chain[k] = id;
        }
        previous = r;
        const int combo = C > 0 ? rowCombo[r] : -1;
        for (int j = 0; j < D; ++j) {
            if (dataColumn[j] < 0)
                continue;
            const std::optional<Decimal> v = decimalOf(ds->valueAt(r, dataColumn[j]));
            if (!v)
                continue;
            for (int k = -1; k < R; ++k) {
                Node &node = m_nodes[k < 0 ? 0 : chain[k]];
                node.cell(-1, j).add(*v);
                if (combo >= 0) {
                    node.cell(combo, j).add(*v);
                    for (int sub : std::as_const(comboSubtotals[combo]))
                        node.cell(sub, j).add(*v);
                }
            }
        }
    }

    buildDisplay();
    m_model->resetAll();
    m_exportModel->resetAll();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int f = fieldOfColumn(c);
        m_view->setColumnWidth(c, qMax(f >= 0 ? m_fields[f].width : 120,
                                       ListGrid::captionWidth(m_view->horizontalHeader(), headerCaption(c))));
    }
    if (R == 0)
        m_view->setColumnWidth(0, 120);
    Q_EMIT computed();
}

void PivotGrid::buildDisplay()
{
    m_shown.clear();
    m_all.clear();
    if (m_nodes.isEmpty())
        return;
    for (int child : std::as_const(m_nodes[0].children)) {
        appendNode(child, false, m_shown);
        appendNode(child, true, m_all);
    }
    m_shown.append({0, RowKind::GrandTotal});
    m_all.append({0, RowKind::GrandTotal});
}

void PivotGrid::appendNode(int node, bool all, QVector<DisplayRow> &out) const
{
    out.append({node, RowKind::Group});
    const Node &n = m_nodes[node];
    if (n.children.isEmpty() || !(all || nodeExpanded(node)))
        return;
    for (int child : n.children)
        appendNode(child, all, out);
    for (PivotSummary kind : m_fields[m_order[int(PivotArea::Row)][n.level]].customTotals)
        out.append({node, RowKind::Total, kind});
}

int PivotGrid::dataColumns() const
{
    const int D = int(m_order[int(PivotArea::Data)].size());
    const int combos = m_order[int(PivotArea::Column)].isEmpty() ? 0 : int(m_slots.size());
    return D * (combos + 1);
}

QString PivotGrid::comboCaption(int combo) const
{
    QStringList parts;
    const QVector<int> &values = m_combos[combo];
    for (int k = 0; k < values.size(); ++k)
        parts.append(m_columnValues[k].texts.value(values[k]));
    return parts.join(QStringLiteral(" - "));
}

QString PivotGrid::headerCaption(int column) const
{
    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    const QList<int> &dataFields = m_order[int(PivotArea::Data)];
    const int headerColumns = std::max<int>(1, int(rowFields.size()));
    if (column < headerColumns)
        return column < rowFields.size() ? m_fields[rowFields[column]].caption : QString();
    const int D = int(dataFields.size());
    if (D == 0)
        return {};
    const int dc = column - headerColumns;
    const bool columns = !m_order[int(PivotArea::Column)].isEmpty();
    const int combos = columns ? int(m_slots.size()) : 0;
    const QString data = m_fields[dataFields[dc % D]].caption;
    if (dc < combos * D) {
        const ColumnSlot &slot = m_slots[dc / D];
        QString caption;
        if (slot.level < 0) {
            caption = comboCaption(slot.cell);
        } else {
            const QVector<int> &prefix = m_subtotals[slot.cell - int(m_combos.size())];
            QStringList parts;
            for (int k = 0; k < prefix.size(); ++k)
                parts.append(m_columnValues[k].texts.value(prefix[k]));
            caption = parts.join(QStringLiteral(" - ")) + ' '
                      + (slot.custom ? summaryCaption(slot.total) : QStringLiteral("Total"));
        }
        return D > 1 ? caption + QStringLiteral(" - ") + data : caption;
    }
    if (!columns)
        return data;
    return D > 1 ? m_grandColumn + QStringLiteral(" - ") + data : m_grandColumn;
}

int PivotGrid::fieldOfColumn(int column) const
{
    const QList<int> &rowFields = m_order[int(PivotArea::Row)];
    const QList<int> &dataFields = m_order[int(PivotArea::Data)];
    const int headerColumns = std::max<int>(1, int(rowFields.size()));
    if (column < 0)
        return -1;
    if (column < headerColumns)
        return column < rowFields.size() ? rowFields[column] : -1;
    if (dataFields.isEmpty())
        return -1;
    return dataFields[(column - headerColumns) % dataFields.size()];
}

// ---- field bars -----------------------------------------------------------------------------------------------

QToolButton *PivotGrid::fieldButton(const QString &name) const
{
    for (QToolButton *b : m_buttons)
        if (b->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void PivotGrid::rebuildBars()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int a = 0; a < 4; ++a) {
        for (int i : std::as_const(m_order[a])) {
            const PivotField &f = m_fields[i];
            auto *b = new QToolButton(m_barLayouts[a]->parentWidget());
            b->setObjectName(f.name);
            b->setText(f.caption);
            b->setAutoRaise(false);
            b->setToolTip(a == int(PivotArea::Data) ? summaryCaption(f.summary) : QString());
            b->installEventFilter(this);
            if (f.filtering && a != int(PivotArea::Data)) {
                auto *menu = new QMenu(b);
                menu->setObjectName(QStringLiteral("Pmn_Filtro_") + f.name);
                connect(menu, &QMenu::aboutToShow, this, [this, menu, name = f.name] {
                    menu->clear();
                    const QStringList excluded = excludedValues(name);
                    for (const QString &value : fieldValues(name)) {
                        QAction *act = menu->addAction(value.isEmpty() ? QStringLiteral("(Vazio)") : value);
                        act->setCheckable(true);
                        act->setChecked(!excluded.contains(value));
                        connect(act, &QAction::toggled, this, [this, name, value](bool shown) {
                            QStringList now = excludedValues(name);
                            if (shown)
                                now.removeAll(value);
                            else if (!now.contains(value))
                                now.append(value);
                            setExcludedValues(name, now);
                        });
                    }
                });
                b->setMenu(menu);
                b->setPopupMode(QToolButton::MenuButtonPopup);
            }
            m_barLayouts[a]->insertWidget(m_barLayouts[a]->count() - 1, b);
            m_buttons.append(b);
        }
    }
}

void PivotGrid::cancelDrag()
{
    m_pressed.clear();
    m_dragging = false;
}

bool PivotGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (button && m_buttons.contains(button)) {
        const QString name = button->objectName();
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            m_pressAt = me->position().toPoint();
            m_pressed = name;
            m_dragging = false;
            break;
        }
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            const int i = fieldIndex(name);
            if (m_pressed == name && !m_dragging && (me->buttons() & Qt::LeftButton) && i >= 0
                && !m_fields[i].allowedAreas.isEmpty()
                && (me->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                m_dragging = true;
                auto *drag = new QDrag(button);
                auto *mime = new QMimeData;
                mime->setData(QString::fromLatin1(FieldMime), name.toUtf8());
                drag->setMimeData(mime);
                drag->setPixmap(button->grab());
                drag->exec(Qt::MoveAction);
                m_pressed.clear();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            const bool click = m_pressed == name && !m_dragging;
            m_pressed.clear();
            m_dragging = false;
            // The arrow half of a filter button opens its value menu.
            const bool onArrow = button->popupMode() == QToolButton::MenuButtonPopup
                                 && me->position().x() > button->width() - 16;
            if (click && !onArrow)
                Q_EMIT fieldHeaderClicked(name, me->button(), me->globalPosition().toPoint());
            break;
        }
        default: break;
        }
        return false;
    }
    auto *bar = qobject_cast<QWidget *>(watched);
    int area = -1;
    for (int a = 0; a < 4 && bar; ++a)
        if (m_barLayouts[a] && m_barLayouts[a]->parentWidget() == bar)
            area = a;
    if (area >= 0 && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        auto *de = static_cast<QDropEvent *>(event);
        const QString name = QString::fromUtf8(de->mimeData()->data(QString::fromLatin1(FieldMime)));
        const int i = fieldIndex(name);
        const bool allowed = i >= 0 && (m_fields[i].area == PivotArea(area) || m_fields[i].allowedAreas.contains(PivotArea(area)));
        if (!allowed) {
            de->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            int position = 0;
            for (int j : std::as_const(m_order[area]))
                if (QToolButton *b = fieldButton(m_fields[j].name); b && b->geometry().center().x() < de->position().x())
                    ++position;
            QTimer::singleShot(0, this, [this, name, area, position] { moveField(name, PivotArea(area), position); });
        }
        de->acceptProposedAction();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
