/*
 * Keeps the newest path at index 0 of one vector; add and pick both reorder it by erasing an entry
 * and inserting it at the front.
 */
#include "document/RecentFiles.h"

#include "platform/AsciiCase.h"
#include "platform/Paths.h"

#include <algorithm>

namespace vt {

void RecentFiles::assign(std::vector<std::string> entries)
{
    if (entries.size() > kMax)
        entries.resize(kMax);
    entries_ = std::move(entries);
}

void RecentFiles::add(const std::string& path)
{
    const std::string full = AbsolutePath(path);
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const std::string& entry) { return iequals(entry, full); });
    if (same != entries_.end())
        entries_.erase(same);
    entries_.insert(entries_.begin(), full);
    if (entries_.size() > kMax)
        entries_.resize(kMax);
}

std::string RecentFiles::pick(std::size_t index)
{
    // The bounds-checked access throws before the list changes, and the copy outlives the erase.
    std::string path = entries_.at(index);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    entries_.insert(entries_.begin(), path);
    return path;
}

std::string RecentFiles::caption(std::size_t index, const std::string& path)
{
    // Index 0 with "R&D.txt" gives "&1 R&&D.txt".
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (const char c : path) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

} // namespace vt
