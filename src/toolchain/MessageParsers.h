#pragma once
// The tools' log lines read into messages (ToolMessage) when the log is read, by one small
// parser per tool-chain format, tried in a fixed order:
//
//   1. ld: "ld: obj: in function `f':", then the reference with its place
//      ("file:line: undefined reference to `x'") on the next line or after "ld: ".
//   2. fasm: the place "file [line]:" (a macro's "name [line]" after it), the source line
//      as fasm echoes it, "processed: ...", and at last "error: ...", which takes the place.
//   3. nasm -Xvc, yasm -X vc: "file(line) : severity: text".
//   4. GNU as, nasm and yasm without -Xvc: "file:line:" and "file:line:column:"; GNU as's
//      "file: Assembler messages:" names no place.
//   5. Any other line: the number between the first "(" and the first ")".
//
// A message that begins with its tool's place jumps to that place. The file name at the start
// of a line is matched as a whole before any number inside it is read: first the document's
// own name (with whatever folder the tool wrote before it), then the first place the format
// allows. So "prog (1).asm:11: Error: junk `(5)' after expression" names line 11 of
// "prog (1).asm". Lines that belong to a message but name no place (fasm's echo of the
// source line, GNU as's "Assembler messages:") do not jump.
//
// Each parser answers, like Qt Creator's output parsers, "mine" (Done), "mine, more to come"
// (InProgress: the message goes on in the next lines, which this parser sees first) or "not
// mine" (NotHandled). No parser touches the file system.

#include "toolchain/ToolMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class MessageParser {
public:
    enum class Status { Done, InProgress, NotHandled };
    virtual ~MessageParser() = default;
    // Reads one log line (without its line break) into the place, the severity and the
    // namesPlace flag of message; writes nothing when the line is not its own.
    virtual Status handleLine(std::string_view line, ToolMessage& message) = 0;
    // The message in progress has ended: the next line was not its own, or the log ended.
    virtual void reset() {}
};

// The parsers in their order over the lines of one log, for the build of one document.
class MessageChain {
public:
    // document: the full path of the source the tools were given (empty: none known).
    explicit MessageChain(const std::string& document);
    ~MessageChain();
    MessageChain(const MessageChain&) = delete;
    MessageChain& operator=(const MessageChain&) = delete;

    // The next line of the log as a message of tool: every field but the text. The rows of
    // a message written over several lines share a message number, counted from 1 per chain.
    ToolMessage read(std::string_view line, MessageTool tool);

private:
    std::string documentName_;
    std::vector<std::unique_ptr<MessageParser>> parsers_;
    MessageParser* inProgress_ = nullptr;
    std::uint32_t messages_ = 0;
};

// A whole number as the parentheses rule reads it: the run-time library's integer.
std::optional<int> ParseWholeNumber(const std::string& text);

// Whether the file a message names is the document (a path or name whose last part is
// documentName, or the name after a tool's word and a blank); a message that names no file
// counts as the document's.
bool NamesDocument(const std::string& file, const std::string& documentName);

} // namespace vt
