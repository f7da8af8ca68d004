// A source of 50 MB of generated data tables (about a million `db` lines) in the main window:
// opened until painted, the memory the open took, letters typed at its end, a save, and Find
// Next from the top to the only match at its end.

#include "GeneratedSource.h"
#include "QtBench.h"
#include "app/QtDesktop.h"
#include "app/QtDocumentCommands.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "document/Search.h"
#include "platform/MemoryRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QKeyEvent>

#include <filesystem>
#include <fstream>

namespace {

constexpr std::size_t kFiftyMegabytes = 50'000'000;

// The process's resident memory (VmRSS) or its peak (VmHWM), from /proc/self/status.
std::int64_t statusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == field) {
            std::int64_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    return -1;
}
std::int64_t residentBytes() { return statusBytes("VmRSS:"); }
std::int64_t peakBytes() { return statusBytes("VmHWM:"); }
// The peak starts again from what is resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Fixture {
    vt::test::TempFolder temp;
    vt::MemoryRegistry registry;
    vt::test::ScriptedPrompter prompter;
    vt::QtDesktop desktop;
    std::string path = temp / "tables.asm";
    std::uintmax_t size = 0;
    std::unique_ptr<vt::TfrmMain> window;

    Fixture()
    {
        vt::SetApplicationStyle();
        // The generated text is gone before anything is measured.
        vt::test::writeBytes(path, vt::DataTableSource(kFiftyMegabytes));
        size = std::filesystem::file_size(path);
        window = std::make_unique<vt::TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        window->show();
        QCoreApplication::processEvents();
    }
    vt::QtCodeEditor* editor() const { return window->editor(); }
    void open() { window->document().OpenSourceFile(vt::FileDialog::Skip, path); }
};

// Runs action and returns the seconds until the editor has painted after it; what the
// action left for later then runs, untimed.
template <class Action> double untilPainted(vt::QtCodeEditor* editor, Action action)
{
    QElapsedTimer timer;
    qint64 paintedAt = -1;
    const auto painted = QObject::connect(editor, &vt::QtCodeEditor::painted, [&] {
        if (paintedAt < 0)
            paintedAt = timer.nsecsElapsed();
    });
    timer.start();
    action();
    while (paintedAt < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(painted);
    QCoreApplication::processEvents();
    return double(paintedAt) / 1e9;
}

double keyUntilPainted(vt::QtCodeEditor* editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       const QString& text = {})
{
    return untilPainted(editor, [&] {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    });
}

// Opened, painted, and the text below the screen styled while idle.
void openAndSettle(Fixture& f)
{
    untilPainted(f.editor(), [&] { f.open(); });
    QElapsedTimer waited;
    waited.start();
    while (!f.editor()->styledToEnd() && waited.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

void BM_OpenUntilPainted(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        f.window->document().New();
        QCoreApplication::processEvents();
        state.SetIterationTime(untilPainted(f.editor(), [&] { f.open(); }));
        if (f.editor()->documentView().size() != f.size)
            state.SkipWithError("the editor does not hold the file");
    }
    state.counters["lines"] = f.editor()->lineCount();
}
BENCHMARK(BM_OpenUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// What the process holds more once the file is open and settled (styled to its end, the
// structure scanned), against an empty editor, as a multiple of the file's size; beside it
// the peak during the open, and what it holds after a key typed at the end and after a Find
// Next ignoring case over the whole text.
void BM_MemoryAfterOpen(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        const std::int64_t before = residentBytes();
        resetPeak();
        openAndSettle(f);
        const std::int64_t after = residentBytes();
        const std::int64_t peak = peakBytes();
        const auto times = [&](std::int64_t bytes) { return double(bytes - before) / double(f.size); };
        state.counters["MB_before"] = double(before) / 1e6;
        state.counters["times_file"] = times(after);
        state.counters["peak_times_file"] = times(peak);
        keyUntilPainted(f.editor(), Qt::Key_End, Qt::ControlModifier);
        keyUntilPainted(f.editor(), Qt::Key_X, Qt::NoModifier, "x");
        state.counters["key_times_file"] = times(residentBytes());
        f.editor()->setCursorPosition(0, 0);
        resetPeak();
        vt::searchReplace(f.editor()->searchTarget(), "target", "", {});
        state.counters["find_times_file"] = times(residentBytes());
        state.counters["find_peak_times_file"] = times(peakBytes());
        if (!f.editor()->styledToEnd())
            state.SkipWithError("not styled to the end");
    }
}
BENCHMARK(BM_MemoryAfterOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Letters typed one after another at the end of the open source, as a user types a line:
// the mean, the first key, and the longest.
void BM_KeyAtTheEndUntilPainted(benchmark::State& state)
{
    Fixture f;
    openAndSettle(f);
    keyUntilPainted(f.editor(), Qt::Key_End, Qt::ControlModifier);
    double first = -1;
    double longest = 0;
    int n = 0;
    for (auto _ : state) {
        const char letter = char('a' + n++ % 26);
        const double took = keyUntilPainted(f.editor(), Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QChar(letter)));
        state.SetIterationTime(took);
        if (first < 0)
            first = took;
        longest = std::max(longest, took);
    }
    if (!f.editor()->documentView().ends_with("abcdefghijklmn"))
        state.SkipWithError("the letters did not reach the text");
    state.counters["first_ms"] = first * 1e3;
    state.counters["longest_ms"] = longest * 1e3;
}
BENCHMARK(BM_KeyAtTheEndUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// File > Save of the open source (written beside, flushed to the disk, renamed).
void BM_Save(benchmark::State& state)
{
    Fixture f;
    openAndSettle(f);
    for (auto _ : state)
        f.window->documentCommands().save();
    if (std::filesystem::file_size(f.path) != f.size)
        state.SkipWithError("the saved file has another size");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

// Find Next from the top to "target" on the last line: 0 ignoring case, 1 matching case.
void BM_FindNextToTheEnd(benchmark::State& state)
{
    Fixture f;
    openAndSettle(f);
    vt::QtCodeEditor& editor = *f.editor();
    vt::SearchOptions options;
    options.matchCase = state.range(0) == 1;
    state.SetLabel(options.matchCase ? "case sensitive" : "ignoring case");
    for (auto _ : state) {
        state.PauseTiming();
        editor.setCursorPosition(0, 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (vt::searchReplace(editor.searchTarget(), "target", "", options).found != 1)
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_FindNextToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
