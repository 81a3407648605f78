#pragma once
// Pictures of the actions and buttons, drawn from a freedesktop icon theme: one table from an action or
// button name to an icon name, so that every control of a kind gets the same picture.
#include <QIcon>
#include <QString>

class QWidget;

namespace Icones {

// The theme the program draws from, whatever the desktop's (tools/install-deps installs it).
inline constexpr const char *Tema = "Tango";

// The icon name of an action ("Act_Membros") or button ("Btn_Gravar"): its own row, else the row of the longest
// prefix ("Btn_Grv" for "Btn_GrvParcela"); empty when the table has neither.
QString nome(const QString &objeto);
// Its picture, empty when the table or the theme has none.
QIcon icone(const QString &objeto);
// Draws every themed picture from the program's theme.
void usarTema();
// Gives every button under root whose name the table knows its picture.
void aplicar(QWidget *root);

} // namespace Icones
