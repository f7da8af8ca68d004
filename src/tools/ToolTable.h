#pragma once
// External tools: user programs on the Tools menu, each a title, a program and its
// parameters, kept in a fixed table of 256 positions and stored under the Tools key.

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
    std::string& field(int index);
    const std::string& field(int index) const;
    bool operator==(const TTools&) const = default;
};

// The value names of the fields, in stored order.
inline constexpr std::array<const char*, TTools::kFieldCount> kToolFieldNames{"T_Name", "T_Path", "T_Param"};

class ToolTable {
public:
    static constexpr int kCapacity = 256;

    int count() const { return count_; }
    bool full() const { return count_ >= kCapacity; }
    bool valid(int position) const { return position >= 0 && position < count_; }
    // The record at any position of the table; positions at or above the count are empty.
    const TTools& at(int position) const { return tools_.at(std::size_t(position)); }

    // Adds a tool after the last one; false when all 256 positions are taken.
    bool append(const TTools& tool);
    void replace(int position, const TTools& tool);
    // The tools after position move up by one; the freed position becomes empty.
    void remove(int position);
    // Swaps the tools at position and position + 1, when both are tools.
    void swapWithNext(int position);
    void clear();
    std::vector<std::string> names() const;

    bool operator==(const ToolTable&) const = default;

private:
    std::array<TTools, kCapacity> tools_{};
    int count_ = 0;
};

// Fills the table from the Tools key: its subkeys in ascending order of their decimal names
// (gaps close up), at most 256. A missing value, or one that is not text, reads as empty.
void LoadTools(const Registry& registry, ToolTable& table);
// Replaces the whole Tools key with the table's tools, numbered "0", "1", ... in table order.
// Throws RegistryError when the store cannot be written.
void SaveTools(Registry& registry, const ToolTable& table);

// ---- The Tools page as a model -------------------------------------------------------------

// Which of the page's buttons are enabled. "Delete", "Edit" and the arrows start disabled.
struct ToolButtons {
    bool add = true;
    bool del = false;
    bool edit = false;
    bool up = false;
    bool down = false;
    bool operator==(const ToolButtons&) const = default;
};

// The rule of a click on the list; selected is -1 when nothing is selected, and then nothing
// changes. "Add..." stays disabled while the table is full.
void ToolListClick(ToolButtons& buttons, int selected, int entries, bool tableFull);
// Move up and move down swap the selected tool with its neighbour. Afterwards the list shows
// no selection and the buttons keep their state. True when the table changed.
bool MoveToolUp(ToolTable& table, int selected);
bool MoveToolDown(ToolTable& table, int selected);
// After "Delete" was answered (Yes or No) and the list was filled again: with no selection
// left, "Delete" and "Edit" are disabled.
void AfterDeleteQuestion(ToolButtons& buttons, int selectedAfter, bool tableFull);

// What OK of "Tools Properties" does with its fields: replace the tool that was opened with
// "Edit", or add one after the last ("Add...").
enum class ToolEdit { Append, Replace };
// True when the table changed (an append to a full table changes nothing).
bool ApplyToolFields(ToolTable& table, ToolEdit mode, int position, const TTools& fields);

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
