#pragma once
// Starting a program that the program does not wait for (the user's tools): no shell, the
// caller's environment, and no child left behind to reap.

#include <string>
#include <vector>

namespace vt {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts argv[0] with argv as its arguments, in folder (empty: the caller's current one);
    // a name without "/" is looked up in PATH, a relative one with "/" in folder. Returns an
    // empty text once the program runs, else why it could not be started, in words fit for
    // the user ("No such file or directory").
    virtual std::string start(const std::vector<std::string>& argv, const std::string& folder = {}) = 0;
};

} // namespace vt
