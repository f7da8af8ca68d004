/*
 * Tests how the arguments become one start action with its argument, which file names count as
 * staying inside the program folder, and the exact usage text. The parsing cases are a table run
 * through one parameterised test, and the name cases are plain lists of accepted and refused
 * names.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    StartAction action;
    std::string argument;
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, FirstArgumentDecides)
{
    const Case& c = GetParam();
    const CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.action, c.action);
    EXPECT_EQ(cl.argument, c.argument);
}

// Options match in lower case only, so "/S" is taken as a file name. Arguments beyond those the
// action uses are dropped: "/l", "x.ini", "ignored" gives only "x.ini".
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(Case{"none", {}, StartAction::OpenOrNew, ""},
                    Case{"export", {"/s", "settings.ini"}, StartAction::ExportSettings, "settings.ini"},
                    Case{"export_without_file", {"/s"}, StartAction::ExportSettings, ""},
                    Case{"import", {"/l", "x.ini", "ignored"}, StartAction::ImportSettings, "x.ini"},
                    Case{"usage", {"/?", "file.asm"}, StartAction::ShowUsage, ""},
                    Case{"capital_s_is_a_file", {"/S", "x.ini"}, StartAction::OpenOrNew, "/S"},
                    Case{"c_is_a_file", {"/c"}, StartAction::OpenOrNew, "/c"},
                    Case{"file", {"prog.asm", "/s"}, StartAction::OpenOrNew, "prog.asm"},
                    Case{"second_argument_alone_does_nothing", {"", "/s"}, StartAction::OpenOrNew, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The names after /s and /l are joined to the program folder; one that leaves it is refused.
TEST(InsideProgramFolder, RefusesAbsolutePathsAndParentParts)
{
    // Two dots are refused only as a whole path part, so "a..b.ini" and "..ini" pass.
    for (const char* inside : {"settings.ini", "backup/settings.ini", "a..b.ini", "..ini", "./x.ini", ""})
        EXPECT_TRUE(InsideProgramFolder(inside)) << inside;
    // "x/../y.ini" is refused although it would end up inside the folder again: a parent part is
    // enough.
    for (const char* outside : {"../precious.txt", "/etc/passwd", "a/../../x", "sub/..", "..", "x/../y.ini"})
        EXPECT_FALSE(InsideProgramFolder(outside)) << outside;
}

TEST(UsageText, LinesEndInLfCrWithAnEmptyLineAfterTheFirst)
{
    EXPECT_EQ(UsageText(),
              "Veltrano.exe  [/?] [FileName] [/s FileName] [/l FileName] [/c]\n\r"
              "\n\r"
              "[/?] - Help of parameters.\n\r"
              "[FileName] - Open Source File.\n\r"
              "[/s FileName] - Export setting from registry to file.\n\r"
              "[/l FileName] - Import setting from file to registry.\n\r");
}

} // namespace
