#pragma once
// One debugging session over gdb's machine interface, without Qt and without a process: the
// session turns the user's commands into MI command lines (takeCommands) and gdb's output
// lines (feed) into its state: where the program stopped, the breakpoints, the registers by
// group, the stack and the call stack, the instructions around the program counter, a block
// of memory and the watches. Everything is read again at each stop.

#include "debugger/DataDeclaration.h"
#include "debugger/GdbValueText.h"
#include "debugger/MiRecord.h"
#include "debugger/SymbolTable.h"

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

// The pages of the registers panel. General and the flags are read at every stop, the others
// only while their page is shown.
enum class RegisterGroup { General, Segments, X87, Sse, Avx, Avx512 };
inline constexpr int kRegisterGroupCount = 6;
inline constexpr unsigned groupBit(RegisterGroup g) { return 1u << static_cast<int>(g); }

// The group of a register of gdb's x86 and x86-64 descriptions; none for the registers no page
// shows (the parts such as al, ax, ymm0h, orig_rax).
std::optional<RegisterGroup> GroupOfRegister(std::string_view name);

struct DebugRegister {
    std::string name;
    std::string value;        // as gdb gives it ("0x3c"); a tuple text for vector registers
    std::string natural;      // the x87 stack's registers as numbers ("3.14159265358979323851")
    std::optional<std::uint64_t> number;
    std::vector<unsigned char> vector;  // a vector register's bytes, lane 0 first
    RegisterGroup group = RegisterGroup::General;
    int gdbNumber = -1;       // -1 for a flag, which is a bit of eflags
    bool changed = false;     // at the last stop
};

// A pointer-sized slot of the stack, from the stack pointer upward.
struct StackSlot {
    std::uint64_t address = 0;
    std::uint64_t value = 0;
    std::string symbol;       // what the value points into: "_start+12", "message"; may be empty
    bool changed = false;     // another value than at the last stop
};

struct StackFrame {
    int level = 0;
    std::uint64_t address = 0;
    std::string function;
    std::string file;
    int line = 0;
};

struct Instruction {
    std::uint64_t address = 0;
    std::string bytes;        // "48 8d 3d da 0f 00 00"
    std::string text;         // "lea rdi,[rip+0xfda]        # 0x40201c <line_buffer>"
    std::string function;     // "print_line"; empty without a symbol
    int offset = 0;           // from the function's start
    int line = 0;             // the source line it belongs to; 0 without line information
};

// One expression of the watches. A data label of the source is read from memory as its
// declaration says (shape); any other expression through a gdb variable object.
struct DebugWatch {
    int id = 0;
    std::string expression;
    WatchFormat format = WatchFormat::Natural;
    std::optional<DataShape> shape;
    std::string value;        // as shown: formatted, or gdb's answer or its error
    std::optional<std::uint64_t> address;
    bool failed = false;
    bool changed = false;     // at the last stop
    // Inside.
    std::string var;          // gdb's variable object; empty while there is none
    std::string gdbValue;     // the variable object's value as gdb gave it
    std::vector<unsigned char> bytes;
    bool read = false;        // a value came since the session began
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
    ChangedStack = 64,
    ChangedFrames = 128,
    ChangedDisassembly = 256,
    ChangedWatches = 512,
};

// Something to tell the user; the window words it.
struct DebugMessage {
    enum Kind {
        GdbError,           // detail: gdb's message
        BreakpointMoved,    // line -> movedTo
        BreakpointRefused,  // line; detail: gdb's message
        NoLineInformation,  // a stop without a source line: stepping goes by instruction
        Signal,             // the program received a signal: detail its name, meaning the
                            // meaning, instruction the instruction at which it stopped
        ExitedBySignal,     // detail: the signal's name; meaning: its meaning
    };
    Kind kind = GdbError;
    int line = 0;
    int movedTo = 0;
    std::string detail;
    std::string meaning;
    std::string instruction;
    std::string address;
};

