/*
 * Checks the scan-code table and the way a key press finds its row in it. A press from the toolkit
 * is first turned into a virtual key, and that number then looks up the row with the key's name
 * and scan code, shown in decimal and hexadecimal. The tests pin the table row by row and then
 * cover both steps, including keys that have no row.
 */
#include "utilities/ScanCodeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vt;

namespace {

// The ASSERT keeps a missing row from being dereferenced. It leaves only this helper, so the
// caller goes on and reports its other rows as well.
void expectRow(int virtualKey, const std::string& name, int scanCode)
{
    const KeyRow* row = FindKey(virtualKey);
    ASSERT_NE(row, nullptr) << "no row for " << virtualKey;
    EXPECT_EQ(row->name, name) << virtualKey;
    EXPECT_EQ(row->scanCode, scanCode) << virtualKey;
}

} // namespace

TEST(ScanCodeTable, HoldsEveryRowOfTheKeyboardOnceWithItsOwnExceptions)
{
    std::set<int> codes;
    for (const KeyRow& row : KeyTable())
        codes.insert(row.virtualKey);
    // The checks below cover the same number: 10 + 2 function keys, 26 letters, 18 digits and 44
    // others. A row added to the table needs a line here too.
    EXPECT_EQ(codes.size(), 100u) << "a virtual-key code occurs twice";

    // F1 to F10 run in step, from 112 with scan code 59 to 121 with 68. F11 and F12 continue the
    // virtual keys but not the scan codes, hence their own lines.
    for (int i = 0; i < 10; ++i)
        expectRow(112 + i, "F" + std::to_string(i + 1), 59 + i);
    expectRow(122, "F11", 87);
    expectRow(123, "F12", 88);
    // Letters are named in lower case by their row on the keyboard.
    const struct {
        const char* letters;
        int first;
    } letterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
    // The virtual key is the upper-case letter while the name is the lower-case one: 'w' is at
    // index 1 of its row, so 'W' has scan code 16 + 1 = 17.
    for (const auto& r : letterRows)
        for (int i = 0; r.letters[i]; ++i)
            expectRow(r.letters[i] - 'a' + 'A', std::string(1, r.letters[i]), r.first + i);
    // 0 is left out because it follows 9 on the keyboard and has code 11; d + 1 would give 1.
    for (int d = 1; d <= 9; ++d) {
        expectRow('0' + d, std::to_string(d), d + 1);
        expectRow(96 + d, std::to_string(d), d + 1);  // keypad digits: the main row's codes
    }
    // Scan codes repeat here, such as 29 for both Ctrl keys, so only the virtual key identifies a
    // row.
    const KeyRow rest[] = {
        {19, "Pause", 0}, {27, "ESC", 1}, {44, "PrintScreen", 55}, {145, "ScrollLock", 70},
        {20, "CapsLock", 58}, {144, "NumLock", 69}, {32, "Space", 57}, {8, "BackSpace", 14},
        {9, "TAB", 15}, {13, "Enter", 28}, {160, "Left Shift", 42}, {161, "Right Shift", 54},
        {162, "Left Ctrl", 29}, {163, "Right Ctrl", 29}, {18, "Alt*", 56}, {45, "Insert", 82},
        {46, "Delete", 83}, {35, "End", 79}, {36, "Home", 71}, {33, "Page Up", 73},
        {34, "Page Down", 81}, {38, "Up", 72}, {40, "Down", 80}, {37, "Left", 75},
        {39, "Right", 77}, {48, "0", 11}, {189, "-", 12}, {187, "=", 13}, {219, "[", 26},
        {221, "]", 27}, {186, ";", 39}, {222, "'", 40}, {192, "`", 41}, {220, "\\", 43},
        {188, ",", 51}, {190, ".", 52}, {191, "/", 53}, {111, "/", 54}, {106, "*", 55},
        {109, "-", 74}, {107, "+", 78}, {96, "0", 11}, {110, ".", 53}, {12, "Num5", 76},
    };
    for (const KeyRow& r : rest)
        expectRow(r.virtualKey, r.name, r.scanCode);
}

// Hexadecimal has no padding: 59 = 3 * 16 + 11 gives "3B", but 1 stays "1". Pause has a row with
// code 0 and so gives a line with "0", while a key without a row gives no line at all.
TEST(ScanCodeTable, LinesShowDecimalAndUpperCaseHexadecimal)
{
    struct Row {
        int virtualKey;
        const char *key, *dec, *hex;
    } rows[] = {
        {112, "F1", "59", "3B"}, {13, "Enter", "28", "1C"}, {27, "ESC", "1", "1"},
        {12, "Num5", "76", "4C"}, {19, "Pause", "0", "0"}, {101, "5", "6", "6"},
    };
    for (const Row& r : rows) {
        const auto line = ScanCodeLineFor(r.virtualKey);
        ASSERT_TRUE(line) << r.virtualKey;
        EXPECT_EQ(line->key, r.key);
        EXPECT_EQ(line->dec, r.dec);
        EXPECT_EQ(line->hex, r.hex);
    }
    for (int notInTable : {0, 91, 92, 93, 124, 226, 255})
        EXPECT_FALSE(ScanCodeLineFor(notInTable)) << notInTable;
}

