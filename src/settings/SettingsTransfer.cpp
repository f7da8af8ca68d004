#include "settings/SettingsTransfer.h"

#include "platform/ProfileFile.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vt {

namespace {

constexpr RegRoot kRoot = RegRoot::CurrentUser;

// The first entries a level counter of 8 bits reaches.
std::vector<std::string> limited(std::vector<std::string> names)
{
    if (names.size() > std::size_t(kTransferLevelLimit))
        names.resize(kTransferLevelLimit);
    return names;
}

// Whether a file holding just this entry reads back with the same section, the same key and
// the expected value. This catches every name and value the format cannot carry (a line
// break, "=" in a key, "]" in a section, blanks or quotes around a value) by the reader's
// own rules.
bool readsBack(const std::string& section, const std::string& key, const std::string& fileValue,
               const std::string& expected)
{
    ProfileFile probe;
    probe.writeString(section, key, fileValue);
    const ProfileFile reread = ProfileFile::parse(probe.text());
    return reread.sectionNames() == std::vector<std::string>{section}
        && reread.keyNames(section) == std::vector<std::string>{key}
        && reread.readString(section, key, {}) == expected;
}

// Writes the value so that an import gives it back. Blanks or quotes around a value would be
// stripped on reading, so such a value is written inside one pair of quotes, which the
// reader removes. Only the length limit of the reader still applies.
void writeEntry(ProfileFile& profile, const std::string& section, const std::string& key, const std::string& value)
{
    const std::string expected = value.substr(0, std::min(value.size(), ProfileFile::kValueLimit));
    for (const std::string& candidate : {value, "\"" + value + "\""}) {
        if (readsBack(section, key, candidate, expected)) {
            profile.writeString(section, key, candidate);
            return;
        }
    }
    throw ProfileError("The value \"" + key + "\" of " + section + " cannot be written to a settings file.");
}

void deleteOldFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    // A folder is left alone; writing the file there fails later and tells the user.
    if (!fs::exists(status) || fs::is_directory(status))
        return;
    if (!fs::remove(path, ec) && ec)
        throw ProfileError("Cannot delete " + path + ": " + ec.message());
}

// The store path of a file section: exactly two key names, as the export writes them, so
// that a hand-written file can neither write values straight into a first-level key (where
// they would replace Paths\CurrentCompiler or the recent files) nor reach other levels.
std::optional<std::string> sectionKey(const std::string& section)
{
    const auto split = section.find('\\');
    if (split == std::string::npos)
        return std::nullopt;
    const std::string first = section.substr(0, split);
    const std::string second = section.substr(split + 1);
    const auto usable = [](const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.find('\\') == std::string::npos;
    };
    if (!usable(first) || !usable(second))
        return std::nullopt;
    return SettingsStore::keyPath(section);
}

} // namespace

void ExportSettings(const Registry& registry, const std::string& path)
{
    // Everything is gathered first; the file at path changes only when the export is complete.
    // Nothing to export leaves no file at all; otherwise the new file is written beside the
    // old one and renamed over it.
    if (const auto profile = SettingsProfile(registry))
        profile->save(path);
    else
        deleteOldFile(path);
}

std::optional<ProfileFile> SettingsProfile(const Registry& registry)
{
    ProfileFile profile;
    bool gathered = false;
    const std::string root = SettingsStore::keyPath("");
    if (registry.keyExists(kRoot, root)) {
        for (const auto& first : limited(registry.subKeys(kRoot, root))) {
            const std::string firstPath = root + "\\" + first;
            for (const auto& second : limited(registry.subKeys(kRoot, firstPath))) {
                const std::string keyPath = firstPath + "\\" + second;
                const std::string section = first + "\\" + second;
                for (const auto& name : limited(registry.valueNames(kRoot, keyPath))) {
                    writeEntry(profile, section, name, registry.readText(kRoot, keyPath, name));
                    gathered = true;
                }
            }
        }
    }
    if (!gathered)
        return std::nullopt;
    return profile;
}

ImportResult ImportSettings(Registry& registry, const std::string& path)
{
    return ImportProfile(registry, ProfileFile::load(path));
}

ImportResult ImportProfile(Registry& registry, const ProfileFile& profile)
{
    ImportResult result;
    const std::vector<std::string> sections = limited(profile.sectionNames());
    result.sectionsLeftOut = static_cast<int>(profile.sectionCount() - sections.size());
    if (sections.empty())
        return result;

    RegistryUpdate update(registry);
    for (const auto& section : sections) {
        const std::vector<std::string> names = limited(profile.keyNames(section));
        result.keysLeftOut += static_cast<int>(profile.keyCount(section) - names.size());
        if (names.empty())
            continue;
        const auto key = sectionKey(section);
        if (!key) {
            result.skippedSections.push_back(section);
            continue;
        }
        registry.createKey(kRoot, *key);
        for (const auto& name : names) {
            registry.writeText(kRoot, *key, name, profile.readString(section, name, name));
            result.valuesCut += profile.valueCut(section, name);
            ++result.values;
        }
    }
    update.commit();
    return result;
}

std::string ImportLimitsMessage(const ImportResult& result)
{
    std::string lines;
    const auto line = [&](int count, const std::string& text) {
        if (count > 0)
            lines += "\r\n" + std::to_string(count) + " " + text;
    };
    line(result.sectionsLeftOut, "sections beyond the first " + std::to_string(kTransferLevelLimit)
                                     + " (or beyond the " + std::to_string(ProfileFile::kNameListLimit)
                                     + " bytes of their names) were left out.");
    line(result.keysLeftOut, "keys beyond the first " + std::to_string(kTransferLevelLimit)
                                 + " of a section were left out.");
    line(result.valuesCut,
         "values longer than " + std::to_string(ProfileFile::kValueLimit) + " characters were cut to that length.");
    if (!result.skippedSections.empty()) {
        std::string names;
        for (const auto& section : result.skippedSections)
            names += (names.empty() ? "[" : ", [") + section + "]";
        line(static_cast<int>(result.skippedSections.size()),
             "sections that name no key two levels below the root were skipped: " + names + ".");
    }
    return lines.empty() ? std::string() : "Not everything in the file was imported:" + lines;
}

} // namespace vt
