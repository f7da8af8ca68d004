/*
 * Lists the template files of a folder for choosing and reads the chosen one through the
 * size-limited source file reader.
 */
#include "document/Templates.h"

#include "document/SourceFile.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <filesystem>

namespace vt {

std::vector<std::string> ListTemplates(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing. increment sets error anew, so
    // a failed is_regular_file skips that one entry and does not end the listing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The pattern "*.msk" matches the extension without regard to case.
        if (name.size() > 4 && iequals(std::string_view(name).substr(name.size() - 4), ".msk")
            && it->is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return iless(a, b); });
    return names;
}

std::string ReadTemplate(const std::string& path) { return ReadSourceFile(path, kMaxTemplateSize); }

} // namespace vt
