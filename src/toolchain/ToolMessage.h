#pragma once
// One row of the messages list, read once when its line is read: who wrote it, the line as the
// list shows it, and the place it names. The jump, the marks, F4 and the marks' tooltips read
// these fields; nothing reads the text again to find a place.

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// Who wrote the line: the program itself (banners, "not found", the debugger's notes) or the
// tool of a build step.
enum class MessageTool : std::uint8_t { Program, Assembler, Linker };

// What the tool calls the message. Notes ("info:", "... from macro", "Info: macro invoked
// from here") point at a place that belongs to another message and mark nothing themselves.
enum class Severity : std::uint8_t { None, Error, Warning, Note };

struct ToolMessage {
    MessageTool tool = MessageTool::Program;
    std::string text;  // the line as shown: the tool's line, with the step's prefix when filtered
    // The place. A double click acts only on a message that names one (namesPlace): it puts
    // the caret on line when that is readable, and in any case colours the caret's line.
    bool namesPlace = false;
    std::string file;         // as the tool wrote it; empty when the message names none
    std::optional<int> line;  // counted from 1; the parentheses rule may give 0 or less
    int column = 0;           // counted from 1; 0 when the tool gave none
    bool ofDocument = false;  // the file is the document that was built (or no file is named)
    Severity severity = Severity::None;
    // The rows of one message written over several lines (fasm's place, source line and
    // error; ld's "in function" and its reference) share this number; 0 for none.
    std::uint32_t message = 0;
    // On the build's last row: the milliseconds the build took, shown after the text.
    std::optional<long long> elapsedMs;

    // The text with the build's time after it, as the list shows the row.
    std::string shown() const;
};

// What the list shows after the build's last row: the milliseconds the build took.
inline std::string ElapsedSuffix(long long ms) { return "  [" + std::to_string(ms) + "]"; }

inline std::string ToolMessage::shown() const { return elapsedMs ? text + ElapsedSuffix(*elapsedMs) : text; }

// A line of the program's own, which names no place.
inline ToolMessage ProgramMessage(std::string text)
{
    ToolMessage m;
    m.text = std::move(text);
    return m;
}

} // namespace vt
