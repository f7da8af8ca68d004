#pragma once
// A highlight scheme's colours and font styles: one element per token class.

#include "highlight/TokenKind.h"
#include "base/Colour.h"

#include <array>

namespace vt {

// The style flags of an element; other bits are never written and are ignored on reading.
enum StyleFlag : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
inline constexpr int kStyleMask = kBold | kItalic | kUnderline | kStrikeOut;

// Colours are red + 256 * green + 65536 * blue; colours::clNone (536870911) means the
// editor's own colour. A none background is the text area's background: the Space element's
// background when that is not none, else the editor's (white).
struct HighlightElement {
    Colour background = colours::clNone;
    Colour foreground = colours::clNone;
    int style = 0;

    bool operator==(const HighlightElement&) const = default;
};

struct HighlightScheme {
    // The values of a newly created scheme: every colour none, comments italic, mnemonics bold.
    HighlightScheme()
    {
        (*this)[TokenKind::Comment].style = kItalic;
        (*this)[TokenKind::ReservedWord].style = kBold;
    }

    HighlightElement& operator[](TokenKind kind) { return elements[static_cast<std::size_t>(kind)]; }
    const HighlightElement& operator[](TokenKind kind) const { return elements[static_cast<std::size_t>(kind)]; }

    bool operator==(const HighlightScheme&) const = default;

    std::array<HighlightElement, kElementCount> elements;  // in position order
};

} // namespace vt
