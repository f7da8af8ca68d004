#pragma once
// Runs a check in a child process as an ordinary user: the superuser (as whom CI runs the
// tests) is not stopped by permissions, so a test of "no write permission" drops to the
// user nobody first. Returns the body's exit status, or 200 when the child did not exit.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vt::test {

inline int RunUnprivileged(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

} // namespace vt::test
