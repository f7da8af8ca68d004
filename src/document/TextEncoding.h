#pragma once
// How the document's bytes stand for characters: one of the two single-byte code pages, or
// UTF-8. Searching folds case and tells word characters apart by it, and the texts typed into
// the search dialogs (UTF-8) are turned into document bytes through it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vt {

enum class TextEncoding { Windows1251, Dos866, Utf8 };

// The text with every letter in lower case: A to Z, the Latin-1 letters and the Cyrillic
// letters the encoding can hold. The result has the same length, byte for byte, so positions
// found in it are positions of the text.
std::string foldCase(std::string_view text, TextEncoding encoding);

// Equal apart from letter case, in the sense of foldCase.
bool equalsIgnoringCase(std::string_view a, std::string_view b, TextEncoding encoding);

// Letters, digits and the underscore are word characters; in UTF-8 every byte above 0x7F
// counts as part of a word, so a word boundary never falls inside a character.
bool isWordByte(unsigned char byte, TextEncoding encoding);

// UTF-8 text (as the dialogs give it) as document bytes; nothing when a character has no byte
// in the code page, since such a text cannot occur in the document.
std::optional<std::string> encodeForDocument(std::string_view utf8, TextEncoding encoding);
// The same with every such character written as substitute.
std::string encodeForDocument(std::string_view utf8, TextEncoding encoding, char substitute);
// Document bytes as UTF-8 text for the dialogs.
std::string decodeFromDocument(std::string_view bytes, TextEncoding encoding);

// The characters of UTF-8 text that have no byte in the encoding, each once, in the order
// they first occur (a sequence that is not UTF-8 counts as U+FFFD).
std::string unencodableCharacters(std::string_view utf8, TextEncoding encoding);

// What nextUtf8 gives where no UTF-8 character starts.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character that starts at byte i of s, and its length in bytes: kNotUtf8 and 1 for a
// stray continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF or a
// sequence cut off at the end.
inline std::pair<char32_t, std::size_t> nextUtf8(std::string_view s, std::size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80)
        return {b, 1};
    const std::size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > s.size())
        return {kNotUtf8, 1};
    char32_t c = b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80)
            return {kNotUtf8, 1};
        c = (c << 6) | (cont & 0x3F);
    }
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return {kNotUtf8, 1};
    return {c, len};
}

// Whether the bytes are UTF-8 throughout: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut off at the end.
bool isValidUtf8(std::string_view bytes);
// The first byte that starts no UTF-8 character; npos when the bytes are UTF-8 throughout.
std::size_t firstNonUtf8(std::string_view bytes);

} // namespace vt
