#pragma once
// Go to Line: the popup moves the caret on every change of its text.

#include "platform/RtlInteger.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

// What the popup does with its text: the line to go to, and whether the text is set back to "0"
// (anything that is not an integer, the empty text included, means line 1).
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