TEST(ScanCodeTable, VirtualKeysFromToolkitKeysAndNativeCodes)
{
    namespace k = toolkit_key;
    struct Row {
        const char* what;
        // In order: the toolkit's key, whether it is on the keypad, and the native code, where 0
        // means that there is none. A Latin letter counts by its key even at another place, so A
        // at 24 stays 'A'; a Cyrillic one counts by its place, so 24 gives 'Q'. The keypad flag
        // separates 101 from '5'.
        KeyPress press;
        int virtualKey;
    } rows[] = {
        {"F1", {k::F1, false, 67}, 112},
        {"F12", {k::F1 + 11, false, 96}, 123},
        {"F13 (no row)", {k::F1 + 12, false, 191}, 124},
        {"Esc", {k::Escape, false, 9}, 27},
        {"Enter", {k::Return, false, 36}, 13},
        {"keypad Enter", {k::Enter, true, 104}, 13},
        {"Tab", {k::Tab, false, 23}, 9},
        {"Space", {' ', false, 65}, 32},
        {"Pause", {k::Pause, false, 127}, 19},
        {"Print Screen", {k::Print, false, 107}, 44},
        {"left Shift", {k::Shift, false, 50}, 160},
        {"right Shift", {k::Shift, false, 62}, 161},
        {"left Ctrl", {k::Control, false, 37}, 162},
        {"right Ctrl", {k::Control, false, 105}, 163},
        {"Ctrl without a native code", {k::Control, false, 0}, 162},
        {"left Alt", {k::Alt, false, 64}, 18},
        {"right Alt as AltGr", {k::AltGr, false, 108}, 18},
        {"left logo key", {k::SuperLeft, false, 133}, 91},
        {"right logo key", {k::Meta, false, 134}, 92},
        {"Home", {k::Home, false, 110}, 36},
        {"letter a", {'A', false, 38}, 'A'},
        {"letter a where the layout has q (AZERTY)", {'A', false, 24}, 'A'},
        {"Cyrillic letter on the q key", {0x0439, false, 24}, 'Q'},
        {"digit 1", {'1', false, 10}, '1'},
        {"& on the 1 key (AZERTY)", {'&', false, 10}, '1'},
        {"digit without a native code", {'7', false, 0}, '7'},
        {"semicolon", {';', false, 47}, 186},
        {"semicolon without a native code", {';', false, 0}, 186},
        {"slash", {'/', false, 61}, 191},
        {"backslash", {'\\', false, 51}, 220},
        {"keypad 5, Num Lock on", {'5', true, 84}, 101},
        {"keypad 0, Num Lock on", {'0', true, 90}, 96},
        {"keypad 5, Num Lock off", {k::Clear, true, 84}, 12},
        {"keypad 7, Num Lock off", {k::Home, true, 79}, 36},
        {"keypad 0, Num Lock off", {k::Insert, true, 90}, 45},
        {"keypad /", {'/', true, 106}, 111},
        {"keypad *", {'*', true, 63}, 106},
        {"keypad -", {'-', true, 82}, 109},
        {"keypad +", {'+', true, 86}, 107},
        {"keypad .", {'.', true, 91}, 110},
        {"keypad , (German layout)", {',', true, 91}, 110},
        {"volume up (a media key)", {0x01000072, false, 123}, 0},
        {"a key the toolkit does not know", {0, false, 0}, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VirtualKeyOf(r.press), r.virtualKey) << r.what;
}

TEST(ScanCodeTable, ExtendedKeysMapByTheirOwnKernelCodes)
{
    // Kernel code (XKB keycode - 8) of each E0-prefixed key and the virtual key Windows gives it.
    const struct {
        unsigned kernel;
        int virtualKey;
    } rows[] = {{96, 13}, {97, 163}, {98, 111}, {99, 44}, {100, 18}, {102, 36}, {103, 38}, {104, 33},
                {105, 37}, {106, 39}, {107, 35}, {108, 40}, {109, 34}, {110, 45}, {111, 46}, {119, 19}};
    // For example, 96 + 8 = 104 gives 13, the same as the keypad Enter above.
    for (const auto& r : rows)  // without a key of the toolkit the place alone decides
        EXPECT_EQ(VirtualKeyOf({0, false, r.kernel + 8}), r.virtualKey) << r.kernel;
    // The main block: kernel code = set-1 make code, so a table row's scan code leads back to it.
    for (const KeyRow& row : KeyTable()) {
        // Only letters are taken, since the way back must be unique: scan code 2 belongs to both
        // '1' and the keypad's 1.
        if (row.virtualKey < 'A' || row.virtualKey > 'Z')
            continue;
        // The key is a Cyrillic letter, which names no virtual key itself, so the place must
        // decide: the row of q has 16, and 16 + 8 = 24 leads back to 'Q'.
        EXPECT_EQ(VirtualKeyOf({0x0444, false, unsigned(row.scanCode) + 8}), row.virtualKey) << row.name;
    }
}
