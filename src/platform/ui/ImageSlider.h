#pragma once
// The image slider of a slide show: a collection of pictures shown one at a time, scaled to fit, with a
// short fade from one picture to the next.
#include <QList>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

class ImageSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ImageSlider(QWidget *parent = nullptr);

    void beginUpdate() { ++m_updating; }
    void endUpdate();
    void clear();
    void add(const QPixmap &picture);
    int count() const { return int(m_pictures.size()); }
    const QPixmap &picture(int index) const { return m_pictures[index]; }

    int currentIndex() const { return m_current; }
    // Fades to the picture at index (ignored outside the collection).
    void setCurrentIndex(int index);
    void setFadeMs(int ms) { m_fadeMs = ms; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFitted(QPainter &p, const QPixmap &pm, qreal opacity);
    QList<QPixmap> m_pictures;
    int m_current = -1;
    int m_previous = -1;
    qreal m_fade = 1.0;
    int m_fadeMs = 600;
    int m_updating = 0;
    QVariantAnimation *m_animation;
};
