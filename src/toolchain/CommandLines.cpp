#include "toolchain/CommandLines.h"

#include "platform/Paths.h"

namespace vt {

namespace {

// The tool's program as the first word of its command.
std::string toolProgram(const std::string& program, const MacroTable& macros)
{
    return ProgramWord(ShortPath(macros.ExpandMacros(program)));
}

ShellLine toolLine(const std::string& program, const std::string& parameters, const MacroTable& macros,
                   const std::string& log)
{
    // One statement per reference: the values are listed in the order of the line.
    ShellLine line;
#ifdef _WIN32
    // cmd.exe has no comments to hide it, so the redirection closes the line, as the
    // original line has it (Wine's cmd.exe does not take "2>&1" after a redirection that
    // opens the line).
    line.text = ShellReference("VELTRANO_TOOL", toolProgram(program, macros), line.values);
    line.text += " " + macros.ExpandForShell(parameters, line.values);
    line.text += " >" + ShellReference("VELTRANO_LOG", ShortPath(FolderPart(log)) + FileNameOf(log), line.values) + " 2>&1";
#else
    line.text = "exec >" + ShellReference("VELTRANO_LOG", ShortPath(FolderPart(log)) + FileNameOf(log), line.values);
    line.text += " 2>&1\n" + ShellReference("VELTRANO_TOOL", toolProgram(program, macros), line.values);
    line.text += " " + macros.ExpandForShell(parameters, line.values);
#endif
    return line;
}

} // namespace

std::optional<std::vector<std::string>> DirectToolCommand(const std::string& program, const std::string& parameters,
                                                          const MacroTable& macros)
{
    std::vector<std::string> argv{toolProgram(program, macros)};
    if (argv.front().empty())
        return std::nullopt;
    // Words of letters, digits and punctuation without a meaning to the shell. Macro tokens
    // are taken out first: their "<" and ">" are no redirections.
    std::string word;
    auto endWord = [&] {
        if (!word.empty())
            argv.push_back(macros.ExpandOnce(word));
        word.clear();
    };
    for (std::size_t i = 0; i < parameters.size();) {
        const char c = parameters[i];
        if (c == ' ' || c == '\t') {
            endWord();
            ++i;
            continue;
        }
        if (c == '<') {
            std::size_t close = parameters.find('>', i);
            const std::string candidate = close == std::string::npos ? "" : parameters.substr(i, close - i + 1);
            if (candidate.empty() || macros.ExpandOnce(candidate) == candidate)
                return std::nullopt;  // a redirection, or a token the table does not know
            word += candidate;
            i = close + 1;
            continue;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || std::string_view("-_./,:=+%@").find(c) != std::string_view::npos
                           || static_cast<unsigned char>(c) >= 0x80;
        if (!plain)
            return std::nullopt;
        word += c;
        ++i;
    }
    endWord();
    return argv;
}

std::string ProgramWord(const std::string& path)
{
#ifdef _WIN32
    // cmd.exe looks in the current folder first by itself.
    return path;
#else
    if (path.empty() || path.find('/') != std::string::npos || !PathExists(path))
        return path;
    return "./" + path;
#endif
}

ShellLine AssemblerCommandLine(const TSlots& scheme, const MacroTable& macros, const std::string& programFolder)
{
    return toolLine(scheme.S_Asm, scheme.P_Asm, macros, programFolder + "asm.log");
}

ShellLine LinkerCommandLine(const TSlots& scheme, const MacroTable& macros, const std::string& programFolder)
{
    return toolLine(scheme.S_Link, scheme.P_Link, macros, programFolder + "link.log");
}

ShellCommand RunCommandLine(const TSlots& scheme, const MacroTable& macros, int hideWindow)
{
    ShellCommand command{{}, hideWindow != 1};
    command.line.text = ShellReference("VELTRANO_PROGRAM", ProgramWord(ShortPath(macros.ExpandMacros(scheme.F_FinLink))),
                                       command.line.values);
    return command;
}

ShellCommand DebugCommandLine(const TSlots& scheme, const MacroTable& macros)
{
    ShellCommand command;
    ShellValues& values = command.line.values;
    std::string& text = command.line.text;
    text = ShellReference("VELTRANO_DEBUGGER", ProgramWord(macros.ExpandMacros(scheme.S_Debug)), values);
    text += " " + macros.ExpandForShell(scheme.P_Debug, values);
    text += " " + ShellReference("VELTRANO_PROGRAM", macros.ExpandMacros(scheme.F_FinLink), values);
    return command;
}

} // namespace vt
