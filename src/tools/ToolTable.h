#pragma once
// External tools: user programs on the Tools menu, each a title, a program and its
// parameters, kept in a fixed table of 256 positions and stored under the Tools key.

#include "settings/BoundedTable.h"
#include "ui/TablePageRules.h"

#include <array>
#include <string>
#include <vector>

namespace vt {

class Registry;

struct TTools {
    std::string T_Name;   // the menu caption; an empty title hides the entry
    std::string T_Path;   // the program, as typed or picked
    std::string T_Param;  // the parameters, as typed; macro tokens stay as they are

    static constexpr int kFieldCount = 3;
    // The fields in stored order, with the value names they are stored under.
    static constexpr std::array<TextField<TTools>, kFieldCount> kFields{
        {{"T_Name", &TTools::T_Name}, {"T_Path", &TTools::T_Path}, {"T_Param", &TTools::T_Param}}};
    const std::string& name() const { return T_Name; }
    bool operator==(const TTools&) const = default;
};

// The tool table: at most 256 tools.
using ToolTable = BoundedTable<TTools, 256>;

// Fills the table from the Tools key: its subkeys in ascending order of their decimal names
// (gaps close up), at most 256. A missing value, or one that is not text, reads as empty.
void LoadTools(const Registry& registry, ToolTable& table);
// Replaces the whole Tools key with the table's tools, numbered "0", "1", ... in table order.
// Throws RegistryError when the store cannot be written.
void SaveTools(Registry& registry, const ToolTable& table);

// The Tools page: Delete asks "Are you sure?" first; after a move the list shows no
// selection; "Add..." takes the focus after a change.
inline constexpr TablePageRules kToolsPageRules{TablePageRules::EmptyClick::ChangesNothing, TablePageRules::Delete::Asks,
                                                TablePageRules::Move::SelectionCleared, true};

// ---- The tool entries of the Tools menu ----------------------------------------------------

// One entry per tool, in table order, placed after the menu's "Configure" and the separator
// below it. Choosing an entry starts the tool at `position` as the table holds it then.
struct ToolMenuEntry {
    std::string caption;
    int position = 0;
    bool visible = true;  // false for an empty title
    bool operator==(const ToolMenuEntry&) const = default;
};

// The longest caption a menu entry shows; a longer title is cut there and ends in "...".
inline constexpr std::size_t kToolCaptionLimit = 100;

std::vector<ToolMenuEntry> ToolMenuEntries(const ToolTable& table);

} // namespace vt
