/*
 * Checks the conversions between setting texts and flags, numbers and colours in both directions.
 * Reading accepts more forms than writing produces: a colour may be a name in any case, a decimal
 * or a dollar hex number, but is written as its name or as eight hex digits. A text outside the
 * accepted forms raises ConversionError; it is not trimmed or replaced by a default. Most tests
 * run a table of cases and print the text of one that fails.
 */
#include "settings/TextForms.h"

#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

#include <climits>

namespace vt {
namespace {

struct FlagCase {
    const char* text;
    bool on;
};

TEST(TextForms, FlagsReadAnyWholeNumberAndTrueFalse)
{
    // Zero in each spelling, such as -0, 00 or $0, is false and other whole numbers are true. The
    // 20-digit number is too large for an int yet still counts as true, while reading it as a
    // number fails.
    const FlagCase cases[] = {
        {"-1", true},  {"0", false},     {"1", true},      {"2", true},     {"-0", false},
        {"True", true}, {"true", true},  {"TRUE", true},   {"False", false}, {"fAlSe", false},
        {"$0", false}, {"$1", true},     {"00", false},    {"99999999999999999999", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToFlag(c.text), c.on) << c.text;
}

TEST(TextForms, FlagsRejectOtherTexts)
{
    for (const char* text : {"", "yes", "on", " 1", "1 ", "1.0", "-", "$", "+1", "Truee", "T"})
        EXPECT_THROW(TextToFlag(text), ConversionError) << '"' << text << '"';
}

TEST(TextForms, FlagsAreWrittenAsMinusOneAndZero)
{
    EXPECT_EQ(FlagToText(true), "-1");
    EXPECT_EQ(FlagToText(false), "0");
    EXPECT_TRUE(TextToFlag(FlagToText(true)));
    EXPECT_FALSE(TextToFlag(FlagToText(false)));
}

struct NumberCase {
    const char* text;
    int value;
};

TEST(TextForms, NumbersReadDecimalAndDollarHex)
{
    // Hex digits fill the 32 bits directly, so $80000000 is INT_MIN and $FFFFFFFF is -1. Leading
    // zeros do not count towards the size: $000000010 has nine digits and is 16.
    const NumberCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$FF", 255},
        {"$ff", 255},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"$000000010", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.value) << c.text;
}

TEST(TextForms, NumbersRejectOtherFormsAndOverflow)
{
    // Decimal texts must fit a signed int, so 2147483648 fails although $80000000 is accepted.
    // $100000000 needs a 33rd bit, and a sign cannot be combined with the dollar form.
    for (const char* text : {"", "-", "$", "+1", " 1", "1 ", "1.5", "1e3", "0x10", "12a", "-$1", "$G",
                             "2147483648", "-2147483649", "$100000000", "99999999999999999999"})
        EXPECT_THROW(TextToNumber(text), ConversionError) << '"' << text << '"';
}

TEST(TextForms, ConversionErrorsQuoteTheTextAndCutALongOne)
{
    // Returns the error's text. The closing "no error" makes a missing exception show up as a
    // failed comparison.
    const auto message = [](const std::string& text) {
        try {
            TextToNumber(text);
        } catch (const ConversionError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("eighty"), "'eighty' is not a valid integer value");
    // Of the 5000 digits the first 40 are quoted, followed by three dots, which keeps the message
    // short.
    EXPECT_EQ(message(std::string(5000, '9')), "'" + std::string(40, '9') + "...' is not a valid integer value");
}

TEST(TextForms, NumbersAreWrittenInDecimal)
{
    EXPECT_EQ(NumberToText(0), "0");
    EXPECT_EQ(NumberToText(-15), "-15");
    // INT_MIN has no positive counterpart in an int, so writing it cannot rely on negating the
    // value first.
    EXPECT_EQ(NumberToText(INT_MIN), "-2147483648");
}

// The low byte of a value is red and the third byte blue: clRed is 0x0000FF and clBlue is
// 0xFF0000.
struct ColourName {
    const char* name;
    Colour value;
};

// Every colour name with its value, written out here independently of the program's table.
const ColourName kNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", 0xFF000000},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
};

TEST(TextForms, EveryNamedColourIsWrittenByNameAndReadInAnyCase)
{
    for (const auto& c : kNames) {
        // Writing looks the name up by value, so no two names may share one.
        EXPECT_EQ(ColourToText(c.value), c.name);
        EXPECT_EQ(ColourByName(c.name), c.value) << c.name;
        EXPECT_EQ(TextToColour(toLowerAscii(c.name)), c.value) << c.name;
        EXPECT_EQ(TextToColour(toUpperAscii(c.name)), c.value) << c.name;
    }
}

TEST(TextForms, ColoursWithoutNameAreWrittenAsEightUpperCaseHexDigits)
{
    // The name field holds the expected text here. Zeros fill it up to eight digits: 0x123456
    // becomes $00123456.
    const ColourName cases[] = {
        {"$00123456", 0x123456},
        {"$00ABCDEF", 0xABCDEF},
        {"$FF000019", 0xFF000019},  // system colour 25 has no name
        {"$FF00001F", 0xFF00001F},
        {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourToText(c.value), c.name);
        EXPECT_EQ(TextToColour(c.name), c.value);
    }
}

TEST(TextForms, ColoursReadNumbersInEitherForm)
{
    EXPECT_EQ(TextToColour("$00C0C0C0"), 0xC0C0C0u);
    EXPECT_EQ(TextToColour("$c0c0c0"), 0xC0C0C0u);
    EXPECT_EQ(TextToColour("12632256"), 0xC0C0C0u);
    // Negative numbers keep their 32 bits, so -1 is the colour 0xFFFFFFFF.
    EXPECT_EQ(TextToColour("-1"), 0xFFFFFFFFu);
    EXPECT_EQ(TextToColour("536870911"), 0x1FFFFFFFu);
    for (const char* text : {"", "clPink", "cl", "silver", "$1FFFFFFFF", "#C0C0C0", " clSilver"})
        EXPECT_THROW(TextToColour(text), ConversionError) << '"' << text << '"';
    // The lookup by name reports an unknown one with an empty result, where TextToColour throws.
    EXPECT_EQ(ColourByName("clPink"), std::nullopt);
}

} // namespace
} // namespace vt
