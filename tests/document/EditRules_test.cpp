/*
 * Table-driven checks of three editing rules: the blanks that reach a word in the line above, the
 * count of blanks at a line's end, and what Backspace leaves of a line's indentation. The rows
 * hold inputs and expected results, and one parameterised test per rule runs over its table.
 * Columns and bytes differ: a tab is one byte but can span several columns, so a caret column has
 * a meaning only together with the row's tab width.
 */
#include "document/EditRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vt;

namespace {

struct TabCase {
    const char* name;
    std::string above;
    int caretColumn;
    int tabWidth;
    // No value is expected where no word starts after blanks to the right of the caret: an empty
    // or blank line, or a caret past the last word.
    std::optional<std::string> fill;
};

class SmartTabTest : public testing::TestWithParam<TabCase> {};

TEST_P(SmartTabTest, FillsUpToTheNextWordAbove)
{
    EXPECT_EQ(SmartTabFill(GetParam().above, GetParam().caretColumn, GetParam().tabWidth), GetParam().fill);
}

// In tabs_then_spaces the c stands at column 7: from column 1 one tab reaches 4, then three spaces
// reach 7. With tab width 8 and the target at column 4 a tab would overshoot, so two spaces are
// expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartTabTest,
    testing::Values(
        // "        mov     eax, 1" with tab width 4: words start at 8 and 16.
        TabCase{"first_word_from_the_line_start", "        mov     eax, 1", 0, 4, "\t\t"},
        TabCase{"next_word_from_inside_the_first", "        mov     eax, 1", 9, 4, "\t\t"},
        TabCase{"tabs_then_spaces", "ab     c", 1, 4, "\t   "},
        TabCase{"spaces_only_when_no_tab_stop_lies_between", "ab  c", 2, 8, "  "},
        // A word at the line start is no target: only one after blanks.
        TabCase{"word_at_column_0_is_skipped", "label: nop", 0, 8, "       "},
        TabCase{"tabs_in_the_line_above_count_as_their_columns", "\tmov\teax", 0, 8, "\t"},
        TabCase{"caret_on_the_word_goes_to_the_one_after", "\tmov\teax", 8, 8, "\t"},
        TabCase{"caret_past_the_last_word", "\tmov eax", 12, 8, std::nullopt},
        TabCase{"blank_line_above", "   \t ", 0, 8, std::nullopt},
        TabCase{"empty_line_above", "", 0, 8, std::nullopt},
        TabCase{"zero_tab_width_counts_as_one", "a b", 0, 0, "\t\t"}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

struct TrailCase {
    const char* name;
    std::string line;
    // Bytes, not columns: a tab counts as one.
    std::size_t blanks;
};

class TrailingBlanksTest : public testing::TestWithParam<TrailCase> {};

TEST_P(TrailingBlanksTest, CountsBlanksAtTheEnd)
{
    EXPECT_EQ(TrailingBlanks(GetParam().line), GetParam().blanks);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrailingBlanksTest,
                         testing::Values(TrailCase{"none", "mov ax, 1", 0}, TrailCase{"spaces_and_tabs", "ret \t \t", 4},
                                         TrailCase{"inner_blanks_stay", "a  b ", 1}, TrailCase{"all_blank", " \t ", 3},
                                         TrailCase{"empty", "", 0}),
                         [](const testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

struct UnindentCase {
    const char* name;
    std::string line;
    int caretColumn;
    int tabWidth;
    // 0 makes a level as wide as a tab: ten spaces with tab width 4 go back to column 8.
    int indentWidth;
    std::optional<std::size_t> replacedBytes;  // nothing: Backspace deletes as usual
    std::string indentation;
};

class BackspaceUnindentTest : public testing::TestWithParam<UnindentCase> {};

TEST_P(BackspaceUnindentTest, GoesBackOneLevel)
{
    const UnindentCase& c = GetParam();
    const std::optional<Unindent> got = BackspaceUnindent(c.line, c.caretColumn, c.tabWidth, c.indentWidth);
    // Must end the test on a mismatch, since c.replacedBytes is dereferenced below whenever got
    // holds a value.
    ASSERT_EQ(got.has_value(), c.replacedBytes.has_value());
    if (got) {
        EXPECT_EQ(got->replacedBytes, *c.replacedBytes);
        EXPECT_EQ(got->indentation, c.indentation);
    }
}

// The replaced bytes cover the whole indentation, even with the caret inside it. For two spaces
// and a tab with levels of 4, the end moves from column 8 to 4. The tab spans 2 to 8, so two new
// spaces stand in for it after the two kept ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackspaceUnindentTest,
    testing::Values(
        UnindentCase{"two_tabs_to_one", "\t\tmov", 16, 8, 0, 2, "\t"},
        UnindentCase{"caret_inside_the_indentation", "\t\tmov", 8, 8, 0, 2, "\t"},
        // What stands before the new end stays byte for byte: spaces are never made tabs,
        // nor tabs spaces.
        UnindentCase{"spaces_stay_spaces", "          x", 10, 4, 0, 10, "        "},
        UnindentCase{"off_level_goes_to_the_level_below", "      x", 6, 4, 0, 6, "    "},
        UnindentCase{"tabs_stay_tabs", "\t\t\tx", 12, 4, 0, 3, "\t\t"},
        UnindentCase{"mixed_blanks_keep_their_order", "\t    \tx", 12, 4, 0, 6, "\t    "},
        UnindentCase{"a_tab_across_the_new_end_becomes_spaces", "  \tx", 8, 8, 4, 3, "    "},
        UnindentCase{"one_space_goes", " x", 1, 8, 0, 1, ""},
        UnindentCase{"indent_width_apart_from_tabs", "\tx", 8, 8, 2, 1, "      "},
        UnindentCase{"blank_line_at_its_end", "\t\t", 16, 8, 0, 2, "\t"},
        UnindentCase{"caret_after_the_first_word", "\tmov", 9, 8, 0, std::nullopt, ""},
        UnindentCase{"caret_at_the_line_start", "\tmov", 0, 8, 0, std::nullopt, ""},
        UnindentCase{"no_indentation", "mov", 2, 8, 0, std::nullopt, ""}),
    [](const testing::TestParamInfo<UnindentCase>& info) { return std::string(info.param.name); });

} // namespace
