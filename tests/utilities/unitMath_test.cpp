/*
 * Checks arithmetic on numbers written as digit strings, in bases from 2 to 36, against fixed
 * tables and against a second implementation. The tables pin down the edge cases, such as empty
 * input, leading zeros and a zero result, which differ between the functions. Limbs holds the same
 * numbers in binary words, so long conversions can be compared digit for digit with results
 * reached another way. The last groups cover the limit of 256 decimal digits, the arguments that
 * must throw and the digit predicates. The tests share no state and can run in any order.
 */
#include "utilities/unitMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vt;

namespace {

// An independent reference: a number as little-endian 32-bit limbs, read and written with
// machine division, sharing nothing with the digit-string arithmetic.
struct Limbs {
    std::vector<std::uint32_t> v;  // no leading zero limbs; empty is zero

    // Makes the number v * m + a, lowest limb first. The sum cannot overflow: (2^32 - 1)^2 + (2^32
    // - 1) is below 2^64. For example, FFFFFFFF times 16 plus 15 is FFFFFFFFF, which leaves the
    // limb at FFFFFFFF and pushes a new limb of F. m must not be zero, or zero limbs would stay at
    // the top.
    void mulAdd(std::uint32_t m, std::uint32_t a)
    {
        std::uint64_t carry = a;
        for (auto& limb : v) {
            const std::uint64_t t = std::uint64_t(limb) * m + carry;
            limb = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry)
            v.push_back(std::uint32_t(carry));
    }
    // Long division from the top limb down; v becomes the quotient and the remainder is returned.
    // As r is less than d, each partial quotient fits in 32 bits. 2^32 is {0, 1}; divided by 16 it
    // gives {10000000 hex, 0}, and the loop below drops the empty top limb. d must not be zero.
    std::uint32_t divMod(std::uint32_t d)
    {
        std::uint64_t r = 0;
        for (std::size_t i = v.size(); i-- > 0;) {
            const std::uint64_t t = (r << 32) | v[i];
            v[i] = std::uint32_t(t / d);
            r = t % d;
        }
        while (!v.empty() && v.back() == 0)
            v.pop_back();
        return std::uint32_t(r);
    }
    // Multiplies by the base and adds the next digit, from left to right. It does not check
    // digits, so callers pass valid ones. Leading zeros leave v empty, as zero times the base plus
    // zero adds no limb.
    static Limbs read(const std::string& s, int base)
    {
        Limbs n;
        for (char c : s) {
            // Digits come before letters in ASCII, so the first test separates them. Setting bit
            // 0x20 turns a capital into a small letter: 'F' becomes 'f', which gives 15.
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            n.mulAdd(std::uint32_t(base), std::uint32_t(digit));
        }
        return n;
    }
    std::string write(int base) const
    {
        // divMod() destroys its number, so the digits are taken from a copy.
        Limbs n = *this;
        std::string out;
        // Division yields the lowest digit first, hence the insertion at the front: 255 in base 16
        // gives F, then FF. The loop runs at least once, so that zero is written as "0" and not as
        // an empty string.
        do
            out.insert(out.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n.divMod(std::uint32_t(base))]);
        while (!n.v.empty());
        return out;
    }
};

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

} // namespace

