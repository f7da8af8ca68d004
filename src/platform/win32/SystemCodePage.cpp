#include "platform/win32/SystemCodePage.h"

#include <windows.h>

namespace vt::win32 {

std::optional<unsigned char> SystemCharToOem(unsigned char ansi)
{
    const char in = static_cast<char>(ansi);
    wchar_t wide = 0;
    // Both ways look up the same characters; only the second can tell a character that code
    // page 866 lacks, which CharToOemA would turn into a look-alike or "?".
    if (::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, &wide, 1) != 1)
        return std::nullopt;
    char out = 0;
    BOOL usedDefault = FALSE;
    if (::WideCharToMultiByte(866, WC_NO_BEST_FIT_CHARS, &wide, 1, &out, 1, nullptr, &usedDefault) != 1 || usedDefault)
        return std::nullopt;
    if (::GetACP() == 1251 && ::GetOEMCP() == 866) {
        char system[2] = {in, 0};
        ::CharToOemBuffA(system, system, 1);
        return static_cast<unsigned char>(system[0]);
    }
    return static_cast<unsigned char>(out);
}

} // namespace vt::win32
