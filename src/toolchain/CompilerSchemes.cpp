/*
 * Moves the slot table between the registry and memory through the numbered-record helpers, and
 * decides from the selector's entry count and selection whether the build commands are enabled.
 */
#include "toolchain/CompilerSchemes.h"

#include "platform/Registry.h"
#include "settings/NumberedRecords.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <cstdint>

namespace vt {

LoadedSlots LoadSlots(const Registry& registry, SlotTable& table)
{
    LoadedSlots result;
    switch (LoadNumberedRecords(registry, setting::PathsKey, table)) {
    case StoredList::NoKey: return result;
    case StoredList::NoRecords: result.outcome = LoadedSlots::Outcome::NoSchemes; return result;
    case StoredList::Read: break;
    }
    result.outcome = LoadedSlots::Outcome::Loaded;
    result.current = 0;
    const std::string paths = SettingsStore::keyPath(setting::PathsKey);
    // The value is read only when it exists as a DWORD; otherwise the selection stays 0. The cast
    // turns a stored 0xFFFFFFFF into -1, which CommandRule refuses, as it does an index at or past
    // the entry count.
    if (registry.valueExists(RegRoot::CurrentUser, paths, setting::CurrentCompiler)
        && registry.valueType(RegRoot::CurrentUser, paths, setting::CurrentCompiler) == RegType::Dword)
        result.current = static_cast<std::int32_t>(registry.readDword(RegRoot::CurrentUser, paths, setting::CurrentCompiler));
    return result;
}

void SaveSlots(Registry& registry, const SlotTable& table) { SaveNumberedRecords(registry, setting::PathsKey, table); }

bool CommandRule(int entries, int selected) { return entries > 0 && selected >= 0 && selected < entries; }

} // namespace vt
