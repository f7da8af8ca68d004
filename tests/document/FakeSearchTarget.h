/*
 * Holds text, anchor and caret as byte offsets and logs selections, Undo steps and changes, so
 * that a test can check what the search logic did. Replacements are expected between beginUndoStep
 * and endUndoStep, and a call outside them fails the running test.
 */
#pragma once
// A document held in a string, for the search logic.

#include "document/Search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace vt::test {

class FakeSearchTarget : public SearchTarget {
public:
    explicit FakeSearchTarget(std::string text, TextEncoding encoding = TextEncoding::Windows1251)
        : text_(std::move(text))
        , encoding_(encoding)
    {
    }

    // The view points into text_, so it must be fetched again after replaceRanges or type.
    std::string_view text() const override { return text_; }
    TextEncoding encoding() const override { return encoding_; }
    std::size_t caret() const override { return caret_; }
    TextRange selection() const override { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }
    void select(std::size_t anchor, std::size_t caret) override
    {
        anchor_ = anchor;
        caret_ = caret;
        selections.push_back({anchor, caret});
    }
    // Offsets refer to the text before the call, so the ranges must ascend without overlapping.
    // Replacing {0, 1} and {3, 4} in "abcabc" with "X" gives "XbcXbc". Anchor and caret keep their
    // old offsets.
    void replaceRanges(const std::vector<TextRange>& ranges, std::string_view with) override
    {
        EXPECT_GT(openSteps, 0) << "a replacement outside an Undo step";
        std::string out;
        std::size_t from = 0;
        for (const TextRange& r : ranges) {
            EXPECT_GE(r.start, from) << "ranges out of order";
            out.append(text_, from, r.start - from);
            out += with;
            from = r.end;
        }
        out.append(text_, from);
        text_ = std::move(out);
        // One change per call, however many ranges it replaced.
        ++changes_;
    }
    void beginUndoStep() override { ++openSteps; }
    void endUndoStep() override
    {
        --openSteps;
        ++undoSteps;
    }
    unsigned long changeCount() const override { return changes_; }

    // Sets the selection without logging it, so a test's own setup stays out of selections.
    void place(std::size_t anchor, std::size_t caret)
    {
        anchor_ = anchor;
        caret_ = caret;
    }
    // The user typing at pos.
    void type(std::size_t pos, const std::string& bytes)
    {
        text_.insert(pos, bytes);
        ++changes_;
    }
    std::string selectedText() const
    {
        const TextRange r = selection();
        return text_.substr(r.start, r.end - r.start);
    }

    std::vector<TextRange> selections; // as select() was called, anchor first
    int openSteps = 0;
    int undoSteps = 0;

private:
    std::string text_;
    TextEncoding encoding_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    unsigned long changes_ = 0;
};

} // namespace vt::test
