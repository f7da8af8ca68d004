#include "platform/PosixProcesses.h"

#include "platform/FileDescriptor.h"
#include "platform/Paths.h"
#include "platform/PosixSpawn.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wordexp.h>

extern char** environ;

namespace vt {

namespace {

bool isExecutable(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The user's terminal command split as the shell splits words (quotes, backslashes,
// variables), without running anything; empty when it is no valid list of words.
std::vector<std::string> commandWords(const std::string& text)
{
    wordexp_t words{};
    std::vector<std::string> out;
    if (::wordexp(text.c_str(), &words, WRDE_NOCMD) == 0)
        out.assign(words.we_wordv, words.we_wordv + words.we_wordc);
    ::wordfree(&words);
    return out;
}

} // namespace

std::vector<std::string> EnvironmentWith(const ShellValues& values)
{
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [n, v] : values)
            replaced = replaced || name == n;
        if (!replaced)
            out.emplace_back(entry);
    }
    for (const auto& [name, value] : values)
        out.push_back(name + "=" + value);
    return out;
}

namespace {

// The interpreter with the line, its values set by env(1) inside the terminal: a terminal
// may start its command from a server process that has an environment of its own.
std::vector<std::string> interpreterInTerminal(std::vector<std::string> terminal, const ShellLine& line,
                                               const std::string& text)
{
    if (!line.values.empty()) {
        terminal.emplace_back("/usr/bin/env");
        for (const auto& [name, value] : line.values)
            terminal.push_back(name + "=" + value);
    }
    for (const char* a : {"/bin/sh", "-c"})
        terminal.emplace_back(a);
    terminal.push_back(text);
    return terminal;
}

// The interpreter line for a console: an interactive shell follows when the window stays open.
std::string consoleLine(const std::string& line, Console console)
{
    if (console == Console::Close)
        return line;
    return line + "\nexec \"${SHELL:-/bin/sh}\" -i";
}

} // namespace

void BlockingWait::waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, fd >= 0 ? 1 : 0, timeoutMs);
}

std::vector<std::string> PosixProcesses::TerminalCommand()
{
    std::vector<std::vector<std::string>> candidates;
    if (const char* own = std::getenv("VELTRANO_TERMINAL"); own && *own)
        candidates.push_back(commandWords(own));
    candidates.push_back({"x-terminal-emulator", "-e"});
    candidates.push_back({"xterm", "-e"});
    for (auto& c : candidates) {
        if (c.empty())
            continue;
        const std::string program = FindProgramOnPath(c.front());
        if (!program.empty()) {
            c.front() = program;
            return c;
        }
    }
    return {};
}

bool PosixProcesses::spawnAndWait(const std::vector<std::string>& argv, Input input, const std::string& outputFile,
                                  const ShellValues& values, const std::string& folder)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> environment = EnvironmentWith(values);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so Reset ends the tool together with what it started; signals
    // the program ignores or handles start as the system's defaults in the child.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // First, so that relative names of the program and the output are read from there.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
    if (input == Input::Empty)
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    }

    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &files, &attr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (error != 0)
        return false;

    const FileDescriptor pidfd(PidfdOpen(pid));
    waitingFor_ = pid;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        // Without a pid descriptor (old kernels) the wait looks again every few milliseconds.
        wait_.waitReadable(pidfd.get(), pidfd.valid() ? -1 : 5);
    }
    waitingFor_ = 0;
    return true;
}

bool PosixProcesses::runHiddenAndWait(const ShellLine& line)
{
    return spawnAndWait({"/bin/sh", "-c", line.text}, Input::Empty, {}, line.values, line.folder);
}

bool PosixProcesses::runDirectAndWait(const std::vector<std::string>& argv, const std::string& outputFile,
                                      const std::string& folder)
{
    // A script without "#!" is left to the interpreter, as the shell would run it.
    if (argv.empty())
        return false;
    const std::string& program = argv.front();
    if (!isExecutable(folder.empty() || program.starts_with('/') ? program : folder + "/" + program))
        return false;
    return spawnAndWait(argv, Input::Empty, outputFile, {}, folder);
}

bool PosixProcesses::runShownAndWait(const ShellLine& line, Console console)
{
    std::vector<std::string> terminal = TerminalCommand();
    if (terminal.empty())
        return false;
    return spawnAndWait(interpreterInTerminal(std::move(terminal), line, consoleLine(line.text, console)), Input::Inherited,
                        {}, {}, line.folder);
}

bool PosixProcesses::startShown(const ShellLine& line)
{
    std::vector<std::string> terminal = TerminalCommand();
    if (terminal.empty())
        return false;
    // A shell starts the terminal in the background and ends at once: the terminal is then
    // nobody's child here, and no zombie is left behind.
    std::vector<std::string> argv{"/bin/sh", "-c", "\"$@\" </dev/null >/dev/null 2>&1 &", "sh"};
    const std::vector<std::string> shown = interpreterInTerminal(std::move(terminal), line, line.text);
    argv.insert(argv.end(), shown.begin(), shown.end());
    return spawnAndWait(argv, Input::Empty, {}, {}, line.folder);
}

void PosixProcesses::reset()
{
    // The child is not reaped before the wait ends, so its number cannot belong to another
    // process yet.
    if (waitingFor_ > 0)
        ::kill(-waitingFor_, SIGKILL);
}

} // namespace vt
