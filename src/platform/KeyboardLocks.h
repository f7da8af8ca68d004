#pragma once
// The keyboard's Caps Lock and Num Lock toggle states.

#include <optional>

namespace vt {

// Lock states; nothing when the platform cannot tell.
struct LockState {
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
};

class KeyboardLocks {
public:
    virtual ~KeyboardLocks() = default;
    // Called every 80 ms: must be cheap.
    virtual LockState read() = 0;
};

} // namespace vt
