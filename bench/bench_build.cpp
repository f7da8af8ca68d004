// The build's own work around the tools, and a hello-world build through the program
// against the same nasm and ld lines run from a shell script; and the build of a 6 MB source
// in the editor with rolled blocks, the write of its text and the put-back beside the tools.

#include "GeneratedSource.h"
#include "QtBench.h"

#include "document/Document.h"
#include "document/QtCodeEditor.h"

#include "toolchain/BuildSequence.h"
#include "toolchain/QtMessageList.h"
#include "document/SourceFile.h"
#include "localisation/MessageTexts.h"
#include "platform/PosixProcesses.h"
#include "platform/qt/QtChildWait.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"


#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace vt::bench {
namespace {

// The count in rdx must match the message: "hello" and the newline make 6 bytes. The second system
// call exits with status 0.
const char* const kHello =
    "section .data\nmsg: db \"hello\", 10\nsection .text\nglobal _start\n_start:\n"
    "  mov rax, 1\n  mov rdi, 1\n  lea rsi, [rel msg]\n  mov rdx, 6\n  syscall\n"
    "  mov rax, 60\n  xor rdi, rdi\n  syscall\n";

// Gives the builder its source from memory. A benchmark has to set both file and text before the
// first Build.
class Host : public BuildHost {
public:
    std::string file;
    std::string text;
    std::string sourceFileName() const override { return file; }
    void writeSource(const std::string& path) override { WriteSourceFile(path, text, Flush::Scratch); }
    void setBusy(bool) override {}
};

// Stands in for the tools: the assembler leaves its output and a log of 10,000 lines (every
// other one an error), the linker its program.
class InstantTools : public Processes {
public:
    std::string folder;
    std::string log;
    void produce(bool assembler)
    {
        std::ofstream(folder + (assembler ? "prog.o" : "prog")) << "x";
        if (assembler)
            std::ofstream(folder + "asm.log", std::ios::binary) << log;
    }
    bool runHiddenAndWait(const ShellLine& line) override
    {
        bool assembler = false;
        for (const auto& [name, value] : line.values)
            assembler = assembler || value.find("asm.log") != std::string::npos;
        produce(assembler);
        return true;
    }
    bool runDirectAndWait(const std::vector<std::string>&, const std::string& output, const std::string&) override
    {
        produce(output.find("asm.log") != std::string::npos);
        return true;
    }
    bool runShownAndWait(const ShellLine&, Console) override { return true; }
    bool startShown(const ShellLine&) override { return true; }
    void reset() override {}
};

TSlots scheme(const std::string& assembler, const std::string& linker)
{
    return test::NasmScheme(assembler, linker);
}

void BM_BuildOwnWork(benchmark::State& state)
{
    const bool filtered = state.range(0) != 0;
    test::TempFolder dir;
    const std::string folder = dir.path().string() + "/";
    InstantTools tools;
    tools.folder = folder;
    for (int i = 0; i < 10000; ++i)
        tools.log += i % 2 ? "prog.asm(" + std::to_string(i) + ") : error: symbol `x' not defined\n"
                           : "prog.asm(" + std::to_string(i) + ") : note: expanded from here\n";
    Host host;
    host.file = folder + "prog.asm";
    host.text = kHello;
    MessageLines list;
    QtMessageList messages(list);
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    LogFilter filter{filtered, {"*Warni", "*Error", "Fatal", "error"}};
    BuildOptions options;
    Builder builder({host, messages, tools, prompter, texts, filter, options, folder});
    const TSlots s = scheme("/usr/bin/true", "/usr/bin/true");
    for (auto _ : state) {
        builder.Build(&s);
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["lines"] = list.count();
}
BENCHMARK(BM_BuildOwnWork)->Arg(1)->Arg(0)->ArgName("filter")->Unit(benchmark::kMillisecond);

// Both in one benchmark so the machine's state is the same for each; the ratio is the
// program's time over the script's.
void BM_HelloProgramVersusScript(benchmark::State& state)
{
    test::TempFolder dir;
    const std::string folder = dir.path().string() + "/";
    std::ofstream(folder + "script.asm") << kHello;
    Host host;
    host.file = folder + "prog.asm";
    host.text = kHello;
    MessageLines list;
    QtMessageList messages(list);
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    LogFilter filter;
    BuildOptions options;
    QtChildWait wait;  // as the window waits
    PosixProcesses processes(wait);
    Builder builder({host, messages, processes, prompter, texts, filter, options, folder});
    const TSlots s = scheme("/usr/bin/nasm", "/usr/bin/ld");
    BlockingWait blocking;
    PosixProcesses plain(blocking);
    const std::string script = "cd '" + folder + "' && /usr/bin/nasm -f elf64 -Xvc script.asm -o script.o >asm2.log 2>&1 && "
                               "/usr/bin/ld script.o -o script >link2.log 2>&1";
    double program = 0;
    double shell = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        builder.Build(&s);
        auto t1 = std::chrono::steady_clock::now();
        plain.runHiddenAndWait(script);
        auto t2 = std::chrono::steady_clock::now();
        program += std::chrono::duration<double, std::milli>(t1 - t0).count();
        shell += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    if (list.count() < 2 || list.line(1).find("SUCCESSFULLY") == std::string::npos)
        state.SkipWithError("the build through the program failed");
    state.counters["program_ms"] = program / double(state.iterations());
    state.counters["script_ms"] = shell / double(state.iterations());
    state.counters["ratio"] = program / shell;
}
BENCHMARK(BM_HelloProgramVersusScript)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The real tools, timed.
class TimedProcesses : public Processes {
public:
    explicit TimedProcesses(Processes& real) : real_(real) {}
    double seconds = 0;
    bool runHiddenAndWait(const ShellLine& line) override
    {
        return timed([&] { return real_.runHiddenAndWait(line); });
    }
    bool runDirectAndWait(const std::vector<std::string>& argv, const std::string& output,
                          const std::string& folder) override
    {
        return timed([&] { return real_.runDirectAndWait(argv, output, folder); });
    }
    bool runShownAndWait(const ShellLine& line, Console console) override { return real_.runShownAndWait(line, console); }
    bool startShown(const ShellLine& line) override { return real_.startShown(line); }
    void reset() override { real_.reset(); }

private:
    template <class F> bool timed(F run)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return ok;
    }
    Processes& real_;
};

class QuietDocumentHost : public DocumentHost {
public:
    void setMainTitle(const std::string&) override {}
    void setApplicationTitle(const std::string&) override {}
    void recentFilesChanged() override {}
    void requestRebuild() override {}
    void runStructureUpdate() override {}
    void storeCurrentCompiler() override {}
    void lineEndsChanged() override {}
};

// The editor's text written for the build as the window does it: through the document, its
// rolled blocks expanded, without flushes.
class DocumentBuildHost : public BuildHost {
public:
    explicit DocumentBuildHost(Document& document) : document_(document) {}
    double writeSeconds = 0;
    std::string sourceFileName() const override { return document_.fileName(); }
    void writeSource(const std::string& path) override
    {
        const auto t0 = std::chrono::steady_clock::now();
        document_.WriteSourceFile(path, Flush::Scratch);
        writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    void setBusy(bool) override {}

private:
    Document& document_;
};

// A 6 MB source of data tables (nasm syntax) in the editor, with 1,000 marker lines of rolled
// blocks of five lines each, built with the real nasm and ld. The build's own work (the time
// of the build less that of the tools: the editor's text with its blocks expanded written
// under the file's name while the file waits aside, the file put back, the logs read) beside
// the time the tools took.
void BM_BuildBigSourceWithRolledBlocks(benchmark::State& state)
{
    test::TempFolder dir;
    const std::string folder = dir.path().string() + "/";
    const std::string path = folder + "tables.asm";
    std::string data = DataTableSource(6'000'000);
    data = "section .text\nglobal _start\n_start:\n  mov rax, 60\n  xor rdi, rdi\n  syscall\nsection .data\n"
           + data.substr(data.find("table_0:"));
    data.resize(data.rfind("        call"));
    test::writeBytes(path, data);

    QtCodeEditor editor;
    test::ScriptedPrompter prompter;
    QuietDocumentHost documentHost;
    MessageTexts texts;
    Document document(editor, prompter, documentHost, texts, folder, "v");
    document.OpenSourceFile(FileDialog::Skip, path);
    // Every hundredth table line stands for a rolled block; the file keeps the lines themselves.
    std::string text;
    int markers = 0;
    std::size_t from = 0;
    for (int line = 0; from < data.size(); ++line) {
        const std::size_t end = std::min(data.find('\n', from), data.size());
        if (line > 10 && line % 100 == 0 && markers < 1000) {
            const std::string name = "rows_" + std::to_string(markers++);
            text += document.rolledBlocks().roll(name, {"    db 1,2,3,4", "    db 5,6,7,8", "    ; ^not a marker^",
                                                        "    db 9", "    dw 10"}, {"\n", "\n", "\n", "\n"});
        } else {
            text.append(data, from, end - from);
        }
        if (end < data.size())
            text += '\n';
        from = end + 1;
    }
    editor.replaceDocument(text);
    if (markers != 1000)
        state.SkipWithError("fewer than 1,000 markers");

    DocumentBuildHost host(document);
    MessageLines list;
    QtMessageList messages(list);
    LogFilter filter;
    BuildOptions options;
    QtChildWait wait;
    PosixProcesses processes(wait);
    TimedProcesses tools(processes);
    Builder builder({host, messages, tools, prompter, texts, filter, options, folder});
    const TSlots s = scheme("/usr/bin/nasm", "/usr/bin/ld");
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        builder.Build(&s);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (list.count() < 2 || list.line(1).find("SUCCESSFULLY") == std::string::npos)
        state.SkipWithError("the build failed");
    if (test::readBytes(path) != data)
        state.SkipWithError("the file was not put back");
    const double n = double(state.iterations());
    state.counters["tools_ms"] = tools.seconds * 1e3 / n;
    state.counters["own_ms"] = (total - tools.seconds) * 1e3 / n;
    state.counters["write_ms"] = host.writeSeconds * 1e3 / n;
    char label[64];
    std::snprintf(label, sizeof label, "%.1f MB in the editor, %d markers", double(editor.documentView().size()) / 1e6, markers);
    state.SetLabel(label);
}
BENCHMARK(BM_BuildBigSourceWithRolledBlocks)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
