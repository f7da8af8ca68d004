/*
 * Checks the fixed-capacity table of outline items and the comparison of two such tables. Entries
 * are numbered from 1, while entry 0 is a header whose Line carries the count. The comparison
 * cases build both sides through tableOf, so they rest on the same add that the capacity test
 * exercises.
 */
#include "outline/CategoryTable.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(CategoryTable, TheHeaderHoldsTheCountAndAFullTableTakesNoMore)
{
    CategoryTable table;
    EXPECT_EQ(table.count(), 0);
    for (int i = 1; i <= CategoryTable::kCapacity; ++i)
        ASSERT_TRUE(table.add("n" + std::to_string(i), "", i));
    // The refused add must leave the table as it was: the header's Line still says 3000 and the
    // last entry is still n3000.
    EXPECT_FALSE(table.add("over", "", 3001));
    EXPECT_EQ(table.count(), 3000);
    EXPECT_EQ(table.entry(0), (strct{"", "", 3000}));
    EXPECT_EQ(table.entry(3000), (strct{"n3000", "", 3000}));
}

struct EqualCase {
    const char* name;
    std::vector<strct> current;
    std::vector<strct> snapshot;
    bool equal;
};

// The result of add is dropped, so a list longer than kCapacity would be cut without a failure.
CategoryTable tableOf(const std::vector<strct>& items)
{
    CategoryTable t;
    for (const auto& e : items)
        t.add(e.Name, e.Kind, e.Line);
    return t;
}

class Equal : public testing::TestWithParam<EqualCase> {};

TEST_P(Equal, ComparesNameKindAndLineOfEveryCountedEntry)
{
    EXPECT_EQ(StructuresEqual(tableOf(GetParam().current), tableOf(GetParam().snapshot)), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Equal,
    testing::Values(EqualCase{"both_empty", {}, {}, true},
                    EqualCase{"same", {{"a", "db", 1}, {"b", "dw", 2}}, {{"a", "db", 1}, {"b", "dw", 2}}, true},
                    EqualCase{"item_added", {{"a", "db", 1}, {"b", "dw", 2}}, {{"a", "db", 1}}, false},
                    EqualCase{"item_removed", {{"a", "db", 1}}, {{"a", "db", 1}, {"b", "dw", 2}}, false},
                    EqualCase{"name_case", {{"A", "db", 1}}, {{"a", "db", 1}}, false},
                    EqualCase{"kind", {{"a", "dw", 1}}, {{"a", "db", 1}}, false},
                    EqualCase{"line", {{"a", "db", 2}}, {{"a", "db", 1}}, false},
                    EqualCase{"order", {{"b", "", 1}, {"a", "", 1}}, {{"a", "", 1}, {"b", "", 1}}, false}),
    [](const testing::TestParamInfo<EqualCase>& info) { return std::string(info.param.name); });

TEST(CategoryTable, StaleEntriesAboveTheCountAreNotCompared)
{
    // clear followed by one add gives a count of 1, so whatever slot 2 still holds from "gone"
    // must not take part in the comparison.
    CategoryTable current = tableOf({{"a", "", 1}, {"gone", "", 2}});
    current.clear();
    current.add("a", "", 1);
    const CategoryTable snapshot = tableOf({{"a", "", 1}});
    EXPECT_TRUE(StructuresEqual(current, snapshot));
}

} // namespace
} // namespace vt
