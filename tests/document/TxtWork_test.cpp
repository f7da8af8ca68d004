#include "document/TxtWork.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>

namespace vt {
namespace {

// Each byte stands at the index equal to its value, so after a conversion that keeps the length,
// element b is what b was mapped to.
std::string allBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap at 255 and never reach 256.
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// The letter columns of the table, written out as ranges.
struct Letters {
    const char* name;
    // Both DOS ends are inclusive, and the Windows range has the same length, so its last byte
    // need not be stored.
    unsigned dosFirst, dosLast, winFirst;
};
// The small letters are not contiguous in 866: they break off at AF and go on at E0, while in 1251
// they run on from EF to F0. Yo lies outside the alphabet in both pages and needs rows of its own.
const Letters kLetters[] = {
    {"capital A to small pe", 0x80, 0xAF, 0xC0},
    {"small er to small ya", 0xE0, 0xEF, 0xF0},
    {"capital Yo", 0xF0, 0xF0, 0xA8},
    {"small yo", 0xF1, 0xF1, 0xB8},
};

// The letter positions of code page 866 and code page 1251.
TEST(TxtWork, LettersMapByTheTable)
{
    const std::string dos = DosToWin(allBytes());
    const std::string win = WinToDos(allBytes());
    for (const Letters& l : kLetters) {
        for (unsigned b = l.dosFirst; b <= l.dosLast; ++b) {
            const unsigned w = l.winFirst + (b - l.dosFirst);
            EXPECT_EQ(static_cast<unsigned char>(dos[b]), w) << l.name << " " << b;
            EXPECT_EQ(static_cast<unsigned char>(win[w]), b) << l.name << " " << w;
        }
    }
    EXPECT_EQ(DosToWin(std::string("\x8F\xE0\xA8\xA2\xA5\xE2", 6)), "\xCF\xF0\xE8\xE2\xE5\xF2");  // Привет
}

// The bytes of every character that both code pages hold, from Python's codecs (the fixture's
// script); every other byte stays. Ukrainian text keeps its letters: "Єдиний їжак, № 5"
// converts both ways.
TEST(TxtWork, CharactersOfBothCodePagesMapToEachOther)
{
    std::ifstream pairs(std::string(VELTRANO_SOURCE_DIR) + "/tests/document/fixtures/codepage-pairs.txt");
    ASSERT_TRUE(pairs) << "codepage-pairs.txt";
    std::array<int, 256> winOf{}, dosOf{};
    winOf.fill(-1);
    dosOf.fill(-1);
    int listed = 0;
    for (std::string line; std::getline(pairs, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const int dos = std::stoi(line.substr(0, 2), nullptr, 16);
        const int win = std::stoi(line.substr(3, 2), nullptr, 16);
        winOf[std::size_t(dos)] = win;
        dosOf[std::size_t(win)] = dos;
        ++listed;
    }
    EXPECT_EQ(listed, 77);  // 66 Russian letters, Є є Ї ї Ў ў, ° · № ¤ and the no-break space
    const std::string dos = DosToWin(allBytes());
    const std::string win = WinToDos(allBytes());
    for (unsigned b = 0; b < 256; ++b) {
        EXPECT_EQ(static_cast<unsigned char>(dos[b]), winOf[b] < 0 ? b : unsigned(winOf[b])) << "DosToWin of " << b;
        EXPECT_EQ(static_cast<unsigned char>(win[b]), dosOf[b] < 0 ? b : unsigned(dosOf[b])) << "WinToDos of " << b;
    }
    const std::string ukrainian866 = "\xF2\xA4\xA8\xAD\xA8\xA9 \xF5\xA6\xA0\xAA, \xFC 5";
    const std::string ukrainian1251 = "\xAA\xE4\xE8\xED\xE8\xE9 \xBF\xE6\xE0\xEA, \xB9 5";
    EXPECT_EQ(DosToWin(ukrainian866), ukrainian1251);
    EXPECT_EQ(WinToDos(ukrainian1251), ukrainian866);
}

// The bytes that do not come back are those the first conversion leaves and the second maps.
TEST(TxtWork, RoundTripsChangeOnlyTheBytesTheFirstStepLeaves)
{
    std::set<unsigned> winThenDos, dosThenWin;
    const std::string viaWin = WinToDos(DosToWin(allBytes()));
    const std::string viaDos = DosToWin(WinToDos(allBytes()));
    for (unsigned b = 0; b < 256; ++b) {
        if (static_cast<unsigned char>(viaWin[b]) != b)
            winThenDos.insert(b);
        if (static_cast<unsigned char>(viaDos[b]) != b)
            dosThenWin.insert(b);
    }
    // Through 1251 and back: the 866 bytes without a 1251 character (box drawing, ∙ √ ■) that
    // stand for a letter or sign in 1251. The other way: the 1251 bytes without an 866
    // character (punctuation, Serbian and Macedonian letters, Ґ, І) that are letters in 866.
    std::set<unsigned> expectedWin{0xB0, 0xB7, 0xB8, 0xB9, 0xBA, 0xBF, 0xF9, 0xFB, 0xFE};
    std::set<unsigned> expectedDos{0xA3, 0xA5, 0xA6, 0xA7, 0xA9, 0xAB, 0xAC, 0xAD, 0xAE};
    for (unsigned b = 0xC0; b <= 0xDF; ++b)
        expectedWin.insert(b);
    for (unsigned b = 0x80; b <= 0x9F; ++b)
        expectedDos.insert(b);
    EXPECT_EQ(winThenDos, expectedWin);
    EXPECT_EQ(dosThenWin, expectedDos);
}

// A character typed in DOS input: the letters as the table maps them, other characters to
// the byte of the same character in code page 866, or refused when 866 has none.
TEST(TxtWork, CharToOemAgreesWithTheTableOnLetters)
{
    // Yo lies below this range in 1251 and is checked separately after the loop.
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        EXPECT_EQ(CharToOem(static_cast<unsigned char>(b)), static_cast<unsigned char>(WinToDos(std::string(1, char(b)))[0])) << b;
    EXPECT_EQ(CharToOem(0xA8), 0xF0);  // Ё
    EXPECT_EQ(CharToOem(0xB8), 0xF1);  // ё
    // Here the result differs from WinToDos, which leaves B9 unchanged because it is no letter.
    EXPECT_EQ(CharToOem(0xB9), 0xFC);  // №
    EXPECT_EQ(CharToOem(0xB0), 0xF8);  // °
    EXPECT_EQ(CharToOem('a'), 'a');
    // Zero is a valid result, distinct from the empty optional that means a refusal.
    EXPECT_EQ(CharToOem(0), 0);
    EXPECT_EQ(CharToOem(0x88), std::nullopt);  // €
    EXPECT_EQ(CharToOem(0xAB), std::nullopt);  // «
}

TEST(TxtWork, DetectEncodingDecidesAtTheFirstDecidingByte)
{
    // Bytes E0 to EF are letters in both pages, so they decide nothing. In "\xE0\xC0\x80" the E0
    // is passed over and C0 settles on Win before the DOS byte 80 is reached.
    const struct {
        const char* name;
        std::string text;
        DetectedEncoding expected;
    } cases[] = {
        {"empty", "", DetectedEncoding::Undetermined},
        {"7-bit only", "mov ax, 1 ; ok\r\n", DetectedEncoding::Undetermined},
        {"passed-over bytes only", "\xB0\xBF\xE0\xEF", DetectedEncoding::Undetermined},
        {"866 capital", "; \x8F\xE0\xA8", DetectedEncoding::Dos},
        {"866 small pe", "\xAF", DetectedEncoding::Dos},
        {"1251 capital", "; \xCF\xF0\xE8", DetectedEncoding::Win},
        {"1251 small ya", "\xFF", DetectedEncoding::Win},
        {"866 Yo is a WIN byte", "\xF0", DetectedEncoding::Win},
        {"0xE0 passed over, then DOS", "\xE0\xE0\x80", DetectedEncoding::Dos},
        {"0xE0 passed over, then WIN", "\xE0\xC0\x80", DetectedEncoding::Win},
        {"after a NUL", std::string("\0\xA0", 2), DetectedEncoding::Dos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncoding(c.text), c.expected) << c.name;
}

TEST(TxtWork, SourceReadsAsUtf8WhenValidWithHighBytes)
{
    // One bad sequence anywhere makes the whole text single-byte, and so does the lack of any high
    // byte. The malformed rows have the right bit patterns but forbidden values: C0 AF would
    // decode to 2F, which fits in one byte, ED A0 80 to the surrogate D800, and F4 90 80 80 to
    // 110000, just past the last code point.
    const struct {
        const char* name;
        std::string bytes;
        TextForm expected;
    } cases[] = {
        {"empty", "", TextForm::SingleByte},
        {"ASCII only, long", std::string(1000, 'a') + "\r\n", TextForm::SingleByte},
        {"UTF-8 Russian comment", "mov ax, 1 ; \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n", TextForm::Utf8},
        {"UTF-8 after 9 ASCII bytes", "123456789\xE2\x9C\x93", TextForm::Utf8},
        {"UTF-8 four-byte character", "\xF0\x9F\x98\x80", TextForm::Utf8},
        {"UTF-8 with NUL bytes", std::string("\0\xD0\x90\0", 4), TextForm::Utf8},
        {"1251 Russian", "; \xCF\xF0\xE8\xE2\xE5\xF2", TextForm::SingleByte},
        {"866 Russian", "; \x8F\xE0\xA8\xA2\xA5\xE2", TextForm::SingleByte},
        {"lone continuation byte", "a\x80", TextForm::SingleByte},
        {"cut off at the end", "a\xD0", TextForm::SingleByte},
        {"overlong slash", "\xC0\xAF", TextForm::SingleByte},
        {"overlong three bytes", "\xE0\x80\xAF", TextForm::SingleByte},
        {"surrogate", "\xED\xA0\x80", TextForm::SingleByte},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextForm::SingleByte},
        {"0xF8 lead", "\xF8\x80\x80", TextForm::SingleByte},
        {"valid UTF-8 then a 1251 letter", "\xD0\x90 \xC0", TextForm::SingleByte},
        // The rare 1251 text that is valid UTF-8 ("ВЁ" is U+00A8) reads as UTF-8; its bytes stay.
        {"1251 capital then Yo", "\xC2\xA8", TextForm::Utf8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceTextForm(c.bytes), c.expected) << c.name;
}

// Short Russian and Ukrainian texts in code page 866 or 1251 that happen to be valid UTF-8,
// from the dictionaries (the fixture's script finds them with Python's codecs): each, as a
// comment line, reads as the code page text it is. What UTF-8 makes of them is CJK
// ideographs ("шок"), Indic letters ("ред"), arrows and math signs ("тип"), Hangul, private
// use ("юна"), Greek and Armenian letters ("ПІ", "ХІ"), C1 controls. Only words that UTF-8 makes
// into Latin-1 letters and signs ("Гі" is "ó", "ГІВІ" "ò²") read as UTF-8, as a French
// comment would.
TEST(TxtWork, CyrillicWordsThatHappenToBeUtf8ReadAsCodePageText)
{
    std::ifstream words(std::string(VELTRANO_SOURCE_DIR) + "/tests/document/fixtures/cyrillic-words-valid-utf8.txt");
    ASSERT_TRUE(words) << "cyrillic-words-valid-utf8.txt";
    int rows = 0, latin1 = 0;
    for (std::string line; std::getline(words, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        std::string page, hex, word, point;
        row >> page >> hex >> word;
        std::string bytes;
        for (std::size_t k = 0; k + 1 < hex.size(); k += 2)
            bytes += char(std::stoi(hex.substr(k, 2), nullptr, 16));
        bool onlyLatin1 = true;
        while (row >> point)
            onlyLatin1 = onlyLatin1 && std::stoul(point.substr(2), nullptr, 16) <= 0xFF;
        ++rows;
        latin1 += onlyLatin1;
        const TextForm expected = onlyLatin1 ? TextForm::Utf8 : TextForm::SingleByte;
        EXPECT_EQ(SourceTextForm("        mov al, 1 ; " + bytes + "\r\n"), expected) << page << ' ' << word;
    }
    EXPECT_GT(rows, 1000);
    EXPECT_LT(latin1, 5);
}

// Sources with comments in UTF-8 read as UTF-8, in the languages and signs people write them
// in; also when a Cyrillic word of them would fit the code pages' patterns by itself.
TEST(TxtWork, Utf8SourcesOfManyLanguagesReadAsUtf8)
{
    const struct {
        const char* name;
        std::string comment;
    } cases[] = {
        {"Russian", "; загрузка регистра"},
        {"Russian, words of 1251 pattern among others", "; Тип и вид: счётчик"},
        {"Ukrainian", "; Їжак і ґанок: лічильник циклу"},
        {"Belarusian", "; Лічыльнік ў рэгістры"},
        {"Polish", "; Zażółć gęślą jaźń — licznik pętli"},
        {"Czech", "; Příliš žluťoučký kůň"},
        {"German", "; Größe des Puffers"},
        {"Italian, a lone accented word", "; questo è il registro"},
        {"Turkish", "; döngü sayacı"},
        {"Vietnamese", "; bộ đếm vòng lặp"},
        {"Greek", "; Μετρητής βρόχου"},
        {"Hebrew", "; מונה לולאה"},
        {"Arabic", "; عداد الحلقة"},
        {"Hindi", "; रजिस्टर को शून्य करें"},
        {"Thai", "; ตัวนับรอบ"},
        {"Chinese", "; 初始化寄存器"},
        {"Chinese around a register name", "; 使用eax寄存器"},
        {"Japanese", "; レジスタを初期化する"},
        {"Korean", "; 레지스터 초기화"},
        {"box drawing", "; ┌──────┐\r\n; │ stack │\r\n; └──────┘"},
        {"arrows", "; eax → ebx, ← ↑ ↓ ⇒"},
        {"math", "; x² + y² ≤ r², ∑ ∞ ≈ π"},
        {"emoji", "; ✅ done 🚀 👍🏽 ❤️"},
        {"byte order mark first", "\xEF\xBB\xBF; started in Notepad"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceTextForm("start:\r\n        mov eax, 1 " + c.comment + "\r\n        ret\r\n"), TextForm::Utf8)
            << c.name;
}

TEST(TxtWork, Utf8WithCharactersNoSourceHoldsReadsAsCodePageText)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"C1 control NEL", "; \xD0\x90\xC2\x85"},
        {"private use", "; \xD0\x90 \xEE\x80\x80"},
        {"noncharacter U+FFFE", "; \xEF\xBF\xBE"},
        {"noncharacter U+2FFFF", "; \xF0\xAF\xBF\xBF"},
        {"Samaritan", "; \xE0\xA0\x80 \xD0\x90"},
        {"Runic", "; \xE1\x9A\xA0"},
        {"Linear B", "; \xF0\x90\x80\x80"},
        {"unassigned plane 4", "; \xF1\x80\x80\x80"},
        {"private use plane 15", "; \xF3\xB0\x80\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceTextForm(c.bytes), TextForm::SingleByte) << c.name;
}

// What the code pages' patterns cost: a UTF-8 text whose only non-ASCII characters are made of
// such bytes reads as code page text, a CJK ideograph of 866 small letters, or a Cyrillic
// letter of a 1251 capital and "І". One character more of another make, or a Latin letter
// beside it, and it reads as UTF-8.
TEST(TxtWork, ShortTextsOfTheCodePagesPatternsReadAsCodePageText)
{
    const struct {
        const char* name;
        std::string bytes;
        TextForm expected;
    } cases[] = {
        {"866 \"шаг\", U+8823 alone", "; \xE8\xA0\xA3", TextForm::SingleByte},
        {"1251 \"РІ\", U+0432 alone", "; \xD0\xB2", TextForm::SingleByte},
        {"866 \"шаг\" beside a Latin letter", "; x\xE8\xA0\xA3", TextForm::Utf8},
        {"866 \"шаг\" and a second ideograph of other bytes", "; \xE8\xA0\xA3\xE7\x9A\x84", TextForm::Utf8},
        {"1251 \"РІ\" and Cyrillic of other bytes", "; \xD0\xB2 \xD0\xBE", TextForm::Utf8},
        {"1251 \"РІ\" beside Latin-1 signs", "; \xD0\xB2 \xC2\xB0", TextForm::SingleByte},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceTextForm(c.bytes), c.expected) << c.name;
}

} // namespace
} // namespace vt
