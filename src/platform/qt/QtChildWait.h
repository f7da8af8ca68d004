#pragma once
// Waiting for a child process in a program with windows: a local event loop keeps the
// windows repainting while keys, clicks, wheel turns and close requests are dropped. Shift+F10
// still gets through, to Reset, and a close request to the main window (its close box, a
// close() on SIGTERM) is handed to the window, which ends the child and closes afterwards.

#include "platform/Process.h"

#include <QObject>

#include <functional>

class QWidget;

namespace vt {

class QtChildWait : public QObject, public ChildWait {
public:
    explicit QtChildWait(std::function<void()> onReset = {}) : onReset_(std::move(onReset)) {}
    void setOnReset(std::function<void()> onReset) { onReset_ = std::move(onReset); }
    // onClose runs, instead of the close, for each close request to window during a wait.
    void setOnClose(QWidget* window, std::function<void()> onClose)
    {
        closeWindow_ = window;
        onClose_ = std::move(onClose);
    }

    // Runs the loop until fd is readable or the time is up. Input that arrived meanwhile is
    // dropped too before it returns.
    void waitReadable(int fd, int timeoutMs) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onReset_;
    QWidget* closeWindow_ = nullptr;
    std::function<void()> onClose_;
};

} // namespace vt
