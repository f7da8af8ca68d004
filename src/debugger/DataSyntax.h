#pragma once
// The pieces of a data declaration's line that the declaration reader and the integer
// expressions share: blanks and names, strings with their escapes, comments, operands.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt::datasyntax {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c == '?' || c == '@' ||
           static_cast<unsigned char>(c) >= 0x80;
}
inline bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '$' || c == '#' || c == '~'; }
// A string's opening quote; escaped: whether a backslash escapes in a string of that quote.
inline bool quote(char c, bool gas) { return c == '"' || (!gas && (c == '\'' || c == '`')); }
inline bool escaped(char quoteChar, bool gas) { return gas || quoteChar == '`'; }

// The end of the string that starts with its quote at at (one past the closing quote, or the
// end of the text), and its bytes into out when given. escapes: a backslash escapes the next
// character, with C's escapes.
std::size_t readString(std::string_view text, std::size_t at, bool escapes, std::string* out);
// The text before the comment (and, for GNU as, before the end of the first statement).
std::string_view codeOf(std::string_view line, bool gas);
std::string_view trim(std::string_view s);
// The operands of text split at the commas outside strings and parentheses.
std::vector<std::string_view> splitOperands(std::string_view text, bool gas);
// The word at p (a name or a number), as far as it goes.
std::string_view wordAt(std::string_view text, std::size_t p);
// Where the word equal to lower (lower case) stands alone in text, outside strings; npos if not.
std::size_t findWord(std::string_view text, std::string_view lower, bool gas);

} // namespace vt::datasyntax
