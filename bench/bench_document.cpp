// The document's big-file costs: opening a 200,000-line source (about 6 MB) until the
// editor has painted it, saving it, and one status refresh.

#include "QtBench.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>

namespace {

std::string bigSource()
{
    std::string text;
    text.reserve(6'500'000);
    for (int i = 0; i < 200'000; ++i) {
        switch (i % 4) {
        case 0: text += "label_" + std::to_string(i) + ":\r\n"; break;
        case 1: text += "        mov     eax, [ebx + " + std::to_string(i) + "]   ; load\r\n"; break;
        case 2: text += "value_" + std::to_string(i) + " dd 0x12345678, 0x9abcdef0\r\n"; break;
        default: text += "        call    routine_" + std::to_string(i % 97) + "\r\n"; break;
        }
    }
    return text;
}

struct Fixture {
    vt::test::TempFolder temp;
    vt::MemoryRegistry registry;
    vt::test::ScriptedPrompter prompter;
    std::string path = temp / "big.asm";
    std::unique_ptr<vt::TfrmMain> window;

    Fixture()
    {
        vt::test::writeBytes(path, bigSource());
        window = std::make_unique<vt::TfrmMain>(vt::MainContext{registry, prompter, temp.path().string() + "/", {}});
        window->show();
        QCoreApplication::processEvents();
    }
};

void BM_OpenBigFileUntilPainted(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        f.window->document().New();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        f.window->document().OpenSourceFile(false, f.path);
        vt::bench::waitForPaint(f.window->editor()->viewport(), false);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_OpenBigFileUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveBigFile(benchmark::State& state)
{
    Fixture f;
    f.window->document().OpenSourceFile(false, f.path);
    for (auto _ : state)
        f.window->File_Save();
}
BENCHMARK(BM_SaveBigFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StatusRefresh(benchmark::State& state)
{
    Fixture f;
    f.window->document().OpenSourceFile(false, f.path);
    f.window->editor()->setCursorPosition(150'000, 10);
    int n = 0;
    for (auto _ : state) {
        // A moving caret, so every refresh has a new text to show.
        f.window->editor()->setCursorPosition(150'000 + (++n % 50), n % 20);
        f.window->refreshStatus();
    }
}
BENCHMARK(BM_StatusRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
