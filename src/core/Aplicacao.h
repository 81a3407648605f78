#pragma once
// The program's application object: every exception that escapes a slot or an event handler, in any window,
// is caught at event delivery and handed to the application error handler instead of ending the program, and
// no text box pastes an empty clipboard (platform/ui/PasteGuard.h).
#include <QApplication>

class Aplicacao : public QApplication
{
    Q_OBJECT
public:
    Aplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Brazilian Portuguese whatever the desktop's locale: dates, numbers and currency of every widget, and
    // Qt's own dialogs and buttons through Qt's translations. Safe to call again.
    static void usarPortugues();
};
