#pragma once
// The list of earlier entries of one search box ("Text to Find:", "Replace With:"). It starts
// empty; once anything has been entered it holds exactly ten entries, newest first, the unused
// ones empty. An entry already in the list (compared without regard to case) is not added
// again and does not move to the top.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

class SearchHistory {
public:
    static constexpr std::size_t kSize = 10;

    // text is UTF-8, as the box holds it.
    void add(std::string_view text);
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

} // namespace vt
