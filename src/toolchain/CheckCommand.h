#pragma once
// The command of a background check: the current scheme's assembler step as the build would
// run it, but on a copy of the text in a private folder. The macros all point into that
// folder (<SN> keeps the document's name), the check runs there, and the folders where a
// build finds its include files (the work folder, the document's folder) go on the tool's
// include path.

#include "platform/Process.h"
#include "toolchain/CompilerSchemes.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

// The assemblers a check runs on its own, known by their program's file name.
enum class CheckedAssembler { Nasm, Yasm, GnuAs, Fasm };

// The assembler a program's file name stands for: "nasm", "yasm", "as" (GNU as), "fasm".
// Nothing for any other name.
std::optional<CheckedAssembler> KnownAssembler(const std::string& programPath);

struct CheckInput {
    const TSlots& scheme;
    std::string documentFile;   // the document's full path; untitled: App.asm in the program folder
    std::string programFolder;  // with its trailing '/'
    // The program's current folder, where a build runs when the work folder names none.
    std::string currentFolder;
    std::string privateFolder;  // the check's own folder, with its trailing '/'
    // INCLUDE of this program's environment, which fasm reads; nothing when it is not set.
    std::optional<std::string> includeVariable;
};

struct CheckCommand {
    CheckedAssembler assembler = CheckedAssembler::Nasm;
    std::string copy;  // where the text goes: the private folder and the document's file name
    // The tool started directly, when its parameters hold nothing for the shell (as the
    // build starts it); empty otherwise.
    std::vector<std::string> direct;
    // The same through /bin/sh -c: when direct is empty, or its program cannot be started
    // that way. Values reach the shell as environment variables, never as text of the line.
    std::vector<std::string> shell;
    ShellValues shellValues;
    // Added to the environment in either form (fasm's INCLUDE).
    ShellValues environment;
    std::string folder;  // the private folder
};

// The check of the scheme's assembler step, or nothing when the scheme's assembler is none
// the check may run: not one of the known programs, not a regular file given by its full
// path, or a path that depends on the document (<SN>, <SP> and their short forms), which a
// source from anywhere could choose.
std::optional<CheckCommand> MakeCheckCommand(const CheckInput& input);

} // namespace vt
