#pragma once
// A Windows profile (INI) file, with the semantics of the platform's profile-string
// functions: "[section]" lines open sections, "key=value" lines follow; section and key
// names match without regard to letter case; a value read loses its surrounding blanks and
// one pair of enclosing quotes; name lists and values are read through buffers of fixed size.
//
// The file is held in memory: load or parse it, read and write, then save it.
//
// Reading is tolerant: leading blanks (spaces and tabs) are skipped, a section name runs from
// "[" to the last "]" of its line and loses its surrounding blanks, a key name is what comes
// before the first "=" without surrounding blanks, and lines without "=", comment lines
// (";"), lines before the first section and lines with an empty key name are no keys.
// Sections of the same name read as one section: the first key of a name wins, and the name
// lists give each name once. Comment and other non-key lines are not kept by text().
//
// On Windows load() reads a file through the system's profile-string functions instead, so
// that it means what it means to other Windows programs: a section name given twice reads as
// its first section only, and names match with the system's notion of letter case. Only the
// sections that the name list's buffer holds are read there; sectionCount() counts the rest.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProfileFile {
public:
    // The fixed buffers of the platform's reading functions.
    static constexpr std::size_t kValueLimit = 2047;      // characters of one value read
    static constexpr std::size_t kNameListLimit = 16384;  // bytes of a name list, zeros included
    // The largest file load() reads; a settings export is a few kilobytes.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t(16) << 20;

    ProfileFile() = default;

    // Lines end with CR LF, LF or CR. Bytes that are no text are kept as they are.
    static ProfileFile parse(std::string_view text);
    // A missing file gives an empty profile; a file that cannot be read throws ProfileError,
    // as do a pipe or a device (refused without waiting) and a file of more than kMaxFileSize.
    static ProfileFile load(const std::string& path);

    // Section names in file order, as far as the name list's buffer holds them.
    std::vector<std::string> sectionNames() const;
    // Key names of a section in file order, as far as the buffer holds them; none for a missing section.
    std::vector<std::string> keyNames(const std::string& section) const;
    // How many sections (names equal apart from case count once), and how many keys a
    // section has, whatever the name lists' buffer holds.
    std::size_t sectionCount() const;
    std::size_t keyCount(const std::string& section) const;
    // The value of the first key of that name, trimmed and unquoted, cut to kValueLimit
    // characters; fallback when the section or key is missing.
    std::string readString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // The value of the first key of that name, trimmed and unquoted but not cut; nothing
    // when the section or key is missing. For readers whose characters are wider than a byte.
    std::optional<std::string> readWhole(const std::string& section, const std::string& key) const;
    // Whether readString cuts that value to kValueLimit characters.
    bool valueCut(const std::string& section, const std::string& key) const;

    // Replaces the value of the key, or appends the key to the section, or appends the
    // section at the end of the file. Names and values that would read back as other lines
    // throw ProfileError: a line break anywhere, or a key name that is empty, holds "=" or
    // begins with ";" or "[".
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    // The file's text with CR LF line ends.
    std::string text() const;
    // Writes the text to path (replacing the file); throws ProfileError with the system's reason.
    void save(const std::string& path) const;

private:
    // The value of the first key of that name, trimmed and unquoted but not cut; null when missing.
    std::optional<std::string_view> value(const std::string& section, const std::string& key) const;

    struct Entry {
        std::string key;
        std::string value;  // as written in the file, untrimmed
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> firstEntry;  // lower-case key -> its first entry
    };
    // Sections in file order, and the positions of the sections of each lower-case name, so
    // that a look-up costs the same in a file of ten sections as in one of ten thousand.
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::vector<std::size_t>> sectionsNamed_;

    const std::vector<std::size_t>* sectionsOf(std::string_view name) const;
#ifdef _WIN32
    // The file's checked bytes as the system's profile-string functions read them.
    static ProfileFile readBySystem(std::string_view bytes);
#endif
    // Sections past what the name list's buffer holds, counted but not read (Windows).
    std::size_t sectionsNotRead_ = 0;
    Section& addSection(std::string name);
    static void addEntry(Section& section, std::string key, std::string value);
};

} // namespace vt
