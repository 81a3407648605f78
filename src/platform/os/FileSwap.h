#pragma once
// Putting a new file in the place of an old one so that the name never shows a half-written file and a crash
// at any instant leaves the old or the new file there, never neither. Every move is one rename(2) of a file
// whose data already reached the disk, followed by a flush of the folder so the new name survives a power cut.
#include <QByteArray>
#include <QString>

namespace FileSwap {

// Writes a whole file: the bytes go to a new file beside it, every write is checked, and one move puts it in
// place. Empty on success; otherwise why the file could not be written, for the user, with the new file
// removed and an earlier file of that name left as it was.
QString write(const QString &fileName, const QByteArray &bytes);

// Puts a finished file in the place of fileName in one step (an earlier file is replaced, never first
// deleted). Empty on success; the reason otherwise, with `finished` removed.
QString moveOver(const QString &finished, const QString &fileName);

// Gives a finished file the name fileName, which no file may have: an existing file of that name is never
// replaced. The data reach the disk first and the folder after the move. Raises on failure, with `finished`
// left where it was.
void publish(const QString &finished, const QString &fileName);

// The name of a file to write beside fileName before moving it over: hidden, unique, in the same folder.
QString besideName(const QString &fileName);

// Puts the complete file `staged` in place of `target`, keeping what `target` held under `previous` (when
// `target` existed; an earlier `previous` is replaced). Raises on failure; `target` is then as it was, or
// already the new file when only the last step's clean-up failed.
void replace(const QString &staged, const QString &target, const QString &previous);

// Completes a replace() interrupted after `staged` was committed; removes what such a run left behind.
// Returns true when a replacement was finished.
bool finish(const QString &target, const QString &previous);

// What a user reads when a file could not be written: for the system's error number, or for the system's
// own words of it (a file device's error text); other errors as the system gives them.
QString reason(int error);
QString reason(const QString &systemText);

// Readable and writable by the owner only, as the databases are.
void makeOwnerOnly(const QString &file);

// Flushes a file's data to the disk; raises on failure.
void syncFile(const QString &file);

} // namespace FileSwap
