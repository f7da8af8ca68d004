/*
 * Splits one source line into tokens for a dialect, driven by the switches in its LexConfig.
 * Callers pull tokens with next and peek, which share one read position; read skips blanks and
 * block comments before it cuts each token. The tokens are views into the line and stay valid only
 * as long as its text. For block comments across lines, each line must be read to its End and the
 * resulting state passed to the lexer of the next line.
 */
#include "outline/DialectLexer.h"

namespace vt {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

} // namespace

// Only word is folded, so lowerWord must be given in lower case: a capital letter in it can never
// match.
bool EqualsLower(std::string_view word, std::string_view lowerWord)
{
    if (word.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(word[i]) != lowerWord[i])
            return false;
    return true;
}

bool Token::keyword(std::string_view lowerWord) const { return kind == TokenKind::Word && EqualsLower(text, lowerWord); }

void DialectLexer::skipBlanks()
{
    // Loops because blanks and block comments can alternate. On return the position is at the end
    // of the line or on a byte that starts a token or a line comment.
    for (;;) {
        if (inComment_) {
            const std::size_t close = line_.find("*/", at_);
            // The comment stays open: inComment_ is left true, which is what inBlockComment
            // reports for the next line.
            if (close == std::string_view::npos) {
                at_ = line_.size();
                return;
            }
            inComment_ = false;
            at_ = close + 2;
        }
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t' || line_[at_] == '\r' || line_[at_] == '\f'
                                      || line_[at_] == '\v' || line_[at_] == '\0'))
            ++at_;
        if (config_.blockComments && at_ + 1 < line_.size() && line_[at_] == '/' && line_[at_ + 1] == '*') {
            inComment_ = true;
            at_ += 2;
            continue;
        }
        return;
    }
}

Token DialectLexer::next()
{
    if (peeked_) {
        peeked_ = false;
        return peek_;
    }
    return read();
}

Token DialectLexer::peek()
{
    // The token is read for real and kept, so the position already lies behind it; next hands it
    // out before reading on.
    if (!peeked_) {
        peek_ = read();
        peeked_ = true;
    }
    return peek_;
}

Token DialectLexer::read()
{
    if (ended_)
        return {};
    skipBlanks();
    // The comment character is looked for only where a token starts, so inside a word it stays
    // part of the word if the dialect counts it as a name character. It is also tested before the
    // separator and wins if both are ";".
    if (at_ >= line_.size() || line_[at_] == config_.comment) {
        at_ = line_.size();
        ended_ = true;
        return {};
    }
    const std::size_t start = at_;
    const char c = line_[at_];
    if (config_.separator && c == ';') {
        ++at_;
        return {TokenKind::Separator, line_.substr(start, 1)};
    }
    const auto word = [&](unsigned char x) { return (*config_.nameChars)[x] || (config_.percentWords && x == '%'); };
    if (word(static_cast<unsigned char>(c))) {
        while (at_ < line_.size() && word(static_cast<unsigned char>(line_[at_])))
            ++at_;
        return {TokenKind::Word, line_.substr(start, at_ - start)};
    }
    const bool quote = c == '\'' || c == '"' || (config_.backquoteStrings && c == '`');
    if (quote) {
        // Lengths by example: 'a takes two bytes and '\n three, plus one for a closing quote. So
        // ';' is one token and its semicolon ends no statement. The minimum keeps a quote at the
        // end of the line within bounds.
        if (c == '\'' && config_.charConstants) {
            // 'c or '\c: one character; a closing quote may follow.
            at_ = std::min(line_.size(), at_ + (at_ + 1 < line_.size() && line_[at_ + 1] == '\\' ? 3 : 2));
            if (at_ < line_.size() && line_[at_] == '\'')
                ++at_;
            return {TokenKind::String, line_.substr(start, at_ - start)};
        }
        // In single quotes a backslash is an ordinary character.
        const bool escapes = c == '`' || (config_.escapes && c == '"');
        ++at_;
        while (at_ < line_.size() && line_[at_] != c) {
            // Skips the backslash so that the step below passes the escaped character: "a\"b" is
            // one string. A backslash that ends the line is not paired, which keeps at_ within the
            // line.
            if (escapes && line_[at_] == '\\' && at_ + 1 < line_.size())
                ++at_;
            ++at_;
        }
        if (at_ < line_.size())
            ++at_;  // the closing quote; an open string runs to the end of the line
        return {TokenKind::String, line_.substr(start, at_ - start)};
    }
    // Takes one byte whatever it is, so each read moves forward and the loops over next come to an
    // end.
    ++at_;
    return {TokenKind::Punct, line_.substr(start, 1)};
}

void DialectLexer::skipStatement()
{
    // Goes through next, so a peeked token counts: if that is the separator, only it is taken.
    // Without separators in the dialect this runs to the end of the line.
    for (Token t = next(); t.kind != TokenKind::End && t.kind != TokenKind::Separator; t = next()) {
    }
}

void DialectLexer::skipLine()
{
    while (next().kind != TokenKind::End) {
    }
}

} // namespace vt

namespace vt {

bool LexLine(std::string_view line, const LexConfig& config, bool inBlockComment, std::vector<Token>& tokens)
{
    tokens.clear();
    DialectLexer lexer(line, config, inBlockComment);
    for (Token t = lexer.next(); t.kind != TokenKind::End; t = lexer.next())
        tokens.push_back(t);
    // Correct only here, after End was reached. Separators are among the tokens collected.
    return lexer.inBlockComment();
}

} // namespace vt
