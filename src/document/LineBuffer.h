#pragma once
// The editor's lines as the line commands (comments, rolled blocks) read and write them.
// Lines are numbered from 0 here and hold no line break.

#include <string>
#include <vector>

namespace vt {

// The lines from first to last, both included: the lines a selection touches, from the line
// of its start to the line of its end whatever the columns (a selection ending at the start
// of a line includes that line); the caret's line without a selection.
struct LineRange {
    int first = 0;
    int last = 0;
};

class LineBuffer {
public:
    virtual ~LineBuffer() = default;
    virtual int lineCount() const = 0;
    virtual std::string line(int index) const = 0;
    // Replaces count lines from first by the given lines (count 0 inserts), in one change.
    virtual void replaceLines(int first, int count, const std::vector<std::string>& lines) = 0;
};

} // namespace vt
