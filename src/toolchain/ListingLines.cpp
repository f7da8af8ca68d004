/*
 * Moves a listing's entries from the lines of the expanded text to the editor's lines, marking
 * those that came from an expanded block.
 */
#include "toolchain/ListingLines.h"

#include "outline/LineSource.h"

namespace vt {

namespace {

// The written text's lines (without their breaks), from 1; filled only when needed.
std::vector<std::string_view> writtenLines(std::string_view text)
{
    // Index 0 is a placeholder, so lines[n] is line n.
    std::vector<std::string_view> lines{std::string_view()};
    ForEachLine(text, [&lines](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

} // namespace

Listing ListingOnEditorLines(const Listing& listing, const std::vector<int>& origins, std::string_view written)
{
    // When each line maps to itself, no neighbours share an origin, so the text need not be split.
    bool identity = true;
    for (std::size_t i = 1; i < origins.size() && identity; ++i)
        identity = origins[i] == int(i);
    std::vector<std::string_view> lines;
    if (!identity)
        lines = writtenLines(written);
    std::vector<ListingEntry> entries;
    entries.reserve(listing.entries().size());
    for (const ListingEntry& e : listing.entries()) {
        if (e.line < 1 || std::size_t(e.line) >= origins.size())
            continue;
        ListingEntry moved = e;
        moved.line = origins[std::size_t(e.line)];
        const bool rolled = (std::size_t(e.line) > 1 && origins[std::size_t(e.line) - 1] == moved.line)
                            || (std::size_t(e.line) + 1 < origins.size() && origins[std::size_t(e.line) + 1] == moved.line);
        if (rolled) {
            ++moved.depth;
            if (moved.text.empty() && std::size_t(e.line) < lines.size())
                moved.text = std::string(lines[std::size_t(e.line)]);
        }
        entries.push_back(std::move(moved));
    }
    return Listing(listing.format(), std::move(entries));
}

} // namespace vt
