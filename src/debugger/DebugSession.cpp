#include "debugger/DebugSession.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace vt {

namespace {

// The general registers in the panel's order, for x86-64 and for x86.
const char* const GeneralRegisterNames[] = {
    "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "rbp", "rsp", "r8",  "r9",  "r10", "r11", "r12", "r13",
    "r14", "r15", "rip", "eax", "ebx", "ecx", "edx", "esi", "edi", "ebp", "esp", "eip", "eflags",
};

// The flags of eflags that the flags page shows, by bit.
const std::pair<int, const char*> FlagBits[] = {{0, "CF"}, {2, "PF"}, {4, "AF"}, {6, "ZF"}, {7, "SF"},
                                                {8, "TF"}, {9, "IF"}, {10, "DF"}, {11, "OF"}};

bool numbered(std::string_view name, std::string_view prefix, int below)
{
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() || name.size() > prefix.size() + 2)
        return false;
    int n = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return n < below && (name.size() == prefix.size() + 1 || name[prefix.size()] != '0');
}

// The bytes of gdb's "contents" of a memory block, two hexadecimal digits each, up to the
// first pair that is not.
std::vector<unsigned char> memoryBytes(const std::string& contents)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < contents.size(); i += 2) {
        const int hi = hexDigit(contents[i]);
        const int lo = hexDigit(contents[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return bytes;
}

std::string hex(std::uint64_t value)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    return "0x" + std::string(text, end);
}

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

std::optional<RegisterGroup> GroupOfRegister(std::string_view name)
{
    for (const char* general : GeneralRegisterNames)
        if (name == general)
            return RegisterGroup::General;
    for (const char* segment : {"cs", "ss", "ds", "es", "fs", "gs", "fs_base", "gs_base"})
        if (name == segment)
            return RegisterGroup::Segments;
    for (const char* control : {"fctrl", "fstat", "ftag", "fiseg", "fioff", "foseg", "fooff", "fop"})
        if (name == control)
            return RegisterGroup::X87;
    if (numbered(name, "st", 8))
        return RegisterGroup::X87;
    if (numbered(name, "xmm", 16) || name == "mxcsr")
        return RegisterGroup::Sse;
    if (numbered(name, "ymm", 16))
        return RegisterGroup::Avx;
    if (numbered(name, "zmm", 32) || numbered(name, "k", 8))
        return RegisterGroup::Avx512;
    return std::nullopt;
}

std::string DecodeFlags(std::uint64_t flags)
{
    std::string out;
    for (const auto& [bit, name] : FlagBits)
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
void DebugSession::stepInstruction() { resume("-exec-step-instruction", nullptr); }
void DebugSession::nextInstruction() { resume("-exec-next-instruction", nullptr); }
void DebugSession::stepOut() { resume("-exec-finish", nullptr); }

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
    memoryBefore_ = 0;
    memorySize_ = MemoryBytes;
    memoryError_.clear();
    memory_.clear();
    readMemory();
}

void DebugSession::growMemory(bool down)
{
    if (memoryExpression_.empty() || state_ != DebugState::Stopped || memory_.empty())
        return;
    if (down) {
        memorySize_ += MemoryStep;
        // Beyond the limit the top goes.
        if (memorySize_ > MemoryLimit) {
            memoryBefore_ -= memorySize_ - MemoryLimit;
            memorySize_ = MemoryLimit;
        }
    } else {
        // Not above address 0.
        const int room = int(std::min<std::uint64_t>(memoryAddress_, MemoryStep));
        if (room == 0)
            return;
        memoryBefore_ += room;
        memorySize_ = std::min(memorySize_ + room, MemoryLimit);
    }
    readMemory();
}

void DebugSession::readMemory()
{
    if (state_ != DebugState::Stopped || memoryExpression_.empty())
        return;
    // A symbol stands for the memory at it, not for the value gdb thinks it holds.
    const std::string address = isIdentifier(memoryExpression_) ? "&" + memoryExpression_ : memoryExpression_;
    std::string command = "-data-read-memory-bytes ";
    if (memoryBefore_ != 0)
        command += "-o " + std::to_string(-memoryBefore_) + " ";
    send(Purpose::Memory, command + MiQuote(address) + " " + std::to_string(memorySize_));
}

void DebugSession::writeMemory(std::uint64_t address, unsigned char byte)
{
    if (state_ != DebugState::Stopped)
        return;
    static const char digits[] = "0123456789abcdef";
    const std::string contents{digits[byte >> 4], digits[byte & 15]};
    send(Purpose::WriteMemory, "-data-write-memory-bytes " + hex(address) + " " + contents, 0, address);
}

void DebugSession::setRegisterGroups(unsigned groups)
{
    const unsigned added = groups & ~registerGroups_;
    registerGroups_ = groups;
    if (state_ == DebugState::Stopped && (added & ~groupsRead_))
        readRegisters(added & ~groupsRead_);
}

unsigned DebugSession::availableGroups() const
{
    unsigned groups = 0;
    for (const DebugRegister& r : registers_)
        groups |= groupBit(r.group);
    return groups;
}

std::optional<std::uint64_t> DebugSession::framePointer() const
{
    for (const DebugRegister& r : registers_)
        if (r.name == "rbp" || r.name == "ebp")
            return r.number;
    return std::nullopt;
}

int DebugSession::addWatch(const std::string& expression, std::optional<DataShape> shape, WatchFormat format)
{
    DebugWatch w;
    w.id = nextWatch_++;
    w.expression = expression;
    w.shape = shape;
    w.format = format;
    watches_.push_back(std::move(w));
    if (state_ == DebugState::Stopped)
        readWatch(watches_.back());
    return watches_.back().id;
}

void DebugSession::removeWatch(int id)
{
    const auto it = std::find_if(watches_.begin(), watches_.end(), [id](const DebugWatch& w) { return w.id == id; });
    if (it == watches_.end())
        return;
    if (!it->var.empty() && state_ != DebugState::Exited && state_ != DebugState::GdbDied)
        send(Purpose::Ignore, "-var-delete " + it->var);
    watches_.erase(it);
}

DebugWatch* DebugSession::watch(int id)
{
    for (DebugWatch& w : watches_)
        if (w.id == id)
            return &w;
    return nullptr;
}

namespace {

const char* varFormat(WatchFormat format)
{
    switch (format) {
    case WatchFormat::Hex: return "hexadecimal";
    // gdb has no character format: the decimal value is shown as one.
    case WatchFormat::Decimal:
    case WatchFormat::Character: return "decimal";
    case WatchFormat::Natural: break;
    }
    return "natural";
}

// A number as a character constant, 'H' or '\x03'; the text itself when it is no number of a
// byte.
std::string asCharacter(const std::string& text)
{
    const std::optional<std::int64_t> v = ParseGdbInteger(text);
    if (!v || *v < -128 || *v > 255)
        return text;
    const auto byte = static_cast<unsigned char>(*v);
    std::string quoted = QuotedBytes(&byte, 1);
    quoted.front() = '\'';
    quoted.back() = '\'';
    return quoted;
}

} // namespace

void DebugSession::setWatchFormat(int id, WatchFormat format)
{
    DebugWatch* w = watch(id);
    if (!w || w->format == format)
        return;
    w->format = format;
    if (w->shape) {
        showWatch(*w);
    } else if (!w->var.empty() && state_ == DebugState::Stopped) {
        send(Purpose::WatchFormat, "-var-set-format " + w->var + " " + varFormat(format), id);
    }
}

void DebugSession::showWatch(DebugWatch& w)
{
    if (!w.shape || w.failed)
        return;
    w.value = FormatData(w.bytes, *w.shape, w.format);
}

void DebugSession::readWatch(DebugWatch& w)
{
    if (w.shape) {
        // A data label: its bytes, from its address (gdb's parser reads "msg.len" as a member).
        std::uint64_t bytes = w.shape->bytes();
        if (bytes == 0)
            bytes = symbols_.roomOf(w.expression);
        if (bytes == 0)
            bytes = std::uint64_t(w.shape->unit);
        bytes = std::min<std::uint64_t>(bytes, WatchBytes);
        bytes -= bytes % std::uint64_t(w.shape->unit);
        if (bytes == 0)
            bytes = std::uint64_t(w.shape->unit);
        const std::optional<std::uint64_t> address = symbols_.addressOf(w.expression);
        const std::string at = address ? hex(*address) : MiQuote("&" + w.expression);
        send(Purpose::WatchMemory, "-data-read-memory-bytes " + at + " " + std::to_string(bytes), w.id);
        return;
    }
    // Floating ("@"): evaluated again in the frame of each stop.
    if (w.var.empty())
        send(Purpose::WatchCreate, "-var-create - @ " + MiQuote(w.expression), w.id);
}

std::vector<std::string> DebugSession::takeCommands() { return std::exchange(commands_, {}); }
std::vector<DebugMessage> DebugSession::takeMessages() { return std::exchange(messages_, {}); }
std::string DebugSession::takeConsole() { return std::exchange(console_, {}); }

unsigned DebugSession::clearValues()
{
    for (DebugRegister& r : registers_) {
        r.value.clear();
        r.natural.clear();
        r.number.reset();
        r.vector.clear();
        r.changed = false;
    }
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
        stop_.line = toInt(frame->str("line"));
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

void DebugSession::readRegisters(unsigned groups)
{
    groupsRead_ |= groups;
    // In gdb's numbering, as its own lists go.
    std::vector<int> numbers;
    std::vector<int> naturals;
    for (const DebugRegister& r : registers_) {
        if (r.gdbNumber < 0 || !(groups & groupBit(r.group)))
            continue;
        numbers.push_back(r.gdbNumber);
        // The x87 stack as numbers too.
        if (r.group == RegisterGroup::X87 && r.name.rfind("st", 0) == 0)
            naturals.push_back(r.gdbNumber);
    }
    std::sort(numbers.begin(), numbers.end());
    std::sort(naturals.begin(), naturals.end());
    const auto list = [](const char* command, const std::vector<int>& of) {
        std::string text = command;
        for (const int n : of)
            text += " " + std::to_string(n);
        return text;
    };
    if (!numbers.empty())
        send(Purpose::RegisterValues, list("-data-list-register-values x", numbers));
    if (!naturals.empty())
        send(Purpose::RegisterNatural, list("-data-list-register-values N", naturals));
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
    // The stack as pointers: gdb names those that point into a routine ("<_start+12>").
    send(Purpose::Stack, "-data-evaluate-expression \"*(void*(*)[" + std::to_string(StackSlots) + "])$sp\"");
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

unsigned DebugSession::readDisassembly()
{
    // The routine around the program counter is read once and kept while the program stops in
    // it (only the mark moves); without a routine (no symbols) a window of instructions from
    // the program counter.
    if (markCurrentInstruction()) {
        tellSignal();
        return ChangedDisassembly;
    }
    if (stopAddress_ == 0)
        return ChangedNothing;
    send(Purpose::Disassemble, "-data-disassemble -a " + hex(stopAddress_) + " -- 5", 0, stopAddress_);
    return ChangedNothing;
}

bool DebugSession::markCurrentInstruction()
{
    currentInstruction_ = -1;
    for (std::size_t i = 0; i < disassembly_.size(); ++i)
        if (disassembly_[i].address == stopAddress_)
            currentInstruction_ = int(i);
    // A window needs a few instructions after the current one to be worth keeping.
    if (currentInstruction_ >= 0 && !disassemblyWhole_ && currentInstruction_ + 4 >= int(disassembly_.size()))
        currentInstruction_ = -1;
    return currentInstruction_ >= 0;
}

void DebugSession::tellSignal()
{
    if (!signalToTell_)
        return;
    signalToTell_ = false;
    DebugMessage m{DebugMessage::Signal, stop_.line, 0, stop_.signalName, stop_.signalMeaning, {}, stop_.address};
    if (currentInstruction_ >= 0)
        m.instruction = disassembly_[std::size_t(currentInstruction_)].text;
    messages_.push_back(std::move(m));
}

void DebugSession::nameRegisters(const MiValue& names)
{
    registerNames_.clear();
    for (const auto& item : names.items)
        registerNames_.push_back(item.second.text);
    // Values already read stay with their registers.
    std::map<std::string, DebugRegister> before;
    for (DebugRegister& r : registers_)
        before[r.name] = std::move(r);
    registers_.clear();
    const auto add = [&](const std::string& name, RegisterGroup group, int number) {
        DebugRegister r;
        if (const auto it = before.find(name); it != before.end())
            r = std::move(it->second);
        r.name = name;
        r.group = group;
        r.gdbNumber = number;
        registers_.push_back(std::move(r));
    };
    // x86-64's description names eax to esp too, as parts of rax to rsp: not shown twice.
    const bool wide = std::find(registerNames_.begin(), registerNames_.end(), "rsp") != registerNames_.end();
    for (const char* wanted : GeneralRegisterNames) {
        if (wide && wanted[0] == 'e' && std::string_view(wanted) != "eflags")
            continue;
        for (std::size_t i = 0; i < registerNames_.size(); ++i)
            if (registerNames_[i] == wanted)
                add(wanted, RegisterGroup::General, int(i));
    }
    pointerSize_ = wide || registers_.empty() ? 8 : 4;
    for (std::size_t i = 0; i < registerNames_.size(); ++i) {
        const std::optional<RegisterGroup> group = GroupOfRegister(registerNames_[i]);
        if (group && *group != RegisterGroup::General)
            add(registerNames_[i], *group, int(i));
        // The flags after the segment registers, as eflags' bits.
        if (registerNames_[i] == "gs")
            for (const auto& [bit, flag] : FlagBits)
                add(flag, RegisterGroup::Segments, -1);
    }
}

unsigned DebugSession::takeRegisterValues(const MiValue& values, bool natural)
{
    for (const auto& item : values.items) {
        const int n = toInt(item.second.str("number"));
        const auto reg = std::find_if(registers_.begin(), registers_.end(), [n](const DebugRegister& r) { return r.gdbNumber == n; });
        if (reg == registers_.end())
            continue;
        if (natural) {
            reg->natural = item.second.str("value");
            continue;
        }
        // At the first stop gdb calls every register changed; nothing is highlighted then.
        const bool hadValue = !reg->value.empty();
        reg->value = item.second.str("value");
        reg->number = ParseRegisterNumber(reg->value);
        reg->vector = reg->group == RegisterGroup::Sse || reg->group == RegisterGroup::Avx ||
                              (reg->group == RegisterGroup::Avx512 && reg->name[0] == 'z')
                          ? VectorRegisterBytes(reg->value)
                          : std::vector<unsigned char>();
        reg->changed = hadValue && std::find(changedNumbers_.begin(), changedNumbers_.end(), n) != changedNumbers_.end();
        if (reg->name == "eflags" && reg->number) {
            // The flags follow their register.
            for (const auto& [bit, flag] : FlagBits)
                for (DebugRegister& f : registers_)
                    if (f.gdbNumber < 0 && f.name == flag) {
                        const std::string value = (*reg->number >> bit & 1) ? "1" : "0";
                        f.changed = !f.value.empty() && f.value != value;
                        f.value = value;
                        f.number = *reg->number >> bit & 1;
                    }
        }
    }
    return ChangedRegisters;
}

unsigned DebugSession::takeStack(const std::string& value)
{
    std::map<std::uint64_t, std::uint64_t> before;
    for (const StackSlot& s : stack_)
        before[s.address] = s.value;
    stack_.clear();
    stackError_.clear();
    std::optional<std::uint64_t> sp;
    for (const DebugRegister& r : registers_)
        if (r.name == "rsp" || r.name == "esp")
            sp = r.number;
    const std::optional<std::vector<PointerValue>> slots = ParsePointerArray(value, StackSlots);
    if (!slots || !sp) {
        stackError_ = value;
        return ChangedStack;
    }
    for (std::size_t i = 0; i < slots->size(); ++i) {
        StackSlot s;
        s.address = *sp + i * std::uint64_t(pointerSize_);
        s.value = (*slots)[i].value;
        // gdb names addresses of code; a data label's inside it leaves unnamed.
        s.symbol = (*slots)[i].symbol.empty() ? symbols_.nameOf(s.value) : (*slots)[i].symbol;
        const auto it = before.find(s.address);
        s.changed = it != before.end() && it->second != s.value;
        stack_.push_back(std::move(s));
    }
    return ChangedStack;
}

unsigned DebugSession::takeDisassembly(const MiValue& instructions, bool window)
{
    disassembly_.clear();
    disassemblyError_.clear();
    disassemblyWhole_ = !window;
    const auto take = [this](const MiValue& insn, int line) {
        Instruction i;
        i.address = ParseRegisterNumber(insn.str("address")).value_or(0);
        i.bytes = insn.str("opcodes");
        i.text = insn.str("inst");
        i.function = insn.str("func-name");
        i.offset = toInt(insn.str("offset"));
        i.line = line;
        disassembly_.push_back(std::move(i));
    };
    for (const auto& item : instructions.items) {
        if (const MiValue* lineInstructions = item.second.find("line_asm_insn")) {
            const int line = toInt(item.second.str("line"));
            for (const auto& insn : lineInstructions->items)
                take(insn.second, line);
        } else {
            take(item.second, 0);
        }
    }
    // A routine of many thousand instructions: the part around the program counter.
    constexpr std::size_t kept = 4096;
    if (disassembly_.size() > kept) {
        std::size_t at = 0;
        while (at < disassembly_.size() && disassembly_[at].address < stopAddress_)
            ++at;
        const std::size_t first = at > kept / 2 ? std::min(at - kept / 2, disassembly_.size() - kept) : 0;
        disassembly_.erase(disassembly_.begin() + std::ptrdiff_t(first + kept), disassembly_.end());
        disassembly_.erase(disassembly_.begin(), disassembly_.begin() + std::ptrdiff_t(first));
        disassemblyWhole_ = false;
    }
    std::sort(disassembly_.begin(), disassembly_.end(),
              [](const Instruction& a, const Instruction& b) { return a.address < b.address; });
    if (!markCurrentInstruction() && disassemblyWhole_) {
        // gdb gave a routine without the program counter in it.
        currentInstruction_ = -1;
    }
    tellSignal();
    return ChangedDisassembly;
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
        const int actual = bkpt ? toInt(bkpt->str("line")) : 0;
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
    case Purpose::RegisterNames:
    case Purpose::RegisterNamesLive: {
        if (error)
            return ChangedNothing;
        const unsigned before = availableGroups();
        if (const MiValue* names = r.results.find("register-names"))
            nameRegisters(*names);
        // Pages that the live description brought and that are shown are read now.
        if (pending.purpose == Purpose::RegisterNamesLive && state_ == DebugState::Stopped) {
            const unsigned wanted = registerGroups_ & availableGroups() & ~before;
            if (wanted)
                readRegisters(wanted);
        }
        return ChangedRegisters;
    }
    case Purpose::Symbols:
        if (!error)
            if (const MiValue* symbols = r.results.find("symbols"))
                symbols_.load(*symbols);
        return ChangedNothing;
    case Purpose::ChangedRegisters:
        changedNumbers_.clear();
        if (const MiValue* list = r.results.find("changed-registers"))
            for (const auto& item : list->items)
                changedNumbers_.push_back(toInt(item.second.text));
        return ChangedNothing;
    case Purpose::RegisterValues:
    case Purpose::RegisterNatural: {
        if (error)
            return ChangedNothing;
        const MiValue* values = r.results.find("register-values");
        return values ? takeRegisterValues(*values, pending.purpose == Purpose::RegisterNatural) : ChangedNothing;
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
            // The first readable block; what follows a gap is not shown.
            const MiValue& block = blocks->items.front().second;
            const std::uint64_t begin = ParseRegisterNumber(block.str("begin")).value_or(0);
            memoryAddress_ = begin;
            memory_ = memoryBytes(block.str("contents"));
            // Scrolled up into memory that cannot be read: what is shown begins where it can.
            const std::int64_t offset = ParseGdbInteger(block.str("offset")).value_or(0);
            if (offset > 0 && memoryBefore_ > 0)
                memoryBefore_ = std::max<int>(0, memoryBefore_ - int(offset));
        }
        return ChangedMemory;
    }
    case Purpose::WriteMemory:
        if (error) {
            memoryError_ = message;
            return ChangedMemory;
        }
        // What the byte changed: the block, the stack and the data labels.
        readMemory();
        for (DebugWatch& w : watches_)
            if (w.shape)
                readWatch(w);
        send(Purpose::Stack, "-data-evaluate-expression \"*(void*(*)[" + std::to_string(StackSlots) + "])$sp\"");
        return ChangedNothing;
    case Purpose::Stack:
        return takeStack(error ? message : r.results.str("value"));
    case Purpose::Frames: {
        frames_.clear();
        if (const MiValue* stack = r.results.find("stack"))
            for (const auto& item : stack->items) {
                StackFrame f;
                f.level = toInt(item.second.str("level"));
                f.address = ParseRegisterNumber(item.second.str("addr")).value_or(0);
                f.function = item.second.str("func");
                f.file = item.second.str("file");
                f.line = toInt(item.second.str("line"));
                frames_.push_back(std::move(f));
            }
        return ChangedFrames;
    }
    case Purpose::Disassemble:
    case Purpose::DisassembleWindow:
        if (error) {
            if (pending.purpose == Purpose::Disassemble) {
                // No routine around the address (a program without symbols): a window after it.
                send(Purpose::DisassembleWindow,
                     "-data-disassemble -s " + hex(pending.address) + " -e " + hex(pending.address + 160) + " -- 5", 0,
                     pending.address);
                return ChangedNothing;
            }
            disassembly_.clear();
            currentInstruction_ = -1;
            disassemblyError_ = message;
            tellSignal();
            return ChangedDisassembly;
        }
        if (pending.address != stopAddress_)
            return ChangedNothing;  // an answer for a stop gone by
        if (const MiValue* instructions = r.results.find("asm_insns"))
            return takeDisassembly(*instructions, pending.purpose == Purpose::DisassembleWindow);
        return ChangedNothing;
    case Purpose::WatchCreate:
    case Purpose::WatchFormat: {
        DebugWatch* w = watch(pending.line);
        if (!w) {
            // Removed before gdb answered.
            if (pending.purpose == Purpose::WatchCreate && !error)
                send(Purpose::Ignore, "-var-delete " + r.results.str("name"));
            return ChangedNothing;
        }
        if (error) {
            w->failed = true;
            w->changed = false;
            w->value = message;
            // "unable to create variable object" says little: gdb's evaluation says why.
            if (pending.purpose == Purpose::WatchCreate)
                send(Purpose::WatchReason, "-data-evaluate-expression " + MiQuote(w->expression), w->id);
            return ChangedWatches;
        }
        if (pending.purpose == Purpose::WatchCreate) {
            w->var = r.results.str("name");
            if (w->format != WatchFormat::Natural) {
                send(Purpose::WatchFormat, "-var-set-format " + w->var + " " + varFormat(w->format), w->id);
                return ChangedNothing;
            }
        }
        const std::string value = r.results.str("value");
        w->changed = pending.purpose == Purpose::WatchCreate && w->read && !w->failed && value != w->gdbValue;
        w->failed = false;
        w->read = true;
        w->gdbValue = value;
        w->value = w->format == WatchFormat::Character ? asCharacter(value) : value;
        return ChangedWatches;
    }
    case Purpose::WatchReason: {
        DebugWatch* w = watch(pending.line);
        if (!w || !w->failed)
            return ChangedNothing;
        w->value = error ? message : r.results.str("value");
        return ChangedWatches;
    }
    case Purpose::WatchUpdate: {
        for (DebugWatch& w : watches_)
            if (!w.shape && !w.var.empty())
                w.changed = false;
        if (const MiValue* list = r.results.find("changelist"))
            for (const auto& item : list->items) {
                const std::string name = item.second.str("name");
                for (DebugWatch& w : watches_) {
                    if (w.var != name)
                        continue;
                    if (item.second.str("in_scope") == "invalid") {
                        // gdb gave up on it: made anew at the next stop.
                        w.var.clear();
                        continue;
                    }
                    const std::string value = item.second.str("value");
                    w.changed = value != w.gdbValue;
                    w.gdbValue = value;
                    w.value = w.format == WatchFormat::Character ? asCharacter(value) : value;
                }
            }
        return ChangedWatches;
    }
    case Purpose::WatchMemory: {
        DebugWatch* w = watch(pending.line);
        if (!w)
            return ChangedNothing;
        if (error) {
            w->failed = true;
            w->changed = false;
            w->value = message;
            w->bytes.clear();
            return ChangedWatches;
        }
        std::vector<unsigned char> bytes;
        const MiValue* blocks = r.results.find("memory");
        if (blocks && !blocks->items.empty()) {
            const MiValue& block = blocks->items.front().second;
            w->address = ParseRegisterNumber(block.str("begin"));
            bytes = memoryBytes(block.str("contents"));
        }
        w->changed = w->read && !w->failed && bytes != w->bytes;
        w->failed = false;
        w->read = true;
        w->bytes = std::move(bytes);
        showWatch(*w);
        return ChangedWatches;
    }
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
