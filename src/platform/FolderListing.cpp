#include "platform/FolderListing.h"

#include "platform/AsciiCase.h"

#include <filesystem>
#include <system_error>

namespace vt {

bool HasExtension(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size() && iequals(name.substr(name.size() - extension.size()), extension);
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code ignored;
        if (HasExtension(name, extension) && it->is_regular_file(ignored))
            names.push_back(std::move(name));
    }
    return names;
}

} // namespace vt
