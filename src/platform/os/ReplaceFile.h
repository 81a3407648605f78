#pragma once
// Writing a whole file so that its name never shows a half-written file: the bytes go to a new file
// beside it, every write is checked, the data reaches the disk, and one rename puts it in place. On any
// failure the new file is removed and an earlier file of that name is left as it was.
#include <QByteArray>
#include <QString>

namespace ReplaceFile {

// Empty on success; otherwise why the file could not be written, for the user.
QString write(const QString &fileName, const QByteArray &bytes);

// Puts a finished file in the place of fileName in one step (an earlier file is replaced, never first
// deleted). Empty on success; the reason otherwise, with `finished` removed.
QString moveOver(const QString &finished, const QString &fileName);

// The name of a file to write beside fileName before moving it over: hidden, unique, in the same folder.
QString besideName(const QString &fileName);

} // namespace ReplaceFile
