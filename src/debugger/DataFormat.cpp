/*
 * Turns the raw bytes of a data label into the text that a watch shows. Character output, and
 * natural output of text, goes through QuotedBytes as a single string; everything else is cut into
 * elements of shape.unit bytes that are printed in hex, as floats or as signed integers. Hex and
 * integers take the lowest byte first, as x86 stores them.
 */
#include "debugger/DataDeclaration.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vt {

std::string QuotedBytes(const unsigned char* bytes, std::size_t size)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case 0: out += "\\0"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c >= 32 && c < 127) {
                out += char(c);
            } else {
                static const char digits[] = "0123456789abcdef";
                out += "\\x";
                // High half first: byte 27 becomes \x1b.
                out += digits[c >> 4];
                out += digits[c & 15];
            }
        }
    }
    return out + '"';
}

std::string FormatData(const std::vector<unsigned char>& bytes, const DataShape& shape, WatchFormat format,
                       std::size_t limit)
{
    if (format == WatchFormat::Character || (format == WatchFormat::Natural && shape.kind == DataKind::Text)) {
        // The limit counts bytes on this path and elements on the one below.
        const std::size_t shown = std::min(bytes.size(), limit);
        return QuotedBytes(bytes.data(), shown) + (shown < bytes.size() ? "..." : "");
    }
    const std::size_t unit = std::size_t(shape.unit);
    // shape.unit must not be 0. Bytes after the last whole element are not shown: 10 bytes in
    // units of 4 give 2 elements.
    const std::size_t elements = bytes.size() / unit;
    std::string out;
    static const char digits[] = "0123456789abcdef";
    for (std::size_t e = 0; e < elements && e < limit; ++e) {
        const unsigned char* p = bytes.data() + e * unit;
        if (e > 0)
            out += ", ";
        char text[64];
        char* end = text;
        // More than 8 bytes do not fit the 64-bit integer below, so such elements print in hex in
        // the remaining formats too. Ten-byte floats are exempt so that Natural can reach the long
        // double branch.
        const bool wide = unit > 8 && !(shape.kind == DataKind::Float && unit == 10);
        if (format == WatchFormat::Hex || wide) {
            // All the element's digits, the most significant first.
            out += "0x";
            for (std::size_t b = unit; b-- > 0;) {
                out += digits[p[b] >> 4];
                out += digits[p[b] & 15];
            }
            continue;
        }
        if (format == WatchFormat::Natural && shape.kind == DataKind::Float) {
            if (unit == 4) {
                float f;
                // Copied instead of read through a cast pointer, as p need not be aligned for a
                // float.
                std::memcpy(&f, p, 4);
                end = std::to_chars(text, text + sizeof text, f).ptr;
            } else if (unit == 8) {
                double f;
                std::memcpy(&f, p, 8);
                end = std::to_chars(text, text + sizeof text, f).ptr;
            } else {
                // The x87's 80 bits are a long double here.
                long double f = 0;
                static_assert(sizeof(long double) >= 10);
                std::memcpy(&f, p, 10);
                end = std::to_chars(text, text + sizeof text, f).ptr;
            }
            out.append(text, end);
            continue;
        }
        std::uint64_t v = 0;
        for (std::size_t b = 0; b < unit && b < 8; ++b)
            v |= std::uint64_t(p[b]) << (8 * b);
        // Signed, as wide as the element.
        std::int64_t s = static_cast<std::int64_t>(v);
        // Extends the sign: the single byte 0xFE has bit 7 set, gets ones from bit 8 up and prints
        // as -2. Eight-byte elements must skip this, since a shift by 64 is undefined.
        if (unit < 8 && (v >> (8 * unit - 1) & 1))
            s = static_cast<std::int64_t>(v | (~std::uint64_t(0) << (8 * unit)));
        end = std::to_chars(text, text + sizeof text, s).ptr;
        out.append(text, end);
    }
    if (elements > limit)
        out += ", ...";
    if (elements > 1)
        out = "{" + out + "}";
    return out;
}

} // namespace vt
