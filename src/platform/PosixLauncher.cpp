#include "platform/PosixLauncher.h"

#include "platform/Paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vt {

namespace {

// Why path cannot be run, or 0.
int programFault(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return EACCES;
    return 0;
}

// The program to exec, found before forking: after fork only async-signal-safe calls may
// run, and a search of PATH allocates. Empty with fault set when there is none.
// Relative names are taken from start, the folder the program starts in.
std::string resolveProgram(const std::string& name, const std::string& start, int& fault)
{
    if (name.find('/') != std::string::npos) {
        const std::string path = PathFrom(start, name);
        fault = programFault(path);
        return fault ? std::string() : path;
    }
    const char* path = std::getenv("PATH");
    std::istringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    fault = ENOENT;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = PathFrom(start, (folder.empty() ? std::string(".") : folder) + "/" + name);
        const int f = programFault(candidate);
        if (f == 0) {
            fault = 0;
            return candidate;
        }
        if (f == EACCES)
            fault = EACCES;  // found but not runnable, unless a later folder has it
    }
    return {};
}

// Writes the whole errno value to fd; only async-signal-safe calls.
void reportErrno(int fd, int error)
{
    const char* p = reinterpret_cast<const char*>(&error);
    std::size_t left = sizeof error;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0 && errno != EINTR)
            return;
        if (n > 0) {
            p += n;
            left -= std::size_t(n);
        }
    }
}

} // namespace

std::string PosixLauncher::start(const std::vector<std::string>& argv, const std::string& folder)
{
    if (argv.empty() || argv.front().empty())
        return std::strerror(ENOENT);
    int fault = 0;
    const std::string program = resolveProgram(argv.front(), folder, fault);
    if (program.empty())
        return std::strerror(fault);

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return std::strerror(errno);

    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return std::strerror(error);
    }
    if (middle == 0) {
        ::close(report[0]);
        const pid_t tool = ::fork();
        if (tool < 0) {
            reportErrno(report[1], errno);
            ::_exit(1);
        }
        if (tool > 0)
            ::_exit(0);
        // The tool: its own session, so signals meant for the editor's terminal or process
        // group do not reach it; default signal handling and no blocked signals.
        ::setsid();
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        for (int s = 1; s < NSIG; ++s)
            ::sigaction(s, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // The tool's own folder; this program's stays as it is.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            reportErrno(report[1], errno);
            ::_exit(127);
        }
        ::execve(program.c_str(), args.data(), environ);
        reportErrno(report[1], errno);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word once exec succeeded (close-on-exec) or every writer ended.
    int error = 0;
    std::size_t got = 0;
    char* p = reinterpret_cast<char*>(&error);
    while (got < sizeof error) {
        const ssize_t n = ::read(report[0], p + got, sizeof error - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(report[0]);
    if (got == sizeof error && error != 0)
        return std::strerror(error);
    return {};
}

} // namespace vt
