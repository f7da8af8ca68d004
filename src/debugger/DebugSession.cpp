#include "debugger/DebugSession.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace vt {

namespace {

// The registers the panel shows, in this order, for x86-64 and for x86.
const char* const ShownRegisterNames[] = {
    "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "rbp", "rsp", "r8",  "r9",  "r10", "r11", "r12", "r13",
    "r14", "r15", "rip", "eax", "ebx", "ecx", "edx", "esi", "edi", "ebp", "esp", "eip", "eflags",
};

int toInt(const std::string& text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool isIdentifier(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@' || c == '?';
    });
}

} // namespace

std::string DecodeFlags(std::uint64_t flags)
{
    static const std::pair<int, const char*> bits[] = {{0, "CF"}, {2, "PF"}, {4, "AF"}, {6, "ZF"}, {7, "SF"},
                                                       {8, "TF"}, {9, "IF"}, {10, "DF"}, {11, "OF"}};
    std::string out;
    for (const auto& [bit, name] : bits)
        if (flags >> bit & 1) {
            if (!out.empty())
                out += ' ';
            out += name;
        }
    return out;
}

std::optional<std::uint64_t> ParseRegisterNumber(const std::string& text)
{
    std::uint64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        first += 2;
        base = 16;
    }
    const auto [end, ec] = std::from_chars(first, last, value, base);
    if (ec != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

void DebugSession::send(Purpose purpose, const std::string& command, int line)
{
    const long long token = nextToken_++;
    pending_[token] = {purpose, line};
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
    if (!terminal.empty())
        send(Purpose::Ignore, "-inferior-tty-set " + MiQuote(terminal));
    send(Purpose::Load, "-file-exec-and-symbols " + MiQuote(program));
    send(Purpose::RegisterNames, "-data-list-register-names");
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

void DebugSession::resume(const char* lineCommand, const char* instructionCommand)
{
    if (!canResume())
        return;
    // Without line information a line step would run to the end: step one instruction.
    send(Purpose::Resume, stop_.line == 0 && instructionCommand ? instructionCommand : lineCommand);
    state_ = DebugState::Running;
}

void DebugSession::continueRun() { resume("-exec-continue", nullptr); }
void DebugSession::stepInto() { resume("-exec-step", "-exec-step-instruction"); }
void DebugSession::stepOver() { resume("-exec-next", "-exec-next-instruction"); }

void DebugSession::runToLine(int line)
{
    // gdb 13's -exec-until with a location fails on these programs ("Cannot insert breakpoint
    // 0"); a temporary breakpoint and continue do the same.
    if (!canResume())
        return;
    insertBreakpoint(line, true);
}

void DebugSession::interrupt()
{
    if (state_ == DebugState::Running)
        send(Purpose::Interrupt, "-exec-interrupt");
}

void DebugSession::finish()
{
    if (state_ != DebugState::GdbDied)
        commands_.push_back("-gdb-exit\n");
}

void DebugSession::toggleBreakpoint(int line)
{
    if (state_ == DebugState::Exited || state_ == DebugState::GdbDied)
        return;
    if (state_ == DebugState::Running) {
        toggledWhileRunning_.push_back(line);
        return;
    }
    const auto it = breakpoints_.find(line);
    if (it == breakpoints_.end()) {
        breakpoints_[line] = {};
        insertBreakpoint(line, false);
    } else {
        if (it->second.number > 0)
            send(Purpose::Delete, "-break-delete " + std::to_string(it->second.number));
        breakpoints_.erase(it);
    }
}

void DebugSession::setMemoryAddress(const std::string& expression)
{
    memoryExpression_ = expression;
    memoryError_.clear();
    memory_.clear();
    if (state_ == DebugState::Stopped && !expression.empty()) {
        // A symbol stands for the memory at it, not for the value gdb thinks it holds.
        const std::string address = isIdentifier(expression) ? "&" + expression : expression;
        send(Purpose::Memory, "-data-read-memory-bytes " + MiQuote(address) + " " + std::to_string(MemoryBytes));
    }
}

void DebugSession::evaluate(const std::string& expression)
{
    expression_ = expression;
    expressionValue_.clear();
    expressionFailed_ = false;
    if (state_ == DebugState::Stopped && !expression.empty())
        send(Purpose::Evaluate, "-data-evaluate-expression " + MiQuote(expression));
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
    expressionValue_.clear();
    expressionFailed_ = false;
    return ChangedRegisters | ChangedMemory | ChangedExpression;
}

unsigned DebugSession::gdbEnded()
{
    pending_.clear();
    // After the program's end gdb going is no news.
    if (state_ == DebugState::GdbDied || state_ == DebugState::Exited)
        return ChangedNothing;
    state_ = DebugState::GdbDied;
    return ChangedState;
}

unsigned DebugSession::feed(std::string_view line)
{
    const MiRecord r = ParseMiLine(line);
    switch (r.kind) {
    case MiRecord::Kind::Result:
        return onResult(r);
    case MiRecord::Kind::ExecAsync:
        if (r.cls == "running") {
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
    if (stop_.reason.rfind("exited", 0) == 0) {
        // gdb writes the exit code in octal ("01"); none for 0.
        stop_.exitCode = static_cast<int>(std::strtol(r.results.str("exit-code").c_str(), nullptr, 8));
        state_ = DebugState::Exited;
        return ChangedState;
    }
    stop_.signalName = r.results.str("signal-name");
    stop_.signalMeaning = r.results.str("signal-meaning");
    if (const MiValue* frame = r.results.find("frame")) {
        stop_.file = frame->str("file");
        stop_.fullName = frame->str("fullname");
        stop_.line = toInt(frame->str("line"));
        stop_.address = frame->str("addr");
        stop_.function = frame->str("func");
    }
    state_ = DebugState::Stopped;
    if (stop_.line == 0)
        messages_.push_back({DebugMessage::NoLineInformation, 0, 0, stop_.address});
    // Breakpoints toggled while the program ran reach gdb now.
    for (const int line : std::exchange(toggledWhileRunning_, {}))
        toggleBreakpoint(line);
    return ChangedState | refreshAtStop();
}

unsigned DebugSession::refreshAtStop()
{
    send(Purpose::ChangedRegisters, "-data-list-changed-registers");
    if (!shownRegisters_.empty()) {
        std::string command = "-data-list-register-values x";
        for (const int n : shownRegisters_)
            command += " " + std::to_string(n);
        send(Purpose::RegisterValues, command);
    }
    if (!memoryExpression_.empty())
        setMemoryAddress(memoryExpression_);
    if (!expression_.empty())
        evaluate(expression_);
    return ChangedNothing;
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
            messages_.push_back({DebugMessage::BreakpointRefused, pending.line, 0, message});
            if (!temporary) {
                breakpoints_.erase(pending.line);
                return ChangedBreakpoints | ChangedMessages;
            }
            return ChangedMessages;
        }
        const MiValue* bkpt = r.results.find("bkpt");
        const int actual = bkpt ? toInt(bkpt->str("line")) : 0;
        if (actual != 0 && actual != pending.line)
            messages_.push_back({DebugMessage::BreakpointMoved, pending.line, actual, {}});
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
        bp->second.number = bkpt ? toInt(bkpt->str("number")) : 0;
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
    case Purpose::RegisterNames: {
        if (error)
            return ChangedNothing;
        registerNames_.clear();
        shownRegisters_.clear();
        if (const MiValue* names = r.results.find("register-names"))
            for (const auto& item : names->items)
                registerNames_.push_back(item.second.text);
        for (const char* wanted : ShownRegisterNames)
            for (size_t i = 0; i < registerNames_.size(); ++i)
                if (registerNames_[i] == wanted)
                    shownRegisters_.push_back(static_cast<int>(i));
        registers_.clear();
        for (const int n : shownRegisters_)
            registers_.push_back({registerNames_[static_cast<size_t>(n)], {}, std::nullopt, false});
        return ChangedRegisters;
    }
    case Purpose::ChangedRegisters:
        changedNumbers_.clear();
        if (const MiValue* list = r.results.find("changed-registers"))
            for (const auto& item : list->items)
                changedNumbers_.push_back(toInt(item.second.text));
        return ChangedNothing;
    case Purpose::RegisterValues: {
        if (error)
            return ChangedNothing;
        const MiValue* values = r.results.find("register-values");
        if (!values)
            return ChangedNothing;
        for (const auto& item : values->items) {
            const int n = toInt(item.second.str("number"));
            const auto shown = std::find(shownRegisters_.begin(), shownRegisters_.end(), n);
            if (shown == shownRegisters_.end())
                continue;
            DebugRegister& reg = registers_[static_cast<size_t>(shown - shownRegisters_.begin())];
            // At the first stop gdb calls every register changed; nothing is highlighted then.
            const bool hadValue = !reg.value.empty();
            reg.value = item.second.str("value");
            reg.number = ParseRegisterNumber(reg.value);
            reg.changed = hadValue && std::find(changedNumbers_.begin(), changedNumbers_.end(), n) != changedNumbers_.end();
        }
        return ChangedRegisters;
    }
    case Purpose::Memory: {
        memory_.clear();
        memoryError_.clear();
        if (error) {
            memoryError_ = message;
            return ChangedMemory;
        }
        const MiValue* blocks = r.results.find("memory");
        if (blocks && !blocks->items.empty()) {
            const MiValue& block = blocks->items.front().second;
            memoryAddress_ = ParseRegisterNumber(block.str("begin")).value_or(0);
            const std::string contents = block.str("contents");
            for (size_t i = 0; i + 1 < contents.size(); i += 2) {
                const int hi = hexDigit(contents[i]);
                const int lo = hexDigit(contents[i + 1]);
                if (hi < 0 || lo < 0)
                    break;
                memory_.push_back(static_cast<unsigned char>(hi * 16 + lo));
            }
        }
        return ChangedMemory;
    }
    case Purpose::Evaluate:
        expressionFailed_ = error;
        expressionValue_ = error ? message : r.results.str("value");
        return ChangedExpression;
    case Purpose::Load:
    case Purpose::Run:
    case Purpose::Resume:
    case Purpose::Interrupt:
        if (!error)
            return ChangedNothing;
        if (state_ == DebugState::Exited)
            return ChangedNothing;  // the load failed already: its message said why
        messages_.push_back({DebugMessage::GdbError, 0, 0, message});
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
            messages_.push_back({DebugMessage::GdbError, 0, 0, message});
            return ChangedMessages;
        }
        return ChangedNothing;
    }
    return ChangedNothing;
}

} // namespace vt
