/*
 * Converts flags, numbers and colours to text and back. On reading, parseNumber only scans the
 * text and reports success in its result; each caller then applies its own range and ends in
 * notConvertible, which throws ConversionError. Colours try the name table first in both
 * directions and fall back to a number, so TextToColour builds on TextToNumber and accepts what
 * ColourToText writes.
 */
#include "settings/TextForms.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace vt {

namespace {

struct NamedColour {
    const char* name;
    Colour value;
};

// Every colour that has a name; a value is written by its name and a name is read in any
// letter case.
constexpr std::array kNamedColours{
    NamedColour{"clBlack", colours::clBlack},
    NamedColour{"clMaroon", colours::clMaroon},
    NamedColour{"clGreen", colours::clGreen},
    NamedColour{"clOlive", colours::clOlive},
    NamedColour{"clNavy", colours::clNavy},
    NamedColour{"clPurple", colours::clPurple},
    NamedColour{"clTeal", colours::clTeal},
    NamedColour{"clGray", colours::clGray},
    NamedColour{"clSilver", colours::clSilver},
    NamedColour{"clRed", colours::clRed},
    NamedColour{"clLime", colours::clLime},
    NamedColour{"clYellow", colours::clYellow},
    NamedColour{"clBlue", colours::clBlue},
    NamedColour{"clFuchsia", colours::clFuchsia},
    NamedColour{"clAqua", colours::clAqua},
    NamedColour{"clWhite", colours::clWhite},
    NamedColour{"clMoneyGreen", colours::clMoneyGreen},
    NamedColour{"clSkyBlue", colours::clSkyBlue},
    NamedColour{"clCream", colours::clCream},
    NamedColour{"clMedGray", colours::clMedGray},
    NamedColour{"clScrollBar", colours::clScrollBar},
    NamedColour{"clBackground", colours::clBackground},
    NamedColour{"clActiveCaption", colours::clActiveCaption},
    NamedColour{"clInactiveCaption", colours::clInactiveCaption},
    NamedColour{"clMenu", colours::clMenu},
    NamedColour{"clWindow", colours::clWindow},
    NamedColour{"clWindowFrame", colours::clWindowFrame},
    NamedColour{"clMenuText", colours::clMenuText},
    NamedColour{"clWindowText", colours::clWindowText},
    NamedColour{"clCaptionText", colours::clCaptionText},
    NamedColour{"clActiveBorder", colours::clActiveBorder},
    NamedColour{"clInactiveBorder", colours::clInactiveBorder},
    NamedColour{"clAppWorkSpace", colours::clAppWorkSpace},
    NamedColour{"clHighlight", colours::clHighlight},
    NamedColour{"clHighlightText", colours::clHighlightText},
    NamedColour{"clBtnFace", colours::clBtnFace},
    NamedColour{"clBtnShadow", colours::clBtnShadow},
    NamedColour{"clGrayText", colours::clGrayText},
    NamedColour{"clBtnText", colours::clBtnText},
    NamedColour{"clInactiveCaptionText", colours::clInactiveCaptionText},
    NamedColour{"clBtnHighlight", colours::clBtnHighlight},
    NamedColour{"cl3DDkShadow", colours::cl3DDkShadow},
    NamedColour{"cl3DLight", colours::cl3DLight},
    NamedColour{"clInfoText", colours::clInfoText},
    NamedColour{"clInfoBk", colours::clInfoBk},
    NamedColour{"clHotLight", colours::clHotLight},
    NamedColour{"clGradientActiveCaption", colours::clGradientActiveCaption},
    NamedColour{"clGradientInactiveCaption", colours::clGradientInactiveCaption},
    NamedColour{"clMenuHighlight", colours::clMenuHighlight},
    NamedColour{"clMenuBar", colours::clMenuBar},
    NamedColour{"clNone", colours::clNone},
    NamedColour{"clDefault", colours::clDefault},
};

// Being noreturn, it can end a function that returns a value, as in TextToFlag and TextToColour,
// without a return statement after it.
[[noreturn]] void notConvertible(const std::string& text, const char* what)
{
    // The text goes into a message box: a long one is cut so that the box stays readable.
    constexpr std::size_t kShown = 40;
    // A text of 40 characters is shown whole; one of 41 shows its first 40 and three dots.
    const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    throw ConversionError("'" + shown + "' is not a valid " + what + " value");
}

// The number forms: "-"? decimal digits, or "$" and hexadecimal digits. Blanks and a plus
// sign are not part of either form. The value is kept in 64 bits with the magnitude capped,
// so callers can test the range without overflow.
struct ParsedNumber {
    // Starts false and is set only after the last digit, so every early return of parseNumber
    // means failure. The other fields may then hold a partial result, so test this one first.
    bool ok = false;
    bool hex = false;
    bool negative = false;
    std::uint64_t magnitude = 0;  // capped just above 0xFFFFFFFF
};

ParsedNumber parseNumber(std::string_view text)
{
    constexpr std::uint64_t kCap = 0x1'0000'0000ull;
    ParsedNumber n;
    std::size_t i = 0;
    unsigned base = 10;
    // Only one prefix is taken: in "-$10" the "$" comes where a digit must stand, and the text is
    // refused.
    if (!text.empty() && text[0] == '$') {
        n.hex = true;
        base = 16;
        i = 1;
    } else if (!text.empty() && text[0] == '-') {
        n.negative = true;
        i = 1;
    }
    // An empty text, a lone "$" and a lone "-" have no digits and end here with ok still false.
    if (i == text.size())
        return n;
    for (; i < text.size(); ++i) {
        const int d = base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            return n;
        // The cap applies after each digit, so the product stays below 2^37 and cannot overflow 64
        // bits. A capped magnitude stays at the cap, since a further digit only makes it larger
        // before the cut; a nonzero number therefore never turns into zero.
        n.magnitude = std::min(n.magnitude * base + unsigned(d), kCap);
    }
    n.ok = true;
    return n;
}

} // namespace

