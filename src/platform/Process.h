#pragma once
// Child processes of the build, Run and Debug: the command interpreter runs a line hidden
// (no console) or in a terminal window, waited for or not.

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vt {

// Named values a shell line refers to ("${VELTRANO_SN}"). They reach the interpreter as
// environment variables of its process: a value is never part of the line's text, so nothing
// in it is ever parsed as shell syntax, whatever context the line puts the reference in.
using ShellValues = std::vector<std::pair<std::string, std::string>>;

struct ShellLine {
    ShellLine(std::string text = {}, ShellValues values = {}) : text(std::move(text)), values(std::move(values)) {}
    std::string text;
    ShellValues values;
    // The folder the line runs in; empty: this program's current folder. It is the child's
    // own: this program's current folder never changes.
    std::string folder;
};

// How the caller stays alive while a child runs: the windows keep repainting and drop user
// input; without windows the wait simply blocks.
class ChildWait {
public:
    virtual ~ChildWait() = default;
    // Returns once fd is readable, or after timeoutMs (-1: no limit). fd may be -1 (then
    // only the time-out ends the wait).
    virtual void waitReadable(int fd, int timeoutMs) = 0;
};

// What a terminal window does when its line has ended: close, or stay open with an
// interactive shell.
enum class Console { Close, KeepOpen };

class Processes {
public:
    virtual ~Processes() = default;

    // Runs the line with the interpreter, without a console, and waits until it ends.
    // Standard input is empty. False when it could not be started.
    virtual bool runHiddenAndWait(const ShellLine& line) = 0;
    // Starts argv[0] (a path) itself, without the interpreter, in folder (empty: the current
    // one), with standard output and standard error into outputFile and empty standard input,
    // and waits until it ends. False when it could not be started (the caller then goes
    // through the interpreter, which reports why).
    virtual bool runDirectAndWait(const std::vector<std::string>& argv, const std::string& outputFile,
                                  const std::string& folder = {}) = 0;
    // Runs the line in a terminal window and waits until the window closes. False when it
    // could not be started.
    virtual bool runShownAndWait(const ShellLine& line, Console console) = 0;
    // Starts the line in a terminal window and returns at once.
    virtual bool startShown(const ShellLine& line) = 0;
    // Ends the child that is being waited for, with everything it started; nothing when no
    // child is being waited for.
    virtual void reset() = 0;
    // Waits a moment between two tries of a file operation, as a child is waited for (the
    // windows keep repainting).
    virtual void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

} // namespace vt
