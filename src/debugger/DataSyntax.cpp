#include "debugger/DataSyntax.h"

#include "platform/AsciiCase.h"

namespace vt::datasyntax {

// The end of the string that starts with its quote at at (one past the closing quote, or the
// end of the text), and its bytes into out when given. escapes: a backslash escapes the next
// character, with C's escapes.
std::size_t readString(std::string_view text, std::size_t at, bool escapes, std::string* out)
{
    const char quote = text[at];
    std::size_t p = at + 1;
    while (p < text.size()) {
        const char c = text[p++];
        if (c == quote)
            return p;
        if (c != '\\' || !escapes || p >= text.size()) {
            if (out)
                *out += c;
            continue;
        }
        const char e = text[p++];
        int value = -1;
        switch (e) {
        case 'n': value = '\n'; break;
        case 't': value = '\t'; break;
        case 'r': value = '\r'; break;
        case 'a': value = '\a'; break;
        case 'b': value = '\b'; break;
        case 'f': value = '\f'; break;
        case 'v': value = '\v'; break;
        case 'e': value = 27; break;
        case 'x': {
            value = 0;
            int digits = 0;
            while (p < text.size() && digits < 2 && hexDigit(text[p]) >= 0) {
                value = value * 16 + hexDigit(text[p++]);
                ++digits;
            }
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                value = e - '0';
                for (int i = 0; i < 2 && p < text.size() && text[p] >= '0' && text[p] <= '7'; ++i)
                    value = value * 8 + (text[p++] - '0');
            } else {
                value = static_cast<unsigned char>(e);
            }
        }
        if (out)
            *out += static_cast<char>(value & 0xFF);
    }
    return p;
}


// The text before the comment (and, for GNU as, before the end of the first statement).
std::string_view codeOf(std::string_view line, bool gas)
{
    for (std::size_t p = 0; p < line.size(); ++p) {
        const char c = line[p];
        if (quote(c, gas)) {
            p = readString(line, p, escaped(c, gas), nullptr) - 1;
            continue;
        }
        if (gas && c == '\'') {
            ++p;  // a character constant: 'c
            if (p < line.size() && line[p] == '\\')
                ++p;
            continue;
        }
        if (c == ';' || (gas && c == '#') || (gas && c == '/' && p + 1 < line.size() && line[p + 1] == '*'))
            return line.substr(0, p);
    }
    return line;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The operands of text split at the commas outside strings and parentheses.
std::vector<std::string_view> splitOperands(std::string_view text, bool gas)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t p = 0; p <= text.size(); ++p) {
        if (p == text.size() || (text[p] == ',' && depth == 0)) {
            out.push_back(trim(text.substr(start, p - start)));
            start = p + 1;
            continue;
        }
        const char c = text[p];
        if (quote(c, gas))
            p = readString(text, p, escaped(c, gas), nullptr) - 1;
        else if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
    }
    if (out.size() == 1 && out[0].empty())
        out.clear();
    return out;
}

// The word at p (a name or a number), as far as it goes.
std::string_view wordAt(std::string_view text, std::size_t p)
{
    std::size_t end = p;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return text.substr(p, end - p);
}

// Where the word equal to lower (lower case) stands alone in text, outside strings; npos if not.
std::size_t findWord(std::string_view text, std::string_view lower, bool gas)
{
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (quote(c, gas)) {
            p = readString(text, p, escaped(c, gas), nullptr) - 1;
            continue;
        }
        if (!isNameChar(c) || (p > 0 && isNameChar(text[p - 1])))
            continue;
        const std::string_view w = wordAt(text, p);
        if (iequals(w, lower))
            return p;
        p += w.empty() ? 0 : w.size() - 1;
    }
    return std::string_view::npos;
}

} // namespace vt::datasyntax
