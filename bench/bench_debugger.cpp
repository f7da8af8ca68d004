// A step in the window's debugger on the NASM template: from Step Over until the registers
// panel's model holds the new values and the editor has painted the new stop line, with the
// real gdb.

#include "QtBench.h"

#include "debugger/DebugProgram.h"
#include "debugger/QtDebugPanels.h"
#include "debugger/QtDebugWindow.h"
#include "document/QtCodeEditor.h"
#include "localisation/MessageTexts.h"

#include <QElapsedTimer>
#include <QMainWindow>

namespace vt::bench {
namespace {

void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_DebuggerStepOver(benchmark::State& state)
{
    if (!test::HaveTools()) {
        state.SkipWithError("nasm, ld or gdb is not installed");
        return;
    }
    test::TempFolder folder;
    // The program folder beside the benchmarks holds the shipped templates.
    const std::string source = test::NasmTemplate(QCoreApplication::applicationDirPath().toStdString() + "/../bin");
    const std::string program = test::BuildNasm(folder, "hello", source);
    if (source.empty() || program.empty()) {
        state.SkipWithError("the NASM template could not be read or built (build the program first)");
        return;
    }
    const int first = test::LineWith(source, "lea     rbx, [greeting]");

    QMainWindow window;
    auto* editor = new QtCodeEditor(&window);
    window.setCentralWidget(editor);
    window.resize(1000, 700);
    window.show();
    editor->replaceDocument(source);
    MessageTexts texts;
    QtDebugWindow debug(window, *editor, texts, {[](const std::string&) {}, [](const std::string&) {}});
    debug.marks().toggleBreakpoint(first);
    bool registers = false;
    bool painted = false;
    QObject::connect(&debug.panels().registers(), &QAbstractItemModel::dataChanged, [&] { registers = true; });
    QObject::connect(editor, &QtCodeEditor::painted, [&] { painted = true; });
    const DebugTarget target{"/usr/bin/gdb", program, folder.path().string(), "hello.asm"};
    const auto restart = [&] {
        debug.start(target);
        waitUntil([&] { return debug.debugger().session().state() == DebugState::Stopped &&
                               !debug.debugger().session().registers().empty() &&
                               debug.debugger().session().registers()[0].number.has_value(); });
    };
    restart();
    for (auto _ : state) {
        if (!debug.active() || debug.debugger().session().state() != DebugState::Stopped) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        registers = false;
        painted = false;
        debug.stepOver();
        waitUntil([&] {
            const DebugState s = debug.debugger().session().state();
            return (registers && painted && s == DebugState::Stopped) || s == DebugState::Exited || !debug.active();
        });
    }
    debug.end();
}
BENCHMARK(BM_DebuggerStepOver)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
