#pragma once
// A desktop's logout or a shutdown asks the program to end with SIGTERM; a terminal with SIGINT or SIGHUP. The
// signal itself only counts up an event descriptor; the program hears of it on its GUI thread, where it can end
// in order, and not in whatever thread the signal happened to interrupt.
#include <functional>

class QObject;

namespace StopSignals {

// Takes the three signals. Called first in main, before any library is loaded that sets handlers of its own:
// the database client chains to a handler it finds in place. A signal the program was started with ignored
// (nohup) stays ignored. Programs started from this one get the default handlers and none of its descriptors.
void install();
bool installed();

// Calls onStop once, on the thread of `context`, for the first signal heard, one heard before this call too.
void watch(QObject *context, std::function<void()> onStop);

} // namespace StopSignals
