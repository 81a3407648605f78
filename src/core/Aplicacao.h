#pragma once
// The program's application object: every exception that escapes a slot or an event handler, in any window,
// is caught at event delivery and handed to the application error handler instead of ending the program.
#include <QApplication>

class Aplicacao : public QApplication
{
    Q_OBJECT
public:
    Aplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
