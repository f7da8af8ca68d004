#pragma once
// Child processes on POSIX: /bin/sh -c runs the lines; a terminal emulator gives them a
// window. The terminal is $VELTRANO_TERMINAL (a command to which the program and its
// arguments are appended, e.g. "xterm -e" or "gnome-terminal --"), else
// "x-terminal-emulator -e", else "xterm -e".

#include "platform/Process.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace vt {

// Blocks in poll(2): for callers without windows.
class BlockingWait : public ChildWait {
public:
    void waitReadable(int fd, int timeoutMs) override;
};

class PosixProcesses : public Processes {
public:
    // wait keeps the caller alive during a wait; it must outlive this object.
    explicit PosixProcesses(ChildWait& wait) : wait_(wait) {}

    bool runHiddenAndWait(const std::string& line) override;
    bool runDirectAndWait(const std::vector<std::string>& argv, const std::string& outputFile) override;
    bool runShownAndWait(const std::string& line, bool keepOpen) override;
    bool startShown(const std::string& line) override;
    void reset() override;

    // The terminal command found on this machine, or empty when there is none.
    static std::vector<std::string> TerminalCommand();

private:
    // Starts argv in its own process group and waits for it; false when it could not start.
    // outputFile, when not empty, takes standard output and standard error.
    bool spawnAndWait(const std::vector<std::string>& argv, bool emptyInput, const std::string& outputFile = {});

    ChildWait& wait_;
    pid_t waitingFor_ = 0;
};

} // namespace vt
