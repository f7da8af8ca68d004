/*
 * Implements LineBuffer over a vector of strings with 0-based line numbers, and counts the calls
 * to replaceLines so that a test can tell one edit from several or from none.
 */
#pragma once
// Editor lines held in a vector, for the line commands.

#include "document/LineBuffer.h"

#include <string>
#include <vector>

namespace vt::test {

class FakeLineBuffer : public LineBuffer {
public:
    explicit FakeLineBuffer(std::vector<std::string> lines)
        : lines_(std::move(lines))
    {
    }
    int lineCount() const override { return int(lines_.size()); }
    std::string line(int index) const override { return lines_.at(std::size_t(index)); }
    void replaceLines(int first, int count, const std::vector<std::string>& lines) override
    {
        ++changes;
        const auto at = lines_.begin() + first;
        // Invalidates at, so the insertion point is worked out again from first.
        lines_.erase(at, at + count);
        lines_.insert(lines_.begin() + first, lines.begin(), lines.end());
    }
    const std::vector<std::string>& lines() const { return lines_; }
    int changes = 0;

private:
    std::vector<std::string> lines_;
};

} // namespace vt::test
