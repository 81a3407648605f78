#pragma once
// The window manager puts a shown window on the screen a moment after show(); what is painted before that
// never shows. Before work that blocks the interface, a window waits for it.
class QWidget;

namespace OnScreen {
// Waits, at most `limitMs`, for the window to be on screen and drawn. Only what draws it runs meanwhile: no
// key, click or timer reaches it.
void waitFor(QWidget &window, int limitMs);
} // namespace OnScreen
