#pragma once
// The command lines of the four tool invocations. Each is a line for the command interpreter
// (ShellName() -c line); every path and macro value in it is a reference to a variable of the
// interpreter's environment, so no value is ever read as shell text.

#include "toolchain/CompilerSchemes.h"
#include "toolchain/Macros.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

struct ShellCommand {
    ShellLine line;         // what the interpreter runs, with the values it names
    bool keepOpen = false;  // the console stays open with a shell after the line ends
};

// A program path as the first word of a line: a bare name of a file in the folder the line
// starts in (empty: the current one) gets "./" so the shell does not look it up in PATH
// instead.
std::string ProgramWord(const std::string& path, const std::string& folder = {});

// The assembler and linker steps: the tool with its parameters, standard output and standard
// error into asm.log or link.log in the program folder. The redirection is a line of its own
// before the tool's, where nothing of the parameters (a "#" comment) can reach it.
ShellLine AssemblerCommandLine(const TSlots& scheme, const MacroTable& macros, const std::string& programFolder);
ShellLine LinkerCommandLine(const TSlots& scheme, const MacroTable& macros, const std::string& programFolder);
// The same tool step as a program and its arguments, when the parameters hold nothing the
// shell would treat specially (quotes, variables, globs, redirections, comments, ...): then
// the shell would only split them at blanks, and the step can start the tool itself, one
// process less. Nothing when the shell is needed.
std::optional<std::vector<std::string>> DirectToolCommand(const std::string& program, const std::string& parameters,
                                                          const MacroTable& macros);

// What the console says after the program: how it ended (one "%s" for its exit status, or
// for the name of the signal that ended it), and, when the window closes by itself, before
// the key press that closes it.
struct RunEndTexts {
    std::string exitStatus;
    std::string signal;
    std::string pressKey;
};

// Run: the linked program, then how it ended. With hideWindow 1 the console closes when it
// ends, after a key press when its status is not 0; otherwise a shell follows in it.
ShellCommand RunCommandLine(const TSlots& scheme, const MacroTable& macros, int hideWindow, const RunEndTexts& texts);
// Run in Window: the same program, started directly (no interpreter), so that its own end
// is seen.
std::vector<std::string> RunInWindowCommand(const TSlots& scheme, const MacroTable& macros);
// Debug: the debugger with its parameters and the linked program as the last word.
ShellCommand DebugCommandLine(const TSlots& scheme, const MacroTable& macros);

} // namespace vt
