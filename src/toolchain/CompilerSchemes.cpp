/*
 * Holds the schemes in a fixed table, moves them to and from the registry, and works out which
 * buttons and commands the selection allows. Loading and saving walk the fields by index, pairing
 * field(f) with kSlotFieldNames[f]. The used slots are the first count() ones without gaps, and
 * the functions that change the table keep it so. The move and delete functions change table,
 * selection and buttons together, so the caller's three copies stay in step.
 */
#include "toolchain/CompilerSchemes.h"

#include "platform/NumberedKeys.h"
#include "platform/Registry.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vt {

namespace {

std::string pathsKey() { return SettingsStore::keyPath(setting::PathsKey); }

} // namespace

// as_const selects the const overload; without it this function would call itself forever. Casting
// const away is allowed because the object itself is not const here.
std::string& TSlots::field(int index) { return const_cast<std::string&>(std::as_const(*this).field(index)); }

// The order must match kSlotFieldNames: a case moved here alone would load and save texts under
// the wrong value names.
const std::string& TSlots::field(int index) const
{
    switch (index) {
    case 0: return S_Name;
    case 1: return S_Asm;
    case 2: return S_Link;
    case 3: return S_Debug;
    case 4: return P_Asm;
    case 5: return P_Link;
    case 6: return P_Debug;
    case 7: return WDir;
    case 8: return F_FinAsm;
    case 9: return F_FinLink;
    default: throw std::out_of_range("scheme field " + std::to_string(index));
    }
}

bool SlotTable::append(const TSlots& scheme)
{
    if (full())
        return false;
    slots_[std::size_t(count_++)] = scheme;
    return true;
}

void SlotTable::replace(int position, const TSlots& scheme)
{
    if (valid(position))
        slots_[std::size_t(position)] = scheme;
}

void SlotTable::remove(int position)
{
    if (!valid(position))
        return;
    // The target lies before the source, so the overlapping forward move is fine. With 4 schemes
    // and position 1, slots 2 and 3 move to 1 and 2, and slot 3 is then emptied.
    std::move(slots_.begin() + position + 1, slots_.begin() + count_, slots_.begin() + position);
    slots_[std::size_t(--count_)] = TSlots{};
}

void SlotTable::swapWithNext(int position)
{
    if (valid(position) && valid(position + 1))
        std::swap(slots_[std::size_t(position)], slots_[std::size_t(position + 1)]);
}

void SlotTable::clear()
{
    // Unused slots are reset too, because the defaulted comparison looks at all slots, not only
    // those below the count.
    slots_.fill(TSlots{});
    count_ = 0;
}

std::vector<std::string> SlotTable::names() const
{
    std::vector<std::string> result;
    result.reserve(std::size_t(count_));
    for (int i = 0; i < count_; ++i)
        result.push_back(slots_[std::size_t(i)].S_Name);
    return result;
}

LoadedSlots LoadSlots(const Registry& registry, SlotTable& table)
{
    // The table is emptied before the key is looked for, so it is also empty after NoPathsKey.
    table.clear();
    LoadedSlots result;
    const std::string paths = pathsKey();
    if (!registry.keyExists(RegRoot::CurrentUser, paths))
        return result;
    const std::vector<std::string> keys = NumberedSubKeys(registry, RegRoot::CurrentUser, paths);
    if (keys.empty()) {
        result.outcome = LoadedSlots::Outcome::NoSchemes;
        return result;
    }
    for (const std::string& key : keys) {
        if (table.full())
            break;
        const std::string path = paths + "\\" + key;
        TSlots scheme;
        for (int f = 0; f < TSlots::kFieldCount; ++f)
            scheme.field(f) = TextOrEmpty(registry, RegRoot::CurrentUser, path, kSlotFieldNames[std::size_t(f)]);
        table.append(scheme);
    }
    result.outcome = LoadedSlots::Outcome::Loaded;
    result.current = 0;
    // A missing value or one of another type leaves the 0 set above. The cast brings a stored
    // 0xFFFFFFFF back as -1, no selection. The number is not compared with the count here;
    // CommandRule does that for the commands.
    if (registry.valueExists(RegRoot::CurrentUser, paths, setting::CurrentCompiler)
        && registry.valueType(RegRoot::CurrentUser, paths, setting::CurrentCompiler) == RegType::Dword)
        result.current = static_cast<std::int32_t>(registry.readDword(RegRoot::CurrentUser, paths, setting::CurrentCompiler));
    return result;
}

