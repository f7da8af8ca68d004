#pragma once
// Whole numbers as the run-time library's string-to-integer conversion reads them: used where
// the program takes a number the way its users' tools and habits write it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

// An integer in the run-time library's syntax: leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". A decimal value must fit a
// 32-bit signed integer; a hexadecimal one may use all 32 bits ("$FFFFFFFF" is -1). Nothing
// may follow the digits.
std::optional<std::int32_t> parseRtlInteger(std::string_view text);

} // namespace vt
