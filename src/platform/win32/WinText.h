#pragma once
// What the Win32 backends share: the program's texts are bytes (UTF-8 for names), the W
// functions take UTF-16; the system's error texts; errno values for callers that speak them.

#include <string>
#include <string_view>

namespace vt::win32 {

// UTF-8 to UTF-16 and back; bytes that are not UTF-8 become U+FFFD.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// The system's text for an error code of GetLastError or of a Reg* function, without the line
// break it ends with.
std::string ErrorText(unsigned long error);

// The errno value nearest to a GetLastError code (EIO when there is none).
int ErrnoOf(unsigned long error);

} // namespace vt::win32
