#pragma once
// Whole non-negative numbers written as digit strings, most significant digit first, with no
// sign, prefix or separator, converted between bases 2 to 36 digit by digit. The decimal
// strings in between are bounded by the work row of kDigitCapacity digits, not by a machine
// integer: 200 hexadecimal digits (241 decimal digits) convert exactly.
//
// Reading a digit: "0" to "9" are 0 to 9, a letter of either case is 10 ("A") to 35 ("Z").
// Writing one: 0 to 9 and then the upper-case letters.
//
// A character that is no digit of the base, a base outside 2 to 36 or a factor or divisor out
// of range throws std::invalid_argument, and a product longer than the work row throws
// std::length_error: a wrong digit is never returned.

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::size_t kDigitCapacity = 256;

// The value of a digit character, or -1 for a character that is no digit at all.
int DigitValue(char c);
// The character of a digit value 0 to 35.
char DigitChar(int value);

// x + y in the base. The shorter string is padded with leading zeros (an empty one counts as
// zero); the leading zeros of the longer one stay in the result: "007" + "1" is "008".
std::string AddDigits(std::string_view x, std::string_view y, int base);

// x times m (0 to 255) in the base, without leading zeros; the empty string when the product
// is zero.
std::string MultiplyDigits(std::string_view x, int m, int base);

struct DigitDivision {
    int remainder = 0;   // 0 to d - 1
    std::string quotient;  // in the base of x, without leading zeros; "0" when it is zero
};
// x divided by d (2 to 255), schoolbook long division from the first digit.
DigitDivision DivideDigits(std::string_view x, int d, int base);

// The value of s (digits of the base) as a decimal digit string; "0" for an empty s.
std::string BaseToDecimal(std::string_view s, int base);
// The value of a decimal digit string written in the base, without leading zeros ("0" for zero).
std::string DecimalToBase(std::string_view decimal, int base);
// DecimalToBase of BaseToDecimal: s from base `from` to base `to`.
std::string ConvertBase(std::string_view s, int from, int to);

// Whether every character is a digit of that base; true for the empty string.
bool IsBinary(std::string_view s);
bool IsOctal(std::string_view s);
bool IsDecimal(std::string_view s);
bool IsHex(std::string_view s);

} // namespace vt
