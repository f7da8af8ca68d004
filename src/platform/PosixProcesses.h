#pragma once
// Child processes on POSIX: /bin/sh -c runs the lines; a terminal emulator gives them a
// window. The terminal is $VELTRANO_TERMINAL (a command to which the program and its
// arguments are appended, e.g. "xterm -e" or "gnome-terminal --", split into words as the
// shell splits them), else "x-terminal-emulator -e", else "xterm -e": the first whose
// program is found.

#include "platform/Process.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace vt {

// This program's environment with values added, as "name=value" entries; a value replaces a
// variable of the same name.
std::vector<std::string> EnvironmentWith(const ShellValues& values);

// Blocks in poll(2): for callers without windows.
class BlockingWait : public ChildWait {
public:
    void waitReadable(int fd, int timeoutMs) override;
};

class PosixProcesses : public Processes {
public:
    // wait keeps the caller alive during a wait; it must outlive this object.
    explicit PosixProcesses(ChildWait& wait) : wait_(wait) {}

    bool runHiddenAndWait(const ShellLine& line) override;
    bool runDirectAndWait(const std::vector<std::string>& argv, const std::string& outputFile,
                          const std::string& folder = {}) override;
    bool runShownAndWait(const ShellLine& line, Console console) override;
    bool startShown(const ShellLine& line) override;
    void reset() override;
    void pause(int ms) override { wait_.waitReadable(-1, ms); }

    // The terminal command found on this machine, or empty when there is none.
    static std::vector<std::string> TerminalCommand();

private:
    // Standard input of a child: empty, or this program's own (a terminal window reads none).
    enum class Input { Empty, Inherited };

    // Starts argv in its own process group and waits for it; false when it could not start.
    // outputFile, when not empty, takes standard output and standard error; values are added
    // to its environment; folder, when not empty, is the folder it starts in.
    bool spawnAndWait(const std::vector<std::string>& argv, Input input, const std::string& outputFile = {},
                      const ShellValues& values = {}, const std::string& folder = {});

    ChildWait& wait_;
    pid_t waitingFor_ = 0;
};

} // namespace vt
