/*
 * Sends the gdb commands that read and write the stopped program's memory and stack, and turns
 * their answers into the session's state. The shown block is kept as an expression, a count of
 * bytes before it and a size; moving or growing it changes these and reads the whole block again.
 * onMemoryResult takes each answer by its purpose and returns flags for what changed. A write is
 * followed by new reads, so the stored bytes come from gdb and are not patched here.
 */
#include "debugger/DebugSession.h"

#include <algorithm>
#include <cctype>

namespace vt {

namespace {

// Decides whether readMemory puts "&" in front. Dots pass, so "msg.len" counts as a name;
// "0x401000", "$sp" and "buf+8" do not and are used as addresses as they stand.
bool isIdentifier(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@' || c == '?';
    });
}

} // namespace

// Dropping the old bytes also blocks growMemory until an answer has brought new ones. While the
// program runs only the expression is kept, since readMemory then sends nothing.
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
            // The count may fall below zero: the block then begins after the expression's address.
            // With a limit of 1024 and a step of 256, a full block with 0 before it gets -256,
            // which readMemory sends as "-o 256".
            memoryBefore_ -= memorySize_ - MemoryLimit;
            memorySize_ = MemoryLimit;
        }
    } else {
        // Not above address 0.
        const int room = int(std::min<std::uint64_t>(memoryAddress_, MemoryStep));
        // A block that begins at 0x10 can grow by 16 bytes at most, even when the step is larger.
        if (room == 0)
            return;
        memoryBefore_ += room;
        // At the limit the size stays while the start moves up, so bytes drop off the lower end.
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
    // gdb adds the offset to the address, so bytes before it need a negative one: 256 before gives
    // "-o -256".
    if (memoryBefore_ != 0)
        command += "-o " + std::to_string(-memoryBefore_) + " ";
    send(Purpose::Memory, command + MiQuote(address) + " " + std::to_string(memorySize_));
}

void DebugSession::writeMemory(std::uint64_t address, unsigned char byte)
{
    if (state_ != DebugState::Stopped)
        return;
    static const char digits[] = "0123456789abcdef";
    // Two digits per byte, high half first, with the leading zero kept: 10 is sent as "0a".
    const std::string contents{digits[byte >> 4], digits[byte & 15]};
    send(Purpose::WriteMemory, "-data-write-memory-bytes " + MiHex(address) + " " + contents, 0, address);
}

void DebugSession::readStack()
{
    // As pointers: gdb names those that point into a routine ("<_start+12>").
    send(Purpose::Stack, "-data-evaluate-expression \"*(void*(*)[" + std::to_string(StackSlots) + "])$sp\"");
}

unsigned DebugSession::takeStack(const std::string& value)
{
    // Old values are found by address, not by position, because the stack pointer moves between
    // stops: after a push the former slot 0 is slot 1 and is still compared with itself.
    std::map<std::uint64_t, std::uint64_t> before;
    for (const StackSlot& s : stack_)
        before[s.address] = s.value;
    stack_.clear();
    stackError_.clear();
    // The printed array holds no addresses of its own; without the stack pointer's register value
    // the slots cannot be placed.
    const std::optional<std::uint64_t> sp = registerNumber("rsp", "esp");
    const std::optional<std::vector<PointerValue>> slots = ParsePointerArray(value, StackSlots);
    if (!slots || !sp) {
        // After a failed request the caller passes gdb's message as the value; it does not parse
        // as an array and is shown from here.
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
        // A slot at an address not seen before is not marked, so the first stack read marks
        // nothing.
        s.changed = it != before.end() && it->second != s.value;
        stack_.push_back(std::move(s));
    }
    return ChangedStack;
}

unsigned DebugSession::onMemoryResult(const Pending& pending, const MiRecord& r, bool error, const std::string& message)
{
    switch (pending.purpose) {
    case Purpose::Memory: {
        // Cleared before the error check, so an error never stands beside the bytes of an earlier
        // read.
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
            // The address as gdb evaluated it; growMemory takes its room towards address 0 from
            // it.
            memoryAddress_ = begin;
            memory_ = MiMemoryBytes(block.str("contents"));
            // Scrolled up into memory that cannot be read: what is shown begins where it can.
            const std::int64_t offset = ParseGdbInteger(block.str("offset")).value_or(0);
            // With 512 bytes asked for before the address and the first 200 unreadable, 312
            // remain, and the next growth upwards starts from what is really shown.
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
        readStack();
        // Nothing has changed yet: the reads just sent report their own changes when they are
        // answered.
        return ChangedNothing;
    case Purpose::Stack:
        return takeStack(error ? message : r.results.str("value"));
    case Purpose::Frames: {
        frames_.clear();
        if (const MiValue* stack = r.results.find("stack"))
            for (const auto& item : stack->items) {
                StackFrame f;
                f.level = MiInt(item.second.str("level"));
                f.address = ParseRegisterNumber(item.second.str("addr")).value_or(0);
                f.function = item.second.str("func");
                f.file = item.second.str("file");
                f.line = MiInt(item.second.str("line"));
                frames_.push_back(std::move(f));
            }
        return ChangedFrames;
    }
    default:
        break;
    }
    return ChangedNothing;
}

} // namespace vt