// The flags register as its set flags' names, "ZF PF IF".
std::string DecodeFlags(std::uint64_t flags);
// "0x..." (or decimal) as a number; none when the text is not one.
std::optional<std::uint64_t> ParseRegisterNumber(const std::string& text);

class DebugSession {
public:
    // sourceName: the file name gdb knows the source by ("hello.asm"), for file:line locations.
    explicit DebugSession(std::string sourceName = {}) : sourceName_(std::move(sourceName)) {}

    // How gdb writes instructions: Intel's syntax (NASM, FASM) or AT&T's (GNU as). Before start.
    void setIntelSyntax(bool intel) { intelSyntax_ = intel; }
    // Loads the program, sets the breakpoints at lines (1-based), runs. terminal: the
    // program's terminal device ("" leaves gdb's own).
    void start(const std::string& program, const std::vector<int>& lines, const std::string& terminal);
    void continueRun();
    void stepInto();
    void stepOver();
    // One machine instruction, into a call and over it; in any program.
    void stepInstruction();
    void nextInstruction();
    // Runs until the current routine returns to its caller.
    void stepOut();
    void runToLine(int line);
    void interrupt();  // the running program stops where it is
    void finish();     // gdb exits
    // Sets or clears the breakpoint of the source line; while the program runs the change waits
    // for the next stop.
    void toggleBreakpoint(int line);

    // The memory block shown: an address, a register or a symbol (its address is taken), 64
    // bytes from there. growMemory reads more below (or above) what is shown, up to
    // MemoryLimit bytes in all; beyond that the far end goes.
    void setMemoryAddress(const std::string& expression);
    void growMemory(bool down);
    // Writes a byte while the program is stopped; the memory and the watches are read again.
    void writeMemory(std::uint64_t address, unsigned char byte);

    // The register pages shown besides the general registers and the flags (groupBit bits);
    // a page that comes into view while the program is stopped is read at once.
    void setRegisterGroups(unsigned groups);
    unsigned registerGroups() const { return registerGroups_; }
    // Which pages the processor has (groupBit bits), once gdb has named the registers.
    unsigned availableGroups() const;

    // Watches: an expression, or a data label with the shape its declaration gives. Returns
    // the watch's id.
    int addWatch(const std::string& expression, std::optional<DataShape> shape = std::nullopt,
                 WatchFormat format = WatchFormat::Natural);
    void removeWatch(int id);
    void setWatchFormat(int id, WatchFormat format);

    // The registers, the memory, the stack and the watches' values go (the program has gone);
    // returns what changed.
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
    // The general registers first, in the panel's order, then the other groups'.
    const std::vector<DebugRegister>& registers() const { return registers_; }
    const std::string& memoryExpression() const { return memoryExpression_; }
    std::uint64_t memoryAddress() const { return memoryAddress_; }
    const std::vector<unsigned char>& memory() const { return memory_; }
    const std::string& memoryError() const { return memoryError_; }
    // 8 for a 64-bit program, 4 for a 32-bit one.
    int pointerSize() const { return pointerSize_; }
    const std::vector<StackSlot>& stack() const { return stack_; }
    const std::string& stackError() const { return stackError_; }
    // The frame pointer's value (rbp, ebp) at the last stop.
    std::optional<std::uint64_t> framePointer() const;
    const std::vector<StackFrame>& frames() const { return frames_; }
    const std::vector<Instruction>& disassembly() const { return disassembly_; }
    // The instruction at the program counter; -1 when it is not among them.
    int currentInstruction() const { return currentInstruction_; }
    const std::string& disassemblyError() const { return disassemblyError_; }
    const std::vector<DebugWatch>& watches() const { return watches_; }
    const SymbolTable& symbols() const { return symbols_; }
    // gdb has answers to give yet: the panels are not all up to date.
    bool waiting() const { return !pending_.empty(); }
    // True once the stop had no source line: stepping then goes by instruction.
    bool noLineInformation() const { return state_ == DebugState::Stopped && stop_.line == 0; }

