/*
 * Keeps one process-wide handler in a function-local static; report() passes failures to it when
 * one is set, and guarded() routes any std::exception the action throws through report().
 */
#include "platform/ui/ErrorReport.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"

namespace {
ErrorReport::Handler &handler()
{
    static ErrorReport::Handler h;
    return h;
}
} // namespace

void ErrorReport::setHandler(Handler h) { handler() = std::move(h); }

void ErrorReport::report(const std::exception &error)
{
    if (handler()) {
        handler()(error);
        return;
    }
    // An Error gives its own text; any other exception shows what().
    const auto *e = dynamic_cast<const Error *>(&error);
    Dialogs::warning(QStringLiteral("Atenção"), e ? e->text() : QString::fromUtf8(error.what()));
}

bool ErrorReport::guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        report(e);
    }
    return false;
}
