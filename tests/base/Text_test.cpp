/*
 * Runs a table of inputs through TrimBlanks and compares each result with the text expected.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

using namespace vt;

TEST(TrimBlanks, RemovesOnlySpacesAndTabsAtBothEnds)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the \0 inside the view; a plain literal would end at it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},           {" \t ", ""},       {"a", "a"},         {"  a b\t", "a b"},
        {"\ta\t", "a"},     {"\va\n", "\va\n"}, {" \r x", "\r x"},  {"x:", "x:"},
        {" \0 "sv, "\0"sv}, {"\xa0x\xa0", "\xa0x\xa0"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TrimBlanks(in), out) << '"' << in << '"';
}
