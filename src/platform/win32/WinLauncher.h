#pragma once
// Starting a user's tool on Windows: CreateProcessW with the tool's words as its command line
// (quoted as the C runtime reads them back), no cmd.exe, not waited for.

#include "platform/Launcher.h"

namespace vt {

class WinLauncher : public Launcher {
public:
    std::string start(const std::vector<std::string>& argv, const std::string& folder = {}) override;
};

} // namespace vt
