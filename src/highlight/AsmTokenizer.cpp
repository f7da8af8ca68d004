#include "highlight/AsmTokenizer.h"

#include "highlight/Mnemonics.h"

#include <array>
#include <cstdint>

namespace vt {

namespace {

enum CharClass : std::uint8_t {
    kOther,      // identifier characters that stand alone
    kSpace,      // control characters and the blank
    kLineEnd,    // CR, LF: space that also ends comments and strings
    kLetter,     // A-Z a-z _
    kDigit,      // 0-9
    kSymbol,     // & ( ) * + - . / : = < > ^ { }
    kQuote,      // ' " `
    kComment,    // ; #
};

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c <= 32; ++c)
        t[c] = kSpace;
    t[127] = kSpace;
    t['\r'] = kLineEnd;
    t['\n'] = kLineEnd;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = kLetter;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = kLetter;
    t['_'] = kLetter;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = kDigit;
    for (unsigned char c : std::string_view("&()*+-./:=<>^{}"))
        t[c] = kSymbol;
    t['\''] = kQuote;
    t['"'] = kQuote;
    t['`'] = kQuote;
    t[';'] = kComment;
    t['#'] = kComment;
    return t;
}();

CharClass classOf(char c) { return static_cast<CharClass>(kClasses[static_cast<unsigned char>(c)]); }

bool isWordChar(char c)
{
    const CharClass k = classOf(c);
    return k == kLetter || k == kDigit;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

bool AsmTokenizer::next(Token& token)
{
    const std::string_view s = line_;
    const std::size_t n = s.size();
    std::size_t i = pos_;
    if (i >= n)
        return false;

    const std::size_t start = i;
    const char c = s[i];
    TokenKind kind = TokenKind::Identifier;

    // Everything up to the line end, or up to the end of the text when there is none.
    auto toLineEnd = [&](std::size_t from) {
        while (from < n && !isLineEnd(s[from]))
            ++from;
        return from;
    };

    switch (classOf(c)) {
    case kSpace:
    case kLineEnd:
        kind = TokenKind::Space;
        while (i < n && (classOf(s[i]) == kSpace || classOf(s[i]) == kLineEnd))
            ++i;
        break;
    case kComment:
        kind = TokenKind::Comment;
        i = toLineEnd(i);
        break;
    case kQuote: {
        kind = TokenKind::String;
        ++i;
        while (i < n && s[i] != c && !isLineEnd(s[i])) {
            // Only back quotes take escapes; a backslash before the line end escapes nothing.
            if (c == '`' && s[i] == '\\' && i + 1 < n && !isLineEnd(s[i + 1]))
                ++i;
            ++i;
        }
        if (i < n && s[i] == c)
            ++i;
        break;
    }
    case kDigit:
        kind = TokenKind::Number;
        ++i;
        while (i < n && (isWordChar(s[i]) || s[i] == '.'))
            ++i;
        break;
    case kLetter: {
        while (i < n && isWordChar(s[i]))
            ++i;
        const bool afterDot = start > 0 && s[start - 1] == '.';
        kind = !afterDot && IsMnemonic(s.substr(start, i - start)) ? TokenKind::ReservedWord : TokenKind::Identifier;
        break;
    }
    case kSymbol:
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            kind = TokenKind::Comment;
            i = toLineEnd(i);
            break;
        }
        kind = TokenKind::Symbol;
        ++i;
        if ((c == '<' || c == '>') && i < n && (s[i] == '=' || (c == '<' && s[i] == '>')))
            ++i;
        break;
    case kOther:
        if (c == '$' && i + 1 < n && classOf(s[i + 1]) == kDigit) {
            kind = TokenKind::Number;
            i += 2;
            while (i < n && (isWordChar(s[i]) || s[i] == '.'))
                ++i;
            break;
        }
        if (c == '$' && i + 1 < n && classOf(s[i + 1]) == kLetter) {
            // "$name": a name written so that it is never taken for a keyword.
            i += 2;
            while (i < n && isWordChar(s[i]))
                ++i;
            break;
        }
        // A run of characters that no other class takes.
        ++i;
        while (i < n && classOf(s[i]) == kOther && s[i] != '$')
            ++i;
        break;
    }

    pos_ = i;
    token = Token{start, i - start, kind};
    return true;
}

} // namespace vt
