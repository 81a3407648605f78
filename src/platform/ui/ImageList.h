#pragma once
// The pictures of a screen's fixed lists, addressed by index like the lists' picture indexes.
#include <QIcon>
#include <QSize>
#include <QVector>

class ImageList
{
public:
    explicit ImageList(QSize size = QSize(16, 16)) : m_size(size) {}

    QSize size() const { return m_size; }
    int count() const { return int(m_icons.size()); }
    void add(const QIcon &icon) { m_icons.append(icon); }
    void set(int index, const QIcon &icon);
    // An empty icon for an index the list does not hold.
    QIcon icon(int index) const { return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon(); }
    QPixmap pixmap(int index) const { return icon(index).pixmap(m_size); }

    // Distinct small marks, one per index, for screens whose pictures only need to tell items apart.
    static ImageList marks(int count, QSize size = QSize(16, 16));

private:
    QSize m_size;
    QVector<QIcon> m_icons;
};
