/*
 * Holds icons in a vector addressed like the lists' picture indexes; marks() draws a generated set
 * of coloured shapes for screens that have no pictures of their own.
 */
#include "platform/ui/ImageList.h"

#include <QPainter>
#include <QPixmap>

void ImageList::set(int index, const QIcon &icon)
{
    if (index < 0)
        return;
    // Pads with empty icons up to the index: set(3, icon) on an empty list leaves four entries,
    // the first three empty.
    while (m_icons.size() <= index)
        m_icons.append(QIcon());
    m_icons[index] = icon;
}

ImageList ImageList::marks(int count, QSize size)
{
    ImageList list(size);
    for (int i = 0; i < count; ++i) {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Golden-angle hues keep neighbouring indexes far apart; the shape cycles so equal hues still differ.
        const QColor colour = QColor::fromHsv((i * 137) % 360, 170 + (i % 3) * 40, 200 - (i % 2) * 50);
        p.setBrush(colour);
        p.setPen(colour.darker(160));
        // Inset by 1.5 pixels so the outline stays inside the pixmap.
        const QRectF r(1.5, 1.5, size.width() - 3.0, size.height() - 3.0);
        // Index 0 is a circle, 1 a rounded square, 2 a diamond, and 3 a circle again with its hue
        // 51 degrees on (3 × 137 mod 360).
        switch (i % 3) {
        case 0: p.drawEllipse(r); break;
        case 1: p.drawRoundedRect(r, 3, 3); break;
        default: {
            const QPolygonF diamond{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                    QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())};
            p.drawPolygon(diamond);
        }
        }
        // The painter has to finish before the pixmap is copied into the icon.
        p.end();
        list.add(QIcon(pm));
    }
    return list;
}
