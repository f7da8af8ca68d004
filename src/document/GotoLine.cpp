#include "document/GotoLine.h"

#include <string>

namespace vt {

GotoLineStep gotoLineStep(std::string_view text)
{
    if (const auto value = parseRtlInteger(text))
        return {*value, false};
    // Everything that may still come before the first digit is complete with one more digit;
    // digits already typed only grow, so a number out of range stays out of range.
    std::string withDigit(text);
    withDigit += '0';
    return {1, !parseRtlInteger(withDigit).has_value()};
}

GotoLineStep applyGotoLine(std::string_view text, GotoLineTarget& target)
{
    const int column = target.caretColumn();
    const GotoLineStep step = gotoLineStep(text);
    target.moveCaret(step.line < 1 ? 1 : step.line, column);
    return step;
}

} // namespace vt
