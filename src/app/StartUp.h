#pragma once
// The start-up order of the main window, apart from the window: what runs once it is created,
// what runs each time it is shown, and what the command line asks for.

#include <functional>
#include <string>
#include <vector>

namespace vt {

class Prompter;
class Registry;

// The steps as the window carries them out. Those whose subjects arrive with later
// subsystems do nothing yet; each is the one place where its subject joins the order.
class StartUpHost {
public:
    virtual ~StartUpHost() = default;

    // Creation, before anything is read: the fonts of the two input encodings start as the
    // platform's default font, the bookmark items of the editor's context menu, a new
    // untitled document.
    virtual void setDefaultEncodingFonts() = 0;
    virtual void fillBookmarkMenus() = 0;
    virtual void newDocument() = 0;
    // The loading steps; each may throw, which ends it and skips the rest.
    virtual void loadSettings() = 0;
    virtual void loadSlots() = 0;               // compiler schemes
    virtual void applyLanguageFile() = 0;       // language of Main\lng
    virtual void handleCommandLine() = 0;
    virtual void buildLanguageMenu() = 0;       // one item per language file
    virtual void restoreToolbarLayout() = 0;
    virtual void installHighlightSchemes() = 0; // built-in schemes, then the current one
    virtual void syncToolbarCheck() = 0;        // View > ToolBars > Standart follows the toolbar
    // After the loading steps, whatever became of them.
    virtual void fitIntoScreen() = 0;
    virtual void startStatusRefresh() = 0;
    virtual void reportError(const std::string& message) = 0;

    // Each show: the pending panel sizes, the editor's focus, a structure rebuild, the user
    // tools; the first show only: the hidden dialogs, and once the message loop runs the
    // offers: a compiler scheme on a first start, then the association.
    virtual void applyPendingPanelSizes() = 0;
    virtual void focusEditor() = 0;
    virtual void requestRebuild() = 0;
    virtual void loadTools() = 0;
    virtual void createHiddenDialogs() = 0;
    virtual void makeOffersLater() = 0;
};

// How far the loading steps got: only a part that was loaded is ever stored back.
struct StartUpProgress {
    bool settingsLoaded = false;
    bool slotsLoaded = false;
    bool commandLineHandled = false;
    bool layoutRestored = false;
};

// Runs the creation steps. An error ends the step that raised it and skips the rest, is
// reported, and the window stays usable as far as it was set up.
StartUpProgress RunStartUp(StartUpHost& host);

// Runs the steps of a show; firstShow adds the ones that run once.
void RunShowSteps(StartUpHost& host, bool firstShow);

// The command line's export, import and usage requests; what it leaves to the window is
// opening the named file. Returns whether the program ends without interactive use (an
// export or an import, done or refused).
struct CommandLineServices {
    Registry& registry;
    Prompter& prompter;
    std::string programFolder;  // with a trailing '/'
    const char* caption;
};
bool RunCommandLine(const std::vector<std::string>& arguments, CommandLineServices services,
                    const std::function<void(const std::string& file)>& openOrNew);

// Whether the command line asks for an export or an import, which open no editor even when
// a failed step kept them from running.
bool EndsWithoutEditor(const std::vector<std::string>& arguments);

} // namespace vt
