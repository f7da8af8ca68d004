#pragma once
// Export of the settings store to a profile (INI) file and import from one. A file section
// is the path of a key two levels below the program's root ("Settings\Main", "Paths\0",
// "Tools\2", "Toolbars\MainToolbar"); its keys are that key's text values.
//
// Each level is walked at most 256 entries deep, as the program always has: 256 first-level
// keys, 256 keys below each, 256 values per key on export; 256 sections and 256 keys per
// section on import.

#include "platform/Registry.h"

#include <string>
#include <vector>

namespace vt {

inline constexpr int kTransferLevelLimit = 256;

// Deletes the file at path, then writes every value two levels below the root into it. A
// store with nothing to export leaves no file. A value stored as a number (RegistryError) or
// a name or value that a profile file cannot hold (ProfileError) stops the export: the file
// then holds what was gathered before, and the error is thrown on to the caller, as is a
// file that cannot be written.
void ExportSettings(const Registry& registry, const std::string& path);

struct ImportResult {
    int values = 0;                            // values written to the store
    std::vector<std::string> skippedSections;  // sections that name no key two levels below the root
};

// Writes the values of the file's sections, in file order, as text values below the root,
// creating keys where missing; it never deletes. A missing file or a file without sections
// imports nothing. The first failure stops the import and is thrown on; the values written
// before it stay in the store.
ImportResult ImportSettings(Registry& registry, const std::string& path);

} // namespace vt
