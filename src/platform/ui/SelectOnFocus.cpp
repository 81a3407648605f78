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

bool SelectOnFocus::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The line edit places the caret after this filter runs (and again on the click), so select afterwards.
        m_focusByMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        QPointer<QLineEdit> alvo(edit);
        QTimer::singleShot(0, edit, [alvo] {
            if (alvo && alvo->hasFocus())
                alvo->selectAll();
        });
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_focusByMouse) {
            m_focusByMouse = false;
            QPointer<QLineEdit> alvo(edit);
            QTimer::singleShot(0, edit, [alvo] {
                if (alvo)
                    alvo->selectAll();
            });
        }
        break;
    case QEvent::FocusOut:
        m_focusByMouse = false;
        break;
    default:
        break;
    }
    return false;
}
