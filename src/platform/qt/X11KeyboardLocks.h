#pragma once
// Caps Lock and Num Lock from the X server's keyboard indicators.
//
// The reader keeps its own connection to the display and asks the server for indicator
// change events, so a read only drains events that are already queued: no round trip to the
// server. Without an X display (Wayland without XWayland, offscreen) every read says
// "unknown".

#include "platform/KeyboardLocks.h"

#include <memory>

namespace vt {

class X11KeyboardLocks : public KeyboardLocks {
public:
    X11KeyboardLocks();
    ~X11KeyboardLocks() override;
    X11KeyboardLocks(const X11KeyboardLocks&) = delete;
    X11KeyboardLocks& operator=(const X11KeyboardLocks&) = delete;

    bool available() const;
    LockState read() override;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace vt
