/*
 * Checks the scheme files that ship inside the program, first as bytes in memory and then as files
 * on disk. The table test builds a scheme from plain numbers, turns it into text with HglText and
 * requires BuiltinSchemeBytes to hold that same text. The Install tests then use
 * BuiltinSchemeBytes as the reference for what InstallBuiltinSchemes writes into a temporary
 * folder, including a second run over files that are already there.
 */
#include "highlight/BuiltinSchemes.h"

#include "highlight/HglFile.h"
#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

constexpr Colour N = colours::clNone;

struct BuiltinCase {
    const char* name;
    // The fixed text takes 326 bytes and the rest is colour digits: Contrast has 46 of them, which
    // gives 372.
    std::size_t size;
    // Background / Foreground / Style of Comment, Identifier, Number, Reserved Word, Space,
    // String, Symbol.
    std::array<HighlightElement, kElementCount> elements;
};

class Builtin : public testing::TestWithParam<BuiltinCase> {};

TEST_P(Builtin, IsByteForByteTheWrittenFileOfItsValues)
{
    HighlightScheme scheme;
    scheme.elements = GetParam().elements;
    const std::string_view bytes = BuiltinSchemeBytes(GetParam().name);
    // The size is a literal, so a change made to both HglText and the stored bytes still shows
    // here.
    EXPECT_EQ(bytes.size(), GetParam().size);
    EXPECT_EQ(bytes, HglText(scheme));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Builtin,
    testing::Values(BuiltinCase{"Classic",
                                437,
                                {{{N, 65280, 2},
                                  {N, 16777215, 0},
                                  {N, 16776960, 0},
                                  {N, 12632256, 1},
                                  {8388608, 16777215, 0},
                                  {N, 65535, 0},
                                  {N, 16777215, 0}}}},
                    BuiltinCase{"Default",
                                437,
                                {{{N, 32768, 0}, {N, N, 0}, {N, 8388608, 0}, {N, N, 0}, {N, N, 0}, {N, 16711680, 0}, {N, 0, 0}}}},
                    BuiltinCase{"Contrast",
                                372,
                                {{{0, 65280, 2},
                                  {0, 65535, 0},
                                  {0, 16776960, 0},
                                  {0, 255, 1},
                                  {0, 65535, 0},
                                  {0, 16777215, 0},
                                  {0, 65535, 0}}}},
                    BuiltinCase{"NoHighligth",
                                404,
                                {{{N, 0, 0}, {N, 0, 0}, {N, 0, 0}, {N, 0, 0}, {N, N, 0}, {N, 0, 0}, {N, 0, 0}}}}),
    [](const testing::TestParamInfo<BuiltinCase>& info) { return std::string(info.param.name); });

TEST(BuiltinSchemeBytes, KnowsOnlyTheFourExactNames)
{
    // The lookup is exact in case and spelling; an unknown name gives empty bytes, not an error.
    EXPECT_TRUE(BuiltinSchemeBytes("default").empty());
    EXPECT_TRUE(BuiltinSchemeBytes("NoHighlight").empty());
    EXPECT_TRUE(BuiltinSchemeBytes("").empty());
}

class Install : public testing::Test {
protected:
    test::TempFolder temp;
    // Must stay below temp, because members are initialised in the order of their declaration.
    const std::string folder = temp / "Schemes/";
};

TEST_F(Install, CreatesTheFolderAndWritesTheFourFiles)
{
    EXPECT_TRUE(InstallBuiltinSchemes(folder).empty());
    for (std::string_view name : kBuiltinSchemeNames)
        EXPECT_EQ(test::readBytes(folder + std::string(name) + ".hgl"), BuiltinSchemeBytes(name)) << name;
    // Exactly four entries also means that no helper file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

TEST_F(Install, NeverOverwritesAndWritesADeletedFileAgain)
{
    VT_POSIX_ONLY("symbolic links (Wine makes none)");
    InstallBuiltinSchemes(folder);
    test::writeBytes(folder + "Classic.hgl", "changed by the user");
    fs::remove(folder + "Contrast.hgl");
    fs::remove(folder + "Default.hgl");
    // The link's target does not exist, so a check that follows links would take the name for
    // free. The link itself must count as an existing file.
    fs::create_symlink(folder + "nowhere", folder + "Default.hgl");
    EXPECT_TRUE(InstallBuiltinSchemes(folder).empty());
    EXPECT_EQ(test::readBytes(folder + "Classic.hgl"), "changed by the user");
    EXPECT_EQ(test::readBytes(folder + "Contrast.hgl"), BuiltinSchemeBytes("Contrast"));
    EXPECT_TRUE(fs::is_symlink(folder + "Default.hgl"));
}

TEST_F(Install, ReportsWhatCouldNotBeWrittenAndGoesOn)
{
    // A file stands where the folder should be.
    test::writeBytes(temp / "Schemes", "not a folder");
    // Passed without a final slash, yet the reported paths have one before the file name.
    const auto failed = InstallBuiltinSchemes(temp / "Schemes");
    // ASSERT stops the test here, as failed[0] below needs a filled list. Four entries show that
    // the first failure did not end the run.
    ASSERT_EQ(failed.size(), 4u);
    EXPECT_EQ(failed[0], temp / "Schemes/Classic.hgl");
    EXPECT_EQ(test::readBytes(temp / "Schemes"), "not a folder");
}

} // namespace
} // namespace vt
