#include "platform/os/StopSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

int heardFd = -1;

void heard(int)
{
    const int saved = errno;
    const std::uint64_t one = 1;
    // Only a write: nothing else is safe inside a signal handler. A counter at its top already says it.
    [[maybe_unused]] const auto n = ::write(heardFd, &one, sizeof one);
    errno = saved;
}

} // namespace

void StopSignals::install()
{
    if (heardFd >= 0)
        return;
    heardFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (heardFd < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = heard;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before = {};
        if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(s, &action, nullptr);
    }
}

bool StopSignals::installed() { return heardFd >= 0; }

void StopSignals::watch(QObject *context, std::function<void()> onStop)
{
    if (heardFd < 0)
        return;
    auto *notifier = new QSocketNotifier(heardFd, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, onStop = std::move(onStop)] {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(heardFd, &count, sizeof count);
        notifier->setEnabled(false); // once: a second signal while the program ends changes nothing
        onStop();
    });
}
