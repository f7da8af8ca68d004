#pragma once
// Templates: files named "*.msk" in the masks folder of the program folder.

#include <string>
#include <vector>

namespace vt {

// The file names (without folder) of the templates in folder, sorted without regard to
// letter case. A folder that cannot be listed gives an empty list.
std::vector<std::string> ListTemplates(const std::string& folder);

} // namespace vt
