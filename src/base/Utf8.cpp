/*
 * Writes a character as one to four bytes and finds where a text stops being UTF-8; the rules for
 * what counts as a character are those of nextUtf8.
 */
#include "base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace vt {

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // For example 0xE9 becomes 0xC3 0xA9.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isValidUtf8(std::string_view bytes) { return firstNonUtf8(bytes) == std::string_view::npos; }

std::size_t firstNonUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, the bulk of any source, eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // A top bit set in any of the eight bytes ends the run, whatever the byte order.
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        // The run may end exactly at the end of the text, where nextUtf8 has no byte to read.
        if (i >= bytes.size())
            break;
        const auto [c, len] = nextUtf8(bytes, i);
        if (c == kNotUtf8)
            return i;
        i += len;
    }
    return std::string_view::npos;
}

} // namespace vt
