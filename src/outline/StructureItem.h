#pragma once
// One named thing that the structure scan finds in the source, and the five categories it
// sorts them into.

#include <array>
#include <cstdint>
#include <string>

namespace vt {

// The categories in the order in which every table set is scanned, compared and rebuilt.
enum class Category { Variables, Labels, Procedures, Macroses, Structures };

inline constexpr int kCategoryCount = 5;

inline constexpr std::array<Category, kCategoryCount> kCategories{
    Category::Variables, Category::Labels, Category::Procedures, Category::Macroses, Category::Structures};

struct strct {
    std::string Name;   // as written, never empty, never holding a space or a tab
    std::string Kind;   // variables only: "db", "dw", "dd", "dq" or "dt"
    std::int32_t Line = 0;  // 1-based source line; in entry 0 of a table, the item count

    bool operator==(const strct&) const = default;
};

} // namespace vt
