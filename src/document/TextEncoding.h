#pragma once
// How the document's bytes stand for characters: one of the two single-byte code pages, or
// UTF-8. Searching folds case and tells word characters apart by it, and the texts typed into
// the search dialogs (UTF-8) are turned into document bytes through it.

#include "base/Utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class TextEncoding { Windows1251, Dos866, Utf8 };

// The text with every letter in lower case: every character that has a simple lower-case form
// in Unicode and that the encoding can hold (in code pages 1251 and 866 the Latin and Cyrillic
// letters of the page). In the single-byte code pages the result has the text's length; in
// UTF-8 a few letters have a lower case of another length (the Kelvin sign and k, İ and i).
std::string foldCase(std::string_view text, TextEncoding encoding);

// foldCase with the way back from positions in the folded bytes to positions in the text.
struct FoldedText {
    std::string bytes;
    // From the folded position at on, the text's position is the folded one plus shift. Empty
    // when every letter kept its length, as in every single-byte text.
    struct Shift {
        std::size_t at;
        std::ptrdiff_t shift;
    };
    std::vector<Shift> shifts;

    // The text's position of a folded position that lies on a character boundary.
    std::size_t textPosition(std::size_t folded) const;
};
FoldedText foldCaseMapped(std::string_view text, TextEncoding encoding);

// foldCaseMapped a piece at a time, for a text too large to be folded into a copy of its own:
// each call folds the characters that follow those folded before, so the pieces joined are
// foldCaseMapped(text).bytes and the shifts they bring (at positions in the whole folded
// text) are its shifts. A piece ends where a character ends.
class CaseFolder {
public:
    CaseFolder(std::string_view text, TextEncoding encoding) : text_(text), encoding_(encoding) {}

    // Where the folding stands: the start of a character in the text, and the same place in
    // the folded text.
    struct Place {
        std::size_t text = 0;
        std::size_t folded = 0;
    };
    Place place() const { return place_; }
    // Back or on to a place where the folding stood before.
    void seek(Place place) { place_ = place; }
    bool atEnd() const { return place_.text >= text_.size(); }

    // Appends the folded characters to out until it has grown by at least bytes or the text
    // ends, and the shift of each character that folds to another length to shifts.
    void fold(std::size_t bytes, std::string& out, std::vector<FoldedText::Shift>& shifts);

private:
    std::string_view text_;
    TextEncoding encoding_;
    Place place_;
};

// Equal apart from letter case, in the sense of foldCase.
bool equalsIgnoringCase(std::string_view a, std::string_view b, TextEncoding encoding);

// Word characters are the letters, combining marks and digits of every script (Unicode's
// categories L, M and N) and the underscore. Punctuation such as « » — is none, in any
// encoding.
bool isWordCharacter(char32_t c);
// Whether the character that ends at pos, or the one that starts at pos, is a word
// character; false at the ends of the text. In UTF-8 the character is its whole sequence of
// bytes, so a word never ends inside one.
bool wordCharacterBefore(std::string_view text, std::size_t pos, TextEncoding encoding);
bool wordCharacterAt(std::string_view text, std::size_t pos, TextEncoding encoding);
// The start and the end of the run of word characters that touches pos.
std::size_t wordStart(std::string_view text, std::size_t pos, TextEncoding encoding);
std::size_t wordEnd(std::string_view text, std::size_t pos, TextEncoding encoding);

// UTF-8 text (as the dialogs give it) as document bytes; nothing when a character has no byte
// in the code page, since such a text cannot occur in the document.
std::optional<std::string> encodeForDocument(std::string_view utf8, TextEncoding encoding);
// The same with every such character written as substitute.
std::string encodeForDocument(std::string_view utf8, TextEncoding encoding, char substitute);
// Document bytes as UTF-8 text for the dialogs.
std::string decodeFromDocument(std::string_view bytes, TextEncoding encoding);

// The characters of UTF-8 text that have no byte in the encoding, each once, in the order
// they first occur (a sequence that is not UTF-8 counts as U+FFFD).
std::string unencodableCharacters(std::string_view utf8, TextEncoding encoding);

} // namespace vt
