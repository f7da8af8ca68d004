#include "toolchain/ListingReaders.h"

#include "platform/AsciiCase.h"
#include "toolchain/ListingSections.h"

#include <algorithm>
#include <limits>
#include <map>

namespace vt {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

std::uint64_t add(std::uint64_t a, std::uint64_t b) { return a > kMax - b ? kMax : a + b; }
std::uint64_t times(std::uint64_t a, std::uint64_t b) { return b != 0 && a > kMax / b ? kMax : a * b; }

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return hexDigit(c) >= 0; }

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

// The number a listing line begins with (after blanks) and where it ends.
struct LeadingNumber {
    int value = 0;
    std::size_t end = 0;
};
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

// A count as nasm writes it: hexadecimal with "h" (the default), decimal without (-Ld).
std::optional<std::uint64_t> count(std::string_view digits)
{
    digits = trimLeft(trimRight(digits));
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

void addByte(Building& b, char value)
{
    ++b.shown;
    if (b.entry.bytes.size() >= kMaxEntryBytes)
        return;
    b.entry.bytes += value;
    b.entry.relocations.push_back(b.open);
    b.anyRelocation = b.anyRelocation || b.open != Relocation::None;
}

// What the size still needs once an entry's rows are read.
enum class After { Nothing, SizeFromNext };

// Sizes an entry from its rows; After::SizeFromNext when the next address in its section
// must tell.
After finish(Building& b)
{
    ListingEntry& e = b.entry;
    if (!b.anyRelocation)
        e.relocations.clear();
    if (b.repeat == 0) {
        // Repeated no times: nothing placed (nasm writes no such line; a hostile listing may).
        e.bytes.clear();
        e.relocations.clear();
        e.size = 0;
        e.reserved = false;
        return After::Nothing;
    }
    if (b.repeat > 1 && !e.bytes.empty()) {
        // The shown bytes once more for every repetition, as far as they are kept.
        const std::string copy = e.bytes;
        const std::vector<Relocation> marks = e.relocations;
        for (std::uint64_t r = 1; r < b.repeat && e.bytes.size() + copy.size() <= kMaxEntryBytes; ++r) {
            e.bytes += copy;
            e.relocations.insert(e.relocations.end(), marks.begin(), marks.end());
        }
    }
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

// Entries in listing order with what each still needs.
struct Read {
    std::vector<ListingEntry> entries;
    std::vector<After> after;
    std::vector<bool> maybeCut;  // GNU as: the last row was full, so the listing may have left bytes out
};

// For each entry that places something, the address of the next entry in the listing that
// places something in the same section.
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
            e.bytes.clear();
            e.relocations.clear();
            e.size = 0;
            e.reserved = false;
            continue;
        }
        if (read.after[i] == After::SizeFromNext && !e.reserved && !e.bytes.empty() && room % e.bytes.size() == 0) {
            const std::string copy = e.bytes;
            const std::vector<Relocation> marks = e.relocations;
            while (e.bytes.size() + copy.size() <= std::min<std::uint64_t>(room, kMaxEntryBytes)) {
                e.bytes += copy;
                e.relocations.insert(e.relocations.end(), marks.begin(), marks.end());
            }
        }
        if (room > e.size)
            e.size = room;
    }
}

Listing finishListing(ListingFormat format, Read read)
{
    sizeFromNext(read);
    // Lines of an expansion that places nothing are kept for the lines that place something,
    // whose tooltips show them.
    std::vector<int> placing;
    for (const ListingEntry& e : read.entries)
        if (e.line > 0 && e.address && (e.size > 0 || e.reserved))
            placing.push_back(e.line);
    std::sort(placing.begin(), placing.end());
    std::vector<ListingEntry> kept;
    kept.reserve(read.entries.size());
    for (ListingEntry& e : read.entries) {
        if (e.line <= 0 || !std::binary_search(placing.begin(), placing.end(), e.line))
            continue;
        if (e.address ? (e.size > 0 || e.reserved) : (e.depth > 0 && !e.text.empty()))
            kept.push_back(std::move(e));
    }
    return Listing(format, std::move(kept));
}

// ---- nasm and yasm ----------------------------------------------------------------------

// One line of a nasm or yasm listing.
struct NasmRow {
    int number = 0;
    std::optional<std::uint64_t> address;
    std::size_t dataStart = 0;
    std::string_view line;
    std::size_t textColumn = 0;  // where the text starts when the data leave room
};

