/*
 * holdsData() asks the clipboard, or the X11 selection, whether it holds data in at least one
 * format. The application filter uses it to swallow a paste key or middle-button release aimed at
 * a multi-line text box when there is nothing to paste. The two paste() helpers check it before
 * pasting.
 */
#include "platform/ui/PasteGuard.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isTextBox(QObject *o)
{
    return qobject_cast<QTextEdit *>(o) || qobject_cast<QPlainTextEdit *>(o);
}

// Keys go to the box itself, the mouse to its viewport.
bool aimsAtTextBox(QObject *receiver)
{
    if (isTextBox(receiver))
        return true;
    // Mouse events reach the text box's viewport, a child of the box; only the viewport counts,
    // not other children.
    auto *area = receiver ? qobject_cast<QAbstractScrollArea *>(receiver->parent()) : nullptr;
    return area && isTextBox(area) && area->viewport() == receiver;
}

} // namespace

bool PasteGuard::holdsData(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Without selection support the selection mode has nothing to read, so it counts as empty.
    if (!clipboard || (mode == QClipboard::Selection && !clipboard->supportsSelection()))
        return false;
    const QMimeData *data = clipboard->mimeData(mode);
    return data && !data->formats().isEmpty();
}

void PasteGuard::paste(QTextEdit *box)
{
    if (box && holdsData())
        box->paste();
}

void PasteGuard::paste(QPlainTextEdit *box)
{
    if (box && holdsData())
        box->paste();
}

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && aimsAtTextBox(watched) && !holdsData())
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The middle click only pastes where a selection exists, so elsewhere it goes through
        // untouched.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && aimsAtTextBox(watched)
            && QGuiApplication::clipboard()->supportsSelection() && !holdsData(QClipboard::Selection))
            return true;
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
