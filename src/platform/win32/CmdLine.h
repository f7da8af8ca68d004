#pragma once
// Lines for cmd.exe that carry outside values (file and folder names) as text that cmd never
// parses, and command lines for CreateProcessW.
//
// cmd.exe reads a line in phases: first it replaces %NAME% by the variable's value, then it
// parses quotes, ^ escapes and the operators & | < > ( ), then (with delayed expansion on)
// it replaces !NAME!. A value therefore goes into the line inside double quotes, where the
// operators, "^", "(" and ")" are plain characters, and delayed expansion is switched off
// (/v:off), so "!" is plain too. Only "%" still works inside quotes: each "%" of a value
// stands outside the quotes between two of them ("a"%"b"), so that whatever name a "%"
// could open or close begins or ends with a quote, and the child's environment holds no
// variable whose name does. A quote in a value (no Windows name holds one) is left out.
// Backslashes before a quote the value's quoting adds are doubled, as programs read "\""
// as a quote character (the C runtime's rule for the command line).

#include <string>
#include <string_view>
#include <vector>

namespace vt::win32 {

// A cmd line built piece by piece: the line's own text as it stands, and values quoted. Two
// quoted values side by side share one pair of quotes: a closing quote right before an
// opening one would read as a quote character to the program ("a""b" is a"b).
class CmdLineBuilder {
public:
    // The line's own text.
    void text(std::string_view t) { line_ += t; }
    // A value as one quoted word, outside a quoted part of the line.
    void word(std::string_view value);
    // A value inside a quoted part of the line (its opening quote is written already).
    void inQuotes(std::string_view value);
    const std::string& line() const { return line_; }

private:
    void open();
    void close();
    std::string line_;
    std::size_t closedAt_ = std::string::npos;  // where a closing quote of ours ends the line
    std::size_t doubled_ = 0;                   // the backslashes that closing quote doubled
};

// value as text inside a quoted part of a cmd line (the quote before it is open).
std::string CmdInQuotes(std::string_view value);
// value as one quoted word of a cmd line.
std::string CmdWord(std::string_view value);

// The command line that makes a program read argv as its arguments (the C runtime's rule:
// CommandLineToArgvW gives argv back).
std::string ArgvCommandLine(const std::vector<std::string>& argv);

// The environment variable names that the quoting above must keep out of a child's
// environment: those that begin or end with a quote.
bool UnsafeForCmd(std::wstring_view name);

} // namespace vt::win32
