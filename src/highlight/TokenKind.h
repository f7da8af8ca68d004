#pragma once
// The seven token classes of the highlighter. Each is an element of a highlight scheme, and
// its value is the element's position: the order of the sections in a scheme file, of the
// lines on the Highlighting page, and the style number a lexer gives its tokens.

#include <array>
#include <string_view>

namespace vt {

enum class TokenKind : unsigned char { Comment, Identifier, Number, ReservedWord, Space, String, Symbol };

inline constexpr int kElementCount = 7;

// The section names, in position order (ascending alphabetical, as the file lists them).
inline constexpr std::array<std::string_view, kElementCount> kElementNames{
    "Comment", "Identifier", "Number", "Reserved Word", "Space", "String", "Symbol"};

} // namespace vt
