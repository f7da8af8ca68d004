/*
 * Builds the shell lines that assemble, link, run and debug from a scheme's templates. Program
 * paths are expanded and then quoted as one word; parameters are expanded for the shell and keep
 * their own quoting.
 */
#include "build/CommandLines.h"

#include "platform/Paths.h"

namespace vt {

namespace {

std::string toolLine(const std::string& program, const std::string& parameters, const MacroTable& macros,
                     const std::string& log)
{
    // ShortPath gives an empty text for a missing path, so only the log's folder goes through it;
    // the log itself may not exist yet.
    return ShellQuote(ProgramWord(ShortPath(macros.ExpandMacros(program)))) + " " + macros.ExpandForShell(parameters)
           + " >" + ShellQuote(ShortPath(FolderPart(log)) + FileNameOf(log)) + " 2>&1";
}

} // namespace

std::string ProgramWord(const std::string& path)
{
    // The shell looks for a bare name in PATH, so an existing "prog" becomes "./prog".
    if (path.empty() || path.find('/') != std::string::npos || !PathExists(path))
        return path;
    return "./" + path;
}

std::string AssemblerCommandLine(const TSlots& scheme, const MacroTable& macros, const std::string& programFolder)
{
    return toolLine(scheme.S_Asm, scheme.P_Asm, macros, programFolder + "asm.log");
}

std::string LinkerCommandLine(const TSlots& scheme, const MacroTable& macros, const std::string& programFolder)
{
    return toolLine(scheme.S_Link, scheme.P_Link, macros, programFolder + "link.log");
}

ShellCommand RunCommandLine(const TSlots& scheme, const MacroTable& macros, int hideWindow)
{
    // The second value is keepOpen: false only when hideWindow is 1.
    return {ShellQuote(ProgramWord(ShortPath(macros.ExpandMacros(scheme.F_FinLink)))), hideWindow != 1};
}

ShellCommand DebugCommandLine(const TSlots& scheme, const MacroTable& macros)
{
    return {ShellQuote(ProgramWord(macros.ExpandMacros(scheme.S_Debug))) + " " + macros.ExpandForShell(scheme.P_Debug)
                + " " + ShellQuote(macros.ExpandMacros(scheme.F_FinLink)),
            false};
}

} // namespace vt
