/*
 * Runs a private Xvfb in a child process and reads the display number it picks through a pipe; the
 * destructor stops and reaps it.
 */
#include "PrivateDisplay.h"

#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

PrivateDisplay::PrivateDisplay()
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM); // a crashed test leaves no server behind
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        // If Xvfb cannot start, the pipe closes with nothing written and m_number stays empty.
        _exit(127);
    }
    close(ready[1]);
    char buffer[16];
    ssize_t n;
    // Reads until a newline or the end of the pipe, since Xvfb writes the number followed by a
    // newline.
    while (m_pid > 0 && (n = read(ready[0], buffer, sizeof buffer)) > 0) {
        m_number.append(buffer, int(n));
        if (m_number.endsWith('\n'))
            break;
    }
    close(ready[0]);
    m_number = m_number.trimmed();
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}
