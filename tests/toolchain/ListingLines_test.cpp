// A listing of the written text on the editor's lines: the lines after a rolled block move
// up to their place in the editor, and the block's lines become its marker's expansion.

#include "toolchain/ListingLines.h"

#include "localisation/MessageTexts.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

ListingEntry entry(int line, std::uint64_t address, std::string bytes, int depth = 0, std::string text = {})
{
    ListingEntry e;
    e.line = line;
    e.depth = depth;
    e.section = ".text";
    e.address = address;
    e.size = bytes.size();
    e.bytes = std::move(bytes);
    e.text = std::move(text);
    return e;
}

TEST(ListingOnEditorLines, PutsARolledBlocksEntriesOnItsMarkerAsItsExpansion)
{
    // Editor: "start:" / "^two^" / "  ret"; written: start: / mov / mov / ret.
    const std::string written = "start:\n  mov al, 1\n  mov bl, 2\n  ret";
    const Listing listing(ListingFormat::Nasm,
                          {entry(2, 0, "\xB0\x01"), entry(3, 2, "\xB3\x02"), entry(4, 4, "\xC3"),
                           entry(9, 5, "\x90")});
    const Listing mapped = ListingOnEditorLines(listing, {0, 1, 2, 2, 3}, written);
    EXPECT_EQ(mapped.lines(), (std::vector<int>{2, 3}));
    ASSERT_EQ(mapped.entries().size(), 3u);
    EXPECT_EQ(mapped.entries()[0].depth, 1);
    EXPECT_EQ(mapped.entries()[0].text, "  mov al, 1");
    EXPECT_EQ(mapped.entries()[1].text, "  mov bl, 2");
    EXPECT_EQ(mapped.bytes(2), 4u);
    EXPECT_EQ(mapped.text(2), "00000000  B0 01 B3 02");
    // The line after the block: its own, as it was.
    EXPECT_EQ(mapped.entries()[2], entry(3, 4, "\xC3"));
    EXPECT_NE(mapped.tooltip(2, MessageTexts{}).find("mov bl, 2"), std::string::npos);
}

TEST(ListingOnEditorLines, WithoutBlocksTheListingStaysAsItIs)
{
    const Listing listing(ListingFormat::Gas, {entry(1, 0, "\x90"), entry(2, 1, "\x0F\x05"), entry(2, 3, "\xC3", 1, ">  ret")});
    const Listing mapped = ListingOnEditorLines(listing, {0, 1, 2}, "");
    EXPECT_EQ(mapped.entries(), listing.entries());
    EXPECT_EQ(mapped.format(), ListingFormat::Gas);
}

} // namespace
} // namespace vt
