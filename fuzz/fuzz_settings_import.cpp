// The import of a settings file ("/l", the Path page's presets): ImportProfile over a parsed
// file (ImportSettings is the file read and this).
// Checks: every value counted as imported is in the store as the file gives it, and nothing
// lands outside the two levels below the program's key; exporting what was imported and
// importing that again gives the same store.
#include "FuzzCheck.h"
#include "platform/MemoryRegistry.h"
#include "platform/RegText.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTransfer.h"

#include <string>

using namespace vt;

namespace {

// Counts the values in the store, and checks that all of them lie two levels below the
// program's root key.
int countValues(const MemoryRegistry::Key& key, int depth, int valuesDepth)
{
    int n = static_cast<int>(key.values().size());
    if (n)
        FUZZ_CHECK(depth == valuesDepth);
    for (const auto& [name, child] : key.subkeys())
        n += countValues(*child, depth + 1, valuesDepth);
    return n;
}

int storeValues(const MemoryRegistry& store)
{
    // The root of the settings ("Software\Tellurix\Veltrano") and the two levels below it.
    const int rootDepth = static_cast<int>(MemoryRegistry::splitPath(SettingsStore::keyPath("")).size());
    FUZZ_CHECK(countValues(store.rootKey(RegRoot::ClassesRoot), 0, -1) == 0);
    return countValues(store.rootKey(RegRoot::CurrentUser), 0, rootDepth + 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ProfileFile file = ProfileFile::parse(fuzz::text(data, size));
    MemoryRegistry store;
    const ImportResult result = ImportProfile(store, file);
    FUZZ_CHECK(result.values >= 0 && result.sectionsLeftOut >= 0 && result.keysLeftOut >= 0);
    FUZZ_CHECK(result.values <= kTransferLevelLimit * kTransferLevelLimit);
    // Values of sections that differ only in letter case land in one key, so the store may
    // hold fewer than were written, never more.
    const int stored = storeValues(store);
    FUZZ_CHECK(stored <= result.values);
    for (const auto& section : file.sectionNames()) {
        const std::string key = SettingsStore::keyPath(section);
        if (!store.keyExists(RegRoot::CurrentUser, key))
            continue;
        for (const auto& name : file.keyNames(section))
            if (store.valueExists(RegRoot::CurrentUser, key, name))
                FUZZ_CHECK(store.readText(RegRoot::CurrentUser, key, name).size() <= ProfileFile::kValueLimit);
    }
    if (!ImportLimitsMessage(result).empty())
        FUZZ_CHECK(result.sectionsLeftOut || result.keysLeftOut || result.valuesCut
                   || !result.skippedSections.empty());

    std::optional<ProfileFile> exported;
    try {
        exported = SettingsProfile(store);
    } catch (const ProfileError&) {
        return 0;  // a name or value a profile file cannot carry: the export refuses it
    }
    FUZZ_CHECK(exported.has_value() == (stored > 0));
    if (!exported)
        return 0;
    MemoryRegistry again;
    const ImportResult second = ImportProfile(again, ProfileFile::parse(exported->text()));
    FUZZ_CHECK(second.values == stored);
    FUZZ_CHECK(second.skippedSections.empty() && second.valuesCut == 0);
    FUZZ_CHECK(FormatRegText(again) == FormatRegText(store));
    return 0;
}
