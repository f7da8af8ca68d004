#include "debugger/DebugSession.h"

#include <algorithm>

namespace vt {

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
    send(Purpose::Disassemble, "-data-disassemble -a " + MiHex(stopAddress_) + " -- 5", 0, stopAddress_);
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
        i.offset = MiInt(insn.str("offset"));
        i.line = line;
        disassembly_.push_back(std::move(i));
    };
    for (const auto& item : instructions.items) {
        if (const MiValue* lineInstructions = item.second.find("line_asm_insn")) {
            const int line = MiInt(item.second.str("line"));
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
    markCurrentInstruction();
    tellSignal();
    return ChangedDisassembly;
}

unsigned DebugSession::onDisassemblyResult(const Pending& pending, const MiRecord& r, bool error, const std::string& message)
{
    switch (pending.purpose) {
    case Purpose::Disassemble:
    case Purpose::DisassembleWindow:
        if (error) {
            if (pending.purpose == Purpose::Disassemble) {
                // No routine around the address (a program without symbols): a window after it.
                send(Purpose::DisassembleWindow,
                     "-data-disassemble -s " + MiHex(pending.address) + " -e " + MiHex(pending.address + 160) + " -- 5", 0,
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
    default:
        break;
    }
    return ChangedNothing;
}

} // namespace vt
