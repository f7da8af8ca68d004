// The nasm and yasm readers of ListingReaders.h: both write the same columns, each with its
// own rules for the document's line a row belongs to.
#include "toolchain/ListingReaders.h"

#include "platform/AsciiCase.h"
#include "toolchain/ListingReadersCommon.h"
#include "toolchain/ListingSections.h"

#include <algorithm>

namespace vt {

using namespace listing_read;

namespace {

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

} // namespace vt