// The layout shared by nasm and yasm: the line number right-aligned in six columns, a blank,
// eight hexadecimal digits of address (or blanks), a blank, the data; the text at a fixed
// column, textOffset after the end of the number.
std::optional<NasmRow> nasmRow(std::string_view line, std::size_t textOffset)
{
    const auto number = leadingNumber(line);
    if (!number)
        return std::nullopt;
    NasmRow row;
    row.number = number->value;
    row.line = line;
    std::size_t i = number->end;
    if (i == line.size()) {
        row.dataStart = row.textColumn = i;
        return row;
    }
    if (line[i] != ' ')
        return std::nullopt;
    ++i;
    std::size_t hex = 0;
    while (i + hex < line.size() && isHex(line[i + hex]) && hex < 16)
        ++hex;
    std::size_t shift = 0;
    if (hex >= 8) {
        row.address = hexNumber(line.substr(i, hex));
        shift = hex - 8;
    } else if (line.substr(i, 8).find_first_not_of(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    row.dataStart = std::min(line.size(), i + 9 + shift);
    row.textColumn = std::min(line.size(), number->end + textOffset + shift);
    return row;
}

// Reads a row's data into b (which may hold earlier rows of the same entry); the index after
// the data, and whether the next row goes on with them ("-").
struct DataEnd {
    std::size_t end = 0;
    bool continues = false;
    bool valid = true;  // false: no data (a warning's asterisks, text)
};
DataEnd readNasmData(std::string_view line, std::size_t i, Building& b)
{
    DataEnd d;
    const std::size_t start = i;
    while (i < line.size()) {
        const char c = line[i];
        if (isHex(c) && i + 1 < line.size() && isHex(line[i + 1])) {
            addByte(b, char(hexDigit(c) * 16 + hexDigit(line[i + 1])));
            i += 2;
        } else if (c == '(' || c == '[') {
            b.open = c == '(' ? Relocation::Relative : Relocation::Absolute;
            ++i;
        } else if (c == ')' || c == ']') {
            b.open = Relocation::None;
            ++i;
        } else if (c == '?') {
            std::size_t n = 0;
            while (i + n < line.size() && line[i + n] == '?')
                ++n;
            b.reserve = add(b.reserve, (n + 1) / 2);
            i += n;
        } else if (c == '<') {
            const std::size_t close = line.find('>', i);
            if (close == std::string_view::npos)
                break;
            const std::string_view tag = line.substr(i + 1, close - i - 1);
            if (tag == "rept")
                b.rept = true;
            else if (tag == "gap")
                b.gap = true;
            else if (tag.substr(0, 4) == "rep " && count(tag.substr(4)))
                b.repeat = *count(tag.substr(4));
            else if (tag.substr(0, 4) == "res " && count(tag.substr(4)))
                b.reserve = add(b.reserve, *count(tag.substr(4)));
            else if (tag.substr(0, 4) == "bin " && count(tag.substr(4)))
                b.binary = add(b.binary, *count(tag.substr(4)));
            else
                break;
            i = close + 1;
        } else if (c == '-' && (i + 1 == line.size() || line[i + 1] == ' ')) {
            d.continues = true;
            ++i;
            break;
        } else {
            break;
        }
    }
    d.end = i;
    // Anything but blanks right after the data means the column held no data.
    d.valid = i == line.size() || line[i] == ' ' || i == start;
    return d;
}

bool firstWordIs(std::string_view text, std::string_view word)
{
    text = trimLeft(text);
    if (!text.empty() && text.front() == '[')
        text.remove_prefix(1);
    std::size_t n = 0;
    while (n < text.size() && text[n] != ' ' && text[n] != '\t' && text[n] != ']' && text[n] != ';')
        ++n;
    return iequals(text.substr(0, n), word);
}

// The text of a nasm row, and its depth from the "<N>" before it.
struct NasmText {
    std::string_view shown;      // with the mark, as the listing has it
    std::string_view statement;  // without
    int depth = 0;
};
NasmText nasmText(const NasmRow& row, std::size_t dataEnd)
{
    const std::string_view line = row.line;
    NasmText t;
    std::size_t p = dataEnd;
    while (p < line.size() && line[p] == ' ')
        ++p;
    if (p < line.size() && p < row.textColumn && line[p] == '<') {
        std::size_t q = p + 1;
        int depth = 0;
        while (q < line.size() && isDigit(line[q]) && depth < 100000)
            depth = depth * 10 + (line[q++] - '0');
        if (q > p + 1 && q < line.size() && line[q] == '>') {
            t.depth = depth;
            t.shown = trimRight(line.substr(p));
            t.statement = line.substr(std::min(line.size(), q + 2));
            return t;
        }
    }
    const std::size_t from = std::max(row.textColumn, std::min(line.size(), dataEnd + 1));
    t.statement = line.substr(std::min(from, line.size()));
    t.shown = trimRight(t.statement);
    return t;
}

// The document's line for each depth of nasm's expansions: an expansion's lines count as
// the line that opened it, but for a %rep's, which are lines of the same file as %endrep's.
class NasmFrames {
public:
    // The document's line that a row at depth with number belongs to (0: none known).
    int owner(int depth, int number, bool endrep)
    {
        depth = std::clamp(depth, 0, 100000);
        if (depth == 0) {
            frames_.assign(1, Frame{true, 0, number, endrep, true});
            return number;
        }
        if (frames_.empty())
            frames_.assign(1, Frame{true, 0, 0, false, false});
        if (std::size_t(depth) >= frames_.size()) {
            // Deeper: each new depth opened by the last row of the one above.
            while (frames_.size() <= std::size_t(depth) && frames_.size() < kMaxDepth) {
                const Frame& parent = frames_.back();
                Frame f;
                f.documentLines = parent.hasLast && parent.lastEndrep && parent.documentLines;
                f.owner = parent.hasLast ? parent.lastOwner : parent.owner;
                frames_.push_back(f);
            }
        } else {
            frames_.resize(std::size_t(depth) + 1);
        }
        Frame& f = frames_.back();
        const int line = f.documentLines ? number : f.owner;
        f.lastOwner = line;
        f.lastEndrep = endrep;
        f.hasLast = true;
        return line;
    }

private:
    static constexpr std::size_t kMaxDepth = 1024;
    struct Frame {
        bool documentLines = false;  // the rows' numbers are the document's lines
        int owner = 0;               // else the document's line they belong to
        int lastOwner = 0;
        bool lastEndrep = false;
        bool hasLast = false;
    };
    std::vector<Frame> frames_;
};

// Where a row of nasm's or yasm's goes, as the format's own rules say.
struct Placement {
    bool row = true;             // false: the row is no line of the source (yasm's %line)
    int line = 0;                // the document's line
    int depth = 0;
    bool waits = false;          // the line is known only later (yasm's included files)
    std::optional<int> settle;   // the line of the entries that wait
};

// Reads nasm's and yasm's rows into entries; place says where each new row goes. Entries
// that wait for their line are listed in waiting.
template <class Place>
Read readNasmFamily(std::string_view listing, std::size_t textOffset, bool nasmMarks, std::vector<std::size_t>& waiting,
                    Place&& place)
{
    Read read;
    ListingSections sections(ListingSections::Dialect::Nasm);
    std::optional<Building> building;
    int buildingNumber = 0;
    auto flush = [&] {
        if (!building)
            return;
        read.after.push_back(finish(*building));
        read.entries.push_back(std::move(building->entry));
        building.reset();
    };
    forEachLine(listing, [&](std::string_view line) {
        const auto row = nasmRow(line, textOffset);
        if (!row)
            return true;
        // The rest of an entry's bytes, after a "-".
        if (building && building->entry.address && (!nasmMarks || row->number == buildingNumber)) {
            const DataEnd d = readNasmData(line, row->dataStart, *building);
            if (d.continues)
                return true;
            flush();
            return true;
        }
        flush();
        Building b;
        const DataEnd d = readNasmData(line, row->dataStart, b);
        if (!d.valid && row->dataStart < line.size() && line[row->dataStart] == '*')
            return true;  // a warning under its line
        const NasmText text = nasmText(*row, d.valid ? d.end : row->dataStart);
        const Placement where = place(*row, text);
        if (where.settle) {
            for (const std::size_t i : waiting)
                read.entries[i].line = *where.settle;
            waiting.clear();
        }
        if (!where.row)
            return true;
        sections.observe(text.statement);
        const bool places = d.valid && row->address && b.placesSomething();
        if (places)
            sections.placed();
        if (!places && where.depth == 0)
            return true;
        b.entry.line = where.line;
        b.entry.depth = where.depth;
        if (where.waits)
            waiting.push_back(read.entries.size());
        b.entry.section = sections.current();
        if (where.depth > 0)
            b.entry.text = std::string(nasmMarks ? text.shown : trimRight(text.statement));
        if (!places) {
            // A line of an expansion that places nothing, for the tooltip.
            ListingEntry e;
            e.line = b.entry.line;
            e.depth = b.entry.depth;
            e.section = std::move(b.entry.section);
            e.text = std::move(b.entry.text);
            read.after.push_back(After::Nothing);
            read.entries.push_back(std::move(e));
            return true;
        }
        b.entry.address = row->address;
        building = std::move(b);
        buildingNumber = row->number;
        if (!d.continues)
            flush();
        return true;
    });
    flush();
    read.maybeCut.assign(read.entries.size(), false);
    return read;
}

// ---- GNU as -----------------------------------------------------------------------------

// Whether the statement is GNU as's .include.
bool isGasInclude(std::string_view text)
{
    text = trimLeft(text);
    while (!text.empty() && text.front() == '>')
        text = trimLeft(text.substr(1));
    return text.substr(0, 8) == ".include" && (text.size() == 8 || text[8] == ' ' || text[8] == '\t' || text[8] == '"');
}

// A listing's text of line number n is the document's line n: the same, or its start where
// as cut a long line (at 99 characters by default, or as --listing-rhs-width says).
bool documentLine(const std::vector<std::string_view>& doc, int n, std::string_view text)
{
    if (n < 1 || std::size_t(n) > doc.size())
        return false;
    const std::string_view line = doc[std::size_t(n - 1)];
    if (text == line)
        return true;
    constexpr std::size_t kShortestCut = 40;
    return text.size() >= kShortestCut && text.size() < line.size() && line.substr(0, text.size()) == text;
}

// The document's lines, without line breaks, by number from 1.
std::vector<std::string_view> sourceLines(std::string_view source)
{
    std::vector<std::string_view> lines;
    forEachLine(source, [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

// A line of nasm's syntax as yasm's preprocessed listing writes it: without its comment,
// blanks run together, none at either end.
std::string normalised(std::string_view line)
{
    std::string out;
    char quote = 0;
    bool blank = false;
    for (const char c : line) {
        if (quote == 0 && c == ';')
            break;
        if (quote == 0 && (c == ' ' || c == '\t')) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
        if (quote == 0 && (c == '\'' || c == '"' || c == '`'))
            quote = c;
        else if (c == quote)
            quote = 0;
    }
    return out;
}

} // namespace

Listing ReadNasmListing(std::string_view listing)
{
    NasmFrames frames;
    std::vector<std::size_t> waiting;
    Read read = readNasmFamily(listing, 34, true, waiting, [&frames](const NasmRow& row, const NasmText& text) {
        Placement where;
        where.depth = text.depth;
        where.line = frames.owner(text.depth, row.number, firstWordIs(text.statement, "%endrep"));
        return where;
    });
    return finishListing(ListingFormat::Nasm, std::move(read));
}

Listing ReadYasmListing(std::string_view listing, std::string_view source)
{
    const std::vector<std::string_view> doc = sourceLines(source);
    // yasm's %line directives now and then count a line that made no row (the end of an
    // istruc), so the rows after them would stand one line too early: a row whose text is
    // that of a document line close by takes that line, and the rows after it follow.
    // A row that is not the text of its line (or of one close by) is part of an expansion:
    // the macro's first lines come before any %line says so.
    struct Synced {
        int line;
        bool own;
    };
    auto resync = [&doc](int line, std::string_view text) {
        const std::string row = normalised(text);
        if (row.empty() || doc.empty())
            return Synced{line, true};
        auto matches = [&](int n) {
            return n >= 1 && std::size_t(n) <= doc.size() && normalised(doc[std::size_t(n - 1)]) == row;
        };
        for (const int d : {0, 1, -1, 2, -2, 3, -3})
            if (matches(line + d))
                return Synced{line + d, true};
        return Synced{line, false};
    };
    // Which line of which file the next row is.
    std::optional<std::string> mainFile;
    bool inMain = true;
    bool mapped = false;
    int nextLine = 0;
    int increment = 1;
    int lastMainLine = 0;
    int lastCounted = 0;  // the line the last row of the document had by the count
    int lastLine = 0;     // and the line it was given
    std::vector<std::size_t> waiting;
    Read read = readNasmFamily(listing, 33, false, waiting, [&](const NasmRow& row, const NasmText& text) {
        Placement where;
        const std::string_view statement = trimLeft(text.statement);
        if (statement.substr(0, 6) == "%line ") {
            where.row = false;
            const std::string_view rest = statement.substr(6);
            const std::size_t plus = rest.find('+');
            const std::size_t blank = rest.find(' ');
            if (plus == std::string_view::npos || blank == std::string_view::npos || plus > blank)
                return where;
            const auto line = count(rest.substr(0, plus));
            const auto step = count(rest.substr(plus + 1, blank - plus - 1));
            if (!line || !step || *line > 100'000'000 || *step > 1000)
                return where;
            const std::string file(trimRight(rest.substr(blank + 1)));
            if (!mainFile)
                mainFile = file;
            inMain = file == *mainFile;
            // A %line that names the line of the row before goes on where that row was put.
            nextLine = inMain && int(*line) == lastCounted ? lastLine : int(*line);
            increment = int(*step);
            mapped = true;
            // Back in the document: an included file's lines belong to the %include before.
            if (inMain)
                where.settle = std::max(1, nextLine - 1);
            return where;
        }
        int line = mapped ? nextLine : row.number;
        const int counted = line;
        bool own = true;
        if (mapped && inMain && increment == 1) {
            const Synced synced = resync(line, text.statement);
            line = synced.line;
            own = synced.own;
        }
        nextLine = std::min(line + increment, 100'000'000);
        where.depth = inMain && increment != 0 && own ? 0 : 1;
        if (inMain) {
            lastCounted = mapped ? counted : line;
            lastLine = line;
            where.line = line;
            lastMainLine = std::max(lastMainLine, line);
        } else {
            where.waits = true;
        }
        return where;
    });
    // An %include on the document's last line: its file's lines belong to the line after
    // the last one seen.
    for (const std::size_t i : waiting)
        read.entries[i].line = lastMainLine + 1;
    return finishListing(ListingFormat::Yasm, std::move(read));
}

Listing ReadGasListing(std::string_view listing, std::string_view source)
{
    const std::vector<std::string_view> doc = sourceLines(source);
    Read read;
    std::vector<std::pair<std::size_t, std::size_t>> rowsOf;  // per entry: its rows, the bytes of its last
    std::size_t mostRows = 0;
    ListingSections sections(ListingSections::Dialect::Gas);
    std::optional<Building> building;
    int buildingNumber = 0;
    std::size_t widestRow = 0;
    bool inInclude = false;
    int includeLine = 0;
    int skip = 0;
    auto flush = [&] {
        if (!building)
            return;
        read.after.push_back(finish(*building));
        rowsOf.emplace_back(building->rows, building->lastRowBytes);
        mostRows = std::max(mostRows, building->rows);
        read.entries.push_back(std::move(building->entry));
        building.reset();
    };
    // Hexadecimal words into b; false when a word is none.
    auto readWords = [](std::string_view words, Building& b) {
        std::size_t n = 0;
        for (std::string_view rest = trimLeft(words); !rest.empty(); rest = trimLeft(rest)) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            const std::string_view w = rest.substr(0, end);
            if (w.size() % 2 != 0 || !std::all_of(w.begin(), w.end(), isHex))
                return std::optional<std::size_t>();
            for (std::size_t i = 0; i < w.size(); i += 2, ++n)
                addByte(b, char(hexDigit(w[i]) * 16 + hexDigit(w[i + 1])));
            rest.remove_prefix(end);
        }
        return std::optional<std::size_t>(n);
    };
    forEachLine(listing, [&](std::string_view line) {
        if (skip > 0) {
            --skip;
            return true;
        }
        // A page header with its title and subtitle lines.
        if (line.substr(0, 1) == "\f" || line.substr(0, 11) == "GAS LISTING") {
            skip = 2;
            return true;
        }
        // The symbol tables after the code.
        if (line == "DEFINED SYMBOLS" || line == "NO DEFINED SYMBOLS" || line == "UNDEFINED SYMBOLS"
            || line == "NO UNDEFINED SYMBOLS")
            return false;
        const auto number = leadingNumber(line);
        if (!number || number->end >= line.size() || line[number->end] != ' ')
            return true;
        const std::string_view rest = line.substr(number->end + 1);
        const std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) {
            // More bytes of the row before.
            if (building && number->value == buildingNumber)
                if (const auto n = readWords(rest, *building); n && *n > 0) {
                    building->lastRowBytes = *n;
                    ++building->rows;
                    widestRow = std::max(widestRow, *n);
                }
            return true;
        }
        flush();
        const std::string_view head = trimLeft(rest.substr(0, tab));
        const std::string_view text = rest.substr(tab + 1);
        Building b;
        if (!head.empty()) {
            const std::size_t blank = std::min(head.find(' '), head.size());
            b.entry.address = hexNumber(head.substr(0, blank));
            const auto n = readWords(head.substr(blank), b);
            if (!b.entry.address || !n)
                return true;
            b.lastRowBytes = *n;
            b.rows = 1;
            widestRow = std::max(widestRow, *n);
        }
        // The document's line: an included file's lines belong to its .include, until a line
        // is the document's own again.
        int marks = 0;
        while (std::size_t(marks) < text.size() && text[std::size_t(marks)] == '>')
            ++marks;
        int owner = number->value;
        int depth = marks;
        if (inInclude) {
            if (marks == 0 && number->value > includeLine && documentLine(doc, number->value, text)) {
                inInclude = false;
            } else {
                owner = includeLine;
                depth = marks + 1;
            }
        }
        if (!inInclude && !doc.empty() && isGasInclude(text)) {
            inInclude = true;
            includeLine = owner;
        }
        sections.observe(text);
        const bool places = b.entry.address && b.shown > 0;
        if (places)
            sections.placed();
        if (!places && depth == 0)
            return true;
        b.entry.line = owner;
        b.entry.depth = depth;
        b.entry.section = sections.current();
        if (depth > 0)
            b.entry.text = std::string(trimRight(text));
        if (!places) {
            b.entry.address.reset();
            b.entry.bytes.clear();
            b.entry.relocations.clear();
            read.after.push_back(After::Nothing);
            rowsOf.emplace_back(0, 0);
            read.entries.push_back(std::move(b.entry));
            return true;
        }
        building = std::move(b);
        buildingNumber = number->value;
        return true;
    });
    flush();
    // A datum is cut where its bytes fill the most rows any entry takes, as long as as lets
    // them be (five by default), every row full.
    constexpr std::size_t kFewestCutRows = 5;
    // A row that shows the bytes of the next one again (.endr's and .endm's rows repeat their
    // expansion's first line) places nothing of its own.
    const auto next = nextAddresses(read.entries);
    Read kept;
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        if (read.entries[i].address && next[i] == read.entries[i].address)
            continue;
        const auto [rows, last] = rowsOf[i];
        kept.maybeCut.push_back(rows >= kFewestCutRows && rows == mostRows && last == widestRow);
        kept.after.push_back(read.after[i]);
        kept.entries.push_back(std::move(read.entries[i]));
    }
    return finishListing(ListingFormat::Gas, std::move(kept));
}

ListingFormat DetectListingFormat(std::string_view listing)
{
    ListingFormat format = ListingFormat::None;
    int looked = 0;
    forEachLine(listing, [&](std::string_view line) {
        if (line.substr(0, 1) == "\f" || line.substr(0, 11) == "GAS LISTING") {
            format = ListingFormat::Gas;
            return false;
        }
        const auto number = leadingNumber(line);
        if (!number || number->end >= line.size() || line[number->end] != ' ')
            return ++looked < 20;
        // nasm and yasm give the number six columns and no tab before the text.
        if (number->end < 6 || line.substr(number->end, 20).find('\t') != std::string_view::npos)
            format = ListingFormat::Gas;
        else if (line.size() > number->end + 33 && line.substr(number->end + 33, 6) == "%line ")
            format = ListingFormat::Yasm;
        else
            format = ListingFormat::Nasm;
        return false;
    });
    return format;
}

Listing ReadListing(std::string_view listing, std::string_view source)
{
    switch (DetectListingFormat(listing)) {
    case ListingFormat::Nasm: return ReadNasmListing(listing);
    case ListingFormat::Yasm: return ReadYasmListing(listing, source);
    case ListingFormat::Gas: return ReadGasListing(listing, source);
    case ListingFormat::None: break;
    }
    return {};
}

} // namespace vt
