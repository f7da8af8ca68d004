#pragma once
// What the listing readers of ListingReaders.h share: the line splitting, the numbers and
// bytes of a listing line, an entry as it is read and how it is sized, and the end of a
// read (sizes the next address gives, the lines kept). Internal to the readers.

#include "platform/AsciiCase.h"
#include "toolchain/Listing.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::listing_read {

inline constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Sums and products that stop at kMax rather than wrap.
inline std::uint64_t add(std::uint64_t a, std::uint64_t b) { return a > kMax - b ? kMax : a + b; }
inline std::uint64_t times(std::uint64_t a, std::uint64_t b) { return b != 0 && a > kMax / b ? kMax : a * b; }

// Calls take with each line of text, without its line break (LF or CR LF).
template <class F> void forEachLine(std::string_view text, F&& take)
{
    while (!text.empty()) {
        const std::size_t at = text.find('\n');
        std::string_view line = text.substr(0, at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!take(line))
            return;
        if (at == std::string_view::npos)
            return;
        text.remove_prefix(at + 1);
    }
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHex(char c) { return hexDigit(c) >= 0; }

std::string_view trimRight(std::string_view s);
std::string_view trimLeft(std::string_view s);

// The number a listing line begins with (after blanks) and where it ends.
struct LeadingNumber {
    int value = 0;
    std::size_t end = 0;
};
std::optional<LeadingNumber> leadingNumber(std::string_view line);

// A count as nasm writes it: hexadecimal with "h" (the default), decimal without (-Ld).
std::optional<std::uint64_t> count(std::string_view digits);

// Up to sixteen hexadecimal digits, nothing else.
std::optional<std::uint64_t> hexNumber(std::string_view digits);

// An entry being read, with what its size still depends on.
struct Building {
    ListingEntry entry;
    std::uint64_t shown = 0;    // the bytes the rows show, kept in entry.bytes or not
    std::uint64_t repeat = 1;   // nasm's <rep N>
    bool rept = false;          // yasm's <rept>: repeated, how often the next address says
    std::uint64_t reserve = 0;  // <res N>, "??"
    bool gap = false;           // yasm's <gap>: reserved, how much the next address says
    std::uint64_t binary = 0;   // <bin N>: bytes the listing does not show
    bool anyRelocation = false;
    Relocation open = Relocation::None;  // a relocation's mark not yet closed
    std::size_t lastRowBytes = 0;        // GNU as: the bytes of the entry's last row
    std::size_t rows = 0;                // GNU as: the rows the bytes take
    bool placesSomething() const { return shown > 0 || reserve > 0 || gap || binary > 0 || rept; }
};

// One more shown byte of b, kept while the entry has room.
void addByte(Building& b, char value);

// What the size still needs once an entry's rows are read.
enum class After { Nothing, SizeFromNext };

// Sizes an entry from its rows; After::SizeFromNext when the next address in its section
// must tell.
After finish(Building& b);

// Entries in listing order with what each still needs.
struct Read {
    std::vector<ListingEntry> entries;
    std::vector<After> after;
    std::vector<bool> maybeCut;  // GNU as: the last row was full, so the listing may have left bytes out
};

// For each entry that places something, the address of the next entry in the listing that
// places something in the same section.
std::vector<std::optional<std::uint64_t>> nextAddresses(const std::vector<ListingEntry>& entries);

// The listing of read's entries: sizes from the next address where they wait for one, and
// only the entries of lines that place something.
Listing finishListing(ListingFormat format, Read read);

// The document's lines, without line breaks, by number from 1.
std::vector<std::string_view> sourceLines(std::string_view source);

} // namespace vt::listing_read
