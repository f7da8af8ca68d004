/*
 * Talks to a child process over two pipes and to a pseudo-terminal through its master side, both
 * without blocking reads. The two classes share readInto, which drains a descriptor until it would
 * block, and writeAll, which waits a limited time for room. For the child, start() has to succeed
 * before reads and writes do anything, and stop() closes the pipes first and then ends the process
 * in steps. Failures to start or open come back as text in error.
 */
#include "platform/PosixPipedChild.h"
#include "platform/PosixSpawn.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vt {

namespace {

// Reads until nothing more is there or atMost bytes have come.
bool readInto(int fd, std::string& into, bool& ended, std::size_t atMost = SIZE_MAX)
{
    char buffer[65536];
    for (std::size_t read = 0; read < atMost;) {
        // Capping each request keeps the total exact: with atMost 100000, a full first read of
        // 65536 bytes leaves 34464 for the second.
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, atMost - read));
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            read += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // An empty non-blocking descriptor gives EAGAIN, which is not the end; zero bytes or
        // another error is.
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return true;
    }
    return true;
}

// Writes without the process dying of SIGPIPE when the reader has gone: the signal is
// blocked for the write and a pending one taken away, so write fails with EPIPE instead.
class PipeSignalBlock {
public:
    PipeSignalBlock()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE already pending before the write belongs to someone else, so the destructor
        // must leave it alone.
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalBlock()
    {
        // Draining comes before the old mask is restored, or the pending signal would be delivered
        // at that moment. The zero timeout makes sigtimedwait return at once when there is nothing
        // to take.
        if (!wasPending_) {
            const timespec zero{};
            while (sigtimedwait(&pipe_, nullptr, &zero) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_;
    sigset_t old_;
    bool wasPending_ = false;
};

void writeAll(int fd, std::string_view text, bool& ok)
{
    const PipeSignalBlock block;
    ok = true;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            // Each wait for room lasts at most 1000 ms, but the whole write has no overall limit.
            // When ok becomes false, a first part of text may already have been written.
            if (::poll(&p, 1, 1000) <= 0) {
                ok = false;
                return;
            }
        } else if (!(n < 0 && errno == EINTR)) {
            ok = false;
            return;
        }
    }
}

} // namespace

bool PosixPipedChild::start(const std::vector<std::string>& argv, const std::string& folder, std::string& error)
{
    stop();
    if (argv.empty()) {
        error = std::strerror(EINVAL);
        return false;
    }
    // Close-on-exec keeps inWrite out of the child, which would otherwise hold its own input open
    // and never see it end. The dup2 copies on 0, 1 and 2 do not carry the flag.
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    FileDescriptor inRead(in[0]), inWrite(in[1]);
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    FileDescriptor outRead(out[0]), outWrite(out[1]);

    PosixSpawn spawn;
    posix_spawn_file_actions_adddup2(spawn.actions(), inRead.get(), 0);
    posix_spawn_file_actions_adddup2(spawn.actions(), outWrite.get(), 1);
    posix_spawn_file_actions_adddup2(spawn.actions(), outWrite.get(), 2);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(spawn.actions(), folder.c_str());
    spawn.ownSession();
    pid_t pid = -1;
    if (!spawn.start(argv, environ, true, pid, error))
        return false;
    pid_ = pid;
    ::fcntl(outRead.get(), F_SETFL, O_NONBLOCK);
    ::fcntl(inWrite.get(), F_SETFL, O_NONBLOCK);
    // The non-blocking flag belongs to this end of each pipe only, so the child still sees
    // ordinary blocking input and output.
    input_ = std::move(inWrite);
    output_ = std::move(outRead);
    return true;
}

bool PosixPipedChild::readAvailable(std::string& into)
{
    if (!output_.valid())
        return false;
    bool ended = false;
    readInto(output_.get(), into, ended);
    // The last bytes can arrive in the same call that returns false.
    return !ended;
}

bool PosixPipedChild::write(std::string_view text)
{
    if (!input_.valid())
        return false;
    bool ok = false;
    writeAll(input_.get(), text, ok);
    return ok;
}

void PosixPipedChild::stop()
{
    input_.reset();
    output_.reset();
    // pid_ is -1 before a start and after a stop, so a repeated call ends here.
    if (pid_ <= 0)
        return;
    // Closing its input asks gdb to go (and to end the program it debugs); a kill follows
    // when it does not go at once.
    int status = 0;
    // Fifty rounds of 4 ms give about 200 ms in all: SIGTERM goes out after some 40 ms, SIGKILL
    // after the loop.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ::kill(-pid_, SIGKILL);
            pid_ = -1;
            return;
        }
        if (i == 10)
            ::kill(-pid_, SIGTERM);
        ::usleep(4000);
    }
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

bool PosixPseudoTerminal::open(std::string& error)
{
    FileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!master.valid() || ::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    char name[256];
    if (::ptsname_r(master.get(), name, sizeof name) != 0) {
        error = std::strerror(errno);
        return false;
    }
    FileDescriptor slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave.valid()) {
        error = std::strerror(errno);
        return false;
    }
    ::fcntl(master.get(), F_SETFL, O_NONBLOCK);
    // Members change only once every step has succeeded, so a failed open keeps an earlier
    // terminal.
    master_ = std::move(master);
    slave_ = std::move(slave);
    name_ = name;
    return true;
}

void PosixPseudoTerminal::readAvailable(std::string& into, std::size_t atMost)
{
    if (!master_.valid())
        return;
    bool ended = false;
    readInto(master_.get(), into, ended, atMost);
}

void PosixPseudoTerminal::write(std::string_view text)
{
    if (!master_.valid())
        return;
    bool ok = false;
    writeAll(master_.get(), text, ok);
}

} // namespace vt
