/*
 * Drives the window's creation and show steps in a fixed order through StartUpHost, and carries
 * out what the parsed command line asks for. RunStartUp puts the loading steps in one try block,
 * so the first exception skips the rest, while the returned progress records how far they got.
 * RunCommandLine works on the registry and files of the program folder, and its result tells
 * whether the program is to end.
 */
#include "app/StartUp.h"

#include "app/CommandLine.h"
#include "platform/Prompter.h"
#include "settings/SettingsTransfer.h"
#include "toolchain/Presets.h"

#include <exception>

namespace vt {

StartUpProgress RunStartUp(StartUpHost& host)
{
    host.setDefaultEncodingFonts();
    host.fillBookmarkMenus();
    host.newDocument();

    StartUpProgress progress;
    try {
        host.loadSettings();
        progress.settingsLoaded = true;
        host.loadSlots();
        progress.slotsLoaded = true;
        host.applyLanguageFile();
        // Set before the call, so it stays true even when handling the command line throws. The
        // other three flags are set after their step and mean that it finished.
        progress.commandLineHandled = true;
        host.handleCommandLine();
        // The status bar sits at the bottom edge by construction.
        host.buildLanguageMenu();
        host.restoreToolbarLayout();
        progress.layoutRestored = true;
        host.installHighlightSchemes();
        host.syncToolbarCheck();
    } catch (const std::exception& e) {
        host.reportError(e.what());
    }
    // Outside the try block, so a failed load still leaves a window that fits the screen and a
    // running status refresh.
    host.fitIntoScreen();
    host.startStatusRefresh();
    return progress;
}

void RunShowSteps(StartUpHost& host, bool firstShow)
{
    host.applyPendingPanelSizes();
    host.focusEditor();
    host.requestRebuild();
    host.loadTools();
    // Showing the window again stops here, so the dialogs are not created twice and the offers are
    // not repeated.
    if (!firstShow)
        return;
    host.createHiddenDialogs();
    host.makeOffersLater();
}

bool RunCommandLine(const std::vector<std::string>& arguments, CommandLineServices s,
                    const std::function<void(const std::string& file)>& openOrNew)
{
    const CommandLine cl = ParseCommandLine(arguments);
    auto error = [&s](const std::string& text) { s.prompter.message(text, s.caption, MsgIcon::Error, MsgButtons::Ok); };
    switch (cl.action) {
    case StartAction::ExportSettings:
        // A refused export also returns true: the request was for a run without an editor, and it
        // ends as one.
        if (!InsideProgramFolder(cl.argument)) {
            error(OutsideProgramFolderMessage("/s", cl.argument, s.programFolder));
            return true;
        }
        try {
            ExportSettings(s.registry, s.programFolder + cl.argument);
        } catch (const std::exception& e) {
            // A failed export is reported here and still ends the program, whereas a failed import
            // leaves this function as an exception.
            error(e.what());
        }
        return true;
    case StartAction::ShowUsage:
        s.prompter.message(UsageText(), "Information", MsgIcon::Information, MsgButtons::Ok, MsgOwner::Application);
        return false;
    case StartAction::ImportSettings: {
        // A name that leaves the program folder is refused before anything is read, and the
        // program ends as after a file with nothing to import.
        if (!InsideProgramFolder(cl.argument)) {
            error(OutsideProgramFolderMessage("/l", cl.argument, s.programFolder));
            return true;
        }
        // A failed import throws to the caller of the creation steps, which reports it.
        const ProfileFile file = ProfileFile::load(s.programFolder + cl.argument);
        const ImportResult imported = ImportProfile(s.registry, file);
        // A preset's scheme is the one to build with next.
        SelectImportedScheme(s.registry, file);
        if (const std::string leftOut = ImportLimitsMessage(imported); !leftOut.empty())
            s.prompter.message(leftOut, s.caption, MsgIcon::Warning, MsgButtons::Ok);
        return true;
    }
    case StartAction::OpenOrNew:
        openOrNew(cl.argument);
        return false;
    }
    return false;
}

bool EndsWithoutEditor(const std::vector<std::string>& arguments)
{
    // Looks only at the parsed action and runs nothing, so it can be asked even after a loading
    // step threw.
    const StartAction action = ParseCommandLine(arguments).action;
    return action == StartAction::ExportSettings || action == StartAction::ImportSettings;
}

} // namespace vt
