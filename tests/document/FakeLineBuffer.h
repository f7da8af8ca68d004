#pragma once
// Editor lines held in a vector with the break after each, for the line commands. Its own
// line break (for breaks it makes) is LF; lines given without breaks end with CR LF.

#include "document/LineBuffer.h"

#include <string>
#include <vector>

namespace vt::test {

class FakeLineBuffer : public LineBuffer {
public:
    explicit FakeLineBuffer(std::vector<std::string> lines)
        : lines_(std::move(lines)), breaks_(lines_.size(), "\r\n")
    {
        fixLastBreak();
    }
    // The lines of a text split at CR LF, CR or LF, each break kept.
    static FakeLineBuffer fromText(const std::string& text)
    {
        FakeLineBuffer buffer({});
        buffer.lines_.clear();
        buffer.breaks_.clear();
        std::size_t from = 0;
        for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos; at = text.find_first_of("\r\n", from)) {
            const std::size_t length = text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
            buffer.lines_.push_back(text.substr(from, at - from));
            buffer.breaks_.push_back(text.substr(at, length));
            from = at + length;
        }
        buffer.lines_.push_back(text.substr(from));
        buffer.breaks_.emplace_back();
        return buffer;
    }

    int lineCount() const override { return int(lines_.size()); }
    std::string line(int index) const override { return lines_.at(std::size_t(index)); }
    std::string lineBreak(int index) const override { return breaks_.at(std::size_t(index)); }
    using LineBuffer::replaceLines;
    void replaceLines(int first, int count, const std::vector<std::string>& lines,
                      const std::vector<std::string>& breaks) override
    {
        ++changes;
        std::vector<std::string> ends;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 < lines.size())
                ends.push_back(i < breaks.size()      ? breaks[i]
                               : int(i) < count - 1 ? breaks_.at(std::size_t(first) + i)
                                                    : kOwnBreak);
            else
                ends.push_back(count > 0 ? breaks_.at(std::size_t(first + count - 1)) : kOwnBreak);
        }
        lines_.erase(lines_.begin() + first, lines_.begin() + first + count);
        breaks_.erase(breaks_.begin() + first, breaks_.begin() + first + count);
        lines_.insert(lines_.begin() + first, lines.begin(), lines.end());
        breaks_.insert(breaks_.begin() + first, ends.begin(), ends.end());
        fixLastBreak();
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines with their breaks, as the editor would hold them.
    std::string text() const
    {
        std::string t;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            t += lines_[i] + breaks_[i];
        return t;
    }
    int changes = 0;

private:
    static constexpr const char* kOwnBreak = "\n";
    // Every line but the last ends with a break, the last with none.
    void fixLastBreak()
    {
        for (std::size_t i = 0; i + 1 < breaks_.size(); ++i)
            if (breaks_[i].empty())
                breaks_[i] = kOwnBreak;
        if (!breaks_.empty())
            breaks_.back().clear();
    }

    std::vector<std::string> lines_;
    std::vector<std::string> breaks_;
};

} // namespace vt::test
