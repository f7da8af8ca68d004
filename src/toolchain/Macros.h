#pragma once
// The macro tokens of the compiler schemes (<SN>, <SP>, <AP> and their short forms) and the
// path operations they are made from.

#include "base/PathNames.h"  // FileStem, FolderPart
#include "platform/Process.h"

#include <array>
#include <string>

namespace vt {

class MacroTable {
public:
    static constexpr int kCapacity = 50;

    struct Pair {
        std::string token;
        std::string value;
    };

    // Sets the six pairs from the document's file name and the program folder (with its
    // trailing '/'); the other pairs stay empty.
    void FillMacroTable(const std::string& documentFile, const std::string& programFolder);
    void set(int index, std::string token, std::string value);
    const Pair& pair(int index) const { return pairs_.at(std::size_t(index)); }

    // text with every token replaced by its value, pair by pair in table order, up to the
    // first empty token. Tokens match exactly, letter case included.
    std::string ExpandMacros(const std::string& text) const;

    // The same for text that goes to the shell: each token becomes a reference to a variable
    // ("${VELTRANO_SN}") whose value is added to values, once. The value reaches the shell
    // in the environment and is never parsed as shell text, in whatever context the text
    // puts it ($(...), backticks, ${...}, comments). The reference is written for the quotes
    // around it (none, "...", '...') so the value stays one word where the text means one.
    std::string ExpandForShell(const std::string& text, ShellValues& values) const;
    // The variable a shell line names a pair's value by: VELTRANO_ and the token's letters.
    std::string variableName(int index) const;

    // Tokens replaced in one pass, values not searched again: one word of a command that
    // runs without the shell expands as ExpandForShell's quoted form would reach the tool.
    std::string ExpandOnce(const std::string& text) const;

    // The folder the commands made with this table start in (empty: this program's current
    // one): a program named without a folder is looked for there.
    void setWorkFolder(std::string folder) { workFolder_ = std::move(folder); }
    const std::string& workFolder() const { return workFolder_; }

private:
    // The index of the pair whose token starts at text[at], or -1.
    int tokenAt(const std::string& text, std::size_t at) const;
    std::array<Pair, kCapacity> pairs_{};
    std::string workFolder_;
};

// The platform's short form of an existing path (the path itself on Linux, which has no short
// names), else empty text.
std::string ShortPath(const std::string& path);

// The command interpreter that runs the tools' command lines.
std::string ShellName();

// A reference to the variable name as one word of a shell line, and adds the value to values
// under that name (once).
std::string ShellReference(const std::string& name, const std::string& value, ShellValues& values);

} // namespace vt
