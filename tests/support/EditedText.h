#pragma once
// For the tests of the structure scan kept line by line: a text edited as the editor edits it,
// noting the lines of each edit as the editor does, and a dialect whose lines depend on the
// lines above.

#include "document/ChangedLines.h"
#include "outline/LineRules.h"

#include <string>
#include <utility>

namespace vt::test {

// A text edited as the editor edits it: a replacement is a deletion, then an insertion, and
// each notes the lines it is about to change in the text as it is then.
class EditedText {
public:
    explicit EditedText(std::string initial) : text(std::move(initial)) {}

    std::string text;
    ChangedLines changed;

    // Returns what the replacement took away.
    std::string replace(std::size_t at, std::size_t length, const std::string& with)
    {
        std::string gone = text.substr(at, length);
        if (length > 0) {
            changed.note(lineOf(at), lineOf(at + length), lineCount());
            text.erase(at, length);
        }
        if (!with.empty()) {
            changed.note(lineOf(at), lineOf(at), lineCount());
            text.insert(at, with);
        }
        return gone;
    }

    ChangedLines take() { return std::exchange(changed, {}); }

    // The line holding a place: the line breaks that end at or before it. The LF of a CR LF
    // belongs to the line of its CR.
    int lineOf(std::size_t at) const
    {
        int line = 0;
        for (std::size_t i = 0; i < at && i < text.size(); ++i) {
            if (text[i] == '\n')
                ++line;
            else if (text[i] == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))
                ++line;
            else if (text[i] == '\r' && i + 2 <= at)
                ++line, ++i;
        }
        return line;
    }
    int lineCount() const { return lineOf(text.size()) + 1; }
};

// A dialect with a block comment: from "/*" to the end of the line that holds "*/", nothing
// counts; what stands before "/*" is scanned by the fixed rules. Its state is "inside".
class BlockComments final : public LineRules {
public:
    LineState scan(std::string_view line, LineState before, LineItems& items) const override
    {
        if (before.value == 1)
            return LineState{line.find("*/") == std::string_view::npos ? 1u : 0u};
        const std::size_t open = line.find("/*");
        FixedLineRules().scan(line.substr(0, open), before, items);
        if (open == std::string_view::npos)
            return before;
        return LineState{line.find("*/", open + 2) == std::string_view::npos ? 1u : 0u};
    }
};

} // namespace vt::test
