// The structure update runs after every keystroke on the whole text, and the highlighter
// styles each line the editor shows, so both must stay far below a frame on a large file.
// Measured on a generated 100,000-line source of about 3 MB; a bare memchr pass over the same
// bytes shows how close the scan comes to reading the text once.

#include "GeneratedSource.h"
#include "highlight/AsmTokenizer.h"
#include "outline/StructureParser.h"
#include "outline/StructureUpdate.h"

#include <benchmark/benchmark.h>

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
    state.counters["lines"] = kGeneratedLines;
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
