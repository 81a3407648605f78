#pragma once
// The main window's built-in wallpapers, kept under the short names the settings file stores.
#include <QPixmap>
#include <QString>

namespace PapelParede {
// "Salmos", "Mateus", "Leao" and "Joao".
bool embutido(const QString &nome);
// The picture of a built-in name; a null picture for any other.
QPixmap imagem(const QString &nome);
} // namespace PapelParede
