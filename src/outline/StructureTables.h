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

// True when every current table equals its snapshot; compared in table order, stopping at
// the first pair that differs.
bool AllStructuresEqual(const StructureTables& current, const StructureTables& snapshot);

} // namespace vt
