#pragma once
// One debugging session over gdb's machine interface, without Qt and without a process: the
// session turns the user's commands into MI command lines (takeCommands) and gdb's output
// lines (feed) into its state: where the program stopped, the breakpoints, the registers,
// a block of memory and the value of an expression.

#include "debugger/MiRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vt {

enum class DebugState { NotStarted, Running, Stopped, Exited, GdbDied };

struct StopPlace {
    std::string reason;       // gdb's: "breakpoint-hit", "end-stepping-range", "signal-received", ...
    std::string signalName;   // "SIGSEGV" for a signal
    std::string signalMeaning;
    std::string file;         // as gdb names it; empty without line information
    std::string fullName;
    int line = 0;             // 1-based; 0 without line information
    std::string address;      // "0x401005"
    std::string function;
    int exitCode = 0;         // for an exit
};

struct DebugRegister {
    std::string name;
    std::string value;        // as gdb gives it ("0x3c"); may be a tuple text for vector registers
    std::optional<std::uint64_t> number;
    bool changed = false;     // at the last stop
};

struct DebugBreakpoint {
    int number = 0;           // gdb's; 0 while not (yet) set
    int line = 0;             // where gdb put it (0: not known yet)
};

// What a fed line or a command changed, for the views to repaint only that.
enum DebugChange : unsigned {
    ChangedNothing = 0,
    ChangedState = 1,
    ChangedRegisters = 2,
    ChangedMemory = 4,
    ChangedExpression = 8,
    ChangedBreakpoints = 16,
    ChangedMessages = 32,
};

// Something to tell the user; the window words it.
struct DebugMessage {
    enum Kind {
        GdbError,           // detail: gdb's message
        BreakpointMoved,    // line -> movedTo
        BreakpointRefused,  // line; detail: gdb's message
        NoLineInformation,  // a stop without a source line: stepping goes by instruction
    };
    Kind kind = GdbError;
    int line = 0;
    int movedTo = 0;
    std::string detail;
};

// The flags register as its set flags' names, "ZF PF IF".
std::string DecodeFlags(std::uint64_t flags);
// "0x..." (or decimal) as a number; none when the text is not one.
std::optional<std::uint64_t> ParseRegisterNumber(const std::string& text);

class DebugSession {
public:
    // sourceName: the file name gdb knows the source by ("hello.asm"), for file:line locations.
    explicit DebugSession(std::string sourceName = {}) : sourceName_(std::move(sourceName)) {}

    // Loads the program, sets the breakpoints at lines (1-based), runs. terminal: the
    // program's terminal device ("" leaves gdb's own).
    void start(const std::string& program, const std::vector<int>& lines, const std::string& terminal);
    void continueRun();
    void stepInto();
    void stepOver();
    void runToLine(int line);
    void interrupt();  // the running program stops where it is
    void finish();     // gdb exits
    // Sets or clears the breakpoint of the source line; while the program runs the change waits
    // for the next stop.
    void toggleBreakpoint(int line);
    // The memory block shown: an address, a register or a symbol (its address is taken).
    void setMemoryAddress(const std::string& expression);
    void evaluate(const std::string& expression);

    // The registers, the memory and the expression's value go (the program has gone); returns
    // what changed.
    unsigned clearValues();

    // gdb's output, one line at a time; returns what changed.
    unsigned feed(std::string_view line);
    // gdb has ended (or could not be started).
    unsigned gdbEnded();

    // The MI command lines to write to gdb, each ending in '\n'; taken once.
    std::vector<std::string> takeCommands();
    // Messages for the user (errors from gdb, moved breakpoints, the stop reason); taken once.
    std::vector<DebugMessage> takeMessages();
    // Console and log text from gdb, for a log view; taken once.
    std::string takeConsole();

    DebugState state() const { return state_; }
    const StopPlace& stop() const { return stop_; }
    // Requested line -> where gdb put it.
    const std::map<int, DebugBreakpoint>& breakpoints() const { return breakpoints_; }
    const std::vector<DebugRegister>& registers() const { return registers_; }
    const std::string& memoryExpression() const { return memoryExpression_; }
    std::uint64_t memoryAddress() const { return memoryAddress_; }
    const std::vector<unsigned char>& memory() const { return memory_; }
    const std::string& memoryError() const { return memoryError_; }
    const std::string& expression() const { return expression_; }
    const std::string& expressionValue() const { return expressionValue_; }
    bool expressionFailed() const { return expressionFailed_; }
    // True once the stop had no source line: stepping then goes by instruction.
    bool noLineInformation() const { return state_ == DebugState::Stopped && stop_.line == 0; }

    static constexpr int MemoryBytes = 64;

private:
    enum class Purpose {
        Ignore, Load, Run, Resume, Insert, InsertTemporary, Delete, RegisterNames, RegisterValues, ChangedRegisters,
        Memory, Evaluate, Interrupt
    };
    struct Pending {
        Purpose purpose;
        int line;
    };
    void send(Purpose purpose, const std::string& command, int line = 0);
    unsigned onResult(const MiRecord& r);
    unsigned onStopped(const MiRecord& r);
    unsigned refreshAtStop();
    void insertBreakpoint(int line, bool temporary);
    std::string location(int line) const;
    bool canResume() const { return state_ == DebugState::Stopped; }
    void resume(const char* lineCommand, const char* instructionCommand);

    std::string sourceName_;
    DebugState state_ = DebugState::NotStarted;
    StopPlace stop_;
    long long nextToken_ = 1;
    std::map<long long, Pending> pending_;
    std::vector<std::string> commands_;
    std::vector<DebugMessage> messages_;
    std::string console_;

    std::map<int, DebugBreakpoint> breakpoints_;
    std::vector<int> toggledWhileRunning_;
    std::vector<std::string> registerNames_;   // gdb's numbering
    std::vector<int> shownRegisters_;          // gdb numbers of the registers shown, in order
    std::vector<DebugRegister> registers_;
    std::vector<int> changedNumbers_;
    std::string memoryExpression_;
    std::uint64_t memoryAddress_ = 0;
    std::vector<unsigned char> memory_;
    std::string memoryError_;
    std::string expression_;
    std::string expressionValue_;
    bool expressionFailed_ = false;
};

} // namespace vt
