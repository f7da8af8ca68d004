/*
 * Maps a point of the char grid to a code and a code to the text that a press inserts, and keeps
 * the font choice in the settings store. Codes outside the grid are stopped in CellAt, so the text
 * functions take a code of 0 to 255 as given.
 */
#include "utilities/CharTable.h"

#include "settings/SettingsKeys.h"
#include "settings/TextForms.h"
#include "utilities/unitMath.h"

namespace vt {

std::optional<int> CellAt(int x, int y, int pitchX, int pitchY)
{
    // Negative points go before the division, which rounds towards zero: -5 / 15 is 0 and would
    // count as column 0.
    if (x < 0 || y < 0 || pitchX <= 0 || pitchY <= 0)
        return std::nullopt;
    const int column = x / pitchX;
    const int row = y / pitchY;
    // With a pitch of 15 x 17 the point (47, 20) is column 3, row 1, code 35. The closing line at
    // x = 480 gives column 32 and is no cell.
    if (column >= kCharColumns || row >= kCharRows)
        return std::nullopt;
    return CellCode(row, column);
}

std::u16string CellText(const CodePageGlyphs& glyphs, int code)
{
    // Code 0 would otherwise put a NUL character into the text.
    if (code == 0)
        return u"  ";
    // Every character of the code pages lies in the Basic Multilingual Plane.
    return std::u16string(1, static_cast<char16_t>(glyphs.at(std::size_t(code))));
}

std::u16string InsertItem(InsertMode mode, const CodePageGlyphs& glyphs, int code)
{
    if (mode == InsertMode::Char)
        return CellText(glyphs, code);
    const std::string decimal = std::to_string(code);
    const int base = mode == InsertMode::Bin ? 2 : mode == InsertMode::Oct ? 8 : mode == InsertMode::Hex ? 16 : 10;
    const std::string digits = base == 10 ? decimal : ConvertBase(decimal, 10, base);
    // Digits are ASCII, so each char widens to the same UTF-16 unit.
    return std::u16string(digits.begin(), digits.end());
}

CharTableSettings ReadCharTableSettings(const SettingsStore& store)
{
    // A value that cannot be read costs only itself.
    auto read = [&store](const SettingName& name) -> std::string {
        try {
            return store.ReadSetting(name.section, name.name);
        } catch (const RegistryError&) {
            return kNotStored;
        }
    };
    CharTableSettings settings;
    const std::string index = read(setting::CharTblFontIndex);
    if (isStored(index)) {
        try {
            settings.fontIndex = TextToNumber(index);
        } catch (const ConversionError&) {
        }
    }
    const std::string size = read(setting::CharTblFontSize);
    settings.fontSize = isStored(size) ? size : setting_default::CharTableFontSize;
    return settings;
}

void WriteCharTableSettings(SettingsStore& store, int fontIndex, const std::string& fontSize)
{
    // A throw here leaves the stored size untouched.
    store.WriteSetting(setting::CharTblFontIndex.section, setting::CharTblFontIndex.name, NumberToText(fontIndex));
    store.WriteSetting(setting::CharTblFontSize.section, setting::CharTblFontSize.name, fontSize);
}

int FontSizeLine(const std::string& size)
{
    for (std::size_t i = 0; i < kCharFontSizes.size(); ++i)
        if (size == kCharFontSizes[i])
            return int(i);
    return -1;
}

} // namespace vt
