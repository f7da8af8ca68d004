#pragma once
// The single-byte code pages a source may be written in: code page 1251 (Windows, "ANSI") and
// code page 866 (DOS, "OEM"). Each table gives the Unicode character of every one of the 256
// bytes, no two bytes the same character, so text shown through a table and typed back gives
// the same bytes.

#include <array>

namespace vt {

enum class CodePage { Windows1251, Dos866 };

using CodePageTable = std::array<char32_t, 256>;

// The character each byte stands for. Every entry lies in the Basic Multilingual Plane, so a
// byte is always one UTF-16 unit.
const CodePageTable& codePageTable(CodePage page);

} // namespace vt
