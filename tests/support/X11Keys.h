#pragma once
// Keys as an X server delivers them, for the x11_* tests under Xvfb: the event carries the
// server's own keycode and modifier state, so it goes through Qt's X11 key mapping, and the
// modifiers it holds become the application's keyboard modifiers. Include it after the Qt
// headers: Xlib's macros (KeyPress, None) clash with Qt's names.

#include <QWidget>
#include <QtTest>

#include <X11/Xlib.h>

namespace vt::test {

// A press and a release of the key with the modifiers held, sent by the X server to the window.
inline void sendKey(const QWidget& window, KeySym symbol, unsigned int state)
{
    Display* display = XOpenDisplay(nullptr);
    QVERIFY(display);
    XKeyEvent key{};
    key.display = display;
    key.window = window.winId();
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.state = state;
    key.keycode = XKeysymToKeycode(display, symbol);
    QVERIFY(key.keycode != 0);
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, key.window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace vt::test
