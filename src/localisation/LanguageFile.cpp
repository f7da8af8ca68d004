/*
 * Parses the bytes of a language file into a profile, hands out its values as UTF-8, and locates
 * such files in a folder. Every value read goes through find, which trims the names and limits the
 * length. A file that cannot be read leaves an empty profile, so lookups then give their
 * fallbacks. Folder and file names are joined by plain concatenation, so each folder passed in
 * must end with '/'.
 */
#include "localisation/LanguageFile.h"

#include "base/PathNames.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "platform/CodePage.h"
#include "platform/FileBytes.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"

namespace vt {

namespace {

// The first kValueLimit characters of UTF-8 text.
std::string CutToCharacters(std::string text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;
        // Tested only at the first byte of a character, so the cut never splits one: 2048 two-byte
        // letters are cut at byte 4094, which leaves 2047 whole letters.
        if (characters == LanguageFile::kValueLimit) {
            text.resize(at);
            break;
        }
        ++characters;
    }
    return text;
}

// ".lng" in any letter case: files copied from Windows may say ".LNG".
} // namespace

LanguageFile LanguageFile::fromBytes(std::string_view bytes)
{
    LanguageFile file;
    // One bad sequence decides for the whole file: the 1251 letters CF F0 fail the check, because
    // F0 cannot continue the character that CF starts.
    file.profile_ = isValidUtf8(bytes) ? ProfileFile::parse(bytes)
                                       : ProfileFile::parse(decodeCodePage(bytes, CodePage::Windows1251));
    return file;
}

LanguageFile LanguageFile::load(const std::string& path)
{
    std::string bytes;
    if (ReadUserFile(path, bytes, kMaxFileSize) != 0)
        return {};
    return fromBytes(bytes);
}

std::optional<std::string> LanguageFile::find(const std::string& section, const std::string& key) const
{
    std::optional<std::string> value = profile_.readWhole(std::string(TrimBlanks(section)), std::string(TrimBlanks(key)));
    if (value)
        *value = CutToCharacters(std::move(*value));
    return value;
}

std::string LanguageFile::lookup(const std::string& section, const std::string& key, const std::string& fallback) const
{
    return find(section, key).value_or(fallback);
}

// A missing key gives an empty optional, which never equals "Yes".
bool LanguageFile::encodingOn() const { return find("Encoding", "Encoding") == "Yes"; }

std::string LanguageName(const std::string& fileName) { return FileStem(fileName); }

std::string LanguageFolder(const std::string& programFolder)
{
    const std::string lower = programFolder + "lng/";
    const std::string upper = programFolder + "Lng/";
    // The lowercase path is also the answer when both folders exist or neither does.
    return !IsFolder(lower) && IsFolder(upper) ? upper : lower;
}

std::vector<LanguageEntry> ListLanguages(const std::string& folder)
{
    std::vector<LanguageEntry> entries;
    for (const std::string& name : ListFiles(folder, ".lng")) {
        const std::string path = folder + name;
        LanguageEntry language{LanguageName(name), path, {}};
        for (const char* picture : {".ico", ".png"}) {
            const std::string icon = folder + language.name + picture;
            if (IsRegularFile(icon)) {
                language.iconPath = icon;
                break;
            }
        }
        entries.push_back(std::move(language));
    }
    return entries;
}

std::string LanguageFilePath(const std::string& folder, const std::string& name)
{
    const std::string plain = folder + name + ".lng";
    // The exact name spares listing the folder. When nothing matches, the path returned names no
    // regular file, and loading it gives an empty LanguageFile.
    if (IsRegularFile(plain))
        return plain;
    for (const LanguageEntry& entry : ListLanguages(folder))
        if (entry.name == name)
            return entry.path;
    return plain;
}

} // namespace vt
