#include "finance/GroupedList.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ListGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int RowRole = Qt::UserRole + 1;   // the dataset row of a member line; -1 on group rows
constexpr int GroupRole = Qt::UserRole + 2; // the group's value
} // namespace

GroupedList::GroupedList(QWidget *parent) : QWidget(parent), m_model(new QStandardItemModel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QTreeView(this);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    layout->addWidget(m_view, 1);

    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("Pnl_Filtro"));
    auto *bar = new QHBoxLayout(m_filterBar);
    bar->setContentsMargins(4, 2, 4, 2);
    m_clear = new QToolButton(m_filterBar);
    m_clear->setObjectName(QStringLiteral("Btn_LimpaFiltro"));
    m_clear->setText(QStringLiteral("X"));
    m_clear->setToolTip(QStringLiteral("Retirar o Filtro"));
    m_filterText = new QLabel(m_filterBar);
    bar->addWidget(m_clear);
    bar->addWidget(m_filterText, 1);
    m_filterBar->hide();
    layout->addWidget(m_filterBar);

    connect(m_clear, &QToolButton::clicked, this, [this] { setGroupFilter(QString()); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { onSelection(); });
}

GroupedList::~GroupedList()
{
    if (m_ds && !m_filter.isEmpty())
        m_ds->clearFilter();
}

void GroupedList::setDataset(Dataset *dataset)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds) {
        connect(m_ds, &Dataset::reset, this, &GroupedList::refresh);
        connect(m_ds, &Dataset::rowsAppended, this, [this] {
            if (!m_following)
                refresh();
        });
        connect(m_ds, &Dataset::currentChanged, this, &GroupedList::followDataset);
        connect(m_ds, &QObject::destroyed, this, [this] { m_model->clear(); });
    }
    refresh();
}

void GroupedList::setColumns(const QList<ListColumn> &columns, const QString &groupField, const QString &groupCaption)
{
    m_columns = columns;
    m_groupField = groupField;
    m_groupCaption = groupCaption;
    refresh();
}

void GroupedList::refresh()
{
    m_model->clear();
    QStringList captions;
    for (const ListColumn &c : std::as_const(m_columns))
        captions << c.caption;
    m_model->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < m_columns.size(); ++c)
        m_view->setColumnWidth(c, m_columns[c].width);
    if (!m_ds || !m_ds->isActive() || m_columns.isEmpty())
        return;
    m_following = true;
    m_ds->fetchAll();
    m_following = false;
    const int group = m_ds->fieldIndex(m_groupField);
    QVector<int> fields;
    for (const ListColumn &c : std::as_const(m_columns))
        fields << m_ds->fieldIndex(c.field);
    QStandardItem *current = nullptr;
    QString currentValue;
    const int rows = m_ds->fetchedCount();
    for (int r = 0; r < rows; ++r) {
        const QString value = group >= 0 ? m_ds->valueAt(r, group).toString() : QString();
        if (!current || value != currentValue) {
            current = new QStandardItem(value);
            current->setData(-1, RowRole);
            current->setData(value, GroupRole);
            QFont bold = current->font();
            bold.setBold(true);
            current->setFont(bold);
            QList<QStandardItem *> line{current};
            for (int c = 1; c < m_columns.size(); ++c)
                line << new QStandardItem;
            m_model->appendRow(line);
            currentValue = value;
        }
        QList<QStandardItem *> line;
        for (int c = 0; c < m_columns.size(); ++c) {
            const int f = fields[c];
            auto *item = new QStandardItem(f < 0 ? QString()
                                                 : ListGrid::cellText(m_columns[c], m_ds->valueAt(r, f), m_ds->fieldInfo(f).type));
            item->setData(r, RowRole);
            line << item;
        }
        current->appendRow(line);
    }
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem *it = m_model->item(g);
        // The group row shows its value and the number of its members.
        it->setText(QStringLiteral("%1 (%2)").arg(it->data(GroupRole).toString()).arg(it->rowCount()));
        m_view->setFirstColumnSpanned(g, QModelIndex(), true);
    }
    m_view->expandAll();
    followDataset();
}

int GroupedList::groupCount() const { return m_model->rowCount(); }
QString GroupedList::groupValue(int group) const { return m_model->item(group)->data(GroupRole).toString(); }
int GroupedList::groupRowCount(int group) const { return m_model->item(group)->rowCount(); }
QString GroupedList::groupText(int group) const { return m_model->item(group)->text(); }

QString GroupedList::cellText(int group, int row, int column) const
{
    QStandardItem *g = m_model->item(group);
    QStandardItem *c = g ? g->child(row, column) : nullptr;
    return c ? c->text() : QString();
}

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

void GroupedList::setGroupFilter(const QString &value)
{
    if (!m_ds)
        return;
    m_filter = value;
    if (value.isEmpty()) {
        m_ds->clearFilter();
        m_filterBar->hide();
    } else {
        const int field = m_ds->fieldIndex(m_groupField);
        m_ds->setFilter([field, value](const Dataset &ds, int bufferRow) {
            return field >= 0 && ds.bufferValue(bufferRow, field).toString() == value;
        });
        m_filterText->setText(QStringLiteral("%1 = %2").arg(m_groupCaption.isEmpty() ? m_groupField : m_groupCaption, value));
        m_filterBar->show();
    }
    refresh();
    Q_EMIT filterChanged();
}
