// Rolled-block expansion (RolledBlocks::expand), what every written file goes through.
// The input is the text to expand, then blocks to roll: fields 0xFF apart, a name and its
// lines (LF apart) in turn. Checks: a refused name is never rolled; a block rolled reads back
// through its marker; the expansion never exceeds its limit (std::length_error instead),
// and a text without a marker of a rolled block is written as it is.
#include "FuzzCheck.h"
#include "document/RolledBlocks.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace vt;

namespace {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (;;) {
        lines.emplace_back(fuzz::nextPart(text, '\n'));
        if (text.empty())
            return lines;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest = fuzz::text(data, size);
    const std::string_view text = fuzz::nextPart(rest, '\xFF');
    RolledBlocks blocks;
    while (!rest.empty()) {
        const std::string name(fuzz::nextPart(rest, '\xFF'));
        const std::vector<std::string> lines = splitLines(fuzz::nextPart(rest, '\xFF'));
        if (name.empty())
            continue;
        const auto refusal = blocks.check(name, lines);
        if (refusal) {
            FUZZ_CHECK(blocks.full() || name.size() > RolledBlocks::kMaxName
                       || name.find('^') != std::string::npos || blocks.contains(name)
                       || *refusal == RolledBlocks::Refusal::OwnMarker
                       || *refusal == RolledBlocks::Refusal::MarkerInLines);
            continue;
        }
        const std::string marker = blocks.roll(name, lines);
        FUZZ_CHECK(marker == "^" + name + "^");
        FUZZ_CHECK(blocks.contains(name));
        // Unrolling the marker gives the lines back (on a copy: the block stays rolled).
        RolledBlocks copy = blocks;
        const auto back = copy.unroll(marker);
        FUZZ_CHECK(back.has_value());
        bool plain = true;
        for (const auto& line : lines)
            plain = plain && line.find('\r') == std::string::npos;
        if (plain)
            FUZZ_CHECK(*back == lines || (lines == std::vector<std::string>{""} && back->empty()));
        FUZZ_CHECK(!copy.contains(name));
    }

    // Limits small enough that blocks holding markers of one another reach them.
    for (const std::size_t limit : {std::size_t(256), std::size_t(1) << 16}) {
        try {
            const std::string out = blocks.expand(text, limit);
            FUZZ_CHECK(out.size() <= std::max(limit, text.size()));
            if (blocks.blocks().empty() || text.find('^') == std::string_view::npos)
                FUZZ_CHECK(out == text);
        } catch (const std::length_error&) {
        }
    }
    return 0;
}
