/*
 * Shows one picture of a list, scaled to fit and centred, cross-fading from the previous one: an
 * animation drives m_fade from 0 to 1, and paintEvent draws the old picture at 1 − fade under the
 * new one at fade. beginUpdate and endUpdate nest a counter that holds back repaints while
 * pictures are loaded.
 */
#include "platform/ui/ImageSlider.h"

#include <QPainter>
#include <QVariantAnimation>

ImageSlider::ImageSlider(QWidget *parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fade = v.toReal();
        update();
    });
}

void ImageSlider::endUpdate()
{
    // Only the call that brings the counter back to zero repaints; calls made at zero are ignored.
    if (m_updating > 0 && --m_updating == 0)
        update();
}

void ImageSlider::clear()
{
    m_animation->stop();
    m_pictures.clear();
    m_current = m_previous = -1;
    // A fade of 1 keeps paintEvent from drawing any previous picture.
    m_fade = 1.0;
    if (!m_updating)
        update();
}

void ImageSlider::add(const QPixmap &picture)
{
    m_pictures.append(picture);
    // The first picture becomes current at once, without a fade.
    if (m_current < 0)
        m_current = 0;
    if (!m_updating)
        update();
}

void ImageSlider::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_pictures.size() || index == m_current)
        return;
    m_previous = m_current;
    m_current = index;
    m_animation->stop();
    m_fade = 0.0;
    // A duration of zero or less is raised to 1 ms.
    m_animation->setDuration(qMax(1, m_fadeMs));
    m_animation->start();
    update();
}

void ImageSlider::drawFitted(QPainter &p, const QPixmap &pm, qreal opacity)
{
    if (pm.isNull())
        return;
    // A 400×300 picture in a 200×200 widget scales to 200×150 and is placed at (0, 25).
    const QSize fitted = pm.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setOpacity(opacity);
    p.drawPixmap(target, pm);
}

void ImageSlider::paintEvent(QPaintEvent *)
{
    if (m_updating)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_previous >= 0 && m_previous < m_pictures.size() && m_fade < 1.0)
        drawFitted(p, m_pictures[m_previous], 1.0 - m_fade);
    if (m_current >= 0 && m_current < m_pictures.size())
        drawFitted(p, m_pictures[m_current], m_fade);
}
