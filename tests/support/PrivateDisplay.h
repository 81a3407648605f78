#pragma once

#include <QByteArray>
#include <sys/types.h>

// A private Xvfb (1366x768) for a test that needs a real X display, started before the application connects
// when the test runs on it; its number is the one the server writes once it is ready. Ended with the object,
// and with the test process should that die first.
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;
    // ":N", or empty when Xvfb could not be started.
    QByteArray name() const { return m_number.isEmpty() ? QByteArray() : ':' + m_number; }

private:
    pid_t m_pid = -1;
    QByteArray m_number;
};
