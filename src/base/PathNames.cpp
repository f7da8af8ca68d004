/*
 * Splits paths by searching the text from its end; FileStem starts from FileNameOf, so a dot in a
 * folder's name is not taken for an extension.
 */
#include "base/PathNames.h"

namespace vt {

namespace {

// Compared as unsigned: where char is signed, bytes from 0x80 up are negative and UTF-8 letters
// would be trimmed.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trimControl(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlankOrControl(s[b]))
        ++b;
    while (e > b && isBlankOrControl(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace

std::string FileNameOf(const std::string& path)
{
#ifdef _WIN32
    const auto slash = path.find_last_of("\\/");
#else
    const auto slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileStem(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    // "lib/a.b .asm" gives "a.b", and ".asm" gives an empty stem.
    return trimControl(name.substr(0, dot));
}

std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of(kFolderSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace vt
