#include "toolchain/ListingReadersCommon.h"

#include "base/Text.h"

#include <algorithm>
#include <map>

namespace vt::listing_read {

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

std::optional<LeadingNumber> leadingNumber(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    const std::size_t start = i;
    int value = 0;
    for (; i < line.size() && isDigit(line[i]); ++i) {
        if (i - start >= 9)
            return std::nullopt;
        value = value * 10 + (line[i] - '0');
    }
    if (i == start || value == 0)
        return std::nullopt;
    return LeadingNumber{value, i};
}

std::optional<std::uint64_t> count(std::string_view digits)
{
    digits = TrimBlanks(digits);
    const bool hex = !digits.empty() && (digits.back() == 'h' || digits.back() == 'H');
    if (hex)
        digits.remove_suffix(1);
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int d = hex ? hexDigit(c) : isDigit(c) ? c - '0' : -1;
        if (d < 0)
            return std::nullopt;
        value = add(times(value, hex ? 16 : 10), std::uint64_t(d));
    }
    return value;
}

std::optional<std::uint64_t> hexNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + std::uint64_t(d);
    }
    return value;
}

void addByte(Building& b, char value)
{
    ++b.shown;
    if (b.entry.bytes.size() >= kMaxEntryBytes)
        return;
    b.entry.bytes += value;
    b.entry.relocations.push_back(b.open);
    b.anyRelocation = b.anyRelocation || b.open != Relocation::None;
}

namespace {

void placeNothing(ListingEntry& e)
{
    e.bytes.clear();
    e.relocations.clear();
    e.size = 0;
    e.reserved = false;
}

// The entry's bytes once more, up to copies times, as long as it keeps at most upTo of them.
void repeatBytes(ListingEntry& e, std::uint64_t copies, std::uint64_t upTo)
{
    const std::string copy = e.bytes;
    const std::vector<Relocation> marks = e.relocations;
    for (std::uint64_t r = 0; !copy.empty() && r < copies && e.bytes.size() + copy.size() <= upTo; ++r) {
        e.bytes += copy;
        e.relocations.insert(e.relocations.end(), marks.begin(), marks.end());
    }
}

} // namespace

After finish(Building& b)
{
    ListingEntry& e = b.entry;
    if (!b.anyRelocation)
        e.relocations.clear();
    if (b.repeat == 0) {
        // Repeated no times: nothing placed (nasm writes no such line; a hostile listing may).
        placeNothing(e);
        return After::Nothing;
    }
    // The shown bytes once more for every repetition, as far as they are kept.
    repeatBytes(e, b.repeat - 1, kMaxEntryBytes);
    const std::uint64_t content = add(times(b.shown, b.repeat), b.binary);
    if (content > 0 || b.rept) {
        e.size = content;
        e.reserved = false;
        return b.rept ? After::SizeFromNext : After::Nothing;
    }
    e.reserved = true;
    e.size = times(b.reserve, b.repeat);
    return b.gap ? After::SizeFromNext : After::Nothing;
}

std::vector<std::optional<std::uint64_t>> nextAddresses(const std::vector<ListingEntry>& entries)
{
    std::vector<std::optional<std::uint64_t>> next(entries.size());
    std::map<std::string, std::uint64_t> seen;
    for (std::size_t i = entries.size(); i-- > 0;) {
        const ListingEntry& e = entries[i];
        if (!e.address)
            continue;
        if (const auto it = seen.find(e.section); it != seen.end())
            next[i] = it->second;
        seen[e.section] = *e.address;
    }
    return next;
}

namespace {

// Sizes that the listing leaves to the next address: yasm's <rept> and <gap>, GNU as's cut
// data. A repeated entry takes its bytes once more for each repetition that fits.
void sizeFromNext(Read& read)
{
    const auto next = nextAddresses(read.entries);
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        ListingEntry& e = read.entries[i];
        const bool cut = i < read.maybeCut.size() && read.maybeCut[i];
        if (read.after[i] != After::SizeFromNext && !cut)
            continue;
        if (!next[i] || *next[i] < *e.address)
            continue;
        const std::uint64_t room = *next[i] - *e.address;
        if (room == 0 && read.after[i] == After::SizeFromNext) {
            // yasm's "times 0": the next line is at the same address.
            placeNothing(e);
            continue;
        }
        if (read.after[i] == After::SizeFromNext && !e.reserved && !e.bytes.empty() && room % e.bytes.size() == 0)
            repeatBytes(e, kMax, std::min<std::uint64_t>(room, kMaxEntryBytes));
        if (room > e.size)
            e.size = room;
    }
}

} // namespace

Listing finishListing(ListingFormat format, Read read)
{
    sizeFromNext(read);
    // Lines of an expansion that places nothing are kept for the lines that place something,
    // whose tooltips show them.
    std::vector<int> placing;
    for (const ListingEntry& e : read.entries)
        if (e.line > 0 && e.places())
            placing.push_back(e.line);
    std::sort(placing.begin(), placing.end());
    std::vector<ListingEntry> kept;
    kept.reserve(read.entries.size());
    for (ListingEntry& e : read.entries) {
        if (e.line <= 0 || !std::binary_search(placing.begin(), placing.end(), e.line))
            continue;
        if (e.address ? e.places() : (e.depth > 0 && !e.text.empty()))
            kept.push_back(std::move(e));
    }
    return Listing(format, std::move(kept));
}

std::vector<std::string_view> sourceLines(std::string_view source)
{
    std::vector<std::string_view> lines;
    forEachLine(source, [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

} // namespace vt::listing_read
