#pragma once
// A window manager cuts a title that is wider than the room its frame leaves beside the window's buttons, and
// Qt sizes a dialog by its contents only: every framed window is made wide enough for its whole title when it is
// shown or retitled. The application object calls `afterEvent` once each event has been handled.
#include <QString>

class QEvent;
class QObject;
class QWidget;

namespace TitleFit {

// The width a framed window needs to show this title whole: the title in a bold title-bar font beside the frame's
// icon and buttons.
int widthFor(const QString &title);
// Widens the window to that width (never beyond its screen); a window that is maximised, frameless or no
// top-level window is left as it is.
void fit(QWidget *window);
// Whether the event is a window's show or title change, after which `afterEvent` fits it.
bool concerns(const QObject *receiver, const QEvent *event);
void afterEvent(QObject *receiver, const QEvent *event);

} // namespace TitleFit
