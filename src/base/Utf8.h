#pragma once
// UTF-8 as the program reads it: one character at a time, whether bytes are UTF-8 throughout,
// and a character written as UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vt {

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

// Appends c as UTF-8.
void appendUtf8(std::string& out, char32_t c);

} // namespace vt
