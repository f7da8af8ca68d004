// The structure scan behind the object tree (ParseStructure), over any source bytes.
// Checks: every table keeps its 3000 items, in line order, each on a line that exists; a
// name is one word; a variable's kind is one of the five; a scan of the same text again
// gives the same tables.
#include "FuzzCheck.h"
#include "outline/StructureParser.h"

#include <cstdint>

using namespace vt;

namespace {

// Lines as the scan counts them: CR LF, LF or a lone CR ends one.
std::int32_t lineCount(std::string_view text)
{
    std::int32_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::text(data, size);
    // The tables live as long as the object tree's do: each scan refills them, over the
    // stale entries of the scan before.
    static StructureTables tables;
    static StructureTables again;
    ParseStructure(text, tables);
    const std::int32_t lines = lineCount(text);
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryTable& table = tables[static_cast<Category>(c)];
        FUZZ_CHECK(table.count() >= 0 && table.count() <= CategoryTable::kCapacity);
        std::int32_t previous = 1;
        for (int i = 1; i <= table.count(); ++i) {
            const strct& item = table.entry(i);
            FUZZ_CHECK(item.Line >= previous && item.Line <= lines);
            previous = item.Line;
            FUZZ_CHECK(!item.Name.empty());
            FUZZ_CHECK(item.Name.find_first_of(" \t\r\n") == std::string::npos);
            if (static_cast<Category>(c) == Category::Variables) {
                const std::string& k = item.Kind;
                FUZZ_CHECK(k == "db" || k == "dw" || k == "dd" || k == "dq" || k == "dt");
            }
        }
    }
    // A scan into tables that held another text gives the same.
    ParseStructure(text, again);
    FUZZ_CHECK(AllStructuresEqual(again, tables));
    return 0;
}
