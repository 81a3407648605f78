#pragma once
// Opening a file or address with the program the desktop associates with it. Tests replace the opener so
// that nothing is launched.
#include <QString>
#include <functional>

namespace ShellOpen {

using Opener = std::function<bool(const QString &pathOrUrl)>;

// Returns whether the desktop accepted the request; nothing is reported to the user when it did not.
bool open(const QString &pathOrUrl);
// Replaces the opener; an empty function returns to the desktop's.
void setOpener(Opener opener);

} // namespace ShellOpen
