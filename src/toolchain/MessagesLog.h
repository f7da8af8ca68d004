#pragma once
// The tools' logs read into the messages list, and the messages that mark lines.

#include "settings/LogFilter.h"
#include "toolchain/ToolMessage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class Prompter;
struct MessageTexts;

// The messages list as the build fills it: one message per row.
class MessageList {
public:
    virtual ~MessageList() = default;
    virtual void clear() = 0;
    // Appends the messages. Their message numbers count within this call; the list keeps
    // them apart from the numbers of earlier calls.
    virtual void append(std::vector<ToolMessage> messages) = 0;
    // The build's time in milliseconds, shown after the last row; nothing when the list is
    // empty.
    virtual void setElapsed(long long ms) = 0;
    virtual int count() const = 0;
    virtual ToolMessage at(int row) const = 0;

    bool empty() const { return count() == 0; }
    // Lines of the program's own (banners, "not found", the debugger's notes): no places.
    void appendProgramLines(const std::vector<std::string>& lines);
};

// For a list's append: moves the message numbers of messages past last, the highest number
// the list holds, and last to the highest of theirs.
void RenumberMessages(std::vector<ToolMessage>& messages, std::uint32_t& last);

// Whether the filter lets the line through: the first keyword that occurs in it, comparing
// the Latin letters A to Z without regard to case, or nothing.
const std::string* AdmittingKeyword(const std::string& line, const std::vector<std::string>& keywords);

// A tool that prints without end must not exhaust the memory: at most this many lines of one
// log reach the list (a last line tells how many more there were), each cut after this many
// bytes.
inline constexpr std::size_t kMaxLogLines = 100000;
inline constexpr std::size_t kMaxLogLineBytes = 65536;

// The build step whose log is read.
struct LogStep {
    MessageTool tool = MessageTool::Assembler;
    std::string prefix;    // "[Asm]" or "[Link]"
    std::string document;  // the full path of the source the tools were given
};

// Reads the log at path into the list: every line as it is with the filter off; with the filter
// on only the lines a keyword admits, as prefix, a blank and the line. Every line is read into
// its message before the filter looks at it, so a message written over several lines (fasm's
// place and its error) keeps its place when the filter drops a part of it. A missing log adds
// nothing; a log that cannot be read shows the error after the lines read so far.
void ProcessLog(const std::string& path, const LogStep& step, const LogFilter& filter, MessageList& list,
                Prompter& prompter, const MessageTexts& texts);

// A line of the document that a message marks.
struct MessageMark {
    int row = 0;    // the row that stands for the message there (F4 selects it)
    int line = 0;   // counted from 1
    bool warning = false;
    std::string tooltip;  // the text of the message's last row in the list
};

// The marks of the list's messages in a document of lineCount lines: every error or warning
// whose place is a line of the document, in the order of their rows. A message written over
// several rows marks each line once; notes mark nothing.
std::vector<MessageMark> MessageMarks(const MessageList& list, int lineCount);

} // namespace vt
