#include "platform/ProfileFile.h"

#include "base/Text.h"
#include "platform/AsciiCase.h"
#include "platform/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A list of names as the platform returns it: each name followed by a zero byte, one more
// zero at the end, in a buffer of fixed size that takes only whole names. Names equal apart
// from letter case are listed once, under their first spelling.
class NameList {
public:
    // False once a name no longer fits; later names are not listed either.
    bool add(const std::string& name)
    {
        if (full_)
            return false;
        // Names already listed take no room and count as success. "Path" followed by "PATH" leaves
        // one entry, "Path".
        if (!seen_.insert(toLowerAscii(name)).second)
            return true;
        // The sum counts the name, its own zero and the final zero already in used_. As a first
        // name, 16382 bytes give 1 + 16382 + 1 = 16384 and still fit; one byte more does not.
        if (used_ + name.size() + 1 > ProfileFile::kNameListLimit) {
            full_ = true;
            return false;
        }
        used_ += name.size() + 1;
        names_.push_back(name);
        return true;
    }
    std::vector<std::string> take() { return std::move(names_); }

private:
    std::vector<std::string> names_;
    std::set<std::string> seen_;
    std::size_t used_ = 1;  // the final zero
    bool full_ = false;
};

std::string failure(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + std::strerror(error) + ".";
}

} // namespace

ProfileFile ProfileFile::parse(std::string_view text)
{
    ProfileFile profile;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size())
            pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;

        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // The name runs to the last closing bracket, so a name may hold ']' itself.
            const auto close = line.rfind(']');
            if (close != std::string_view::npos && close > 0) {
                profile.addSection(std::string(TrimBlanks(line.substr(1, close - 1))));
                inSection = true;
                continue;
            }
        }
        // Lines before the first section belong to no section that can be named.
        if (!inSection)
            continue;
        const auto equals = raw.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = TrimBlanks(raw.substr(0, equals));
        if (key.empty())
            continue;
        addEntry(profile.sections_.back(), std::string(key), std::string(raw.substr(equals + 1)));
    }
    return profile;
}

ProfileFile ProfileFile::load(const std::string& path)
{
    std::string text;
    if (const int error = ReadUserFile(path, text, kMaxFileSize)) {
        if (error == ENOENT || error == ENOTDIR)
            return {};
        throw ProfileError("Cannot read " + path + ": " + ReadFailureReason(error, kMaxFileSize) + ".");
    }
#ifdef _WIN32
    // On Windows a file means what the system's profile functions read in it.
    return readBySystem(text);
#else
    return parse(text);
#endif
}

std::vector<std::string> ProfileFile::sectionNames() const
{
    // Sections of the same name read as one, so each name is listed once.
    NameList names;
    for (const auto& section : sections_)
        if (!names.add(section.name))
            break;
    return names.take();
}

const std::vector<std::size_t>* ProfileFile::sectionsOf(std::string_view name) const
{
    const auto it = sectionsNamed_.find(toLowerAscii(TrimBlanks(name)));
    return it == sectionsNamed_.end() ? nullptr : &it->second;
}

ProfileFile::Section& ProfileFile::addSection(std::string name)
{
    // The index is taken before the section is appended, so it is the new section's position.
    // Appending may move the vector's storage, which ends references to sections obtained earlier.
    sectionsNamed_[toLowerAscii(name)].push_back(sections_.size());
    sections_.push_back({std::move(name), {}, {}});
    return sections_.back();
}

void ProfileFile::addEntry(Section& section, std::string key, std::string value)
{
    // try_emplace leaves an existing position alone, so a repeated key is stored as an entry but
    // look-ups still reach the first one. The size must be read before the append.
    section.firstEntry.try_emplace(toLowerAscii(key), section.entries.size());
    section.entries.push_back({std::move(key), std::move(value)});
}

