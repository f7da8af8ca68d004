#pragma once
// Waiting for a child process in a program with windows: a local event loop keeps the
// windows repainting while keys, clicks, wheel turns and close requests are dropped. Shift+F10
// still gets through, to Reset.

#include "platform/Process.h"

#include <QObject>

#include <functional>

namespace vt {

class QtChildWait : public QObject, public ChildWait {
public:
    explicit QtChildWait(std::function<void()> onReset = {}) : onReset_(std::move(onReset)) {}
    void setOnReset(std::function<void()> onReset) { onReset_ = std::move(onReset); }

    // Runs the loop until fd is readable or the time is up. Input that arrived meanwhile is
    // dropped too before it returns.
    void waitReadable(int fd, int timeoutMs) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onReset_;
};

} // namespace vt
