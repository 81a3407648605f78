#pragma once
// Where a failure inside a widget's own event handling goes (a refused cell value, a failed button action):
// exceptions must not cross Qt's event loop, so widgets hand them to one replaceable handler. The program
// installs its application error handler here; the default shows the error's text in a warning box.
#include <exception>
#include <functional>

namespace ErrorReport {
using Handler = std::function<void(const std::exception &)>;
// nullptr returns to the default.
void setHandler(Handler handler);
void report(const std::exception &error);
// Runs the action and reports what it throws; false when it threw.
bool guarded(const std::function<void()> &action);
} // namespace ErrorReport
