#include "document/Templates.h"

#include "document/SourceFile.h"
#include "platform/AsciiCase.h"
#include "platform/FolderListing.h"

#include <algorithm>

namespace vt {

std::vector<std::string> ListTemplates(const std::string& folder)
{
    // The pattern "*.msk" matches the extension without regard to case.
    std::vector<std::string> names = ListFiles(folder, ".msk");
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return iless(a, b); });
    return names;
}

std::string ReadTemplate(const std::string& path) { return ReadSourceFile(path, kMaxTemplateSize); }

} // namespace vt
