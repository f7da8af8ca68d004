/*
 * Compares scans table by table: a yes-or-no answer for whole sets, and for one table the single
 * run of entries an in-place update has to replace.
 */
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

TableChange ChangeBetween(const CategoryTable& before, const CategoryTable& now)
{
    TableChange change;
    change.changed = !StructuresEqual(now, before);
    if (!change.changed)
        return change;
    const int a = before.count();
    const int b = now.count();
    int head = 0;
    while (head < a && head < b && before.entry(head + 1).Name == now.entry(head + 1).Name)
        ++head;
    // The tail stops where the head ended, so no entry counts twice: names A, A before and A now
    // give head 1, tail 0, removed 1, inserted 0.
    int tail = 0;
    while (tail < a - head && tail < b - head && before.entry(a - tail).Name == now.entry(b - tail).Name)
        ++tail;
    change.from = head;
    change.removed = a - head - tail;
    change.inserted = b - head - tail;
    return change;
}

} // namespace vt
