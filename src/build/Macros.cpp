/*
 * Fills a table of tokens from the document's path and the program's folder, and replaces the
 * tokens in command templates. ExpandMacros goes pair by pair, while ExpandOnce and ExpandForShell
 * walk the text once through tokenAt. The table must be filled before expanding, and its first
 * empty token ends it. The path and quoting helpers below serve the table and the command lines.
 */
#include "build/Macros.h"

#include "platform/Paths.h"

#include <sys/stat.h>

namespace vt {

namespace {

// The cast keeps bytes above 127, as in UTF-8 names, from counting as negative and being trimmed.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trimControl(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlankOrControl(s[b]))
        ++b;
    while (e > b && isBlankOrControl(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// A value inside a single-quoted word: close the quote, an escaped quote, open again.
std::string escapeForSingleQuotes(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out;
}

// A value inside a double-quoted word: the four characters that keep a meaning there.
std::string escapeForDoubleQuotes(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

void MacroTable::set(int index, std::string token, std::string value)
{
    Pair& p = pairs_.at(std::size_t(index));
    p.token = std::move(token);
    p.value = std::move(value);
}

void MacroTable::FillMacroTable(const std::string& documentFile, const std::string& programFolder)
{
    // Empty when the document does not exist on disk, which leaves <SSN> empty as well, while <SN>
    // is still filled.
    const std::string shortFile = ShortPath(documentFile);
    set(0, "<SSN>", FileStem(shortFile));
    set(1, "<SSP>", ShortPath(FolderPart(documentFile)));
    set(2, "<SAP>", ShortPath(programFolder));
    set(3, "<AP>", programFolder);
    set(4, "<SP>", FolderPart(documentFile));
    set(5, "<SN>", FileStem(documentFile));
}

// Pairs are applied in table order, so a value put in by one pair is searched again for the tokens
// of later pairs. A folder named "<SN>" that comes in through <SP> is itself expanded.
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
        // A match moves the position past a token that is not empty, so zero means that nothing
        // was found.
        if (from == 0)
            continue;
        out.append(result, from, std::string::npos);
        result = std::move(out);
    }
    return result;
}

const MacroTable::Pair* MacroTable::tokenAt(const std::string& text, std::size_t at) const
{
    for (const Pair& p : pairs_) {
        if (p.token.empty())
            break;
        // The position must not lie beyond the end of the text, or compare throws.
        if (text.compare(at, p.token.size(), p.token) == 0)
            return &p;
    }
    return nullptr;
}

// Inserted values are not searched again, so a token inside a value stays as it is.
std::string MacroTable::ExpandOnce(const std::string& text) const
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const Pair* match = tokenAt(text, i)) {
            out += match->value;
            i += match->token.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Follows the template's quoting so that a value stays literal wherever its token stands. With the
// value "a b", a bare token becomes 'a b', while a token between double quotes adds no quotes of
// its own.
std::string MacroTable::ExpandForShell(const std::string& text) const
{
    enum class Quote { None, Single, Double } quote = Quote::None;
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        if (const Pair* match = tokenAt(text, i)) {
            switch (quote) {
            case Quote::None: out += ShellQuote(match->value); break;
            case Quote::Single: out += escapeForSingleQuotes(match->value); break;
            case Quote::Double: out += escapeForDoubleQuotes(match->value); break;
            }
            i += match->token.size();
            continue;
        }
        const char c = text[i];
        out += c;
        ++i;
        switch (quote) {
        case Quote::None:
            // The escaped character is copied along with its backslash, so an escaped quote does
            // not change the state and a token right after a backslash is not expanded.
            if (c == '\\' && i < text.size())
                out += text[i++];
            else if (c == '\'')
                quote = Quote::Single;
            else if (c == '"')
                quote = Quote::Double;
            break;
        case Quote::Single:
            if (c == '\'')
                quote = Quote::None;
            break;
        case Quote::Double:
            if (c == '\\' && i < text.size())
                out += text[i++];
            else if (c == '"')
                quote = Quote::None;
            break;
        }
    }
    return out;
}

// Cuts at the last dot: "a.b.asm" gives "a.b" and ".asm" gives an empty text. Blanks are trimmed
// only when there is a dot.
std::string FileStem(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    return trimControl(name.substr(0, dot));
}

// The slash is kept, so a file name can be appended directly; a path without one gives an empty
// text.
std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Nothing is shortened: an existing path comes back unchanged, another one as an empty text.
std::string ShortPath(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 ? path : std::string();
}

std::string ShellName() { return "/bin/sh"; }

// The text it's becomes 'it'\''s', and an empty text becomes '', which is still a word to the
// shell.
std::string ShellQuote(const std::string& text) { return "'" + escapeForSingleQuotes(text) + "'"; }

} // namespace vt
