#include "platform/db/FbApi.h"
#include "platform/Error.h"
#include "platform/os/LateLibrary.h"
#include "platform/os/StopSignals.h"

namespace fb {

namespace {
std::function<void(bool)> &busyHook()
{
    static std::function<void(bool)> hook;
    return hook;
}
int busyDepth = 0;

// The client's own handler of SIGINT and SIGTERM would shut every connection under a running window; it asks
// first, and is told no: the program ends through its own handler, which the client's calls too.
int refuseSignalShutdown(const int reason, const int, void *) { return reason == fb_shutrsn_signal ? 1 : 0; }
} // namespace

Firebird::IMaster *master()
{
    // The client library is opened with the first database call, after the login window shows (see LateLibrary).
    static Firebird::IMaster *m = [] {
        LateLibrary client(QStringLiteral("fbclient"), 2);
        decltype(&Firebird::fb_get_master_interface) get = nullptr;
        decltype(&fb_shutdown_callback) onShutdown = nullptr;
        client.bind(get, "fb_get_master_interface");
        client.bind(onShutdown, "fb_shutdown_callback");
        if (!client.ok())
            throw Error(QStringLiteral("Não foi possível abrir a biblioteca cliente do Firebird: %1").arg(client.errorString()));
        if (StopSignals::installed()) {
            ISC_STATUS_ARRAY status = {};
            onShutdown(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
        }
        return get();
    }();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider *provider()
{
    static Firebird::IProvider *p = master()->getDispatcher();
    return p;
}

QString statusText(Firebird::IStatus *status)
{
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, status);
    return QString::fromUtf8(buffer).trimmed();
}

void raise(const Firebird::FbException &e)
{
    Firebird::IStatus *st = e.getStatus();
    const intptr_t *errors = st->getErrors();
    long gds = 0;
    if (errors && errors[0] == isc_arg_gds)
        gds = long(errors[1]);
    throw DbError(statusText(st), gds);
}

void setBusyHook(std::function<void(bool)> hook) { busyHook() = std::move(hook); }

Busy::Busy()
{
    if (busyDepth++ == 0 && busyHook())
        busyHook()(true);
}

Busy::~Busy()
{
    if (--busyDepth == 0 && busyHook())
        busyHook()(false);
}

} // namespace fb