std::vector<std::string> ProfileFile::keyNames(const std::string& section) const
{
    // A key that occurs twice reads as its first occurrence, so it is listed once.
    NameList names;
    // One list serves all sections of that name, so a key repeated in a later one is dropped and
    // they share one size limit.
    if (const auto* positions = sectionsOf(section))
        for (const std::size_t at : *positions)
            for (const auto& entry : sections_[at].entries)
                if (!names.add(entry.key))
                    return names.take();
    return names.take();
}

std::optional<std::string_view> ProfileFile::value(const std::string& section, const std::string& key) const
{
    const auto* positions = sectionsOf(section);
    if (!positions)
        return std::nullopt;
    const std::string wantedKey = toLowerAscii(TrimBlanks(key));
    for (const std::size_t at : *positions) {
        const Section& s = sections_[at];
        const auto found = s.firstEntry.find(wantedKey);
        if (found == s.firstEntry.end())
            continue;
        std::string_view value = TrimBlanks(s.entries[found->second].value);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

std::string ProfileFile::readString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const
{
    const auto found = value(section, key);
    // A key with an empty value counts as found and gives an empty string. The fallback is
    // returned as passed, neither trimmed nor cut.
    return found ? std::string(found->substr(0, kValueLimit)) : fallback;
}

std::optional<std::string> ProfileFile::readWhole(const std::string& section, const std::string& key) const
{
    const auto found = value(section, key);
    return found ? std::optional<std::string>(std::string(*found)) : std::nullopt;
}

bool ProfileFile::valueCut(const std::string& section, const std::string& key) const
{
    const auto found = value(section, key);
    return found && found->size() > kValueLimit;
}

std::size_t ProfileFile::sectionCount() const { return sectionsNamed_.size() + sectionsNotRead_; }

std::size_t ProfileFile::keyCount(const std::string& section) const
{
    // The set spans the sections of that name; adding up their firstEntry sizes would count a key
    // present in two of them twice.
    std::set<std::string> names;
    if (const auto* positions = sectionsOf(section))
        for (const std::size_t at : *positions)
            for (const auto& entry : sections_[at].entries)
                names.insert(toLowerAscii(entry.key));
    return names.size();
}

void ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    // A line break would end the line early and let the rest read as keys or sections of its
    // own; the format has no way to escape one, so such names and values are refused.
    const std::string_view sectionName = TrimBlanks(section);
    const std::string_view keyName = TrimBlanks(key);
    if (hasLineBreak(sectionName))
        throw ProfileError("A section name cannot hold a line break.");
    if (keyName.empty() || hasLineBreak(keyName) || keyName.find('=') != std::string_view::npos
        || keyName.front() == ';' || keyName.front() == '[')
        throw ProfileError("\"" + std::string(keyName) + "\" cannot be a key name in a profile file.");
    if (hasLineBreak(value))
        throw ProfileError("The value of \"" + std::string(keyName) + "\" cannot hold a line break.");

    const std::string wantedKey = toLowerAscii(keyName);
    const auto* positions = sectionsOf(sectionName);
    if (positions) {
        for (const std::size_t at : *positions) {
            Section& s = sections_[at];
            if (const auto found = s.firstEntry.find(wantedKey); found != s.firstEntry.end()) {
                s.entries[found->second].value = value;
                return;
            }
        }
    }
    Section& first = positions ? sections_[positions->front()] : addSection(std::string(sectionName));
    addEntry(first, std::string(keyName), value);
}

std::string ProfileFile::text() const
{
    std::string out;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        // The blank line between sections is skipped when the text is parsed again.
        if (i > 0)
            out += "\r\n";
        out += '[';
        out += sections_[i].name;
        out += "]\r\n";
        for (const auto& entry : sections_[i].entries) {
            out += entry.key;
            out += '=';
            out += entry.value;
            out += "\r\n";
        }
    }
    return out;
}

void ProfileFile::save(const std::string& path) const
{
    if (const int error = ReplaceFile(path, text(), NewFileMode()))
        throw ProfileError(failure("Cannot write", path, error));
}

} // namespace vt
