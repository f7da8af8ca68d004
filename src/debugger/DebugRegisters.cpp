/*
 * Keeps the debug session's registers: which ones exist, the panel group of each and their latest
 * values. gdb's list of names builds the table in nameRegisters, readRegisters asks for the values
 * of chosen groups, and onRegisterResult routes the replies back into the table. Replies are
 * matched by gdb's register number, which is the index in its list of names, so names have to be
 * taken in before values can be asked for. The changed numbers have to arrive before the values
 * that are marked by them. The single flags have no number in gdb and are filled in from eflags.
 */
#include "debugger/DebugSession.h"

#include <algorithm>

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

// Whether name is prefix and then a number from 0 to below - 1, in one or two digits with no
// leading zero. With "xmm" and 16, xmm7 passes, while xmm16, xmm07 and a bare xmm do not.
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

} // namespace

// Matches exactly, in lower case. nameRegisters leaves a register without a group out of the
// table.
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

// Names the set bits from the lowest up and skips those not in FlagBits: 0x246 has bits 1, 2, 6
// and 9 set and gives "PF ZF IF".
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
    // gdb's integer reader, for unsigned texts: a 64-bit value round-trips through its int64.
    if (!text.empty() && text[0] == '-')
        return std::nullopt;
    const std::optional<std::int64_t> value = ParseGdbInteger(text);
    // The cast wraps modulo 2^64, so an int64 of -1 becomes 0xffffffffffffffff.
    return value ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(*value)) : std::nullopt;
}

void DebugSession::setRegisterGroups(unsigned groups)
{
    // The groups that were not shown before: going from binary 001 to 011 leaves 010. Of these,
    // the ones already in groupsRead_ are not requested again, and unless the program is stopped
    // the choice is just stored.
    const unsigned added = groups & ~registerGroups_;
    registerGroups_ = groups;
    if (state_ == DebugState::Stopped && (added & ~groupsRead_))
        readRegisters(added & ~groupsRead_);
}

// Worked out from the table at each call, so it follows nameRegisters by itself; an empty table
// gives 0.
unsigned DebugSession::availableGroups() const
{
    unsigned groups = 0;
    for (const DebugRegister& r : registers_)
        groups |= groupBit(r.group);
    return groups;
}

std::optional<std::uint64_t> DebugSession::registerNumber(std::string_view wide, std::string_view narrow) const
{
    // x86-64's list has no eax to esp (nameRegisters): at most one of the two is there.
    for (const DebugRegister& r : registers_)
        if (r.name == wide || r.name == narrow)
            return r.number;
    return std::nullopt;
}

std::optional<std::uint64_t> DebugSession::framePointer() const { return registerNumber("rbp", "ebp"); }

void DebugSession::readRegisters(unsigned groups)
{
    // Marked when the request goes out, not when the reply comes, so that setRegisterGroups does
    // not ask for the same group again in between.
    groupsRead_ |= groups;
    // In gdb's numbering, as its own lists go.
    std::vector<int> numbers;
    std::vector<int> naturals;
    for (const DebugRegister& r : registers_) {
        // A negative number marks a single flag, which gdb cannot be asked for.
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
    // Without any numbers gdb would list every register, so an empty selection must send nothing.
    if (!numbers.empty())
        send(Purpose::RegisterValues, list("-data-list-register-values x", numbers));
    if (!naturals.empty())
        send(Purpose::RegisterNatural, list("-data-list-register-values N", naturals));
}

void DebugSession::nameRegisters(const MiValue& names)
{
    registerNames_.clear();
    // Each entry is kept, even an empty name, because the position is gdb's number: in "rax", "",
    // "rcx" the last one is register 2.
    for (const auto& item : names.items)
        registerNames_.push_back(item.second.text);
    // Values already read stay with their registers.
    std::map<std::string, DebugRegister> before;
    for (DebugRegister& r : registers_)
        before[r.name] = std::move(r);
    registers_.clear();
    // Takes over the old entry of that name with its value, but sets group and number anew, as a
    // new description may number the registers differently.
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
    // Only general registers have been added so far, so an empty table here means gdb named none
    // of them; 8 is then assumed. The loop below would spoil this test by adding other groups.
    pointerSize_ = wide || registers_.empty() ? 8 : 4;
    for (std::size_t i = 0; i < registerNames_.size(); ++i) {
        const std::optional<RegisterGroup> group = GroupOfRegister(registerNames_[i]);
        // General registers were added above, in the panel's order instead of gdb's.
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
        const int n = MiInt(item.second.str("number"));
        const auto reg = std::find_if(registers_.begin(), registers_.end(), [n](const DebugRegister& r) { return r.gdbNumber == n; });
        // Values of registers that the table leaves out, such as eax on x86-64, are dropped.
        if (reg == registers_.end())
            continue;
        // The natural form fills a second text beside the hex one and leaves number and change
        // mark alone.
        if (natural) {
            reg->natural = item.second.str("value");
            continue;
        }
        // At the first stop gdb calls every register changed; nothing is highlighted then.
        const bool hadValue = !reg->value.empty();
        reg->value = item.second.str("value");
        reg->number = ParseRegisterNumber(reg->value);
        // The mask registers k0 to k7 share the Avx512 group but are no vectors, hence the test
        // for the "z" of zmm.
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
                        // gdb reports a change of eflags as a whole, so each flag is compared with
                        // its own last value. From 0x246 to 0x202, PF and ZF go from 1 to 0 and
                        // are marked, while IF stays 1 and is not. A flag without an earlier value
                        // is not marked.
                        f.changed = !f.value.empty() && f.value != value;
                        f.value = value;
                        f.number = *reg->number >> bit & 1;
                    }
        }
    }
    return ChangedRegisters;
}

unsigned DebugSession::onRegisterResult(const Pending& pending, const MiRecord& r, bool error)
{
    switch (pending.purpose) {
    case Purpose::RegisterNames:
    case Purpose::RegisterNamesLive: {
        if (error)
            return ChangedNothing;
        // Has to be taken before nameRegisters rebuilds the table; the difference tells which
        // groups are new.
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
    case Purpose::ChangedRegisters:
        // Cleared even when the reply is an error or has no list, so that numbers from an earlier
        // reply do not mark registers again.
        changedNumbers_.clear();
        if (const MiValue* list = r.results.find("changed-registers"))
            for (const auto& item : list->items)
                changedNumbers_.push_back(MiInt(item.second.text));
        return ChangedNothing;
    case Purpose::RegisterValues:
    case Purpose::RegisterNatural: {
        if (error)
            return ChangedNothing;
        const MiValue* values = r.results.find("register-values");
        return values ? takeRegisterValues(*values, pending.purpose == Purpose::RegisterNatural) : ChangedNothing;
    }
    default:
        break;
    }
    return ChangedNothing;
}

} // namespace vt
