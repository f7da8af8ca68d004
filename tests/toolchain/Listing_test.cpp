// What the editor shows of a build's listing per line of the document: the text beside it,
// the tooltip and the byte count, over listings captured from nasm and GNU as.

#include "toolchain/Listing.h"

#include "localisation/MessageTexts.h"
#include "support/TempFolder.h"
#include "toolchain/ListingReaders.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

std::string fixture(const std::string& name)
{
    return test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/listings/" + name);
}

const Listing& nasm()
{
    static const Listing listing = ReadNasmListing(fixture("nasm.lst"));
    return listing;
}

// A macro call: the bytes of all its expansion, then its lines as the listing has them, those
// that place nothing too.
TEST(Listing, AMacroCallShowsItsBytesAndItsExpansion)
{
    EXPECT_EQ(nasm().tooltip(19, MessageTexts{}), "Section .text, address 0000000D, size 6\n"
                                                  "83 C0 07 83 EB 07\n"
                                                  "\n"
                                                  "0000000D  83 C0 07                    <1>  add eax, %1\n"
                                                  "                                      <1>  inner %1\n"
                                                  "00000010  83 EB 07                    <2>  sub ebx, %1");
    // A macro that switches sections: the section of its bytes.
    EXPECT_EQ(nasm().tooltip(23, MessageTexts{}), "Section .data, address 00000000, size 1\n"
                                                  "55\n"
                                                  "\n"
                                                  "                                      <1>  section .data\n"
                                                  "00000000  55                          <1>  db %1\n"
                                                  "                                      <1>  section .text");
}

TEST(Listing, TooltipsOfOneLine)
{
    const MessageTexts texts;
    struct Case {
        int line;
        const char* tooltip;
    };
    for (const Case& c : {
             Case{17, "Section .text, address 00000000, size 3\n90 90 90"},
             Case{24, "Section .text, address 0000003F, size 7\n48 8D 35 (01 00 00 00)"},  // the linker's
             Case{38, "Section .data, address 00000044, size 8\n[01 00 00 00 00 00 00 00]"},
             Case{40, "Section .bss, address 00000000, reserved 80"},
             Case{45, "Section .text, address 0000005F, size 20\n... 20 more, not in the listing"},
             Case{37, ""},  // %endrep places nothing
             Case{1, ""},
         })
        EXPECT_EQ(nasm().tooltip(c.line, texts), c.tooltip) << c.line;

    // 300 bytes: eight rows of sixteen, and how many more.
    const std::string big = nasm().tooltip(47, texts);
    EXPECT_EQ(std::count(big.begin(), big.end(), '\n'), 9);
    EXPECT_EQ(big.substr(big.rfind('\n') + 1), "... 172 more");

    // GNU as leaves the rest of a long datum out.
    const Listing gas = ReadGasListing(fixture("gas.lst"), fixture("sources/gas (1).asm"));
    const std::string cut = gas.tooltip(31, texts);
    EXPECT_EQ(cut.substr(cut.rfind('\n') + 1), "... 27 more, not in the listing");
}

TEST(Listing, TheTooltipsWordsAreTheLanguages)
{
    MessageTexts texts;
    texts.listingSection = "%s|%s|%s";
    texts.listingReserved = "%s/%s/%s";
    texts.listingNotInListing = "+%s?";
    EXPECT_EQ(nasm().tooltip(17, texts), ".text|00000000|3\n90 90 90");
    EXPECT_EQ(nasm().tooltip(40, texts), ".bss/00000000/80");
    EXPECT_EQ(nasm().tooltip(45, texts), ".text|0000005F|20\n+20?");
}

TEST(Listing, TheTextBesideALineAndItsBytes)
{
    EXPECT_EQ(nasm().text(21), "00000021  48 B8 88 77 66 55+");
    EXPECT_EQ(nasm().text(21, 10), "00000021  48 B8 88 77 66 55 44 33 22 11");
    EXPECT_EQ(nasm().text(21, 0), "00000021 +");
    EXPECT_EQ(nasm().text(37), "");
    EXPECT_EQ(nasm().bytes(37), 0u);
    // Reserved space is no byte of the file.
    EXPECT_EQ(nasm().bytes(40), 0u);
    EXPECT_EQ(ListingAddress(0x1A), "0000001A");
    EXPECT_EQ(ListingAddress(0x123456789), "123456789");
    // Fewer digits for a narrow margin, never fewer than the address needs.
    EXPECT_EQ(ListingAddress(0x1A, 4), "001A");
    EXPECT_EQ(ListingAddress(0x12345, 4), "12345");
    EXPECT_EQ(nasm().text(21, 2, 4), "0021  48 B8+");
}

} // namespace
} // namespace vt
