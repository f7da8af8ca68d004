#pragma once
// The five category tables of one scan, in the order Variables, Labels, Procedures,
// Macroses, Structures.

#include "outline/CategoryTable.h"

#include <array>

namespace vt {

class StructureTables {
public:
    const CategoryTable& operator[](Category c) const { return tables_[static_cast<std::size_t>(c)]; }
    CategoryTable& operator[](Category c) { return tables_[static_cast<std::size_t>(c)]; }

    void clear()
    {
        for (auto& t : tables_)
            t.clear();
    }

private:
    std::array<CategoryTable, kCategoryCount> tables_;
};

// How an update changed one table, for a tree that follows in place. changed is false when
// every entry (name, kind, line) and the count stayed. Otherwise the items from..from+removed-1
// (from 0) of the table before were replaced by from..from+inserted-1 of the table now; after
// that, items are taken away from the end or the table's next ones appended until the count is
// the table's. Where an item's line changed and nothing else, its place lies outside.
struct TableChange {
    bool changed = false;
    int from = 0;
    int removed = 0;
    int inserted = 0;

    bool operator==(const TableChange&) const = default;
};

using TableChanges = std::array<TableChange, kCategoryCount>;

// The change between two whole scans: the items between the names both begin and end with.
TableChange ChangeBetween(const CategoryTable& before, const CategoryTable& now);

// True when every current table equals its snapshot; compared in table order, stopping at
// the first pair that differs.
bool AllStructuresEqual(const StructureTables& current, const StructureTables& snapshot);

} // namespace vt
