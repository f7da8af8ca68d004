/*
 * Reads compiler-scheme presets from profile files and merges a scheme into the user's table.
 * ListPresets collects the .ini names of a folder and gives each to ReadPreset, which returns
 * nothing for a file it cannot use, so that file drops out of the list. ImportPresetScheme then
 * takes one of these presets and returns the table index of its scheme.
 */
#include "toolchain/Presets.h"

#include "platform/AsciiCase.h"
#include "platform/ProfileFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vt {

namespace {

constexpr const char* kKeywordSection = "Settings\\Keywords";

// "Paths\3" and the like, in any letter case.
bool isSchemeSection(const std::string& name)
{
    constexpr std::string_view prefix = "Paths\\";
    // The bare prefix is refused here, because all_of over no characters would be true.
    if (name.size() <= prefix.size() || !iequals(std::string_view(name).substr(0, prefix.size()), prefix))
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool endsWithIni(const std::string& name)
{
    // The size test wants a name before the extension, so ".ini" alone is left out; the case must
    // match too.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0;
}

} // namespace

std::optional<Preset> ReadPreset(const std::string& path)
{
    std::error_code ec;
    // Folders, pipes and devices are turned away before load is reached.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    ProfileFile file;
    try {
        file = ProfileFile::load(path);
    } catch (const ProfileError&) {
        return std::nullopt;
    }
    Preset preset;
    preset.fileName = std::filesystem::path(path).filename().string();
    // The first scheme section that names its scheme.
    for (const std::string& section : file.sectionNames()) {
        if (!isSchemeSection(section) || file.readString(section, "S_Name", "").empty())
            continue;
        for (int i = 0; i < TSlots::kFieldCount; ++i)
            preset.scheme.field(i) = file.readString(section, kSlotFieldNames[std::size_t(i)], "");
        break;
    }
    if (preset.scheme.S_Name.empty())
        return std::nullopt;
    for (const std::string& key : file.keyNames(kKeywordSection)) {
        std::string keyword = file.readString(kKeywordSection, key, "");
        if (!keyword.empty())
            preset.keywords.push_back(std::move(keyword));
    }
    return preset;
}

std::vector<Preset> ListPresets(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code forms keep a missing folder from throwing; an error part-way ends the loop
    // with the names found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (endsWithIni(name))
            names.push_back(name);
    }
    // directory_iterator gives the names in no fixed order.
    std::sort(names.begin(), names.end());
    std::vector<Preset> presets;
    for (const std::string& name : names)
        if (std::optional<Preset> preset = ReadPreset(folder + name))
            presets.push_back(std::move(*preset));
    return presets;
}

std::optional<int> ImportPresetScheme(SlotTable& table, const Preset& preset)
{
    // The whole scheme is compared, so importing a preset twice yields the same index, not a
    // second entry.
    for (int i = 0; i < table.count(); ++i)
        if (table.at(i) == preset.scheme)
            return i;
    if (!table.append(preset.scheme))
        return std::nullopt;
    return table.count() - 1;
}

} // namespace vt
