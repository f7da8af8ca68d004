#pragma once
// One named thing that the structure scan finds in the source, and the categories it sorts
// them into: the five of every dialect and Constants, which only the assembler dialects fill.

#include <array>
#include <cstdint>
#include <string>

namespace vt {

// The categories in the order in which every table set is scanned, compared and rebuilt.
enum class Category { Variables, Labels, Procedures, Macroses, Structures, Constants };

inline constexpr int kCategoryCount = 6;

inline constexpr std::array<Category, kCategoryCount> kCategories{Category::Variables,  Category::Labels,
                                                                 Category::Procedures, Category::Macroses,
                                                                 Category::Structures, Category::Constants};

struct strct {
    std::string Name;   // as written, never empty, never holding a space or a tab
    std::string Kind;   // the directive that declared it, lower case; by the fixed rules, variables only:
                        // "db", "dw", "dd", "dq" or "dt"
    std::int32_t Line = 0;  // 1-based source line; in entry 0 of a table, the item count
    // 1 for an item that belongs to the nearest item of depth 0 above it in its table (a local
    // label under its label, a field under its structure); always 0 by the fixed rules.
    std::uint8_t Depth = 0;

    bool operator==(const strct&) const = default;
};

} // namespace vt
