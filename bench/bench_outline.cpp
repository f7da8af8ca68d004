// The structure update runs after every keystroke, and the highlighter styles each line the
// editor shows, so both must stay far below a frame on a large file. Measured on a generated
// 100,000-line source of about 3 MB: the update after an edit (the lines it touched scanned
// again), the whole text scanned (as a load does; a bare memchr pass over the same bytes
// shows how close that comes to reading the text once); and in the main window on the
// 200,000-line source (about 6 MB): a key and an Enter at its end, until painted and the
// update is done.

#include "GeneratedSource.h"
#include "QtBench.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "outline/QtOutline.h"
#include "document/QtCodeEditor.h"
#include "highlight/AsmTokenizer.h"
#include "outline/Completion.h"
#include "outline/Dialect.h"
#include "outline/LineSource.h"
#include "outline/StructureParser.h"
#include "outline/StructureUpdate.h"
#include "platform/MemoryRegistry.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vt;

const std::string& source()
{
    static const std::string text = GeneratedSource();
    return text;
}

// The text as lines, so that an edit costs what it costs the editor: one line changed.
class Lines final : public LineSource {
public:
    explicit Lines(std::string_view text)
    {
        ForEachLine(text, [this](std::string_view line) {
            lines.emplace_back(line);
            return true;
        });
    }
    int lineCount() const override { return int(lines.size()); }
    void readLines(int first, int count, const std::function<void(std::string_view)>& f) const override
    {
        for (int i = first; i < first + count; ++i)
            f(lines[std::size_t(i)]);
    }
    std::vector<std::string> lines;
};

// 100,000 lines in an assembler's own syntax, of blocks like GeneratedSource's: a macro, a
// structure, data, constants, a global procedure with local labels that calls the one before.
std::string DialectSource(Dialect dialect, int lines = kGeneratedLines)
{
    std::string text;
    int n = 0;
    auto line = [&](const std::string& s) {
        if (n < lines) {
            text += s;
            text += "\n";
            ++n;
        }
    };
    for (int block = 0; n < lines; ++block) {
        const std::string b = std::to_string(block);
        const std::string before = std::to_string(block ? block - 1 : 0);
        switch (dialect) {
        case Dialect::Gas:
            line("# ---- block " + b + " ------------------------------------------");
            line("        .macro  print" + b + " msg");
            line("        leaq    \\msg(%rip), %rsi");
            line("        .endm");
            line("        .set    LEN" + b + ", 80      /* a constant */");
            line("msg" + b + ":   .ascii  \"Hello: world # not a comment\"");
            line("table" + b + ": .long   1, 2, 3, 4, 5, 6, 7, 8");
            line("        .globl  proc" + b);
            line("        .type   proc" + b + ", @function");
            line("proc" + b + ":");
            line("        pushq   %rbp");
            line("        movq    %rsp, %rbp            # frame of the caller");
            line(".Lloop" + b + ":");
            line("        addw    $0xFF, %ax            # low byte set");
            line("        cmpl    $LEN" + b + ", %eax");
            line("        jne     .Lloop" + b);
            line("        call    proc" + before);
            line("        popq    %rbp");
            line("        ret");
            line("");
            break;
        case Dialect::Fasm:
            line("; ---- block " + b + " ------------------------------------------");
            line("macro print" + b + " msg");
            line("{");
            line("        mov     rsi, msg");
            line("}");
            line("struc point" + b + " {");
            line("  .x dw ?");
            line("  .y dw ?");
            line("}");
            line("LEN" + b + " = 80");
            line("msg" + b + "    db 'Hello: world ; not a comment', 0Dh, 0Ah");
            line("table" + b + "  dd 1, 2, 3, 4, 5, 6, 7, 8");
            line("proc" + b + ":");
            line("        push    rbp");
            line(".loop:");
            line("        add     ax, 0FFh              ; low byte set");
            line("        cmp     eax, LEN" + b);
            line("        jne     .loop");
            line("        call    proc" + before);
            line("        pop     rbp");
            line("        ret");
            line("");
            break;
        default:
            line("; ---- block " + b + " ------------------------------------------");
            line("%macro print" + b + " 1");
            line("        mov     rsi, %1");
            line("%endmacro");
            line("struc point" + b);
            line("  .x    resw 1");
            line("  .y    resw 1");
            line("endstruc");
            line("LEN" + b + "  equ 80");
            line("msg" + b + "    db 'Hello: world ; not a comment', 0Dh, 0Ah");
            line("table" + b + "  dd 1, 2, 3, 4, 5, 6, 7, 8");
            line("        global  proc" + b);
            line("proc" + b + ":");
            line("        push    rbp");
            line(".loop:");
            line("        add     ax, 0FFh              ; low byte set");
            line("        cmp     eax, LEN" + b);
            line("        jne     .loop");
            line("        call    proc" + before);
            line("        pop     rbp");
            line("        ret");
            line("");
            break;
        }
    }
    return text;
}

