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
    connect(m_first, &QToolButton::clicked, this, [this] { move(&Dataset::first); });
    connect(m_prior, &QToolButton::clicked, this, [this] { move(&Dataset::prior); });
    connect(m_next, &QToolButton::clicked, this, [this] { move(&Dataset::next); });
    connect(m_last, &QToolButton::clicked, this, [this] { move(&Dataset::last); });
    refresh();
}

void Navigator::setDataSource(DataSource *source) { setDataset(source ? source->dataSet() : nullptr); }

void Navigator::setDataset(Dataset *dataset)
{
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
    const int count = active ? m_ds->fetchedCount() : 0;
    const bool more = active && !m_ds->allFetched();
    m_first->setEnabled(row > 0);
    m_prior->setEnabled(row > 0);
    m_next->setEnabled(row >= 0 && (row + 1 < count || more));
    m_last->setEnabled(row >= 0 && (row + 1 < count || more));
    if (!active || count == 0)
        m_info->setText(QStringLiteral("Registro 0 de 0"));
    else
        m_info->setText(QStringLiteral("Registro %1 de %2%3").arg(row + 1).arg(count).arg(more ? QStringLiteral("+") : QString()));
}
