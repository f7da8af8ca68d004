/*
 * Jumps from tab to tab with memchr, adding the plain stretch before each one.
 */
#include "document/ScreenColumn.h"

#include <cstring>

namespace vt {

std::size_t ScreenColumn(std::string_view lineStart, int tabWidth)
{
    // A width of zero or less counts as 1, which avoids dividing by zero.
    const std::size_t width = tabWidth > 0 ? std::size_t(tabWidth) : 1;
    std::size_t column = 0;
    const char* at = lineStart.data();
    const char* const end = at + lineStart.size();
    while (at < end) {
        const auto* tab = static_cast<const char*>(std::memchr(at, '\t', std::size_t(end - at)));
        if (!tab) {
            column += std::size_t(end - at);
            break;
        }
        column += std::size_t(tab - at);
        // With width 4, column 3 goes to 4, and column 4 goes to 8.
        column = (column / width + 1) * width;
        at = tab + 1;
    }
    return column;
}

} // namespace vt
