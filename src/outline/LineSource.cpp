/*
 * Splits the text into line views once and serves ranges of them; the text must outlive the
 * object, whose views point into it.
 */
#include "outline/LineSource.h"

namespace vt {

TextLines::TextLines(std::string_view text)
{
    ForEachLine(text, [this](std::string_view line) {
        lines_.push_back(line);
        return true;
    });
}

void TextLines::readLines(int first, int count, const std::function<void(std::string_view)>& f) const
{
    for (int i = first; i < first + count; ++i)
        f(lines_.at(static_cast<std::size_t>(i)));
}

} // namespace vt
