/*
 * Slides the panel open from zero height, one step at a time, to the height openHeight gives, and
 * back down to zero before hiding it, signalling opened() or shut() at the end.
 */
#include "platform/ui/EditPanel.h"

#include <QCoreApplication>

EditPanel::EditPanel(QWidget *parent) : QFrame(parent)
{
    hide();
}

// A 600-pixel window at share 3 gives 200, already a multiple of 40, so the loop stops at 200; a
// window shorter than share gives 0.
int EditPanel::openHeight(int windowHeight, int step, int share)
{
    const int third = windowHeight / qMax(1, share);
    int h = 0;
    while (h < third)
        h += step;
    return h;
}

void EditPanel::slideOpen(int windowHeight)
{
    if (!isHidden())
        return;
    setFixedHeight(0);
    show();
    const int target = openHeight(windowHeight, m_step, m_share);
    for (int h = 0; h < target;) {
        h += m_step;
        setFixedHeight(h);
        if (m_animated)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Q_EMIT opened();
}

void EditPanel::slideShut()
{
    if (isHidden())
        return;
    for (int h = height(); h > 0;) {
        h = qMax(0, h - m_step);
        setFixedHeight(h);
        if (m_animated)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    hide();
    Q_EMIT shut();
}
