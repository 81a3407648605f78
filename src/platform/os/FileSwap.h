#pragma once
// Replacing a file by a new one so that a crash at any instant leaves the old or the new file in place, never
// neither: every step is a rename, and finish() completes a replacement that was cut short.
#include <QString>

namespace FileSwap {

// Puts the complete file `staged` in place of `target`, keeping what `target` held under `previous` (when
// `target` existed; an earlier `previous` is replaced). Raises on failure; `target` is then as it was, or
// already the new file when only the last step's clean-up failed.
void replace(const QString &staged, const QString &target, const QString &previous);

// Completes a replace() interrupted after `staged` was committed; removes what such a run left behind.
// Returns true when a replacement was finished.
bool finish(const QString &target, const QString &previous);

// Readable and writable by the owner only, as the databases are.
void makeOwnerOnly(const QString &file);

// Flushes a file's data to the disk; raises on failure.
void syncFile(const QString &file);

} // namespace FileSwap
