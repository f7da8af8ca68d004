#pragma once
// A check that nothing happened waits for a signal, not for a guessed time: once a zero timer
// started now has fired, every event posted before it (a queued call, a zero timer of the code
// under test, a deferred close) has been handled.

#include <QSignalSpy>
#include <QTimer>

namespace vt::test {

inline bool PostedEventsHandled()
{
    QTimer timer;
    timer.setSingleShot(true);
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(0);
    return fired.wait(5000);
}

} // namespace vt::test
