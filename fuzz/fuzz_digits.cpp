// The digit-string arithmetic of the calculator (unitMath): conversion between bases of
// numbers of up to 256 decimal digits, and the steps it is made of. Input: two bytes choose
// the bases, the rest is the digit string.
// Checks: a conversion either throws or gives digits of the target base without leading
// zeros that convert back to the same value; a product divided by its factor gives the
// number back with no remainder; adding zero changes nothing.
#include "FuzzCheck.h"
#include "utilities/unitMath.h"

#include <stdexcept>
#include <string>

using namespace vt;

namespace {

bool digitsOf(std::string_view s, int base)
{
    for (char c : s) {
        const int v = DigitValue(c);
        if (v < 0 || v >= base)
            return false;
    }
    return true;
}

std::string withoutLeadingZeros(std::string_view s)
{
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string_view::npos ? std::string("0") : std::string(s.substr(first));
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = DigitChar(DigitValue(c));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // Mostly bases 2 to 36, at times one outside them.
    const int from = data[0] % 40;
    const int to = data[1] % 40;
    const std::string_view s = fuzz::text(data + 2, size - 2);

    std::string converted;
    try {
        converted = ConvertBase(s, from, to);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(from < 2 || from > 36 || to < 2 || to > 36 || !digitsOf(s, from));
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    FUZZ_CHECK(from >= 2 && from <= 36 && to >= 2 && to <= 36 && digitsOf(s, from));
    FUZZ_CHECK(!converted.empty() && digitsOf(converted, to));
    FUZZ_CHECK(converted == upper(converted));
    FUZZ_CHECK(converted == "0" || converted[0] != '0');
    FUZZ_CHECK(ConvertBase(converted, to, from) == upper(withoutLeadingZeros(s)));
    FUZZ_CHECK(BaseToDecimal(s, from) == ConvertBase(s, from, 10));

    // The steps, on the number in its own base.
    const int m = 2 + data[0] % 254;
    std::string product;
    try {
        product = MultiplyDigits(s, m, from);
    } catch (const std::length_error&) {
        return 0;
    }
    const DigitDivision back = DivideDigits(product.empty() ? std::string_view("0") : product, m, from);
    FUZZ_CHECK(back.remainder == 0);
    FUZZ_CHECK(back.quotient == upper(withoutLeadingZeros(s)));
    const DigitDivision part = DivideDigits(s.empty() ? std::string_view("0") : s, m, from);
    FUZZ_CHECK(part.remainder >= 0 && part.remainder < m);
    FUZZ_CHECK(upper(AddDigits(s, "", from)) == upper(std::string(s)));
    return 0;
}
