#pragma once
// Splits one line of assembly source into tokens of the seven classes. A line never depends
// on another, so a lexer can restyle only the lines that changed.
//
//   Comment       from ";", "#" or "//" to the end of the line
//   String        from ', " or ` to the next quote of the same kind or the end of the line;
//                 in a back-quoted string a backslash escapes the next character
//   Number        a digit and the letters, digits, "_" and "." that follow it (42, 0FFh,
//                 0x1F, 1010b, 17q, 1.5); "$" followed by a digit ($0FF)
//   Reserved Word a word found in the mnemonic list, without regard to case
//   Identifier    any other word (a letter or "_", then letters, digits or "_"), a word
//                 after "$" ($name), and every character that no other class takes
//                 (",", "[", "]", "$", "@", bytes above 127 ...)
//   Space         blanks, tabs and the other control characters
//   Symbol        & ( ) * + - . / : = < > ^ { } and the pairs "<=", "<>", ">="
//
// A word directly after "." (.loop, .data) is an identifier, never a mnemonic. CR and LF end
// the line's comment or string and are space, so the line may be passed with its line end.

#include "highlight/TokenKind.h"

#include <cstddef>
#include <string_view>

namespace vt {

struct Token {
    std::size_t start = 0;   // byte offset in the line
    std::size_t length = 0;  // at least 1
    TokenKind kind = TokenKind::Space;
};

class AsmTokenizer {
public:
    explicit AsmTokenizer(std::string_view line) : line_(line) {}

    // The next token, or false at the end of the line. The tokens cover the line without
    // gaps, in order.
    bool next(Token& token);

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// Calls f(const Token&) for every token of line.
template <typename F>
void ForEachToken(std::string_view line, F&& f)
{
    AsmTokenizer tokenizer(line);
    Token token;
    while (tokenizer.next(token))
        f(token);
}

} // namespace vt
