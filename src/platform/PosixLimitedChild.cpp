#include "platform/PosixLimitedChild.h"

#include "platform/PosixProcesses.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {

namespace {

// Between fork and execve the child of a program with threads may only make calls that are
// safe in a signal handler: everything it needs is prepared before the fork.
struct Prepared {
    std::vector<std::string> argvText;
    std::vector<std::string> environmentText;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

void pointInto(std::vector<std::string>& texts, std::vector<char*>& pointers)
{
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit now{};
    if (::getrlimit(resource, &now) != 0)
        return;
    // Never above the hard limit this process already has.
    if (now.rlim_max != RLIM_INFINITY) {
        soft = std::min(soft, now.rlim_max);
        hard = std::min(hard, now.rlim_max);
    }
    const rlimit wanted{soft, hard};
    ::setrlimit(resource, &wanted);
}

[[noreturn]] void failInChild(int reportFd)
{
    const int error = errno;
    (void)!::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool PosixLimitedChild::start(const LimitedRun& run, std::string& error)
{
    kill();
    if (run.argv.empty() || run.argv.front().empty()) {
        error = std::strerror(ENOENT);
        return false;
    }
    Prepared p;
    p.argvText = run.argv;
    p.environmentText = EnvironmentWith(run.environment);
    pointInto(p.argvText, p.argv);
    pointInto(p.environmentText, p.envp);
    const std::string folder = run.folder;

    int out[2];
    int report[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    FileDescriptor outRead(out[0]), outWrite(out[1]);
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    FileDescriptor reportRead(report[0]), reportWrite(report[1]);
    const FileDescriptor empty(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!empty.valid()) {
        error = std::strerror(errno);
        return false;
    }

    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // The child. Its own group, so that kill() reaches everything it starts.
        ::setpgid(0, 0);
        if (::dup2(empty.get(), 0) < 0 || ::dup2(outWrite.get(), 1) < 0 || ::dup2(outWrite.get(), 2) < 0)
            failInChild(reportWrite.get());
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            failInChild(reportWrite.get());
        // Signals this program ignores or handles start as the system's defaults.
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        for (int s = 1; s < NSIG; ++s)
            ::sigaction(s, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const ChildLimits& l = run.limits;
        if (l.memoryBytes)
            limit(RLIMIT_AS, l.memoryBytes, l.memoryBytes);
        if (l.fileBytes)
            limit(RLIMIT_FSIZE, l.fileBytes, l.fileBytes);
        if (l.cpuSeconds)
            limit(RLIMIT_CPU, l.cpuSeconds, l.cpuSeconds + 1);
        limit(RLIMIT_CORE, 0, 0);
        ::execve(p.argv[0], p.argv.data(), p.envp.data());
        failInChild(reportWrite.get());
    }

    // Also from here, so that a kill right after the start reaches the group.
    ::setpgid(pid, pid);
    pid_ = pid;
    outWrite.reset();
    reportWrite.reset();
    // The report pipe closes at a successful execve; an errno comes through it otherwise.
    int childError = 0;
    ssize_t n = 0;
    do
        n = ::read(reportRead.get(), &childError, sizeof childError);
    while (n < 0 && errno == EINTR);
    if (n == sizeof childError) {
        int status = 0;
        reap(status);
        error = std::strerror(childError);
        return false;
    }
    ::fcntl(outRead.get(), F_SETFL, O_NONBLOCK);
    output_ = std::move(outRead);
    return true;
}

bool PosixLimitedChild::readAvailable(std::string& into, std::size_t atMost)
{
    if (!output_.valid())
        return false;
    char buffer[65536];
    for (std::size_t read = 0; read < atMost;) {
        const ssize_t n = ::read(output_.get(), buffer, std::min(sizeof buffer, atMost - read));
        if (n > 0) {
            into.append(buffer, std::size_t(n));
            read += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        output_.reset();
        return false;
    }
    return true;
}

std::optional<ChildEnd> PosixLimitedChild::ended()
{
    if (pid_ <= 0)
        return std::nullopt;
    // Looked at without reaping: while the child is not reaped its group cannot be taken by
    // another process, so the kill below reaches only what it left.
    siginfo_t info{};
    if (::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
        return std::nullopt;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    reap(status);
    if (WIFSIGNALED(status))
        return ChildEnd{true, WTERMSIG(status)};
    return ChildEnd{false, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

void PosixLimitedChild::kill()
{
    output_.reset();
    if (pid_ <= 0)
        return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    reap(status);
}

void PosixLimitedChild::reap(int& status)
{
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

} // namespace vt
