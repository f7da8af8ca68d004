#include "utilities/unitMath.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vt {

namespace {

constexpr char kDigitChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kNoDigit = 99;

// The value of every byte as a digit, kNoDigit for bytes that are none.
constexpr std::array<unsigned char, 256> kDigitValues = [] {
    std::array<unsigned char, 256> values{};
    values.fill(kNoDigit);
    for (int i = 0; i < 36; ++i) {
        values[static_cast<unsigned char>(kDigitChars[i])] = static_cast<unsigned char>(i);
        if (i >= 10)
            values[static_cast<unsigned char>(kDigitChars[i] - 'A' + 'a')] = static_cast<unsigned char>(i);
    }
    return values;
}();

void checkBase(int base)
{
    if (base < 2 || base > 36)
        throw std::invalid_argument("base " + std::to_string(base) + " is outside 2 to 36");
}

[[noreturn]] void notADigit(char c, int base)
{
    throw std::invalid_argument(std::string("'") + c + "' is no digit of base " + std::to_string(base));
}

inline int digitOf(char c, int base)
{
    const int v = kDigitValues[static_cast<unsigned char>(c)];
    if (v >= base)
        notADigit(c, base);
    return v;
}

bool allDigits(std::string_view s, int base)
{
    return std::all_of(s.begin(), s.end(),
                       [base](char c) { return kDigitValues[static_cast<unsigned char>(c)] < base; });
}

// x times m in the work row, right-aligned: the digits from the last one, each with the carry
// of the one after it. A carry that runs past the first position means the product needs more
// positions than the row has. Base is a constant type where it is known, so that the
// compiler divides by a constant.
template <class Base> std::string multiply(std::string_view x, unsigned m, Base base)
{
    std::array<char, kDigitCapacity> row;
    std::size_t p = kDigitCapacity;
    std::size_t firstNonZero = kDigitCapacity;
    unsigned carry = 0;
    auto put = [&](unsigned digit) {
        row[--p] = kDigitChars[digit];
        if (digit)
            firstNonZero = p;
    };
    for (std::size_t i = x.size(); i-- > 0;) {
        const unsigned t = unsigned(digitOf(x[i], int(base))) * m + carry;
        put(t % base);
        carry = t / base;
    }
    for (; carry; carry /= base) {
        if (p == 0)
            throw std::length_error("a product of more than 256 digits");
        put(carry % base);
    }
    return std::string(row.data() + firstNonZero, row.data() + kDigitCapacity);
}

// Schoolbook long division of x by d from the first digit.
template <class Divisor, class Base> DigitDivision divide(std::string_view x, Divisor d, Base base)
{
    DigitDivision result;
    result.quotient.reserve(x.size());
    unsigned r = 0;
    for (char c : x) {
        r = r * base + unsigned(digitOf(c, int(base)));
        const unsigned q = r / d;
        if (q || !result.quotient.empty())
            result.quotient += kDigitChars[q];
        r -= q * d;
    }
    if (result.quotient.empty())
        result.quotient = "0";
    result.remainder = int(r);
    return result;
}

} // namespace

int DigitValue(char c)
{
    const int v = kDigitValues[static_cast<unsigned char>(c)];
    return v == kNoDigit ? -1 : v;
}

char DigitChar(int value)
{
    if (value < 0 || value > 35)
        throw std::invalid_argument("digit value " + std::to_string(value) + " is outside 0 to 35");
    return kDigitChars[value];
}

std::string AddDigits(std::string_view x, std::string_view y, int base)
{
    checkBase(base);
    if (x.size() < y.size())
        std::swap(x, y);
    const std::size_t n = x.size();
    const std::size_t pad = n - y.size();
    std::string sum(n, '0');
    int carry = 0;
    for (std::size_t i = n; i-- > 0;) {
        int v = digitOf(x[i], base) + (i >= pad ? digitOf(y[i - pad], base) : 0) + carry;
        carry = v >= base ? 1 : 0;
        sum[i] = kDigitChars[v - carry * base];
    }
    if (carry)
        sum.insert(sum.begin(), '1');
    return sum;
}

std::string MultiplyDigits(std::string_view x, int m, int base)
{
    checkBase(base);
    if (m < 0 || m > 255)
        throw std::invalid_argument("factor " + std::to_string(m) + " is outside 0 to 255");
    if (x.size() > kDigitCapacity)
        throw std::length_error("a number of more than 256 digits");
    if (base == 10)
        return multiply(x, unsigned(m), std::integral_constant<unsigned, 10>());
    return multiply(x, unsigned(m), unsigned(base));
}

DigitDivision DivideDigits(std::string_view x, int d, int base)
{
    checkBase(base);
    if (d < 2 || d > 255)
        throw std::invalid_argument("divisor " + std::to_string(d) + " is outside 2 to 255");
    // The divisors of the windows' bases, by a decimal string, as constants.
    using Ten = std::integral_constant<unsigned, 10>;
    if (base == 10) {
        switch (d) {
        case 2: return divide(x, std::integral_constant<unsigned, 2>(), Ten());
        case 8: return divide(x, std::integral_constant<unsigned, 8>(), Ten());
        case 10: return divide(x, Ten(), Ten());
        case 16: return divide(x, std::integral_constant<unsigned, 16>(), Ten());
        default: break;
        }
    }
    return divide(x, unsigned(d), unsigned(base));
}

std::string BaseToDecimal(std::string_view s, int base)
{
    checkBase(base);
    std::string power = "1";
    std::string sum = "0";
    for (std::size_t i = s.size(); i-- > 0;) {
        sum = AddDigits(sum, MultiplyDigits(power, digitOf(s[i], base), 10), 10);
        // The power after the first digit is never used: not computing it keeps a number
        // just below the capacity convertible.
        if (i > 0)
            power = MultiplyDigits(power, base, 10);
    }
    return sum;
}

std::string DecimalToBase(std::string_view decimal, int base)
{
    checkBase(base);
    std::string reversed;
    std::string rest(decimal);
    do {
        DigitDivision step = DivideDigits(rest, base, 10);
        reversed += kDigitChars[step.remainder];
        rest = std::move(step.quotient);
    } while (rest != "0");
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string ConvertBase(std::string_view s, int from, int to)
{
    return DecimalToBase(BaseToDecimal(s, from), to);
}

bool IsBinary(std::string_view s) { return allDigits(s, 2); }
bool IsOctal(std::string_view s) { return allDigits(s, 8); }
bool IsDecimal(std::string_view s) { return allDigits(s, 10); }
bool IsHex(std::string_view s) { return allDigits(s, 16); }

} // namespace vt
