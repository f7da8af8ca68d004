// The listings of nasm, yasm and GNU as, captured from the real tools (fixtures/listings,
// written by capture.sh there from the sources beside it), read into entries of the document's
// lines.

#include "toolchain/ListingReaders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

std::string fixture(const std::string& name)
{
    const std::string text =
        test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/listings/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// What one line of the document shows: the section of its first entry, the text beside it
// and its bytes.
struct Row {
    int line;
    const char* section;
    const char* text;
    std::uint64_t bytes;
};

void expectRows(const Listing& listing, const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        SCOPED_TRACE("line " + std::to_string(r.line));
        const auto first = std::find_if(listing.entries().begin(), listing.entries().end(),
                                        [&](const ListingEntry& e) { return e.line == r.line && e.address; });
        ASSERT_NE(first, listing.entries().end());
        EXPECT_EQ(first->section, r.section);
        EXPECT_EQ(listing.text(r.line), r.text);
        EXPECT_EQ(listing.bytes(r.line), r.bytes);
    }
}

// The source of prog (1).asm, as nasm and yasm read it.
const std::string& progSource()
{
    static const std::string text = fixture("sources/prog (1).asm");
    return text;
}

TEST(ListingReaders, Nasm)
{
    const Listing listing = ReadNasmListing(fixture("nasm.lst"));
    EXPECT_EQ(listing.lines(),
              (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 32, 33, 34, 36, 38, 40, 42, 43, 44, 45, 46, 47}));
    expectRows(listing, {
                            {17, ".text", "00000000  90 90 90", 3},                // times
                            {18, ".text", "00000003  B8 01 00 00 00 B8+", 10},     // times of an instruction
                            {19, ".text", "0000000D  83 C0 07 83 EB 07", 6},       // a macro calling a macro
                            {20, ".text", "00000013  01 02 03 B8 05 00+", 14},     // %include, a macro in it
                            {21, ".text", "00000021  48 B8 88 77 66 55+", 10},     // "-" and the next line
                            {22, ".text", "0000002B  48 B8 88 77 66 55+", 20},     // "-", then <rep 2h>
                            {23, ".data", "00000000  55", 1},                      // a macro's own sections
                            {24, ".text", "0000003F  48 8D 35 01 00 00+", 7},      // back in .text after it
                            {30, ".text", "0000004B  CC", 1},                      // %if 0 around section .data
                            {32, ".data", "00000001  54 68 69 73 20 69+", 47},     // a string on six lines
                            {36, ".data", "00000040  CD AB CD AB", 4},             // %rep: the body's line
                            {40, ".bss", "00000000  <res 50h>", 0},                // reserved, no bytes
                            {45, ".text", "0000005F  ?? ?? ?? ?? ?? ??+", 20},     // incbin: not shown
                            {47, ".text", "00000074  7F 7F 7F 7F 7F 7F+", 300},
                        });
    // The macros' lines belong to their call, with their depth and text as the listing has them.
    std::vector<std::pair<int, std::string>> expansion;
    for (const ListingEntry& e : listing.entries())
        if (e.line == 19)
            expansion.emplace_back(e.depth, e.text);
    EXPECT_EQ(expansion, (std::vector<std::pair<int, std::string>>{
                             {1, "<1>  add eax, %1"}, {1, "<1>  inner %1"}, {2, "<2>  sub ebx, %1"}}));
    // The linker's fields: relative in parentheses, absolute in brackets.
    const auto lea = std::find_if(listing.entries().begin(), listing.entries().end(),
                                  [](const ListingEntry& e) { return e.line == 24; });
    using R = Relocation;
    EXPECT_EQ(lea->relocations,
              (std::vector<R>{R::None, R::None, R::None, R::Relative, R::Relative, R::Relative, R::Relative}));
    const auto dq = std::find_if(listing.entries().begin(), listing.entries().end(),
                                 [](const ListingEntry& e) { return e.line == 38; });
    EXPECT_EQ(dq->relocations, std::vector<R>(8, R::Absolute));

    // Counts in decimal (-Ld) read the same.
    EXPECT_EQ(ReadNasmListing(fixture("nasm-decimal.lst")).entries(), listing.entries());
}

TEST(ListingReaders, Yasm)
{
    const Listing listing = ReadYasmListing(fixture("yasm.lst"), progSource());
    // yasm lists no align and puts a %rep's lines after its own count: the first on the
    // body's line, where the text is, the rest where that one went.
    EXPECT_EQ(listing.lines(),
              (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 32, 33, 36, 38, 40, 42, 43, 44, 45, 46, 47}));
    expectRows(listing, {
                            {17, ".text", "00000000  90 90 90", 3},                // <rept>: the next address
                            {18, ".text", "00000003  B8 01 00 00 00 B8+", 10},
                            {19, ".text", "0000000D  83 C0 07 83 EB 07", 6},
                            {20, ".text", "00000013  01 02 03 B8 05 00+", 14},     // %line of another file
                            {22, ".text", "0000002B  48 B8 88 77 66 55+", 20},
                            {23, ".data", "00000000  55", 1},
                            {30, ".text", "0000004B  CC", 1},
                            {32, ".data", "00000001  54 68 69 73 20 69+", 47},
                            {36, ".data", "00000040  CD AB CD AB", 4},
                            {40, ".bss", "00000000  <gap>", 0},                    // no size given
                            {45, ".text", "0000005F  3B 20 61 6E 20 69+", 20},     // yasm shows incbin
                        });
    // Without the source the lines follow yasm's count alone.
    EXPECT_EQ(ReadYasmListing(fixture("yasm.lst"), "").bytes(17), 3u);
}

