// The structure update runs after every keystroke on the whole text, and the highlighter
// styles each line the editor shows, so both must stay far below a frame on a large file.
// Measured on a generated 100,000-line source of about 3 MB; a bare memchr pass over the same
// bytes shows how close the scan comes to reading the text once.

#include "highlight/AsmTokenizer.h"
#include "outline/StructureParser.h"
#include "outline/StructureUpdate.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vt;

constexpr int kLines = 100000;

// A source of kLines lines built from blocks that hold what a real program holds: macros,
// structures, data, procedures with labels, instructions and comments.
std::string generatedSource()
{
    std::string text;
    text.reserve(3'300'000);
    int n = 0;
    auto line = [&](const std::string& s) {
        if (n < kLines) {
            text += s;
            text += "\r\n";
            ++n;
        }
    };
    for (int block = 0; n < kLines; ++block) {
        const std::string b = std::to_string(block);
        line("; ---- block " + b + " ------------------------------------------");
        line("print" + b + " MACRO msg");
        line("        mov     dx, offset msg");
        line("        mov     ah, 09h");
        line("        int     21h                   ; DOS: print string");
        line("        ENDM");
        line("point" + b + " STRUC");
        line("x" + b + "      dw ?");
        line("y" + b + "      dw ?");
        line("point" + b + " ENDS");
        line("msg" + b + "    db 'Hello: world ; not a comment', 0Dh, 0Ah, '$'");
        line("table" + b + "  dd 1, 2, 3, 4, 5, 6, 7, 8");
        line("count" + b + "  DWORD 0");
        line("proc" + b + " PROC near");
        line("        push    bp");
        line("        mov     bp, sp                ; frame of the caller");
        line("        push    dword ptr [bp+8]      ; saved for later");
        line("loop" + b + ":");
        line("        mov     ax, word ptr es:[bx+si]");
        line("        add     ax, 0FFh              ; low byte set");
        line("        cmp     ax, count" + b);
        line("        jne     loop" + b);
        line("        vfmadd231ps ymm0, ymm1, ymm2");
        line("        pop     bp                    ; frame restored");
        line("        ret");
        line("proc" + b + " ENDP");
        line("");
    }
    return text;
}

const std::string& source()
{
    static const std::string text = generatedSource();
    return text;
}

void BM_StructureUpdateAfterOneCharacterEdit(benchmark::State& state)
{
    std::string text = source();
    // "add     ax, 0FFh" in the middle of the text: typing a digit there changes no item.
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
            state.SkipWithError("an edit inside an instruction rebuilt the tree");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StructureUpdateAfterOneCharacterEdit)->Unit(benchmark::kMicrosecond);

void BM_ParseStructure(benchmark::State& state)
{
    const std::string& text = source();
    StructureTables tables;
    for (auto _ : state) {
        ParseStructure(text, tables);
        benchmark::DoNotOptimize(tables[Category::Labels].count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["lines"] = kLines;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseStructure)->Unit(benchmark::kMicrosecond);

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

} // namespace

BENCHMARK_MAIN();
