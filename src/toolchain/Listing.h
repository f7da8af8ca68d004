#pragma once
// The listing of a build: what the assembler put where, read from the listing file it wrote,
// each entry mapped to the line of the document it belongs to. A macro call, an included file
// and a line that a repetition expands belong to the document's line that made them, with
// the lines of their expansion as entries of that line.
//
// The window asks per line of the document: the text beside the line (its address and first
// bytes), the tooltip (every byte, the section, the expanded lines as the listing has them)
// and the number of bytes, for a count over a selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

struct MessageTexts;

// Which assembler wrote the listing; each has its own format.
enum class ListingFormat : std::uint8_t { None, Nasm, Yasm, Gas };

// A byte whose value the linker fills in: nasm writes relative ones in parentheses and
// absolute ones in brackets; the value shown is the assembler's, before linking.
enum class Relocation : std::uint8_t { None, Relative, Absolute };

// One line of the listing that placed something, or, in a macro's expansion or an included
// file of a line that placed something, any line (so that the tooltip shows the expansion as
// the listing has it).
struct ListingEntry {
    int line = 0;   // the document's line it belongs to, from 1
    int depth = 0;  // 0: the document's own line; 1 and more: a line of an expansion or an included file
    std::string section;                 // as the source names it (".text")
    std::optional<std::uint64_t> address;  // the offset in the section; none for a line that places nothing
    std::uint64_t size = 0;              // the bytes the line places (or reserves)
    // The values as the listing shows them, at most kMaxEntryBytes of them; fewer than size
    // when the listing shows no more (included binaries, GNU as's long data).
    std::string bytes;
    std::vector<Relocation> relocations;  // one per byte of bytes; empty when none is relocated
    // Space without contents (resb, reserve in .bss): size counts it, bytes stays empty.
    bool reserved = false;
    // For depth 1 and more: the line's text as the listing has it, with its nesting mark
    // ("<1>  mov edi, %1", ">  movl $1,%eax"). Empty for the document's own lines.
    std::string text;

    // Whether the line places something: bytes, or reserved space (of any size).
    bool places() const { return address && (size > 0 || reserved); }

    bool operator==(const ListingEntry&) const = default;
};

// Bytes kept per entry: "times 1000000 db 0" keeps its size, not a megabyte of zeros.
inline constexpr std::size_t kMaxEntryBytes = 4096;
// Bytes beside a line before "+" says there are more.
inline constexpr int kGutterBytes = 6;
// Digits of an address beside a line, unless a narrow editor has no room for them.
inline constexpr int kAddressDigits = 8;
// Bytes the tooltip shows, 16 a row, before it says how many more there are.
inline constexpr std::size_t kTooltipBytes = 128;

class Listing {
public:
    Listing() = default;
    // The entries in the order the listing has them.
    Listing(ListingFormat format, std::vector<ListingEntry> entries);

    ListingFormat format() const { return format_; }
    bool empty() const { return entries_.empty(); }
    // By line of the document, in the listing's order within a line.
    const std::vector<ListingEntry>& entries() const { return entries_; }

    // The document's lines that placed something, in ascending order.
    std::vector<int> lines() const;
    // The bytes a line of the document placed, reserved space not counted; 0 for a line
    // without entries.
    std::uint64_t bytes(int line) const;
    // The text beside a line: the first address, two blanks, the first bytes with "+" when
    // there are more ("0000001A  B8 3C 00 00 00"); reserved space as "<res 50h>". Empty for a
    // line that placed nothing.
    // The address takes addressDigits digits, more when it needs them.
    std::string text(int line, int maxBytes = kGutterBytes, int addressDigits = kAddressDigits) const;
    // The tooltip of a line, as plain text: per section the address, the size and the bytes
    // (relocated ones as nasm writes them, in parentheses or brackets); then, for a macro
    // call, an included file or several entries, one row per line of the listing. Empty for
    // a line without entries.
    std::string tooltip(int line, const MessageTexts& texts) const;

private:
    struct Range {
        std::vector<ListingEntry>::const_iterator begin, end;
    };
    Range entriesOf(int line) const;

    ListingFormat format_ = ListingFormat::None;
    std::vector<ListingEntry> entries_;
};

// An address as the listing shows it: eight hexadecimal digits (or as many as asked for), more
// when it needs them.
std::string ListingAddress(std::uint64_t address, int digits = kAddressDigits);

} // namespace vt
