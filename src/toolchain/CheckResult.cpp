/*
 * Turns the raw output of a background check into messages, marks and counts, and words the result
 * for the status line. ReadCheckOutput parses the text line by line and runs the messages through
 * a MessageRecords, which numbers them and feeds the marks. JudgeExit works on that finished
 * result, since it needs the error count and the message texts. CheckStatusText then reads the
 * outcome, and CheckPause derives a wait from how long the last check took.
 */
#include "toolchain/CheckResult.h"

#include "localisation/MessageTexts.h"
#include "toolchain/MessageParsers.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vt {

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    if (what.empty())
        return;
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text cannot loop forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

void MessageRecords::clear()
{
    messages.clear();
    last_ = 0;
}

void MessageRecords::append(std::vector<ToolMessage> more)
{
    // last_ carries the numbering from one batch to the next; clear() sets it back to 0 together
    // with the list.
    RenumberMessages(more, last_);
    messages.insert(messages.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

void MessageRecords::setElapsed(long long ms)
{
    if (!messages.empty())
        messages.back().elapsedMs = ms;
}

CheckResult ReadCheckOutput(std::string_view output, const std::string& copy, const std::string& privateFolder,
                            const std::string& documentFolder, int lineCount)
{
    CheckResult result;
    result.outcome = CheckOutcome::Done;
    MessageChain chain(copy);
    std::vector<ToolMessage> messages;
    while (!output.empty() && messages.size() < kMaxLogLines) {
        // A last line without a newline gives npos, which min turns into the rest of the output.
        const std::size_t end = std::min(output.find('\n'), output.size());
        std::string_view line = output.substr(0, end);
        output.remove_prefix(std::min(end + 1, output.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = line.substr(0, kMaxLogLineBytes);
        // The chain reads the line while it still holds the private path, as it was set up with
        // the copy's name; the folders are swapped only afterwards.
        ToolMessage m = chain.read(line, MessageTool::Assembler);
        // The user knows the document's folder, not the check's.
        m.text = std::string(line);
        replaceAll(m.text, privateFolder, documentFolder);
        replaceAll(m.file, privateFolder, documentFolder);
        messages.push_back(std::move(m));
    }
    MessageRecords records;
    records.append(std::move(messages));
    result.marks = MessageMarks(records, lineCount);
    // A message written over several lines is one error: the worst of its lines counts.
    std::map<std::uint32_t, Severity> kinds;
    for (const ToolMessage& m : records.messages) {
        if (m.message == 0 || (m.severity != Severity::Error && m.severity != Severity::Warning))
            continue;
        Severity& kind = kinds[m.message];
        // An error is never lowered again: lines of one message reading warning, error, warning
        // count as one error and no warning.
        if (kind != Severity::Error)
            kind = m.severity;
    }
    for (const auto& [message, kind] : kinds)
        ++(kind == Severity::Error ? result.errors : result.warnings);
    result.messages = std::move(records.messages);
    return result;
}

void JudgeExit(CheckResult& result, int exitCode, const MessageTexts& texts)
{
    // A non-zero exit with errors counted is an ordinary finding; without any, the check itself
    // failed.
    if (exitCode == 0 || result.errors > 0)
        return;
    result.outcome = CheckOutcome::Failed;
    const auto said = std::find_if(result.messages.begin(), result.messages.end(),
                                   [](const ToolMessage& m) { return !m.text.empty(); });
    result.detail = said != result.messages.end() ? said->text : WithFirst(texts.checkExitCode, std::to_string(exitCode));
}

std::string CheckStatusText(const CheckResult& result, const MessageTexts& texts)
{
    switch (result.outcome) {
    case CheckOutcome::Off:
        return {};
    case CheckOutcome::Done: {
        const std::string errors =
            WithFirst(result.errors == 1 ? texts.checkError : texts.checkErrors, std::to_string(result.errors));
        const std::string warnings =
            WithFirst(result.warnings == 1 ? texts.checkWarning : texts.checkWarnings, std::to_string(result.warnings));
        return WithFirst(WithFirst(texts.checkCounts, errors), warnings);
    }
    case CheckOutcome::Failed:
        return WithFirst(texts.checkFailed, result.detail);
    case CheckOutcome::TimedOut:
        return texts.checkTimedOut;
    case CheckOutcome::TooMuchOutput:
        return texts.checkTooMuchOutput;
    case CheckOutcome::OverLimits:
        return WithFirst(texts.checkOverLimits, result.detail);
    }
    return {};
}

int CheckPause(int configuredMs, long long lastCheckMs)
{
    constexpr long long kLongest = 10000;
    // The cap bounds only the doubled duration: with 500 configured, a check of 1200 ms gives 2400
    // and one of 8000 ms gives 10000, while a configured 15000 stays.
    return int(std::max<long long>(configuredMs, std::min(2 * lastCheckMs, kLongest)));
}

} // namespace vt
