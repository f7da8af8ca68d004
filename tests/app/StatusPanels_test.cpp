/*
 * Runs a table of caret and lock states through MakeStatusPanels and compares the resulting
 * panels, covering default, fully translated and partly translated words.
 */
#include "app/StatusPanels.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

// lineCount stays unset here, so the line count panel falls back to the col word: a count of 9
// gives "S: 9".
MessageTexts languageWords()
{
    MessageTexts words;
    words.row = "Z:";
    words.col = "S:";
    words.capsLock = "CAP";
    words.numLock = "NUM";
    words.insert = "INS";
    words.replace = "OVR";
    return words;
}

// Setting lineCount stops that fallback, giving "Lines: 40"; the lock and insert words left unset
// keep their defaults.
MessageTexts plainWords()
{
    MessageTexts words;
    words.row = "Col:";
    words.col = "Line:";
    words.lineCount = "Lines:";
    return words;
}

TEST(StatusPanelsTest, Table)
{
    struct Case {
        const char* name;
        MessageTexts words;
        CaretState caret;
        LockState locks;
        StatusPanels expected;
    };
    // The fourth caret value selects overwrite and the fifth modified: {3, 7, 9, true, false}
    // gives "OVR" with an empty modified panel.
    const Case cases[] = {
        {"start_of_a_one_line_document", MessageTexts{}, {1, 1, 1, false, false}, {},
         {"Row:  1   Col:  1", "Col:  1", "Caps", false, "Num", false, "Ins", ""}},
        // The column follows word 1 and the line follows word 2.
        {"line_12_column_5_modified_overwrite_caps", MessageTexts{}, {5, 12, 40, true, true}, {true, false},
         {"Row:  5   Col:  12", "Col:  40", "Caps", true, "Num", false, "Rep", "[*]"}},
        // A lock state the platform cannot tell shows greyed.
        {"language_words_unknown_caps", languageWords(), {3, 7, 9, true, false}, {std::nullopt, true},
         {"Z: 3   S: 7", "S: 9", "CAP", false, "NUM", true, "OVR", ""}},
        // A language's own word for the line count.
        {"plain_words", plainWords(), {5, 12, 40, false, false}, {},
         {"Col: 5   Line: 12", "Lines: 40", "Caps", false, "Num", false, "Ins", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusPanels p = MakeStatusPanels(c.words, c.caret, c.locks);
        // The two texts are compared first so a failure shows the differing string; the whole
        // comparison then covers the remaining panels.
        EXPECT_EQ(p.caret, c.expected.caret);
        EXPECT_EQ(p.lineCount, c.expected.lineCount);
        EXPECT_EQ(p, c.expected);
    }
}

} // namespace
