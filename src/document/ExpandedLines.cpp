#include "document/ExpandedLines.h"

#include "document/RolledBlocks.h"

#include <stdexcept>

namespace vt {

namespace {

// The lines of a text: one more than its breaks.
std::size_t linesOf(std::string_view text)
{
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

} // namespace

std::vector<int> ExpandedLineOrigins(const RolledBlocks& blocks, std::string_view text)
{
    std::vector<int> origins{0};
    const bool expands = blocks.mayExpand(text);
    int line = 1;
    std::size_t from = 0;
    try {
        while (true) {
            std::size_t end = from;
            while (end < text.size() && text[end] != '\r' && text[end] != '\n')
                ++end;
            // A marker never spans a line break (a block's name holds none), so each line
            // expands on its own to the lines it stands for.
            const std::string_view own = text.substr(from, end - from);
            const std::size_t count = expands && blocks.mayExpand(own) ? linesOf(blocks.expand(own)) : 1;
            origins.insert(origins.end(), count, line);
            if (end == text.size())
                break;
            from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            ++line;
        }
    } catch (const std::length_error&) {
        origins.assign(1, 0);
        for (int l = 1; l <= int(linesOf(text)); ++l)
            origins.push_back(l);
    }
    return origins;
}

} // namespace vt
