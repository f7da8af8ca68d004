#include "platform/PosixTerminalProgram.h"
#include "platform/PosixSpawn.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string_view>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vt {

namespace {

ProgramEnd endOf(int status)
{
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

// The session's processes: its leader's process group at once, then any process that made a
// group of its own inside the session (a shell with job control does).
void killSession(pid_t session)
{
    ::kill(-session, SIGKILL);
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        // pid (name) state ppid pgrp session ...; the name may hold blanks and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0, group = 0, sessionOf = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld %ld", &state, &parent, &group, &sessionOf) == 4
            && sessionOf == session)
            ::kill(pid_t(pid), SIGKILL);
    }
    ::closedir(proc);
}

} // namespace

std::string SignalName(int signal)
{
    if (const char* name = ::sigabbrev_np(signal))
        return std::string("SIG") + name;
    return std::to_string(signal);
}

std::string SignalMeaning(int signal)
{
    if (const char* meaning = ::sigdescr_np(signal))
        return meaning;
    return std::to_string(signal);
}

PosixTerminalProgram::~PosixTerminalProgram() { stop(); }

bool PosixTerminalProgram::start(const std::vector<std::string>& argv, const std::string& folder, std::string& error)
{
    stop();
    if (argv.empty() || argv.front().empty()) {
        error = std::strerror(ENOENT);
        return false;
    }
    auto terminal = std::make_unique<PosixPseudoTerminal>();
    if (!terminal->open(error))
        return false;
    const std::string device = terminal->deviceName();

    PosixSpawn spawn;
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(spawn.actions(), folder.c_str());
    // Opened after setsid and without O_NOCTTY: the terminal becomes the session's
    // controlling terminal, as a terminal window's shell has it.
    posix_spawn_file_actions_addopen(spawn.actions(), 0, device.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(spawn.actions(), 0, 1);
    posix_spawn_file_actions_adddup2(spawn.actions(), 0, 2);
    spawn.ownSession();

    // The panel draws text, no terminal controls: programs that ask are told so.
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e)
        if (std::string_view(*e).substr(0, 5) != "TERM=")
            environment.emplace_back(*e);
    environment.emplace_back("TERM=dumb");
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    if (!spawn.start(argv, envp.data(), false, pid, error))
        return false;
    pid_ = pid;
    pidfd_.reset(PidfdOpen(pid));
    terminal_ = std::move(terminal);
    return true;
}

void PosixTerminalProgram::readAvailable(std::string& into, std::size_t atMost)
{
    if (terminal_)
        terminal_->readAvailable(into, atMost);
}

void PosixTerminalProgram::write(std::string_view text)
{
    if (terminal_ && pid_ > 0)
        terminal_->write(text);
}

std::optional<ProgramEnd> PosixTerminalProgram::ended()
{
    if (pid_ <= 0)
        return std::nullopt;
    int status = 0;
    pid_t done = 0;
    do
        done = ::waitpid(pid_, &status, WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0)
        return std::nullopt;
    pid_ = -1;
    pidfd_.reset();
    // A lost child (reaped elsewhere) counts as ended without a status.
    return done == pid_t(-1) ? ProgramEnd{} : endOf(status);
}

std::optional<ProgramEnd> PosixTerminalProgram::stop()
{
    if (pid_ <= 0)
        return std::nullopt;
    // The program is not reaped before this, so its number still names its session.
    killSession(pid_);
    int status = 0;
    pid_t done = 0;
    do
        done = ::waitpid(pid_, &status, 0);
    while (done < 0 && errno == EINTR);
    pid_ = -1;
    pidfd_.reset();
    return done < 0 ? ProgramEnd{} : endOf(status);
}

} // namespace vt