// In each dialect (the argument: 1 NASM, 2 GNU as, 3 FASM): a digit typed inside an
// instruction in the middle of the text ("0FFh" or "$0xFF"), or taken back, changes no item;
// typed into the name a call reaches (on the line "call procN"), it makes one label a
// procedure no more, or again, and the labels and procedures are sorted again from every
// line's items; and the whole text scanned (as a load does).
void DialectEdit(benchmark::State& state, const char* lineHolds, const char* typeAfter, bool changesItems)
{
    const auto dialect = static_cast<Dialect>(state.range(0));
    const std::string source = DialectSource(dialect);
    Lines text(source);
    const auto line = std::size_t(std::find_if(text.lines.begin() + long(text.lines.size() / 2), text.lines.end(),
                                               [&](const std::string& l) { return l.find(lineHolds) != std::string::npos; })
                                   - text.lines.begin());
    const std::size_t at = text.lines[line].find(typeAfter) + std::strlen(typeAfter);
    StructureUpdate update(RulesFor(dialect));
    update.update(source);
    bool inserted = false;
    for (auto _ : state) {
        if (inserted)
            text.lines[line].erase(at, 1);
        else
            text.lines[line].insert(at, 1, '1');
        inserted = !inserted;
        ChangedLines changed;
        changed.note(int(line), int(line), text.lineCount());
        const TreeAction action = update.update(text, changed);
        if (!changesItems && action != TreeAction::Keep)
            state.SkipWithError("an edit inside an instruction changed the tree");
    }
    state.SetLabel(std::string(DialectName(dialect)));
}

