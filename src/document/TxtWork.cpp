#include "document/TxtWork.h"

#include "document/TextEncoding.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vt {

namespace {

using ByteMap = std::array<unsigned char, 256>;

// Each byte of one code page goes to the byte of the same character in the other, where the
// other has it: the letters of the table (А to я, Ё, ё) and the Ukrainian and Belarusian
// letters, signs and no-break space that both hold. A byte whose character the other lacks
// stays as it is.
ByteMap across(CodePage from, CodePage to)
{
    const CodePageTable& source = codePageTable(from);
    const CodePageTable& target = codePageTable(to);
    ByteMap map{};
    for (std::size_t b = 0; b < 256; ++b) {
        const auto same = std::find(target.begin(), target.end(), source[b]);
        map[b] = static_cast<unsigned char>(same == target.end() ? b : std::size_t(same - target.begin()));
    }
    return map;
}

const ByteMap& dosToWin()
{
    static const ByteMap map = across(CodePage::Dos866, CodePage::Windows1251);
    return map;
}

const ByteMap& winToDos()
{
    static const ByteMap map = across(CodePage::Windows1251, CodePage::Dos866);
    return map;
}

std::string mapped(std::string_view text, const ByteMap& map)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return out;
}

} // namespace

DetectedEncoding DetectEncoding(std::string_view text)
{
    // The first telling byte decides and later ones are not weighed: in 0xE0 0x8F the first is
    // passed over and the second gives Dos.
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0xAF)
            return DetectedEncoding::Dos;
        if ((b >= 0xC0 && b <= 0xDF) || b >= 0xF0)
            return DetectedEncoding::Win;
    }
    return DetectedEncoding::Undetermined;
}

std::string DosToWin(std::string_view text) { return mapped(text, dosToWin()); }

std::string WinToDos(std::string_view text) { return mapped(text, winToDos()); }

