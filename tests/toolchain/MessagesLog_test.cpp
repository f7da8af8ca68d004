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

struct ProcessLogTest : ::testing::Test {
    TempFolder dir;
    FakeMessageList list;
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    LogFilter filter{true, {"*Warni", "*Error", "Fatal"}};

    std::vector<std::string> read(const std::string& log)
    {
        test::writeBytes(dir / "asm.log", log);
        ProcessLog(dir / "asm.log", "[Asm]", filter, list, prompter, texts);
        return list.lines;
    }
};

TEST_F(ProcessLogTest, FilterOnShowsAdmittedLinesWithThePrefix)
{
    EXPECT_EQ(read("x.asm(3) *ERROR* bad\nWarning: no star\n**warning twice fatal\nfAtAl end"),
              (std::vector<std::string>{"[Asm] x.asm(3) *ERROR* bad", "[Asm] **warning twice fatal", "[Asm] fAtAl end"}));
}

TEST_F(ProcessLogTest, FilterOffShowsEveryLineAsWritten)
{
    filter.enabled = false;
    EXPECT_EQ(read("one\r\n\r\n  two  \nlast without break"),
              (std::vector<std::string>{"one", "", "  two  ", "last without break"}));
}

TEST_F(ProcessLogTest, KeywordsCompareOnlyLatinLettersWithoutCase)
{
    filter.keywords = {"\xCE\xF8\xE8\xE1\xEA\xE0"};  // a Cyrillic word in code page 1251
    EXPECT_EQ(read("\xCE\xF8\xE8\xE1\xEA\xE0 1\n\xEE\xF8\xE8\xE1\xEA\xE0 2\n"),
              (std::vector<std::string>{"[Asm] \xCE\xF8\xE8\xE1\xEA\xE0 1"}));
}

TEST_F(ProcessLogTest, EmptyKeywordsAdmitNothing)
{
    filter.keywords = {};
    EXPECT_TRUE(read("error\n*Error\n").empty());
    filter.keywords = {""};
    EXPECT_TRUE(read("error\n*Error\n").empty());
}

TEST_F(ProcessLogTest, BinaryBytesAndLongLinesArriveUnchanged)
{
    filter.enabled = false;
    const std::string binary("a\0b\x01\xff", 5);
    const std::string longLine(kMaxLogLineBytes, 'x');
    EXPECT_EQ(read(binary + "\n" + longLine + "\n"), (std::vector<std::string>{binary, longLine}));
}

TEST_F(ProcessLogTest, AToolThatPrintsWithoutEndIsCut)
{
    filter.enabled = false;
    std::string log;
    for (std::size_t i = 0; i < kMaxLogLines + 5; ++i)
        log += "line\n";
    log += std::string(3 * kMaxLogLineBytes, 'y') + "\n";
    const auto lines = read(log);
    ASSERT_EQ(lines.size(), kMaxLogLines + 1);
    EXPECT_EQ(lines.back(), "[Veltrano] 6 more lines of asm.log not shown");

    list.clear();
    filter.enabled = true;
    const auto cut = read("*error " + std::string(2 * kMaxLogLineBytes, 'z') + "\n*error short\n");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], "[Asm] *error " + std::string(kMaxLogLineBytes - 7, 'z'));
    EXPECT_EQ(cut[1], "[Asm] *error short");
}

TEST_F(ProcessLogTest, AMissingLogAddsNothingAndSaysNothing)
{
    ProcessLog(dir / "none.log", "[Asm]", filter, list, prompter, texts);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ProcessLogTest, AnUnreadableLogIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    test::writeBytes(dir / "asm.log", "*Error\n");
    ::chmod((dir / "asm.log").c_str(), 0);
    ProcessLog(dir / "asm.log", "[Asm]", filter, list, prompter, texts);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Error, lof-file processing !Permission denied");
}

TEST_F(ProcessLogTest, AFolderInPlaceOfTheLogIsReported)
{
    std::filesystem::create_directory(dir / "asm.log");
    ProcessLog(dir / "asm.log", "[Asm]", filter, list, prompter, texts);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Error, lof-file processing !Is a directory");
}

TEST(ParseWholeNumber, AcceptsWhatTheJumpUnderstands)
{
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

} // namespace
} // namespace vt
