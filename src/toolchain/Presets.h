#pragma once
// The tool-chain presets shipped in the program folder's presets/: profile files whose
// [Paths\N] section is one compiler scheme and whose [Settings\Keywords] section lists the
// keywords that let the tools' errors and warnings through the messages filter.
//
// The Path page imports one into the scheme table the user is editing. Unlike "/l", which
// writes the file's sections over the store's (the user's first scheme and first keywords
// among them), this adds: the scheme goes after the others, the keywords join the list.

#include "toolchain/CompilerSchemes.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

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

} // namespace vt
