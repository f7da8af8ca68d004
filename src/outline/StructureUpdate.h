#pragma once
// The structure update that runs after every edit: scan the text, compare the result with
// the previous scan, and rebuild the object tree only when something changed or a rebuild
// was requested. Ordinary typing inside an instruction changes no item and no line number,
// so it leaves the tree (its expanded nodes, selection and scroll position) alone.
//
// The previous scan is kept in a second set of tables. Instead of copying the new scan into
// it at the end of each update, the two sets swap roles: the next scan writes into the older
// set, whose entries keep their string buffers, so a scan in steady state allocates nothing.
// Either way the snapshot equals the current tables after every update.

#include "outline/StructureTables.h"
#include "outline/StructureTreeClient.h"

#include <array>
#include <string_view>

namespace vt {

enum class TreeAction { Keep, Rebuild };

class StructureUpdate {
public:
    StructureUpdate() = default;
    StructureUpdate(const StructureUpdate&) = delete;
    StructureUpdate& operator=(const StructureUpdate&) = delete;

    // The next update rebuilds the tree even when nothing changed.
    void requestRebuild() { rebuildRequested_ = true; }
    bool rebuildRequested() const { return rebuildRequested_; }

    // The tables of the last scan: what the tree shows and where a jump finds an item's line.
    const StructureTables& current() const { return sets_[current_]; }

    // The update without a tree: scans text into the current tables and says whether the
    // tree must be rebuilt from them. A rebuild clears the request.
    TreeAction update(std::string_view text);

    // The editor's change handler, reCodeChange: the update with the tree, in this order:
    // scan; begin the tree's batch update; compare; rebuild when needed; item images; end.
    void reCodeChange(std::string_view text, StructureTreeClient& tree);

private:
    // Steps of the update, kept apart so that reCodeChange can put the tree's calls between.
    void scan(std::string_view text);
    TreeAction decide();

    std::array<StructureTables, 2> sets_;
    int current_ = 0;  // the other set is the scratch set of the next scan
    bool rebuildRequested_ = false;
};

} // namespace vt
