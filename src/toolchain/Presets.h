#pragma once
// The tool-chain presets shipped in the program folder's presets/: profile files whose
// [Paths\N] section is one compiler scheme and whose [Settings\Keywords] section lists the
// keywords that let the tools' errors and warnings through the messages filter.
//
// The Path page imports one into the scheme table the user is editing. Unlike "/l", which
// writes the file's sections over the store's (the user's first scheme and first keywords
// among them), this adds: the scheme goes after the others, the keywords join the list.

#include "toolchain/CompilerSchemes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class ProfileFile;
class Registry;
class SettingsStore;

struct Preset {
    std::string fileName;  // "nasm-x86-64.ini"
    TSlots scheme;
    std::vector<std::string> keywords;
};

// One preset file; nothing when it cannot be read (missing, not a regular file, too large)
// or names no scheme (no [Paths\N] section with an S_Name).
std::optional<Preset> ReadPreset(const std::string& path);

// The presets of a folder ("/"-terminated), sorted by file name: files ending in ".ini" that
// ReadPreset takes. A missing folder has none.
std::vector<Preset> ListPresets(const std::string& folder);

// Where the preset's scheme is in the table after the import: an equal scheme already there
// is used again; otherwise it is appended. Nothing when the table is full.
std::optional<int> ImportPresetScheme(SlotTable& table, const Preset& preset);

// Finds a program by its bare name as the shell does ("nasm"): its full path, or empty text.
using ProgramFinder = std::function<std::string(const std::string& name)>;

// The presets a first start offers: those whose assembler and linker are both found by the
// finder under the names their paths end in, each with the paths found in place of the
// preset's (so a tool in /usr/local/bin is run from there). A debugger that is not found
// keeps the preset's path: building needs none. NASM first, then 64-bit before 32-bit, the
// rest in file-name order.
std::vector<Preset> InstalledPresets(const std::vector<Preset>& presets, const ProgramFinder& find);

// The first start's import of the chosen preset into a store that holds no scheme: the scheme
// as the only one and the current one, and the preset's keywords as the message filter's
// list. The store then holds what "/l" of the preset writes, and the current scheme. Throws
// RegistryError when the store cannot be written.
void ImportFirstPreset(SettingsStore& store, const Preset& preset);

// After "/l" of a file that gives exactly one scheme section ([Paths\N] with values), as a
// preset does: that scheme becomes the current one, at the position it loads at. A file with
// several schemes (a settings export) or none leaves the current scheme as it was.
void SelectImportedScheme(Registry& registry, const ProfileFile& imported);

} // namespace vt