namespace {

// Blocks of characters that no assembler source holds: controls, private use and
// noncharacters, scripts only scholars write, and what is unassigned.
constexpr char32_t kForeign[][2] = {
    {0x0080, 0x009F},    // C1 control characters
    {0x0800, 0x085F},    // Samaritan, Mandaic
    {0x1680, 0x16FF},    // Ogham, Runic
    {0x2C00, 0x2C5F},    // Glagolitic
    {0x2C80, 0x2CFF},    // Coptic
    {0x2DE0, 0x2DFF},    // Cyrillic Extended-A (Church Slavonic letters above the line)
    {0xA640, 0xA69F},    // Cyrillic Extended-B (Old Cyrillic)
    {0xA840, 0xA87F},    // Phags-pa
    {0xE000, 0xF8FF},    // private use
    {0xFB50, 0xFDFF},    // Arabic presentation forms A, with the noncharacters U+FDD0 to U+FDEF
    {0xFFF0, 0xFFFB},    // unassigned, interlinear annotation marks
    {0xFFFE, 0xFFFF},    // noncharacters
    {0x10000, 0x1D3FF},  // plane 1's historic scripts (Linear B to cuneiform, hieroglyphs, Tangut), musical notation
    {0x1D800, 0x1E8FF},  // SignWriting, Glagolitic supplement, Mende Kikakui and others
    {0x1E960, 0x1EFFF},  // Indic Siyaq numbers, Arabic mathematical letters
    {0x1FC00, 0x1FFFF},  // unassigned
    {0x323B0, 0xE001F},  // unassigned planes 4 to 13
    {0xE0080, 0xE00FF},  // unassigned
    {0xE01F0, 0x10FFFF}, // unassigned, private use planes 15 and 16
};

// The Basic Multilingual Plane's part of kForeign, one bit for each 16 characters.
using PlaneBits = std::array<std::uint64_t, 0x10000 / 16 / 64>;

constexpr PlaneBits foreignBits()
{
    PlaneBits bits{};
    for (const auto& range : kForeign)
        for (char32_t c = range[0]; c <= range[1] && c < 0xFFF0; c += 16)
            bits[c >> 10] |= std::uint64_t(1) << ((c >> 4) & 63);
    return bits;
}

constexpr PlaneBits kForeignBits = foreignBits();

bool isForeign(char32_t c)
{
    if (c < 0xFFF0)
        return (kForeignBits[c >> 10] >> ((c >> 4) & 63)) & 1;
    if ((c & 0xFFFE) == 0xFFFE)
        return true;  // the two noncharacters at the end of every plane
    for (const auto& range : kForeign)
        if (c >= range[0] && c <= range[1])
            return true;
    return false;
}

constexpr bool isLatinLetter(unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }

// Code page 866 а to п (0xA0 to 0xAF) are continuation bytes of UTF-8.
constexpr bool isDosSmallLetter(unsigned char b) { return (b & 0xF0) == 0xA0; }

// The code page 1251 letters that follow a capital in Ukrainian, Belarusian and Russian words
// and are continuation bytes of UTF-8: Ў ў Ґ Ё Є Ї І і ґ ё є ї.
constexpr std::uint64_t kWinFollowers = (std::uint64_t(1) << (0xA1 - 0x80)) | (std::uint64_t(1) << (0xA2 - 0x80))
                                        | (std::uint64_t(1) << (0xA5 - 0x80)) | (std::uint64_t(1) << (0xA8 - 0x80))
                                        | (std::uint64_t(1) << (0xAA - 0x80)) | (std::uint64_t(1) << (0xAF - 0x80))
                                        | (std::uint64_t(1) << (0xB2 - 0x80)) | (std::uint64_t(1) << (0xB3 - 0x80))
                                        | (std::uint64_t(1) << (0xB4 - 0x80)) | (std::uint64_t(1) << (0xB8 - 0x80))
                                        | (std::uint64_t(1) << (0xBA - 0x80)) | (std::uint64_t(1) << (0xBF - 0x80));

constexpr bool isWinFollower(unsigned char b) { return b >= 0x80 && b < 0xC0 && ((kWinFollowers >> (b - 0x80)) & 1); }

// A short Cyrillic text in code page 866 or 1251 is valid UTF-8 now and then: 866 "; раб" is
// E0 A0 A1 (U+0821), "шаг" a CJK ideograph, 1251 "НІ" U+0372. Such a text is made of one
// pattern only. In 866 every character is a small letter р to я (or Ё, Є, Ї) followed by small
// letters а to п; in 1251 a letter from Д up followed by Ukrainian and Belarusian letters (І, ї,
// Ё ...), with perhaps Latin-1 signs beside them (1251 "ВІ" is "²"). Real UTF-8 holds other
// characters too, or puts its letters beside Latin ones. The patterns are followed character
// by character and given up at the first that does not fit.
struct CodePageLook {
    bool dos = true;
    bool win = true;
    bool winLetters = false;  // a character of the 1251 pattern, not only Latin-1 ones

    bool single() const { return dos || (win && winLetters); }
    bool open() const { return dos || win; }

    void add(std::string_view bytes, std::size_t at, std::size_t length)
    {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        const bool besideLatin = (at > 0 && isLatinLetter(byte(at - 1)))
                                 || (at + length < bytes.size() && isLatinLetter(byte(at + length)));
        bool dosLetters = !besideLatin && byte(at) >= 0xE0;
        bool winPattern = !besideLatin && byte(at) >= 0xC4;
        for (std::size_t k = at + 1; k < at + length; ++k) {
            dosLetters = dosLetters && isDosSmallLetter(byte(k));
            winPattern = winPattern && isWinFollower(byte(k));
        }
        dos = dos && dosLetters;
        if (besideLatin)
            win = false;
        else if (winPattern)
            winLetters = true;
        else if (byte(at) >= 0xC4)
            win = false;  // U+0080 to U+00FF alone fit either reading
    }
};

} // namespace

TextForm SourceTextForm(std::string_view bytes)
{
    // Most sources are ASCII to the end: skip it eight bytes at a time.
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    CodePageLook look;
    bool high = false;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            // The rest of a run of ASCII, eight bytes at a time.
            for (std::uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
                std::memcpy(&word, bytes.data() + i, 8);
                if (word & 0x8080808080808080ULL)
                    break;
            }
            continue;
        }
        const auto [c, length] = nextUtf8(bytes, i);
        if (c == kNotUtf8 || isForeign(c))
            return TextForm::SingleByte;
        if (look.open())
            look.add(bytes, i, length);
        high = true;
        i += length;
    }
    return high && !look.single() ? TextForm::Utf8 : TextForm::SingleByte;
}

} // namespace vt
