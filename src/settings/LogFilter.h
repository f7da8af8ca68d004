#pragma once
// What the messages list lets through from a tool's log.

#include <string>
#include <vector>

namespace vt {

struct LogFilter {
    bool enabled = true;                // the filter flag
    std::vector<std::string> keywords;  // the keyword list
};

} // namespace vt
