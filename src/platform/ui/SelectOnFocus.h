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
    // Selects the whole text now and again after the next click into the edit, which would otherwise only
    // place the caret: after a refused entry, whatever the user types first replaces it.
    static void reselect(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SelectOnFocus(QLineEdit *edit);
    bool m_selectOnRelease = false;
};
