#pragma once
// The program's twenty skins, each a palette over the program's own style, registered by name when the
// program starts. A screen applies the user's skin in its create handler by one of the rules below.
#include <QPalette>
#include <QStringList>

class QWidget;

// The catalogue, in the order of registration and of the settings screen's choice list.
extern const QStringList SkinNames;

void RegisterPainters();
void UnregisterPainters();
bool SkinRegistrado(const QString &Nome);
// The palette of a registered skin; the application's palette for any other name.
QPalette SkinPaleta(const QString &Nome);

// Most screens: the skin applies only when its name is set and the switch is "S". Returns whether it did.
bool AplicaSkin(QWidget *Tela, const QString &Skin_Uso, const QString &UsaSkin);
// The users, settings and voice settings screens and the picture help window: the name alone applies it.
bool AplicaSkinSeparado(QWidget *Tela, const QString &Skin_Uso, const QString &UsaSkin);
// The main window's hints, by the same rule as most screens.
bool AplicaSkinDicas(const QString &Skin_Uso, const QString &UsaSkin);
