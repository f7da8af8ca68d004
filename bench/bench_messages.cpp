// The messages list under a flood: 100,000 lines of one log into the list until it has
// painted, and the heap the list holds for them.

#include "QtBench.h"

#include "toolchain/QtMessageList.h"

#include <QListView>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace vt::bench {
namespace {

std::vector<std::string> floodLines()
{
    std::vector<std::string> lines;
    lines.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        lines.push_back("[Asm] prog.asm(" + std::to_string(i + 1) + ") : error: symbol `label" + std::to_string(i)
                        + "' not defined");
    return lines;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_FloodUntilPainted(benchmark::State& state)
{
    const std::vector<std::string> lines = floodLines();
    // Declared before the view because setModel takes no ownership: the model has to outlive the
    // view that shows it.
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
        // The emptied list is painted before the heap is read, so the baseline leaves out the
        // lines of the previous iteration.
        waitForPaint(view.viewport());
        malloc_trim(0);
        const std::size_t before = heapInUse();
        list.append(lines);
        waitForPaint(view.viewport());
        // Read after the paint, so it includes what the view allocated to show the lines. Only the
        // last iteration's figure reaches the counters below.
        held = heapInUse() - before;
    }
    state.counters["heap_MB"] = double(held) / (1 << 20);
    state.counters["bytes_per_line"] = double(held) / double(lines.size());
}
BENCHMARK(BM_FloodUntilPainted)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
