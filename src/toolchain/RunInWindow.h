#pragma once
// The words of Run in Window: the messages list's line at the end of a program that ran in
// the window.

#include "localisation/MessageTexts.h"
#include "platform/TerminalProgram.h"

#include <string>

namespace vt {

// "[Run] exit status 3 after 12 ms", or "[Run] ended by signal SIGSEGV (Segmentation fault)
// after 12 ms".
std::string RunEndedLine(const MessageTexts& texts, const ProgramEnd& end, long long milliseconds);

} // namespace vt
