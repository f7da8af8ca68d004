#include "toolchain/Macros.h"

#include "platform/Paths.h"
#ifdef _WIN32
#include "platform/win32/CmdLine.h"
#endif

#include <cctype>
#include <string_view>
#include <vector>

namespace vt {

namespace {

#ifndef _WIN32
// What the shell is reading at a point of a line: the contexts a reference can land in.
// Substitutions and ${...} outside double quotes read like the line itself: a reference
// there needs its own double quotes to stay one word.
enum class Context {
    Plain,            // the line itself, outside quotes
    Single,           // '...'
    Double,           // "..."
    Substitution,     // $( ... ), up to its ")"
    Backquote,        // `...`
    Parameter,        // ${ ... } outside double quotes
    QuotedParameter,  // ${ ... } inside double quotes: the quotes hold for its word
    Arithmetic,       // $(( ... ))
};

struct Level {
    Context context;
    int parens = 0;         // open "(" inside a substitution or arithmetic
    std::size_t start = 0;  // where a ${...} begins, after its "${"
};

// Whether a token after head (the text of a ${...} so far) stands in the word of an operator
// such as :- or #, which the shell reads as text. Anywhere else (the name, bash's [subscript]
// or :offset) bash evaluates it as arithmetic.
bool inParameterWord(std::string_view head)
{
    std::size_t n = 0;
    while (n < head.size() && (std::isalnum(static_cast<unsigned char>(head[n])) || head[n] == '_'))
        ++n;
    if (n == 0 && !head.empty() && std::string_view("@*#?$!-").find(head[0]) != std::string_view::npos)
        n = 1;  // a special parameter
    if (n == 0 || n >= head.size())
        return false;
    if (head[n] == ':')
        return n + 1 < head.size() && std::string_view("-=+?").find(head[n + 1]) != std::string_view::npos;
    return std::string_view("-=+?#%/^,").find(head[n]) != std::string_view::npos;
}

bool startsAt(const std::string& text, std::size_t at, std::string_view what)
{
    return text.compare(at, what.size(), what) == 0;
}
#endif

} // namespace

std::string ShellReference(const std::string& name, const std::string& value, ShellValues& values)
{
    bool known = false;
    for (const auto& [n, v] : values)
        known = known || n == name;
    if (!known)
        values.emplace_back(name, value);
#ifdef _WIN32
    // cmd.exe parses what a variable holds: the value itself goes in, quoted so that cmd
    // never parses it.
    return win32::CmdWord(value);
#else
    return "\"${" + name + "}\"";
#endif
}

std::string MacroTable::variableName(int index) const
{
    std::string name = "VELTRANO_";
    for (char c : pairs_.at(std::size_t(index)).token) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += c;
        else if (c >= 'a' && c <= 'z')
            name += char(c - 'a' + 'A');
        else if (c != '<' && c != '>')
            name += '_';
    }
    // Tokens that differ only in case or punctuation still get their own variable.
    for (int other = 0; other < index; ++other)
        if (!pairs_.at(std::size_t(other)).token.empty() && variableName(other) == name)
            return "VELTRANO_MACRO" + std::to_string(index);
    return name;
}

void MacroTable::set(int index, std::string token, std::string value)
{
    Pair& p = pairs_.at(std::size_t(index));
    p.token = std::move(token);
    p.value = std::move(value);
}

void MacroTable::FillMacroTable(const std::string& documentFile, const std::string& programFolder)
{
    const std::string shortFile = ShortPath(documentFile);
    set(0, "<SSN>", FileStem(shortFile));
    set(1, "<SSP>", ShortPath(FolderPart(documentFile)));
    set(2, "<SAP>", ShortPath(programFolder));
    set(3, "<AP>", programFolder);
    set(4, "<SP>", FolderPart(documentFile));
    set(5, "<SN>", FileStem(documentFile));
}

std::string MacroTable::ExpandMacros(const std::string& text) const
{
    std::string result = text;
    for (const Pair& p : pairs_) {
        if (p.token.empty())
            break;
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = result.find(p.token); at != std::string::npos; at = result.find(p.token, from)) {
            out.append(result, from, at - from);
            out += p.value;
            from = at + p.token.size();
        }
        if (from == 0)
            continue;
        out.append(result, from, std::string::npos);
        result = std::move(out);
    }
    return result;
}

int MacroTable::tokenAt(const std::string& text, std::size_t at) const
{
    for (int i = 0; i < kCapacity; ++i) {
        const Pair& p = pairs_[std::size_t(i)];
        if (p.token.empty())
            break;
        if (text.compare(at, p.token.size(), p.token) == 0)
            return i;
    }
    return -1;
}

