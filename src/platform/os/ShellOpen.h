#pragma once
// Opening a file or address with the program the desktop associates with it. Tests replace the opener so
// that nothing is launched.
#include <QString>
#include <functional>

namespace ShellOpen {

using Opener = std::function<bool(const QString &pathOrUrl)>;
using Refused = std::function<void()>;

// Returns whether the desktop accepted the request. `refused` runs where no program took it: at once, or for a
// local file once the desktop's opener has given up (no program set for the file's type), from the event loop.
bool open(const QString &pathOrUrl, Refused refused = {});
// Replaces the opener; an empty function returns to the desktop's.
void setOpener(Opener opener);

// Starts a program found on the PATH without waiting for it; false when it could not be started.
bool startProgram(const QString &program);
// Replaces the starter, as setOpener does the opener.
void setStarter(Opener starter);

} // namespace ShellOpen
