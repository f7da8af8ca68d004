/*
 * Caches the keyboard's indicator bits and tests two of them for the lock states. The constructor
 * opens the display, finds each lock's bit, subscribes to changes and fetches the starting state;
 * read() then updates the cache from queued events. connection_ is set only at the end of that
 * setup, so null means there is no display to ask.
 */
#include "platform/qt/X11KeyboardLocks.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace vt {

struct X11KeyboardLocks::Connection {
    Display* display = nullptr;
    int xkbEvent = 0;
    unsigned int state = 0;
    unsigned int capsMask = 0;
    unsigned int numMask = 0;

    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }

    unsigned int indicatorMask(const char* name)
    {
        int index = -1;
        const Atom atom = XInternAtom(display, name, False);
        // The index becomes a bit of the state word: index 1 gives mask 2. A result of 0 means not
        // found and makes the constructor use its fallback.
        if (atom != None && XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) && index >= 0
            && index < 32)
            return 1u << index;
        return 0;
    }
};

X11KeyboardLocks::X11KeyboardLocks()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return;
    auto c = std::make_unique<Connection>();
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int error = 0;
    int reason = 0;
    c->display = XkbOpenDisplay(nullptr, &c->xkbEvent, &error, &major, &minor, &reason);
    if (!c->display)
        return;
    c->capsMask = c->indicatorMask("Caps Lock");
    c->numMask = c->indicatorMask("Num Lock");
    // Usual positions when the server does not name its indicators.
    if (!c->capsMask)
        c->capsMask = 1u << 0;
    if (!c->numMask)
        c->numMask = 1u << 1;
    // Subscribing comes before fetching the state, so a change between the two still arrives as an
    // event.
    XkbSelectEvents(c->display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
    XkbGetIndicatorState(c->display, XkbUseCoreKbd, &c->state);
    connection_ = std::move(c);
}

X11KeyboardLocks::~X11KeyboardLocks() = default;

bool X11KeyboardLocks::available() const { return connection_ != nullptr; }

LockState X11KeyboardLocks::read()
{
    if (!connection_)
        return {};
    Connection& c = *connection_;
    while (XPending(c.display) > 0) {
        XEvent event;
        XNextEvent(c.display, &event);
        // All XKB events share this one type number; xkb_type tells them apart. Each indicator
        // event carries the complete state, so the last one queued wins.
        if (event.type == c.xkbEvent) {
            const auto* xkb = reinterpret_cast<const XkbEvent*>(&event);
            if (xkb->any.xkb_type == XkbIndicatorStateNotify)
                c.state = xkb->indicators.state;
        }
    }
    return {(c.state & c.capsMask) != 0, (c.state & c.numMask) != 0};
}

} // namespace vt
