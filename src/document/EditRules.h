#pragma once
// The rules of typing that go beyond inserting what was typed: the smart tab, the cut of blanks
// at the end of a line the caret left, and Backspace in the indentation. They see lines as bytes
// in a single-byte code page and columns as the screen shows them (from 0, tabs to the next
// multiple of the tab width); the editor asks them and applies the answer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// Blanks are spaces and tabs.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What Tab inserts at the caret's screen column when the nearest non-empty line above
// (aboveLine) has a word starting past the caret: tabs as far as they reach towards that
// word's column, then spaces. Nothing when there is no such word (Tab then inserts a tab).
std::optional<std::string> SmartTabFill(std::string_view aboveLine, int caretColumn, int tabWidth);

// The blanks that begin the line, as they stand: what a new line below it starts with.
std::string_view Indentation(std::string_view line);

// How many bytes of blanks end the line (line break excluded), which go when the caret leaves
// a line that was edited.
std::size_t TrailingBlanks(std::string_view line);

// Backspace with the caret in the indentation (after at least one column of it, not past its
// end) takes the indentation back to the previous multiple of the indent width; the caret goes
// to its end. The blanks before that column stay as they are (spaces stay spaces, tabs stay
// tabs); only a tab that reaches past it becomes the spaces up to it.
struct Unindent {
    std::size_t replacedBytes = 0;  // the old indentation, from the start of the line
    std::string indentation;        // what stands there instead
};
// indentWidth 0 means the tab width.
std::optional<Unindent> BackspaceUnindent(std::string_view line, int caretColumn, int tabWidth, int indentWidth);

} // namespace vt
