/*
 * Checks the screen column reached after a text: a byte takes one column, and a tab goes on to the
 * next multiple of the tab width.
 */
#include "document/ScreenColumn.h"

#include <gtest/gtest.h>

#include <string>

using namespace vt;

namespace {

struct ColumnCase {
    const char* name;
    std::string text;
    int tabWidth;
    std::size_t column;
};

class ScreenColumnTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(ScreenColumnTest, CountsBytesAndTabStops)
{
    EXPECT_EQ(ScreenColumn(GetParam().text, GetParam().tabWidth), GetParam().column);
}

// In "ab\tc" with width 4 the tab goes from 2 to 4 and c ends at 5. The NUL row passes its length,
// as a plain C string would end at the NUL. In long_line 5,000,000 is a multiple of 8, so the tab
// adds eight columns and y one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenColumnTest,
    testing::Values(ColumnCase{"empty", "", 8, 0}, ColumnCase{"plain", "mov ax", 8, 6},
                    ColumnCase{"leading_tab", "\tmov", 8, 11}, ColumnCase{"tab_mid_stop", "ab\tc", 4, 5},
                    ColumnCase{"tab_on_a_stop_goes_a_whole_stop", "abcd\t", 4, 8},
                    ColumnCase{"tabs_in_a_row", "\t\t\t", 3, 9},
                    // Bytes above 0x7F and NUL are one column each, as single-byte text.
                    ColumnCase{"high_bytes_and_nul", std::string("\xC0\x00\xFF", 3), 8, 3},
                    ColumnCase{"no_tab_width_counts_one", "a\tb", 0, 3},
                    ColumnCase{"long_line", std::string(5'000'000, 'x') + "\ty", 8, 5'000'009}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

} // namespace
