#pragma once
// Every message box, question, file dialog and modal window of the program goes through this layer, so that
// tests can answer them without a real modal loop.
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class DialogLayer
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

    virtual ~DialogLayer() = default;
    // Returns the button pressed.
    virtual int message(const QString &caption, const QString &text, Icon icon, int buttons, int defaultButton);
    virtual QString openFileName(const QString &caption, const QString &folder, const QString &filter);
    virtual QString saveFileName(const QString &caption, const QString &suggested, const QString &filter);
    virtual QString folderName(const QString &caption, const QString &folder);
    // Shows a modal window and returns its result (QDialog::Accepted or Rejected).
    virtual int exec(QDialog *dialog);

    // Once the run is ending no window shows: a question is answered as one closed unanswered (never Yes), a
    // file dialog gives nothing and a modal window is rejected. For good: the run does not come back.
    static void setEnding();
    static bool ending();

    static DialogLayer &instance();
    // Replaces the layer (tests); nullptr returns to the real dialogs. The layer is not owned.
    static void install(DialogLayer *layer);
};

namespace Dialogs {
void information(const QString &caption, const QString &text);
void warning(const QString &caption, const QString &text);
void error(const QString &caption, const QString &text);
// Yes/No question; true for Yes.
bool confirm(const QString &caption, const QString &text, bool defaultYes = false);
} // namespace Dialogs
