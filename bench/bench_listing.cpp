// The listing margin on a source of 20,000 instructions, each with its entry: a build's
// listing taken in, and keys with the entries beside: Enter above them all (every entry moves
// one line down) and a letter typed into one line, each until the editor has painted.

#include "QtBench.h"

#include "document/QtCodeEditor.h"
#include "document/RolledBlocks.h"
#include "localisation/MessageTexts.h"
#include "toolchain/QtListingGutter.h"

#include <QElapsedTimer>
#include <QKeyEvent>

namespace {

using namespace vt;

constexpr int kLines = 20'000;

struct Fixture {
    QtCodeEditor editor;
    MessageTexts texts;
    RolledBlocks blocks;
    QtListingGutter* gutter = new QtListingGutter(editor, texts);
    Listing listing;

    Fixture()
    {
        std::string text = "section .text\n";
        std::vector<ListingEntry> entries;
        for (int i = 0; i < kLines; ++i) {
            text += "  mov eax, " + std::to_string(i) + "\n";
            ListingEntry e;
            e.line = i + 2;
            e.section = ".text";
            e.address = std::uint64_t(i) * 5;
            e.size = 5;
            e.bytes = std::string("\xB8\x01\x02\x03\x04", 5);
            entries.push_back(std::move(e));
        }
        listing = Listing(ListingFormat::Nasm, std::move(entries));
        editor.resize(1000, 700);
        editor.show();
        editor.replaceDocument(text);
        bench::waitForPaint(editor.viewport());
    }
};

double untilPainted(QtCodeEditor& editor, const std::function<void()>& action)
{
    QElapsedTimer timer;
    qint64 paintedAt = -1;
    const auto painted = QObject::connect(&editor, &QtCodeEditor::painted, [&] { paintedAt = timer.nsecsElapsed(); });
    timer.start();
    action();
    while (paintedAt < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(painted);
    QCoreApplication::processEvents();
    return double(paintedAt) / 1e9;
}

double key(QtCodeEditor& editor, int code, const QString& text)
{
    return untilPainted(editor, [&] {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &press);
        QApplication::sendEvent(&editor, &release);
    });
}

void BM_TakeTheListing(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        state.SetIterationTime(untilPainted(f.editor, [&] { f.gutter->take(f.listing, f.blocks); }));
    if (f.gutter->text(kLines + 1) != "0001869B  B8 01 02 03 04")
        state.SkipWithError("the last line has no entry");
}
BENCHMARK(BM_TakeTheListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg 0: Enter at the top; 1: a letter in the middle line; 2: Enter at the top without a
// listing, what the editor alone takes.
void BM_KeyWithTheEntries(benchmark::State& state)
{
    Fixture f;
    if (state.range(0) != 2)
        f.gutter->take(f.listing, f.blocks);
    const bool enter = state.range(0) != 1;
    f.editor.setCursorPosition(enter ? 0 : kLines / 2, enter ? 0 : 5);
    double longest = 0;
    for (auto _ : state) {
        const double took = enter ? key(f.editor, Qt::Key_Return, "\r") : key(f.editor, Qt::Key_X, "x");
        state.SetIterationTime(took);
        longest = std::max(longest, took);
    }
    const int moved = enter ? int(state.iterations()) : 0;
    const int last = kLines + 1 + moved;
    if (state.range(0) != 2 && (f.gutter->text(last).isEmpty() || f.gutter->greyed(last) || f.gutter->greyed(kLines / 2 + 1) == enter))
        state.SkipWithError("the entries did not follow the keys");
    state.counters["longest_ms"] = longest * 1e3;
}
BENCHMARK(BM_KeyWithTheEntries)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
