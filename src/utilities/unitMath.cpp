#include "utilities/unitMath.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vt {

namespace {

void checkBase(int base)
{
    if (base < 2 || base > 36)
        throw std::invalid_argument("base " + std::to_string(base) + " is outside 2 to 36");
}

int digitOf(char c, int base)
{
    const int v = DigitValue(c);
    if (v < 0 || v >= base)
        throw std::invalid_argument(std::string("'") + c + "' is no digit of base " + std::to_string(base));
    return v;
}

bool allDigits(std::string_view s, int base)
{
    return std::all_of(s.begin(), s.end(), [base](char c) {
        const int v = DigitValue(c);
        return v >= 0 && v < base;
    });
}

} // namespace

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

char DigitChar(int value)
{
    if (value < 0 || value > 35)
        throw std::invalid_argument("digit value " + std::to_string(value) + " is outside 0 to 35");
    return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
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
        sum[i] = DigitChar(v - carry * base);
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
    // Each digit times m, right-aligned in the work row; then every position but the first
    // hands what reaches the base on to the one before it. A first position that still holds
    // the base or more means the product needs more positions than the row has.
    std::array<int, kDigitCapacity> row{};
    const std::size_t start = kDigitCapacity - x.size();
    for (std::size_t i = 0; i < x.size(); ++i)
        row[start + i] = digitOf(x[i], base) * m;
    for (std::size_t p = kDigitCapacity - 1; p > 0; --p) {
        row[p - 1] += row[p] / base;
        row[p] %= base;
    }
    if (row[0] >= base)
        throw std::length_error("a product of more than 256 digits");
    std::size_t first = 0;
    while (first < kDigitCapacity && row[first] == 0)
        ++first;
    std::string product;
    product.reserve(kDigitCapacity - first);
    for (std::size_t p = first; p < kDigitCapacity; ++p)
        product += DigitChar(row[p]);
    return product;
}

DigitDivision DivideDigits(std::string_view x, int d, int base)
{
    checkBase(base);
    if (d < 2 || d > 255)
        throw std::invalid_argument("divisor " + std::to_string(d) + " is outside 2 to 255");
    DigitDivision result;
    result.quotient.reserve(x.size());
    int r = 0;
    for (char c : x) {
        r = r * base + digitOf(c, base);
        if (!result.quotient.empty() || r >= d)
            result.quotient += DigitChar(r / d);
        r %= d;
    }
    if (result.quotient.empty())
        result.quotient = "0";
    result.remainder = r;
    return result;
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
        reversed += DigitChar(step.remainder);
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
