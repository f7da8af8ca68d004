/*
 * Checks how paths and macro tokens become command text. A MacroTable holds numbered token and
 * value pairs, filled from the document path and program folder or set one by one. ExpandMacros
 * puts the values straight into the text, while ExpandForShell also collects them by name in a
 * ShellValues list, which has to travel with the text in one ShellLine. The shell tests run such
 * lines through real shells and compare the output written to a temporary folder.
 */
#include "toolchain/Macros.h"

#ifndef _WIN32
#include "platform/PosixProcesses.h"
#endif
#include "support/PosixOnly.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vt {
namespace {

using test::TempFolder;

TEST(FileStem, DropsFolderAndLastExtension)
{
    // Blanks are trimmed at both ends, but only once an extension has been cut: "  x.asm" gives
    // "x", while "  blanks" stays whole.
    const struct {
        const char* path;
        const char* stem;
    } cases[] = {
        {"/work/My Prog.asm", "My Prog"},
        {"a.b.asm", "a.b"},
        {"/work/noext", "noext"},
        {".asm", ""},
        {"  x.asm", "x"},
        {"/w/  blanks", "  blanks"},    // no dot: unchanged, blanks kept
        {"/w/x\t .asm", "x"},           // trimmed only when an extension went
        {"/w.d/file", "file"},          // a dot in the folder is no extension
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileStem(c.path), c.stem) << c.path;
}

TEST(MacroTable, FillsTheSixPairsFromTheDocument)
{
    VT_POSIX_ONLY("POSIX has no short names; Windows' are in win32/WinProcesses_test");
    TempFolder dir;
    test::writeBytes(dir / "My Prog.asm", "");
    MacroTable m;
    m.FillMacroTable(dir / "My Prog.asm", "/opt/vt/");
    const std::string folder = dir.path().string() + "/";
    EXPECT_EQ(m.pair(0).token, "<SSN>");
    EXPECT_EQ(m.pair(0).value, "My Prog");
    EXPECT_EQ(m.pair(1).value, folder);
    EXPECT_EQ(m.pair(2).value, "");  // the program folder does not exist here
    // Pairs 2 and 3 both stand for the program folder: pair 3 is the text as passed, so it is
    // filled even where pair 2 is empty.
    EXPECT_EQ(m.pair(3).value, "/opt/vt/");
    EXPECT_EQ(m.pair(4).value, folder);
    EXPECT_EQ(m.pair(5).token, "<SN>");
    EXPECT_EQ(m.pair(5).value, "My Prog");
    // Filling takes slots 0 to 5; slot 6 stays free for a pair added with set.
    EXPECT_TRUE(m.pair(6).token.empty());
}

TEST(MacroTable, ExpandsTokensExactly)
{
    MacroTable m;
    m.FillMacroTable("/w/prog.asm", "/app/");
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"-f elf64 <SN>.asm -o <SN>.o", "-f elf64 prog.asm -o prog.o"},
        {"<SP><SN>", "/w/prog"},
        {"<sn> <Sp>", "<sn> <Sp>"},  // other letter case is no token
        {"<AP>x", "/app/x"},
        {"", ""},
        {"<SN", "<SN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.ExpandMacros(c.text), c.expanded) << c.text;
}

TEST(MacroTable, AnEmptyTableLeavesTextUnchanged)
{
    // An unused pair has an empty token. It must be passed over, because an empty string is found
    // at any position of a text.
    MacroTable m;
    EXPECT_EQ(m.ExpandMacros("<SN> <SP>"), "<SN> <SP>");
    ShellValues values;
    EXPECT_EQ(m.ExpandForShell("<SN> 'a b'", values), "<SN> 'a b'");
    EXPECT_TRUE(values.empty());
}

TEST(MacroTable, LaterPairsSearchEarlierValues)
{
    MacroTable m;
    // The slot numbers decide the result: with the two pairs swapped, <B> would be searched for
    // before <A> had brought it in, and would remain.
    m.set(0, "<A>", "<B><A>");
    m.set(1, "<B>", "b");
    // The value of <A> holds its own token: inserted once; <B> is then found in it.
    EXPECT_EQ(m.ExpandMacros("<A>"), "b<A>");
}

// The POSIX shell's forms through the real /bin/sh; cmd.exe's have their table in
// win32/CmdLine_test.cpp.
#ifndef _WIN32
// Runs text, its tokens expanded for the shell, through the shell as arguments and returns
// them one per line.
std::string shellWords(const MacroTable& m, const std::string& text)
{
    TempFolder dir;
    ShellLine line;
    // printf repeats its format for each argument, so the brackets show where a word starts and
    // ends: a value holding a line break stays inside one pair. The output path goes through the
    // value list too, so its characters need no quoting here.
    line.text = "printf '[%s]\\n' " + m.ExpandForShell(text, line.values) + " >"
                + ShellReference("OUT", dir / "out", line.values);
    BlockingWait wait;
    PosixProcesses processes(wait);
    EXPECT_TRUE(processes.runHiddenAndWait(line));
    return test::readBytes(dir / "out");
}

TEST(MacroTable, ShellExpansionKeepsEveryValueOneHarmlessWord)
{
    TempFolder dir;
    const std::string canary = dir / "canary";
    const char* names[] = {
        "my prog", "x;touch " , "$(touch c)", "a'b", "q\"uo`te`\\", "Привет", "-dash", "*", "line\nbreak", "",
    };
    for (const char* name : names) {
        MacroTable m;
        std::string value = std::string(name);
        // The folder is known only at run time, so the path is joined here. If the shell took the
        // semicolon as a separator, touch would create the canary.
        if (value == "x;touch ")
            value += canary;
        m.set(0, "<SN>", value);
        // Outside quotes, inside double quotes, inside single quotes, glued to text.
        EXPECT_EQ(shellWords(m, "<SN>"), "[" + value + "]\n") << name;
        EXPECT_EQ(shellWords(m, "\"pre <SN> post\""), "[pre " + value + " post]\n") << name;
        EXPECT_EQ(shellWords(m, "'<SN>'"), "[" + value + "]\n") << name;
        EXPECT_EQ(shellWords(m, "<SN>.o"), "[" + value + ".o]\n") << name;
    }
    EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST(MacroTable, ShellExpansionLeavesTheUsersOwnQuoting)
{
    MacroTable m;
    m.set(0, "<SN>", "p");
    EXPECT_EQ(shellWords(m, "-o \"a b\" 'c d' e\\ f <SN> <SN> '<'"), "[-o]\n[a b]\n[c d]\n[e f]\n[p]\n[p]\n[<]\n");
}

// Arithmetic evaluates what a variable holds; bash, where it is /bin/sh, would run $(...)
// in an array subscript there, and its ${X:offset} and ${X[subscript]} are arithmetic too.
TEST(MacroTable, WhereTheShellCountsAValueItIsOnlyANumber)
{
    TempFolder dir;
    BlockingWait wait;
    PosixProcesses processes(wait);
    // An offset or index of 41 lies past "abc" and past the two elements of Y, giving nothing. The
    // hostile value counts as 0, giving 0 + 1 = 1, all of "abc" and the element "a". A null
    // expectation skips the output comparison, but the canary is still checked.
    const struct {
        const char* text;
        bool bashOnly;
        const char* forNumber;
        const char* forHostile;
    } rows[] = {
        {"$((<SN> + 1))", false, "42", "1"},
        {"${NONE:-<SN>}", false, "41", nullptr},  // a word: the value as text
        {"${X:<SN>}", true, "", "abc"},
        {"${Y[<SN>]}", true, "", "a"},
    };
    const std::string hostile = "a[$(touch " + (dir / "canary") + ")]";
    for (const auto& row : rows) {
        for (const std::string& value : {std::string("41"), hostile}) {
            MacroTable m;
            m.set(0, "<SN>", value);
            ShellLine inner;
            inner.text = "X=abc; printf %s " + m.ExpandForShell(row.text, inner.values) + " >\"$OUT\"";
            for (const std::string shell : {"sh", "bash"}) {
                if ((row.bashOnly && shell != "bash") || ::access(("/bin/" + shell).c_str(), X_OK) != 0)
                    continue;
                // Array assignment is bash syntax that a plain sh may reject, so only bash gets
                // it.
                const std::string prelude = shell == "bash" ? "Y=(a b); " : "";
                // The outer shell only starts the shell under test, with the inner text in LINE.
                // The inner values are copied in because the inner text refers to them by name.
                ShellLine line{"exec \"$SHELL_UNDER_TEST\" -c \"$LINE\"", inner.values};
                line.values.insert(line.values.end(), {{"SHELL_UNDER_TEST", "/bin/" + shell},
                                                       {"LINE", prelude + inner.text},
                                                       {"OUT", dir / "out"}});
                // Stopping here keeps a failed run from being judged by the output file of the run
                // before it.
                ASSERT_TRUE(processes.runHiddenAndWait(line));
                const char* expected = value == hostile ? row.forHostile : row.forNumber;
                if (expected)
                    EXPECT_EQ(test::readBytes(dir / "out"), expected)
                        << row.text << " in " << shell << " with " << value;
                EXPECT_FALSE(std::filesystem::exists(dir / "canary")) << row.text << " in " << shell;
            }
        }
    }
}

TEST(MacroTable, ShellExpansionNamesEachValueOnce)
{
    MacroTable m;
    m.FillMacroTable("/w/prog.asm", "/app/");
    m.set(6, "<sn>", "lower");
    ShellValues values;
    // The list follows first use in the text, not slot order: <SN> is pair 5 yet comes first, and
    // its second use adds nothing. <sn> differs from <SN> only in case and gets a name from its
    // slot number.
    m.ExpandForShell("<SN> <SP><SN> <sn>", values);
    EXPECT_EQ(values, (ShellValues{{"VELTRANO_SN", "prog"}, {"VELTRANO_SP", "/w/"}, {"VELTRANO_MACRO6", "lower"}}));
}

TEST(ShortPath, IsThePathWhenSomethingIsThere)
{
    TempFolder dir;
    test::writeBytes(dir / "f", "");
    // An existing path comes back as written, including a trailing slash; a missing or empty one
    // gives an empty string.
    EXPECT_EQ(ShortPath(dir / "f"), dir / "f");
    EXPECT_EQ(ShortPath(dir.path().string() + "/"), dir.path().string() + "/");
    EXPECT_EQ(ShortPath(dir / "missing"), "");
    EXPECT_EQ(ShortPath(""), "");
}
#endif

} // namespace
} // namespace vt
