// veltrano-outline: the listing of the shipped templates, each in the dialect guessed from it,
// the command line's errors, and files that cannot be read; the program itself where it is
// built (not under the sanitizers).

#include "outline/OutlineCommand.h"
#include "platform/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace vt {
namespace {

struct Result {
    int status = 0;
    std::string out;
    std::string err;
};

// Calls RunOutline in this process, with string streams in place of the standard ones, so a test
// can compare status, output and errors separately.
Result run(const std::vector<std::string>& args)
{
    OutlineFiles files;
    files.limit = 1 << 20;
    // The reader holds files by reference and looks up the limit at each call, so files has to
    // outlive RunOutline, as it does here. 1 << 20 is 1048576 bytes.
    files.read = [&files](const std::string& path, std::string& bytes) { return ReadUserFile(path, bytes, files.limit); };
    std::ostringstream out;
    std::ostringstream err;
    Result r;
    r.status = RunOutline(args, files, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

const std::string kMasks = std::string(VELTRANO_SOURCE_DIR) + "/masks/";

// What each template declares, read from the templates by hand.
TEST(OutlineCommand, ListsWhatEachTemplateDeclares)
{
    struct Case {
        const char* file;
        std::vector<std::string> items;  // LINE TAB CATEGORY TAB NAME
    };
    // Items stand in line order across the categories, not grouped by category, and local names
    // keep their leading dot. The line numbers are those of the shipped templates, so adding a
    // line near the top of a template shifts every number below it. The dialect shows in the
    // categories: _start is a procedure in the NASM listings and a label in the GNU as one.
    const Case cases[] = {
        {"NASM x86-64 Linux.msk",
         {"14\tConstants\tSYS_WRITE", "15\tConstants\tSYS_EXIT", "16\tConstants\tSTDOUT", "17\tConstants\tLINE_MAX",
          "21\tMacroses\texit", "29\tStructures\tstring", "30\tStructures\t.address", "31\tStructures\t.length",
          "37\tVariables\tmessage", "38\tConstants\tmessage_length", "41\tLabels\tgreeting",
          "50\tVariables\tline_buffer", "56\tProcedures\t_start", "62\tProcedures\t.failed",
          "70\tProcedures\tprint_line", "76\tProcedures\t.copy"}},
        {"NASM 32-bit Linux.msk",
         {"12\tConstants\tSYS_EXIT", "13\tConstants\tSYS_WRITE", "14\tConstants\tSTDOUT", "18\tVariables\tmessage",
          "19\tConstants\tmessage_length", "24\tProcedures\t_start", "32\tProcedures\t.done",
          "38\tProcedures\twrite_stdout"}},
        {"GNU as x86-64 Linux.msk",
         {"11\tConstants\tSYS_WRITE", "12\tConstants\tSYS_EXIT", "13\tConstants\tSTDOUT", "17\tMacroses\twrite_stdout",
          "26\tLabels\tmessage", "28\tConstants\tmessage_length", "32\tLabels\t_start"}},
        {"FASM x86-64 Linux.msk",
         {"13\tConstants\tSYS_WRITE", "14\tConstants\tSYS_EXIT", "15\tConstants\tSTDOUT", "18\tMacroses\texit",
          "27\tLabels\tstart", "34\tLabels\t.failed", "39\tLabels\twrite_stdout", "47\tVariables\tmessage",
          "48\tConstants\tmessage_length"}},
    };
    for (const Case& c : cases) {
        const std::string path = kMasks + c.file;
        std::string want;
        // Each output line starts with the path just as it was given on the command line. The
        // whole output is compared, so an extra, missing or reordered item fails too.
        for (const std::string& item : c.items)
            want += path + "\t" + item + "\n";
        const Result r = run({path});
        EXPECT_EQ(r.status, 0) << c.file;
        EXPECT_EQ(r.out, want) << c.file;
        EXPECT_EQ(r.err, "");
    }
}

TEST(OutlineCommand, TheDialectOptionAndSeveralFiles)
{
    test::TempFolder temp;
    const std::string a = temp / "a.asm";
    const std::string b = temp / "b.asm";
    test::writeBytes(a, "x proc\nSYS equ 1\n");
    test::writeBytes(b, "l:\n");
    // Classic by guess (nothing tells), NASM when asked for.
    EXPECT_EQ(run({a}).out, a + "\t1\tProcedures\tx\n");
    EXPECT_EQ(run({"--dialect", "nasm", a}).out, a + "\t2\tConstants\tSYS\n");
    // The value may also follow an equals sign, and its case does not matter. Files are listed in
    // argument order, each line under its own path.
    EXPECT_EQ(run({"--dialect=NASM", a, b}).out, a + "\t2\tConstants\tSYS\n" + b + "\t1\tLabels\tl\n");
    // A file named like an option after "--".
    const std::string dash = temp / "-x.asm";
    test::writeBytes(dash, "l:\n");
    EXPECT_EQ(run({"--", dash}).out, dash + "\t1\tLabels\tl\n");
}

TEST(OutlineCommand, WrongCommandLinesAndUnreadableFilesEndWithStatus2)
{
    test::TempFolder temp;
    const std::string good = temp / "good.asm";
    test::writeBytes(good, "l:\n");
    const std::string big = temp / "big.asm";
    // One byte over the limit that run() sets: 1048577 bytes.
    test::writeBytes(big, std::string((1 << 20) + 1, ';'));
    struct Case {
        std::vector<std::string> args;
        const char* message;  // in the error output
    };
    // The first four cases fail on the arguments themselves, the other four on reading a path.
    // /dev/zero has no end, so it has to be refused for its type and not after reading up to a
    // size.
    const Case cases[] = {
        {{}, "Usage: veltrano-outline"},
        {{"--dialect"}, "--dialect needs a value"},
        {{"--dialect", "masm", good}, "unknown dialect \"masm\""},
        {{"-q", good}, "unknown option -q"},
        {{temp / "missing.asm"}, "missing.asm: No such file or directory"},
        {{temp.path().string()}, ": Is a directory"},
        {{"/dev/zero"}, "/dev/zero: Not a regular file"},
        {{big}, "big.asm: Larger than 1 MB"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        // Only a part of the message is looked for, since the temporary folder's path differs from
        // run to run.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The files that can be read are still listed.
    const Result r = run({temp / "missing.asm", good});
    // The missing file comes first, so this also shows that a later success does not reset the
    // status.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, good + "\t1\tLabels\tl\n");
}

TEST(OutlineCommand, AFileNameKeepsEveryItemOnOneLine)
{
    StructureTables tables;
    tables[Category::Labels].add("l", "", 3);
    // In the expected text a tab becomes backslash t, a line feed backslash n, and a backslash is
    // doubled. A raw tab would read as a field separator and a raw line feed as a new item; the
    // doubling keeps a real backslash before a t distinct from an escaped tab.
    EXPECT_EQ(OutlineLines("a\tb\nc\\d", tables), "a\\tb\\nc\\\\d\t3\tLabels\tl\n");
}

#ifdef VELTRANO_OUTLINE_EXECUTABLE
// The installed program: its output and status as a script sees them.
TEST(OutlineCommand, TheProgramPrintsTheListingAndItsStatus)
{
    test::TempFolder temp;
    const std::string out = temp / "out.txt";
    // The single quotes are needed for the blanks in the template's name. 2>&1 has to come after
    // the redirection to the file, or the errors would not land in out.txt.
    const std::string command = std::string("'") + VELTRANO_OUTLINE_EXECUTABLE + "' '" + kMasks
                                + "NASM 32-bit Linux.msk' '" + (temp / "none.asm") + "' >'" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS has a meaning only if the shell exited
    // normally. A program that could not be started would give the shell's 127, not 2.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string text = test::readBytes(out);
    // Searched for rather than compared whole: the listing and the error message share one file,
    // and their order there is not part of the test.
    EXPECT_NE(text.find("NASM 32-bit Linux.msk\t38\tProcedures\twrite_stdout\n"), std::string::npos) << text;
    EXPECT_NE(text.find("veltrano-outline: " + (temp / "none.asm") + ": No such file or directory\n"), std::string::npos)
        << text;
}
#endif

} // namespace
} // namespace vt
