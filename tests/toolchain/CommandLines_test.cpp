#include "toolchain/CommandLines.h"

#include "platform/PosixProcesses.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vt {
namespace {

using test::TempFolder;

struct CommandLinesTest : ::testing::Test {
    TempFolder dir;
    // Both folders have a space in their names, so a reference without quotes would break a path
    // in two.
    std::string app = dir.path().string() + "/app dir/";
    std::string src = dir.path().string() + "/src dir/";
    TSlots scheme;
    MacroTable macros;

    void SetUp() override
    {
        // The linker's path goes through this folder and back out with "..", which the system can
        // only follow if the folder exists.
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
        // The table belongs to this one document. A test that uses another name has to fill it
        // again.
        macros.FillMacroTable(src + "my prog.asm", app);
    }
};

TEST_F(CommandLinesTest, ToolLinesNameProgramValuesAndLogByReference)
{
    const ShellLine assembler = AssemblerCommandLine(scheme, macros, app);
    // The redirection stands on a line of its own before the tool, so it holds for the shell too,
    // and a message such as "not found" also reaches the log. The quoted reference and the .asm
    // right after it form one word, "my prog.asm".
    EXPECT_EQ(assembler.text, "exec >\"${VELTRANO_LOG}\" 2>&1\n"
                              "\"${VELTRANO_TOOL}\" -f elf64 \"${VELTRANO_SN}\".asm -o \"${VELTRANO_SP}\"\"${VELTRANO_SN}\".o");
    // One entry for each name, in order of first use: <SN> occurs twice in the line but is listed
    // once.
    EXPECT_EQ(assembler.values, (ShellValues{{"VELTRANO_LOG", app + "asm.log"},
                                             {"VELTRANO_TOOL", dir / "bin/nasm"},
                                             {"VELTRANO_SN", "my prog"},
                                             {"VELTRANO_SP", src}}));
    const ShellLine linker = LinkerCommandLine(scheme, macros, app);
    EXPECT_EQ(linker.values.at(0), (std::pair<std::string, std::string>{"VELTRANO_LOG", app + "link.log"}));
    // The path is passed on with its ".." still in it, not shortened.
    EXPECT_EQ(linker.values.at(1), (std::pair<std::string, std::string>{"VELTRANO_TOOL", app + "../bin/ld"}));
}

TEST_F(CommandLinesTest, RunKeepsTheConsoleOpenUnlessHideIsOne)
{
    test::writeBytes(src + "my prog", "");
    const RunEndTexts texts{"status %s", "signal %s", "key"};
    const ShellCommand hide = RunCommandLine(scheme, macros, 1, texts);
    EXPECT_EQ(hide.line.values.at(0), (std::pair<std::string, std::string>{"VELTRANO_PROGRAM", src + "my prog"}));
    EXPECT_FALSE(hide.keepOpen);
    // Any flag other than 1 keeps the window open, negative values included.
    for (int flag : {0, 2, -1})
        EXPECT_TRUE(RunCommandLine(scheme, macros, flag, texts).keepOpen) << flag;
}

// The line as the terminal's shell runs it: the program's output, then how it ended, then
// (in a window that closes by itself, after a failure) the request for a key. Names and texts
// that mean something to the shell are printed as they stand and run nothing.
TEST_F(CommandLinesTest, RunTellsHowTheProgramEnded)
{
    // A shell reports death by a signal as 128 plus its number, so SIGSEGV, number 11, arrives as
    // 139. The line has to turn that back into a name, yet 250 would be signal 122, which does not
    // exist, and so must be shown as a plain status. The request for a key appears only if hide is
    // 1 and the program failed.
    const struct {
        const char* name;
        const char* body;  // of the program, a shell script
        int hide;
        const char* after;  // what the terminal shows after the program's "out"
        const char* shellSays = nullptr;
    } rows[] = {
        {"status", "exit 3", 0, "\nended 3.\n"},
        {"zero", "exit 0", 0, "\nended 0.\n"},
        {"signal", "kill -SEGV $$", 0, "\nkilled by SIGSEGV.\n", "Segmentation fault"},
        {"a status above 128 that is no signal", "exit 250", 0, "\nended 250.\n"},
        {"hidden, zero: closes at once", "exit 0", 1, "\nended 0.\n"},
        {"hidden, failed: waits for a key", "exit 3", 1, "\nended 3.\nPress a key."},
        {"hidden, signal: waits for a key", "kill -TERM $$", 1, "\nkilled by SIGTERM.\nPress a key.", "Terminated"},
    };
    for (const auto& row : rows) {
        const std::string program = src + "my prog";
        test::writeBytes(program, std::string("#!/bin/sh\nprintf out\n") + row.body + "\n");
        ::chmod(program.c_str(), 0755);
        const ShellCommand run = RunCommandLine(scheme, macros, row.hide, {"ended %s.", "killed by %s.", "Press a key."});
        EXPECT_EQ(run.keepOpen, row.hide != 1);
        ShellValues values = run.line.values;
        values.emplace_back("OUT", dir / "out");
        BlockingWait wait;
        PosixProcesses processes(wait);
        // The added first line sends everything the shell and the program print into a file for
        // the test to read. The file's path goes in as a value, like the others.
        ASSERT_TRUE(processes.runHiddenAndWait({"exec >\"$OUT\" 2>&1\n" + run.line.text, values})) << row.name;
        // The shell may name the signal itself first, as it does in a terminal.
        const std::string shown = test::readBytes(dir / "out");
        const std::string plain = std::string("out") + row.after;
        // The shell's own message ends its line, and the line break that starts the end text
        // follows, which leaves an empty line between them.
        const std::string named = row.shellSays ? std::string("out") + row.shellSays + "\n" + row.after : plain;
        EXPECT_TRUE(shown == plain || shown == named) << row.name << ": " << shown;
    }

    // Each one holds something the shell or printf would act on: a substitution, a command
    // separator, quotes, percent signs or a backslash at the end.
    const std::string hostile[] = {"$(touch pwned)", "`touch pwned`", "x;touch pwned", "'\"%d%n\\", "${IFS}touch pwned"};
    for (const std::string& name : hostile) {
        // The program's path comes from the document's name through the table, so the table must
        // be filled again for each name.
        macros.FillMacroTable(src + name + ".asm", app);
        const std::string program = src + name;
        test::writeBytes(program, "#!/bin/sh\nexit 4\n");
        ::chmod(program.c_str(), 0755);
        for (const std::string& text : hostile) {
            // The text stands on both sides of the placeholder, so only the %s may be replaced,
            // while a "%d%n" within the text must come out unchanged.
            const RunEndTexts texts{text + " %s " + text, text + " %s", text};
            const ShellCommand run = RunCommandLine(scheme, macros, 1, texts);
            ShellValues values = run.line.values;
            values.emplace_back("OUT", dir / "out");
            BlockingWait wait;
            PosixProcesses processes(wait);
            ASSERT_TRUE(processes.runHiddenAndWait({"exec >\"$OUT\" 2>&1\n" + run.line.text, values}));
            // The program prints nothing, so the output starts with the line break before the end
            // text. Exit status 4 with hide set to 1 is a failure, so the request for a key
            // follows, without a line break after it.
            EXPECT_EQ(test::readBytes(dir / "out"), "\n" + text + " 4 " + text + "\n" + text) << name << " / " << text;
            EXPECT_FALSE(std::filesystem::exists(src + "pwned")) << name << " / " << text;
            EXPECT_FALSE(std::filesystem::exists(dir / "pwned")) << name << " / " << text;
        }
        std::filesystem::remove(program);
    }
}

TEST_F(CommandLinesTest, RunInWindowStartsTheProgramItself)
{
    test::writeBytes(src + "my prog", "");
    // A list of words and not a shell line, so the space in the name needs no quotes.
    EXPECT_EQ(RunInWindowCommand(scheme, macros), std::vector<std::string>{src + "my prog"});
}

TEST_F(CommandLinesTest, DebugPassesTheProgramAsOneLastWord)
{
    scheme.P_Debug = "-q -cd <SP>";
    const ShellCommand debug = DebugCommandLine(scheme, macros);
    // The program is added at the end although the parameters do not name it, and in quotes, so
    // the debugger gets it as one word.
    EXPECT_EQ(debug.line.text, "\"${VELTRANO_DEBUGGER}\" -q -cd \"${VELTRANO_SP}\" \"${VELTRANO_PROGRAM}\"");
    EXPECT_EQ(debug.line.values, (ShellValues{{"VELTRANO_DEBUGGER", "gdb"},
                                              {"VELTRANO_SP", src},
                                              {"VELTRANO_PROGRAM", src + "my prog"}}));
}

TEST_F(CommandLinesTest, PlainParametersNeedNoShell)
{
    using Argv = std::vector<std::string>;
    // No value means the parameters need a shell. That differs from an empty list, which is the
    // tool run without parameters.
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
        ASSERT_EQ(argv.has_value(), c.argv.has_value()) << c.parameters;
        if (argv) {
            Argv expected{dir / "bin/nasm"};
            expected.insert(expected.end(), c.argv->begin(), c.argv->end());
            EXPECT_EQ(*argv, expected) << c.parameters;
        }
    }
    // Plain parameters are not enough: without a file at the tool's path there is no direct
    // command either.
    EXPECT_FALSE(DirectToolCommand("/nowhere/nasm", "-v", macros));
}

TEST(ProgramWord, ABareNameInTheCurrentFolderIsNotLookedUpInPath)
{
    TempFolder dir;
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow. The checks between are EXPECT and not ASSERT, so a failed one
    // still reaches that last line.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    test::writeBytes(dir / "prog", "");
    // A shell looks for a word without a slash in PATH and not in the current folder. The "./"
    // makes it run the file that is here.
    EXPECT_EQ(ProgramWord("prog"), "./prog");
    EXPECT_EQ(ProgramWord("gdb"), "gdb");  // no such file here: the shell searches PATH
    EXPECT_EQ(ProgramWord("/usr/bin/gdb"), "/usr/bin/gdb");
    EXPECT_EQ(ProgramWord(""), "");
    std::filesystem::current_path(old);
}

} // namespace
} // namespace vt
