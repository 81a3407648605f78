#pragma once
// Thin glue over the Firebird client library's object interface, shared by the database classes.
#include <firebird/Interface.h>
#include <QString>
#include <cerrno>
#include <functional>

namespace fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Turns an engine status into the text the user's error handler maps (the engine's own wording).
QString statusText(Firebird::IStatus *status);
[[noreturn]] void raise(const Firebird::FbException &e);

// The engine opens its shared lock files in a loop that spins for good while errno still says EINTR, left from
// an earlier call a signal interrupted (a stop signal heard at an idle window): every call starts with it clear.
inline void clearInterruption() { errno = 0; }

// Runs f with a throwing status wrapper and converts engine failures to DbError.
template <typename F>
auto call(F &&f)
{
    clearInterruption();
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Dispose { Firebird::ThrowStatusWrapper &s; ~Dispose() { s.dispose(); } } d{status};
    try {
        return f(&status);
    } catch (const Firebird::FbException &e) {
        raise(e);
    }
}

// The same with a status object the caller keeps (hot paths: one per statement, not one per call). The
// status is left clean after a failure, so the next call starts from nothing.
template <typename F>
auto callWith(Firebird::IStatus *status, F &&f)
{
    clearInterruption();
    Firebird::ThrowStatusWrapper wrapper(status);
    try {
        return f(&wrapper);
    } catch (const Firebird::FbException &e) {
        status->init(); // the exception holds its own copy
        raise(e);
    }
}

// Hook that shows a busy cursor while a blocking database call runs; set by the user-interface layer.
void setBusyHook(std::function<void(bool)> hook);
class Busy
{
public:
    Busy();
    ~Busy();
};

} // namespace fb
