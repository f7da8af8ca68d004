#pragma once
// Compiler schemes: the named set-ups of assembler, linker and debugger that the build, Run
// and Debug work with, kept in a fixed table of 101 slots and stored under the Paths key.

#include "settings/BoundedTable.h"
#include "settings/SettingsStore.h"  // StoreCurrentCompiler
#include "ui/TablePageRules.h"

#include <array>
#include <string>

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
    // The listing file the assembler writes (the switch is in P_Asm); empty for none. Read
    // after a build whose assembler step succeeded. Stores of earlier versions lack it.
    std::string F_Listing;
    // How the structure scan reads the source: "classic", "nasm", "gas" or "fasm" (outline's
    // DialectName); empty, the dialect the assembler's name gives. Stores older than it lack it.
    std::string S_Outline;

    static constexpr int kFieldCount = 12;
    // The fields in stored order (0 to 11), with the value names they are stored under.
    static constexpr std::array<TextField<TSlots>, kFieldCount> kFields{{{"S_Name", &TSlots::S_Name},
                                                                        {"S_Asm", &TSlots::S_Asm},
                                                                        {"S_Link", &TSlots::S_Link},
                                                                        {"S_Debug", &TSlots::S_Debug},
                                                                        {"P_Asm", &TSlots::P_Asm},
                                                                        {"P_Link", &TSlots::P_Link},
                                                                        {"P_Debug", &TSlots::P_Debug},
                                                                        {"WDir", &TSlots::WDir},
                                                                        {"F_FinAsm", &TSlots::F_FinAsm},
                                                                        {"F_FinLink", &TSlots::F_FinLink},
                                                                        {"F_Listing", &TSlots::F_Listing},
                                                                        {"S_Outline", &TSlots::S_Outline, Kept::WhenSet}}};
    const std::string& name() const { return S_Name; }
    bool operator==(const TSlots&) const = default;
};

// The slot table: at most 101 schemes.
using SlotTable = BoundedTable<TSlots, 101>;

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
// The five build commands are enabled when the selector has entries and a valid selection.
bool CommandRule(int entries, int selected);

// The Path page: without a selection a click turns "Delete" off; Delete goes without a
// question; the selection follows a moved scheme.
inline constexpr TablePageRules kPathPageRules{TablePageRules::EmptyClick::DisablesDelete,
                                               TablePageRules::Delete::AtOnce, TablePageRules::Move::SelectionFollows,
                                               false};

} // namespace vt
