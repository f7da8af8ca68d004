/*
 * Turns a stream of bytes into rows. feed() walks the bytes once and tells a sink when a row
 * begins and which spans go into it; growthBy() gives it a counting sink and append() a storing
 * one, both from the same cursor, so the forecast holds as long as nothing changes in between.
 * append() does not trim: the caller asks rowsOverCaps() and hands the answer to dropFront(). Rows
 * are offsets into one block, so a row ends where the next begins.
 */
#include "ui/ProgramOutput.h"

#include <algorithm>

namespace vt {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A row at its cap still takes the bytes that end the character begun in it.
constexpr std::size_t kLongestSequenceTail = 3;

} // namespace

ProgramOutput::Cursor ProgramOutput::cursor() const
{
    // After a line feed rowBytes still tells the length of the ended row; feed() resets it when
    // the next row begins.
    return {lastOpen_, starts_.empty() ? 0 : bytes_.size() - starts_.back(), lastColumn_};
}

// The one way bytes become rows, for the dry run and for the append alike: the sink hears
// newRow() and put(span).
template <class Sink> void ProgramOutput::feed(std::string_view bytes, Cursor& at, Sink&& sink) const
{
    // A cap of 0 would leave no room for a single byte, and the loops below would never advance.
    const std::size_t cap = std::max<std::size_t>(caps_.rowBytes, 1);
    auto put = [&](std::string_view span) {
        // A row begins with its first span, not at the line feed before it: "a\n" is one row,
        // "a\n\n" two.
        if (!at.open || at.rowBytes >= cap) {
            sink.newRow();
            at.open = true;
            at.rowBytes = 0;
            at.column = 0;
        }
        sink.put(span);
        at.rowBytes += span.size();
        at.column += std::size_t(std::count_if(span.begin(), span.end(), [](char c) { return !IsContinuation(c); }));
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r') {
            ++i;
        } else if (c == '\n') {
            if (!at.open)
                sink.newRow();  // an empty line
            // A full row is still open, so a line feed right after its last byte only ends it and
            // adds no empty row.
            at.open = false;
            at.column = 0;
            ++i;
        } else if (c == '\t') {
            // Blanks to the next multiple of 8; what a full row cannot take goes on in the next.
            for (std::size_t blanks = 8 - at.column % 8; blanks > 0;) {
                // With a cap of 10 and 8 bytes in the row, a tab gives 2 blanks here and 6 in the
                // next row.
                const std::size_t room = at.open && at.rowBytes < cap ? cap - at.rowBytes : cap;
                const std::size_t take = std::min(blanks, room);
                put(std::string_view("        ", take));
                blanks -= take;
            }
            ++i;
        } else if (at.open && at.rowBytes >= cap && IsContinuation(c) && at.rowBytes < cap + kLongestSequenceTail) {
            // The end of a character begun at the end of a full row stays with it.
            sink.put(bytes.substr(i, 1));
            // Past put(), which would begin a new row. The column stays, since the character was
            // counted at its first byte.
            ++at.rowBytes;
            ++i;
        } else {
            const std::size_t end = std::min(bytes.find_first_of("\r\n\t", i), bytes.size());
            const std::size_t room = at.open && at.rowBytes < cap ? cap - at.rowBytes : cap;
            const std::size_t take = std::min(room, end - i);
            put(bytes.substr(i, take));
            i += take;
        }
    }
}

ProgramOutput::Growth ProgramOutput::growthBy(std::string_view bytes) const
{
    struct Probe {
        Growth growth;
        void newRow() { ++growth.addedRows; }
        void put(std::string_view span)
        {
            // Only spans before the first new row land in the row that was last.
            if (growth.addedRows == 0 && !span.empty())
                growth.lastRowGrows = true;
        }
    } probe;
    Cursor at = cursor();
    feed(bytes, at, probe);
    return probe.growth;
}

void ProgramOutput::append(std::string_view bytes)
{
    struct Store {
        ProgramOutput& out;
        void newRow() { out.starts_.push_back(out.bytes_.size()); }
        void put(std::string_view span) { out.bytes_.append(span); }
    } store{*this};
    // Earlier rows cannot have grown, so the longest row is sought from the former last one on.
    const std::size_t firstTouched = starts_.empty() ? 0 : starts_.size() - 1;
    Cursor at = cursor();
    feed(bytes, at, store);
    lastOpen_ = at.open;
    lastColumn_ = at.column;
    for (std::size_t r = firstTouched; r < starts_.size(); ++r)
        longest_ = std::max(longest_, row(r).size());
}

std::size_t ProgramOutput::rowsOverCaps() const
{
    if (starts_.size() <= caps_.rows && bytes_.size() <= caps_.totalBytes)
        return 0;
    // At 10,000 rows this keeps 8,750, so the 10,001st row makes 1,251 go.
    const std::size_t keepRows = caps_.rows - caps_.rows / 8;
    const std::size_t keepBytes = caps_.totalBytes - caps_.totalBytes / 8;
    std::size_t drop = starts_.size() > keepRows ? starts_.size() - keepRows : 0;
    // The difference is what remains once the first drop rows are gone. If even the last row is
    // too long, all rows go.
    while (drop < starts_.size() && bytes_.size() - starts_[drop] > keepBytes)
        ++drop;
    return drop;
}

void ProgramOutput::dropFront(std::size_t rows)
{
    rows = std::min(rows, starts_.size());
    if (rows == 0)
        return;
    if (rows == starts_.size()) {
        clear();
        return;
    }
    // The last row stays, so its open state and column remain valid; longest_ is not lowered.
    const std::size_t cut = starts_[rows];
    bytes_.erase(0, cut);
    starts_.erase(starts_.begin(), starts_.begin() + std::ptrdiff_t(rows));
    for (std::size_t& s : starts_)
        s -= cut;
}

void ProgramOutput::clear()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
    lastOpen_ = false;
    lastColumn_ = 0;
    longest_ = 0;
}

// The view points into bytes_ and is valid only until the next append, dropFront or clear.
std::string_view ProgramOutput::row(std::size_t index) const
{
    if (index >= starts_.size())
        return {};
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : bytes_.size();
    return std::string_view(bytes_).substr(starts_[index], end - starts_[index]);
}

// A long line that was split over several rows gets a line feed at each split.
std::string ProgramOutput::text() const
{
    std::string out;
    out.reserve(bytes_.size() + starts_.size());
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        out += row(i);
        out += '\n';
    }
    return out;
}

} // namespace vt
