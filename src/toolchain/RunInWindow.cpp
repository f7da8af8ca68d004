/*
 * Builds the line about an ended program from one of two texts, by signal or by exit status, the
 * time going in last.
 */
#include "toolchain/RunInWindow.h"

namespace vt {

std::string RunEndedLine(const MessageTexts& texts, const ProgramEnd& end, long long milliseconds)
{
    const std::string ms = std::to_string(milliseconds);
    if (end.signalled)
        return WithFirst(WithFirst(WithFirst(texts.runWindowSignal, SignalName(end.number)), SignalMeaning(end.number)), ms);
    return WithFirst(WithFirst(texts.runWindowExit, std::to_string(end.number)), ms);
}

} // namespace vt
