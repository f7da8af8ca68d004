#pragma once
// The highlight schemes of the running program: the built-in files installed at start-up,
// the current scheme loaded into the editor's highlighter, and the Options dialog's scheme
// list with OK's apply-and-save.
//
// The current highlight scheme is a file name in the Schemes folder ("Default.hgl"), kept
// in memory by the caller (AppModel::highlightScheme, filled from the setting Syntax) and
// changed only by applying a scheme.

#include "highlight/HighlightScheme.h"
#include "highlight/SchemeList.h"
#include "settings/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

// The Schemes folder inside the program folder, with a trailing "/".
std::string SchemesFolder(const std::string& programFolder);

// Start-up, after the settings were read: installs the four built-in schemes, then loads the
// current scheme's file into editor (which holds the creation defaults) when it exists. A
// missing or unreadable file leaves the defaults, without a message. Returns the built-in
// files that could not be written.
std::vector<std::string> StartUpSchemes(const std::string& schemesFolder, const std::string& currentScheme,
                                        HighlightScheme& editor);

// Opening the Options dialog: the list of the folder and the entry of the current scheme, if
// there is one.
struct OpenedSchemes {
    SchemeList list;
    std::optional<std::size_t> selected;
};
OpenedSchemes OpenSchemeList(const std::string& schemesFolder, const std::string& currentScheme);

// The editor's highlighter takes the entry's elements, and the current scheme becomes the
// entry's name + ".hgl", in memory and in the setting Syntax (written at once; throws
// RegistryError when the store cannot be written). The caller repaints the editor.
void ApplyScheme(const SchemeEntry& entry, HighlightScheme& editor, std::string& currentScheme, SettingsStore& store);

// OK of the Options dialog: applies the selected entry (nothing when none is selected or the
// list is empty), then saves the list. Throws SchemeWriteError after saving what it could.
void CommitSchemes(const SchemeList& list, std::optional<std::size_t> selected, const std::string& schemesFolder,
                   HighlightScheme& editor, std::string& currentScheme, SettingsStore& store);

} // namespace vt
