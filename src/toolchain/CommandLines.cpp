#include "toolchain/CommandLines.h"

#include "platform/Paths.h"

namespace vt {

namespace {

// A program field of the scheme as the first word of a command, found from the folder the
// command starts in.
std::string programWord(const std::string& field, const MacroTable& macros)
{
    return ProgramWord(ShortPath(PathFrom(macros.workFolder(), macros.ExpandMacros(field))), macros.workFolder());
}

// The tool's program as the first word of its command.
std::string toolProgram(const std::string& program, const MacroTable& macros) { return programWord(program, macros); }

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
        // Expansion comes after the split, so a value with blanks stays one argument: "-o <SN>.o"
        // with the value "my prog" gives "-o" and "my prog.o".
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
            // This return also covers a "<" with no ">" after it, so close is a real position when
            // i moves past it below.
            if (candidate.empty() || macros.ExpandOnce(candidate) == candidate)
                return std::nullopt;  // a redirection, or a token the table does not know
            word += candidate;
            i = close + 1;
            continue;
        }
        // Bytes from 0x80 up are parts of UTF-8 characters and pass as text. A line break is not
        // in the set, so parameters of several lines go to the shell.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || std::string_view("-_./,:=+%@").find(c) != std::string_view::npos
                           || static_cast<unsigned char>(c) >= 0x80;
        if (!plain)
            return std::nullopt;
        word += c;
        ++i;
    }
    // The last word has no blank after it to end it.
    endWord();
    return argv;
}

std::string ProgramWord(const std::string& path, const std::string& folder)
{
#ifdef _WIN32
    // cmd.exe looks in the current folder first by itself.
    (void)folder;
    return path;
#else
    if (path.empty() || path.find('/') != std::string::npos || !PathExists(PathFrom(folder, path)))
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

ShellCommand RunCommandLine(const TSlots& scheme, const MacroTable& macros, int hideWindow, const RunEndTexts& texts)
{
    ShellCommand command{{}, hideWindow != 1};
    ShellValues& values = command.line.values;
    std::string& line = command.line.text;
    // The texts come from the language file: they reach the shell as values, in halves around
    // their "%s", and printf prints them with "%s", never as its format.
    const auto say = [&](const char* name, const std::string& text, const char* value) {
        const std::size_t at = text.find("%s");
        const std::string before = at == std::string::npos ? text : text.substr(0, at);
        const std::string after = at == std::string::npos ? std::string() : text.substr(at + 2);
        // The values in the order of the line.
        const std::string first = ShellReference(std::string(name) + "_BEFORE", before, values);
        const std::string second = ShellReference(std::string(name) + "_AFTER", after, values);
        return "printf '\\n%s%s%s\\n' " + first + " " + value + " " + second;
    };
    line = ShellReference("VELTRANO_PROGRAM",
                          programWord(scheme.F_FinLink, macros), values);
    // A status above 128 that names a signal is how the shell tells of a program the signal
    // ended; kill -l names it.
    line += "\nVELTRANO_END=$?"
            "\nif [ \"$VELTRANO_END\" -gt 128 ] && VELTRANO_SIG=$(kill -l \"$VELTRANO_END\" 2>/dev/null); then\n"
            + say("VELTRANO_SIGNAL", texts.signal, "\"SIG$VELTRANO_SIG\"") + "\nelse\n"
            + say("VELTRANO_STATUS", texts.exitStatus, "\"$VELTRANO_END\"") + "\nfi";
    // A window that closes by itself stays until a key is pressed when the program failed, so
    // that what it wrote can be read.
    if (!command.keepOpen)
        line += "\nif [ \"$VELTRANO_END\" -ne 0 ]; then"
                "\nprintf '%s' " + ShellReference("VELTRANO_PRESS_KEY", texts.pressKey, values)
                + "\nstty -icanon -echo min 1 2>/dev/null"
                  "\ndd bs=1 count=1 >/dev/null 2>&1"
                  "\nfi";
    return command;
}

std::vector<std::string> RunInWindowCommand(const TSlots& scheme, const MacroTable& macros)
{
    return {programWord(scheme.F_FinLink, macros)};
}

ShellCommand DebugCommandLine(const TSlots& scheme, const MacroTable& macros)
{
    ShellCommand command;
    ShellValues& values = command.line.values;
    std::string& text = command.line.text;
    text = ShellReference("VELTRANO_DEBUGGER", ProgramWord(macros.ExpandMacros(scheme.S_Debug), macros.workFolder()),
                          values);
    text += " " + macros.ExpandForShell(scheme.P_Debug, values);
    text += " " + ShellReference("VELTRANO_PROGRAM", macros.ExpandMacros(scheme.F_FinLink), values);
    return command;
}

} // namespace vt
