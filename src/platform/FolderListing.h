#pragma once
// The files of a folder that a pattern "*.ext" names: the one listing behind the templates,
// the schemes, the language files, the presets, the build records and the MIME packages.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Whether name ends in extension (".msk") without regard to ASCII case, as the pattern
// "*.msk" matches, with at least one character before it: a bare ".msk" is a hidden file of
// no name and is not matched.
bool HasExtension(std::string_view name, std::string_view extension);

// The names (without the folder) of the regular files in folder, links followed, whose names
// have extension in the sense of HasExtension, in the order in which the file system lists
// them. Folders, devices, pipes and dangling links are left out; a folder that cannot be
// listed gives none.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension);

} // namespace vt
