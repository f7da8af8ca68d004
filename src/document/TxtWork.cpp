/*
 * Recodes text through two 256-entry tables computed at compile time, and judges encodings by byte
 * ranges. Both directions share one loop that replaces byte by byte, so the length never changes.
 * The two detection functions are independent of the tables.
 */
#include "document/TxtWork.h"

#include "document/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vt {

namespace {

using ByteMap = std::array<unsigned char, 256>;

constexpr ByteMap identity()
{
    ByteMap map{};
    for (std::size_t b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b);
    return map;
}

// Starting from identity lets unlisted bytes pass. Two inputs may share an output: 0x80 becomes
// 0xC0, and 0xC0 stays 0xC0, so a round trip restores the letters but not every other byte.
constexpr ByteMap dosToWin()
{
    ByteMap map = identity();
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        map[b] = static_cast<unsigned char>(b + 0x40);
    for (unsigned b = 0xE0; b <= 0xEF; ++b)
        map[b] = static_cast<unsigned char>(b + 0x10);
    map[0xF0] = 0xA8;
    map[0xF1] = 0xB8;
    return map;
}

constexpr ByteMap winToDos()
{
    ByteMap map = identity();
    for (unsigned b = 0xC0; b <= 0xEF; ++b)
        map[b] = static_cast<unsigned char>(b - 0x40);
    for (unsigned b = 0xF0; b <= 0xFF; ++b)
        map[b] = static_cast<unsigned char>(b - 0x10);
    map[0xA8] = 0xF0;
    map[0xB8] = 0xF1;
    return map;
}

constexpr ByteMap kDosToWin = dosToWin();
constexpr ByteMap kWinToDos = winToDos();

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

std::string DosToWin(std::string_view text) { return mapped(text, kDosToWin); }

std::string WinToDos(std::string_view text) { return mapped(text, kWinToDos); }

TextForm SourceTextForm(std::string_view bytes)
{
    // Most sources are ASCII to the end: skip it eight bytes at a time.
    std::size_t i = 0;
    // The mask tests the top bit of eight bytes at once. On a hit, i stays at the start of that
    // block: a high byte at offset 13 stops the loop with i at 8, and find_if() then locates it.
    // The same search covers a tail shorter than eight bytes.
    for (std::uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    const auto high = std::find_if(bytes.begin() + std::ptrdiff_t(i), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high == bytes.end())
        return TextForm::SingleByte;
    // The skipped part is pure ASCII and so valid UTF-8; checking from the first high byte gives
    // the same answer.
    return isValidUtf8(bytes.substr(std::size_t(high - bytes.begin()))) ? TextForm::Utf8 : TextForm::SingleByte;
}

} // namespace vt
