/*
 * Widens framed top-level windows so their whole title fits. The application's event hook calls
 * afterEvent, which lets through only what concerns accepts and then calls fit. fit checks the
 * window's kind and state, asks widthFor for the width needed, caps it at the screen, and widens
 * only when the window is narrower. Nothing is kept between calls.
 */
#include "platform/ui/TitleFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

// Worked example: a bold title 200 px wide with a 16 px line height needs 200 + 10 × 16 = 360 px.
int TitleFit::widthFor(const QString &title)
{
    // The application font in bold stands in for the title-bar font, so the width follows the
    // user's font size.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    // Room for the window's icon, its three buttons and the frame's margins, which scale with the font.
    return fm.horizontalAdvance(title) + 10 * fm.height();
}

void TitleFit::fit(QWidget *w)
{
    // A null, child or untitled widget has no title bar to fit.
    if (!w || !w->isWindow() || w->windowTitle().isEmpty())
        return;
    const Qt::WindowType type = w->windowType();
    // Only plain windows and dialogs are widened; popups, tool windows and the like keep their
    // size. Frameless, maximised and full-screen windows are left as they are.
    if ((type != Qt::Window && type != Qt::Dialog) || (w->windowFlags() & Qt::FramelessWindowHint) ||
        (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    int need = widthFor(w->windowTitle());
    // Capped at the screen's free width, so a 3000 px need on a 1920 px screen becomes 1920.
    if (const QScreen *s = w->screen())
        need = std::min(need, s->availableGeometry().width());
    if (w->width() >= need)
        return;
    // The maximum is raised first, because resize clamps to it and would otherwise leave the
    // window too narrow.
    if (w->maximumWidth() < need)
        w->setMaximumWidth(need);
    // Only the width changes, and a wider window is never narrowed.
    w->resize(need, w->height());
}

bool TitleFit::concerns(const QObject *receiver, const QEvent *event)
{
    const QEvent::Type t = event->type();
    // isWidgetType is tested before the cast, so non-widget receivers never reach static_cast.
    return (t == QEvent::Show || t == QEvent::WindowTitleChange) && receiver->isWidgetType() &&
           static_cast<const QWidget *>(receiver)->isWindow();
}

void TitleFit::afterEvent(QObject *receiver, const QEvent *event)
{
    if (!concerns(receiver, event))
        return;
    auto *w = static_cast<QWidget *>(receiver);
    // A title changed on a hidden window is fitted when it shows.
    if (event->type() == QEvent::Show || w->isVisible())
        fit(w);
}
