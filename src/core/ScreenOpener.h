#pragma once
// How one screen opens another on one record: the opener names the screen by its access code, the navigation id
// its loader reads and the record's code. The user's level on that code always holds (2 refuses with the usual
// message, 1 opens read-only), so no screen opens another with more rights than the user has there. The program
// registers every screen of its catalogue here; the opening screen knows only the code.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace ScreenOpener {

// Creates the screen, its loaders run with the navigation id already set; `acesso` 1 is read-only.
using Factory = std::function<QDialog *(QWidget *owner, int acesso)>;

void add(const QString &accessCode, Factory factory);
void remove(const QString &accessCode);
void clear();
bool available(const QString &accessCode);

enum class Result {
    Opened,      // shown and closed again
    Refused,     // the user has no access on that code: told so
    Unavailable, // this version has no such screen: told so
    Failed,      // the screen failed; the error was reported
};

// The user's level on a code, as the main window reads it: 0 full, 1 read-only, 2 none. An unreadable level
// counts as none.
int level(const QString &accessCode);

// Sets `*id` to `codigo` (when id is not null), opens the screen modally with the lesser of the user's rights and
// `acesso`, and afterwards, whatever happened, frees the screen and clears `*id`.
Result open(const QString &accessCode, QWidget *owner, QString *id, const QString &codigo, int acesso = 0);

} // namespace ScreenOpener
