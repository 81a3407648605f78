#pragma once
// The find panel of the lists: "Procurar:", the text box and its close button, hidden until the user opens it
// (Ctrl+F in the list or the header menu). Its text, trimmed, is what the list looks for; closing the panel
// drops it.
#include <QString>
#include <QWidget>

class QEvent;
class QLineEdit;

class FindPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FindPanel(QWidget *parent = nullptr);

    // Shown with the focus in its box; hidden, its text is cleared (and changed() says so).
    void setOpen(bool open);
    bool isOpen() const { return !isHidden(); }
    // The text as typed into the box; changed() when its trimmed form differs from the last one.
    void setText(const QString &text);
    QString text() const { return m_text; }
    // Empties the box without changed(), for a list that clears all its filters at once.
    void clear();
    // Opens the panel on Ctrl+F; true when the event was that key.
    bool openOnKey(QEvent *event);

Q_SIGNALS:
    void changed(const QString &text);

private:
    QLineEdit *m_edit;
    QString m_text;
};
