#include "outline/StructureTables.h"

namespace vt {

bool AllStructuresEqual(const StructureTables& current, const StructureTables& snapshot)
{
    // In table order, stopping at the first pair that differs.
    for (Category c : kCategories)
        if (!StructuresEqual(current[c], snapshot[c]))
            return false;
    return true;
}

} // namespace vt
