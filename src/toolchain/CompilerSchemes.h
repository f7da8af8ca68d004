#pragma once
// Compiler schemes: the named set-ups of assembler, linker and debugger that the build, Run
// and Debug work with, kept in a fixed table of 101 slots and stored under the Paths key.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class Registry;

struct TSlots {
    std::string S_Name;
    std::string S_Asm;
    std::string S_Link;
    std::string S_Debug;
    std::string P_Asm;
    std::string P_Link;
    std::string P_Debug;
    std::string WDir;
    std::string F_FinAsm;
    std::string F_FinLink;

    static constexpr int kFieldCount = 10;
    // The fields in stored order, by position 0 to 9; their value names are kSlotFieldNames.
    std::string& field(int index);
    const std::string& field(int index) const;
    bool operator==(const TSlots&) const = default;
};

inline constexpr std::array<const char*, TSlots::kFieldCount> kSlotFieldNames{
    "S_Name", "S_Asm", "S_Link", "S_Debug", "P_Asm", "P_Link", "P_Debug", "WDir", "F_FinAsm", "F_FinLink"};

class SlotTable {
public:
    static constexpr int kCapacity = 101;

    int count() const { return count_; }
    bool full() const { return count_ >= kCapacity; }
    // A position names a scheme only when it is at least 0 and below the count.
    bool valid(int position) const { return position >= 0 && position < count_; }
    const TSlots& at(int position) const { return slots_.at(std::size_t(position)); }

    // Adds a scheme after the last one; false when all 101 slots are taken.
    bool append(const TSlots& scheme);
    void replace(int position, const TSlots& scheme);
    // Removes a scheme; the ones after it move up and the freed slot becomes empty.
    void remove(int position);
    // Swaps the schemes at position and position + 1.
    void swapWithNext(int position);
    void clear();
    std::vector<std::string> names() const;

    bool operator==(const SlotTable&) const = default;

private:
    std::array<TSlots, kCapacity> slots_{};
    int count_ = 0;
};

// What LoadSlots found, for the toolbar selector.
struct LoadedSlots {
    enum class Outcome {
        NoPathsKey,  // the selector and the build commands keep their state
        NoSchemes,   // the selector is disabled
        Loaded       // the selector lists the schemes and selects `current`
    };
    Outcome outcome = Outcome::NoPathsKey;
    int current = -1;  // CurrentCompiler, 0 when it cannot be read; negative selects none
};

// Fills the table from Paths: subkeys in ascending order of their decimal names, at most 101.
LoadedSlots LoadSlots(const Registry& registry, SlotTable& table);
// Replaces the whole Paths key with the table's schemes ("0", "1", ...).
void SaveSlots(Registry& registry, const SlotTable& table);
// Writes CurrentCompiler into Paths (creating the key): the selector's position, -1 for none,
// as the registry's 32-bit number. The only writer of that value. Throws RegistryError.
void StoreCurrentCompiler(Registry& registry, int position);

// The five build commands are enabled when the selector has entries and a valid selection.
bool CommandRule(int entries, int selected);

// The buttons of the Path page beside the scheme list.
struct PathButtons {
    bool del = false;
    bool edit = false;
    bool up = false;
    bool down = false;
    bool operator==(const PathButtons&) const = default;
};

// The rule applied when the list is clicked or a scheme is edited; selected is -1 for none.
void ApplyButtonRule(PathButtons& buttons, int selected, int entries);
// Move up and move down: swap the selected scheme with its neighbour, move the selection and
// set the arrows. Nothing happens at the list's end.
void MoveSchemeUp(SlotTable& table, int& selected, PathButtons& buttons);
void MoveSchemeDown(SlotTable& table, int& selected, PathButtons& buttons);
// Delete: the scheme goes without a question and the four buttons are disabled.
void DeleteScheme(SlotTable& table, int& selected, PathButtons& buttons);

} // namespace vt