std::string MacroTable::ExpandOnce(const std::string& text) const
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const int match = tokenAt(text, i); match >= 0) {
            out += pairs_[std::size_t(match)].value;
            i += pairs_[std::size_t(match)].token.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

#ifdef _WIN32
std::string MacroTable::ExpandForShell(const std::string& text, ShellValues& values) const
{
    // cmd.exe: a quote opens or closes a quoted part; outside one, "^" takes the next
    // character as it is. A value goes in quoted for the part it lands in.
    win32::CmdLineBuilder out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        if (const int match = tokenAt(text, i); match >= 0) {
            const Pair& p = pairs_[std::size_t(match)];
            ShellReference(variableName(match), p.value, values);
            if (quoted)
                out.inQuotes(p.value);
            else
                out.word(p.value);
            i += p.token.size();
            // A quote of the text right after the value must not be read as escaped by the
            // value's last backslashes.
            if (quoted && i < text.size() && text[i] == '"')
                for (std::size_t b = p.value.size(); b > 0 && p.value[b - 1] == '\\'; --b)
                    out.text("\\");
            continue;
        }
        const char c = text[i++];
        out.text(std::string_view(&c, 1));
        if (c == '"')
            quoted = !quoted;
        else if (c == '^' && !quoted && i < text.size())
            out.text(std::string_view(&text[i++], 1));
    }
    return out.line();
}
#else
std::string MacroTable::ExpandForShell(const std::string& text, ShellValues& values) const
{
    std::vector<Level> levels{{Context::Plain}};
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    // A "#" that starts a word outside quotes starts a comment up to the end of the line.
    auto startsWord = [&] {
        return i == 0 || std::string_view(" \t\n;&|()").find(text[i - 1]) != std::string_view::npos;
    };
    while (i < text.size()) {
        Level& level = levels.back();  // not used after a push or pop
        if (const int match = tokenAt(text, i); match >= 0) {
            const Pair& p = pairs_[std::size_t(match)];
            const std::string reference = ShellReference(variableName(match), p.value, values);
            // Arithmetic evaluates the text a variable holds, and bash (where it is /bin/sh)
            // runs $(...) inside an array subscript there: the value goes in as a number or 0.
            const bool parameter = level.context == Context::Parameter || level.context == Context::QuotedParameter;
            if (level.context == Context::Arithmetic
                || (parameter && !inParameterWord(std::string_view(text).substr(level.start, i - level.start))))
                out += "$(printf %d " + reference + " 2>/dev/null)";
            else if (level.context == Context::Single)
                out += "'" + reference + "'";
            else if (level.context == Context::Double || level.context == Context::QuotedParameter)
                out += reference.substr(1, reference.size() - 2);
            else
                out += reference;
            i += p.token.size();
            continue;
        }
        const char c = text[i];
        if (level.context == Context::Single) {
            out += c;
            ++i;
            if (c == '\'')
                levels.pop_back();
            continue;
        }
        const bool quoted = level.context == Context::Double || level.context == Context::QuotedParameter;
        std::size_t length = 1;
        if (c == '\\') {
            length = i + 1 < text.size() ? 2 : 1;
        } else if (c == '"') {
            if (level.context == Context::Double)
                levels.pop_back();
            else
                levels.push_back({Context::Double});
        } else if (c == '`') {
            if (level.context == Context::Backquote)
                levels.pop_back();
            else
                levels.push_back({Context::Backquote});
        } else if (startsAt(text, i, "$((")) {
            levels.push_back({Context::Arithmetic});
            length = 3;
        } else if (startsAt(text, i, "$(")) {
            levels.push_back({Context::Substitution});
            length = 2;
        } else if (startsAt(text, i, "${")) {
            levels.push_back({quoted ? Context::QuotedParameter : Context::Parameter, 0, i + 2});
            length = 2;
        } else if (level.context == Context::Double) {
            // Everything else inside "..." is literal.
        } else if (c == '\'') {
            levels.push_back({Context::Single});
        } else if (c == '}' && quoted) {
            levels.pop_back();
        } else if (c == '}' && level.context == Context::Parameter) {
            levels.pop_back();
        } else if (c == '(' && (level.context == Context::Substitution || level.context == Context::Arithmetic)) {
            ++level.parens;
        } else if (c == ')' && level.context == Context::Substitution) {
            if (level.parens-- == 0)
                levels.pop_back();
        } else if (c == ')' && level.context == Context::Arithmetic) {
            if (level.parens == 0 && startsAt(text, i, "))")) {
                levels.pop_back();
                length = 2;
            } else {
                --level.parens;
            }
        } else if (c == '#' && startsWord()) {
            const std::size_t end = text.find('\n', i);
            length = (end == std::string::npos ? text.size() : end) - i;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}
#endif

std::string ShortPath(const std::string& path) { return ShortPathName(path); }

std::string ShellName() { return CommandInterpreter(); }

} // namespace vt
