/*
 * Installs a database busy hook that sets the wait cursor when a call starts and restores it when
 * it ends. Only one hook exists, so the destructor clears it.
 */
#include "platform/ui/BusyCursor.h"
#include "platform/db/FbApi.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
{
    fb::setBusyHook([](bool busy) {
        // Skips the cursor change when there is no GUI application, such as in console runs.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

BusyCursor::~BusyCursor() { fb::setBusyHook(nullptr); }
