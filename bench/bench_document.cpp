// The document's big-file costs: opening a 200,000-line source (about 6 MB) until the
// editor has painted it, saving it (also in a folder of 100,000 files), one status refresh, and a key typed or Ctrl+End there;
// the same for a 10 MB file of ordinary lines against one 10 MB line (a data blob on one line),
// and a 10 MB line of one token or of zero bytes: opened, Ctrl+End, a caret move, a key.

#include "QtBench.h"
#include "app/QtDesktop.h"
#include "app/QtDocumentCommands.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "document/QtCodeEditor.h"
#include "document/TxtWork.h"
#include "platform/MemoryRegistry.h"
#include "platform/TemporaryFiles.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <fcntl.h>
#include <unistd.h>

namespace {

// With utf8, the comments are Russian in UTF-8, so the editor holds the text as UTF-8.
std::string bigSource(bool utf8 = false)
{
    const std::string comment = utf8 ? "; \xD0\xB7\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB0" : "; load";
    std::string text;
    text.reserve(6'500'000);
    for (int i = 0; i < 200'000; ++i) {
        switch (i % 4) {
        case 0: text += "label_" + std::to_string(i) + ":\r\n"; break;
        case 1: text += "        mov     eax, [ebx + " + std::to_string(i) + "]   " + comment + "\r\n"; break;
        case 2: text += "value_" + std::to_string(i) + " dd 0x12345678, 0x9abcdef0\r\n"; break;
        default: text += "        call    routine_" + std::to_string(i % 97) + "\r\n"; break;
        }
    }
    return text;
}

// About 10 MB: ordinary lines, or one line with no break at all.
constexpr std::size_t kTenMegabytes = 10'000'000;

std::string tenMegabytes(bool oneLine)
{
    const std::string piece = "0x12, 0x34, 0x56, 0x78, 'text', 0x9a, 0xbc, 0xde, 0xf0, 0x11,";
    std::string text = "blob db ";
    text.reserve(kTenMegabytes + 200);
    while (text.size() < kTenMegabytes) {
        text += piece;
        if (!oneLine)
            text += "\r\nblob db ";
    }
    return text + "0";
}

struct Fixture {
    vt::test::TempFolder temp;
    vt::MemoryRegistry registry;
    vt::test::ScriptedPrompter prompter;
    vt::QtDesktop desktop;
    std::string path = temp / "big.asm";
    std::unique_ptr<vt::TfrmMain> window;