TEST(ListingReaders, GnuAs)
{
    const std::string source = fixture("sources/gas (1).asm");
    const Listing listing = ReadGasListing(fixture("gas.lst"), source);
    EXPECT_EQ(listing.lines(), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 29, 31, 32, 33, 36, 37, 39, 41, 42, 43,
                                                 45, 47, 48}));
    expectRows(listing, {
                            {18, ".text", "00000000  90 90 90", 3},                // .rept: .endr's repeat dropped
                            {19, ".text", "00000003  83 C0 07 83 EB 07", 6},       // ">" and ">>"
                            {20, ".text", "00000009  01 02 03 B8 05 00+", 14},     // .include, a macro in it
                            {21, ".text", "00000017  48 B8 88 77 66 55+", 10},     // more rows of bytes
                            {22, ".data", "00000000  55", 1},
                            {29, ".text", "0000002D  CC", 1},                      // .if 0 around .data
                            {31, ".data", "00000001  54 68 69 73 20 69+", 47},     // cut after 20 bytes
                            {36, ".data", "00000040  CE AB CF AB", 4},             // .irp
                            {39, ".bss", "00000000  00 00 00 00 00 00+", 20},
                            {45, ".rodata", "00000000  01 02", 2},                 // .pushsection
                            {47, ".text", "00000041  90 90 90 90 90 90+", 70000},  // cut, five address digits next
                            {48, ".text", "000111B1  C3", 1},
                        });

    // Page headers and the symbols after the code are no lines; without m the expansions'
    // bytes stand on the call.
    const Listing headers = ReadGasListing(fixture("gas-headers.lst"), source);
    EXPECT_EQ(headers.lines().back(), 48);
    expectRows(headers, {{19, ".text", "00000003  83 C0 07 83 EB 07", 6}, {47, ".text", "00000041  90 90 90 90 90 90+", 70000}});
}

// An included file's lines are numbered as in that file: past the .include they are told
// from the document's own by the document's text.
TEST(ListingReaders, GnuAsIncludedLinesBelongToTheInclude)
{
    const Listing listing = ReadGasListing(fixture("gas-include.lst"), fixture("sources/ginc (1).asm"));
    EXPECT_EQ(listing.lines(), (std::vector<int>{2, 3, 4, 5, 6}));
    expectRows(listing, {{2, ".text", "00000000  B8 01 00 00 00 B8+", 21},
                         {3, ".text", "00000015  90", 1},
                         {4, ".text", "00000016  C3", 1},
                         {5, ".text", "00000017  CC", 1},
                         {6, ".text", "00000018  07", 1}});
}

// Hostile listings, made from real ones: a repetition of none places nothing, whatever
// bytes stand before it (found by fuzz_listing: the entry counted as reserved space with
// bytes).
TEST(ListingReaders, ARepetitionOfNonePlacesNothing)
{
    std::string text = fixture("nasm.lst");
    const std::size_t rep = text.find("90<rep 3h>");
    ASSERT_NE(rep, std::string::npos);
    text.replace(rep, 10, "90<rep 0h>");
    const Listing listing = ReadNasmListing(text);
    EXPECT_EQ(listing.bytes(17), 0u);
    EXPECT_EQ(listing.text(17), "");
    for (const ListingEntry& e : listing.entries())
        EXPECT_TRUE(!e.reserved || e.bytes.empty()) << e.line;
    EXPECT_EQ(listing.bytes(18), 10u);
}

TEST(ListingReaders, TheFormatIsKnownByItsFirstLines)
{
    struct Case {
        const char* file;
        ListingFormat format;
    };
    for (const Case& c : {Case{"nasm.lst", ListingFormat::Nasm}, Case{"nasm-decimal.lst", ListingFormat::Nasm},
                          Case{"yasm.lst", ListingFormat::Yasm}, Case{"gas.lst", ListingFormat::Gas},
                          Case{"gas-headers.lst", ListingFormat::Gas}, Case{"sources/prog (1).asm", ListingFormat::None}})
        EXPECT_EQ(DetectListingFormat(fixture(c.file)), c.format) << c.file;
    EXPECT_EQ(DetectListingFormat(""), ListingFormat::None);
    EXPECT_EQ(DetectListingFormat(test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/logs/nasm-vc.log")),
              ListingFormat::None);
    EXPECT_TRUE(ReadListing("", "").empty());
    EXPECT_EQ(ReadListing(fixture("gas-include.lst"), fixture("sources/ginc (1).asm")).lines(),
              (std::vector<int>{2, 3, 4, 5, 6}));
}

} // namespace
} // namespace vt