void BM_DialectOneCharacterEdit(benchmark::State& state)
{
    DialectEdit(state, state.range(0) == int(Dialect::Gas) ? "$0xFF" : "0FFh",
                state.range(0) == int(Dialect::Gas) ? "$0x" : "0", false);
}
BENCHMARK(BM_DialectOneCharacterEdit)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_DialectEditOfACall(benchmark::State& state) { DialectEdit(state, "call    proc", "call    proc", true); }
BENCHMARK(BM_DialectEditOfACall)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_DialectWholeText(benchmark::State& state)
{
    const auto dialect = static_cast<Dialect>(state.range(0));
    std::string text = DialectSource(dialect);
    StructureUpdate update(RulesFor(dialect));
    for (auto _ : state)
        benchmark::DoNotOptimize(update.update(text));
    state.SetLabel(std::string(DialectName(dialect)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DialectWholeText)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// "add     ax, 0FFh" in the middle of the text: typing a digit there changes no item. Each
// iteration types it or takes it back.
void BM_StructureUpdateAfterOneCharacterEdit(benchmark::State& state)
{
    Lines text(source());
    const auto line = std::size_t(std::find_if(text.lines.begin() + long(text.lines.size() / 2), text.lines.end(),
                                               [](const std::string& l) { return l.find("0FFh") != std::string::npos; })
                                   - text.lines.begin());
    const std::size_t at = text.lines[line].find("0FFh");
    StructureUpdate update;
    update.update(source());
    bool inserted = false;
    for (auto _ : state) {
        if (inserted)
            text.lines[line].erase(at, 1);
        else
            text.lines[line].insert(at, 1, '1');
        inserted = !inserted;
        ChangedLines changed;
        changed.note(int(line), int(line), text.lineCount());
        if (update.update(text, changed) != TreeAction::Keep)
            state.SkipWithError("an edit inside an instruction changed the tree");
    }
}
BENCHMARK(BM_StructureUpdateAfterOneCharacterEdit)->Unit(benchmark::kMicrosecond);

// Enter there and Backspace, in turns: every item below moves a line (a line inserted or
// deleted in the middle of 100,000).
void BM_StructureUpdateAfterEnterInTheMiddle(benchmark::State& state)
{
    Lines text(source());
    const std::size_t line = text.lines.size() / 2;
    StructureUpdate update;
    update.update(source());
    bool split = false;
    for (auto _ : state) {
        ChangedLines changed;
        changed.note(int(line), split ? int(line) + 1 : int(line), text.lineCount());
        // The bench's own lines move too: not timed.
        state.PauseTiming();
        if (split)
            text.lines.erase(text.lines.begin() + long(line) + 1);
        else
            text.lines.insert(text.lines.begin() + long(line) + 1, std::string());
        state.ResumeTiming();
        split = !split;
        benchmark::DoNotOptimize(update.update(text, changed));
    }
}
BENCHMARK(BM_StructureUpdateAfterEnterInTheMiddle)->Unit(benchmark::kMicrosecond);

// What every edit cost before the scan was kept line by line, and what a load costs now: the
// whole text scanned, as lines, and compared with the scan before.
void BM_StructureUpdateOfTheWholeText(benchmark::State& state)
{
    std::string text = source();
    const std::size_t at = text.find("0FFh", text.size() / 2);
    StructureUpdate update;
    update.update(text);
    bool inserted = false;
    for (auto _ : state) {
        if (inserted)
            text.erase(at, 1);
        else
            text.insert(at, 1, '1');
        inserted = !inserted;
        if (update.update(text) != TreeAction::Keep)
            state.SkipWithError("an edit inside an instruction changed the tree");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StructureUpdateOfTheWholeText)->Unit(benchmark::kMicrosecond);

void BM_ParseStructure(benchmark::State& state)
{
    const std::string& text = source();
    StructureTables tables;
    for (auto _ : state) {
        ParseStructure(text, tables);
        benchmark::DoNotOptimize(tables[Category::Labels].count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["lines"] = kGeneratedLines;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseStructure)->Unit(benchmark::kMicrosecond);

// The words for two letters typed, over the tables of the whole generated source (every
// category as full as the source fills it) in NASM: Arg 0 "mo" (mnemonics), Arg 1 "lo" (the
// source's labels), Arg 2 Ctrl+Space with no letter (everything, sorted, the best 200 kept).
void BM_OfferCompletions(benchmark::State& state)
{
    StructureTables tables;
    ParseStructure(source(), RulesFor(Dialect::Nasm), tables);
    const char* lines[] = {"  mo", "  lo", "  "};
    const std::string line = lines[state.range(0)];
    const CompletionTrigger trigger = state.range(0) == 2 ? CompletionTrigger::Asked : CompletionTrigger::Typed;
    int names = 0;
    for (Category c : kCategories)
        names += tables[c].count();
    state.counters["names"] = names;
    for (auto _ : state) {
        const CompletionOffer offer = OfferCompletions(line, '\0', tables, Dialect::Nasm, trigger);
        benchmark::DoNotOptimize(offer.words.size());
    }
}
BENCHMARK(BM_OfferCompletions)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_TokenizeScreenful(benchmark::State& state)
{
    // The 60 lines a window shows, from the middle of the text.
    const std::string& text = source();
    std::vector<std::string_view> lines;
    std::size_t p = text.find("\r\n", text.size() / 2) + 2;
    while (lines.size() < 60) {
        const std::size_t e = text.find("\r\n", p);
        lines.push_back(std::string_view(text).substr(p, e - p));
        p = e + 2;
    }
    std::size_t bytes = 0;
    for (auto l : lines)
        bytes += l.size();
    for (auto _ : state) {
        unsigned styles = 0;
        for (std::string_view l : lines)
            ForEachToken(l, [&](const Token& t) { styles += static_cast<unsigned>(t.kind) + 1; });
        benchmark::DoNotOptimize(styles);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TokenizeScreenful)->Unit(benchmark::kMicrosecond);

void BM_MemchrSemicolons(benchmark::State& state)
{
    const std::string& text = source();
    for (auto _ : state) {
        std::size_t found = 0;
        const char* p = text.data();
        const char* const end = p + text.size();
        while (const void* hit = std::memchr(p, ';', static_cast<std::size_t>(end - p))) {
            ++found;
            p = static_cast<const char*>(hit) + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MemchrSemicolons)->Unit(benchmark::kMicrosecond);

// The main window with the 200,000-line source open and styled, the caret inside the last
// "add ax, 0FFh" of the text (27 lines before its end), after the "0".
struct BigWindow {
    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::string path = temp / "big.asm";
    std::unique_ptr<TfrmMain> window;
    QtCodeEditor* editor = nullptr;

    BigWindow()
    {
        const std::string text = GeneratedSource(kBigSourceLines);
        test::writeBytes(path, text);
        window = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        window->show();
        QCoreApplication::processEvents();
        window->document().OpenSourceFile(FileDialog::Skip, path);
        editor = window->editor();
        QElapsedTimer waited;
        waited.start();
        while (!editor->styledToEnd() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const std::size_t at = text.rfind("0FFh");
        const int line = int(std::count(text.begin(), text.begin() + long(at), '\n'));
        const int column = int(at - text.rfind('\n', at) - 1);
        editor->setCursorPosition(line, column + 1);
        settle();
    }

    // The key as the keyboard sends it, until the editor has painted and the structure update
    // it asked for is done; in seconds.
    double key(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QElapsedTimer timer;
        bool painted = false;
        const auto watch = QObject::connect(editor, &QtCodeEditor::painted, [&] { painted = true; });
        timer.start();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        while (!painted || window->outline().updatePending())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        QObject::disconnect(watch);
        return seconds;
    }

    void settle()
    {
        bench::waitForPaint(editor->viewport());
        window->outline().update();
        QCoreApplication::processEvents();
    }
};

// A digit typed inside the instruction ("0FFh" becomes "01FFh"): no item changes. Undo, untimed,
// puts the text back.
void BM_KeyInsideAnInstructionAtTheEnd(benchmark::State& state)
{
    BigWindow w;
    for (auto _ : state) {
        state.SetIterationTime(w.key(Qt::Key_1, "1"));
        w.editor->undo();
        w.settle();
    }
}
BENCHMARK(BM_KeyInsideAnInstructionAtTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Enter inside that instruction: one more line, items below it move down a line.
void BM_EnterAtTheEnd(benchmark::State& state)
{
    BigWindow w;
    for (auto _ : state) {
        state.SetIterationTime(w.key(Qt::Key_Return, "\r"));
        w.editor->undo();
        w.settle();
    }
}
BENCHMARK(BM_EnterAtTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The second letter of a word typed on a new line at the end of the source: the completion
// list opens under the caret (the tree's names, then the dialect's words). The list closed and
// Backspace take it back, untimed.
void BM_KeyThatOpensTheCompletionListAtTheEnd(benchmark::State& state)
{
    BigWindow w;
    w.editor->setCursorPosition(w.editor->lineCount() - 1, 0);
    w.key(Qt::Key_M, "m");
    for (auto _ : state) {
        state.SetIterationTime(w.key(Qt::Key_O, "o"));
        if (!w.editor->completionsShown())
            state.SkipWithError("no completion list");
        w.editor->closeCompletions();
        w.key(Qt::Key_Backspace, "\b");
        w.settle();
    }
}
BENCHMARK(BM_KeyThatOpensTheCompletionListAtTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
