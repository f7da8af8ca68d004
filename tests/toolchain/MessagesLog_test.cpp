#include "toolchain/MessagesLog.h"

#include "FakeMessageList.h"
#include "localisation/MessageTexts.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <tuple>

namespace vt {
namespace {

using test::FakeMessageList;
using test::TempFolder;

struct ProcessLogTest : ::testing::Test {
    TempFolder dir;
    FakeMessageList list;
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    LogFilter filter{true, {"*Warni", "*Error", "Fatal"}};
    LogStep step{MessageTool::Assembler, "[Asm]", "/src/x.asm"};

    std::vector<std::string> read(const std::string& log)
    {
        test::writeBytes(dir / "asm.log", log);
        ProcessLog(dir / "asm.log", step, filter, list, prompter, texts);
        return list.lines;
    }
};

TEST_F(ProcessLogTest, FilterOnShowsAdmittedLinesWithThePrefix)
{
    // The third line matches two keywords and still appears once. The second has the word but no
    // star in front, so it is dropped.
    EXPECT_EQ(read("x.asm(3) *ERROR* bad\nWarning: no star\n**warning twice fatal\nfAtAl end"),
              (std::vector<std::string>{"[Asm] x.asm(3) *ERROR* bad", "[Asm] **warning twice fatal", "[Asm] fAtAl end"}));
}

TEST_F(ProcessLogTest, FilterOffShowsEveryLineAsWritten)
{
    filter.enabled = false;
    // Both kinds of line break end a line and are removed, while empty lines and blanks are kept.
    // With the filter off no prefix is added, and a last line without a break still counts.
    EXPECT_EQ(read("one\r\n\r\n  two  \nlast without break"),
              (std::vector<std::string>{"one", "", "  two  ", "last without break"}));
}

TEST_F(ProcessLogTest, KeywordsCompareOnlyLatinLettersWithoutCase)
{
    filter.keywords = {"\xCE\xF8\xE8\xE1\xEA\xE0"};  // a Cyrillic word in code page 1251
    // The second line begins with 0xEE where the keyword has 0xCE, the small and capital form of
    // the same letter. Bytes outside the Latin letters must be equal, so only the first line
    // passes.
    EXPECT_EQ(read("\xCE\xF8\xE8\xE1\xEA\xE0 1\n\xEE\xF8\xE8\xE1\xEA\xE0 2\n"),
              (std::vector<std::string>{"[Asm] \xCE\xF8\xE8\xE1\xEA\xE0 1"}));
}

TEST_F(ProcessLogTest, EmptyKeywordsAdmitNothing)
{
    filter.keywords = {};
    EXPECT_TRUE(read("error\n*Error\n").empty());
    // An empty string can be found in every line, so without a special case this keyword would
    // admit the whole log.
    filter.keywords = {""};
    EXPECT_TRUE(read("error\n*Error\n").empty());
}

TEST_F(ProcessLogTest, BinaryBytesAndLongLinesArriveUnchanged)
{
    filter.enabled = false;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    const std::string binary("a\0b\x01\xff", 5);
    // A line of exactly the limit is still shown whole; cutting starts one byte later.
    const std::string longLine(kMaxLogLineBytes, 'x');
    EXPECT_EQ(read(binary + "\n" + longLine + "\n"), (std::vector<std::string>{binary, longLine}));
}

TEST_F(ProcessLogTest, AToolThatPrintsWithoutEndIsCut)
{
    filter.enabled = false;
    std::string log;
    // Five lines go past the limit, and the overlong line after them counts as one more, not as
    // three. That makes the 6 in the note, which is itself added on top of the kMaxLogLines lines
    // shown.
    for (std::size_t i = 0; i < kMaxLogLines + 5; ++i)
        log += "line\n";
    log += std::string(3 * kMaxLogLineBytes, 'y') + "\n";
    const auto lines = read(log);
    ASSERT_EQ(lines.size(), kMaxLogLines + 1);
    EXPECT_EQ(lines.back(), "[Veltrano] 6 more lines of asm.log not shown");

    // The lines of the first log would otherwise still be in front of the new ones.
    list.clear();
    filter.enabled = true;
    const auto cut = read("*error " + std::string(2 * kMaxLogLineBytes, 'z') + "\n*error short\n");
    ASSERT_EQ(cut.size(), 2u);
    // "*error " takes 7 bytes, so kMaxLogLineBytes - 7 of the z's fit. The prefix is not counted
    // against the limit. The rest of the long line is dropped up to its break, and the next line
    // starts clean.
    EXPECT_EQ(cut[0], "[Asm] *error " + std::string(kMaxLogLineBytes - 7, 'z'));
    EXPECT_EQ(cut[1], "[Asm] *error short");
}

TEST_F(ProcessLogTest, AMissingLogAddsNothingAndSaysNothing)
{
    ProcessLog(dir / "none.log", step, filter, list, prompter, texts);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ProcessLogTest, AnUnreadableLogIsReported)
{
    VT_POSIX_ONLY("file modes: chmod 0 keeps nobody from reading on Windows");
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    test::writeBytes(dir / "asm.log", "*Error\n");
    ::chmod((dir / "asm.log").c_str(), 0);
    ProcessLog(dir / "asm.log", step, filter, list, prompter, texts);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Error, lof-file processing !Permission denied");
}

TEST_F(ProcessLogTest, AFolderInPlaceOfTheLogIsReported)
{
    VT_POSIX_ONLY("Windows' C runtime says EACCES for a folder opened as a file");
    std::filesystem::create_directory(dir / "asm.log");
    ProcessLog(dir / "asm.log", step, filter, list, prompter, texts);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Error, lof-file processing !Is a directory");
}

// A log captured from a real tool (see MessageParsers_test).
std::string capturedLog(const std::string& name)
{
    return test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/logs/" + name);
}

constexpr const char* kCaptured = "/tmp/veltrano-capture/run (3)/";

TEST_F(ProcessLogTest, EveryLineIsReadIntoItsMessageBeforeTheFilter)
{
    // Only fasm's error passes the filter: it keeps the place written on the lines before it.
    step.document = std::string(kCaptured) + "f (1).asm";
    filter.keywords = {"error:"};
    EXPECT_EQ(read(capturedLog("fasm-macro.log")), (std::vector<std::string>{"[Asm] error: illegal instruction."}));
    EXPECT_EQ(list.messages[0].line, 4);
    EXPECT_TRUE(list.messages[0].ofDocument);
    EXPECT_EQ(list.messages[0].tool, MessageTool::Assembler);

    // Unfiltered, the rows are the lines and the places are the same.
    list.clear();
    filter.enabled = false;
    const auto lines = read(capturedLog("fasm-macro.log"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "./f (1).asm [9]:");
    EXPECT_EQ(list.messages[1].line, 9);
    EXPECT_FALSE(list.messages[2].namesPlace);  // "  stoschar 7", the source line
    EXPECT_EQ(list.messages[6].line, 4);
}

// The marks of a build with the presets' keywords: its assembler's and its linker's logs.
struct MessageMarksTest : ProcessLogTest {
    void readAs(const std::string& log, MessageTool tool, const std::string& document)
    {
        test::writeBytes(dir / "step.log", capturedLog(log));
        LogStep s{tool, tool == MessageTool::Assembler ? "[Asm]" : "[Link]", kCaptured + document};
        ProcessLog(dir / "step.log", s, filter, list, prompter, texts);
    }
    static std::vector<std::tuple<int, int, bool, std::string>> marks(const MessageList& list, int lineCount)
    {
        std::vector<std::tuple<int, int, bool, std::string>> found;
        for (const MessageMark& m : MessageMarks(list, lineCount))
            found.emplace_back(m.row, m.line, m.warning, m.tooltip);
        return found;
    }
};

TEST_F(MessageMarksTest, ErrorsAndWarningsOfTheDocumentMarkTheirLines)
{
    filter.keywords = {"error", "warning", "fatal", "undefined reference", ".asm ["};
    list.appendProgramLines({"[Veltrano] Assembling ... FAILED"});
    readAs("as.log", MessageTool::Assembler, "g (1).asm");
    const std::vector<std::string> shown = list.lines;
    ASSERT_EQ(shown.size(), 7u);  // the heading and the note carry no keyword
    list.setElapsed(95);
    using Mark = std::tuple<int, int, bool, std::string>;
    EXPECT_EQ(marks(list, 12), (std::vector<Mark>{{1, 7, false, shown[1]},
                                                   {2, 8, true, shown[2]},
                                                   {3, 9, false, shown[3]},
                                                   {4, 10, true, shown[4]},
                                                   {5, 11, false, shown[5]},
                                                   {6, 4, false, shown[6]}}));
    // The elapsed time is shown on the last row, and no part of its mark's tooltip.
    EXPECT_EQ(list.lines.back(), shown.back() + "  [95]");
    // Lines beyond the text are not marked.
    EXPECT_EQ(marks(list, 8).size(), 3u);

    // nasm, unfiltered: the note at the macro's line marks nothing, nor does an included
    // file's error.
    list.clear();
    filter.enabled = false;
    readAs("nasm-vc.log", MessageTool::Assembler, "prog (1).asm");
    EXPECT_EQ(marks(list, 20), (std::vector<Mark>{{0, 7, false, list.lines[0]},
                                                   {1, 8, false, list.lines[1]},
                                                   {3, 9, false, list.lines[3]}}));
    // nasm's messages of another document mark nothing.
    list.clear();
    readAs("nasm-vc.log", MessageTool::Assembler, "other.asm");
    EXPECT_TRUE(marks(list, 20).empty());
}

TEST_F(MessageMarksTest, AMessageOverSeveralRowsMarksEachOfItsLinesOnce)
{
    // fasm: the invocation at 9 and the macro's line 4, both told by the error; the error's
    // row stands for line 4, where the place before it named the same line.
    filter.keywords = {"error", ".asm ["};
    readAs("fasm-macro.log", MessageTool::Assembler, "f (1).asm");
    ASSERT_EQ(list.lines, (std::vector<std::string>{"[Asm] ./f (1).asm [9]:", "[Asm] ./f (1).asm [4] stoschar [1]:",
                                                    "[Asm] error: illegal instruction."}));
    using Mark = std::tuple<int, int, bool, std::string>;
    EXPECT_EQ(marks(list, 9), (std::vector<Mark>{{0, 9, false, "[Asm] error: illegal instruction."},
                                                  {2, 4, false, "[Asm] error: illegal instruction."}}));
    // ld's log after it: "in function" and its reference are one message, numbered apart
    // from the assembler's messages, so each keeps its own tooltip.
    filter.keywords = {"undefined reference", "in function"};
    readAs("ld-undefined.log", MessageTool::Linker, "l (1).asm");
    ASSERT_EQ(list.lines.size(), 6u);
    EXPECT_EQ(list.messages[3].message, list.messages[4].message);
    EXPECT_NE(list.messages[4].message, list.messages[5].message);
    EXPECT_EQ(marks(list, 9), (std::vector<Mark>{{0, 9, false, "[Asm] error: illegal instruction."},
                                                  {2, 4, false, "[Asm] error: illegal instruction."},
                                                  {4, 6, false, list.lines[4]},
                                                  {5, 7, false, list.lines[5]}}));
}

} // namespace
} // namespace vt
