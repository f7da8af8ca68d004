// The build's own work around the tools, and a hello-world build through the program
// against the same nasm and ld lines run from a shell script.

#include "QtBench.h"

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

#include <fstream>

namespace vt::bench {
namespace {

const char* const kHello =
    "section .data\nmsg: db \"hello\", 10\nsection .text\nglobal _start\n_start:\n"
    "  mov rax, 1\n  mov rdi, 1\n  lea rsi, [rel msg]\n  mov rdx, 6\n  syscall\n"
    "  mov rax, 60\n  xor rdi, rdi\n  syscall\n";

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
    bool runDirectAndWait(const std::vector<std::string>&, const std::string& output) override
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

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv); }
