#pragma once
// Templates: files named "*.msk" in the masks folder of the program folder.

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// A template is a small source file; a larger file in the masks folder is not one.
inline constexpr std::uint64_t kMaxTemplateSize = std::uint64_t(16) << 20;

// The file names (without folder) of the templates in folder, sorted without regard to
// letter case. A folder that cannot be listed gives an empty list.
std::vector<std::string> ListTemplates(const std::string& folder);

// The template's bytes. What is no regular file by now (a template replaced by a pipe while
// the list was open) is refused without waiting, and so is a file of more than
// kMaxTemplateSize bytes: both throw FileError with the reason.
std::string ReadTemplate(const std::string& path);

} // namespace vt
