/*
 * The navigator binds to one dataset at a time and turns its buttons into dataset steps. The four
 * moving buttons call first, prior, next or last through move(), and the three changing buttons
 * call edit, post or cancel through change(). Every step, and every dataset signal that can alter
 * the current row, the fetched count or the editing state, ends in refresh(). refresh() derives
 * each button's enabled state and the record label from those values alone. setButtons decides
 * what is visible and setEditAllowed whether an edit may start.
 */
#include "platform/ui/Navigator.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    setProperty("zambreInternal", true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Buttons join the layout in the order they are made, so the calls below fix the order on
    // screen: moving buttons, then the record label, then the changing buttons.
    auto make = [this, layout](const char *name, QStyle::StandardPixmap icon, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    m_first = make("Nvb_Primeiro", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    m_prior = make("Nvb_Anterior", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"));
    m_next = make("Nvb_Proximo", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"));
    m_last = make("Nvb_Ultimo", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    m_info = new QLabel(this);
    m_info->setMinimumWidth(120);
    m_info->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_info);
    // The changing buttons say their names: a row changed in place has no other button bar.
    auto named = [&](const char *name, QStyle::StandardPixmap icon, const QString &text) {
        // The changing buttons start hidden, since the default set holds only the four moving
        // ones; setButtons shows them when asked.
        QToolButton *b = make(name, icon, text);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->hide();
        return b;
    };
    m_edit = named("Nvb_Alterar", QStyle::SP_FileDialogDetailedView, QStringLiteral("Alterar"));
    m_post = named("Nvb_Gravar", QStyle::SP_DialogSaveButton, QStringLiteral("Gravar"));
    m_cancel = named("Nvb_Cancelar", QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar"));
    connect(m_first, &QToolButton::clicked, this, [this] { move(&Dataset::first); });
    connect(m_prior, &QToolButton::clicked, this, [this] { move(&Dataset::prior); });
    connect(m_next, &QToolButton::clicked, this, [this] { move(&Dataset::next); });
    connect(m_last, &QToolButton::clicked, this, [this] { move(&Dataset::last); });
    connect(m_edit, &QToolButton::clicked, this, [this] { change(&Dataset::edit); });
    connect(m_post, &QToolButton::clicked, this, [this] { change(&Dataset::post); });
    connect(m_cancel, &QToolButton::clicked, this, [this] { change(&Dataset::cancel); });
    refresh();
}

void Navigator::setButtons(Buttons buttons)
{
    // The set is kept as well as shown, because change() refuses an edit when Edit is not in it.
    m_buttons = buttons;
    m_first->setVisible(buttons & First);
    m_prior->setVisible(buttons & Prior);
    m_next->setVisible(buttons & Next);
    m_last->setVisible(buttons & Last);
    m_edit->setVisible(buttons & Edit);
    m_post->setVisible(buttons & Post);
    m_cancel->setVisible(buttons & Cancel);
    refresh();
}

void Navigator::setEditAllowed(bool allowed)
{
    m_editAllowed = allowed;
    refresh();
}

void Navigator::setDataSource(DataSource *source) { setDataset(source ? source->dataSet() : nullptr); }

void Navigator::setDataset(Dataset *dataset)
{
    // m_ds is a QPointer, so a dataset destroyed meanwhile reads as null and there is nothing to
    // disconnect.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataset;
    if (m_ds) {
        connect(m_ds, &Dataset::reset, this, &Navigator::refresh);
        connect(m_ds, &Dataset::rowRemoved, this, &Navigator::refresh);
        connect(m_ds, &Dataset::rowInserted, this, &Navigator::refresh);
        connect(m_ds, &Dataset::currentChanged, this, &Navigator::refresh);
        connect(m_ds, &Dataset::rowsAppended, this, &Navigator::refresh);
        connect(m_ds, &Dataset::stateChanged, this, &Navigator::refresh);
    }
    refresh();
}

void Navigator::move(void (Dataset::*step)())
{
    // Moving would post a row being edited; the navigator only moves between stored rows.
    if (!m_ds || !m_ds->isActive() || m_ds->isEditing())
        return;
    // The refresh runs whether or not the step threw, so the buttons match the dataset's state
    // after the attempt.
    ErrorReport::guarded([&] { (m_ds->*step)(); });
    refresh();
}

void Navigator::change(void (Dataset::*step)())
{
    // Every change needs a current row; a recNo() below zero means the dataset has none.
    if (!m_ds || !m_ds->isActive() || m_ds->recNo() < 0)
        return;
    // Edit needs permission, the Edit button in the set and no edit in progress; post and cancel
    // need an edit in progress.
    if (step == &Dataset::edit ? !m_editAllowed || !(m_buttons & Edit) || m_ds->isEditing() : !m_ds->isEditing())
        return;
    // A refused post keeps the row in editing, to be saved again or cancelled.
    ErrorReport::guarded([&] { (m_ds->*step)(); });
    refresh();
}

QString Navigator::infoText() const { return m_info->text(); }

void Navigator::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

void Navigator::refresh()
{
    const bool active = m_ds && m_ds->isActive();
    const int row = active ? m_ds->recNo() : -1;
    // count is the rows fetched so far and more says some remain. For example, on row 49 of 50
    // fetched with more true, next and last stay enabled and the label reads Registro 50 de 50+.
    const int count = active ? m_ds->fetchedCount() : 0;
    const bool more = active && !m_ds->allFetched();
    const bool editing = active && m_ds->isEditing();
    // No button moves while a row is being edited, since a move would post it; first and prior
    // also need a row before the current one.
    m_first->setEnabled(!editing && row > 0);
    m_prior->setEnabled(!editing && row > 0);
    m_next->setEnabled(!editing && row >= 0 && (row + 1 < count || more));
    m_last->setEnabled(!editing && row >= 0 && (row + 1 < count || more));
    m_edit->setEnabled(m_editAllowed && !editing && row >= 0);
    m_post->setEnabled(editing);
    m_cancel->setEnabled(editing);
    // An inactive or empty dataset shows zero of zero rather than a row number.
    if (!active || count == 0)
        m_info->setText(QStringLiteral("Registro 0 de 0"));
    else
        m_info->setText(QStringLiteral("Registro %1 de %2%3").arg(row + 1).arg(count).arg(more ? QStringLiteral("+") : QString()));
}
