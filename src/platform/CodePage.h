#pragma once
// The single-byte code pages a source may be written in: code page 1251 (Windows, "ANSI") and
// code page 866 (DOS, "OEM"). Each table gives the Unicode character of every one of the 256
// bytes, no two bytes the same character, so text shown through a table and typed back gives
// the same bytes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

enum class CodePage { Windows1251, Dos866 };

using CodePageTable = std::array<char32_t, 256>;

// The character each byte stands for. Every entry lies in the Basic Multilingual Plane, so a
// byte is always one UTF-16 unit.
const CodePageTable& codePageTable(CodePage page);

// Bytes of the code page as UTF-8 text.
std::string decodeCodePage(std::string_view bytes, CodePage page);

// The code page 866 byte of the character that a code page 1251 byte stands for, as the
// system's ANSI to OEM conversion of a typed character gives it; nothing when code page 866
// has no such character (the euro sign, the Serbian letters, most typographic signs), which
// a caller must not drop unasked.
std::optional<unsigned char> CharToOem(unsigned char ansi);

} // namespace vt
