#pragma once
// The macro whose definition holds a source line. gdb gives the lines of a NASM macro's
// expansion as those of its definition (`%macro name n` to `%endmacro`), and GNU as's too
// (`.macro name` to `.endm`): a stop there is inside that macro.

#include <string>
#include <string_view>

namespace vt {

// The name of the macro defined around line (from 1) of source; empty when the line is not
// inside a definition (the `%macro` and `%endmacro` lines themselves are not).
std::string MacroAtLine(std::string_view source, int line);

} // namespace vt
