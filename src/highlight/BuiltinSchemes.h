#pragma once
// The four schemes built into the program, as the bytes of their .hgl files, and their
// installation into the Schemes folder.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// In the order of installation; "NoHighligth" is spelled so.
inline constexpr std::array<std::string_view, 4> kBuiltinSchemeNames{"Classic", "Default", "Contrast", "NoHighligth"};

// The file of the built-in scheme of that name (exact case), or an empty text.
std::string_view BuiltinSchemeBytes(std::string_view name);

// Creates the Schemes folder when needed and writes the built-in scheme into it as
// name + ".hgl", unless something of that name is there already: a file the user changed,
// or even deleted and made again, is never overwritten. Returns 0 or the errno of the failure.
int InstallBuiltinScheme(const std::string& schemesFolder, std::string_view name);

// Installs the four in order. Returns the paths that could not be written; the program
// goes on without them, with the scheme defaults wherever a scheme is missing.
std::vector<std::string> InstallBuiltinSchemes(const std::string& schemesFolder);

} // namespace vt
