/*
 * Turns preset profile files into compiler schemes and puts a chosen one to use. ReadPreset yields
 * a Preset or nothing, and ListPresets gathers those of a folder. From there a preset goes either
 * into a scheme table through ImportPresetScheme, or through InstalledPresets, which swaps in the
 * tool paths found on this machine, and on to ImportFirstPreset, which writes the store.
 * SelectImportedScheme stands apart: it takes a profile whose sections are already in the registry
 * and changes only which scheme is current.
 */
#include "toolchain/Presets.h"

#include "platform/AsciiCase.h"
#include "platform/FolderListing.h"
#include "platform/NumberedKeys.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsSteps.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace vt {

namespace {

constexpr const char* kKeywordSection = "Settings\\Keywords";

// "Paths\3" and the like, in any letter case.
bool isSchemeSection(const std::string& name)
{
    constexpr std::string_view prefix = "Paths\\";
    // A bare "Paths\" must fail here, because all_of below is true for an empty range and would
    // accept a section without a number.
    if (name.size() <= prefix.size() || !iequals(std::string_view(name).substr(0, prefix.size()), prefix))
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<Preset> ReadPreset(const std::string& path)
{
    std::error_code ec;
    // The error_code overload answers false for a missing or unreachable path instead of throwing.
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
        // The default "" makes a section without S_Name and one with an empty S_Name alike: both
        // are passed over and the search goes on to the next section.
        if (!isSchemeSection(section) || file.readString(section, "S_Name", "").empty())
            continue;
        // FieldAt and kFields are walked with the same index, so both must list the fields in the
        // same order. A key the section lacks becomes empty text.
        for (int i = 0; i < TSlots::kFieldCount; ++i)
            FieldAt(preset.scheme, i) = file.readString(section, TSlots::kFields[std::size_t(i)].name, "");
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
    std::vector<std::string> names = ListFiles(folder, ".ini");
    std::sort(names.begin(), names.end());
    std::vector<Preset> presets;
    for (const std::string& name : names)
        if (std::optional<Preset> preset = ReadPreset(folder + name))
            presets.push_back(std::move(*preset));
    return presets;
}

std::optional<int> ImportPresetScheme(SlotTable& table, const Preset& preset)
{
    // Looking for an equal scheme first makes a repeated import return the same position instead
    // of filling the table with copies.
    for (int i = 0; i < table.count(); ++i)
        if (table.at(i) == preset.scheme)
            return i;
    if (!table.append(preset.scheme))
        return std::nullopt;
    // The new scheme is the last one: appended to a table of 3, it is at position 3.
    return table.count() - 1;
}

namespace {

// The tool's path as found under the name its preset path ends in; empty when it is not found.
std::string foundTool(const std::string& presetPath, const ProgramFinder& find)
{
    const std::string name = FileNameOf(presetPath);
    // A preset may leave a tool blank, and the finder is then not asked for an empty name.
    return name.empty() ? std::string() : find(name);
}

// The order of the offer: NASM first, then 64-bit before 32-bit, then by file name.
auto offerRank(const Preset& p)
{
    // Tuples compare from left to right and false sorts before true, hence the test for "not
    // nasm". With nasm as assembler, "nasm-x86-64.ini" ranks (false, false, name) and comes before
    // "nasm-x86-32.ini" with (false, true, name), although its name sorts later.
    return std::make_tuple(FileNameOf(p.scheme.S_Asm) != "nasm", p.fileName.find("-32") != std::string::npos,
                           p.fileName);
}

} // namespace

std::vector<Preset> InstalledPresets(const std::vector<Preset>& presets, const ProgramFinder& find)
{
    std::vector<Preset> installed;
    for (const Preset& preset : presets) {
        const std::string assembler = foundTool(preset.scheme.S_Asm, find);
        const std::string linker = foundTool(preset.scheme.S_Link, find);
        if (assembler.empty() || linker.empty())
            continue;
        Preset offered = preset;
        offered.scheme.S_Asm = assembler;
        offered.scheme.S_Link = linker;
        if (const std::string debugger = foundTool(preset.scheme.S_Debug, find); !debugger.empty())
            offered.scheme.S_Debug = debugger;
        installed.push_back(std::move(offered));
    }
    std::stable_sort(installed.begin(), installed.end(),
                     [](const Preset& a, const Preset& b) { return offerRank(a) < offerRank(b); });
    return installed;
}

void ImportFirstPreset(SettingsStore& store, const Preset& preset)
{
    Registry& registry = store.registry();
    // The scheme, its selection and the keywords are written under one update. An exception from
    // any of these writes leaves before commit is reached.
    RegistryUpdate update(registry);
    SlotTable table;
    table.append(preset.scheme);
    SaveSlots(registry, table);
    // The table was made empty above, so its only scheme is at position 0.
    StoreCurrentCompiler(registry, 0);
    StoreKeywords(store, preset.keywords);
    update.commit();
}

void SelectImportedScheme(Registry& registry, const ProfileFile& imported)
{
    std::optional<std::string> scheme;
    for (const std::string& section : imported.sectionNames()) {
        // A section without keys gives no values, so it does not count as a scheme of the file.
        if (!isSchemeSection(section) || imported.keyNames(section).empty())
            continue;
        if (scheme)
            return;  // more than one: not a preset
        // Keeps what follows the backslash: "Paths\3" gives "3".
        scheme = section.substr(section.find('\\') + 1);
    }
    if (!scheme)
        return;
    const std::string paths = SettingsStore::keyPath(setting::PathsKey);
    const std::vector<std::string> keys = NumberedSubKeys(registry, RegRoot::CurrentUser, paths);
    // The current scheme is stored as a position among the keys, not as the key's number: with the
    // keys 1, 3 and 7, an imported "3" is stored as 1. Positions from kCapacity on are not
    // considered, and without a match the stored choice stays.
    for (std::size_t position = 0; position < keys.size() && position < std::size_t(SlotTable::kCapacity); ++position)
        if (iequals(keys[position], *scheme)) {
            StoreCurrentCompiler(registry, int(position));
            return;
        }
}

} // namespace vt
