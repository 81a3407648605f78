#pragma once
// A text box pastes only what the clipboard holds. Under X11 a clipboard that holds nothing (nothing copied
// since the display started, or the program that copied gone) comes as data without any format, and Qt's
// multi-line text boxes end the program inserting it; line edits read it safely.
#include <QClipboard>
#include <QObject>

class QPlainTextEdit;
class QTextEdit;

// The application object's filter: drops the paste key (Ctrl+V, Shift+Insert) and the middle click's paste
// of the selection aimed at a multi-line text box while there is nothing to paste.
class PasteGuard : public QObject
{
    Q_OBJECT
public:
    explicit PasteGuard(QObject *parent = nullptr) : QObject(parent) {}

    // Data in at least one format in the clipboard (or the X11 selection).
    static bool holdsData(QClipboard::Mode mode = QClipboard::Clipboard);
    // A screen's own "Colar": the clipboard into the box, nothing when it holds nothing.
    static void paste(QTextEdit *box);
    static void paste(QPlainTextEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
