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

#include "outline/LineRules.h"
#include "outline/LineSource.h"
#include "outline/StructureTables.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vt {

class StructureLines {
public:
    explicit StructureLines(const LineRules& rules = FixedLineRules()) : rules_(&rules) {}
    StructureLines(const StructureLines&) = delete;
    StructureLines& operator=(const StructureLines&) = delete;

    // The lines held: 0 until the first scanAll.
    int lineCount() const { return static_cast<int>(lines_.size()); }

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
    };

    std::uint32_t scanLine(std::string_view text, LineState& state);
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
    // Scratch of replaceLines, kept for their buffers.
    std::vector<Line> scanned_;
    std::vector<Found> inserted_;
    std::vector<Found> refill_;
};

} // namespace vt
