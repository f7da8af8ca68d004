// The messages list under a flood: 100,000 lines of one log into the list until it has
// painted, and the heap the list holds for them (texts and fields); and the 100,000 lines
// selected with Ctrl+A and copied with Ctrl+C, until the clipboard holds them and the list has
// painted.

#include "QtBench.h"

#include "toolchain/MessageParsers.h"
#include "toolchain/QtMessageList.h"
#include "toolchain/QtMessagesPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace vt::bench {
namespace {

// The messages as the log reader makes them, each naming its place.
std::vector<ToolMessage> floodMessages()
{
    std::vector<ToolMessage> messages;
    messages.reserve(100000);
    MessageChain chain("/src/prog.asm");
    for (int i = 0; i < 100000; ++i) {
        const std::string line =
            "prog.asm(" + std::to_string(i + 1) + ") : error: symbol `label" + std::to_string(i) + "' not defined";
        ToolMessage m = chain.read(line, MessageTool::Assembler);
        m.text = "[Asm] " + line;
        messages.push_back(std::move(m));
    }
    return messages;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_FloodUntilPainted(benchmark::State& state)
{
    const std::vector<ToolMessage> lines = floodMessages();
    MessageLines lines_;
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&lines_);
    view.resize(600, 200);
    view.show();
    waitForPaint(view.viewport());
    QtMessageList list(lines_);
    std::size_t held = 0;
    for (auto _ : state) {
        list.clear();
        waitForPaint(view.viewport());
        malloc_trim(0);
        const std::size_t before = heapInUse();
        // The log reader hands its messages over; copying them is no part of the list's work.
        state.PauseTiming();
        std::vector<ToolMessage> batch = lines;
        state.ResumeTiming();
        list.append(std::move(batch));
        waitForPaint(view.viewport());
        held = heapInUse() - before;
    }
    state.counters["heap_MB"] = double(held) / (1 << 20);
    state.counters["bytes_per_line"] = double(held) / double(lines.size());
}
BENCHMARK(BM_FloodUntilPainted)->Unit(benchmark::kMillisecond)->Iterations(10);

// The keys as the list gets them once the window has let them through.
void pressKeys(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void BM_SelectAllAndCopy(benchmark::State& state)
{
    QWidget window;
    QtMessagesPanel panel(&window, {});
    QListView* view = panel.view();
    view->resize(600, 200);
    window.resize(600, 200);
    window.show();
    panel.list().append(floodMessages());
    waitForPaint(view->viewport());
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view->clearSelection();
        QGuiApplication::clipboard()->clear();
        waitForPaint(view->viewport());
        state.ResumeTiming();
        pressKeys(view, Qt::Key_A);
        pressKeys(view, Qt::Key_C);
        bytes = std::size_t(QGuiApplication::clipboard()->text().size());
        waitForPaint(view->viewport(), false);
    }
    if (bytes == 0)
        state.SkipWithError("nothing was copied");
    state.counters["copied_chars"] = double(bytes);
}
BENCHMARK(BM_SelectAllAndCopy)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
