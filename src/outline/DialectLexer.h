#pragma once
// The words of one source line as an assembler dialect reads them, for the structure rules of
// NASM, GNU as and FASM: comments and strings are taken out as the dialect has them, so that
// text after the comment character or inside a string never counts.
//
// A line is read token by token, and only as far as a rule needs: a word (a run of the
// dialect's name characters), a string, one punctuation character, the end of a statement
// (GNU as separates statements with ";") and the end of the line. GNU as's block comments
// span lines: the lexer starts inside one when the line above ended inside it, and says at
// the end whether this line does.

#include <array>
#include <string_view>
#include <vector>

namespace vt {

// A table of the bytes that make up names: those for which keep is true.
template <class F> constexpr std::array<bool, 256> NameChars(F keep)
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = keep(static_cast<unsigned char>(c));
    return table;
}

struct LexConfig {
    char comment = ';';             // starts a comment that runs to the end of the line
    bool blockComments = false;     // "/*" to "*/", also across lines (GNU as)
    bool separator = false;         // ";" ends a statement (GNU as)
    bool backquoteStrings = false;  // `...` with backslash escapes (NASM)
    bool escapes = false;           // a backslash escapes the next character in "..." (GNU as)
    bool charConstants = false;     // 'c is one character, not the start of a string (GNU as)
    bool percentWords = false;      // "%" starts and continues a word: %macro, %%local, %1 (NASM)
    const std::array<bool, 256>* nameChars = nullptr;
};

enum class TokenKind { End, Separator, Word, String, Punct };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;

    bool is(char c) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == c; }
    bool word() const { return kind == TokenKind::Word; }
    // A word equal to lower (lower case) in letters of either case.
    bool keyword(std::string_view lower) const;
};

class DialectLexer {
public:
    DialectLexer(std::string_view line, const LexConfig& config, bool inBlockComment = false)
        : line_(line), config_(config), inComment_(inBlockComment)
    {
    }

    // The next token; End at the end of the line, and from then on.
    Token next();
    // The token that next() gives next, without taking it.
    Token peek();
    // Past the rest of the statement: the next token is the first of the next statement, or End.
    void skipStatement();
    // Whether the line read so far ends inside a block comment (after End).
    bool inBlockComment() const { return inComment_; }
    // Reads the rest of the line, for a caller that only needs to know how it ends.
    void skipLine();

private:
    void skipBlanks();
    Token read();

    std::string_view line_;
    const LexConfig& config_;
    std::size_t at_ = 0;
    bool inComment_ = false;
    bool ended_ = false;
    bool peeked_ = false;
    Token peek_;
};

// Every token of a line into tokens (replacing what it held), End not included; returns
// whether the line ends inside a block comment.
bool LexLine(std::string_view line, const LexConfig& config, bool inBlockComment, std::vector<Token>& tokens);

// ASCII letters compared without regard to case, the other bytes as they are.
bool EqualsLower(std::string_view word, std::string_view lower);

} // namespace vt
