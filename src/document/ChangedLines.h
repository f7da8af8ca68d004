#pragma once
// Which lines the edits since the last look touched, so that what follows the text (the
// structure scan) looks at those lines only. The editor notes each edit before it is made.

#include <algorithm>
#include <climits>

namespace vt {

struct ChangedLines {
    // Lines first to count - tail - 1 (from 0) of the text before the edits, count its lines,
    // became lines first to count' - tail - 1 of the text after them, count' its lines: the
    // lines above and the last tail lines are as they were. With whole, any line may differ.
    int first = INT_MAX;
    int tail = INT_MAX;
    bool whole = false;

    bool any() const { return whole || first != INT_MAX; }

    // An edit about to change lines from to to (from 0, both included) of a text of count
    // lines. An insertion changes the line it goes into, a deletion the lines it spans.
    void note(int from, int to, int count)
    {
        first = std::min(first, from);
        tail = std::min(tail, count - 1 - to);
    }
    void noteWhole() { whole = true; }
};

} // namespace vt
