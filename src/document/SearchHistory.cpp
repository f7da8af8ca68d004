/*
 * Keeps a search box's earlier entries in a fixed-size list, newest first.
 */
#include "document/SearchHistory.h"

#include "document/TextEncoding.h"

#include <algorithm>

namespace vt {

void SearchHistory::add(std::string_view text)
{
    const auto same = [&](const std::string& entry) { return equalsIgnoringCase(entry, text, TextEncoding::Utf8); };
    if (std::any_of(entries_.begin(), entries_.end(), same))
        return;
    if (entries_.size() < kSize)
        entries_.resize(kSize);
    // The last slot, unused or oldest, comes to the front and is overwritten.
    std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
    entries_.front() = std::string(text);
}

} // namespace vt
