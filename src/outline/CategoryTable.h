#pragma once
// A fixed table of 3001 structure items. Entry 0 is the header, whose Line holds the count;
// entries 1 to count hold the items in scan order; entries above the count are stale and
// never read. The storage is allocated once, so refilling it reuses the names' buffers.

#include "outline/StructureItem.h"

#include <string_view>
#include <vector>

namespace vt {

class CategoryTable {
public:
    static constexpr int kCapacity = 3000;

    CategoryTable() : entries_(kCapacity + 1) {}

    int count() const { return entries_[0].Line; }

    // Entry i, 0 to 3000; entry 0 is the header.
    const strct& entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }

    // Sets the count to 0; the entries above stay as they are (stale).
    void clear() { entries_[0].Line = 0; }

    // Appends an item behind the count. A full table takes no more items, so the first 3000
    // keep their order and indexes; returns false for an item that was not taken.
    bool add(std::string_view name, std::string_view kind, std::int32_t line, std::uint8_t depth = 0)
    {
        const int n = count();
        if (n >= kCapacity)
            return false;
        strct& e = entries_[static_cast<std::size_t>(n) + 1];
        e.Name.assign(name);
        e.Kind.assign(kind);
        e.Line = line;
        e.Depth = depth;
        entries_[0].Line = n + 1;
        return true;
    }

    // For a scan that changes a table in place: entry i (1 to 3000) to write, and the count.
    strct& entryToWrite(int i) { return entries_.at(static_cast<std::size_t>(i)); }
    void setCount(int n) { entries_[0].Line = n; }

private:
    std::vector<strct> entries_;
};

// True when entries 0 to k of both tables are equal, k being the current table's count:
// names and kinds byte by byte, lines and depths by value. Entry 0 holds the counts, so tables of
// different counts differ there.
bool StructuresEqual(const CategoryTable& current, const CategoryTable& snapshot);

} // namespace vt
