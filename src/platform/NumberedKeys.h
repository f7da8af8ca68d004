#pragma once
// Lists stored in the key tree as subkeys named "0", "1", ...: read back in numeric order.

#include "platform/Registry.h"

#include <string>
#include <vector>

namespace vt {

// The subkeys of path in ascending order of their names taken as decimal numbers ("10" after
// "9"); names that are no number, which the program never writes, follow in the store's
// order instead of being dropped. A missing key gives no names.
std::vector<std::string> NumberedSubKeys(const Registry& registry, RegRoot root, const std::string& path);

// The text value name under path, or empty when it is missing or not text.
std::string TextOrEmpty(const Registry& registry, RegRoot root, const std::string& path, const std::string& name);

} // namespace vt
