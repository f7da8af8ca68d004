// The checks while typing with the real assemblers: from the start of a check (the copy
// written, the assembler started under its limits) to its result, on each shipped template
// with an error typed in, and on a big source, which is why the pause grows with the time
// the last check took.

#include "localisation/MessageTexts.h"
#include "platform/PosixLimitedChild.h"
#include "platform/PrivateFolder.h"
#include "support/TempFolder.h"
#include "toolchain/BackgroundCheck.h"
#include "toolchain/Presets.h"

#include <benchmark/benchmark.h>

#include <poll.h>

namespace vt::bench {
namespace {

struct Row {
    const char* preset;
    const char* mask;
    const char* error;  // appended as the template's last line
};

const Row kRows[] = {
    {"nasm-x86-64.ini", "NASM x86-64 Linux.msk", "        mov     eax, ["},
    {"nasm-x86-32.ini", "NASM 32-bit Linux.msk", "        movx    eax, 1"},
    {"yasm-x86-64.ini", "NASM x86-64 Linux.msk", "        mov     eax, ["},
    {"gas-x86-64.ini", "GNU as x86-64 Linux.msk", "        movl    %eax"},
    {"fasm-x86-64.ini", "FASM x86-64 Linux.msk", "        mov     eax, ["},
};

std::string shipped(const std::string& path) { return std::string(VELTRANO_SOURCE_DIR) + "/" + path; }

// One check driven as the window drives it; the result's outcome.
CheckOutcome runCheck(BackgroundCheck& check, const TSlots& scheme, const std::string& file, const std::string& text,
                      const std::string& program)
{
    if (!check.start({&scheme, file, program, 100000}, [&](const std::string& path) { test::writeBytes(path, text); }))
        return check.result().outcome;
    while (!check.advance()) {
        pollfd p{check.outputFd(), POLLIN, 0};
        if (::poll(&p, p.fd >= 0 ? 1 : 0, p.fd >= 0 ? 100 : 1) == 0 && p.fd >= 0)
            continue;
    }
    return check.result().outcome;
}

void BM_CheckOfATemplate(benchmark::State& state)
{
    const Row& row = kRows[state.range(0)];
    const TSlots scheme = ReadPreset(shipped(std::string("presets/") + row.preset))->scheme;
    const std::string text = test::readBytes(shipped(std::string("masks/") + row.mask)) + row.error + "\r\n";
    test::TempFolder docs;
    PrivateFolder folder("veltrano-check-bench-");
    PosixLimitedChild child;
    const MessageTexts texts;
    BackgroundCheck check(child, folder, texts);
    for (auto _ : state)
        if (runCheck(check, scheme, docs / "hello.asm", text, docs / "program/") != CheckOutcome::Done
            || check.result().errors != 1)
            state.SkipWithError("the check did not find the error");
    state.SetLabel(row.preset);
}
BENCHMARK(BM_CheckOfATemplate)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// 200,000 lines of NASM (about 10 MB) with one error at the end.
void BM_CheckOfABigSource(benchmark::State& state)
{
    std::string text = "section .text\nglobal _start\n_start:\n";
    for (int i = 0; i < 200000; ++i)
        text += "lbl" + std::to_string(i) + ": mov eax, " + std::to_string(i) + " ; the line's number as data\n";
    text += "mov eax, [\n";
    const TSlots scheme = ReadPreset(shipped("presets/nasm-x86-64.ini"))->scheme;
    test::TempFolder docs;
    PrivateFolder folder("veltrano-check-bench-");
    PosixLimitedChild child;
    const MessageTexts texts;
    BackgroundCheck check(child, folder, texts);
    for (auto _ : state)
        if (runCheck(check, scheme, docs / "big.asm", text, docs / "program/") != CheckOutcome::Done)
            state.SkipWithError("the check did not end");
    state.counters["pause_ms"] = CheckPause(700, check.result().elapsedMs);
}
BENCHMARK(BM_CheckOfABigSource)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vt::bench

BENCHMARK_MAIN();
