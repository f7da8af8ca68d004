/*
 * Turns an edit into up-to-date tables and a tree action. scan refreshes the current tables and
 * records changes_, either by replacing the edited lines or by scanning everything into the other
 * set. decide reads that record, so it has to run after scan. Both update and reCodeChange go
 * through these two steps.
 */
#include "outline/StructureUpdate.h"

#include <algorithm>
#include <cstdint>

namespace vt {

void StructureUpdate::scan(const LineSource& source, const ChangedLines& changed)
{
    const std::int64_t held = lines_.lineCount();
    const std::int64_t now = source.lineCount();
    if (scanned_ && !changed.whole) {
        if (!changed.any() && held == now) {
            // Without this, decide would act again on the changes of the update before.
            changes_ = {};
            return;
        }
        if (changed.any()) {
            // With 10 lines held, 12 now, first 3 and tail 5, 2 lines give way to 4. A negative
            // value means the report does not fit, and the whole text is scanned below.
            const std::int64_t removed = held - changed.tail - changed.first;
            const std::int64_t inserted = now - changed.tail - changed.first;
            if (changed.first >= 0 && changed.tail >= 0 && removed >= 0 && inserted >= 0) {
                changes_ = lines_.replaceLines(changed.first, int(removed), int(inserted), source, sets_[current_]);
                return;
            }
        }
    }
    // Into the other set, so that the previous scan is there to compare with.
    StructureTables& next = sets_[1 - current_];
    lines_.scanAll(source, next);
    // Has to come before current_ flips, while it still names the previous scan.
    for (Category c : kCategories)
        changes_[static_cast<std::size_t>(c)] = ChangeBetween(sets_[current_][c], next[c]);
    current_ = 1 - current_;
    scanned_ = true;
}

bool StructureUpdate::setRules(const LineRules& rules)
{
    // Rules are told apart by address, not by content.
    if (&rules == &lines_.rules())
        return false;
    lines_.setRules(rules);
    if (!scanned_)
        return false;
    // Keeps the next scan from replacing single lines in tables that the old rules filled.
    scanned_ = false;
    rebuildRequested_ = true;
    return true;
}

TreeAction StructureUpdate::decide()
{
    if (rebuildRequested_) {
        rebuildRequested_ = false;
        return TreeAction::Rebuild;
    }
    const bool changed = std::any_of(changes_.begin(), changes_.end(), [](const TableChange& c) { return c.changed; });
    return changed ? TreeAction::Update : TreeAction::Keep;
}

TreeAction StructureUpdate::update(const LineSource& source, const ChangedLines& changed)
{
    scan(source, changed);
    return decide();
}

TreeAction StructureUpdate::update(std::string_view text)
{
    ChangedLines whole;
    whole.noteWhole();
    return update(TextLines(text), whole);
}

void StructureUpdate::reCodeChange(const LineSource& source, const ChangedLines& changed, StructureTreeClient& tree)
{
    scan(source, changed);
    // The batch ends also when the tree's own work throws, so the tree never stays frozen.
    struct Batch {
        StructureTreeClient& tree;
        explicit Batch(StructureTreeClient& t) : tree(t) { tree.beginUpdate(); }
        ~Batch() { tree.endUpdate(); }
    } batch(tree);
    switch (decide()) {
    case TreeAction::Rebuild: tree.rebuild(current()); break;
    case TreeAction::Update: tree.updateInPlace(current(), changes_); break;
    case TreeAction::Keep: break;
    }
    // Runs while batch is still alive, so the images are set before endUpdate.
    tree.setItemImages();
}

void StructureUpdate::reCodeChange(std::string_view text, StructureTreeClient& tree)
{
    ChangedLines whole;
    whole.noteWhole();
    reCodeChange(TextLines(text), whole, tree);
}

} // namespace vt
