#pragma once
// Completion while typing: the word the caret stands after, and the words that complete it,
// from the names the object tree holds for the document, then the instruction mnemonics, the
// registers and the directives of the dialect (outline/DialectWords), in that order.
//
// Letter case: a name is offered as it is declared. A mnemonic, register or directive keeps
// the letters typed as they are, and the rest of it follows them: upper case when every
// letter typed is, else lower case ("MO" offers "MOV", "mo" and "Mo" offer "mov" and "Mov").

#include "outline/Dialect.h"
#include "outline/StructureTables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// What asks for the list: a key that typed a character into the word, or the user
// (Ctrl+Space).
enum class CompletionTrigger { Typed, Asked };

// At most this many words are offered, the best ones.
inline constexpr std::size_t kMaxCompletions = 200;
// Longer lines are not looked into: telling a comment from code means reading the line from
// its start, on every key.
inline constexpr std::size_t kLongestCompletionLine = 64 * 1024;

// The word before the caret, given the caret's line up to the caret: the letters, digits and
// "_", ".", "?", "@" (and bytes above 127) that end it, with a "%" before them (a NASM
// directive, a GNU as register); empty when none end it. None at all when the caret stands
// in a comment or a string (as the highlighter reads the line), after a number, or in a line
// longer than kLongestCompletionLine.
std::optional<std::string_view> CompletionWord(std::string_view lineToCaret);

// The words that begin with typed, best first, at most limit, each once: the names of the
// document that begin with it in the letter case typed, then those in another case, then the
// dialect's mnemonics, registers (GNU as's after a "%" typed) and directives, in any case.
// Within each, shorter words first, then in byte order. Names of more than 200 bytes are
// left out (the list could not show them whole).
std::vector<std::string> Completions(std::string_view typed, const StructureTables& names, Dialect dialect,
                                     std::size_t limit = kMaxCompletions);

// What the list offers after a key or Ctrl+Space.
struct CompletionOffer {
    std::size_t typedLength = 0;     // the bytes before the caret that a word taken replaces
    std::vector<std::string> words;  // best first; empty: no list
};

// The offer at the caret: lineToCaret is the caret's line up to the caret, next the byte
// after it ('\0' at the end of the line). A key offers only for a word of two characters or
// more that the caret ends (no word character follows it) and that is not complete already
// (no word offered equals it, in any case), so that Enter after a finished word still breaks
// the line. Ctrl+Space offers for any word, none included.
CompletionOffer OfferCompletions(std::string_view lineToCaret, char next, const StructureTables& names,
                                 Dialect dialect, CompletionTrigger trigger);

} // namespace vt
