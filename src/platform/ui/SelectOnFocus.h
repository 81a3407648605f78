#pragma once
// Selects a line edit's whole text whenever it takes the focus, by a click too, so that typing replaces a
// starting text instead of adding to it.
#include <QObject>

class QLineEdit;

class SelectOnFocus : public QObject
{
    Q_OBJECT
public:
    static void install(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SelectOnFocus(QLineEdit *edit);
    bool m_focusByMouse = false;
};
