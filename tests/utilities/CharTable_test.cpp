/*
 * Checks the character table's logic without a window: from a pointer position to a character
 * code, from a code to the text to insert, and the saving of the font choice. The settings go
 * through a SettingsStore over an in-memory registry, so nothing outlasts a test.
 */
#include "utilities/CharTable.h"

#include "platform/MemoryRegistry.h"

#include <gtest/gtest.h>

using namespace vt;

// Cells are 15 by 17, in 32 columns and 8 rows. The point (479, 135) is in column 31 of row 7: 7 *
// 32 + 31 = 255. One step further right or down is outside and gives no code.
TEST(CharTable, ThePointerFindsTheCellOfItsRowAndColumn)
{
    struct Row {
        int x, y;
        std::optional<int> code;
    } rows[] = {
        {0, 0, 0},    {14, 16, 0},  {15, 0, 1},     {0, 17, 32},         {65 % 32 * 15, 2 * 17, 65},
        {479, 135, 255}, {480, 0, std::nullopt}, {0, 136, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CellAt(r.x, r.y, 15, 17), r.code) << r.x << "," << r.y;
}

TEST(CharTable, InsertItemsByMode)
{
    const CodePageGlyphs& cp1251 = codePageTable(CodePage::Windows1251);
    struct Row {
        InsertMode mode;
        int code;
        std::u16string item;
    } rows[] = {
        {InsertMode::Char, 'A', u"A"},
        {InsertMode::Char, 0, u"  "},  // the cell of code 0 holds two blanks
        {InsertMode::Char, 0xC0, u"\u0410"},
        {InsertMode::Dec, 'A', u"65"},
        {InsertMode::Dec, 0, u"0"},
        {InsertMode::Bin, 5, u"101"},  // no leading zeros, no padding
        {InsertMode::Oct, 8, u"10"},
        {InsertMode::Hex, 10, u"A"},
        {InsertMode::Hex, 255, u"FF"},
        {InsertMode::Bin, 0, u"0"},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(InsertItem(r.mode, cp1251, r.code) == r.item) << int(r.mode) << " " << r.code;
}

TEST(CharTable, SettingsRoundTripAndABadValueCostsOnlyItself)
{
    MemoryRegistry registry;
    SettingsStore store(registry);
    CharTableSettings none = ReadCharTableSettings(store);
    EXPECT_FALSE(none.fontIndex);
    EXPECT_EQ(none.fontSize, "");

    WriteCharTableSettings(store, 7, "12");
    EXPECT_EQ(store.ReadSetting("CharTbl", "FontIndex"), "7");
    CharTableSettings read = ReadCharTableSettings(store);
    EXPECT_EQ(read.fontIndex, 7);
    EXPECT_EQ(read.fontSize, "12");

    // A stored -1 comes back as -1, unlike a missing value, which leaves the optional empty.
    WriteCharTableSettings(store, -1, "");  // no font and no size chosen
    read = ReadCharTableSettings(store);
    EXPECT_EQ(read.fontIndex, -1);
    EXPECT_EQ(read.fontSize, "");

    WriteCharTableSettings(store, 3, "12");
    store.WriteSetting("CharTbl", "FontIndex", "Arial");
    // Stored as a number and not as text, the size reads as empty, not as "12".
    registry.writeDword(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\CharTbl"), "FontSize", 12);
    read = ReadCharTableSettings(store);
    EXPECT_FALSE(read.fontIndex);
    EXPECT_EQ(read.fontSize, "");
}

TEST(CharTable, SizeLines)
{
    EXPECT_EQ(FontSizeLine("6"), 0);
    EXPECT_EQ(FontSizeLine("12"), 3);
    EXPECT_EQ(FontSizeLine("16"), 5);
    // Only the exact text of a line matches; a trailing blank or a leading zero gives -1.
    for (const char* other : {"", "7", "12 ", "012", "xyz"})
        EXPECT_EQ(FontSizeLine(other), -1) << other;
}
