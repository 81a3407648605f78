#include "platform/ui/OnScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void OnScreen::waitFor(QWidget &window, int limitMs)
{
    constexpr auto soDesenho = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    QElapsedTimer espera;
    espera.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && espera.elapsed() < limitMs) {
        QCoreApplication::processEvents(soDesenho);
        // The window manager's answers come one after another: a short pause sees each soon after it comes.
        QThread::usleep(100);
    }
    QCoreApplication::processEvents(soDesenho);
}
