#pragma once
// Opening a register screen from another screen (an event's service, a payable title): the same access check
// the main window runs, on the screen's access code. Level 2 is refused with "Temporariamente sem Acesso a
// Tela! Contate o Administrador"; level 1 opens read-only; and a screen never opens another with more rights
// than it has itself. The program installs how an access code becomes its screen (the screen catalogue).
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace AbreTela {

// Makes the screen of an access code with the level it is opened at (0 full, 1 read-only); nullptr when this
// version has no such screen.
using Factory = std::function<QDialog *(QWidget *owner, const QString &accessCode, int Acesso)>;
void instalar(Factory factory);

// The logged-in user's level on a screen code: 0 full, 1 read-only, 2 none.
int nivel(const QString &accessCode);
// True when the user has full access to the screen of the code (so another screen may write its tables);
// otherwise shows the refusal and returns false.
bool acessoTotal(const QString &accessCode);
// Opens the screen of the code modally at the user's level, never above `nivelChamador` (the opening screen's
// own Acesso); false, after the refusal, when the user has no access, or when this version lacks the screen.
bool abrir(QWidget *owner, const QString &accessCode, int nivelChamador = 0);

// Opens the screen of the code on one record as abrir does: `*id` (a navigation id, when not null) holds `codigo`
// while the screen is made and shown, and is cleared afterwards whatever happens. A failure of the opened screen
// is reported by the application's error handler and gives false.
bool abrirRegistro(QWidget *owner, const QString &accessCode, QString *id, const QString &codigo, int nivelChamador = 0);

// The refusal's caption and text.
QString legendaRecusa();
QString textoRecusa();

} // namespace AbreTela
