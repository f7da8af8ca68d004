// The window side of highlighting and the object tree on a large source: a tree rebuild of
// 10,000 items, the tree following a big edit in place, the highlighter styling a screenful, opening a 100,000-line file with
// highlighting until it is painted, and one keystroke in that file (structure update,
// restyle, repaint).

#include "GeneratedSource.h"
#include "QtBench.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "highlight/QtAsmLexer.h"
#include "outline/QtObjectTree.h"
#include "platform/MemoryRegistry.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace {

using namespace vt;

using bench::waitForPaint;

// The order of the members matters. The path is built from temp and so must follow it, and the
// window comes last so that it is destroyed first, while the registry, prompter and desktop it was
// given still exist.
struct Window {
    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::string path = temp / "big.asm";
    std::unique_ptr<TfrmMain> window;

    Window()
    {
        test::writeBytes(path, GeneratedSource());
        window = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        window->show();
        // Handles the events of the first show here, so they do not fall into a benchmark's first
        // measurement.
        QCoreApplication::processEvents();
    }
};

void BM_TreeRebuild10000Items(benchmark::State& state)
{
    StructureTables tables;
    // The counts add up to the 10,000 items in the benchmark's name, so change them together.
    const std::pair<Category, int> counts[] = {{Category::Variables, 3000}, {Category::Labels, 3000},
                                               {Category::Procedures, 2000}, {Category::Macroses, 1000},
                                               {Category::Structures, 1000}};
    for (const auto& [category, n] : counts)
        for (int i = 0; i < n; ++i)
            tables[category].add("item_" + std::to_string(i), "", i + 1);
    MessageTexts texts;
    QtObjectTree tree(texts);
    tree.resize(200, 600);
    tree.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        tree.beginUpdate();
        tree.rebuild(tables);
        tree.setItemImages();
        tree.endUpdate();
        // The wait is on the viewport, since that is the widget of a scroll area that receives the
        // paint events. It asks for a repaint itself, so the loop ends even if the rebuild
        // requested none.
        waitForPaint(tree.viewport());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_TreeRebuild10000Items)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The tree following an edit in place that took the first 1,500 of 3,000 variables away (a
// block of lines deleted; the full table takes 1,500 more from below) and one that put them
// back, in turns, with 10,000 items in all and the Variables node expanded.
void BM_TreeFollowsABlockDeleted(benchmark::State& state)
{
    StructureTables before;
    StructureTables after;
    for (int i = 0; i < 4500; ++i) {
        if (i < 3000)
            before[Category::Variables].add("item_" + std::to_string(i), "db", i + 1);
        if (i >= 1500)
            after[Category::Variables].add("item_" + std::to_string(i), "db", i + 1);
    }
    for (StructureTables* tables : {&before, &after})
        for (Category category : {Category::Labels, Category::Procedures, Category::Macroses, Category::Structures})
            for (int i = 0; i < (category == Category::Labels ? 3000 : 1000); ++i)
                (*tables)[category].add("item_" + std::to_string(i), "", 5000 + i);
    TableChanges deleted{};
    deleted[0] = {true, 0, 1500, 0};
    TableChanges undone{};
    undone[0] = {true, 0, 0, 1500};
    MessageTexts texts;
    QtObjectTree tree(texts);
    tree.resize(200, 600);
    tree.show();
    tree.rebuild(before);
    tree.setItemImages();
    tree.categoryNode(Category::Variables)->setExpanded(true);
    QCoreApplication::processEvents();
    bool gone = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        tree.beginUpdate();
        tree.updateInPlace(gone ? before : after, gone ? undone : deleted);
        tree.setItemImages();
        tree.endUpdate();
        waitForPaint(tree.viewport());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        gone = !gone;
    }
}
BENCHMARK(BM_TreeFollowsABlockDeleted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LexerStylesAScreenful(benchmark::State& state)
{
    Window w;
    w.window->document().OpenSourceFile(FileDialog::Skip, w.path);
    QtCodeEditor* editor = w.window->editor();
    const int first = 50'000;
    const int start = int(editor->position(first, 0));
    const int end = int(editor->position(first + 60, 0));
    QtAsmLexer* lexer = editor->findChild<QtAsmLexer*>();
    for (auto _ : state)
        lexer->styleText(start, end);
}
BENCHMARK(BM_LexerStylesAScreenful)->Unit(benchmark::kMicrosecond);

void BM_OpenWithHighlightingUntilPainted(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        // Each pass starts from a new document, and the events this causes are handled before the
        // timer starts, so only the opening is measured.
        w.window->document().New();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        w.window->document().OpenSourceFile(FileDialog::Skip, w.path);
        waitForPaint(w.window->editor()->viewport());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_OpenWithHighlightingUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeNearTheEnd(benchmark::State& state)
{
    Window w;
    w.window->document().OpenSourceFile(FileDialog::Skip, w.path);
    QtCodeEditor* editor = w.window->editor();
    // Inside an instruction near the end: the update keeps the tree.
    editor->setCursorPosition(kGeneratedLines - 20, 30);
    // Lets the repaint after the caret move finish untimed, so it is not charged to the first key.
    waitForPaint(editor->viewport());
    // Switches between typing a 7 and taking it back, so the source never grows by more than one
    // character. The 20 iterations make ten such pairs and mix both kinds of key in the average.
    bool typed = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // As the keyboard sends it, through the editor's own key handling.
        QKeyEvent press(QEvent::KeyPress, typed ? Qt::Key_Backspace : Qt::Key_7, Qt::NoModifier, typed ? QString() : "7");
        // sendEvent returns only after the editor has handled the key, so the event may live on
        // the stack, and the handling counts in the time.
        QApplication::sendEvent(editor, &press);
        typed = !typed;
        waitForPaint(editor->viewport());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_KeystrokeNearTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