std::string FlagToText(bool on) { return on ? "-1" : "0"; }

bool TextToFlag(const std::string& text)
{
    // Any whole number, however long, counts: its magnitude is only compared with zero.
    const ParsedNumber n = parseNumber(text);
    // The sign and base don't matter here: "-1" and "$10" are on, "-0" and "$0" are off.
    if (n.ok)
        return n.magnitude != 0;
    if (iequals(text, "True"))
        return true;
    if (iequals(text, "False"))
        return false;
    notConvertible(text, "Boolean");
}

std::string NumberToText(int number) { return std::to_string(number); }

int TextToNumber(const std::string& text)
{
    const ParsedNumber n = parseNumber(text);
    if (!n.ok)
        notConvertible(text, "integer");
    if (n.hex) {
        // Hexadecimal spans the whole 32 bits: "$FFFFFFFF" is -1.
        if (n.magnitude > 0xFFFFFFFFull)
            notConvertible(text, "integer");
        // Going through the unsigned 32-bit type keeps the bit pattern: "$80000000" becomes
        // -2147483648.
        return static_cast<int>(static_cast<std::uint32_t>(n.magnitude));
    }
    if (n.negative) {
        // The negative side reaches one further than the positive, so "-2147483648" passes and
        // "-2147483649" does not. The negation is done in 64 bits because 2147483648 does not fit
        // a positive int.
        if (n.magnitude > 0x80000000ull)
            notConvertible(text, "integer");
        return static_cast<int>(-static_cast<std::int64_t>(n.magnitude));
    }
    // Decimal text gets no wraparound: "4294967295" is refused although "$FFFFFFFF" is accepted.
    if (n.magnitude > 0x7FFFFFFFull)
        notConvertible(text, "integer");
    return static_cast<int>(n.magnitude);
}

std::optional<Colour> ColourByName(const std::string& name)
{
    for (const auto& c : kNamedColours)
        if (iequals(name, c.name))
            return c.value;
    return std::nullopt;
}

std::string ColourToText(Colour colour)
{
    // If two entries share a value, the earlier one in the table gives the name, so the table's
    // order matters for writing.
    for (const auto& c : kNamedColours)
        if (c.value == colour)
            return c.name;
    // Room for "$", eight digits and the terminating zero. An unnamed colour 0x123456 is padded to
    // "$00123456".
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(colour));
    return buffer;
}

Colour TextToColour(const std::string& text)
{
    if (auto named = ColourByName(text))
        return *named;
    // A number in either form; negative decimals keep their 32-bit pattern.
    try {
        // "-1" and "$FFFFFFFF" give the same colour.
        return static_cast<Colour>(TextToNumber(text));
    } catch (const ConversionError&) {
        // Thrown anew so that the message speaks of a colour value instead of an integer.
        notConvertible(text, "colour");
    }
}

} // namespace vt
