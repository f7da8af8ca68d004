#pragma once
// The screen column of a place in a line, as the editor draws single-byte text: every byte is
// one column and a tab goes on to the next multiple of the tab width.

#include <cstddef>
#include <string_view>

namespace vt {

// The column (from 0) just after lineStart, the text from the start of a line up to the place.
// The cost grows with the number of tabs, not with the length: a tab-free stretch is skipped
// in one search, so a place at the end of a line of megabytes stays cheap.
std::size_t ScreenColumn(std::string_view lineStart, int tabWidth);

} // namespace vt
