/*
 * Checks how a scheme's tool templates and the macros of one source file become commands. The
 * shell form puts only variable references in its text and carries paths in a separate value list,
 * so blanks in a path never meet the shell's parser. The direct form is an argument vector, given
 * only when the parameters need no shell. The fixture builds a real folder tree first, because
 * some results depend on which files exist.
 */
#include "toolchain/CommandLines.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vt {
namespace {

using test::TempFolder;

struct CommandLinesTest : ::testing::Test {
    TempFolder dir;
    // The blank in both folder names makes a missing quote or a wrong split show up in the
    // results.
    std::string app = dir.path().string() + "/app dir/";
    std::string src = dir.path().string() + "/src dir/";
    TSlots scheme;
    MacroTable macros;

    void SetUp() override
    {
        // No file is written to this folder, so it has to be created by itself; the linker path
        // "<AP>../bin/ld" runs through it.
        std::filesystem::create_directories(app);
        test::writeBytes(src + "my prog.asm", "");
        test::writeBytes(dir / "bin/nasm", "");
        test::writeBytes(dir / "bin/ld", "");
        scheme.S_Asm = dir / "bin/nasm";
        scheme.P_Asm = "-f elf64 <SN>.asm -o <SP><SN>.o";
        scheme.S_Link = "<AP>../bin/ld";
        scheme.P_Link = "<SN>.o -o <SN>";
        scheme.S_Debug = "gdb";
        scheme.P_Debug = "-q";
        scheme.F_FinLink = "<SP><SN>";
        macros.FillMacroTable(src + "my prog.asm", app);
    }
};

TEST_F(CommandLinesTest, ToolLinesNameProgramValuesAndLogByReference)
{
    const ShellLine assembler = AssemblerCommandLine(scheme, macros, app);
    // Two quoted references with nothing between them join into one shell word, so folder and name
    // arrive as a single -o argument.
    EXPECT_EQ(assembler.text, "exec >\"${VELTRANO_LOG}\" 2>&1\n"
                              "\"${VELTRANO_TOOL}\" -f elf64 \"${VELTRANO_SN}\".asm -o \"${VELTRANO_SP}\"\"${VELTRANO_SN}\".o");
    // Values stand in order of first use, and VELTRANO_SN is listed once although the text refers
    // to it twice.
    EXPECT_EQ(assembler.values, (ShellValues{{"VELTRANO_LOG", app + "asm.log"},
                                             {"VELTRANO_TOOL", dir / "bin/nasm"},
                                             {"VELTRANO_SN", "my prog"},
                                             {"VELTRANO_SP", src}}));
    const ShellLine linker = LinkerCommandLine(scheme, macros, app);
    EXPECT_EQ(linker.values.at(0), (std::pair<std::string, std::string>{"VELTRANO_LOG", app + "link.log"}));
    // The ".." stays as typed: <AP> is replaced and the path is not normalised.
    EXPECT_EQ(linker.values.at(1), (std::pair<std::string, std::string>{"VELTRANO_TOOL", app + "../bin/ld"}));
}

TEST_F(CommandLinesTest, RunKeepsTheConsoleOpenUnlessHideIsOne)
{
    test::writeBytes(src + "my prog", "");
    const ShellCommand hide = RunCommandLine(scheme, macros, 1);
    EXPECT_EQ(hide.line.text, "\"${VELTRANO_PROGRAM}\"");
    EXPECT_EQ(hide.line.values, (ShellValues{{"VELTRANO_PROGRAM", src + "my prog"}}));
    EXPECT_FALSE(hide.keepOpen);
    // Only 1 closes the console; other nonzero flags do not count as true here.
    for (int flag : {0, 2, -1})
        EXPECT_TRUE(RunCommandLine(scheme, macros, flag).keepOpen) << flag;
}

TEST_F(CommandLinesTest, DebugPassesTheProgramAsOneLastWord)
{
    // The template ends in a folder, so the program must follow as a word of its own and not be
    // glued to <SP>.
    scheme.P_Debug = "-q -cd <SP>";
    const ShellCommand debug = DebugCommandLine(scheme, macros);
    EXPECT_EQ(debug.line.text, "\"${VELTRANO_DEBUGGER}\" -q -cd \"${VELTRANO_SP}\" \"${VELTRANO_PROGRAM}\"");
    EXPECT_EQ(debug.line.values, (ShellValues{{"VELTRANO_DEBUGGER", "gdb"},
                                              {"VELTRANO_SP", src},
                                              {"VELTRANO_PROGRAM", src + "my prog"}}));
}

TEST_F(CommandLinesTest, PlainParametersNeedNoShell)
{
    using Argv = std::vector<std::string>;
    // An empty argv means the tool runs without arguments, while nullopt means the text has to go
    // through a shell. Macro values are not split: "<SP><SN>.o" stays one argument in spite of the
    // blanks in both values. Runs of blanks and tabs separate words and yield no empty ones.
    const struct {
        const char* parameters;
        std::optional<Argv> argv;
    } cases[] = {
        {"-f elf64 <SN>.asm -o <SP><SN>.o", Argv{"-f", "elf64", "my prog.asm", "-o", src + "my prog.o"}},
        {"  -g\t-F dwarf  ", Argv{"-g", "-F", "dwarf"}},
        {"-Dx=1,y:2 +a %b @c", Argv{"-Dx=1,y:2", "+a", "%b", "@c"}},
        {"", Argv{}},
        {"\"<SN>.asm\"", std::nullopt},     // the user's own quotes
        {"'<SN>'", std::nullopt},
        {"$HOME/x", std::nullopt},
        {"a;b", std::nullopt},
        {"*.asm", std::nullopt},
        {"~/x", std::nullopt},
        {"a #comment", std::nullopt},
        {"<in.txt", std::nullopt},           // a redirection, no token
        {"<sn>.asm", std::nullopt},          // no token in this letter case
        {">out", std::nullopt},
        {"a\\ b", std::nullopt},
        {"$(x)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto argv = DirectToolCommand(scheme.S_Asm, c.parameters, macros);
        // Stops the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(argv.has_value(), c.argv.has_value()) << c.parameters;
        if (argv) {
            Argv expected{dir / "bin/nasm"};
            expected.insert(expected.end(), c.argv->begin(), c.argv->end());
            EXPECT_EQ(*argv, expected) << c.parameters;
        }
    }
    // The parameters are plain, but no tool exists at this path, so there is no direct command.
    EXPECT_FALSE(DirectToolCommand("/nowhere/nasm", "-v", macros));
}

TEST(ProgramWord, ABareNameInTheCurrentFolderIsNotLookedUpInPath)
{
    TempFolder dir;
    // The current folder belongs to the whole process, so it is put back at the end, before dir is
    // destroyed.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    test::writeBytes(dir / "prog", "");
    // A shell looks up a name without a slash in PATH, so a file in the current folder needs the
    // "./" prefix.
    EXPECT_EQ(ProgramWord("prog"), "./prog");
    EXPECT_EQ(ProgramWord("gdb"), "gdb");  // no such file here: the shell searches PATH
    EXPECT_EQ(ProgramWord("/usr/bin/gdb"), "/usr/bin/gdb");
    EXPECT_EQ(ProgramWord(""), "");
    std::filesystem::current_path(old);
}

} // namespace
} // namespace vt
