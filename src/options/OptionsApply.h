#pragma once
// What OK of the Options dialog does with what its pages hold, in its fixed order: first into
// the running program and the store page by page, then the settings save step and, when that
// succeeded, the load step that brings the stored settings back to the window.
//
// The steps are not guarded: a step that throws ends the sequence there, with the steps
// before it done.

#include "shell/unitReg.h"  // EnvironmentChoices

#include <optional>
#include <string>
#include <vector>

namespace vt {

// The Compilation page.
struct CompilationChoices {
    bool deleteLogs = true;             // "Delete temp '.log' - file"
    bool filter = true;                 // "To Filter"
    std::vector<std::string> keywords;  // in the list's sorted order
    int hideWindow = 0;                 // 1 when "To Hide window of program after runing" is checked
};

// What the pages hold when OK is pressed. The Path page edits the program's scheme table in
// place; a preset imported there becomes the current scheme.
struct OptionsChoices {
    EnvironmentChoices environment;
    CompilationChoices compilation;
    std::optional<int> currentScheme;
};

class OptionsApplyHost {
public:
    virtual ~OptionsApplyHost() = default;
    // ShowAssociateDialog, then the association set or removed; a failure is told there and
    // the steps after it still run.
    virtual void applyEnvironment(const EnvironmentChoices& choices) = 0;
    // Into the running program: the delete-logs flag, the filter flag, the keyword list.
    virtual void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) = 0;
    // Stores the program's keyword list (the whole section again) and its filter flag.
    virtual void storeKeywordsAndFilter() = 0;
    // Stores the compiler schemes; schemes that were never loaded are not stored over the
    // ones in the store.
    virtual void storeSchemes() = 0;
    // The toolbar's compiler-scheme selector shows the table again.
    virtual void refreshSchemeSelector() = 0;
    // The selector picks that scheme, and it is stored as the current one.
    virtual void selectScheme(int position) = 0;
    virtual void takeHideWindow(int hideWindow) = 0;
    // The settings save step; false when it did not run or did not write everything (it
    // reports its own failures).
    virtual bool saveSettings() = 0;
    // The settings load step, which applies the stored settings to the window.
    virtual void loadSettings() = 0;
};

void ApplyOptions(OptionsApplyHost& host, const OptionsChoices& choices);

} // namespace vt