    explicit Fixture(const std::string& text = bigSource())
    {
        vt::SetApplicationStyle();
        vt::test::writeBytes(path, text);
        window = std::make_unique<vt::TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        window->show();
        QCoreApplication::processEvents();
    }
};

// Runs action and returns the seconds until the editor has painted after it; what the
// action left for later (the structure update, styling ahead) then runs, untimed.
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

// A key sent to the editor as the keyboard does, until the editor has repainted.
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

void openUntilPainted(benchmark::State& state, Fixture& f)
{
    for (auto _ : state) {
        f.window->document().New();
        QCoreApplication::processEvents();
        state.SetIterationTime(untilPainted(f.window->editor(), [&] { f.window->document().OpenSourceFile(vt::FileDialog::Skip, f.path); }));
    }
}

void BM_OpenBigFileUntilPainted(benchmark::State& state)
{
    Fixture f(bigSource(state.range(0) != 0));
    state.SetLabel(state.range(0) ? "UTF-8" : "ASCII");
    openUntilPainted(state, f);
}
BENCHMARK(BM_OpenBigFileUntilPainted)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Deciding whether that source reads as UTF-8, as every open does before the text goes in.
void BM_SourceTextForm(benchmark::State& state)
{
    const bool utf8 = state.range(0) != 0;
    const std::string text = bigSource(utf8);
    state.SetLabel(utf8 ? "UTF-8" : "ASCII");
    for (auto _ : state) {
        const vt::TextForm form = vt::SourceTextForm(text);
        benchmark::DoNotOptimize(form);
        if ((form == vt::TextForm::Utf8) != utf8)
            state.SkipWithError("the source was read in the wrong form");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_SourceTextForm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Ordinary lines (of about 80 bytes) against a single line, both 10 MB.
void BM_OpenTenMegabytes(benchmark::State& state)
{
    Fixture f(tenMegabytes(state.range(0) != 0));
    state.SetLabel(state.range(0) ? "one line" : "lines");
    openUntilPainted(state, f);
}
BENCHMARK(BM_OpenTenMegabytes)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Empty files in folder, as in a folder of many files.
void fillFolder(const std::string& folder, int files)
{
    for (int i = 0; i < files; ++i)
        ::close(::open((folder + "/file" + std::to_string(i) + ".asm").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
}

// Alone in its folder, and beside 100,000 other files: a save looks only at its own temporary
// names there; the first write into a folder in a process reads the whole folder once (that is
// BM_SweepFolder, and untimed here).
void BM_SaveBigFile(benchmark::State& state)
{
    Fixture f;
    fillFolder(f.temp.path(), static_cast<int>(state.range(0)));
    state.SetLabel(std::to_string(state.range(0)) + " other files");
    f.window->document().OpenSourceFile(vt::FileDialog::Skip, f.path);
    f.window->documentCommands().save();
    for (auto _ : state)
        f.window->documentCommands().save();
}
BENCHMARK(BM_SaveBigFile)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Looking for what killed writes left in a folder of 100,000 files.
void BM_SweepFolder(benchmark::State& state)
{
    vt::test::TempFolder temp;
    fillFolder(temp.path(), 100'000);
    for (auto _ : state)
        vt::RemoveStaleTemporaryFiles(temp.path());
}
BENCHMARK(BM_SweepFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StatusRefresh(benchmark::State& state)
{
    Fixture f;
    f.window->document().OpenSourceFile(vt::FileDialog::Skip, f.path);
    f.window->editor()->setCursorPosition(150'000, 10);
    int n = 0;
    for (auto _ : state) {
        // A moving caret, so every refresh has a new text to show.
        ++n;
        f.window->editor()->setCursorPosition(150'000 + n % 50, n % 20);
        f.window->refreshStatus();
    }
}
BENCHMARK(BM_StatusRefresh)->Unit(benchmark::kMicrosecond);

// The 80 ms refresh of an idle editor whose caret stands at the end of a 10 MB line, and the
// refresh after each caret move along that line (the move itself not counted: the editor
// component lays the line out again for it).
void BM_StatusRefreshOnLongLine(benchmark::State& state)
{
    Fixture f(tenMegabytes(true));
    f.window->document().OpenSourceFile(vt::FileDialog::Skip, f.path);
    vt::QtCodeEditor& editor = *f.window->editor();
    const int end = int(editor.lineText(0).size());
    editor.setCursorPosition(0, end);
    const bool moving = state.range(0) != 0;
    state.SetLabel(moving ? "caret moving" : "idle");
    int n = 0;
    for (auto _ : state) {
        if (moving) {
            state.PauseTiming();
            editor.setCursorPosition(0, end - (++n % 2));
            state.ResumeTiming();
        }
        f.window->refreshStatus();
    }
}
BENCHMARK(BM_StatusRefreshOnLongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 10 MB line that the editor component cannot cut at blanks or punctuation: one token
// (Arg 0), or 10 MB of zero bytes, each drawn as a blob of its own (Arg 1).
std::string oneTokenLine(bool zeros)
{
    if (zeros)
        return std::string(kTenMegabytes, '\0');
    std::string text = "blob_";
    text.reserve(kTenMegabytes);
    while (text.size() < kTenMegabytes)
        text += "abcdefghijklmnopqrstuvwxyz0123456789";
    return text;
}

const char* oneTokenLabel(benchmark::State& state) { return state.range(0) ? "zero bytes" : "one token"; }

void BM_OpenOneTokenLine(benchmark::State& state)
{
    Fixture f(oneTokenLine(state.range(0) != 0));
    state.SetLabel(oneTokenLabel(state));
    openUntilPainted(state, f);
}
BENCHMARK(BM_OpenOneTokenLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens the source and lets the program settle: the editor styles the text below the screen
// while idle (an editor that does not is given 2 s).
void openAndSettle(Fixture& f)
{
    vt::QtCodeEditor* editor = f.window->editor();
    untilPainted(editor, [&] { f.window->document().OpenSourceFile(vt::FileDialog::Skip, f.path); });
    QElapsedTimer waited;
    waited.start();
    while (!editor->styledToEnd() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One letter typed, then taken back with Backspace, at the end of the source. Where an
// assistive tool listens (an AT-SPI bus with org.a11y.Status IsEnabled, see the README), the
// editor component reports every change to it, and the label says so.
// Arg 1: a Cyrillic letter into the UTF-8 form of the source.
void BM_KeyAtTheEndUntilPainted(benchmark::State& state)
{
    const bool utf8 = state.range(0) != 0;
    Fixture f(bigSource(utf8));
    openAndSettle(f);
    vt::QtCodeEditor* editor = f.window->editor();
    state.SetLabel(std::string(utf8 ? "UTF-8" : "ASCII") + (QAccessible::isActive() ? ", assistive tool listening" : ""));
    keyUntilPainted(editor, Qt::Key_End, Qt::ControlModifier);
    bool typed = false;
    for (auto _ : state) {
        state.SetIterationTime(typed ? keyUntilPainted(editor, Qt::Key_Backspace)
                                 : utf8 ? keyUntilPainted(editor, 0x0416, Qt::NoModifier, QString::fromUtf8("\xD0\xB6"))
                                        : keyUntilPainted(editor, Qt::Key_X, Qt::NoModifier, "x"));
        typed = !typed;
    }
}
BENCHMARK(BM_KeyAtTheEndUntilPainted)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_CtrlEndFromTheTopUntilPainted(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        openAndSettle(f);
        state.SetIterationTime(keyUntilPainted(f.window->editor(), Qt::Key_End, Qt::ControlModifier));
    }
}
BENCHMARK(BM_CtrlEndFromTheTopUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same before the text below the screen is styled: the jump styles all of it on the way.
void BM_CtrlEndRightAfterOpeningUntilPainted(benchmark::State& state)
{
    Fixture f;
    vt::QtCodeEditor* editor = f.window->editor();
    for (auto _ : state) {
        untilPainted(editor, [&] { f.window->document().OpenSourceFile(vt::FileDialog::Skip, f.path); });
        state.SetIterationTime(keyUntilPainted(editor, Qt::Key_End, Qt::ControlModifier));
    }
}
BENCHMARK(BM_CtrlEndRightAfterOpeningUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Ctrl+End from the start of that line, opened and idle, until painted; then a caret move
// along it (Left and Right in turn, at its end), until painted.
void BM_CtrlEndOnOneTokenLine(benchmark::State& state)
{
    Fixture f(oneTokenLine(state.range(0) != 0));
    state.SetLabel(oneTokenLabel(state));
    for (auto _ : state) {
        openAndSettle(f);
        state.SetIterationTime(keyUntilPainted(f.window->editor(), Qt::Key_End, Qt::ControlModifier));
    }
}
BENCHMARK(BM_CtrlEndOnOneTokenLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CaretMoveOnOneTokenLine(benchmark::State& state)
{
    Fixture f(oneTokenLine(state.range(0) != 0));
    state.SetLabel(oneTokenLabel(state));
    openAndSettle(f);
    vt::QtCodeEditor* editor = f.window->editor();
    keyUntilPainted(editor, Qt::Key_End, Qt::ControlModifier);
    bool left = true;
    for (auto _ : state) {
        state.SetIterationTime(keyUntilPainted(editor, left ? Qt::Key_Left : Qt::Key_Right));
        left = !left;
    }
}
BENCHMARK(BM_CaretMoveOnOneTokenLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A letter typed at the end of that line, then taken back with Backspace, until painted: an
// edit makes the component lay the whole line out again.
void BM_KeyOnOneTokenLine(benchmark::State& state)
{
    Fixture f(oneTokenLine(state.range(0) != 0));
    state.SetLabel(oneTokenLabel(state));
    openAndSettle(f);
    vt::QtCodeEditor* editor = f.window->editor();
    keyUntilPainted(editor, Qt::Key_End, Qt::ControlModifier);
    bool typed = false;
    for (auto _ : state) {
        state.SetIterationTime(typed ? keyUntilPainted(editor, Qt::Key_Backspace)
                                     : keyUntilPainted(editor, Qt::Key_X, Qt::NoModifier, "x"));
        typed = !typed;
    }
}
BENCHMARK(BM_KeyOnOneTokenLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// One blink of the caret standing on a line of 1 MB (one token, as a long string or a data
// blob without blanks is) that other lines follow (LF line ends, as Linux sources have them:
// the position after the caret at the end of the line is then on the next line), in a window
// that has the focus: the caret's
// own timer makes the editor paint, and the paint is timed, from its event to its end. An idle
// editor does nothing else, so this is what it costs twice a second.
// Arg 0: the caret at the end of the line, Arg 1: at its start.
void BM_CaretBlinkOnALongLine(benchmark::State& state)
{
    std::string text(1'000'000, 'a');
    for (int i = 0; i < 50; ++i)
        text += "\n        mov eax, " + std::to_string(i);
    Fixture f(text);
    openAndSettle(f);
    vt::QtCodeEditor* editor = f.window->editor();
    const bool atEnd = state.range(0) == 0;
    state.SetLabel(atEnd ? "caret at the end" : "caret at the start");
    editor->setCursorPosition(0, atEnd ? 1'000'000 : 0);
    QApplication::setActiveWindow(f.window.get());
    editor->setFocus();
    untilPainted(editor, [] {});

    struct PaintStart : QObject {
        QElapsedTimer timer;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                timer.start();
            return false;
        }
    } start;
    QWidget* viewport = editor->findChild<QAbstractScrollArea*>()->viewport();
    viewport->installEventFilter(&start);
    for (auto _ : state) {
        qint64 took = -1;
        const auto painted = QObject::connect(editor, &vt::QtCodeEditor::painted, [&] { took = start.timer.nsecsElapsed(); });
        QElapsedTimer waited;
        waited.start();
        while (took < 0 && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QObject::disconnect(painted);
        if (took < 0) {
            state.SkipWithError("the caret did not blink");
            break;
        }
        state.SetIterationTime(double(took) / 1e9);
    }
    viewport->removeEventFilter(&start);
}
BENCHMARK(BM_CaretBlinkOnALongLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
