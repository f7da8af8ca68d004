/*
 * Reads the text once from left to right, past spaces, sign and base prefix, and gathers the
 * digits in 64 bits before narrowing to 32.
 */
#include "platform/RtlInteger.h"

#include "platform/AsciiCase.h"

namespace vt {

std::optional<std::int32_t> parseRtlInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // No digits left, as in "", "-" or "$", is a failure, not zero.
    if (i == text.size())
        return std::nullopt;
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        // Checked after each digit, so value cannot overflow 64 bits however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    // Negation wraps modulo 2^32: "-2147483648" gives the bits 0x80000000, the lowest result, and
    // "-$FFFFFFFF" gives 1.
    const auto bits = static_cast<std::uint32_t>(negative ? (~value + 1) : value);
    return static_cast<std::int32_t>(bits);
}

} // namespace vt
