#pragma once
// What the structure update asks of the object tree. The tree window implements it; tests
// record the calls.

#include "outline/StructureTables.h"

namespace vt {

class StructureTreeClient {
public:
    virtual ~StructureTreeClient() = default;

    // Nothing is repainted between these two calls.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    // Removes every node and builds the tree again from the tables (entries 1 to count of
    // each category, in order).
    virtual void rebuild(const StructureTables& tables) = 0;

    // Brings the tree in line with the tables in place, as changes says (one change per
    // category, in category order): nodes of items that went are taken away, nodes of new
    // items added, captions that changed replaced. Nodes that stay keep their expansion and
    // selection.
    virtual void updateInPlace(const StructureTables& tables, const TableChanges& changes) = 0;

    // Gives every item node its item image; called after every update, rebuilt or not.
    virtual void setItemImages() = 0;
};

} // namespace vt
