#pragma once
// Go to Line: the popup moves the caret on every change of its text.

#include "platform/RtlInteger.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

// What the popup does with its text: the line to go to, and whether the text is set back to "0".
// A text that is the beginning of an integer (empty, blanks, a sign, "$", "x" or "0x" before
// the digits) stays as typed and means line 1, so that "$10" or "-5" can be typed key by key;
// only a text that no further key can make an integer is set back, and means line 1 too.
struct GotoLineStep {
    std::int32_t line = 1;
    bool resetText = false;
};
GotoLineStep gotoLineStep(std::string_view text);

// The caret of the editor, as Go to Line moves it. Lines are 1-based; moveCaret limits the
// line to the existing lines and scrolls the caret into view.
class GotoLineTarget {
public:
    virtual ~GotoLineTarget() = default;
    virtual int caretColumn() const = 0;
    virtual void moveCaret(std::int32_t line, int column) = 0;
};

// One change of the popup's text: the caret goes to the line on its remembered column.
GotoLineStep applyGotoLine(std::string_view text, GotoLineTarget& target);

} // namespace vt
