/*
 * Covers the text form of a highlight scheme and its way to and from disk. HglText and
 * ApplyHglText are tested on strings first; the file tests then use HglText as the reference for
 * what SaveSchemeFile writes and LoadSchemeFile reads. Reading is lenient: good values are applied
 * one by one, and the result is true only if all seven sections had keys. A caller can therefore
 * get false and still have a partly changed scheme. Saving is strict and reports failure by an
 * exception.
 */
#include "highlight/HglFile.h"

#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {
namespace {

constexpr Colour kNone = colours::clNone;

// A scheme with a different value in every field, so that a value read into the wrong
// place shows.
HighlightScheme distinctScheme()
{
    HighlightScheme s;
    // Element 0 becomes {100, 200, 0} and element 6 {106, 206, 6}. The remainder keeps the style
    // within the four bits that are written, so a round trip loses nothing.
    for (int i = 0; i < kElementCount; ++i)
        s.elements[static_cast<std::size_t>(i)] = {Colour(100 + i), Colour(200 + i), i % 16};
    return s;
}

TEST(HglText, IsTwentyEightCrLfLinesInElementOrder)
{
    HighlightScheme s;  // creation defaults
    // Colours are written as signed 32-bit numbers, so 0xFFFFFFFF comes out as -1. The style is 1
    // + 8 = 9.
    s[TokenKind::Symbol] = {0xFFFFFFFFu, 16777215, kBold | kStrikeOut};
    // 0x74 cut to its low four bits is 4.
    s[TokenKind::Number].style = 0x70 | kUnderline;  // bits other than the four are never written
    const std::string expected = "[Comment]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=2\r\n"
                                 "[Identifier]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=0\r\n"
                                 "[Number]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=4\r\n"
                                 "[Reserved Word]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=1\r\n"
                                 "[Space]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=0\r\n"
                                 "[String]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=0\r\n"
                                 "[Symbol]\r\nBackground=-1\r\nForeground=16777215\r\nStyle=9\r\n";
    EXPECT_EQ(HglText(s), expected);
}

TEST(HglText, ReadsBackToTheSameScheme)
{
    const HighlightScheme written = distinctScheme();
    // Starts from the defaults, which differ from the written scheme in every field, so a field
    // that is not read shows.
    HighlightScheme read;
    EXPECT_TRUE(ApplyHglText(HglText(written), read));
    EXPECT_EQ(read, written);
}

struct ReadCase {
    const char* name;
    std::string text;
    HighlightElement comment;  // the Comment element after reading over the defaults
    // The expected return value; it is false in each row, as no text here has more than the
    // Comment section of the seven.
    bool complete;
};

class Read : public testing::TestWithParam<ReadCase> {};

TEST_P(Read, AppliesWhatItCanAndLeavesTheRest)
{
    HighlightScheme s;
    EXPECT_EQ(ApplyHglText(GetParam().text, s), GetParam().complete);
    EXPECT_EQ(s[TokenKind::Comment], GetParam().comment);
    // Nothing leaks into another element.
    for (int i = 1; i < kElementCount; ++i)
        EXPECT_EQ(s.elements[static_cast<std::size_t>(i)], HighlightScheme{}.elements[static_cast<std::size_t>(i)]) << i;
}

const HighlightElement kDefaultComment{kNone, kNone, kItalic};

// Style keeps the low four bits: 18 is 0x12 and gives 2, and -1 gives 15. Colours may use all 32
// bits, so $FFFFFFFF is taken, while 4294967296 is one too many and is ignored. The first key of a
// name counts even when its value is unreadable: after Background=red, the later Background=1 has
// no effect. The same holds for a key repeated in a second [Comment] section.
INSTANTIATE_TEST_SUITE_P(
    Table, Read,
    testing::Values(
        ReadCase{"empty_file", "", kDefaultComment, false},
        ReadCase{"foreign_file", "\x7f" "ELF\x02\x01\x01\0\0\0garbage=1\n[x]\n=\n", kDefaultComment, false},
        ReadCase{"all_keys", "[Comment]\r\nBackground=1\r\nForeground=2\r\nStyle=4\r\n", {1, 2, 4}, false},
        ReadCase{"lower_case_names", "[comment]\nbackground=1\nFOREGROUND=2\nstyle=4", {1, 2, 4}, false},
        ReadCase{"blanks_around", "  [ Comment ]  \n\t Background \t=\t 7 \t\n", {7, kNone, kItalic}, false},
        ReadCase{"style_keeps_four_bits", "[Comment]\nStyle=18", {kNone, kNone, kItalic}, false},
        ReadCase{"negative_style", "[Comment]\nStyle=-1", {kNone, kNone, 15}, false},
        ReadCase{"hex_forms", "[Comment]\nBackground=0xFF\nForeground=$ff\nStyle=0X1", {255, 255, 1}, false},
        ReadCase{"hex_is_32_bits", "[Comment]\nBackground=$FFFFFFFF\nForeground=0x1FFFFFFF", {0xFFFFFFFF, kNone, kItalic},
                 false},
        ReadCase{"negative_colour", "[Comment]\nBackground=-1", {0xFFFFFFFF, kNone, kItalic}, false},
        ReadCase{"quoted_value", "[Comment]\nForeground=\"65280\"", {kNone, 65280, kItalic}, false},
        ReadCase{"unreadable_values_change_nothing",
                 "[Comment]\nBackground=red\nForeground=12abc\nStyle=\nBackground=1", kDefaultComment, false},
        ReadCase{"out_of_range_changes_nothing", "[Comment]\nBackground=4294967296\nForeground=0x100000000",
                 kDefaultComment, false},
        ReadCase{"first_key_wins", "[Comment]\nStyle=1\nStyle=4\n[Comment]\nStyle=8", {kNone, kNone, kBold}, false},
        ReadCase{"other_keys_and_sections_ignored", "[Other]\nStyle=1\n[Comment]\nColour=5\nStyle=0", {kNone, kNone, 0},
                 false},
        ReadCase{"comment_lines_are_no_keys", "[Comment]\n;Style=1", kDefaultComment, false},
        ReadCase{"key_before_any_section", "Style=1\n[Comment]", kDefaultComment, false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ApplyHglText, IsCompleteOnlyWhenEverySectionHasKeys)
{
    HighlightScheme s;
    std::string text = HglText(distinctScheme());
    EXPECT_TRUE(ApplyHglText(text, s));
    // A section without keys counts as missing.
    text.replace(text.find("[Symbol]"), std::string::npos, "[Symbol]\r\n");
    // [Symbol] is the last section, so the replacement cut only its keys and left the other six
    // sections whole.
    EXPECT_FALSE(ApplyHglText(text, s));
}

class SchemeFileIo : public testing::Test {
protected:
    // Each test gets a new fixture and so its own folder, which the tests that count directory
    // entries rely on.
    test::TempFolder temp;
};

TEST_F(SchemeFileIo, SaveThenLoad)
{
    const std::string path = temp / "Mine.hgl";
    SaveSchemeFile(distinctScheme(), path);
    EXPECT_EQ(test::readBytes(path), HglText(distinctScheme()));
    HighlightScheme s;
    EXPECT_TRUE(LoadSchemeFile(s, path));
    EXPECT_EQ(s, distinctScheme());
}

TEST_F(SchemeFileIo, SavingReplacesTheWholeFile)
{
    const std::string path = temp / "Mine.hgl";
    // The old content is much longer than a scheme, so writing over it without cutting it off
    // would leave a tail of x. Notes and unknown keys are not carried over either.
    test::writeBytes(path, "; my notes\r\n[Comment]\r\nStyle=1\r\nExtra=5\r\n" + std::string(5000, 'x'));
    SaveSchemeFile(HighlightScheme{}, path);
    EXPECT_EQ(test::readBytes(path), HglText(HighlightScheme{}));
    // One entry means that no temporary file is left beside the saved one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SchemeFileIo, AFailedSaveSaysUnableToWriteAndKeepsWhatWasThere)
{
    // A folder with content stands at the path: no file can be renamed over it.
    const std::string path = temp / "Mine.hgl";
    test::writeBytes(path + "/inside", "old");
    // A plain try block, since the message and the path of the exception are checked as well as
    // its type.
    try {
        SaveSchemeFile(HighlightScheme{}, path);
        FAIL() << "no error";
    } catch (const SchemeWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
        EXPECT_EQ(e.path(), path);
    }
    EXPECT_EQ(test::readBytes(path + "/inside"), "old");
    // A failed save must also clear away whatever it wrote beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SchemeFileIo, SavingIntoAMissingFolderFails)
{
    // Saving does not create parent folders, unlike InstallBuiltinSchemes.
    EXPECT_THROW(SaveSchemeFile(HighlightScheme{}, temp / "none/Mine.hgl"), SchemeWriteError);
}

TEST_F(SchemeFileIo, WhatIsNoSchemeFileLeavesTheSchemeAsItWas)
{
    VT_POSIX_ONLY("FIFOs and /dev/zero");
    // Not the defaults, so a loader that resets the scheme before it fails is caught too.
    const HighlightScheme before = distinctScheme();
    const std::string fifo = temp / "pipe.hgl";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = temp / "huge.hgl";
    // Starts with a complete, valid scheme and goes past the limit only through the semicolons. A
    // loader that read just the first part would change the scheme and fail the check below.
    test::writeBytes(huge, HglText(HighlightScheme{}) + std::string(kMaxHglFileSize, ';'));
    std::filesystem::create_directory(temp / "folder.hgl");
    // /dev/zero never ends, so the loader must not try to read such a path to its end.
    for (const std::string& path : {temp / "missing.hgl", fifo, huge, temp / "folder.hgl", std::string("/dev/zero")}) {
        HighlightScheme s = before;
        EXPECT_FALSE(LoadSchemeFile(s, path)) << path;
        EXPECT_EQ(s, before) << path;
    }
}

TEST_F(SchemeFileIo, GarbageOfAnyBytesIsReadWithoutHarm)
{
    std::string garbage;
    // 7919 is odd, so the low byte runs through all 256 values, NUL and line ends included, before
    // it repeats.
    for (int i = 0; i < 200000; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    // The leading line break puts the section header on a line of its own. The whole text must
    // stay within kMaxHglFileSize, or nothing of it would be applied.
    garbage += "\n[Number]\nStyle=4\n";
    const std::string path = temp / "garbage.hgl";
    test::writeBytes(path, garbage);
    HighlightScheme s;
    // False because only one section has keys, yet its style is applied.
    EXPECT_FALSE(LoadSchemeFile(s, path));
    EXPECT_EQ(s[TokenKind::Number].style, kUnderline);
}

TEST(SchemeNameFromFile, DropsTheLastExtensionAndBlanks)
{
    // The extension goes first and the blanks after it, so the blanks before ".hgl" in the padded
    // name vanish too. Blanks inside a name stay. Any last extension is dropped, not just .hgl,
    // and a name that is only an extension becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Default.hgl", "Default"}, {"my.dark.hgl", "my.dark"}, {"my colours.hgl", "my colours"},
        {" \tpadded \t.hgl", "padded"}, {"noext", "noext"}, {".hgl", ""}, {"a.b.c", "a.b"}};
    for (const auto& [file, name] : cases)
        EXPECT_EQ(SchemeNameFromFile(file), name) << file;
}

} // namespace
} // namespace vt
