#pragma once
// Helpers of the benchmarks that measure windows: waiting for a paint, and the main function
// that runs Google Benchmark inside a QApplication.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vt::bench {

// Notes that a watched widget received a paint event.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the event loop until the widget has painted.
inline void waitForPaint(QWidget* widget, bool requestPaint = true)
{
    PaintWatch watch;
    widget->installEventFilter(&watch);
    if (requestPaint)
        widget->update();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    widget->removeEventFilter(&watch);
}

inline int runBenchmarks(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vt::bench
