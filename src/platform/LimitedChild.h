#pragma once
// A child process that runs while the caller goes on (the background checks of the source):
// its standard output and standard error together on one non-blocking pipe, standard input
// empty, a process group of its own so that it can be ended with everything it started, and
// limits on what it may take, set in the child before its program starts. The owner watches
// outputFd() for readability; nothing here waits for the child, except kill().

#include "platform/Process.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// What the child may take; 0 leaves a limit as this process has it.
struct ChildLimits {
    std::uint64_t memoryBytes = 0;  // its address space
    std::uint64_t fileBytes = 0;    // the size of any file it writes
    unsigned cpuSeconds = 0;        // processor time: a signal, then a kill one second later
};

struct LimitedRun {
    std::vector<std::string> argv;  // argv[0] is a path; no lookup in PATH
    std::string folder;             // made current in the child
    ShellValues environment;        // added to this process's environment (a value replaces a variable)
    ChildLimits limits;
};

// How a child ended.
struct ChildEnd {
    bool signalled = false;  // ended by a signal, not by exiting
    int code = 0;            // the exit code, or the signal's number
};

class LimitedChild {
public:
    virtual ~LimitedChild() = default;
    // Starts the run; a child that still runs is killed first. False with the reason when the
    // program cannot be started (not found, not executable, the folder missing).
    virtual bool start(const LimitedRun& run, std::string& error) = 0;
    // The read end of the child's output; -1 when no child was started or its output is read
    // to the end.
    virtual int outputFd() const = 0;
    // Appends what the child has written so far, at most atMost bytes, without waiting. False
    // once its output has ended (every writer closed it).
    virtual bool readAvailable(std::string& into, std::size_t atMost) = 0;
    // Once the child has ended: how. What it left running in its group is killed then, and the
    // child is reaped. Nothing while it runs, or when none was started.
    virtual std::optional<ChildEnd> ended() = 0;
    // Kills the child with its whole group and reaps it; nothing when none runs.
    virtual void kill() = 0;
};

} // namespace vt
