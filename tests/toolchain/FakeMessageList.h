/*
 * Keeps message lines in a public vector, so that tests can read what was sent to a MessageList.
 */
#pragma once

#include "toolchain/MessagesLog.h"

#include <string>
#include <vector>

namespace vt::test {

class FakeMessageList : public MessageList {
public:
    std::vector<std::string> lines;
    void clear() override { lines.clear(); }
    void append(const std::vector<std::string>& more) override { lines.insert(lines.end(), more.begin(), more.end()); }
    void appendToLast(const std::string& text) override
    {
        // Without a line to extend the text is dropped; back() on an empty vector is undefined.
        if (!lines.empty())
            lines.back() += text;
    }
    bool empty() const override { return lines.empty(); }
};

} // namespace vt::test
