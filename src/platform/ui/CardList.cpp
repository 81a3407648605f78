/*
 * Shows the current records of a Dataset in a QListView, one item per record, in three layouts:
 * vertical cards with a caption and value per field, or wrapped photo tiles. A DatasetModel
 * supplies the rows; the private Delegate sizes and paints each item from the dataset values and
 * the picture callback. Selection and the dataset's current record follow each other both ways,
 * with m_following stopping the loop. Every setter rebuilds the model.
 */
#include "platform/ui/CardList.h"
#include "platform/db/DatasetModel.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int CardPicture = 94;
constexpr int PhotoPicture = 96;
constexpr int LargePicture = 98;
constexpr int Indent = 7;
} // namespace

class CardList::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(CardList *list) : QStyledItemDelegate(list), m_list(list) {}

    // Every item has the same size, so the uniform item sizes set in the constructor hold.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int line = option.fontMetrics.height() + 2;
        switch (m_list->m_mode) {
        case Mode::Cards: {
            const int width = qMax(200, m_list->viewport()->width() - 2 * Indent - 4);
            return {width, Indent * 2 + CardPicture + 2 + line * int(m_list->m_fields.size() + 1) + 2 * int(m_list->m_fields.size())};
        }
        case Mode::PhotoList: return {PhotoPicture + 2 * Indent + 120, PhotoPicture + 2 * Indent};
        case Mode::PhotoLarge: return {LargePicture + 2 * Indent, LargePicture + 2 + line + 2 * Indent};
        }
        return {};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        const QRect r = option.rect.adjusted(2, 2, -2, -2);
        p->save();
        const bool selected = option.state & QStyle::State_Selected;
        p->setPen(QColor(0, 90, 200));
        p->setBrush(selected ? QColor(255, 255, 145) : option.palette.base().color());
        p->drawRect(r);
        // A missing callback or a null pixmap draws a grey placeholder of the same area.
        const QPixmap pm = m_list->m_pictureOf ? m_list->m_pictureOf(row) : QPixmap();
        const int line = option.fontMetrics.height() + 2;
        QFont bold = option.font;
        bold.setBold(true);
        auto drawPicture = [&](const QRect &area) {
            if (!pm.isNull())
                p->drawPixmap(area, pm.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            else
                p->fillRect(area, QColor(235, 235, 235));
        };
        p->setPen(option.palette.text().color());
        switch (m_list->m_mode) {
        case Mode::Cards: {
            int y = r.top() + Indent;
            const QRect picture(r.left() + (r.width() - 82) / 2, y, 82, CardPicture);
            drawPicture(picture);
            y += CardPicture + 2;
            p->setFont(bold);
            p->drawText(QRect(r.left() + Indent, y, r.width() - 2 * Indent, line), Qt::AlignCenter,
                        m_list->text(row, m_list->m_title));
            y += line;
            for (const Field &f : m_list->m_fields) {
                y += 2; // layer separator
                p->setFont(bold);
                const QRect captionRect(r.left() + Indent, y, 110, line);
                p->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, f.caption);
                QFont value = option.font;
                value.setUnderline(f.link);
                p->setFont(value);
                // Link fields are drawn underlined in blue. The pen is reset after each value so
                // the next caption uses the normal colour.
                p->setPen(f.link ? QColor(0, 0, 200) : option.palette.text().color());
                p->drawText(QRect(captionRect.right() + 4, y, r.right() - captionRect.right() - Indent, line),
                            Qt::AlignLeft | Qt::AlignVCenter, m_list->text(row, f.field));
                p->setPen(option.palette.text().color());
                y += line;
            }
            break;
        }
        case Mode::PhotoList: {
            const QRect picture(r.left() + Indent, r.top() + Indent, PhotoPicture, PhotoPicture - 2 * Indent + 4);
            drawPicture(picture);
            const int x = picture.right() + 6;
            p->setFont(bold);
            p->drawText(QRect(x, r.top() + Indent, r.right() - x, line), Qt::AlignLeft, m_list->text(row, m_list->m_title));
            p->setFont(option.font);
            p->drawText(QRect(x, r.top() + Indent + line, r.right() - x, line), Qt::AlignLeft,
                        m_list->text(row, m_list->m_description));
            break;
        }
        case Mode::PhotoLarge: {
            const QRect picture(r.left() + Indent, r.top() + Indent, LargePicture - 4, LargePicture - 4);
            drawPicture(picture);
            p->setFont(option.font);
            p->drawText(QRect(r.left(), picture.bottom() + 2, r.width(), line), Qt::AlignCenter,
                        m_list->text(row, m_list->m_title));
            break;
        }
        }
        p->restore();
    }

