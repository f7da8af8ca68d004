/*
 * Turns a key press into a line of the scan-code list in two steps: VirtualKeyOf finds the Windows
 * virtual-key code, and ScanCodeLineFor looks that code up in the table and formats its scan code.
 * The mapping tries the modifiers first, then the keypad, the letters, the named keys, the place
 * on the keyboard and last the character, and this order decides keys that several steps could
 * answer. Everything here is constant data and functions without state.
 */
#include "utilities/ScanCodeTable.h"

#include "utilities/unitMath.h"

namespace vt {

namespace {

// clang-format off
constexpr std::array<KeyRow, kKeyRows> kTable{{
    // Function keys.
    {112, "F1", 59}, {113, "F2", 60}, {114, "F3", 61}, {115, "F4", 62}, {116, "F5", 63},
    {117, "F6", 64}, {118, "F7", 65}, {119, "F8", 66}, {120, "F9", 67}, {121, "F10", 68},
    {122, "F11", 87}, {123, "F12", 88},
    // Control and lock keys.
    {19, "Pause", 0}, {27, "ESC", 1}, {44, "PrintScreen", 55}, {145, "ScrollLock", 70},
    {20, "CapsLock", 58}, {144, "NumLock", 69}, {32, "Space", 57}, {8, "BackSpace", 14},
    {9, "TAB", 15}, {13, "Enter", 28},
    // Modifier keys.
    {160, "Left Shift", 42}, {161, "Right Shift", 54}, {162, "Left Ctrl", 29},
    {163, "Right Ctrl", 29}, {18, "Alt*", 56},
    // Cursor block.
    {45, "Insert", 82}, {46, "Delete", 83}, {35, "End", 79}, {36, "Home", 71},
    {33, "Page Up", 73}, {34, "Page Down", 81}, {38, "Up", 72}, {40, "Down", 80},
    {37, "Left", 75}, {39, "Right", 77},
    // Letters, in the rows of the keyboard.
    {'Q', "q", 16}, {'W', "w", 17}, {'E', "e", 18}, {'R', "r", 19}, {'T', "t", 20},
    {'Y', "y", 21}, {'U', "u", 22}, {'I', "i", 23}, {'O', "o", 24}, {'P', "p", 25},
    {'A', "a", 30}, {'S', "s", 31}, {'D', "d", 32}, {'F', "f", 33}, {'G', "g", 34},
    {'H', "h", 35}, {'J', "j", 36}, {'K', "k", 37}, {'L', "l", 38},
    {'Z', "z", 44}, {'X', "x", 45}, {'C', "c", 46}, {'V', "v", 47}, {'B', "b", 48},
    {'N', "n", 49}, {'M', "m", 50},
    // Main-row digits.
    {'1', "1", 2}, {'2', "2", 3}, {'3', "3", 4}, {'4', "4", 5}, {'5', "5", 6},
    {'6', "6", 7}, {'7', "7", 8}, {'8', "8", 9}, {'9', "9", 10}, {'0', "0", 11},
    // Punctuation.
    {189, "-", 12}, {187, "=", 13}, {219, "[", 26}, {221, "]", 27}, {186, ";", 39},
    {222, "'", 40}, {192, "`", 41}, {220, "\\", 43}, {188, ",", 51}, {190, ".", 52},
    {191, "/", 53},
    // Numeric keypad, with the table's own exceptions.
    {111, "/", 54}, {106, "*", 55}, {109, "-", 74}, {107, "+", 78}, {96, "0", 11},
    {97, "1", 2}, {98, "2", 3}, {99, "3", 4}, {100, "4", 5}, {101, "5", 6},
    {102, "6", 7}, {103, "7", 8}, {104, "8", 9}, {105, "9", 10}, {110, ".", 53},
    {12, "Num5", 76},
}};
// clang-format on

// Windows virtual-key codes of the keys that are not letters or digits.
namespace vk {
constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13, Menu = 18, Pause = 19, Capital = 20, Escape = 27;
constexpr int Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Snapshot = 44, Insert = 45, Delete = 46, LWin = 91, RWin = 92, Apps = 93;
// Numpad0 and F1 each begin a run of consecutive codes; the functions below reach the other keypad
// digits and function keys by adding to them.
constexpr int Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111, F1 = 112;
constexpr int NumLock = 144, Scroll = 145, LShift = 160, RShift = 161, LControl = 162, RControl = 163;
constexpr int Oem1 = 186, OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190, Oem2 = 191;
constexpr int Oem3 = 192, Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222, Oem102 = 226;
} // namespace vk

// The virtual-key code of each kernel key code on a US keyboard, for the keys whose toolkit
// key depends on the layout, and for the extended keys; 0 where there is none.
int virtualKeyOfPlace(unsigned code)
{
    // The position in the list is the kernel code, so an entry added or dropped would shift all
    // that follow. It runs from 0, a filler, to 58 for Caps Lock: code 16 gives 'Q', code 30 gives
    // 'A'.
    static constexpr int kMain[] = {
        0, vk::Escape, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', vk::OemMinus, vk::OemPlus, vk::Back,
        vk::Tab, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', vk::Oem4, vk::Oem6, vk::Return,
        vk::LControl, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', vk::Oem1, vk::Oem7, vk::Oem3,
        vk::LShift, vk::Oem5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', vk::OemComma, vk::OemPeriod, vk::Oem2,
        vk::RShift, vk::Multiply, vk::Menu, vk::Space, vk::Capital};
    if (code < std::size(kMain))
        return kMain[code];
    // F1 to F10 are consecutive in both numberings: 59 gives 112 and 68 gives 121. F11 and F12 lie
    // apart at 87 and 88 and have cases of their own.
    if (code >= 59 && code <= 68)
        return vk::F1 + int(code - 59);
    // The keypad's codes 71 to 83 have no case, since VirtualKeyOf answers a keypad press before
    // it looks at the place.
    switch (code) {
    case 69: return vk::NumLock;
    case 70: return vk::Scroll;
    case 86: return vk::Oem102;
    case 87: return vk::F1 + 10;
    case 88: return vk::F1 + 11;
    case 96: return vk::Return;
    case 97: return vk::RControl;
    case 98: return vk::Divide;
    case 99: return vk::Snapshot;
    case 100: return vk::Menu;
    case 102: return vk::Home;
    case 103: return vk::Up;
    case 104: return vk::Prior;
    case 105: return vk::Left;
    case 106: return vk::Right;
    case 107: return vk::End;
    case 108: return vk::Down;
    case 109: return vk::Next;
    case 110: return vk::Insert;
    case 111: return vk::Delete;
    case 119: return vk::Pause;
    case 125: return vk::LWin;
    case 126: return vk::RWin;
    case 127: return vk::Apps;
    default: return 0;
    }
}

// Keys whose code does not depend on the layout.
int virtualKeyOfNamedKey(int key)
{
    namespace k = toolkit_key;
    // Covers F1 to F24, that is 112 to 135. Higher function keys match no case below and give 0.
    if (key >= k::F1 && key < k::F1 + 24)
        return vk::F1 + (key - k::F1);
    switch (key) {
    case k::Escape: return vk::Escape;
    case k::Tab: return vk::Tab;
    case k::Backspace: return vk::Back;
    case k::Return:
    case k::Enter: return vk::Return;
    case k::Insert: return vk::Insert;
    case k::Delete: return vk::Delete;
    case k::Pause: return vk::Pause;
    case k::Print: return vk::Snapshot;
    case k::Clear: return vk::Clear;
    case k::Home: return vk::Home;
    case k::End: return vk::End;
    case k::Left: return vk::Left;
    case k::Up: return vk::Up;
    case k::Right: return vk::Right;
    case k::Down: return vk::Down;
    case k::PageUp: return vk::Prior;
    case k::PageDown: return vk::Next;
    case k::Alt:
    // Both Alt keys share one code, as the table has a single "Alt*" row.
    case k::AltGr: return vk::Menu;
    case k::CapsLock: return vk::Capital;
    case k::NumLock: return vk::NumLock;
    case k::ScrollLock: return vk::Scroll;
    // The two name sets cross here: the toolkit's Menu is the context-menu key, Apps, while
    // vk::Menu is Alt.
    case k::Menu: return vk::Apps;
    case ' ': return vk::Space;
    default: return 0;
    }
}

int virtualKeyOfKeypad(int key)
{
    // Keypad 7 gives 96 + 7 = 103, apart from the main-row 7, whose code is 55.
    if (key >= '0' && key <= '9')
        return vk::Numpad0 + (key - '0');
    switch (key) {
    case '/': return vk::Divide;
    case '*': return vk::Multiply;
    case '-': return vk::Subtract;
    case '+': return vk::Add;
    // The decimal key reports a point or a comma, depending on the layout, and is the same key
    // either way.
    case '.':
    case ',': return vk::Decimal;
    default: return virtualKeyOfNamedKey(key);  // Enter, and the cursor keys with Num Lock off
    }
}

// The US keyboard's punctuation and digits by character, for a press without a native code.
int virtualKeyOfCharacter(int key)
{
    // The virtual-key codes of the main-row digits equal their ASCII codes.
    if (key >= '0' && key <= '9')
        return key;
    switch (key) {
    case '-': return vk::OemMinus;
    case '=': return vk::OemPlus;
    case '[': return vk::Oem4;
    case ']': return vk::Oem6;
    case ';': return vk::Oem1;
    case '\'': return vk::Oem7;
    case '`': return vk::Oem3;
    case '\\': return vk::Oem5;
    case ',': return vk::OemComma;
    case '.': return vk::OemPeriod;
    case '/': return vk::Oem2;
    default: return 0;
    }
}

} // namespace

const std::array<KeyRow, kKeyRows>& KeyTable() { return kTable; }

const KeyRow* FindKey(int virtualKey)
{
    // The table fills all kKeyRows rows, so 0, the answer for an unknown key, finds nothing. With
    // fewer rows the rest would be zeroed, and 0 would match a row with a null name.
    for (const KeyRow& row : kTable)
        if (row.virtualKey == virtualKey)
            return &row;
    return nullptr;
}

std::optional<ScanCodeLine> ScanCodeLineFor(int virtualKey)
{
    const KeyRow* row = FindKey(virtualKey);
    if (!row)
        return std::nullopt;
    const std::string dec = std::to_string(row->scanCode);
    // For PrintScreen, virtual key 44, the line holds scan code 55 and its hexadecimal form 37.
    return ScanCodeLine{row->name, dec, DecimalToBase(dec, 16)};
}

int VirtualKeyOf(const KeyPress& press)
{
    namespace k = toolkit_key;
    // The XKB keycode is the kernel code plus 8. Values below 8, the unknown 0 included, become 0;
    // the unsigned subtraction would otherwise wrap to a huge place.
    const unsigned place = press.nativeCode >= 8 ? press.nativeCode - 8 : 0;
    switch (press.key) {
    // Without a native code the place is 0 and the left key is assumed, for Ctrl and the logo keys
    // too.
    case k::Shift: return place == 54 ? vk::RShift : vk::LShift;
    case k::Control: return place == 97 ? vk::RControl : vk::LControl;
    case k::Meta:
    case k::SuperLeft:
    case k::SuperRight: return place == 126 ? vk::RWin : vk::LWin;
    default: break;
    }
    // Has to precede the steps below, which would take a keypad "/" or digit for the main-block
    // key of the same character.
    if (press.keypad)
        return virtualKeyOfKeypad(press.key);
    // Letters go by the layout, not by the place: on a French keyboard the key at the US "Q"
    // reports 'A' and stays 'A'.
    if (press.key >= 'A' && press.key <= 'Z')
        return press.key;
    if (const int named = virtualKeyOfNamedKey(press.key))
        return named;
    // A known place settles the matter, even with 0. On a French keyboard the unshifted key at
    // place 2 reports "&" but still gives '1'. The character is tried only when there is no native
    // code.
    if (place)
        return virtualKeyOfPlace(place);
    return virtualKeyOfCharacter(press.key);
}

} // namespace vt
