#pragma once
// A tool's command line: its program and parameter texts split into the words the program
// is started with, as the POSIX shell splits words, but with nothing expanded and nothing
// run: no variables, no command substitution, no globs, no "~", and ";", "|", "&", "<", ">"
// and "#" are plain characters. The tool is started without a shell.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct SplitWords {
    std::vector<std::string> words;
    bool balanced = true;  // false: a quote was left open; words then holds nothing
};

// Blanks (space, tab, newline) separate words. A backslash takes the next character as it is
// (a backslash before a newline joins the lines; one at the very end stays). Single quotes
// take everything up to the next single quote as it is. Double quotes group too; inside them
// a backslash only escapes $, `, ", \ and a newline. "" and '' make an empty word.
SplitWords SplitShellWords(std::string_view text);

struct ToolArgv {
    enum class Fault { None, NoProgram, UnbalancedPath, UnbalancedParameters };
    std::vector<std::string> argv;  // the program first
    Fault fault = Fault::None;
};

// The program and its arguments. A program text that holds a "/" and names an existing file
// as a whole is that file, blanks, quotes and all; otherwise it is split like the parameters,
// its first word is the program (a bare name is looked up in PATH when starting) and its
// further words come before the parameters' words. fileExists answers for a path.
ToolArgv ToolArguments(const std::string& path, const std::string& parameters,
                       const std::function<bool(const std::string&)>& fileExists);

} // namespace vt