private:
    CardList *m_list;
};

CardList::CardList(QWidget *parent) : QListView(parent), m_delegate(new Delegate(this))
{
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Valid only because the Delegate's sizeHint ignores the index.
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    setSpacing(2);
    setMode(Mode::Cards);
    // A double click reports the row, which is also the dataset's record index.
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex &i) { Q_EMIT activatedRow(i.row()); });
}

CardList::~CardList() = default;

void CardList::setDataset(Dataset *dataset)
{
    // Drops the old dataset's connections so its record changes no longer move this view.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds)
        connect(m_ds, &Dataset::currentChanged, this, &CardList::follow);
    rebuild();
}

void CardList::setTitleField(const QString &field)
{
    m_title = field;
    rebuild();
}

void CardList::setDescriptionField(const QString &field)
{
    m_description = field;
    rebuild();
}

void CardList::setFields(const QList<Field> &fields)
{
    m_fields = fields;
    rebuild();
}

void CardList::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Cards) {
        setViewMode(QListView::ListMode);
        setFlow(QListView::TopToBottom);
        setWrapping(false);
    } else {
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
    }
    // Static movement stops the user from dragging items around in icon mode.
    setMovement(QListView::Static);
    // Sizes depend on the mode, so the items are laid out again.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

int CardList::pictureSize() const
{
    return m_mode == Mode::Cards ? CardPicture : m_mode == Mode::PhotoList ? PhotoPicture : LargePicture;
}

void CardList::rebuild()
{
    // setModel creates a new selection model, so the old model and its selection model are deleted
    // only after the switch.
    QItemSelectionModel *oldSelection = selectionModel();
    DatasetModel *old = m_model;
    m_model = nullptr;
    if (m_ds) {
        m_model = new DatasetModel(m_ds, this);
        // A single column, named by the title field, possibly empty.
        QStringList columns{m_title.isEmpty() ? QString() : m_title};
        m_model->setColumns(columns);
    }
    setModel(m_model);
    delete oldSelection;
    delete old;
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
            // Ignores changes made by follow itself, and never moves the record while the dataset
            // is inactive or being edited.
            if (m_following || !current.isValid() || !m_ds || !m_ds->isActive() || m_ds->isEditing())
                return;
            if (m_ds->recNo() != current.row())
                m_ds->setRecNo(current.row());
        });
    if (m_ds && m_ds->isActive())
        follow(m_ds->recNo());
}

void CardList::follow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The flag keeps this selection change from being sent back to the dataset as a record move.
    m_following = true;
    setCurrentIndex(m_model->index(row, 0));
    m_following = false;
}

QString CardList::text(int row, const QString &field) const
{
    // Rows not yet fetched and unknown fields give an empty string rather than a read outside the
    // dataset.
    if (!m_ds || field.isEmpty() || row < 0 || row >= m_ds->fetchedCount())
        return {};
    const int f = m_ds->fieldIndex(field);
    return f < 0 ? QString() : Dataset::displayText(m_ds->valueAt(row, f), m_ds->fieldInfo(f).type);
}

// Builds a plain-text version of an item as newline-separated lines. In card mode this is the
// title, then "caption: value" lines (the value alone when the caption is empty). In photo list
// mode it is the title and then the description.
QString CardList::itemText(int row) const
{
    QStringList parts{text(row, m_title)};
    if (m_mode == Mode::PhotoList && !m_description.isEmpty())
        parts << text(row, m_description);
    if (m_mode == Mode::Cards)
        for (const Field &f : m_fields)
            parts << (f.caption.isEmpty() ? QString() : f.caption + QStringLiteral(": ")) + text(row, f.field);
    return parts.join(QLatin1Char('\n'));
}

void CardList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Card width follows the viewport width, so a resize must lay out the items again; photo tiles
    // have fixed sizes.
    if (m_mode == Mode::Cards)
        scheduleDelayedItemsLayout();
}
