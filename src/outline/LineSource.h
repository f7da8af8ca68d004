#pragma once
// The lines that the structure scan reads: the editor's, or a text held in one piece.

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace vt {

class LineSource {
public:
    virtual ~LineSource() = default;

    // At least 1: an empty text is one empty line.
    virtual int lineCount() const = 0;
    // Calls f with lines first to first + count - 1 (from 0), each without its line break, in
    // order; a view is valid during its call.
    virtual void readLines(int first, int count, const std::function<void(std::string_view)>& f) const = 0;
};

// Calls f(std::string_view line) for each line of text, each without its line break, and
// returns the number of lines. Lines end with CR LF, LF or a lone CR, as in the editor, so a
// text has one line more than it has line breaks. f returns false to stop early.
template <class F> std::size_t ForEachLine(std::string_view text, F&& f)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // The next CR and the next LF are each kept, so every byte is searched once for each.
    const auto find = [end](const char* from, char c) {
        const void* hit = from < end ? std::memchr(from, c, static_cast<std::size_t>(end - from)) : nullptr;
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* nextCr = find(p, '\r');
    const char* nextLf = find(p, '\n');
    for (std::size_t n = 1;; ++n) {
        if (nextCr < p)
            nextCr = find(p, '\r');
        if (nextLf < p)
            nextLf = find(p, '\n');
        const char* eol = nextCr < nextLf ? nextCr : nextLf;
        if (!f(std::string_view(p, static_cast<std::size_t>(eol - p))) || eol == end)
            return n;
        p = eol + ((*eol == '\r' && eol + 1 < end && eol[1] == '\n') ? 2 : 1);
    }
}

// A text held in one piece; its lines are found once, when it is made.
class TextLines : public LineSource {
public:
    explicit TextLines(std::string_view text);

    int lineCount() const override { return static_cast<int>(lines_.size()); }
    void readLines(int first, int count, const std::function<void(std::string_view)>& f) const override;

private:
    std::vector<std::string_view> lines_;
};

} // namespace vt
