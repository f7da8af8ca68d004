#include "platform/RegText.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

const std::string kFixtures = std::string(VELTRANO_SOURCE_DIR) + "/tests/platform/fixtures/";
constexpr auto HKCU = RegRoot::CurrentUser;
const std::string kMain = "Software\\Tellurix\\Veltrano\\Settings\\Main";
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// A file written by hand, with every kind of value, escapes and odd spacing, reads into the
// values it means and is written back in the program's own form. The expected file is what
// the program has always written: settings files on disk rely on it byte for byte.
TEST(RegText, AHandWrittenFileIsReadAndWrittenBackInTheProgramsForm)
{
    const std::string input = test::readBytes(kFixtures + "hand-written.reg");
    const std::string expected = test::readBytes(kFixtures + "hand-written.expected.reg");
    ASSERT_FALSE(input.empty());
    ASSERT_FALSE(expected.empty());

    MemoryRegistry tree;
    ASSERT_EQ(ParseRegText(input, tree), "");
    using namespace std::string_literals;
    EXPECT_EQ(tree.readDword(HKCU, kMain, "TabStops"), 8u);
    EXPECT_EQ(tree.readDword(HKCU, kMain, "Mask"), 0xFFFFFFFFu);
    EXPECT_EQ(tree.readDword(HKCU, kMain, "Short"), 10u);
    EXPECT_EQ(tree.readText(HKCU, kMain, "Path"), "C:\\asm\\\"quoted\" name");
    EXPECT_EQ(tree.readText(HKCU, kMain, "Bytes"), "tab\tnul\0del\x7F cp1251 \xCF\xF0 escaped A"s);
    EXPECT_EQ(tree.readText(HKCU, kMain, ""), "the default value");
    EXPECT_EQ(tree.readText(HKCU, kMain, "name \\x41 %41"), "[not a key] ; not a comment = @");
    EXPECT_EQ(tree.readDword(HKCU, kMain, "Again"), 10u);  // a key named twice gathers both parts
    EXPECT_EQ(tree.readText(HKCU, "Software\\Tellurix\\Veltrano\\Paths\\0", "S_Name"), "NASM x86-64");
    EXPECT_TRUE(tree.keyExists(HKCU, "Software\\Tellurix\\Veltrano\\Keys\\50% off\\tab\tkey\\\xCF\xF0"));
    EXPECT_FALSE(tree.keyExists(HKCU, "Commented"));
    EXPECT_EQ(tree.readText(RegRoot::ClassesRoot, ".asm", ""), "Veltrano.Asm");

    const std::string written = FormatRegText(tree);
    EXPECT_EQ(written, expected);
    // What the program writes reads back to the same text.
    MemoryRegistry again;
    ASSERT_EQ(ParseRegText(written, again), "");
    EXPECT_EQ(FormatRegText(again), expected);
}

TEST(RegText, AnEmptyTextIsAnEmptyStoreAndAnEmptyStoreIsTheHeaderAlone)
{
    MemoryRegistry tree;
    EXPECT_EQ(ParseRegText("", tree), "");
    EXPECT_EQ(FormatRegText(tree), kHeader);
    EXPECT_EQ(ParseRegText(kHeader, tree), "");
    EXPECT_TRUE(tree.subKeys(HKCU, "").empty());
}

// Each problem names its line, so a user who edited the file by hand can find it.
TEST(RegText, WhatIsWrongIsToldWithItsLine)
{
    const std::string key = "[HKEY_CURRENT_USER\\A]\n";
    const struct {
        std::string text;
        std::string problem;
    } rows[] = {
        {"REGEDIT4\n", "the first line is not \"Windows Registry Editor Version 5.00\""},
        {" Windows Registry Editor Version 5.00\n", "the first line is not"},
        {kHeader + "\"x\"=\"1\"\n", "line 3 holds a value outside any key"},
        {kHeader + "[HKEY_LOCAL_MACHINE\\A]\n", "line 3 names an unknown root key"},
        {kHeader + "[HKEY_CURRENT_USER\\A\\\\B]\n", "line 3 has an empty or malformed key name"},
        {kHeader + "[HKEY_CURRENT_USER\\A%4]\n", "line 3 has an empty or malformed key name"},
        {kHeader + key + "\"x\" \"1\"\n", "line 4 has no '=' after the value name"},
        {kHeader + key + "x=\"1\"\n", "line 4 is not understood"},
        {kHeader + key + "\"x\"=\"1\" \"2\"\n", "line 4 has text after the value"},
        {kHeader + key + "\"x\"=\"\\x4\"\n", "line 4 has a value that is neither text nor dword"},
        {kHeader + key + "\"x\"=dword:\n", "line 4 has a value that is neither text nor dword"},
        {kHeader + key + "\"x\"=dword:123456789\n", "line 4 has a value that is neither text nor dword"},
        {kHeader + key + "\"x\"=dword: 1\n", "line 4 has a value that is neither text nor dword"},
        {kHeader + key + "\"x\"=hex:01\n", "line 4 has a value that is neither text nor dword"},
        {kHeader + key + "\n\"x\"=\"\x01\"\n", "line 5 holds a control character"},
        {kHeader + key + "\"x\"=\"\xE9t\xE9\"\n", "line 4 is not UTF-8 text"},
        {kHeader + "[HKEY_CURRENT_USER" + [] {
             std::string deep;
             for (std::size_t i = 0; i <= kMaxKeyDepth; ++i)
                 deep += "\\k";
             return deep;
         }() + "]\n",
         "line 3 nests keys deeper than 32 levels"},
    };
    for (const auto& row : rows) {
        MemoryRegistry tree;
        const std::string problem = ParseRegText(row.text, tree);
        EXPECT_EQ(problem.substr(0, row.problem.size()), row.problem) << row.text;
    }
}

// An escaped backslash in a key line is a separator, as in a path, so no key name ever
// holds one; and a store as deep as the limit reads back whole.
TEST(RegText, KeyNamesSplitAtEscapedBackslashesAndKeepTheDepthLimit)
{
    MemoryRegistry tree;
    ASSERT_EQ(ParseRegText(kHeader + "[HKEY_CURRENT_USER\\A%5cB]\n", tree), "");
    EXPECT_TRUE(tree.keyExists(HKCU, "A\\B"));

    std::string atLimit = "A";
    for (std::size_t i = 1; i < kMaxKeyDepth; ++i)
        atLimit += "\\k";
    MemoryRegistry deep;
    deep.createKey(HKCU, atLimit);
    MemoryRegistry back;
    EXPECT_EQ(ParseRegText(FormatRegText(deep), back), "");
    EXPECT_TRUE(back.keyExists(HKCU, atLimit));
}

} // namespace
} // namespace vt
