#pragma once
// Whole-text operations between the DOS (code page 866) and Windows (code page 1251) forms of
// Cyrillic text, and how a source's bytes are to be read. The Cyrillic letters and the few
// signs both code pages hold are mapped; every other byte stays as it is in both directions.

#include <string>
#include <string_view>

namespace vt {

enum class DetectedEncoding { Dos, Win, Undetermined };

// Decided by the first byte that only one of the two code pages uses for a letter: 0x80 to
// 0xAF is DOS, 0xC0 to 0xDF and 0xF0 to 0xFF are WIN. Bytes below 0x80, 0xB0 to 0xBF and 0xE0
// to 0xEF (letters in both) are passed over.
DetectedEncoding DetectEncoding(std::string_view text);

// 0x80..0xAF -> 0xC0..0xEF, 0xE0..0xEF -> 0xF0..0xFF, 0xF0 -> 0xA8 (Ё), 0xF1 -> 0xB8 (ё), and
// the byte of every other character that code page 1251 holds too: Є є Ї ї Ў ў (0xF2..0xF7),
// ° · № ¤ and the no-break space (0xF8, 0xFA, 0xFC, 0xFD, 0xFF).
std::string DosToWin(std::string_view text);
// The same table the other way.
std::string WinToDos(std::string_view text);

// How the editor holds a document's bytes: one byte a character in the code page of its
// font, or UTF-8. Either way the bytes are the file's.
enum class TextForm { SingleByte, Utf8 };

// A file is read as UTF-8 when it is valid UTF-8, holds a byte above 0x7F, and what it decodes
// to is plausible text: no C1 control, private-use character, noncharacter or character of a
// script no source is written in (Runic, cuneiform ...), and not a text that is nothing but
// short Cyrillic words of code page 866 or 1251 that happen to be UTF-8 (866 "; шаг" is one
// CJK ideograph, 1251 "НІ" U+0372). Anything else is read a byte a character; the user can
// still show the same bytes the other way.
TextForm SourceTextForm(std::string_view bytes);

} // namespace vt
