// The Program panel under a flood: a program's output in 4 KB pieces (one read of the
// terminal each, the window painting between them as its event loop does), until painted. The
// longest piece is the longest the window stays deaf to keys and clicks.
//
// For the record, the same into a QPlainTextEdit appended as the panel did before it held rows
// of its own: there a line without a break is laid out again whole at every piece.

#include "QtBench.h"

#include "ui/QtProgramPanel.h"

#include <QElapsedTimer>
#include <QListView>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace vt::bench {
namespace {

enum Shape { NoLineBreak, ShortLines };

std::string piece(Shape shape)
{
    if (shape == NoLineBreak)
        return std::string(4096, 'x');
    std::string p;
    while (p.size() + 80 <= 4096)
        p += "value " + std::to_string(p.size()) + std::string(70 - std::to_string(p.size()).size(), '.') + "\r\n";
    return p;
}

template <class Append> void flood(benchmark::State& state, QWidget& widget, QWidget* painted, std::size_t bytes,
                                   Append append)
{
    const std::string p = piece(Shape(state.range(0)));
    widget.resize(600, 200);
    widget.show();
    waitForPaint(painted);
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer one;
        for (std::size_t sent = 0; sent < bytes; sent += p.size()) {
            one.start();
            append(p);
            QCoreApplication::processEvents();
            longest = std::max(longest, double(one.nsecsElapsed()) / 1e6);
        }
        waitForPaint(painted);
    }
    state.counters["longest_piece_ms"] = longest;
    state.SetLabel(state.range(0) == NoLineBreak ? "no line break" : "lines of 80");
}

void BM_ProgramPanelFlood(benchmark::State& state)
{
    QtProgramPanel panel;
    flood(state, panel, panel.outputView()->viewport(), 1 << 20, [&](const std::string& p) { panel.appendOutput(p); });
}
BENCHMARK(BM_ProgramPanelFlood)->Arg(NoLineBreak)->Arg(ShortLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// 256 KB only: 1 MB without a line break takes minutes there.
void BM_EarlierPanelFlood(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setMaximumBlockCount(5000);
    flood(state, edit, edit.viewport(), 1 << 18, [&](const std::string& p) {
        QString text = QString::fromUtf8(p.data(), qsizetype(p.size()));
        text.remove(QLatin1Char('\r'));
        edit.moveCursor(QTextCursor::End);
        edit.insertPlainText(text);
        edit.moveCursor(QTextCursor::End);
    });
}
BENCHMARK(BM_EarlierPanelFlood)->Arg(NoLineBreak)->Arg(ShortLines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
