#pragma once
// How the document's bytes stand for characters: one of the two single-byte code pages, or
// UTF-8. Searching folds case and tells word characters apart by it, and the texts typed into
// the search dialogs (UTF-8) are turned into document bytes through it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

enum class TextEncoding { Windows1251, Dos866, Utf8 };

// The text with every letter in lower case: A to Z, the Latin-1 letters and the Cyrillic
// letters the encoding can hold. The result has the same length, byte for byte, so positions
// found in it are positions of the text.
std::string foldCase(std::string_view text, TextEncoding encoding);

// Equal apart from letter case, in the sense of foldCase.
bool equalsIgnoringCase(std::string_view a, std::string_view b, TextEncoding encoding);

// Letters, digits and the underscore are word characters; in UTF-8 every byte above 0x7F
// counts as part of a word, so a word boundary never falls inside a character.
bool isWordByte(unsigned char byte, TextEncoding encoding);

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

// Whether the bytes are UTF-8 throughout: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut off at the end.
bool isValidUtf8(std::string_view bytes);

} // namespace vt
