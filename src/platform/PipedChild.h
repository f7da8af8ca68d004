#pragma once
// A child process spoken to through pipes (the debugger's machine interface), and a
// pseudo-terminal for the input and output of the program it debugs. The owner watches
// outputFd() for readability; nothing here waits for the child to write.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class PipedChild {
public:
    virtual ~PipedChild() = default;
    // Starts argv[0] (a path, or a name looked up in PATH) in folder with its standard input and
    // output as pipes (standard error joins the output). False with the reason when it cannot.
    virtual bool start(const std::vector<std::string>& argv, const std::string& folder, std::string& error) = 0;
    // The non-blocking read end of the child's output; -1 when no child runs.
    virtual int outputFd() const = 0;
    // Appends what the child has written so far, without waiting. False once its output has
    // ended (the child closed it or died).
    virtual bool readAvailable(std::string& into) = 0;
    // Writes all of text to the child's input; false when it is gone.
    virtual bool write(std::string_view text) = 0;
    // Ends the child and everything in its process group, and waits for it.
    virtual void stop() = 0;
};

class PseudoTerminal {
public:
    virtual ~PseudoTerminal() = default;
    // Opens a new pseudo-terminal; false with the reason when none can be had.
    virtual bool open(std::string& error) = 0;
    // The terminal device for the program ("/dev/pts/3").
    virtual std::string deviceName() const = 0;
    // The non-blocking master side: what the program writes is read here.
    virtual int fd() const = 0;
    // Appends what the program has written, at most atMost bytes: a program that writes
    // without end is read in portions, and the caller gets back to its other work between them.
    virtual void readAvailable(std::string& into, std::size_t atMost) = 0;
    // Typed input for the program.
    virtual void write(std::string_view text) = 0;
};

} // namespace vt
