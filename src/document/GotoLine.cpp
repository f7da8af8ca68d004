/*
 * Turns the popup's text into a caret move that keeps the column.
 */
#include "document/GotoLine.h"


namespace vt {

GotoLineStep gotoLineStep(std::string_view text)
{
    if (const auto value = parseRtlInteger(text))
        return {*value, false};
    return {1, true};
}

GotoLineStep applyGotoLine(std::string_view text, GotoLineTarget& target)
{
    const int column = target.caretColumn();
    const GotoLineStep step = gotoLineStep(text);
    target.moveCaret(step.line < 1 ? 1 : step.line, column);
    return step;
}

} // namespace vt
