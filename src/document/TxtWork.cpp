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

TextForm SourceTextForm(std::string_view bytes)
{
    // Most sources are ASCII to the end: skip it eight bytes at a time.
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    const auto high = std::find_if(bytes.begin() + std::ptrdiff_t(i), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high == bytes.end())
        return TextForm::SingleByte;
    return isValidUtf8(bytes.substr(std::size_t(high - bytes.begin()))) ? TextForm::Utf8 : TextForm::SingleByte;
}

} // namespace vt
