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
#include <QLineEdit>
#include <QTabWidget>

#include <fstream>
#include <sstream>
#include <QMainWindow>

namespace vt::bench {
namespace {

// Runs the event loop until the condition holds or 20 seconds have passed. It does not report
// which of the two happened, so a caller that cares must check the state itself.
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

// A step with every panel open on the program with a stack frame, data labels, a .bss
// buffer and SSE code (tests/debugger/fixtures/frame.asm): from Step Over until gdb has
// answered everything the stop asked (registers with the SSE page shown, the stack, the
// call stack, the instructions, the memory, seven watches of data labels and one
// expression) and the editor has painted the stop line.
void BM_DebuggerStepAllPanels(benchmark::State& state)
{
    if (!test::HaveTools()) {
        state.SkipWithError("nasm, ld or gdb is not installed");
        return;
    }
    test::TempFolder folder;
    std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/debugger/fixtures/frame.asm");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    const std::string program = test::BuildNasm(folder, "frame", source);
    if (source.empty() || program.empty()) {
        state.SkipWithError("the fixture program could not be read or built");
        return;
    }
    QMainWindow window;
    auto* editor = new QtCodeEditor(&window);
    window.setCentralWidget(editor);
    window.resize(1280, 800);
    window.show();
    editor->replaceDocument(source);
    MessageTexts texts;
    QtDebugWindow debug(window, *editor, texts, {[](const std::string&) {}, [](const std::string&) {}});
    debug.marks().toggleBreakpoint(test::LineWith(source, "lea     rax, [buffer + 8]"));
    bool painted = false;
    QObject::connect(editor, &QtCodeEditor::painted, [&] { painted = true; });
    DebugTarget target{"/usr/bin/gdb", program, folder.path().string(), "frame.asm"};
    target.dataLabels = {{"count", {4, 1, DataKind::Integer}}, {"pi", {8, 1, DataKind::Float}},
                         {"values", {2, 3, DataKind::Integer}}, {"title", {1, 7, DataKind::Text}},
                         {"flag", {1, 1, DataKind::Integer}},   {"buffer", {1, 32, DataKind::Integer}},
                         {"total", {8, 1, DataKind::Integer}}};
    const DebugSession& session = debug.debugger().session();
    const int last = test::LineWith(source, "syscall");
    const auto settled = [&] { return session.state() == DebugState::Stopped && !session.waiting(); };
    const auto restart = [&] {
        debug.start(target);
        waitUntil(settled);
        debug.panels().registerPages()->setCurrentIndex(int(RegisterGroup::Sse));
        debug.panels().memoryAddress()->setText("buffer");
        Q_EMIT debug.panels().memoryAddress()->returnPressed();
        if (session.watches().size() == target.dataLabels.size())
            debug.debugger().addWatch("$rsp + 8");
        waitUntil(settled);
    };
    restart();
    for (auto _ : state) {
        // The last line's step would end the program: not a step of the panels.
        if (!debug.active() || session.state() != DebugState::Stopped || session.stop().line >= last) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        painted = false;
        debug.stepOver();
        waitUntil([&] {
            const DebugState s = session.state();
            return (painted && s == DebugState::Stopped && !session.waiting()) || s == DebugState::Exited ||
                   !debug.active();
        });
        // The views take what came in the same turn of the event loop: done here.
        QCoreApplication::processEvents();
    }
    debug.end();
}
BENCHMARK(BM_DebuggerStepAllPanels)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
