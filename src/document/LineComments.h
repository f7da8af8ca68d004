#pragma once
// Collapse and Uncollapse: commenting lines out with a leading ";" and back in.

#include "document/LineBuffer.h"

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// ";" and the line; an empty line becomes ";", a commented line gets a second ";".
std::string commentedLine(std::string_view line);

// The line without its first ";" when the line, trimmed of blanks and control characters at
// both ends, begins with ";" (leading blanks stay); nothing when the line is left as it is.
std::optional<std::string> uncommentedLine(std::string_view line);

void commentLines(LineBuffer& lines, LineRange range);
void uncommentLines(LineBuffer& lines, LineRange range);

} // namespace vt
