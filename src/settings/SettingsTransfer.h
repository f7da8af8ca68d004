#pragma once
// Export of the settings store to a profile (INI) file and import from one. A file section
// is the path of a key two levels below the program's root ("Settings\Main", "Paths\0",
// "Tools\2", "Toolbars\MainToolbar"); its keys are that key's text values.
//
// Each level is walked at most 256 entries deep, as the program always has: 256 first-level
// keys, 256 keys below each, 256 values per key on export; 256 sections and 256 keys per
// section on import.

#include "platform/ProfileFile.h"
#include "platform/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

inline constexpr int kTransferLevelLimit = 256;

// Writes every value two levels below the root into the file at path, replacing what was
// there. The new file is written beside the old one and takes its name only when complete
// (through a symbolic link, the file it points to). A store with nothing to export leaves no
// file (an old one is deleted). A value stored as a number (RegistryError) or a name or value
// that a profile file cannot hold (ProfileError) stops the export before anything is
// written: the old file stays as it was, and the error is thrown on to the caller, as is a
// file that cannot be written.
void ExportSettings(const Registry& registry, const std::string& path);
// What ExportSettings writes, without the file: nothing when the store has nothing to export.
// Throws as it does.
std::optional<ProfileFile> SettingsProfile(const Registry& registry);

struct ImportResult {
    int values = 0;                            // values written to the store
    std::vector<std::string> skippedSections;  // sections that name no key two levels below the root
    int sectionsLeftOut = 0;                   // sections beyond the level limit or the name list's buffer
    int keysLeftOut = 0;                       // keys beyond them, in the imported sections
    int valuesCut = 0;                         // values cut to ProfileFile::kValueLimit characters
};

// Writes the values of the file's sections, in file order, as text values below the root,
// creating keys where missing; it never deletes. A missing file or a file without sections
// imports nothing. The first failure stops the import and is thrown on; the values written
// before it stay in the store.
ImportResult ImportSettings(Registry& registry, const std::string& path);
// The same from a file already read.
ImportResult ImportProfile(Registry& registry, const ProfileFile& profile);

// What an import left out or cut, in one message for the user; empty when it took everything.
std::string ImportLimitsMessage(const ImportResult& result);

} // namespace vt
