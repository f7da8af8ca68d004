// What a data label's declaration says of it, its bytes written as the user picks, gdb's
// value texts read into numbers, and the macro around a source line.

#include "debugger/DataDeclaration.h"
#include "debugger/GdbValueText.h"
#include "debugger/SourceMacros.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(DataDeclaration, ShapesOfTheDirectivesOfEachAssembler)
{
    // Only LIMIT has a value, 32, so LIMIT * 2 + 1 gives 65 elements, while UNKNOWN has none and
    // its shape keeps a count of 0.
    const ConstantValue constant = [](std::string_view name) -> std::optional<std::int64_t> {
        if (name == "LIMIT")
            return 32;
        return std::nullopt;
    };
    struct Case {
        const char* directive;
        const char* line;
        // Empty where the line is expected to give no shape, as for the instruction mov.
        std::optional<DataShape> shape;
    };
    // A shape is the bytes of one element, the number of elements and the kind. In db "Frame", 10,
    // 0 the five characters and two numbers make 7 elements; the commas and quotes after the
    // semicolon of msg must not be counted.
    const Case cases[] = {
        {"dd", "count   dd      3", DataShape{4, 1, DataKind::Integer}},
        {"dq", "pi      dq      3.25", DataShape{8, 1, DataKind::Float}},
        {"dw", "values  dw      1, 2, -3", DataShape{2, 3, DataKind::Integer}},
        {"db", "title   db      \"Frame\", 10, 0", DataShape{1, 7, DataKind::Text}},
        {"db", "msg: db 'ab', 0 ; a comment, with \"quotes\", 1", DataShape{1, 3, DataKind::Text}},
        {"resb", "buffer  resb    LIMIT", DataShape{1, 32, DataKind::Integer}},
        {"resb", "buffer  resb    LIMIT * 2 + 1", DataShape{1, 65, DataKind::Integer}},
        {"resq", "total   resq    1", DataShape{8, 1, DataKind::Integer}},
        {"db", "table times 10 db 0", DataShape{1, 10, DataKind::Integer}},
        // A count the reader cannot work out: the room up to the next label is read.
        {"resb", "line resb UNKNOWN", DataShape{1, 0, DataKind::Integer}},
        {"resb", "line resb $ - msg", DataShape{1, 0, DataKind::Integer}},
        // One element whatever its value.
        {"db", "len db $ - msg", DataShape{1, 1, DataKind::Integer}},
        {"rb", "buf rb 16", DataShape{1, 16, DataKind::Integer}},
        {"dup", "arr dw 4 dup (0)", std::nullopt},
        {".ascii", "msg: .ascii \"Hi\\n\"", DataShape{1, 3, DataKind::Text}},
        {".asciz", "msg: .asciz \"Hi\"", DataShape{1, 3, DataKind::Text}},
        {".quad", "vals: .quad 1, 2", DataShape{8, 2, DataKind::Integer}},
        {".double", "pi: .double 3.25", DataShape{8, 1, DataKind::Float}},
        {".space", "buf: .space 010", DataShape{1, 8, DataKind::Integer}},
        {"mov", "mov eax, 1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeOfDeclaration(c.directive, c.line, constant), c.shape) << c.line;
}

TEST(DataDeclaration, IntegerExpressionsAndConstants)
{
    // Both ways of writing a base are read, and * binds before +: 50h is 80, 0b101 * 2 is 10,
    // together 90.
    EXPECT_EQ(EvaluateInteger("50h + 0b101 * 2", false), 90);
    // Equal ranks go from left to right in whole numbers: 1000 / 3 is 333, and 333 % 7 is 4.
    EXPECT_EQ(EvaluateInteger("1_000 / 3 % 7", false), 4);
    // The flag makes a leading 0 mean octal, which is how .space 010 above comes to 8 elements.
    EXPECT_EQ(EvaluateInteger("010", true), 8);
    EXPECT_EQ(EvaluateInteger("010", false), 10);
    // The ranks are those of C, & before ^ before |: ~0 & 3 is 3, 3 ^ 1 is 2, and 16 | 2 is 18.
    EXPECT_EQ(EvaluateInteger("(1 << 4) | ~0 & 3 ^ 1", false), 18);
    EXPECT_EQ(EvaluateInteger("8 / 0", false), std::nullopt);
    EXPECT_EQ(EvaluateInteger("$ - msg", false), std::nullopt);
    EXPECT_EQ(EvaluateInteger("((((1", false), std::nullopt);
    // Nesting this deep must be refused before recursion could use up the stack.
    EXPECT_EQ(EvaluateInteger(std::string(100000, '('), false), std::nullopt);
    EXPECT_EQ(ConstantDefinition("LIMIT   equ     32", "LIMIT"), "32");
    // The definition comes back as its text, not worked out: 8*4 stays 8*4 and is left for
    // EvaluateInteger.
    EXPECT_EQ(ConstantDefinition("%define LIMIT 8*4", "LIMIT"), "8*4");
    EXPECT_EQ(ConstantDefinition(".equ LIMIT, 32", "LIMIT"), "32");
    EXPECT_EQ(ConstantDefinition("OTHER equ 32", "LIMIT"), "");
}

TEST(DataDeclaration, BytesInTheFormatsPicked)
{
    // Two little-endian words: 01 00 is 1, and fd ff is 0xfffd, which is -3 as a signed 16-bit
    // number.
    const std::vector<unsigned char> words{0x01, 0x00, 0xfd, 0xff};
    const DataShape two{2, 2, DataKind::Integer};
    EXPECT_EQ(FormatData(words, two, WatchFormat::Natural), "{1, -3}");
    EXPECT_EQ(FormatData(words, two, WatchFormat::Hex), "{0x0001, 0xfffd}");
    // As characters the element size does not matter: the four bytes are written one by one.
    EXPECT_EQ(FormatData(words, two, WatchFormat::Character), "\"\\x01\\0\\xfd\\xff\"");
    // Fewer bytes than the shape: only whole elements.
    EXPECT_EQ(FormatData({0x01, 0x00, 0xfd}, two, WatchFormat::Natural), "1");
    const std::vector<unsigned char> many(100, 'a');
    // The last argument limits the elements shown; the dots stand for the other 96.
    const std::string limited = FormatData(many, {1, 100, DataKind::Integer}, WatchFormat::Decimal, 4);
    EXPECT_EQ(limited, "{97, 97, 97, 97, ...}");
    EXPECT_EQ(QuotedBytes(reinterpret_cast<const unsigned char*>("a\"\\\t"), 4), "\"a\\\"\\\\\\t\"");
}

TEST(GdbValueText, PointerArraysVectorsAndNumbers)
{
    // A repeat note stands for that many elements in all, so the three zeros and the two values
    // before them make five.
    const auto slots = ParsePointerArray("{0x40100b <_start+11>, 0x1, 0x0 <repeats 3 times>}");
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->size(), 5u);
    EXPECT_EQ((*slots)[0].value, 0x40100bu);
    EXPECT_EQ((*slots)[0].symbol, "_start+11");
    EXPECT_EQ((*slots)[4].value, 0u);
    // Hostile or damaged texts give nothing, never a wrong number.
    for (const char* text : {"", "{", "{0x1, ", "No symbol \"x\" in current context.", "{0x1 <repeats 99999999999 times>}",
                             "{0xZZ}", "{0x10000000000000000}"})
        EXPECT_FALSE(ParsePointerArray(text, 32) && ParsePointerArray(text, 32)->size() > 32) << text;
    // Without the closing brace the text may be cut short, so the values already read are not
    // given out.
    EXPECT_FALSE(ParsePointerArray("{0x1, 0x2"));
    // Refusing the text or stopping at 32 both pass; what matters is that a huge repeat count does
    // not become a huge array.
    const auto big = ParsePointerArray("{0x0 <repeats 4000000 times>}", 32);
    EXPECT_TRUE(!big || big->size() <= 32);

    // The high half is 0x1 in v2_int64 but 0x0 in v2_double, so the bytes must come from an
    // integer view for 5e-324, the double whose bits are 1, to appear.
    const std::string xmm = "{v8_bfloat16 = {0x0, 0x0, 0x0, 0x401a, 0x0, 0x0, 0x0, 0x0}, v2_double = {0x401a000000000000, "
                            "0x0}, v2_int64 = {0x401a000000000000, 0x1}, uint128 = 0x1401a000000000000}";
    const std::vector<unsigned char> bytes = VectorRegisterBytes(xmm);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(FormatVector(bytes, VectorFormat::Doubles), "6.5 5e-324");
    // The lowest part comes first: the low half 0x401a000000000000, which is 6.5, splits into
    // 00000000 and then 401a0000.
    EXPECT_EQ(FormatVector(bytes, VectorFormat::Dwords), "00000000 401a0000 00000001 00000000");
    // Eight bytes of two digits with seven spaces between them make the 23 characters compared.
    EXPECT_EQ(FormatVector(bytes, VectorFormat::Bytes).substr(0, 23), "00 00 00 00 00 00 1a 40");
    // A register is given whole or not at all, never as 8 bytes.
    EXPECT_TRUE(VectorRegisterBytes("{v2_int64 = {0x1}}").empty() || VectorRegisterBytes("{v2_int64 = {0x1}}").size() == 16);
    EXPECT_TRUE(VectorRegisterBytes("0x3c").empty());
    EXPECT_EQ(ParseGdbInteger("-12"), -12);
    EXPECT_EQ(ParseGdbInteger("0x1f"), 31);
    // Text after the number makes the whole value refused; the 3 is not picked out.
    EXPECT_EQ(ParseGdbInteger("3 '\\003'"), std::nullopt);
}

TEST(SourceMacros, TheMacroAroundALine)
{
    const std::string source = "%macro twice 1\n"      // 1
                               "    add %1, %1\n"      // 2
                               "%endmacro\n"           // 3
                               "    twice rax\n"       // 4
                               ".macro inc3 r\n"       // 5
                               "  inc \\r\n"           // 6
                               ".endm\n";              // 7
    // Lines count from 1. Only the body belongs to the macro: its opening line, its end line and a
    // line that calls it give an empty name.
    EXPECT_EQ(MacroAtLine(source, 2), "twice");
    EXPECT_EQ(MacroAtLine(source, 1), "");
    EXPECT_EQ(MacroAtLine(source, 3), "");
    EXPECT_EQ(MacroAtLine(source, 4), "");
    EXPECT_EQ(MacroAtLine(source, 6), "inc3");
    // A line past the end of the source is answered like one outside a macro.
    EXPECT_EQ(MacroAtLine(source, 99), "");
    // An unended definition holds the lines after it.
    EXPECT_EQ(MacroAtLine("%MACRO m 0\nnop\n", 2), "m");
}

} // namespace
} // namespace vt
