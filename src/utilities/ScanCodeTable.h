#pragma once
// The scan-code window's key table: a Windows virtual-key code, the key's name and its scan
// code in the PC keyboard's scan-code set 1 (the make code without an E0 or E1 prefix), and
// the way a key press that the window toolkit reports becomes a virtual-key code.
//
// The table's own values stand as they are, also where they differ from the keyboard: the
// keypad digits carry the codes of the main-row digits, the keypad "/" 54, the keypad "." 53
// and "Pause" 0.

#include <array>
#include <optional>
#include <string>

namespace vt {

struct KeyRow {
    int virtualKey;
    const char* name;
    int scanCode;
};

inline constexpr std::size_t kKeyRows = 100;
const std::array<KeyRow, kKeyRows>& KeyTable();
// The row of a virtual-key code, or nullptr for a code the table does not have.
const KeyRow* FindKey(int virtualKey);

// A line of the code list: the name, the scan code in decimal and in hexadecimal (upper-case,
// no leading zeros); nothing for a code the table does not have.
struct ScanCodeLine {
    std::string key;
    std::string dec;
    std::string hex;
};
std::optional<ScanCodeLine> ScanCodeLineFor(int virtualKey);

// The key codes of the window toolkit that the mapping reads, by value (they are the values
// of Qt::Key; the window checks that they still are). Letters, digits and punctuation are
// their upper-case ASCII codes.
namespace toolkit_key {
inline constexpr int Escape = 0x01000000;
inline constexpr int Tab = 0x01000001;
inline constexpr int Backspace = 0x01000003;
inline constexpr int Return = 0x01000004;
inline constexpr int Enter = 0x01000005;
inline constexpr int Insert = 0x01000006;
inline constexpr int Delete = 0x01000007;
inline constexpr int Pause = 0x01000008;
inline constexpr int Print = 0x01000009;
inline constexpr int Clear = 0x0100000b;
inline constexpr int Home = 0x01000010;
inline constexpr int End = 0x01000011;
inline constexpr int Left = 0x01000012;
inline constexpr int Up = 0x01000013;
inline constexpr int Right = 0x01000014;
inline constexpr int Down = 0x01000015;
inline constexpr int PageUp = 0x01000016;
inline constexpr int PageDown = 0x01000017;
inline constexpr int Shift = 0x01000020;
inline constexpr int Control = 0x01000021;
inline constexpr int Meta = 0x01000022;
inline constexpr int Alt = 0x01000023;
inline constexpr int CapsLock = 0x01000024;
inline constexpr int NumLock = 0x01000025;
inline constexpr int ScrollLock = 0x01000026;
inline constexpr int F1 = 0x01000030;  // F1 to F35 follow in order
inline constexpr int SuperLeft = 0x01000053;
inline constexpr int SuperRight = 0x01000054;
inline constexpr int Menu = 0x01000055;
inline constexpr int AltGr = 0x01001103;
} // namespace toolkit_key

// What the toolkit says about a key press.
struct KeyPress {
    int key = 0;               // a toolkit_key value or an ASCII code; 0 when the toolkit has none
    bool keypad = false;       // the key is on the numeric keypad
    unsigned nativeCode = 0;   // the X11 (XKB) keycode, 0 when unknown
};

// The Windows virtual-key code of a key press, or 0 when it has none.
//
// Named keys (function, cursor, lock keys, Esc, Enter ...), the keypad keys and the letters
// A to Z follow the toolkit's key, as Windows' codes follow the keyboard layout: keypad 7 is
// 103 with Num Lock on and Home (36) with it off, keypad 5 with Num Lock off is Clear (12).
// Left and right Shift and Ctrl, which the toolkit does not tell apart, come from the native
// code. The main-row digits, the punctuation keys and the keys the toolkit names otherwise
// (Cyrillic or accented letters) take the code of their place on a US keyboard, as Windows
// gives them on Russian and most Latin layouts.
//
// On X11 and under Wayland the native code is the XKB keycode, the kernel's key code plus 8,
// and the kernel's key codes 1 to 88 are the set-1 make codes of the main block, the function
// keys and the keypad. The keys whose make code has the E0 prefix have kernel codes of their
// own: keypad Enter 96, right Ctrl 97, keypad "/" 98, Print Screen 99, right Alt 100, Home
// 102, Up 103, Page Up 104, Left 105, Right 106, End 107, Down 108, Page Down 109, Insert 110,
// Delete 111, Pause (E1 1D 45) 119, left and right logo keys 125, 126, Menu 127.
int VirtualKeyOf(const KeyPress& press);

} // namespace vt
