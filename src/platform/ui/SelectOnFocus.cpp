#include "platform/ui/SelectOnFocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

SelectOnFocus::SelectOnFocus(QLineEdit *edit) : QObject(edit) {}

void SelectOnFocus::install(QLineEdit *edit)
{
    edit->installEventFilter(new SelectOnFocus(edit));
}

void SelectOnFocus::reselect(QLineEdit *edit)
{
    auto *filter = edit->findChild<SelectOnFocus *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new SelectOnFocus(edit);
        edit->installEventFilter(filter);
    }
    filter->m_selectOnRelease = true;
    edit->selectAll();
}

bool SelectOnFocus::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The line edit places the caret after this filter runs (and again on the click), so select afterwards.
        // A pending reselect outlives the window's return to the front (the focus comes back then).
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            m_selectOnRelease = true;
        QPointer<QLineEdit> alvo(edit);
        QTimer::singleShot(0, edit, [alvo] {
            if (alvo && alvo->hasFocus())
                alvo->selectAll();
        });
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_selectOnRelease) {
            m_selectOnRelease = false;
            QPointer<QLineEdit> alvo(edit);
            QTimer::singleShot(0, edit, [alvo] {
                if (alvo)
                    alvo->selectAll();
            });
        }
        break;
    case QEvent::FocusOut:
        // Only a move to another widget ends it: a message box in front takes the focus for a while.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            m_selectOnRelease = false;
        break;
    default:
        break;
    }
    return false;
}
