#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <set>

namespace vt {
namespace {

struct Glyph {
    const char* name;
    CodePage page;
    unsigned char byte;
    char32_t shown;
};

const Glyph kGlyphs[] = {
    {"1251 capital A", CodePage::Windows1251, 0xC0, U'А'},
    {"1251 small ya", CodePage::Windows1251, 0xFF, U'я'},
    {"1251 capital Yo", CodePage::Windows1251, 0xA8, U'Ё'},
    {"1251 small yo", CodePage::Windows1251, 0xB8, U'ё'},
    {"1251 numero", CodePage::Windows1251, 0xB9, U'№'},
    {"1251 euro", CodePage::Windows1251, 0x88, U'€'},
    {"1251 unassigned 0x98", CodePage::Windows1251, 0x98, 0x0098},
    {"1251 ASCII", CodePage::Windows1251, 'A', U'A'},
    {"866 capital A", CodePage::Dos866, 0x80, U'А'},
    {"866 small pe", CodePage::Dos866, 0xAF, U'п'},
    {"866 small er", CodePage::Dos866, 0xE0, U'р'},
    {"866 small ya", CodePage::Dos866, 0xEF, U'я'},
    {"866 capital Yo", CodePage::Dos866, 0xF0, U'Ё'},
    {"866 numero", CodePage::Dos866, 0xFC, U'№'},
    {"866 light shade", CodePage::Dos866, 0xB0, U'░'},
    {"866 no-break space", CodePage::Dos866, 0xFF, 0x00A0},
    {"866 tab", CodePage::Dos866, '\t', U'\t'},
};

TEST(CodePageTable, KnownBytes)
{
    for (const Glyph& g : kGlyphs)
        EXPECT_EQ(codePageTable(g.page)[g.byte], g.shown) << g.name;
}

// A byte shown and typed back is the same byte only when no two bytes share a character; the
// editor also needs each character in one UTF-16 unit.
TEST(CodePageTable, EveryByteItsOwnCharacter)
{
    for (const CodePage page : {CodePage::Windows1251, CodePage::Dos866}) {
        const CodePageTable& table = codePageTable(page);
        const std::set<char32_t> distinct(table.begin(), table.end());
        EXPECT_EQ(distinct.size(), 256u);
        for (unsigned b = 0; b < 256; ++b) {
            EXPECT_LT(table[b], 0x10000u) << b;
            if (b < 0x80) {
                EXPECT_EQ(table[b], char32_t(b)) << b;
            }
        }
    }
}

// The letters sit where the DOS and Windows conversion tables say: OEM 0x80-0xAF are ANSI
// 0xC0-0xEF, OEM 0xE0-0xEF are ANSI 0xF0-0xFF, and Ё, ё are OEM 0xF0, 0xF1 and ANSI 0xA8, 0xB8.
TEST(CodePageTable, LettersMatchBetweenThePages)
{
    const CodePageTable& oem = codePageTable(CodePage::Dos866);
    const CodePageTable& ansi = codePageTable(CodePage::Windows1251);
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        EXPECT_EQ(oem[b], ansi[b + 0x40]) << b;
    for (unsigned b = 0xE0; b <= 0xEF; ++b)
        EXPECT_EQ(oem[b], ansi[b + 0x10]) << b;
    EXPECT_EQ(oem[0xF0], ansi[0xA8]);
    EXPECT_EQ(oem[0xF1], ansi[0xB8]);
}

// An independent check of all 256 bytes against the C library's converters.
TEST(CodePageTable, AgreesWithIconv)
{
    const struct {
        CodePage page;
        const char* name;
    } pages[] = {{CodePage::Windows1251, "CP1251"}, {CodePage::Dos866, "CP866"}};
    for (const auto& p : pages) {
        iconv_t cd = iconv_open("UTF-32LE", p.name);
        if (cd == iconv_t(-1))
            GTEST_SKIP() << "iconv has no " << p.name;
        for (unsigned b = 0; b < 256; ++b) {
            char in = char(b);
            char32_t out = 0;
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(&out);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1)) {
                EXPECT_TRUE(p.page == CodePage::Windows1251 && b == 0x98) << p.name << " has no " << b;
                continue;
            }
            EXPECT_EQ(codePageTable(p.page)[b], out) << p.name << ' ' << b;
        }
        iconv_close(cd);
    }
}

} // namespace
} // namespace vt
