#include "platform/ui/GridPopup.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>

GridPopup::GridPopup(QWidget *screen) : QObject(screen), m_screen(screen)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

void GridPopup::focusMoved(QWidget *now)
{
    // Only a grid of this screen; the focus leaving for another window changes nothing.
    for (QWidget *w = now; w; w = w->parentWidget()) {
        if (auto *g = qobject_cast<ListGrid *>(w)) {
            if (m_screen->isAncestorOf(g))
                m_grid = g;
            return;
        }
        if (w == m_screen)
            return;
    }
}
