#pragma once
// The char table's rules: which code a cell of the 32 x 8 grid holds, what a press on it adds
// to the text being built, and the font and size it keeps in the settings store.

#include "platform/CodePage.h"
#include "settings/SettingsStore.h"

#include <array>
#include <optional>
#include <string>

namespace vt {

inline constexpr int kCharColumns = 32;
inline constexpr int kCharRows = 8;

// How the editor shows each byte: the Unicode character of every code 0 to 255 in the code
// page of the input encoding.
using CodePageGlyphs = CodePageTable;

// The code of the cell in row r and column c, both from 0: 32 * r + c.
inline int CellCode(int row, int column) { return kCharColumns * row + column; }
// The code of the cell under a point of the grid whose cells lie pitchX by pitchY pixels
// apart (the cell and its grid line); nothing outside the 32 x 8 cells.
std::optional<int> CellAt(int x, int y, int pitchX, int pitchY);

// The text of a cell: its character, two blanks for code 0.
std::u16string CellText(const CodePageGlyphs& glyphs, int code);

enum class InsertMode { Char, Dec, Bin, Oct, Hex };
// What a press on the cell of a code appends after the separator, without padding or prefix:
// the cell's text, or the code in decimal, binary, octal or upper-case hexadecimal.
std::u16string InsertItem(InsertMode mode, const CodePageGlyphs& glyphs, int code);

// The stored choice. A value that is missing or not a number counts as not stored.
struct CharTableSettings {
    std::optional<int> fontIndex;  // -1 for "no font"
    std::string fontSize;          // empty when none is stored
};
CharTableSettings ReadCharTableSettings(const SettingsStore& store);
// Throws RegistryError when the store cannot be written.
void WriteCharTableSettings(SettingsStore& store, int fontIndex, const std::string& fontSize);

// The lines of the size list.
inline constexpr std::array<const char*, 6> kCharFontSizes{"6", "8", "10", "12", "14", "16"};
// The line of a size text, -1 when it is none of them.
int FontSizeLine(const std::string& size);

} // namespace vt
