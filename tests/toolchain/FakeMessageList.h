/*
 * Stands in for the message list in memory, keeping two parallel vectors so that lines[i] holds
 * the shown text of messages[i].
 */
#pragma once

#include "toolchain/MessagesLog.h"

#include <string>
#include <vector>

namespace vt::test {

// The messages as a list keeps them, and their rows as the list shows them.
class FakeMessageList : public MessageList {
public:
    std::vector<ToolMessage> messages;
    std::vector<std::string> lines;
    void clear() override
    {
        messages.clear();
        lines.clear();
        last_ = 0;
    }
    void append(std::vector<ToolMessage> more) override
    {
        RenumberMessages(more, last_);
        for (ToolMessage& m : more) {
            // The text is taken before the move below empties the message.
            lines.push_back(m.shown());
            messages.push_back(std::move(m));
        }
    }
    void setElapsed(long long ms) override
    {
        // back() on an empty vector is undefined.
        if (messages.empty())
            return;
        messages.back().elapsedMs = ms;
        lines.back() = messages.back().shown();
    }
    int count() const override { return int(messages.size()); }
    // A row of -1 converts to a huge index, so it throws std::out_of_range too.
    ToolMessage at(int row) const override { return messages.at(std::size_t(row)); }

private:
    std::uint32_t last_ = 0;
};

} // namespace vt::test
