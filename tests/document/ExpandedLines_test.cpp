// The written text's lines back to the editor's: a rolled block's lines belong to its
// marker's line, everything after it moves down by the block's extra lines.

#include "document/ExpandedLines.h"

#include "document/RolledBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vt {
namespace {

TEST(ExpandedLineOrigins, MapsEachWrittenLineToTheEditorLineItCameFrom)
{
    RolledBlocks blocks;
    blocks.roll("two", {"  mov eax, 1", "  mov ebx, 2"}, {"\n"});
    blocks.roll("nest", {"  nop", "^two^", "  ret"}, {"\r\n", "\r\n"});
    const struct {
        const char* text;
        std::vector<int> origins;
    } cases[] = {
        {"", {0, 1}},
        {"a\nb\r\nc\rd", {0, 1, 2, 3, 4}},
        {"a\n", {0, 1, 2}},
        // No known marker: carets are text.
        {"x ^none^ y\n^", {0, 1, 2}},
        {"start:\n^two^\nend", {0, 1, 2, 2, 3}},
        // Text before the marker joins the block's first line, text after its last.
        {"a: ^two^ ; b\r\nz", {0, 1, 1, 2}},
        // A block holding another: all of their lines are the marker's.
        {"^nest^\n^two^\nlast", {0, 1, 1, 1, 1, 2, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandedLineOrigins(blocks, c.text), c.origins);
    }
}

// The lines the mapping counts are those of the text the build writes.
TEST(ExpandedLineOrigins, CountsTheLinesOfTheWholeExpansion)
{
    RolledBlocks blocks;
    blocks.roll("b", {"one", "", "three"}, {"\r\n", "\n"});
    const std::string text = "x\n^b^\n\n  ^b^^b^\ry";
    const std::string written = blocks.expand(text);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < written.size(); ++i)
        lines += written[i] == '\n' || (written[i] == '\r' && written.compare(i, 2, "\r\n") != 0);
    const std::vector<int> origins = ExpandedLineOrigins(blocks, text);
    EXPECT_EQ(origins.size(), lines + 1);
    EXPECT_EQ(origins.back(), 5);
    EXPECT_EQ(std::count(origins.begin(), origins.end(), 4), 5);
}

} // namespace
} // namespace vt
