#pragma once
// Hands a web or mailto link to the desktop (browser, mail program).

#include <string>

namespace vt {

class Shell {
public:
    virtual ~Shell() = default;
    // Whether the desktop took the link.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace vt
