/*
 * Implements a child panel of its window that draws a rounded body with an arrow on top. popup
 * positions it under an anchor rectangle, and paintEvent draws the shape.
 */
#include "platform/ui/Callout.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

Callout::Callout(QWidget *window) : QWidget(window)
{
    auto *layout = new QVBoxLayout(this);
    // The top margin is larger by Arrow so the content sits below the arrow.
    layout->setContentsMargins(3, Arrow + 3, 3, 3);
    setAttribute(Qt::WA_StyledBackground, false);
    hide();
}

void Callout::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
    }
    m_content = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        content->show();
    }
    if (isVisible())
        adjustSize();
}

void Callout::popup(QWidget *anchorParent, const QRect &rect)
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    adjustSize();
    const QPoint bottomCentre = anchorParent ? anchorParent->mapTo(window, QPoint(rect.center().x(), rect.bottom()))
                                             : QPoint(rect.center().x(), rect.bottom());
    int x = bottomCentre.x() - width() / 2;
    // Clamps the panel inside the window, then keeps the arrow on the anchor. Example: anchor
    // centre x 50, width 200 gives x -50, clamped to 0, and m_arrowX 50.
    x = qBound(0, x, qMax(0, window->width() - width()));
    int y = bottomCentre.y() + 1;
    if (y + height() > window->height())
        y = qMax(0, window->height() - height());
    m_arrowX = bottomCentre.x() - x;
    move(x, y);
    show();
    raise();
    update();
}

void Callout::closeUp()
{
    if (isHidden())
        return;
    hide();
    // Emitted only when the panel was actually shown, so repeated calls signal once.
    Q_EMIT closed();
}

void Callout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, Arrow + 0.5, width() - 1.0, height() - Arrow - 1.0);
    // Keeps the arrow clear of the rounded corners even when the anchor lies near the panel's
    // edge.
    const qreal ax = qBound<qreal>(Arrow + 4, m_arrowX, width() - Arrow - 4);
    QPainterPath path;
    path.addRoundedRect(body, 4, 4);
    QPainterPath arrow;
    arrow.moveTo(ax - Arrow, body.top() + 1);
    arrow.lineTo(ax, 0.5);
    arrow.lineTo(ax + Arrow, body.top() + 1);
    arrow.closeSubpath();
    // Uniting the arrow with the body makes the border one outline, without a line between them.
    path = path.united(arrow);
    p.fillPath(path, palette().window());
    p.setPen(QPen(m_border, 1.5));
    p.drawPath(path);
}
