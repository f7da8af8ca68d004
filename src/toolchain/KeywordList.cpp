/*
 * Keeps the keywords sorted without regard to case through every change. The constructor and
 * setDefaults sort the whole list, while add finds the place for one entry and relies on that
 * order.
 */
#include "toolchain/KeywordList.h"

#include "platform/AsciiCase.h"
#include "settings/SettingsKeys.h"

#include <algorithm>

namespace vt {

KeywordList::KeywordList(std::vector<std::string> keywords) : entries_(std::move(keywords)) { sort(); }

// Stable, so entries that differ only in case keep the order they came in.
void KeywordList::sort() { std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return iless(a, b); }); }

bool KeywordList::add(const std::string& text)
{
    if (text.empty())
        return false;
    if (std::any_of(entries_.begin(), entries_.end(), [&](const std::string& k) { return iequals(k, text); }))
        return false;
    // The search must use the same comparison as sort(), or the entry could land in the wrong
    // place.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), text,
                                     [](const auto& a, const auto& b) { return iless(a, b); }),
                    text);
    return true;
}

void KeywordList::removeAt(int index)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (index >= 0 && std::size_t(index) < entries_.size())
        entries_.erase(entries_.begin() + index);
}

void KeywordList::setDefaults()
{
    entries_.assign(setting_default::Keywords.begin(), setting_default::Keywords.end());
    sort();
}

bool KeywordList::addAllowed(const std::string& fieldText)
{
    // Blanks and control characters at the ends do not count as text.
    return std::any_of(fieldText.begin(), fieldText.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

} // namespace vt
