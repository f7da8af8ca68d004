#pragma once
// The tools' logs read into the messages list, and the jump from a message to its line.

#include "toolchain/LogFilter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Prompter;
struct MessageTexts;

// The messages list as the build fills it.
class MessageList {
public:
    virtual ~MessageList() = default;
    virtual void clear() = 0;
    virtual void append(const std::vector<std::string>& lines) = 0;
    // Adds text at the end of the last line; nothing when the list is empty.
    virtual void appendToLast(const std::string& text) = 0;
    virtual bool empty() const = 0;
};

// Whether the filter lets the line through: the first keyword that occurs in it, comparing
// the Latin letters A to Z without regard to case, or nothing.
const std::string* AdmittingKeyword(const std::string& line, const std::vector<std::string>& keywords);

// A tool that prints without end must not exhaust the memory: at most this many lines of one
// log reach the list (a last line tells how many more there were), each cut after this many
// bytes.
inline constexpr std::size_t kMaxLogLines = 100000;
inline constexpr std::size_t kMaxLogLineBytes = 65536;

// Reads the log at path into the list: every line as it is with the filter off; with the filter
// on only the lines a keyword admits, as prefix, a blank and the line. A missing log adds
// nothing; a log that cannot be read shows the error after the lines read so far.
void ProcessLog(const std::string& path, const std::string& prefix, const LogFilter& filter, MessageList& list,
                Prompter& prompter, const MessageTexts& texts);

// A whole number as the messages name lines: the run-time library's integer (parseRtlInteger).
std::optional<int> ParseWholeNumber(const std::string& text);

// What a double click on a message does.
struct JumpTarget {
    bool act = false;         // false: the line names no place, nothing happens
    std::optional<int> line;  // the line to put the caret on, counted from 1
    std::string file;         // the file named before the place, as the message writes it
    bool fasmPlace = false;   // fasm's "file [line]:", which the next lines' "error:" refers to
};

// The number between the first "(" and the first ")" of the message (nasm -Xvc, yasm -X vc).
// When that gives no line: GNU as's and ld's "file:line:" (also "file:line:column:") and
// fasm's "file [line]:" (with a macro's "name [line]" after it).
JumpTarget MessageJump(const std::string& message);

// The jump of the message in row of a list (lineAt gives a row's text): fasm prints its
// "error: ..." a few lines after the place, so such a line takes the place printed before it.
JumpTarget MessageJumpAt(int row, const std::function<std::string(int)>& lineAt);

// Whether the file a message names is the document (a path or name whose last part is
// documentName); a message that names no file counts as the document's.
bool NamesDocument(const std::string& file, const std::string& documentName);

// Whether a message is a warning rather than an error, by the words the filter sees.
bool IsWarning(const std::string& message);

} // namespace vt
