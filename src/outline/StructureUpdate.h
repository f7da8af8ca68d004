#pragma once
// The structure update that runs after every edit: scan what changed, compare the result with
// the previous scan, and bring the object tree up to date only when something changed. When an
// item, its kind or its line changed, the tree follows in place: the nodes of items that came
// or went are added or taken away, and everything else (what is expanded and selected, the
// scroll position) stays. A requested rebuild builds the tree anew from the tables.
//
// Only the lines that the edits touched are scanned again (StructureLines); the tables are
// changed in place, and the comparison with the previous scan looks only where they changed.
// The whole text is scanned again for the first update, when the editor says any line may have
// changed (a file loaded), and when what it says does not fit the lines held; the previous
// scan is then kept in a second set of tables and compared entry by entry.

#include "document/ChangedLines.h"
#include "outline/LineRules.h"
#include "outline/LineSource.h"
#include "outline/StructureLines.h"
#include "outline/StructureTables.h"
#include "outline/StructureTreeClient.h"

#include <array>
#include <string_view>

namespace vt {

enum class TreeAction { Keep, Update, Rebuild };

class StructureUpdate {
public:
    explicit StructureUpdate(const LineRules& rules = FixedLineRules()) : lines_(rules) {}
    StructureUpdate(const StructureUpdate&) = delete;
    StructureUpdate& operator=(const StructureUpdate&) = delete;

    // The rules the lines are scanned by (a dialect's). Other rules make the next update scan
    // the whole text and rebuild the tree; returns whether an update had scanned the text
    // before, so that one is due now.
    const LineRules& rules() const { return lines_.rules(); }
    bool setRules(const LineRules& rules);

    // The next update rebuilds the tree even when nothing changed.
    void requestRebuild() { rebuildRequested_ = true; }
    bool rebuildRequested() const { return rebuildRequested_; }

    // The tables of the last scan: what the tree shows and where a jump finds an item's line.
    const StructureTables& current() const { return sets_[current_]; }
    // How the last update changed each table (in category order).
    const TableChanges& changes() const { return changes_; }

    // The update without a tree, after the edits that changed says of source's lines: brings
    // the current tables up to date and says what the tree must do. A rebuild clears the
    // request.
    TreeAction update(const LineSource& source, const ChangedLines& changed);
    // The same with the whole of text scanned again.
    TreeAction update(std::string_view text);

    // The editor's change handler, reCodeChange: the update with the tree, in this order:
    // scan and compare; begin the tree's batch update; rebuild or update it when needed; item
    // images; end.
    void reCodeChange(const LineSource& source, const ChangedLines& changed, StructureTreeClient& tree);
    void reCodeChange(std::string_view text, StructureTreeClient& tree);

private:
    // Steps of the update, kept apart so that reCodeChange can put the tree's calls between.
    void scan(const LineSource& source, const ChangedLines& changed);
    TreeAction decide();

    StructureLines lines_;
    std::array<StructureTables, 2> sets_;
    int current_ = 0;  // the other set takes a scan of the whole text
    TableChanges changes_{};
    bool scanned_ = false;
    bool rebuildRequested_ = false;
};

} // namespace vt
