#pragma once
// Links opened through the desktop's default handlers.

#include "platform/Shell.h"

namespace vt {

class QtShell : public Shell {
public:
    bool openUrl(const std::string& url) override;
};

} // namespace vt