TEST(unitMath, AddDigits)
{
    struct Row {
        const char *x, *y;
        int base;
        const char* sum;
    } rows[] = {
        {"0", "0", 10, "0"},
        {"999", "1", 10, "1000"},
        {"1", "999", 10, "1000"},
        {"007", "1", 10, "008"},  // the longer input's leading zeros stay
        {"", "5", 10, "5"},       // an empty string counts as zero
        {"1", "1", 2, "10"},
        {"ff", "1", 16, "100"},   // either letter case reads
        {"7", "7", 8, "16"},
        {"Z", "1", 36, "10"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(AddDigits(r.x, r.y, r.base), r.sum) << r.x << " + " << r.y << " in base " << r.base;
}

// The multiplier is a plain integer and may exceed the base, so a carry can span several digits: 1
// times 255 in base 2 fills eight of them. A zero product is empty here, whereas DivideDigits()
// writes a zero quotient as "0".
TEST(unitMath, MultiplyDigits)
{
    struct Row {
        const char* x;
        int m, base;
        const char* product;
    } rows[] = {
        {"123", 0, 10, ""},  // a zero product is the empty string
        {"0", 5, 10, ""},
        {"000123", 2, 10, "246"},
        {"99", 255, 10, "25245"},
        {"1", 255, 2, "11111111"},
        {"FF", 16, 16, "FF0"},
        {"", 7, 10, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MultiplyDigits(r.x, r.m, r.base), r.product) << r.x << " * " << r.m << " in base " << r.base;
}

// The divisor and the remainder are plain integers whatever the base of the string. In base 16,
// "1A" is 26, so dividing by 2 gives 13, written D, with remainder 0.
TEST(unitMath, DivideDigits)
{
    struct Row {
        const char* x;
        int d, base;
        int remainder;
        const char* quotient;
    } rows[] = {
        {"255", 16, 10, 15, "15"},
        {"007", 8, 10, 7, "0"},  // leading zeros of the quotient go, down to one
        {"1A", 2, 16, 0, "D"},
        {"", 2, 10, 0, "0"},
        {"1000", 255, 10, 235, "3"},
        {"11111111", 2, 2, 1, "1111111"},
    };
    for (const Row& r : rows) {
        const DigitDivision q = DivideDigits(r.x, r.d, r.base);
        EXPECT_EQ(q.remainder, r.remainder) << r.x << " / " << r.d;
        EXPECT_EQ(q.quotient, r.quotient) << r.x << " / " << r.d;
    }
}

// The last two rows are 2^32 and 2^64, which in hex are a 1 followed by 8 and by 16 zeros. They
// would fail if a machine integer held the value on the way.
TEST(unitMath, ConversionsBetweenTheWindowsBases)
{
    struct Row {
        const char* s;
        int from, to;
        const char* result;
    } rows[] = {
        {"11111111", 2, 16, "FF"},
        {"11111111", 2, 10, "255"},
        {"11111111", 2, 8, "377"},
        {"ff", 16, 2, "11111111"},
        {"007", 8, 10, "7"},  // a conversion drops leading zeros
        {"", 16, 10, "0"},
        {"0", 10, 2, "0"},
        {"4294967296", 10, 16, "100000000"},
        {"18446744073709551616", 10, 16, "10000000000000000"},  // past 64 bits
    };
    for (const Row& r : rows)
        EXPECT_EQ(ConvertBase(r.s, r.from, r.to), r.result) << r.s << " from " << r.from << " to " << r.to;
    EXPECT_EQ(BaseToDecimal("", 2), "0");
    EXPECT_EQ(DecimalToBase("0", 16), "0");
    EXPECT_EQ(DecimalToBase("000", 2), "0");
}

TEST(unitMath, TwoHundredHexDigitsFConvertExactly)
{
    Limbs expected;
    expected.v = {1};
    for (int i = 0; i < 200; ++i)
        expected.mulAdd(16, 0);
    // 16^200 - 1: every limb of 16^200 is zero but the top one.
    Limbs minusOne;
    minusOne.v.assign(expected.v.size() - 1, 0xFFFFFFFFu);
    // 16^200 is 2^800, so its only set bit is the lowest one of limb 25. The 25 limbs below become
    // all ones, and the top one drops to zero and must be left out to keep Limbs free of leading
    // zeros.
    if (expected.v.back() > 1)
        minusOne.v.push_back(expected.v.back() - 1);
    const std::string decimal = BaseToDecimal(repeat('F', 200), 16);
    // 800 * log10(2) is about 240.8, hence 241 digits.
    EXPECT_EQ(decimal.size(), 241u);
    EXPECT_EQ(decimal, minusOne.write(10));
    EXPECT_EQ(DecimalToBase(decimal, 16), repeat('F', 200));
    EXPECT_EQ(ConvertBase(repeat('f', 200), 16, 2), repeat('1', 800));
}

TEST(unitMath, RandomNumbersUpToTheCapacityAgreeWithAReferenceBignum)
{
    // A fixed seed with plain modulo picks gives the same numbers on each run and with each
    // standard library, so a failure can be repeated. The standard distributions would not promise
    // that.
    std::mt19937 random(20240615);
    const int bases[] = {2, 8, 10, 16, 36};
    // The most digits of each base whose value stays below 10^256.
    const auto maxDigits = [](int base) {
        switch (base) {
        case 2: return 850;
        case 8: return 283;
        case 10: return 256;
        case 16: return 212;
        default: return 164;
        }
    };
    for (int round = 0; round < 400; ++round) {
        const int from = bases[random() % 5];
        const int to = bases[random() % 5];
        const int length = 1 + int(random() % unsigned(maxDigits(from)));
        std::string s;
        // Digits are drawn in small letters and may begin with zeros, while write() gives capitals
        // without them. The comparison therefore also checks that both are normalised.
        for (int i = 0; i < length; ++i)
            s += "0123456789abcdefghijklmnopqrstuvwxyz"[random() % unsigned(from)];
        const Limbs value = Limbs::read(s, from);
        ASSERT_EQ(BaseToDecimal(s, from), value.write(10)) << s << " in base " << from;
        ASSERT_EQ(ConvertBase(s, from, to), value.write(to)) << s << " from " << from << " to " << to;
    }
}

TEST(unitMath, TheCapacityIsTheWorkRowAndNeverGivesAWrongDigit)
{
    // The largest decimal number of the row converts, one more digit does not.
    EXPECT_EQ(ConvertBase(repeat('9', 256), 10, 10), repeat('9', 256));
    EXPECT_THROW(BaseToDecimal("1" + repeat('0', 256), 10), std::length_error);
    // The limit applies to the result as well as to the input: 256 nines doubled need 257 digits.
    // The next line fails on the input length alone, and 255 nines times 10 just fit.
    EXPECT_THROW(MultiplyDigits(repeat('9', 256), 2, 10), std::length_error);
    EXPECT_THROW(MultiplyDigits(repeat('1', 257), 1, 10), std::length_error);
    EXPECT_EQ(MultiplyDigits(repeat('9', 255), 10, 10), repeat('9', 255) + "0");
}

TEST(unitMath, BadDigitsAndArgumentsThrow)
{
    EXPECT_THROW(BaseToDecimal("102", 2), std::invalid_argument);
    EXPECT_THROW(BaseToDecimal("-1", 10), std::invalid_argument);
    EXPECT_THROW(BaseToDecimal("1 2", 10), std::invalid_argument);
    EXPECT_THROW(DecimalToBase("1A", 16), std::invalid_argument);  // the input is decimal
    EXPECT_THROW(AddDigits("G", "1", 16), std::invalid_argument);
    // Bases outside 2 to 36 are refused on either side. The multiplier stops at 255, which
    // MultiplyDigits accepts above, and the divisor starts at 2.
    EXPECT_THROW(ConvertBase("1", 1, 10), std::invalid_argument);
    EXPECT_THROW(ConvertBase("1", 10, 37), std::invalid_argument);
    EXPECT_THROW(MultiplyDigits("1", 256, 10), std::invalid_argument);
    EXPECT_THROW(DivideDigits("1", 1, 10), std::invalid_argument);
}

// The digit sets are nested, so a string that passes one test passes those for the larger bases
// too. An empty string passes all four, as it holds no wrong digit; a caller that needs a number
// must check for it separately.
TEST(unitMath, DigitTests)
{
    struct Row {
        const char* s;
        bool binary, octal, decimal, hex;
    } rows[] = {
        {"", true, true, true, true},
        {"01", true, true, true, true},
        {"2", false, true, true, true},
        {"78", false, false, true, true},
        {"aF", false, false, false, true},
        {"g", false, false, false, false},
        {" 1", false, false, false, false},
        {"+1", false, false, false, false},
        {"1.0", false, false, false, false},
        {"\xD0\x90", false, false, false, false},  // a Cyrillic letter in UTF-8
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsBinary(r.s), r.binary) << r.s;
        EXPECT_EQ(IsOctal(r.s), r.octal) << r.s;
        EXPECT_EQ(IsDecimal(r.s), r.decimal) << r.s;
        EXPECT_EQ(IsHex(r.s), r.hex) << r.s;
    }
}
