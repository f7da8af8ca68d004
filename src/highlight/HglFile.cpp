/*
 * Converts highlight schemes to and from INI text and moves that text through files. Loading reads
 * the file under a size limit, parses it and overlays the values found on the scheme the caller
 * passes in, so whatever that scheme held beforehand serves as the defaults. Saving builds the
 * whole text in memory first, then replaces the file. Reading reports trouble through its result,
 * while saving throws.
 */
#include "highlight/HglFile.h"

#include "platform/FileBytes.h"
#include "platform/ProfileFile.h"
#include "platform/Paths.h"
#include "settings/TextForms.h"

#include <cerrno>
#include <cstdint>
#include <optional>

namespace vt {

namespace {

constexpr std::string_view kUnableToWrite = "Unable to write to %s";

std::string unableToWrite(const std::string& path)
{
    std::string text(kUnableToWrite);
    text.replace(text.find("%s"), 2, path);
    return text;
}

// Decimal, or hexadecimal after "$" or "0x"; 32 bits, so "$FFFFFFFF" is -1.
std::optional<std::int32_t> readInteger(std::string text)
{
    // A bare "0x" is too short to be rewritten; "0x1F" becomes "$1F".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    try {
        return TextToNumber(text);
    } catch (const ConversionError&) {
        // An empty result makes the caller keep the value it already has.
        return std::nullopt;
    }
}

void writeLine(std::string& out, std::string_view key, std::int32_t value)
{
    out += key;
    out += '=';
    out += std::to_string(value);
    out += "\r\n";
}

} // namespace

SchemeWriteError::SchemeWriteError(const std::string& path) : std::runtime_error(unableToWrite(path)), path_(path) {}

std::string HglText(const HighlightScheme& scheme)
{
    std::string out;
    for (int i = 0; i < kElementCount; ++i) {
        const HighlightElement& e = scheme.elements[static_cast<std::size_t>(i)];
        out += '[';
        out += kElementNames[static_cast<std::size_t>(i)];
        out += "]\r\n";
        // Colours are written as the signed 32-bit values they are stored as.
        writeLine(out, "Background", static_cast<std::int32_t>(e.background));
        writeLine(out, "Foreground", static_cast<std::int32_t>(e.foreground));
        writeLine(out, "Style", e.style & kStyleMask);
    }
    return out;
}

bool ApplyHglText(std::string_view text, HighlightScheme& scheme)
{
    const ProfileFile profile = ProfileFile::parse(text);
    bool complete = true;
    for (int i = 0; i < kElementCount; ++i) {
        const std::string section(kElementNames[static_cast<std::size_t>(i)]);
        // A section without keys counts as missing, but the loop goes on, so later sections still
        // take effect.
        if (profile.keyNames(section).empty()) {
            complete = false;
            continue;
        }
        HighlightElement& e = scheme.elements[static_cast<std::size_t>(i)];
        // A key that is absent reads as this text, which is no integer.
        const std::string absent;
        if (auto v = readInteger(profile.readString(section, "Background", absent)))
            e.background = static_cast<Colour>(*v);
        if (auto v = readInteger(profile.readString(section, "Foreground", absent)))
            e.foreground = static_cast<Colour>(*v);
        // Bits above the four flags are dropped: 19 (16 + 2 + 1) becomes 3, bold and italic.
        if (auto v = readInteger(profile.readString(section, "Style", absent)))
            e.style = *v & kStyleMask;
    }
    return complete;
}

// False does not prove the scheme untouched: a readable file that lacks one section still applies
// its others.
bool LoadSchemeFile(HighlightScheme& scheme, const std::string& path)
{
    std::string text;
    return ReadUserFile(path, text, kMaxHglFileSize) == 0 && ApplyHglText(text, scheme);
}

bool SchemeFileReplaceable(const std::string& path)
{
    std::string text;
    const int error = ReadUserFile(path, text, kMaxHglFileSize);
    // ENOENT passes because a new file has nothing to lose.
    return error == 0 || error == ENOENT;
}

void SaveSchemeFile(const HighlightScheme& scheme, const std::string& path)
{
    // The check comes first and short-circuits, so a refused path never reaches ReplaceFile.
    if (!SchemeFileReplaceable(path) || ReplaceFile(path, HglText(scheme), NewFileMode()) != 0)
        throw SchemeWriteError(path);
}

std::string SchemeNameFromFile(std::string_view fileName)
{
    // Blanks are trimmed after the extension goes, so "dark .hgl" gives "dark"; ".hgl" gives an
    // empty name.
    if (const auto dot = fileName.rfind('.'); dot != std::string_view::npos)
        fileName = fileName.substr(0, dot);
    while (!fileName.empty() && (fileName.front() == ' ' || fileName.front() == '\t'))
        fileName.remove_prefix(1);
    while (!fileName.empty() && (fileName.back() == ' ' || fileName.back() == '\t'))
        fileName.remove_suffix(1);
    return std::string(fileName);
}

} // namespace vt
