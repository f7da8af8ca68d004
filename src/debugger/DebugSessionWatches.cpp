/*
 * Keeps the watched expressions and turns gdb's answers into the text they show. A watch with a
 * shape is a data label, whose raw bytes are read and formatted here; one without becomes a gdb
 * variable object, which gdb formats and reports on in an update list. Requests carry the watch's
 * id, and onWatchResult looks it up again because the watch may be gone by then. A watch counts as
 * changed only against an earlier successful reading.
 */
#include "debugger/DebugSession.h"

#include <algorithm>

namespace vt {

// The id comes from a rising counter, not from the position in the list, so a late answer for a
// removed watch does not hit its neighbour. While the program is not stopped the watch is only
// stored.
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
    // An empty name means gdb has no object to delete. If its creation is still on the way,
    // onWatchResult deletes the object when the answer finds no watch.
    if (!it->var.empty() && state_ != DebugState::Exited && state_ != DebugState::GdbDied)
        send(Purpose::Ignore, "-var-delete " + it->var);
    watches_.erase(it);
}

// The pointer leads into the vector and holds only until a watch is added or removed. Null for an
// unknown id.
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
    // The range covers signed and unsigned characters: -1 and 255 both become the byte 0xff. Other
    // numbers stay as they are.
    if (!v || *v < -128 || *v > 255)
        return text;
    const auto byte = static_cast<unsigned char>(*v);
    std::string quoted = QuotedBytes(&byte, 1);
    quoted.front() = '\'';
    quoted.back() = '\'';
    return quoted;
}

// A variable object's value as its watch shows it.
std::string shownVarValue(const DebugWatch& w)
{
    // gdbValue itself keeps gdb's text, so comparisons between stops do not depend on the
    // character form.
    return w.format == WatchFormat::Character ? asCharacter(w.gdbValue) : w.gdbValue;
}

} // namespace

// A label is formatted again from its stored bytes without asking gdb. A variable object needs gdb
// to print it anew, which is asked for only while stopped; otherwise just the choice is stored.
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
    // A failed watch holds the error message in its value, which formatting would overwrite.
    if (!w.shape || w.failed)
        return;
    w.value = FormatData(w.bytes, *w.shape, w.format);
}

void DebugSession::readWatch(DebugWatch& w)
{
    // The size is the shape's own, else the room the symbols give the label, else one unit.
    if (w.shape) {
        // A data label: its bytes, from its address (gdb's parser reads "msg.len" as a member).
        std::uint64_t bytes = w.shape->bytes();
        if (bytes == 0)
            bytes = symbols_.roomOf(w.expression);
        if (bytes == 0)
            bytes = std::uint64_t(w.shape->unit);
        bytes = std::min<std::uint64_t>(bytes, WatchBytes);
        // Only whole units are read: with a unit of 4, a room of 10 bytes gives 8, and a room of 3
        // gives 0, which the next step raises to one unit.
        bytes -= bytes % std::uint64_t(w.shape->unit);
        if (bytes == 0)
            bytes = std::uint64_t(w.shape->unit);
        // A known address avoids gdb's parser altogether; the quoted name is the fallback.
        const std::optional<std::uint64_t> address = symbols_.addressOf(w.expression);
        const std::string at = address ? MiHex(*address) : MiQuote("&" + w.expression);
        send(Purpose::WatchMemory, "-data-read-memory-bytes " + at + " " + std::to_string(bytes), w.id);
        return;
    }
    // Floating ("@"): evaluated again in the frame of each stop.
    if (w.var.empty())
        send(Purpose::WatchCreate, "-var-create - @ " + MiQuote(w.expression), w.id);
}

unsigned DebugSession::onWatchResult(const Pending& pending, const MiRecord& r, bool error, const std::string& message)
{
    switch (pending.purpose) {
    case Purpose::WatchCreate:
    case Purpose::WatchFormat: {
        // For watch requests the pending entry's line field carries the watch's id.
        DebugWatch* w = watch(pending.line);
        if (!w) {
            // Removed before gdb answered.
            if (pending.purpose == Purpose::WatchCreate && !error)
                send(Purpose::Ignore, "-var-delete " + r.results.str("name"));
            return ChangedNothing;
        }
        if (error) {
            // Being marked failed also keeps the next good value from counting as a change. After
            // a failed creation the object name stays empty, so the next readWatch tries again.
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
            // The value in this answer is in gdb's natural format, so it is not shown; the answer
            // to the format request brings the text and reports the change.
            if (w->format != WatchFormat::Natural) {
                send(Purpose::WatchFormat, "-var-set-format " + w->var + " " + varFormat(w->format), w->id);
                return ChangedNothing;
            }
        }
        const std::string value = r.results.str("value");
        // Must come before the fields below are overwritten. A format answer never marks a change,
        // because 255 turning into 0xff is new text for the same value.
        w->changed = pending.purpose == Purpose::WatchCreate && w->read && !w->failed && value != w->gdbValue;
        w->failed = false;
        w->read = true;
        w->gdbValue = value;
        w->value = shownVarValue(*w);
        return ChangedWatches;
    }
    case Purpose::WatchReason: {
        DebugWatch* w = watch(pending.line);
        // The watch may have been read successfully since the reason was asked for; its value then
        // stays.
        if (!w || !w->failed)
            return ChangedNothing;
        w->value = error ? message : r.results.str("value");
        return ChangedWatches;
    }
    case Purpose::WatchUpdate: {
        // The list names only objects with news, so the marks of the stop before are taken off
        // first. Labels get theirs from their own memory answers.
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
                    // Being listed is not enough: the mark needs a different text.
                    w.changed = value != w.gdbValue;
                    w.gdbValue = value;
                    w.value = shownVarValue(w);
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
            bytes = MiMemoryBytes(block.str("contents"));
        }
        // Compared before the new bytes are moved in and before the failure mark is cleared, since
        // both belong to the previous reading.
        w->changed = w->read && !w->failed && bytes != w->bytes;
        w->failed = false;
        w->read = true;
        w->bytes = std::move(bytes);
        // Only after failed is reset, or showWatch would return and leave the old error text.
        showWatch(*w);
        return ChangedWatches;
    }
    default:
        break;
    }
    return ChangedNothing;
}

} // namespace vt
