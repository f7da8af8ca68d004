// The structure scan behind the object tree (ParseStructure), over any source bytes.
// Checks: every table keeps its 3000 items, in line order, each on a line that exists; a
// name is one word; a variable's kind is one of the five; a scan of the same text again
// gives the same tables.
// The same for the assembler dialects (NASM, GNU as, FASM): names never empty and without
// blanks, depths 0 or 1, lines in order.
// Then the scan kept line by line (StructureUpdate) through a sequence of edits drawn from
// the input (insertions of pieces of it, deletions, undo, several edits before one update),
// by the fixed rules, by a test dialect whose lines depend on the lines above, or by each
// assembler dialect (whose labels other lines make procedures): after every update its
// tables are those of a whole scan, it says a table changed exactly when it did, and a tree
// that follows its changes shows the table.
#include "FuzzCheck.h"
#include "outline/Dialect.h"
#include "outline/StructureParser.h"
#include "outline/StructureUpdate.h"
#include "support/EditedText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace vt;

namespace {

// Lines as the scan counts them: CR LF, LF or a lone CR ends one.
std::int32_t lineCount(std::string_view text)
{
    std::int32_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

// The input's own bytes decide the edits, so every seed is edited too.
class Draw {
public:
    explicit Draw(std::string_view input) : state_(0x9E3779B97F4A7C15ull ^ input.size())
    {
        for (unsigned char c : input)
            state_ = (state_ ^ c) * 0x100000001B3ull;
    }
    std::uint64_t next(std::uint64_t bound)
    {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return bound ? (z ^ (z >> 31)) % bound : 0;
    }

private:
    std::uint64_t state_;
};

void checkEdits(std::string_view input)
{
    Draw draw(input);
    static const test::BlockComments blocks;
    const std::size_t which = draw.next(5);
    const bool dialect = which != 0;
    const LineRules* const all[] = {&FixedLineRules(), &blocks, &NasmLineRules(), &GasLineRules(), &FasmLineRules()};
    const LineRules& rules = *all[which];
    test::EditedText edited{std::string(input)};
    // Kept from input to input, as the window keeps its own: the first update of each scans
    // the whole text.
    static StructureUpdate updates[] = {StructureUpdate(FixedLineRules()), StructureUpdate(blocks),
                                        StructureUpdate(NasmLineRules()), StructureUpdate(GasLineRules()),
                                        StructureUpdate(FasmLineRules())};
    StructureUpdate& update = updates[which];
    ChangedLines whole;
    whole.noteWhole();
    update.update(TextLines(edited.text), whole);
    edited.take();
    std::vector<std::vector<std::string>> tree(kCategoryCount);
    for (std::size_t c = 0; c < kCategoryCount; ++c)
        for (int k = 1; k <= update.current()[kCategories[c]].count(); ++k)
            tree[c].push_back(update.current()[kCategories[c]].entry(k).Name);

    struct Undo {
        std::size_t at;
        std::size_t length;
        std::string text;
    };
    std::vector<Undo> undo;
    static StructureTables scanned;
    // The counted entries of the tables before an update.
    std::vector<std::vector<strct>> before(kCategoryCount);
    for (int step = 0; step < 24; ++step) {
        const std::size_t size = edited.text.size();
        const std::size_t at = draw.next(size + 1);
        switch (draw.next(4)) {
        case 0: {
            const std::size_t from = draw.next(input.size() + 1);
            const std::string piece(input.substr(from, draw.next(65)));
            edited.replace(at, 0, piece);
            undo.push_back({at, piece.size(), {}});
            break;
        }
        case 1: {
            const std::size_t length = draw.next(size - at + 1);
            undo.push_back({at, 0, edited.replace(at, length, {})});
            break;
        }
        case 2:
            if (!undo.empty()) {
                const Undo u = undo.back();
                undo.pop_back();
                edited.replace(u.at, u.length, u.text);
            }
            break;
        default: {
            const char* const pieces[] = {"\r\n", "\n", "\r", "a:", " db 1", "/*", "*/", "'", " call a", "global a",
                                          ".globl a", ".l:", "{", "}", "struc s", "endstruc", ".struct 0", ".text"};
            const std::string piece = pieces[draw.next(std::size(pieces))];
            edited.replace(at, 0, piece);
            undo.push_back({at, piece.size(), {}});
            break;
        }
        }
        if (draw.next(3) == 0)
            continue;
        for (std::size_t c = 0; c < kCategoryCount; ++c) {
            const CategoryTable& table = update.current()[kCategories[c]];
            before[c].assign(1, table.entry(0));
            for (int k = 1; k <= table.count(); ++k)
                before[c].push_back(table.entry(k));
        }
        update.update(TextLines(edited.text), edited.take());
        if (dialect)
            ParseStructure(edited.text, rules, scanned);
        else
            ParseStructure(edited.text, scanned);
        for (std::size_t c = 0; c < kCategoryCount; ++c) {
            const CategoryTable& now = update.current()[kCategories[c]];
            FUZZ_CHECK(now.count() == scanned[kCategories[c]].count());
            FUZZ_CHECK(StructuresEqual(now, scanned[kCategories[c]]));
            const TableChange& change = update.changes()[c];
            bool same = before[c].size() == std::size_t(now.count()) + 1;
            for (int k = 0; same && k <= now.count(); ++k)
                same = before[c][std::size_t(k)] == now.entry(k);
            FUZZ_CHECK(change.changed == !same);
            if (!change.changed)
                continue;
            std::vector<std::string>& nodes = tree[c];
            FUZZ_CHECK(change.from >= 0 && change.removed >= 0 && change.inserted >= 0);
            FUZZ_CHECK(std::size_t(change.from + change.removed) <= nodes.size());
            FUZZ_CHECK(change.from + change.inserted <= now.count());
            nodes.erase(nodes.begin() + change.from, nodes.begin() + change.from + change.removed);
            for (int i = 0; i < change.inserted; ++i)
                nodes.insert(nodes.begin() + change.from + i, now.entry(change.from + i + 1).Name);
            while (nodes.size() > std::size_t(now.count()))
                nodes.pop_back();
            while (nodes.size() < std::size_t(now.count()))
                nodes.push_back(now.entry(int(nodes.size()) + 1).Name);
            for (int k = 1; k <= now.count(); ++k)
                FUZZ_CHECK(nodes[std::size_t(k - 1)] == now.entry(k).Name);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::text(data, size);
    // The tables live as long as the object tree's do: each scan refills them, over the
    // stale entries of the scan before.
    static StructureTables tables;
    static StructureTables again;
    ParseStructure(text, tables);
    const std::int32_t lines = lineCount(text);
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryTable& table = tables[static_cast<Category>(c)];
        FUZZ_CHECK(table.count() >= 0 && table.count() <= CategoryTable::kCapacity);
        std::int32_t previous = 1;
        for (int i = 1; i <= table.count(); ++i) {
            const strct& item = table.entry(i);
            FUZZ_CHECK(item.Line >= previous && item.Line <= lines);
            previous = item.Line;
            FUZZ_CHECK(!item.Name.empty());
            FUZZ_CHECK(item.Name.find_first_of(" \t\r\n") == std::string::npos);
            if (static_cast<Category>(c) == Category::Variables) {
                const std::string& k = item.Kind;
                FUZZ_CHECK(k == "db" || k == "dw" || k == "dd" || k == "dq" || k == "dt");
            }
        }
    }
    // A scan into tables that held another text gives the same.
    ParseStructure(text, again);
    FUZZ_CHECK(AllStructuresEqual(again, tables));
    for (Dialect d : {Dialect::Nasm, Dialect::Gas, Dialect::Fasm}) {
        ParseStructure(text, RulesFor(d), tables);
        for (Category c : kCategories) {
            const CategoryTable& table = tables[c];
            FUZZ_CHECK(table.count() >= 0 && table.count() <= CategoryTable::kCapacity);
            std::int32_t previous = 1;
            for (int i = 1; i <= table.count(); ++i) {
                const strct& item = table.entry(i);
                FUZZ_CHECK(item.Line >= previous && item.Line <= lines);
                previous = item.Line;
                FUZZ_CHECK(!item.Name.empty());
                FUZZ_CHECK(item.Name.find_first_of(" \t\r\n") == std::string::npos);
                FUZZ_CHECK(item.Depth <= 1);
            }
        }
    }
    checkEdits(text);
    return 0;
}
