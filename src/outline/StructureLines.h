#pragma once
// The structure scan kept line by line, so that after an edit only the lines it touched are
// scanned again. Each line keeps its items and the state it leaves for the line below; line
// numbers are not stored with the lines but are their places, so a line inserted or deleted
// moves what follows without scanning it again.
//
// The five tables (the first 3000 items of each category, in line order) are brought up to
// date in place: the items of the touched lines are put in place of the old ones, the lines of
// the items below move by the number of lines the edit added, and a full table that lost items
// takes the next ones from the lines below. Each table is then exactly what a scan of the
// whole text gives (ParseStructure), and the update says where it differs from before.
//
// Rules whose lines depend on other lines (a `call foo` far below makes the label foo a
// procedure) have each line keep the facts it states of names, beside its items; the scan
// keeps how many lines state each fact of each name. An edit whose lines, before or after it,
// hold such facts or such items sorts the labels and procedures of the whole text again from
// the items kept (no line is scanned again for that); any other edit is spliced in as above.

#include "outline/LineRules.h"
#include "outline/LineSource.h"
#include "outline/StructureTables.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

class StructureLines {
public:
    explicit StructureLines(const LineRules& rules = FixedLineRules()) : rules_(&rules) {}
    StructureLines(const StructureLines&) = delete;
    StructureLines& operator=(const StructureLines&) = delete;

    // The lines held: 0 until the first scanAll.
    int lineCount() const { return static_cast<int>(lines_.size()); }

    const LineRules& rules() const { return *rules_; }
    // Other rules; the lines held are dropped, so the next scan is a scanAll.
    void setRules(const LineRules& rules);

    // Scans every line of source into tables, replacing what they held.
    void scanAll(const LineSource& source, StructureTables& tables);

    // Lines first to first + removed - 1 (from 0) of the text scanned before were replaced by
    // lines first to first + inserted - 1 of source; tables hold the scan of the text before.
    // Scans those lines (and the lines below for as long as the state they start with
    // changed) and brings tables up to date. Needs first + removed <= lineCount() and
    // source.lineCount() == lineCount() - removed + inserted.
    TableChanges replaceLines(int first, int removed, int inserted, const LineSource& source, StructureTables& tables);

private:
    struct Line {
        std::uint32_t items = 0;  // in blocks_; 0 for a line without items
        LineState after;
    };
    // An item found on a line, as the tables will hold it.
    struct Found {
        std::string_view name;
        std::string_view kind;
        std::int32_t line;
        std::uint8_t depth;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::uint32_t scanLine(std::string_view text, LineState& state);
    // The facts of a line's items counted in (+1) or out (-1).
    void countFacts(std::uint32_t block, int delta);
    NameFacts factsOf(std::string_view name) const;
    // The categories of mask (bit 1 << category) filled from the items of every line, each
    // item sorted by the facts of the text.
    void derive(unsigned mask, StructureTables& tables) const;
    void release(std::uint32_t block);
    void collect(Category category, int line, std::vector<Found>& out) const;
    TableChange splice(Category category, int first, int removed, int inserted, CategoryTable& table);
    void refill(Category category, int line, int skip, int need);

    const LineRules* rules_;
    std::vector<Line> lines_;
    // The items of the lines that have some; blocks_[0] stands for none. Blocks of lines that
    // went are reused, with their buffers.
    std::vector<LineItems> blocks_{1};
    std::vector<std::uint32_t> freeBlocks_;
    // For rules that depend on other lines: how many lines state each fact of a name, and the
    // tables the labels and procedures are sorted into again.
    std::unordered_map<std::string, NameFacts, NameHash, std::equal_to<>> facts_;
    std::unique_ptr<StructureTables> derived_;
    // Scratch of replaceLines, kept for their buffers.
    std::vector<Line> scanned_;
    std::vector<Found> inserted_;
    std::vector<Found> refill_;
};

} // namespace vt
