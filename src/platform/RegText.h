#pragma once
// The text form of the settings file: the ".reg" format of the Windows registry editor.
// Text in, a key tree out, and back; no file is touched here.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Tellurix\Veltrano\Settings\Main]
//   "DelLog"="-1"
//   "CurrentCompiler"=dword:00000000
//
// The text is UTF-8; "name"="text" and "name"=dword:0000000a lines follow their key's line,
// and "@" stands for the empty value name. In quoted names and texts a backslash is written
// \\ and a quote \"; every other byte that is a control character (0x00 to 0x1F, 0x7F) or
// not part of a valid UTF-8 sequence is written \xHH (two hexadecimal digits), so any bytes
// survive. Key names cannot hold a backslash; in the key lines such bytes, and '%' itself,
// are written %HH. Every key is written, also keys without values; the roots only when they
// hold values. Lines end with LF.
//
// Reading also takes what a hand-edited file may hold: a UTF-8 byte order mark, CR LF line
// ends, blank lines, comment lines starting with ';', blanks and tabs around a line and
// around its '=', and hexadecimal digits in either case. Anything else (another header,
// another value type, a control character, bytes that are not UTF-8, keys nested deeper than
// kMaxKeyDepth) makes the text unreadable. Reading takes time in proportion to the text's
// length, and no stack in proportion to anything in it.

#include "platform/MemoryRegistry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// A real store is a few levels deep; a text nesting keys deeper is treated as damaged.
inline constexpr std::size_t kMaxKeyDepth = 32;  // key names below a root

// The tree as text.
std::string FormatRegText(const MemoryRegistry& tree);

// Reads text into tree (given empty). Returns an empty text, or what is wrong with the text
// and on which line ("line 3 has no closing bracket"); the tree then holds an unknown part
// of the text and should be dropped.
std::string ParseRegText(std::string_view text, MemoryRegistry& tree);

} // namespace vt
