#pragma once
// A program that runs on a pseudo-terminal of its own, the terminal of a panel in the window:
// its output is read from the terminal's master side, typed input is written there, and the
// owner learns of its end without waiting for it. It runs in a session of its own whose
// controlling terminal that is, so that stopping it ends everything it started.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// How a program ended: its exit status, or the signal that ended it.
struct ProgramEnd {
    bool signalled = false;
    int number = 0;
    bool operator==(const ProgramEnd&) const = default;
};

// "SIGSEGV" for 11; the number itself for a signal without a name.
std::string SignalName(int signal);
// What the signal means, as the system says it ("Segmentation fault").
std::string SignalMeaning(int signal);

class TerminalProgram {
public:
    virtual ~TerminalProgram() = default;
    // Starts argv[0] (a path) with the arguments after it, in folder (empty: the current one),
    // on a new terminal. False with the reason when the terminal or the program cannot be had.
    virtual bool start(const std::vector<std::string>& argv, const std::string& folder, std::string& error) = 0;
    // True from a start until its end has been taken (ended or stop).
    virtual bool running() const = 0;
    // Readable when the program has written something; -1 without a terminal.
    virtual int outputFd() const = 0;
    // Readable once the program has ended; -1 when the system gives no such descriptor (then
    // ended() is to be asked now and then).
    virtual int endFd() const = 0;
    // Appends what the program has written, at most atMost bytes, without waiting.
    virtual void readAvailable(std::string& into, std::size_t atMost) = 0;
    // Typed input for the program.
    virtual void write(std::string_view text) = 0;
    // The program's end once it has ended, taken once; nothing while it runs.
    virtual std::optional<ProgramEnd> ended() = 0;
    // Ends the program with everything in its session, and takes its end; nothing when it was
    // not running.
    virtual std::optional<ProgramEnd> stop() = 0;
    // Lets the terminal go (after the last output has been read).
    virtual void closeTerminal() = 0;
};

} // namespace vt
