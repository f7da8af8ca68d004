// The GNU as reader of ListingReaders.h.
#include "toolchain/ListingReaders.h"

#include "toolchain/ListingReadersCommon.h"
#include "toolchain/ListingSections.h"

#include <algorithm>

namespace vt {

using namespace listing_read;

namespace {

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

} // namespace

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

} // namespace vt
