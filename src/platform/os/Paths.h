#pragma once
// Where an installation keeps its files on this system.
#include <QString>

namespace Paths {

// Folder of the settings file: $ZAMBRELINORA_HOME, else ~/.config/Zambrelinora.
QString settingsFolder();
QString settingsFile(); // settingsFolder() + "/ZAMBRELINORA.INI"
// Default database folder (with a trailing separator): $ZAMBRELINORA_HOME/dados/, else ~/.local/share/Zambrelinora/.
QString defaultDatabaseFolder();
// Folder of the program's read-only files (pictures, Bible texts): beside the executable.
QString programFolder();
// Creates a folder (and parents) readable by its owner only; raises "UNABLE TO CREATE DIRECTORY" on failure.
void makePrivateFolder(const QString &path);
// Makes the embedded engine's lock folder usable by an ordinary user when the shared one is not.
void prepareEngineLockFolder();

} // namespace Paths
