// A background check's output read into its result, over the real tools' logs of
// fixtures/logs (capture.sh there writes them).

#include "toolchain/CheckResult.h"

#include "localisation/MessageTexts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Built from the source folder given at compile time, so the path does not depend on where the
// tests are started.
std::string fixture(const std::string& name)
{
    return test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/logs/" + name);
}

// The logs were written in this folder, which stands for the check's private one.
const std::string kCaptured = "/tmp/veltrano-capture/run (3)/";

// A mark without its row, so that the tables below need not count messages. marksOf() checks the
// row before dropping it.
struct Mark {
    int line;
    bool warning;
    std::string tooltip;
    bool operator==(const Mark&) const = default;
};

std::vector<Mark> marksOf(const CheckResult& r)
{
    std::vector<Mark> out;
    for (const MessageMark& m : r.marks) {
        // at() throws for a row outside the messages, a negative one included since the cast makes
        // it huge, so a wrong row fails the test instead of reading stray memory.
        EXPECT_EQ(r.messages.at(std::size_t(m.row)).line, m.line) << "a mark's row is its message";
        out.push_back({m.line, m.warning, m.tooltip});
    }
    return out;
}

TEST(CheckResult, TheToolsLinesBecomeMarksAndCounts)
{
    const struct {
        const char* log;
        const char* copy;
        int errors;
        int warnings;
        std::vector<Mark> marks;
    } rows[] = {
        {"nasm-vc-warnings.log", "warn (1).asm", 2, 2,
         {{4, true, "./warn (1).asm(4) : warning: byte data exceeds bounds [-w+number-overflow]"},
          {5, false, "./warn (1).asm(5) : error: symbol `missing' not defined"},
          {6, false, "./warn (1).asm(6) : error: value (3)"},
          {7, true, "./warn (1).asm(7) : warning: careful (4) [-w+user]"}}},
        // One error over six lines, on the macro's line and the line that used it.
        {"fasm-macro.log", "f (1).asm", 1, 0,
         {{9, false, "error: illegal instruction."}, {4, false, "error: illegal instruction."}}},
        // The note marks nothing and is no error.
        {"as-fullpath.log", "g (1).asm", 4, 2,
         {{7, false, "/home/me/My src/g (1).asm:7: Error: no such instruction: `movx %eax,%ebx'"},
          {8, true, "/home/me/My src/g (1).asm:8: Warning: value 0x12c truncated to 0x2c"},
          {9, false, "/home/me/My src/g (1).asm:9: Error: bad (7) thing"},
          {10, true, "/home/me/My src/g (1).asm:10: Warning: careful (8)"},
          {11, false, "/home/me/My src/g (1).asm:11: Error: junk `(5)' after expression"},
          {4, false, "/home/me/My src/g (1).asm:4: Error: no such instruction: `movx $3,%eax'"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.log);
        // The arguments are the output, the copy's path, the check folder, the folder to show
        // instead of it and the document's number of lines. The last one is 100 here, well past
        // the marked lines, so no mark is dropped for its line number.
        const CheckResult r =
            ReadCheckOutput(fixture(row.log), kCaptured + row.copy, kCaptured, "/home/me/My src/", 100);
        EXPECT_EQ(r.outcome, CheckOutcome::Done);
        EXPECT_EQ(r.errors, row.errors);
        EXPECT_EQ(r.warnings, row.warnings);
        EXPECT_EQ(marksOf(r), row.marks);
    }
}

TEST(CheckResult, EveryLineIsKeptAndTheCheckFolderNeverShows)
{
    const std::string log = fixture("as-fullpath.log");
    const CheckResult r = ReadCheckOutput(log, kCaptured + "g (1).asm", kCaptured, "/home/me/src/", 100);
    // Eight messages against the six errors and warnings counted for this log above: lines that
    // mark nothing, such as the heading, are kept too. The size is asserted first because the next
    // check indexes the list.
    ASSERT_EQ(r.messages.size(), 8u);
    EXPECT_EQ(r.messages[0].text, "/home/me/src/g (1).asm: Assembler messages:");
    for (const ToolMessage& m : r.messages) {
        EXPECT_EQ(m.text.find("veltrano-capture"), std::string::npos) << m.text;
        EXPECT_EQ(m.file.find("veltrano-capture"), std::string::npos) << m.file;
    }
}

TEST(CheckResult, MarksStayWithinTheDocumentAndCRLFIsALineBreak)
{
    // A line past the text's end marks nothing; an included file's error counts but marks
    // nothing in the document.
    const std::string output = "./p.asm(3) : error: a\r\n./p.asm(40) : error: b\r\n./defs.inc(2) : error: c\r\n";
    const CheckResult r = ReadCheckOutput(output, "/x/p.asm", "/x/", "/s/", 10);
    EXPECT_EQ(r.errors, 3);
    // The expected tooltip ends at "a", so the carriage return must be gone from it as well.
    ASSERT_EQ(marksOf(r), (std::vector<Mark>{{3, false, "./p.asm(3) : error: a"}}));
}

TEST(CheckResult, AFailureWithoutAnErrorToShowIsAFailedCheck)
{
    const MessageTexts texts;
    // A nonzero exit code alone does not fail a check: with an error to show, the outcome stays
    // Done. Without one, the detail is the tool's own line, with the blank line before it skipped,
    // or the exit code if the output was empty.
    const struct {
        const char* name;
        std::string output;
        int exitCode;
        CheckOutcome outcome;
        std::string detail;
    } rows[] = {
        {"errors explain the exit code", "./p.asm(3) : error: a\n", 1, CheckOutcome::Done, ""},
        {"warnings only", "./p.asm(3) : warning: a\n", 0, CheckOutcome::Done, ""},
        {"a line without a place", "\nas: out of memory allocating 536870915 bytes after a total of 331776 bytes\n", 1,
         CheckOutcome::Failed, "as: out of memory allocating 536870915 bytes after a total of 331776 bytes"},
        {"nothing said", "", 2, CheckOutcome::Failed, "the assembler ended with exit code 2"},
    };
    for (const auto& row : rows) {
        CheckResult r = ReadCheckOutput(row.output, "/x/p.asm", "/x/", "/s/", 10);
        // Runs on the result that reading the output produced, since it needs the errors found
        // there, and changes that result in place.
        JudgeExit(r, row.exitCode, texts);
        EXPECT_EQ(r.outcome, row.outcome) << row.name;
        EXPECT_EQ(r.detail, row.detail) << row.name;
    }
}

TEST(CheckResult, StatusTexts)
{
    const MessageTexts texts;
    // Sets the counts only, while with() below sets an outcome and its detail and leaves the
    // counts alone.
    auto done = [](int errors, int warnings) {
        CheckResult r;
        r.outcome = CheckOutcome::Done;
        r.errors = errors;
        r.warnings = warnings;
        return r;
    };
    auto with = [](CheckOutcome outcome, std::string detail = {}) {
        CheckResult r;
        r.outcome = outcome;
        r.detail = std::move(detail);
        return r;
    };
    // Each count picks its own word form, and only 1 takes the singular: 0 and 21 are plural. A
    // check that is off gives an empty text, and the detail is shown for the outcomes that were
    // given one.
    const struct {
        CheckResult result;
        const char* text;
    } rows[] = {
        {done(2, 1), "2 errors, 1 warning"},
        {done(1, 0), "1 error, 0 warnings"},
        {done(0, 21), "0 errors, 21 warnings"},
        {with(CheckOutcome::Off), ""},
        {with(CheckOutcome::Failed, "nasm: fatal: no input file specified"), "Check failed: nasm: fatal: no input file specified"},
        {with(CheckOutcome::TimedOut), "Check stopped: it took longer than 2 s"},
        {with(CheckOutcome::TooMuchOutput), "Check stopped: the assembler wrote more than 1 MB"},
        {with(CheckOutcome::OverLimits, "File size limit exceeded"),
         "Check stopped: the assembler went over a limit of the check or crashed (File size limit exceeded)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CheckStatusText(row.result, texts), row.text);
}

TEST(CheckResult, ThePauseGrowsWithTheLastCheck)
{
    // The pause is twice the last check's time, but never below the configured value: 300 gives
    // 600, so 700 stands, while 400 gives 800. Doubling stops at 10000, so 60000 does not lead to
    // 120000. A configured 20000 is above that cap and is still kept.
    const struct {
        int configured;
        long long last;
        int pause;
    } rows[] = {{700, 0, 700}, {700, 300, 700}, {700, 400, 800}, {700, 2000, 4000}, {700, 60000, 10000}, {20000, 1000, 20000}};
    for (const auto& row : rows)
        EXPECT_EQ(CheckPause(row.configured, row.last), row.pause) << row.configured << " " << row.last;
}

} // namespace
} // namespace vt
