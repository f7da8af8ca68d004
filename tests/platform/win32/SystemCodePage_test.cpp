// The program's code-page tables against the system's own conversions (Wine's, under the
// Russian locale the test run sets: ANSI 1251, OEM 866).
#include "platform/CodePage.h"
#include "platform/win32/SystemCodePage.h"

#include <gtest/gtest.h>

#include <windows.h>
#undef CharToOem  // windows.h's name for CharToOemW

namespace vt {
namespace {

TEST(SystemCodePage, TheTablesAreTheSystemsCodePages)
{
    for (const auto& [page, number] : {std::pair{CodePage::Windows1251, 1251u}, std::pair{CodePage::Dos866, 866u}}) {
        const CodePageTable& table = codePageTable(page);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            wchar_t wide = 0;
            if (::MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, &byte, 1, &wide, 1) != 1)
                continue;  // a byte the system leaves undefined (0x98 of 1251): ours has its own
            EXPECT_EQ(char32_t(wide), table[std::size_t(b)]) << number << " byte " << b;
        }
    }
}

TEST(SystemCodePage, CharToOemIsTheSystemsForEveryByte)
{
    ASSERT_EQ(::GetACP(), 1251u) << "the test run sets the Russian locale";
    ASSERT_EQ(::GetOEMCP(), 866u);
    const CodePageTable& ansi = codePageTable(CodePage::Windows1251);
    const CodePageTable& oem = codePageTable(CodePage::Dos866);
    int letters = 0;
    for (int b = 0; b < 256; ++b) {
        // What the tables say: the 866 byte of the same character, if any.
        std::optional<unsigned char> expected;
        for (int o = 0; o < 256; ++o)
            if (oem[std::size_t(o)] == ansi[std::size_t(b)])
                expected = static_cast<unsigned char>(o);
        const auto got = CharToOem(static_cast<unsigned char>(b));
        EXPECT_EQ(got, expected) << "byte " << b;
        // And CharToOemA itself where 866 has the character.
        if (expected) {
            char text[2] = {char(b), 0};
            ::CharToOemA(text, text);
            EXPECT_EQ(static_cast<unsigned char>(text[0]), *expected) << "byte " << b;
            letters += b >= 0xC0;
        }
    }
    EXPECT_EQ(letters, 64);  // А to я
    EXPECT_EQ(CharToOem(0xC0), std::optional<unsigned char>(0x80));  // А
    EXPECT_EQ(CharToOem(0xA8), std::optional<unsigned char>(0xF0));  // Ё
    EXPECT_EQ(CharToOem(0x88), std::nullopt);                        // the euro sign: none in 866
}

} // namespace
} // namespace vt
