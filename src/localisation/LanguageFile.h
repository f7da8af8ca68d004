#pragma once
// A language file (".lng"): an INI file whose sections name windows and whose keys name
// captions and message texts. Only read, never written.
//
// Windows-era language files are in code page 1251; files written today are UTF-8. A file
// that is valid UTF-8 throughout is read as UTF-8, any other as 1251, and the values come out
// as UTF-8 either way.

#include "platform/ProfileFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class LanguageFile {
public:
    // Characters of a value read; a longer value is cut there.
    static constexpr std::size_t kValueLimit = 2047;
    // A language file of the program is a few dozen kilobytes.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t(4) << 20;

    // No file: every lookup gives its default.
    LanguageFile() = default;

    static LanguageFile fromBytes(std::string_view bytes);
    // A missing file, a folder, a pipe, a device, a file that cannot be read or one larger than
    // kMaxFileSize reads as no file: nothing about a language file is ever reported.
    static LanguageFile load(const std::string& path);

    // The key's value, also when it is empty; nothing when the section or key is missing.
    // Names match without regard to letter case and without surrounding blanks.
    std::optional<std::string> find(const std::string& section, const std::string& key) const;
    std::string lookup(const std::string& section, const std::string& key, const std::string& fallback) const;

    // Whether the file makes the DOS/WIN encoding commands available: "Yes", exactly so, under
    // the key Encoding of the section Encoding.
    bool encodingOn() const;

private:
    ProfileFile profile_;
};

// A language's name: its file name without the folder and the last extension, trimmed.
std::string LanguageName(const std::string& fileName);

// The language folder inside the program folder (which ends with '/'): "lng", or "Lng" where
// only that one exists, since file names are case-sensitive here. Ends with '/'.
std::string LanguageFolder(const std::string& programFolder);

struct LanguageEntry {
    std::string name;      // the menu item's caption
    std::string path;      // the language file
    std::string iconPath;  // its picture beside it ("<name>.ico", or ".png"); empty when none
};

// The language files of a folder in the order the folder listing gives them: entries whose
// names end with ".lng" (in any letter case) and that are no folders. A missing folder gives none.
std::vector<LanguageEntry> ListLanguages(const std::string& folder);

// The file of the language of that name (compared exactly) in the folder: name + ".lng", or
// the listed file of that name with the extension in other letters.
std::string LanguageFilePath(const std::string& folder, const std::string& name);

} // namespace vt
