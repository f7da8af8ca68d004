#pragma once
// The system's own ANSI to OEM conversion, for the program's code pages 1251 and 866.

#include <optional>

namespace vt::win32 {

// The OEM byte of an ANSI byte: CharToOemA when the system's code pages are 1251 and 866 (a
// Russian Windows); else the same conversion through those two code pages by number, as a
// system with other code pages would turn the program's 1251 bytes into 1252 letters.
// Nothing when code page 866 has no such character.
std::optional<unsigned char> SystemCharToOem(unsigned char ansi);

} // namespace vt::win32
