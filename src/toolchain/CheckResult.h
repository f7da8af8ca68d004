#pragma once
// What a background check found: the assembler's lines read into messages by the parsers a
// build's log goes through, the marks they make in the document (the records MessageMarks
// makes of a build's list), and the counts the status bar shows.

#include "toolchain/MessagesLog.h"
#include "toolchain/ToolMessage.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct MessageTexts;

enum class CheckOutcome {
    Off,            // no check: switched off, or the scheme's assembler is none the check runs
    Done,           // the assembler ran to its end; the messages are what it said
    Failed,         // it could not run, or it ended without an error to show for its failure
    TimedOut,       // stopped at the time limit
    TooMuchOutput,  // stopped at the limit of its output
    OverLimits,     // ended by a signal: a limit of memory, file size or processor time, or a crash
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Off;
    // Every line the assembler wrote, as the messages list shows a log without the filter.
    std::vector<ToolMessage> messages;
    // The lines they mark; a mark's row is a position in messages.
    std::vector<MessageMark> marks;
    int errors = 0;    // messages that are errors (one written over several lines counts once)
    int warnings = 0;
    // Failed: the assembler's first line, or why it did not start; OverLimits: the signal.
    std::string detail;
    long long elapsedMs = 0;
};

// A list of messages kept as records, for MessageMarks and for the marks' rows.
class MessageRecords final : public MessageList {
public:
    std::vector<ToolMessage> messages;
    void clear() override;
    void append(std::vector<ToolMessage> more) override;
    void setElapsed(long long ms) override;
    int count() const override { return int(messages.size()); }
    ToolMessage at(int row) const override { return messages.at(std::size_t(row)); }

private:
    std::uint32_t last_ = 0;
};

// The assembler's output read line by line into a Done result for a document of lineCount
// lines: copy is the file the assembler was given, privateFolder (with its '/') the folder it
// stands in, which the texts then name as documentFolder, the folder the user knows.
CheckResult ReadCheckOutput(std::string_view output, const std::string& copy, const std::string& privateFolder,
                            const std::string& documentFolder, int lineCount);

// A check that ended with exitCode (0 for success): a failure without any error to show is
// a failed check, with the first line the assembler wrote, or the exit code.
void JudgeExit(CheckResult& result, int exitCode, const MessageTexts& texts);

// The status bar's text after a check: "2 errors, 1 warning", or why it stopped; empty when
// no check ran.
std::string CheckStatusText(const CheckResult& result, const MessageTexts& texts);

// The pause after the last key before a check: the pause set, or twice the time the last
// check took when that is longer (a big source), at most 10 s.
int CheckPause(int configuredMs, long long lastCheckMs);

} // namespace vt
