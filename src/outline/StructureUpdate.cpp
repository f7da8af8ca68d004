#include "outline/StructureUpdate.h"

#include "outline/StructureParser.h"

namespace vt {

void StructureUpdate::scan(std::string_view text)
{
    // Into the older set; the current set is the snapshot of the previous scan until decide().
    ParseStructure(text, sets_[1 - current_]);
}

TreeAction StructureUpdate::decide()
{
    const bool changed = !AllStructuresEqual(sets_[1 - current_], sets_[current_]);
    // The new scan becomes current; the one it replaces is the next scratch set.
    current_ = 1 - current_;
    if (changed || rebuildRequested_) {
        rebuildRequested_ = false;
        return TreeAction::Rebuild;
    }
    return TreeAction::Keep;
}

TreeAction StructureUpdate::update(std::string_view text)
{
    scan(text);
    return decide();
}

void StructureUpdate::reCodeChange(std::string_view text, StructureTreeClient& tree)
{
    scan(text);
    // The batch ends also when the tree's own work throws, so the tree never stays frozen.
    struct Batch {
        StructureTreeClient& tree;
        explicit Batch(StructureTreeClient& t) : tree(t) { tree.beginUpdate(); }
        ~Batch() { tree.endUpdate(); }
    } batch(tree);
    if (decide() == TreeAction::Rebuild)
        tree.rebuild(current());
    tree.setItemImages();
}

} // namespace vt
