/*
 * Adds or removes a leading ";" on a range of lines. Both commands run through changeLines, which
 * collects the whole range and writes it back as a single replacement.
 */
#include "document/LineComments.h"

#include <algorithm>

namespace vt {

std::string commentedLine(std::string_view line)
{
    std::string out;
    out.reserve(line.size() + 1);
    out += ';';
    out += line;
    return out;
}

std::optional<std::string> uncommentedLine(std::string_view line)
{
    // The cast matters: where char is signed, bytes from 128 up would be negative and pass for
    // blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto first = std::find_if_not(line.begin(), line.end(), blank);
    if (first == line.end() || *first != ';')
        return std::nullopt;
    std::string out(line);
    out.erase(std::size_t(first - line.begin()), 1);
    return out;
}

namespace {

template <class Change> void changeLines(LineBuffer& lines, LineRange range, Change change)
{
    // The range is cut to the existing lines; if nothing remains, nothing is written.
    const int first = std::max(range.first, 0);
    const int last = std::min(range.last, lines.lineCount() - 1);
    if (first > last)
        return;
    std::vector<std::string> changed;
    changed.reserve(std::size_t(last - first + 1));
    bool any = false;
    for (int i = first; i <= last; ++i) {
        std::string line = lines.line(i);
        // A line without a result is kept as it is, so the block written back has as many lines as
        // it replaces.
        if (auto next = change(line)) {
            line = std::move(*next);
            any = true;
        }
        changed.push_back(std::move(line));
    }
    // Without a changed line the buffer is left alone, so uncommenting plain lines makes no edit.
    if (any)
        lines.replaceLines(first, last - first + 1, changed);
}

} // namespace

void commentLines(LineBuffer& lines, LineRange range)
{
    changeLines(lines, range, [](const std::string& line) { return std::optional(commentedLine(line)); });
}

void uncommentLines(LineBuffer& lines, LineRange range)
{
    changeLines(lines, range, [](const std::string& line) { return uncommentedLine(line); });
}

} // namespace vt
