// Search and rolled blocks on big sources: Replace All of a word with 100,000 occurrences in a
// 200,000-line source (one Undo step), Find Next from the top to the only match at the end of
// that source (also with Russian comments, in UTF-8), and the expansion of 1,000 rolled blocks in a 6 MB text as every save does.

#include "QtBench.h"
#include "app/QtDesktop.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "document/RolledBlocks.h"
#include "document/Search.h"
#include "platform/MemoryRegistry.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>

namespace {

// 200,000 lines of about 30 bytes; every other line names "counter", the last line "target".
// With Russian comments the source is UTF-8 and held as such.
std::string wordSource(bool russianComments = false)
{
    std::string text;
    text.reserve(7'500'000);
    const std::string comment = russianComments ? "\u0421\u0447\u0451\u0442\u0447\u0438\u043a " : "";
    for (int i = 0; i < 200'000; ++i) {
        if (i % 2 == 0)
            text += "        mov     counter, eax        ; " + comment + std::to_string(i) + "\r\n";
        else
            text += "label_" + std::to_string(i) + ": add ebx, [esi + 4]\r\n";
    }
    return text + "        call    target\r\n";
}

struct Fixture {
    vt::test::TempFolder temp;
    vt::MemoryRegistry registry;
    vt::test::ScriptedPrompter prompter;
    vt::QtDesktop desktop;
    std::string path = temp / "big.asm";
    std::unique_ptr<vt::TfrmMain> window;

    explicit Fixture(bool russianComments = false)
    {
        vt::SetApplicationStyle();
        vt::test::writeBytes(path, wordSource(russianComments));
        window = std::make_unique<vt::TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        window->show();
        window->document().OpenSourceFile(vt::FileDialog::Skip, path);
        // Settled: painted, and the text below the screen styled while idle.
        QElapsedTimer waited;
        waited.start();
        while (!window->editor()->styledToEnd() && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

void BM_ReplaceAllOneHundredThousand(benchmark::State& state)
{
    Fixture f;
    vt::QtCodeEditor& editor = *f.window->editor();
    const std::string original = editor.documentText();
    vt::SearchOptions options;
    options.replace = options.replaceAll = options.entireScope = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto result = vt::searchReplace(editor.searchTarget(), "counter", "total_count", options);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (result.replaced != 100'000)
            state.SkipWithError("not 100,000 replacements");
        QCoreApplication::processEvents();
        // One Undo brings the whole text back.
        editor.undo();
        if (editor.documentText() != original)
            state.SkipWithError("one Undo did not take the replacements back");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReplaceAllOneHundredThousand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindNextToTheEnd(benchmark::State& state)
{
    // 0: ignoring case, 1: matching case, 2: ignoring case in the UTF-8 source.
    Fixture f(state.range(0) == 2);
    vt::QtCodeEditor& editor = *f.window->editor();
    const bool matchCase = state.range(0) == 1;
    const bool utf8 = editor.searchTarget().encoding() == vt::TextEncoding::Utf8;
    if (utf8 != (state.range(0) == 2))
        state.SkipWithError("the source is not held as expected");
    state.SetLabel(std::string(matchCase ? "case sensitive" : "ignoring case") + (utf8 ? ", UTF-8" : ""));
    vt::SearchOptions options;
    options.matchCase = matchCase;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setCursorPosition(0, 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (vt::searchReplace(editor.searchTarget(), "target", "", options).found != 1)
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_FindNextToTheEnd)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

// 6 MB of source with 1,000 marker lines of blocks of five lines each.
void BM_ExpandRolledBlocks(benchmark::State& state)
{
    vt::RolledBlocks blocks;
    std::string text;
    text.reserve(6'300'000);
    int marker = 0;
    for (int i = 0; text.size() < 6'000'000; ++i) {
        if (i % 120 == 0 && marker < 1000) {
            const std::string name = "block_" + std::to_string(marker++);
            text += blocks.roll(name, {"        push    eax", "        mov     eax, 1 ; ^not a marker^",
                                       "        pop     eax", "", "        ret"});
            text += "\r\n";
        } else {
            text += "        mov     eax, [ebx + " + std::to_string(i) + "]   ; load ^^\r\n";
        }
    }
    if (marker != 1000)
        state.SkipWithError("fewer than 1,000 markers");
    for (auto _ : state)
        benchmark::DoNotOptimize(blocks.expand(text));
    state.SetLabel(std::to_string(text.size() / 1'000'000) + " MB, " + std::to_string(marker) + " markers");
}
BENCHMARK(BM_ExpandRolledBlocks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