    static constexpr int MemoryBytes = 64;
    static constexpr int MemoryStep = 256;
    static constexpr int MemoryLimit = 16 * 1024;
    static constexpr int StackSlots = 32;
    // A data label's watch reads at most this many bytes.
    static constexpr int WatchBytes = 256;

private:
    enum class Purpose {
        Ignore, Load, Symbols, Run, Resume, Insert, InsertTemporary, Delete, RegisterNames, RegisterNamesLive,
        RegisterValues, RegisterNatural, ChangedRegisters, Memory, WriteMemory, Stack, Frames, Disassemble,
        DisassembleWindow, WatchCreate, WatchReason, WatchFormat, WatchUpdate, WatchMemory, Interrupt
    };
    struct Pending {
        Purpose purpose;
        int line;      // a breakpoint's line; a watch's id
        std::uint64_t address = 0;
    };
    void send(Purpose purpose, const std::string& command, int line = 0, std::uint64_t address = 0);
    unsigned onResult(const MiRecord& r);
    // The answers by subject; error and message as the record gives them.
    unsigned onRegisterResult(const Pending& pending, const MiRecord& r, bool error);
    unsigned onMemoryResult(const Pending& pending, const MiRecord& r, bool error, const std::string& message);
    unsigned onDisassemblyResult(const Pending& pending, const MiRecord& r, bool error, const std::string& message);
    unsigned onWatchResult(const Pending& pending, const MiRecord& r, bool error, const std::string& message);
    unsigned onStopped(const MiRecord& r);
    unsigned refreshAtStop();
    void readRegisters(unsigned groups);
    void readMemory();
    void readStack();
    // What changed at once: the mark moved within the instructions held.
    unsigned readDisassembly();
    void readWatch(DebugWatch& watch);
    void insertBreakpoint(int line, bool temporary);
    std::string location(int line) const;
    bool canResume() const { return state_ == DebugState::Stopped; }
    void resume(const char* lineCommand, const char* instructionCommand);
    void nameRegisters(const MiValue& names);
    unsigned takeRegisterValues(const MiValue& values, bool natural);
    unsigned takeStack(const std::string& value);
    unsigned takeDisassembly(const MiValue& instructions, bool window);
    // Marks the instruction at the stop; true when it is among those held.
    bool markCurrentInstruction();
    void tellSignal();
    DebugWatch* watch(int id);
    // The value of the register named wide (x86-64) or narrow (x86).
    std::optional<std::uint64_t> registerNumber(std::string_view wide, std::string_view narrow) const;
    void showWatch(DebugWatch& watch);

    std::string sourceName_;
    bool intelSyntax_ = false;
    DebugState state_ = DebugState::NotStarted;
    StopPlace stop_;
    std::uint64_t stopAddress_ = 0;
    bool stoppedBefore_ = false;
    long long nextToken_ = 1;
    std::map<long long, Pending> pending_;
    std::vector<std::string> commands_;
    std::vector<DebugMessage> messages_;
    std::string console_;

    std::map<int, DebugBreakpoint> breakpoints_;
    std::vector<int> toggledWhileRunning_;
    std::vector<std::string> registerNames_;   // gdb's numbering
    std::vector<DebugRegister> registers_;
    std::vector<int> changedNumbers_;
    unsigned registerGroups_ = 0;
    unsigned groupsRead_ = 0;                  // at this stop
    int pointerSize_ = 8;

    std::string memoryExpression_;
    std::uint64_t memoryAddress_ = 0;
    int memoryBefore_ = 0;                     // bytes shown above the expression's address
    int memorySize_ = MemoryBytes;
    std::vector<unsigned char> memory_;
    std::string memoryError_;

    SymbolTable symbols_;
    std::vector<StackSlot> stack_;
    std::string stackError_;
    std::vector<StackFrame> frames_;
    std::vector<Instruction> disassembly_;
    bool disassemblyWhole_ = false;            // a whole routine, not a window after an address
    int currentInstruction_ = -1;
    std::string disassemblyError_;
    bool signalToTell_ = false;

    std::vector<DebugWatch> watches_;
    int nextWatch_ = 1;
};

} // namespace vt
