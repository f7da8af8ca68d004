/*
 * Answers questions about single document lines from a list of listing entries: the text beside a
 * line, its tooltip and its byte count. The constructor sorts the entries by line once, and each
 * query then finds its line's entries by binary search through entriesOf. The helpers above the
 * class turn addresses, reserved space and relocated bytes into text that the queries put
 * together. Nothing changes the entries after construction, so the queries share no other state
 * and need no order of calls.
 */
#include "toolchain/Listing.h"

#include "localisation/MessageTexts.h"

#include <algorithm>

namespace vt {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(std::string& out, unsigned char byte)
{
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

std::string reservedText(std::uint64_t size)
{
    if (size == 0)
        return "<gap>";  // yasm's word for space whose size its listing does not give
    // One digit at least, so no leading zeros: a size of 80 gives "<res 50h>".
    return "<res " + ListingAddress(size, 1) + "h>";
}

// A byte with its relocation, as the tooltip lists it.
struct Shown {
    unsigned char value;
    Relocation relocation;
};

Relocation relocationAt(const ListingEntry& e, std::size_t i)
{
    // An entry without relocated bytes leaves the vector empty, so an index past its end means
    // None.
    return i < e.relocations.size() ? e.relocations[i] : Relocation::None;
}

// Bytes blank-separated, each relocated run in nasm's marks.
std::string bytesText(const std::vector<Shown>& bytes, std::size_t from, std::size_t count)
{
    std::string out;
    Relocation open = Relocation::None;
    auto close = [&] {
        if (open != Relocation::None)
            out += open == Relocation::Relative ? ")" : "]";
    };
    for (std::size_t i = from; i < std::min(bytes.size(), from + count); ++i) {
        const Relocation r = bytes[i].relocation;
        // The old mark closes before the blank and the new one opens after it, so marks hug their
        // bytes: E8 with four relative zero bytes gives "E8 (00 00 00 00)". Neighbouring bytes of
        // the same kind share one pair of marks.
        if (r != open)
            close();
        if (!out.empty())
            out += ' ';
        if (r != open && r != Relocation::None)
            out += r == Relocation::Relative ? "(" : "[";
        open = r;
        appendHex(out, bytes[i].value);
    }
    close();
    return out;
}

std::vector<Shown> shownBytes(const ListingEntry& e, std::size_t limit)
{
    std::vector<Shown> out;
    for (std::size_t i = 0; i < std::min(limit, e.bytes.size()); ++i)
        out.push_back({static_cast<unsigned char>(e.bytes[i]), relocationAt(e, i)});
    return out;
}

std::string withValues(std::string text, std::initializer_list<std::string> values)
{
    for (const std::string& v : values)
        text = WithFirst(std::move(text), v);
    return text;
}

} // namespace

std::string ListingAddress(std::uint64_t address, int digits)
{
    std::string text;
    // Digits go in front, lowest first, so 0x1A gives "1A", padded to "0000001A" for eight digits.
    // Address 0 skips the loop and gets its digits from the padding alone, which is why at least
    // one is asked for.
    for (std::uint64_t v = address; v != 0; v >>= 4)
        text.insert(text.begin(), kHex[v & 15]);
    const std::size_t least = std::size_t(std::max(digits, 1));
    if (text.size() < least)
        text.insert(0, least - text.size(), '0');
    return text;
}

Listing::Listing(ListingFormat format, std::vector<ListingEntry> entries) : format_(format), entries_(std::move(entries))
{
    // The sort must be stable: entries of one line keep the listing's order, which decides the
    // first address shown and the order of the tooltip's rows. The binary searches in entriesOf
    // and the duplicate test in lines() rely on the order by line.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ListingEntry& a, const ListingEntry& b) { return a.line < b.line; });
}

Listing::Range Listing::entriesOf(int line) const
{
    const auto begin = std::lower_bound(entries_.begin(), entries_.end(), line,
                                        [](const ListingEntry& e, int l) { return e.line < l; });
    const auto end =
        std::upper_bound(begin, entries_.end(), line, [](int l, const ListingEntry& e) { return l < e.line; });
    return {begin, end};
}

std::vector<int> Listing::lines() const
{
    std::vector<int> result;
    for (const ListingEntry& e : entries_)
        if (result.empty() || result.back() != e.line)
            result.push_back(e.line);
    return result;
}

std::uint64_t Listing::bytes(int line) const
{
    std::uint64_t total = 0;
    const Range r = entriesOf(line);
    for (auto e = r.begin; e != r.end; ++e)
        if (!e->reserved)
            total += e->size;
    return total;
}

std::string Listing::text(int line, int maxBytes, int addressDigits) const
{
    const Range r = entriesOf(line);
    const auto placed = std::find_if(r.begin, r.end, [](const ListingEntry& e) { return e.places(); });
    if (placed == r.end)
        return {};
    // This blank and the one before each byte make the two blanks after the address.
    std::string out = ListingAddress(*placed->address, addressDigits) + " ";
    const std::size_t limit = std::size_t(std::max(maxBytes, 0));
    std::size_t shown = 0;
    bool more = false;
    bool anyContent = false;
    for (auto e = placed; e != r.end; ++e) {
        if (e->reserved || e->size == 0)
            continue;
        anyContent = true;
        for (std::uint64_t i = 0; i < e->size; ++i) {
            // Tested before a byte is added, so "+" appears only when a further byte exists: with
            // a limit of 6, six bytes show without it and a seventh sets it. Stopping here also
            // keeps a huge size from being walked through.
            if (shown == limit) {
                more = true;
                break;
            }
            out += ' ';
            if (i < e->bytes.size())
                appendHex(out, static_cast<unsigned char>(e->bytes[std::size_t(i)]));
            else
                out += "??";  // a value the listing does not show
            ++shown;
        }
        if (more)
            break;
    }
    // Reached with nothing but reserved or empty entries; the size shown is that of the first
    // placed one, not a sum.
    if (!anyContent)
        return out + " " + reservedText(placed->size);
    if (more)
        out += '+';
    return out;
}

std::string Listing::tooltip(int line, const MessageTexts& texts) const
{
    const Range r = entriesOf(line);
    std::string out;
    auto newLine = [&out] {
        if (!out.empty())
            out += '\n';
    };
    // Per run of entries in one section: where, how much, and the bytes.
    bool rows = false;
    int placedEntries = 0;
    for (auto run = r.begin; run != r.end;) {
        auto end = run;
        std::uint64_t content = 0, reserved = 0, notInListing = 0;
        std::optional<std::uint64_t> first;
        std::vector<Shown> bytes;
        std::size_t listed = 0;
        // A run holds neighbouring entries of one section; a section the line comes back to later
        // starts a new run with its own heading. Entries without an address add no bytes, but
        // their depth still asks for the rows below.
        for (; end != r.end && end->section == run->section; ++end) {
            rows = rows || end->depth > 0;
            if (!end->address)
                continue;
            ++placedEntries;
            if (!first)
                first = end->address;
            if (end->reserved) {
                reserved += end->size;
                continue;
            }
            content += end->size;
            listed += end->bytes.size();
            // Sizes can exceed the bytes kept. An entry of 10000 bytes with 4096 kept adds 5904
            // here, and as the tooltip shows 128 of them, the line for more bytes says 3968.
            notInListing += end->size - std::min<std::uint64_t>(end->size, end->bytes.size());
            const std::vector<Shown> more = shownBytes(*end, kTooltipBytes - std::min(kTooltipBytes, bytes.size()));
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
        if (first) {
            const std::string address = ListingAddress(*first);
            // A reservation of size 0 still gets this heading, with a count of 0, so the address
            // is not lost.
            if (content > 0 || reserved == 0) {
                newLine();
                out += withValues(texts.listingSection, {run->section, address, std::to_string(content)});
                for (std::size_t at = 0; at < bytes.size(); at += 16)
                    out += "\n" + bytesText(bytes, at, 16);
                if (listed > bytes.size()) {
                    newLine();
                    out += WithFirst(texts.listingMoreBytes, std::to_string(listed - bytes.size()));
                }
                if (notInListing > 0) {
                    newLine();
                    out += WithFirst(texts.listingNotInListing, std::to_string(notInListing));
                }
            }
            if (reserved > 0) {
                newLine();
                out += withValues(texts.listingReserved, {run->section, address, std::to_string(reserved)});
            }
        }
        run = end;
    }
    // The lines of the expansion, or of several entries, as the listing has them.
    if (!rows && placedEntries < 2)
        return out;
    std::size_t width = 8;
    for (auto e = r.begin; e != r.end; ++e)
        if (e->address)
            width = std::max(width, ListingAddress(*e->address).size());
    // Together with newLine before the first row, this leaves an empty line between the summary
    // and the rows.
    if (!out.empty())
        out += '\n';
    for (auto e = r.begin; e != r.end; ++e) {
        newLine();
        std::string row = e->address ? ListingAddress(*e->address) : std::string();
        // Rows without an address are padded to the same width, so the columns stay aligned.
        row.resize(width, ' ');
        row += "  ";
        std::string data;
        if (e->reserved && e->address)
            data = reservedText(e->size);
        else if (e->address) {
            data = bytesText(shownBytes(*e, 8), 0, 8);
            // Compares the size, not the bytes kept, so "+" also marks bytes the listing does not
            // show.
            if (e->size > 8)
                data += '+';
        }
        // Eight bytes with their blanks take 23 characters, which leaves room for marks and "+";
        // longer data is kept whole and pushes the text right.
        data.resize(std::max<std::size_t>(data.size(), 28), ' ');
        row += data;
        row += e->text;
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        out += row;
    }
    return out;
}

} // namespace vt