void SaveSlots(Registry& registry, const SlotTable& table)
{
    RegistryUpdate update(registry);
    const std::string paths = pathsKey();
    // Writing over the old key would leave surplus subkeys: going from 5 schemes to 3, "3" and "4"
    // would load again. CurrentCompiler goes with the key, so StoreCurrentCompiler has to run
    // after this to keep the selection.
    if (registry.keyExists(RegRoot::CurrentUser, paths))
        registry.deleteKey(RegRoot::CurrentUser, paths);
    registry.createKey(RegRoot::CurrentUser, paths);
    for (int i = 0; i < table.count(); ++i) {
        const std::string path = paths + "\\" + std::to_string(i);
        registry.createKey(RegRoot::CurrentUser, path);
        for (int f = 0; f < TSlots::kFieldCount; ++f)
            registry.writeText(RegRoot::CurrentUser, path, kSlotFieldNames[std::size_t(f)], table.at(i).field(f));
    }
    // Without the commit a store that cannot be written would pass unnoticed.
    update.commit();
}

void StoreCurrentCompiler(Registry& registry, int position)
{
    const std::string paths = pathsKey();
    registry.createKey(RegRoot::CurrentUser, paths);
    registry.writeDword(RegRoot::CurrentUser, paths, setting::CurrentCompiler, static_cast<std::uint32_t>(position));
}

bool CommandRule(int entries, int selected) { return entries > 0 && selected >= 0 && selected < entries; }

void ApplyButtonRule(PathButtons& buttons, int selected, int entries)
{
    // Without a valid selection only del changes; edit and the arrows keep their earlier state.
    if (selected < 0 || selected >= entries) {
        buttons.del = false;
        return;
    }
    buttons.edit = true;
    buttons.del = true;
    // This case must come first: a single scheme is also at position 0, where the next branch
    // would enable down.
    if (entries <= 1) {
        buttons.up = false;
        buttons.down = false;
    } else if (selected == 0) {
        buttons.up = false;
        buttons.down = true;
    } else if (selected == entries - 1) {
        buttons.up = true;
        buttons.down = false;
    } else {
        buttons.up = true;
        buttons.down = true;
    }
}

void MoveSchemeUp(SlotTable& table, int& selected, PathButtons& buttons)
{
    if (!table.valid(selected))
        return;
    if (selected > 0 && table.valid(selected)) {
        // Moving up is a swap seen from the neighbour above: selected 2 swaps slots 1 and 2, and
        // the selection becomes 1. The arrows below are set from the new position.
        table.swapWithNext(selected - 1);
        --selected;
    }
    if (selected == 0)
        buttons.up = false;
    if (selected != table.count() - 1)
        buttons.down = true;
}

void MoveSchemeDown(SlotTable& table, int& selected, PathButtons& buttons)
{
    if (!table.valid(selected))
        return;
    if (selected + 1 < table.count()) {
        table.swapWithNext(selected);
        ++selected;
    }
    // The count does not change in a move, so it still marks the end. With one scheme, down goes
    // off and up is left as it was.
    if (selected == table.count() - 1)
        buttons.down = false;
    if (selected != 0)
        buttons.up = true;
}

void DeleteScheme(SlotTable& table, int& selected, PathButtons& buttons)
{
    if (!table.valid(selected))
        return;
    buttons = PathButtons{};
    table.remove(selected);
    // With -1 both move functions and another delete do nothing until a scheme is selected again.
    selected = -1;
}

} // namespace vt
