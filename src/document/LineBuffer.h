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
    // The break that ends a line ("\r\n", "\n" or "\r"); empty for the last line.
    virtual std::string lineBreak(int index) const = 0;
    // Replaces count lines from first by the given lines (count 0 inserts), in one change.
    // So that the breaks of a file stay as they are, new line i ends with breaks[i] where it
    // is given, else with the break of old line i where the old lines have one after them
    // (i < count - 1), else with the buffer's own line break; the last new line ends as the
    // last old line did.
    virtual void replaceLines(int first, int count, const std::vector<std::string>& lines,
                              const std::vector<std::string>& breaks) = 0;
    void replaceLines(int first, int count, const std::vector<std::string>& lines)
    {
        replaceLines(first, count, lines, {});
    }
};

} // namespace vt
