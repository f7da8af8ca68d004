/*
 * Holds the tools in a fixed array whose first count_ records are in use, moves them to and from
 * the registry, and supplies the rules that the Tools page and the Tools menu apply to them. The
 * records in use have no gaps, and those beyond count_ are kept empty, which both at() and the
 * comparison of whole tables rely on. The page functions work on plain values and ToolButtons,
 * without any widget. The position of a tool is its only identity, so a removal or a move changes
 * what a stored position refers to.
 */
#include "tools/ToolTable.h"

#include "platform/NumberedKeys.h"
#include "platform/Registry.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vt {

namespace {

// Beside Settings, as Paths is.
constexpr const char* kToolsKey = "Tools";

std::string toolsKey() { return SettingsStore::keyPath(kToolsKey); }

} // namespace

// Reuses the const lookup. Casting the const away is allowed because this overload is only called
// on an object that is not const.
std::string& TTools::field(int index) { return const_cast<std::string&>(std::as_const(*this).field(index)); }

const std::string& TTools::field(int index) const
{
    switch (index) {
    case 0: return T_Name;
    case 1: return T_Path;
    case 2: return T_Param;
    default: throw std::out_of_range("tool field " + std::to_string(index));
    }
}

bool ToolTable::append(const TTools& tool)
{
    if (full())
        return false;
    tools_[std::size_t(count_++)] = tool;
    return true;
}

void ToolTable::replace(int position, const TTools& tool)
{
    if (valid(position))
        tools_[std::size_t(position)] = tool;
}

void ToolTable::remove(int position)
{
    if (!valid(position))
        return;
    // With four tools, removing position 1 moves records 2 and 3 to 1 and 2. The last record is
    // then reset, since a leftover there would make two tables with the same tools compare
    // unequal.
    std::move(tools_.begin() + position + 1, tools_.begin() + count_, tools_.begin() + position);
    tools_[std::size_t(--count_)] = TTools{};
}

void ToolTable::swapWithNext(int position)
{
    if (valid(position) && valid(position + 1))
        std::swap(tools_[std::size_t(position)], tools_[std::size_t(position + 1)]);
}

void ToolTable::clear()
{
    tools_.fill(TTools{});
    count_ = 0;
}

std::vector<std::string> ToolTable::names() const
{
    std::vector<std::string> result;
    result.reserve(std::size_t(count_));
    for (int i = 0; i < count_; ++i)
        result.push_back(tools_[std::size_t(i)].T_Name);
    return result;
}

// Clearing first means that a missing key gives an empty table. The key numbers are not kept:
// subkeys "0", "2" and "7" become positions 0, 1 and 2.
void LoadTools(const Registry& registry, ToolTable& table)
{
    table.clear();
    const std::string tools = toolsKey();
    for (const std::string& key : NumberedSubKeys(registry, RegRoot::CurrentUser, tools)) {
        if (table.full())
            break;
        const std::string path = tools + "\\" + key;
        TTools tool;
        for (int f = 0; f < TTools::kFieldCount; ++f)
            tool.field(f) = TextOrEmpty(registry, RegRoot::CurrentUser, path, kToolFieldNames[std::size_t(f)]);
        table.append(tool);
    }
}

void SaveTools(Registry& registry, const ToolTable& table)
{
    RegistryUpdate update(registry);
    const std::string tools = toolsKey();
    // The old key goes first, because subkeys left from a longer table would be loaded again:
    // saving three tools over five would otherwise leave "3" and "4" behind.
    if (registry.keyExists(RegRoot::CurrentUser, tools))
        registry.deleteKey(RegRoot::CurrentUser, tools);
    registry.createKey(RegRoot::CurrentUser, tools);
    for (int i = 0; i < table.count(); ++i) {
        const std::string path = tools + "\\" + std::to_string(i);
        registry.createKey(RegRoot::CurrentUser, path);
        for (int f = 0; f < TTools::kFieldCount; ++f)
            registry.writeText(RegRoot::CurrentUser, path, kToolFieldNames[std::size_t(f)], table.at(i).field(f));
    }
    // A store that cannot be written must not pass unnoticed.
    update.commit();
}

void ToolListClick(ToolButtons& buttons, int selected, int entries, bool tableFull)
{
    if (selected < 0 || selected >= entries)
        return;
    buttons.del = true;
    buttons.edit = true;
    buttons.add = !tableFull;
    if (entries <= 1) {
        buttons.up = false;
        buttons.down = false;
    } else {
        // With three entries, row 0 can only go down, row 2 only up, and row 1 both ways.
        buttons.up = selected != 0;
        buttons.down = selected != entries - 1;
    }
}

bool MoveToolUp(ToolTable& table, int selected)
{
    if (!table.valid(selected) || selected == 0)
        return false;
    // Moving row 2 up is the same swap as moving row 1 down.
    table.swapWithNext(selected - 1);
    return true;
}

bool MoveToolDown(ToolTable& table, int selected)
{
    if (!table.valid(selected) || selected >= table.count() - 1)
        return false;
    table.swapWithNext(selected);
    return true;
}

// Leaves the up and down flags alone; a move without a selection is refused by MoveToolUp and
// MoveToolDown.
void AfterDeleteQuestion(ToolButtons& buttons, int selectedAfter, bool tableFull)
{
    buttons.add = !tableFull;
    if (selectedAfter < 0) {
        buttons.del = false;
        buttons.edit = false;
    }
}

// Append ignores position, for which the page passes -1.
bool ApplyToolFields(ToolTable& table, ToolEdit mode, int position, const TTools& fields)
{
    if (mode == ToolEdit::Append)
        return table.append(fields);
    if (!table.valid(position))
        return false;
    table.replace(position, fields);
    return true;
}

std::vector<ToolMenuEntry> ToolMenuEntries(const ToolTable& table)
{
    std::vector<ToolMenuEntry> entries;
    entries.reserve(std::size_t(table.count()));
    for (int i = 0; i < table.count(); ++i) {
        std::string caption = table.at(i).T_Name;
        // The limit counts bytes, not characters. If a two-byte character fills bytes 99 and 100,
        // byte 100 is a continuation byte, so the cut steps back to 99 and the caption ends up 102
        // bytes long with its dots.
        if (caption.size() > kToolCaptionLimit) {
            // Cut at the start of a character, never inside a UTF-8 sequence.
            std::size_t cut = kToolCaptionLimit;
            while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80)
                --cut;
            caption = caption.substr(0, cut) + "...";
        }
        // Tools without a title get a hidden entry, so entry numbers and table positions stay
        // equal. The title is tested in the table because caption has just been moved from.
        entries.push_back({std::move(caption), i, !table.at(i).T_Name.empty()});
    }
    return entries;
}

} // namespace vt
