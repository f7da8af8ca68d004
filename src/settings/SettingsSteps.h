#pragma once
// The load step and the save step of the settings store.

#include "settings/AppModel.h"
#include "platform/Prompter.h"
#include "settings/SettingsPorts.h"
#include "settings/SettingsNotices.h"
#include "settings/SettingsStore.h"

#include <string>
#include <vector>

namespace vt {

// A stored value that the load step could not use; the setting kept its default.
struct SettingProblem {
    std::string section;  // "Settings\Main", "Recent", "Paths"
    std::string name;
    std::string reason;   // "'eight' is not a valid integer value"
};

struct LoadReport {
    std::vector<SettingProblem> badValues;
    std::string writeFailure;  // why the first-start mark could not be stored; empty when it was
};

// What a load applies: everything, or (after OK of the Options dialog) all but the window's
// part, so that the window keeps its place, its panels, the recent files and the language.
enum class LoadScope { Everything, KeepWindow };

// Reads the store into the model and the window, step by step. A value that does not convert
// (or is stored as a number where text belongs) costs only itself: the setting takes its
// default, the other values still load, and the value is named in the report. A store that
// cannot be written does not stop the step either.
[[nodiscard]] LoadReport LoadSetting(SettingsStore& store, SettingsPorts host, AppModel& model,
                                     LoadScope scope = LoadScope::Everything);

// The bad values of a load in one message, each with its key and section; empty for none.
std::string BadValuesMessage(const std::vector<SettingProblem>& problems);

// Tells the user what a load found: the bad values in one message, a store that cannot be
// written once.
void ReportLoad(const LoadReport& report, SettingsNotices& notices);

// Writes the model and the window's state into the store in one update. On a failure the
// remaining steps are skipped, what was written stays, and notices tells the user (once).
// Returns whether every step was written.
bool SaveSetting(SettingsStore& store, SettingsPorts host, const AppModel& model, SettingsNotices& notices);

// What the Options dialog shows when it opens: the selection-mode choice read from the store
// ("Horizontal" for line, "Vertical" for column, else "Normal"), the rest from memory.
struct OptionsSettings {
    std::string selectionMode;
    bool deleteLogs = true;
    std::string highlightScheme;
    bool hideWindow = false;  // checked only when the flag is exactly 1
};
OptionsSettings LoadOptionsSettings(const SettingsStore& store, const AppModel& model);

// The steps of OK of the Options dialog that store one value or one section at once. Each
// throws RegistryError when the store cannot be written.
// The keyword list replaces the whole Keywords section ("0", "1", ... in list order).
void StoreKeywords(SettingsStore& store, const std::vector<std::string>& keywords);
void StoreFilter(SettingsStore& store, bool filter);
// "smNormal", "smColumn" or "smLine".
void StoreSelectionMode(SettingsStore& store, const std::string& mode);
// EdgePosition (0 for no edge), TabStops and EdgeColor in Main.
void StoreTabsAndEdge(SettingsStore& store, int tabWidth, int edgeColumn, Colour edgeColour);
// The line ends of written files. KeepLineEnds in Main: "0" writes every file with the line
// ends of new files, anything else keeps the line ends a file has (so does nothing stored).
// NewLineEnds in Main: "CRLF" gives new files CR LF, anything else LF. Nothing stored gives
// LF, except beside a stored KeepLineEnds "0": that store is older than NewLineEnds, and
// its "0" meant every file written with CR LF, which it goes on meaning.
struct LineEndSettings {
    bool keep = true;
    bool newFilesCrLf = false;
};
LineEndSettings LoadLineEndSettings(const SettingsStore& store);
void StoreLineEndSettings(SettingsStore& store, const LineEndSettings& settings);
// The checks while typing: CheckWhileTyping in Main (a flag, "-1" or "0"; on when nothing
// usable is stored) and CheckPause in Main (milliseconds; what is not a number is the
// default, a number beyond the Edit page's range the nearest end of it).
struct CheckSettings {
    bool enabled = true;
    int pauseMs = 700;
};
CheckSettings LoadCheckSettings(const SettingsStore& store);
void StoreCheckSettings(SettingsStore& store, const CheckSettings& settings);
// Completion in the editor, Completion in Main: "0" turns it off; anything else, and nothing
// stored, leaves it on.
bool LoadCompletionSetting(const SettingsStore& store);
void StoreCompletionSetting(SettingsStore& store, bool on);

// The listing margin: ShowListing in Main (a flag; shown when nothing usable is stored).
bool LoadListingShown(const SettingsStore& store);
void StoreListingShown(SettingsStore& store, bool shown);

} // namespace vt
