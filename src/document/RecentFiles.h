#pragma once
// The recent-files list: at most five full paths, newest first, no two that differ only in
// letter case.

#include <string>
#include <vector>

namespace vt {

class RecentFiles {
public:
    static constexpr std::size_t kMax = 5;

    const std::vector<std::string>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // Takes a stored list as it stands, cut to kMax entries.
    void assign(std::vector<std::string> entries);
    // Makes path absolute and puts it at the top: an entry that equals it without regard to
    // letter case moves there and takes the new spelling; otherwise the list is cut to kMax.
    void add(const std::string& path);
    // Moves the entry at index to the top and returns it.
    std::string pick(std::size_t index);

    // A menu caption: the number 1 to 5 as the access key, a blank and the path. An '&' in the
    // path is doubled so that it shows as itself.
    static std::string caption(std::size_t index, const std::string& path);

private:
    std::vector<std::string> entries_;
};

} // namespace vt
