/*
 * Compares the header first, so unequal counts end the loop before stale snapshot entries are
 * reached.
 */
#include "outline/CategoryTable.h"

namespace vt {

bool StructuresEqual(const CategoryTable& current, const CategoryTable& snapshot)
{
    const int k = current.count();
    for (int i = 0; i <= k; ++i)
        if (!(current.entry(i) == snapshot.entry(i)))
            return false;
    return true;
}

} // namespace vt
