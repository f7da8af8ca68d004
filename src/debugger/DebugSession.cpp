#include "debugger/DebugSession.h"

#include <cstdlib>

namespace vt {

void DebugSession::send(Purpose purpose, const std::string& command, int line, std::uint64_t address)
{
    const long long token = nextToken_++;
    pending_[token] = {purpose, line, address};
    commands_.push_back(std::to_string(token) + command + "\n");
}

// An explicit location: gdb takes the file name whole, whatever it holds. As a linespec
// ("name:line") a name that starts with "-" is read as an option of -break-insert, and one
// with a ":" or " if " in it is cut there.
std::string DebugSession::location(int line) const
{
    return "--source " + MiQuote(sourceName_) + " --line " + std::to_string(line);
}

void DebugSession::start(const std::string& program, const std::vector<int>& lines, const std::string& terminal)
{
    // Asynchronous: gdb keeps reading commands while the program runs, so Stop can interrupt it.
    send(Purpose::Ignore, "-gdb-set mi-async on");
    // gdb starts the program itself: through its start-up shell a backslash or a backtick in
    // the program's path would be read as shell text.
    send(Purpose::Ignore, "-gdb-set startup-with-shell off");
    if (intelSyntax_)
        send(Purpose::Ignore, "-gdb-set disassembly-flavor intel");
    if (!terminal.empty())
        send(Purpose::Ignore, "-inferior-tty-set " + MiQuote(terminal));
    send(Purpose::Load, "-file-exec-and-symbols " + MiQuote(program));
    send(Purpose::RegisterNames, "-data-list-register-names");
    // The data labels, for the stack's symbols and the watches' addresses: read before the
    // program runs, so that the system's own libraries are not among them.
    send(Purpose::Symbols, "-symbol-info-variables --include-nondebug");
    for (const int line : lines) {
        breakpoints_[line] = {};
        insertBreakpoint(line, false);
    }
    send(Purpose::Run, "-exec-run");
}

void DebugSession::insertBreakpoint(int line, bool temporary)
{
    send(temporary ? Purpose::InsertTemporary : Purpose::Insert,
         std::string("-break-insert ") + (temporary ? "-t " : "") + location(line), line);
}

// instructionCommand may be null, as for continue, and then lineCommand is used even without line
// information.
void DebugSession::resume(const char* lineCommand, const char* instructionCommand)
{
    if (!canResume())
        return;
    // Without line information a line step would run to the end: step one instruction.
    send(Purpose::Resume, stop_.line == 0 && instructionCommand ? instructionCommand : lineCommand);
    // Set without waiting for gdb, so a second step or continue is refused by canResume() at once.
    // If gdb answers with an error, onResult() goes back to Stopped.
    state_ = DebugState::Running;
}

void DebugSession::continueRun() { resume("-exec-continue", nullptr); }
void DebugSession::stepInto() { resume("-exec-step", "-exec-step-instruction"); }
void DebugSession::stepOver() { resume("-exec-next", "-exec-next-instruction"); }
void DebugSession::stepInstruction() { resume("-exec-step-instruction", nullptr); }
void DebugSession::nextInstruction() { resume("-exec-next-instruction", nullptr); }
void DebugSession::stepOut() { resume("-exec-finish", nullptr); }

void DebugSession::runToLine(int line)
{
    // gdb 13's -exec-until with a location fails on these programs ("Cannot insert breakpoint
    // 0"); a temporary breakpoint and continue do the same.
    if (!canResume())
        return;
    // Only the insertion is sent here. The continue follows in onResult() once gdb has accepted
    // the breakpoint, so a refused line leaves the program stopped.
    insertBreakpoint(line, true);
}

void DebugSession::interrupt()
{
    if (state_ == DebugState::Running)
        send(Purpose::Interrupt, "-exec-interrupt");
}

void DebugSession::finish()
{
    // Sent without a token and without a pending_ entry, so onResult() finds no match for its
    // answer and ignores it.
    if (state_ != DebugState::GdbDied)
        commands_.push_back("-gdb-exit\n");
}

// Flips the entry in breakpoints_ at once and lets gdb catch up.
void DebugSession::toggleBreakpoint(int line)
{
    if (state_ == DebugState::Exited || state_ == DebugState::GdbDied)
        return;
    if (state_ == DebugState::Running) {
        // Duplicates are kept on purpose: two toggles of one line cancel each other when
        // onStopped() replays them.
        toggledWhileRunning_.push_back(line);
        return;
    }
    const auto it = breakpoints_.find(line);
    if (it == breakpoints_.end()) {
        breakpoints_[line] = {};
        insertBreakpoint(line, false);
    } else {
        // Number 0 means that gdb has not answered the insertion yet, so there is nothing to name
        // in a delete. The answer then finds the entry gone and sends the delete itself.
        if (it->second.number > 0)
            send(Purpose::Delete, "-break-delete " + std::to_string(it->second.number));
        breakpoints_.erase(it);
    }
}

std::vector<std::string> DebugSession::takeCommands() { return std::exchange(commands_, {}); }
std::vector<DebugMessage> DebugSession::takeMessages() { return std::exchange(messages_, {}); }
std::string DebugSession::takeConsole() { return std::exchange(console_, {}); }

unsigned DebugSession::clearValues()
{
    registers_.clear();
    changedNumbers_.clear();
    memory_.clear();
    memoryError_.clear();
    stack_.clear();
    stackError_.clear();
    frames_.clear();
    disassembly_.clear();
    currentInstruction_ = -1;
    disassemblyError_.clear();
    for (DebugWatch& w : watches_) {
        w.value.clear();
        w.gdbValue.clear();
        w.bytes.clear();
        w.var.clear();
        w.address.reset();
        w.failed = w.changed = w.read = false;
    }
    return ChangedRegisters | ChangedMemory | ChangedStack | ChangedFrames | ChangedDisassembly | ChangedWatches;
}

unsigned DebugSession::gdbEnded()
{
    // No answers can come any more, so the commands still waiting are forgotten.
    pending_.clear();
    // After the program's end gdb going is no news.
    if (state_ == DebugState::GdbDied || state_ == DebugState::Exited)
        return ChangedNothing;
    state_ = DebugState::GdbDied;
    return ChangedState;
}

// The result is a set of DebugChange bits. Console text also reports ChangedMessages, so a caller
// seeing that bit should take both messages and console.
unsigned DebugSession::feed(std::string_view line)
{
    const MiRecord r = ParseMiLine(line);
    switch (r.kind) {
    case MiRecord::Kind::Result:
        return onResult(r);
    case MiRecord::Kind::ExecAsync:
        if (r.cls == "running") {
            // resume() has usually set Running already, so gdb's own notice then changes nothing.
            if (state_ == DebugState::Running)
                return ChangedNothing;
            state_ = DebugState::Running;
            return ChangedState;
        }
        if (r.cls == "stopped")
            return onStopped(r);
        return ChangedNothing;
    case MiRecord::Kind::ConsoleStream:
    case MiRecord::Kind::LogStream:
        console_ += r.text;
        return ChangedMessages;
    case MiRecord::Kind::Invalid:
        // The program's own output when it shares gdb's terminal, or a damaged line: logged.
        if (!r.text.empty())
            console_ += r.text + "\n";
        return r.text.empty() ? ChangedNothing : ChangedMessages;
    default:
        return ChangedNothing;
    }
}

unsigned DebugSession::onStopped(const MiRecord& r)
{
    stop_ = {};
    stop_.reason = r.results.str("reason");
    stop_.signalName = r.results.str("signal-name");
    stop_.signalMeaning = r.results.str("signal-meaning");
    if (stop_.reason.rfind("exited", 0) == 0) {
        // gdb writes the exit code in octal ("01"); none for 0.
        stop_.exitCode = static_cast<int>(std::strtol(r.results.str("exit-code").c_str(), nullptr, 8));
        state_ = DebugState::Exited;
        if (stop_.reason == "exited-signalled")
            messages_.push_back({DebugMessage::ExitedBySignal, 0, 0, stop_.signalName, stop_.signalMeaning, {}, {}});
        return ChangedState | (stop_.reason == "exited-signalled" ? unsigned(ChangedMessages) : 0u);
    }
    if (const MiValue* frame = r.results.find("frame")) {
        stop_.file = frame->str("file");
        stop_.fullName = frame->str("fullname");
        stop_.line = MiInt(frame->str("line"));
        stop_.address = frame->str("addr");
        stop_.function = frame->str("func");
    }
    stopAddress_ = ParseRegisterNumber(stop_.address).value_or(0);
    state_ = DebugState::Stopped;
    if (stop_.line == 0)
        messages_.push_back({DebugMessage::NoLineInformation, 0, 0, stop_.address, {}, {}, {}});
    signalToTell_ = !stop_.signalName.empty() && stop_.signalName != "SIGINT";
    // Breakpoints toggled while the program ran reach gdb now.
    for (const int line : std::exchange(toggledWhileRunning_, {}))
        toggleBreakpoint(line);
    return ChangedState | refreshAtStop();
}

unsigned DebugSession::refreshAtStop()
{
    groupsRead_ = 0;
    send(Purpose::ChangedRegisters, "-data-list-changed-registers");
    // The description of the live program's processor names the vector registers it has.
    if (!stoppedBefore_)
        send(Purpose::RegisterNamesLive, "-data-list-register-names");
    stoppedBefore_ = true;
    readRegisters(groupBit(RegisterGroup::General) | groupBit(RegisterGroup::Segments) | registerGroups_);
    send(Purpose::Frames, "-stack-list-frames 0 63");
    readStack();
    const unsigned kept = readDisassembly();
    readMemory();
    bool vars = false;
    for (DebugWatch& w : watches_) {
        if (!w.shape && !w.var.empty())
            vars = true;
        else
            readWatch(w);
    }
    if (vars)
        send(Purpose::WatchUpdate, "-var-update --all-values *");
    return kept;
}

unsigned DebugSession::onResult(const MiRecord& r)
{
    const auto it = pending_.find(r.token);
    if (it == pending_.end())
        return ChangedNothing;
    const Pending pending = it->second;
    pending_.erase(it);
    const bool error = r.cls == "error";
    const std::string message = r.results.str("msg");

    switch (pending.purpose) {
    case Purpose::Insert:
    case Purpose::InsertTemporary: {
        const bool temporary = pending.purpose == Purpose::InsertTemporary;
        if (error) {
            messages_.push_back({DebugMessage::BreakpointRefused, pending.line, 0, message, {}, {}, {}});
            if (!temporary) {
                breakpoints_.erase(pending.line);
                return ChangedBreakpoints | ChangedMessages;
            }
            return ChangedMessages;
        }
        const MiValue* bkpt = r.results.find("bkpt");
        const int actual = bkpt ? MiInt(bkpt->str("line")) : 0;
        if (actual != 0 && actual != pending.line)
            messages_.push_back({DebugMessage::BreakpointMoved, pending.line, actual, {}, {}, {}, {}});
        if (temporary) {
            send(Purpose::Resume, "-exec-continue");
            state_ = DebugState::Running;
            return ChangedState | (actual != pending.line ? unsigned(ChangedMessages) : 0u);
        }
        const auto bp = breakpoints_.find(pending.line);
        if (bp == breakpoints_.end()) {
            // Toggled off before gdb answered.
            if (bkpt)
                send(Purpose::Delete, "-break-delete " + bkpt->str("number"));
            return ChangedNothing;
        }
        bp->second.number = bkpt ? MiInt(bkpt->str("number")) : 0;
        bp->second.line = actual;
        if (actual != 0 && actual != pending.line) {
            // Kept under the line gdb chose, where the editor shows it: toggling that line
            // removes it. A second breakpoint on that line is one too many.
            const DebugBreakpoint moved = bp->second;
            breakpoints_.erase(bp);
            if (!breakpoints_.emplace(actual, moved).second)
                send(Purpose::Delete, "-break-delete " + std::to_string(moved.number));
            return ChangedBreakpoints | ChangedMessages;
        }
        return ChangedBreakpoints;
    }
    case Purpose::RegisterNames:
    case Purpose::RegisterNamesLive:
    case Purpose::ChangedRegisters:
    case Purpose::RegisterValues:
    case Purpose::RegisterNatural:
        return onRegisterResult(pending, r, error);
    case Purpose::Symbols:
        if (!error)
            if (const MiValue* symbols = r.results.find("symbols"))
                symbols_.load(*symbols);
        return ChangedNothing;    case Purpose::Memory:
    case Purpose::WriteMemory:
    case Purpose::Stack:
    case Purpose::Frames:
        return onMemoryResult(pending, r, error, message);
    case Purpose::Disassemble:
    case Purpose::DisassembleWindow:
        return onDisassemblyResult(pending, r, error, message);
    case Purpose::WatchCreate:
    case Purpose::WatchFormat:
    case Purpose::WatchReason:
    case Purpose::WatchUpdate:
    case Purpose::WatchMemory:
        return onWatchResult(pending, r, error, message);
    case Purpose::Load:
    case Purpose::Run:
    case Purpose::Resume:
    case Purpose::Interrupt:
        if (!error)
            return ChangedNothing;
        if (state_ == DebugState::Exited)
            return ChangedNothing;  // the load failed already: its message said why
        messages_.push_back({DebugMessage::GdbError, 0, 0, message, {}, {}, {}});
        if (pending.purpose == Purpose::Load || pending.purpose == Purpose::Run) {
            // Nothing to debug: the session is over.
            state_ = DebugState::Exited;
            stop_ = {};
            stop_.reason = "not-started";
            return ChangedState | ChangedMessages;
        }
        if (pending.purpose == Purpose::Resume && state_ == DebugState::Running) {
            state_ = DebugState::Stopped;  // the command failed: the program stays where it was
            return ChangedState | ChangedMessages;
        }
        return ChangedMessages;
    case Purpose::Delete:
    case Purpose::Ignore:
        if (error) {
            messages_.push_back({DebugMessage::GdbError, 0, 0, message, {}, {}, {}});
            return ChangedMessages;
        }
        return ChangedNothing;
    }
    return ChangedNothing;
}

} // namespace vt
