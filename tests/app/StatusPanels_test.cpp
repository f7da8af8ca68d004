#include "app/StatusPanels.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

TEST(StatusPanelsTest, BuiltInWords)
{
    const MessageTexts words;
    // Caret at the start of a one-line document.
    StatusPanels p = MakeStatusPanels(words, {1, 1, 1, false, false}, {});
    EXPECT_EQ(p.caret, "Row:  1   Col:  1");
    EXPECT_EQ(p.lineCount, "Col:  1");
    EXPECT_EQ(p.insertMode, "Ins");
    EXPECT_EQ(p.modified, "");
    EXPECT_EQ(p.caps, "Caps");
    EXPECT_EQ(p.num, "Num");
    EXPECT_FALSE(p.capsOn);
    EXPECT_FALSE(p.numOn);

    // Line 12, column 5: the column follows word 1 and the line follows word 2.
    p = MakeStatusPanels(words, {5, 12, 40, true, true}, {true, false});
    EXPECT_EQ(p.caret, "Row:  5   Col:  12");
    EXPECT_EQ(p.lineCount, "Col:  40");
    EXPECT_EQ(p.insertMode, "Rep");
    EXPECT_EQ(p.modified, "[*]");
    EXPECT_TRUE(p.capsOn);
    EXPECT_FALSE(p.numOn);
}

TEST(StatusPanelsTest, LanguageWords)
{
    MessageTexts words;
    words.row = "Z:";
    words.col = "S:";
    words.capsLock = "CAP";
    words.numLock = "NUM";
    words.insert = "INS";
    words.replace = "OVR";
    const StatusPanels p = MakeStatusPanels(words, {3, 7, 9, true, false}, {std::nullopt, true});
    EXPECT_EQ(p.caret, "Z: 3   S: 7");
    EXPECT_EQ(p.lineCount, "S: 9");
    EXPECT_EQ(p.caps, "CAP");
    EXPECT_EQ(p.num, "NUM");
    EXPECT_EQ(p.insertMode, "OVR");
    EXPECT_FALSE(p.capsOn);  // unknown shows greyed
    EXPECT_TRUE(p.numOn);
}

} // namespace
