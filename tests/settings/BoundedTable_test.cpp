// The two bounded tables, the compiler schemes' (101) and the tools' (256), at their bounds.

#include "settings/BoundedTable.h"
#include "toolchain/CompilerSchemes.h"
#include "tools/ToolTable.h"
#include "ui/RecordList.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// A record whose every field names the tag it was made with.
template <class Record> Record tagged(const std::string& tag)
{
    Record record;
    for (int f = 0; f < Record::kFieldCount; ++f)
        FieldAt(record, f) = tag + "." + Record::kFields[std::size_t(f)].name;
    return record;
}

template <class Table> class BoundedTableTest : public ::testing::Test {
protected:
    using Record = typename Table::value_type;
    static Record record(const std::string& tag) { return tagged<Record>(tag); }
};

using Tables = ::testing::Types<SlotTable, ToolTable>;
TYPED_TEST_SUITE(BoundedTableTest, Tables);

TYPED_TEST(BoundedTableTest, HoldsItsBoundAndRemovingMovesTheRestUp)
{
    using Record = typename TypeParam::value_type;
    constexpr int bound = TypeParam::kCapacity;
    TypeParam table;
    for (int i = 0; i < bound; ++i)
        ASSERT_TRUE(table.append(this->record(std::to_string(i))));
    EXPECT_TRUE(table.full());
    EXPECT_FALSE(table.append(this->record("one more")));
    EXPECT_FALSE(ApplyEdit(table, EditMode::Append, -1, this->record("one more")));
    EXPECT_EQ(table.count(), bound);
    EXPECT_EQ(table.at(bound - 1), this->record(std::to_string(bound - 1)));

    table.remove(0);
    EXPECT_EQ(table.count(), bound - 1);
    EXPECT_EQ(table.at(0), this->record("1"));
    EXPECT_EQ(table.at(bound - 2), this->record(std::to_string(bound - 1)));
    EXPECT_EQ(table.at(bound - 1), Record{});
    EXPECT_FALSE(table.full());

    // Positions outside the count change nothing.
    const TypeParam before = table;
    table.remove(bound - 1);
    table.remove(-1);
    table.replace(bound - 1, this->record("x"));
    table.swapWithNext(bound - 2);
    EXPECT_FALSE(ApplyEdit(table, EditMode::Replace, bound - 1, this->record("x")));
    EXPECT_EQ(table, before);

    // The last record goes, and the freed position is empty again.
    table.remove(bound - 2);
    EXPECT_EQ(table.count(), bound - 2);
    EXPECT_EQ(table.at(bound - 2), Record{});
}

} // namespace
} // namespace vt
