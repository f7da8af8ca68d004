#pragma once
// The load step and the save step of the settings store.

#include "app/AppModel.h"
#include "platform/Prompter.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsStore.h"

#include <string>

namespace vt {

// Reads the store into the model and the window, step by step. A value that does not convert
// throws ConversionError (a value of the wrong type RegistryError) and ends the step there:
// what was applied before stays applied.
void LoadSetting(SettingsStore& store, SettingsHost& host, AppModel& model);

// Writes the model and the window's state into the store in one update. On a failure the
// remaining steps are skipped, what was written stays, and "Settings write error. Settings
// not saved!" is shown. Returns whether every step was written.
bool SaveSetting(SettingsStore& store, const SettingsHost& host, const AppModel& model, Prompter& prompter);

// What the Options dialog shows when it opens: the selection-mode choice read from the store
// ("Horizontal" for line, "Vertical" for column, else "Normal"), the rest from memory.
struct OptionsSettings {
    std::string selectionMode;
    bool deleteLogs = true;
    std::string highlightScheme;
    bool hideWindow = false;  // checked only when the flag is exactly 1
};
OptionsSettings LoadOptionsSettings(const SettingsStore& store, const AppModel& model);

// The keyword list replaces the whole Keywords section ("0", "1", ... in list order), and the
// filter flag is stored in Main. Throws RegistryError when the store cannot be written.
void StoreKeywordsAndFilter(SettingsStore& store, const LogFilter& filter);

} // namespace vt
