#pragma once
// What OK of the Options dialog does with what its pages hold, in its fixed order: the file
// association, the tools,
// the highlight schemes, then the Compilation and Edit pages' values into the running
// program and the store, the compiler schemes, the settings save step and, when that
// succeeded, the load step that brings the stored settings back to the window, and last the
// editor's tabs and edge, the line ends and completion.
//
// A step that fails does not stop the ones after it (only the load step needs the save step
// before it): its reason is collected and the caller tells the user. A step that fails because
// the settings store cannot be written goes to the host's storeFailed instead: a full disk
// fails every store step, and the store's failure is told once in the run, as the save step
// tells its own.

#include "ui/OptionsChoices.h"

#include <string>
#include <vector>

namespace vt {

class OptionsApplyHost {
public:
    virtual ~OptionsApplyHost() = default;
    // ShowAssociateDialog, then the association set or removed; a failure is told there and
    // the steps after it still run.
    virtual void applyEnvironment(const EnvironmentChoices& choices) = 0;
    // Stores the tool table and rebuilds the tool entries of the Tools menu.
    virtual void storeTools() = 0;
    // Applies the selected scheme to the editor, stores Syntax and saves the scheme list.
    virtual void commitSchemes(const HglChoices& hgl) = 0;
    // Into the running program: the delete-logs flag, the filter flag, the keyword list.
    virtual void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) = 0;
    virtual void setSelectionColours(Colour background, Colour foreground) = 0;
    // Stores the program's keyword list (the whole section again).
    virtual void storeKeywords() = 0;
    virtual void storeSelectionMode(const std::string& mode) = 0;
    // Stores the program's filter flag.
    virtual void storeFilter() = 0;
    // The font of an input encoding; the editor takes it while that encoding is in use.
    virtual void takeFont(InputEncoding encoding, const FontSpec& font) = 0;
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
    // A step failed because the store could not be written (or read); the reason.
    virtual void storeFailed(const std::string& reason) = 0;
    // The editor's tab width, right edge (0: none) and edge colour.
    virtual void setTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) = 0;
    virtual void storeTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) = 0;
    // Takes and stores "Keep the line ends a file has" and the line ends of new files.
    virtual void takeLineEnds(bool keep, bool newFilesCrLf) = 0;
    // Takes and stores "Mark errors while typing" and its pause.
    virtual void takeCheckOptions(bool enabled, int pauseMs) = 0;
    // Takes and stores whether the editor offers completions.
    virtual void takeCompletion(bool on) = 0;
};

// Runs the steps; returns the reasons of the steps that failed for other reasons than the
// store, in order (empty: all done).
std::vector<std::string> ApplyOptions(OptionsApplyHost& host, const OptionsChoices& choices);

} // namespace vt
