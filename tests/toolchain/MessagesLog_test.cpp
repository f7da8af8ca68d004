/*
 * Follows a tool's output from its log file to a place in the source. ProcessLog reads the file,
 * passes its lines through a keyword filter into the messages list and reports read errors through
 * the prompter. The jump functions then take a message from such a list and find the file and line
 * it names, looking at earlier rows where the error line itself has no place. The log tests write
 * real files and share one fixture, while the parsing and jump tests work on plain strings.
 */
#include "toolchain/MessagesLog.h"

#include "FakeMessageList.h"
#include "localisation/MessageTexts.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vt {
namespace {

using test::FakeMessageList;
using test::TempFolder;

// The test framework builds this anew for each test, so a test may change the filter or the list
// without affecting the next one.
struct ProcessLogTest : ::testing::Test {
    TempFolder dir;
    FakeMessageList list;
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    // The star is an ordinary character here, not a wildcard: a line with "Warning" but no star
    // before it is refused.
    LogFilter filter{true, {"*Warni", "*Error", "Fatal"}};

    // Returns all that the list holds, not just the lines of this log, so a call after one that
    // added lines needs list.clear() first.
    std::vector<std::string> read(const std::string& log)
    {
        test::writeBytes(dir / "asm.log", log);
        ProcessLog(dir / "asm.log", "[Asm]", filter, list, prompter, texts);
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
    // A tool that writes no log is a normal case, so neither a message nor a question may appear.
    ProcessLog(dir / "none.log", "[Asm]", filter, list, prompter, texts);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ProcessLogTest, AnUnreadableLogIsReported)
{
    // Permission bits do not stop the superuser, so the read below would succeed and nothing would
    // be reported.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    test::writeBytes(dir / "asm.log", "*Error\n");
    ::chmod((dir / "asm.log").c_str(), 0);
    ProcessLog(dir / "asm.log", "[Asm]", filter, list, prompter, texts);
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The system's own error text follows the message directly, with no blank between them.
    EXPECT_EQ(prompter.asked[0].text, "Error, lof-file processing !Permission denied");
}

TEST_F(ProcessLogTest, AFolderInPlaceOfTheLogIsReported)
{
    // On POSIX a folder can be opened for reading and only the read itself fails, so the error may
    // come later than with a file whose permissions forbid opening.
    std::filesystem::create_directory(dir / "asm.log");
    ProcessLog(dir / "asm.log", "[Asm]", filter, list, prompter, texts);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Error, lof-file processing !Is a directory");
}

TEST(ParseWholeNumber, AcceptsWhatTheJumpUnderstands)
{
    // Blanks may stand before the number but not after it. Hexadecimal digits may fill all 32
    // bits, so $FFFFFFFF gives -1, while the decimal 2147483648 is refused as too large. The
    // smallest value is written as a subtraction because its digits alone do not fit an int.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},     {"  12", 12},  {"+7", 7},         {"-3", -3},     {"$1F", 31},
        {"0x1f", 31},   {"0X10", 16},  {"-$10", -16},     {"12,5", {}},   {"12 ", {}},
        {"", {}},       {"  ", {}},    {"$", {}},         {"0x", {}},     {"abc", {}},
        {"2147483647", 2147483647},    {"2147483648", {}}, {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},             {"$100000000", {}}, {"1e3", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

TEST(MessageJump, TakesTheFirstBrackets)
{
    // Here act says that both brackets were found and line that a whole number stood between them.
    // "(12,5)" therefore still acts, but without a line to go to.
    const struct {
        const char* message;
        bool act;
        std::optional<int> line;
    } cases[] = {
        {"[Asm] prog.asm(12) : error: x", true, 12},
        {"[Asm] prog.asm(12,5) : error", true, {}},
        {"no brackets", false, {}},
        {"only ( open", false, {}},
        {"only ) close", false, {}},
        {"a) then (3)", true, {}},  // the first ")" stands before the first "("
        {"f(7) g(9)", true, 7},
        {"f( 7)", true, 7},
    };
    for (const auto& c : cases) {
        const JumpTarget t = MessageJump(c.message);
        EXPECT_EQ(t.act, c.act) << c.message;
        EXPECT_EQ(t.line, c.line) << c.message;
    }
}

// Messages the tool chains of the presets print, captured from nasm 2.16, yasm 1.3, GNU as and
// ld 2.40 on Debian 12, in a folder "my (old) dir" with sources whose names hold blanks and
// parentheses. fasm (a 32-bit program this machine's kernel cannot run) is taken from the
// message format its manual documents: the place on one line, "error: ..." on a later one.
TEST(MessageJump, UnderstandsEveryPresetsToolChain)
{
    // Names with parentheses decide the order of the rules: in "hello (2).asm:7:" the first
    // brackets hold a number, yet the answer is 7, so the file:line: form must win. In fasm's "[3]
    // stoschar [1]:" the first number is the line in the source file. The prefix in front is never
    // part of the file name.
    const struct {
        const char* message;
        std::optional<int> line;
        const char* file;
        bool warning;
    } cases[] = {
        // nasm -Xvc and yasm -X vc: the first parentheses.
        {"[Asm] hello.asm(4) : error: parser: instruction expected", 4, "hello.asm", false},
        {"[Asm] hello.asm(6) : warning: byte data exceeds bounds [-w+number-overflow]", 6, "hello.asm", true},
        {"[Asm] hello.asm(6) : warning: value does not fit in 8 bit field", 6, "hello.asm", true},
        {"[Asm] hello.asm(7) : error: undefined symbol `missing' (first use)", 7, "hello.asm", false},
        // nasm without -Xvc, GNU as: file:line:.
        {"[Asm] hello (two).asm:4: error: parser: instruction expected", 4, "hello (two).asm", false},
        {"[Asm] g a(s).asm:4: Error: no such instruction: `movx %eax,%ebx'", 4, "g a(s).asm", false},
        {"[Asm] g a(s).asm:5: Warning: 0x12c shortened to 0x2c", 5, "g a(s).asm", true},
        {"[Asm] /tmp/mk/my (old) dir/g a(s).asm:5: Warning: 0x12c shortened to 0x2c", 5,
         "/tmp/mk/my (old) dir/g a(s).asm", true},
        {"[Asm] hello.asm:3:9: error: junk", 3, "hello.asm", false},
        // ld, with the debug information the presets ask the assemblers for.
        {"[Link] /tmp/mk/my (old) dir//hello (2).asm:7: undefined reference to `missing'", 7,
         "/tmp/mk/my (old) dir//hello (2).asm", false},
        {"[Link] /tmp/mk/my (old) dir//hello (2).asm:5: multiple definition of `_start'; d.o:d.asm:(.text+0x0): "
         "first defined here",
         5, "/tmp/mk/my (old) dir//hello (2).asm", false},
        {"[Link] g a(s).asm:6:(.text+0x9): undefined reference to `missing'", 6, "g a(s).asm", false},
        // fasm: the place, also inside a macro.
        {"[Asm] example.asm [3]:", 3, "example.asm", false},
        {"[Asm] my (old) dir/hello world.asm [12]:", 12, "my (old) dir/hello world.asm", false},
        {"[Asm] example.asm [3] stoschar [1]:", 3, "example.asm", false},
        // No place: the status lines and ld's own words.
        {"[Veltrano] Linking ... SUCCESSFULLY  [12]", {}, "", false},
        {"[Link] ld: cannot find h.o: No such file or directory", {}, "", false},
        {"[Link] ld: h.o: in function `_start':", {}, "", false},
    };
    for (const auto& c : cases) {
        const JumpTarget t = MessageJump(c.message);
        EXPECT_EQ(t.line, c.line) << c.message;
        // For these messages a jump acts exactly when a line was found, unlike bare brackets
        // without a number.
        EXPECT_EQ(t.act, c.line.has_value()) << c.message;
        EXPECT_EQ(t.file, c.file) << c.message;
        EXPECT_EQ(IsWarning(c.message), c.warning) << c.message;
    }
    // Without the filter's prefix the same rules hold.
    EXPECT_EQ(MessageJump("hello.asm [5]:").line, 5);
    EXPECT_EQ(MessageJump("g a(s).asm:4: Error: x").line, 4);
}

TEST(MessageJump, FasmErrorLineTakesThePlacePrintedBeforeIt)
{
    // As fasm prints them, once through the filter (place and error only) and once unfiltered.
    const std::vector<std::string> filtered = {"[Veltrano] Assembling ... ERROR", "[Asm] hello.asm [6]:",
                                               "[Asm] hello.asm [3] stoschar [1]:", "[Asm] error: illegal instruction."};
    const std::vector<std::string> unfiltered = {
        "flat assembler  version 1.73.30  (16384 kilobytes memory)", "hello world.asm [12]:", "        mov eax,",
        "processed: mov eax,", "error: invalid operand."};
    // The returned function keeps a reference to the vector, so it may be used only while that
    // vector lives.
    auto at = [](const std::vector<std::string>& lines) { return [&lines](int r) { return lines[std::size_t(r)]; }; };
    EXPECT_EQ(MessageJumpAt(3, at(filtered)).line, 3);
    EXPECT_EQ(MessageJumpAt(1, at(filtered)).line, 6);
    // The two rows between the place and the error name no place and are stepped over.
    EXPECT_EQ(MessageJumpAt(4, at(unfiltered)).line, 12);
    EXPECT_EQ(MessageJumpAt(4, at(unfiltered)).file, "hello world.asm");
    // "error: source file not found." has no place before it; nor has a second error.
    const std::vector<std::string> noPlace = {"flat assembler  version 1.73.30", "error: source file not found."};
    EXPECT_FALSE(MessageJumpAt(1, at(noPlace)).act);
    // The search from row 2 stops at the error in row 1, although row 0 holds a place, because
    // that place belongs to the first error.
    const std::vector<std::string> twoErrors = {"a.asm [2]:", "error: one.", "error: two."};
    EXPECT_FALSE(MessageJumpAt(2, at(twoErrors)).line);
    // Other lines keep their own jump.
    EXPECT_EQ(MessageJumpAt(0, at(twoErrors)).line, 2);
}

TEST(MessageJump, NamesDocumentOnlyForTheWholeName)
{
    // A message that names no file counts as meant for the document. Otherwise the name must stand
    // at the end of the text, at its start or after a slash or a blank, so "xhello.asm" does not
    // match.
    const struct {
        const char* file;
        bool names;
    } cases[] = {
        {"", true},
        {"hello.asm", true},
        {"/tmp/my (old) dir//hello.asm", true},
        {"**Error** hello.asm", true},
        {"xhello.asm", false},
        {"hello.inc", false},
        {"hello", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesDocument(c.file, "hello.asm"), c.names) << c.file;
}

} // namespace
} // namespace vt
