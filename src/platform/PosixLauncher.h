#pragma once
// Launcher on POSIX: fork twice and exec. The middle process ends at once and is reaped, so
// the program is nobody's child here and leaves no zombie; it runs in a session of its own
// with default signals. An exec that fails is reported back through a pipe.

#include "platform/Launcher.h"

namespace vt {

class PosixLauncher : public Launcher {
public:
    std::string start(const std::vector<std::string>& argv, const std::string& folder = {}) override;
};

} // namespace vt
