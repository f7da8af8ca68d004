#pragma once
// The lines of the text a build writes (rolled blocks expanded) back to the editor's lines:
// what the tools say of a line of the written text belongs to the editor's line that holds
// it, or the marker of the rolled block it came from.

#include <cstddef>
#include <string_view>
#include <vector>

namespace vt {

class RolledBlocks;

// For each line of the expanded text, from 1 (index 0 stays 0), the editor's line it came
// from, from 1. Lines split at CR LF, CR or LF, as the editor and the tools split them. A
// text whose expansion fails (too long) maps line for line, as a text without blocks does.
std::vector<int> ExpandedLineOrigins(const RolledBlocks& blocks, std::string_view text);

// The editor's line of a line of the expanded text; a line beyond it, or any line when
// origins is empty (a text without blocks), stays as it is.
inline int EditorLineOf(const std::vector<int>& origins, int line)
{
    return line >= 1 && std::size_t(line) < origins.size() ? origins[std::size_t(line)] : line;
}

} // namespace vt
