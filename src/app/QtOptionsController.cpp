/*
 * Gathers the Options dialog's input from the window's live parts, the model and the store, runs
 * the dialog, and carries an accepted dialog's choices back. Control goes from open() through
 * input() to the dialog and then to ApplyOptions, which gets this object as its host and reaches
 * the settings through the overrides below. Some overrides change only a live part or the model,
 * some write only to the store or registry, and some do both, so the order of the calls matters
 * where a store step reads what an earlier step left in the model.
 */
#include "app/QtOptionsController.h"

#include "app/QtEditorSettings.h"
#include "app/StartUp.h"
#include "document/Document.h"
#include "document/QtCodeEditor.h"
#include "highlight/HighlightSchemes.h"
#include "localisation/LanguageFile.h"
#include "options/TfrmOptions.h"
#include "outline/QtCompletion.h"
#include "platform/AppCaption.h"
#include "platform/qt/QtText.h"
#include "settings/AppModel.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsNotices.h"
#include "settings/SettingsSteps.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmAssociation.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtBuildCommands.h"
#include "tools/QtToolsMenu.h"
#include "ui/RunCommand.h"

#include <QFontDatabase>

namespace vt {

OptionsInput QtOptionsController::input(OptionsPage::Position page) const
{
    AppModel& model = p_.model;
    // The initialiser goes by position, so its order must match the members of OptionsInput. The
    // empty braces are placeholders, and the members that depend on a condition or a loop are
    // filled in further down.
    OptionsInput input{p_.build.schemes(),
                       model.logFilter.keywords,
                       model.logFilter.enabled,
                       model.buildOptions.deleteLogs,
                       model.buildOptions.hideWindow,
                       page,
                       p_.dialogServices(),
                       p_.programFolder + "presets/",
                       {},
                       &p_.tools,
                       p_.prompter,
                       {},
                       {},
                       false,
                       {},
                       {}};
    // Without an association object the environment choices keep their initial value;
    // applyEnvironment makes the same test, so nothing is applied for them either.
    if (p_.association) {
        AssociationContext context{p_.store, *p_.association, p_.prompter, model.texts, p_.notices};
        input.environment = ReadEnvironmentChoices(context);
    }
    // Only the selection mode is taken from this load; the other editor values come from the parts
    // that use them now.
    const OptionsSettings stored = LoadOptionsSettings(p_.store, model);
    EditChoices& edit = input.edit;
    edit.selectionBackground = p_.editorSettings.selectionBackground();
    edit.selectionForeground = p_.editorSettings.selectionForeground();
    // The store's words become the dialog's: "Horizontal" gives ModeLine, "Vertical" gives
    // ModeColumn, and anything else, an empty text included, gives "smNormal".
    edit.selectionMode = stored.selectionMode == "Horizontal" ? setting::ModeLine
                         : stored.selectionMode == "Vertical" ? setting::ModeColumn
                                                              : "smNormal";
    edit.tabWidth = p_.editorSettings.tabWidth();
    edit.edgeColumn = p_.editorSettings.edgeColumn();
    edit.edgeColour = p_.editorSettings.edgeColour();
    edit.ansiFont = model.encoding.ansi;
    edit.asciiFont = model.encoding.ascii;
    edit.keepLineEnds = p_.document.keepLineEnds();
    // A yes or no choice: any rule other than CrLf shows as false, and takeLineEnds turns false
    // into Lf.
    edit.newFilesCrLf = p_.document.newFileLineEnds() == LineEnds::CrLf;
    edit.checkWhileTyping = p_.check.enabled();
    edit.checkPauseMs = p_.check.pauseMs();
    edit.completion = p_.completion.enabled();
    for (const QString& family : QFontDatabase::families())
        input.fontNames.push_back(fromQ(family));
    input.encodingSwitch = p_.language.encodingOn();
    // The same folder that commitSchemes writes to, so the dialog and OK work on one set of files.
    input.schemesFolder = SchemesFolder(p_.programFolder);
    input.highlightScheme = model.highlightScheme;
    return input;
}

void QtOptionsController::open(OptionsPage::Position page)
{
    TfrmOptions dialog(input(page), &window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The lambda holds the local dialog by reference, so it has to finish before open() returns.
    RunCommand(p_.prompter, p_.model.texts, [this, &dialog] {
        const std::vector<std::string> failures = ApplyOptions(*this, dialog.choices());
        if (failures.empty())
            return;
        std::string text;
        // The line break goes in front of every failure but the first: "a" and "b" become "a", a
        // break, "b", with none at the end.
        for (const std::string& f : failures)
            text += (text.empty() ? "" : "\n") + f;
        p_.prompter.message(text, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
    });
}

// ---- OK's steps, each on the part that holds the setting ----------------------------

void QtOptionsController::applyEnvironment(const EnvironmentChoices& choices)
{
    if (!p_.association)
        return;
    AssociationContext context{p_.store, *p_.association, p_.prompter, p_.model.texts, p_.notices};
    ApplyEnvironmentChoices(context, choices);
}

void QtOptionsController::storeTools() { p_.toolsMenu.store(p_.registry); }

void QtOptionsController::commitSchemes(const HglChoices& hgl)
{
    // A copy, which CommitSchemes may change; the editor takes it on the normal path and on the
    // failing one.
    HighlightScheme scheme = p_.editor.highlightScheme();
    try {
        CommitSchemes(*hgl.schemes, hgl.selected, SchemesFolder(p_.programFolder), scheme, p_.model.highlightScheme,
                      p_.store);
    } catch (...) {
        // The selected scheme was applied before the files were written.
        p_.editor.setHighlightScheme(scheme);
        // Thrown on so that the caller still learns that the commit failed.
        throw;
    }
    p_.editor.setHighlightScheme(scheme);
}

void QtOptionsController::takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords)
{
    // Changes the model only. storeKeywords and storeFilter write what the model holds, so they
    // must run after this to store the new values.
    p_.model.buildOptions.deleteLogs = deleteLogs;
    p_.model.logFilter.enabled = filter;
    p_.model.logFilter.keywords = keywords;
}

void QtOptionsController::setSelectionColours(Colour background, Colour foreground)
{
    p_.editorSettings.setSelectionBackground(background);
    p_.editorSettings.setSelectionForeground(foreground);
}

void QtOptionsController::storeKeywords() { StoreKeywords(p_.store, p_.model.logFilter.keywords); }
void QtOptionsController::storeSelectionMode(const std::string& mode) { StoreSelectionMode(p_.store, mode); }
void QtOptionsController::storeFilter() { StoreFilter(p_.store, p_.model.logFilter.enabled); }

void QtOptionsController::takeFont(InputEncoding encoding, const FontSpec& font)
{
    (encoding == InputEncoding::Ascii ? p_.model.encoding.ascii : p_.model.encoding.ansi) = font;
    // The editor changes only when the font belongs to the encoding in use. With Ansi current, a
    // new Ascii font waits in the model.
    if (p_.model.encoding.current == encoding)
        p_.editorSettings.selectEncoding(encoding, font);
}

// Schemes that were never loaded are not stored over the ones in the store.
void QtOptionsController::storeSchemes()
{
    if (p_.loaded.slotsLoaded)
        SaveSlots(p_.registry, p_.build.schemes());
}

void QtOptionsController::refreshSchemeSelector() { p_.build.UpdateSlotsList(); }

void QtOptionsController::selectScheme(int position)
{
    // Selected first, because storeCurrentCompiler stores the scheme the selector shows at that
    // moment.
    p_.build.select(position);
    p_.storeCurrentCompiler();
}

void QtOptionsController::takeHideWindow(int hideWindow) { p_.model.buildOptions.hideWindow = hideWindow; }

bool QtOptionsController::saveSettings()
{
    // If the settings were never loaded, SaveSetting is not called and the result is false, the
    // store keeping what it has.
    return p_.loaded.settingsLoaded && SaveSetting(p_.store, p_.settingsPorts(), p_.model, p_.notices);
}

// The window keeps its place, panels, recent files and language.
void QtOptionsController::loadSettings()
{
    ReportLoad(LoadSetting(p_.store, p_.settingsPorts(), p_.model, LoadScope::KeepWindow), p_.notices);
}

void QtOptionsController::storeFailed(const std::string& reason) { p_.notices.writeFailed(reason); }

void QtOptionsController::setTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour)
{
    // Only the running editor changes here; storeTabsAndEdge is the separate step that keeps the
    // same three values.
    p_.editorSettings.setTabWidth(tabWidth);
    p_.editorSettings.setEdgeColumn(edgeColumn);
    p_.editorSettings.setEdgeColour(edgeColour);
}

void QtOptionsController::storeTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour)
{
    StoreTabsAndEdge(p_.store, tabWidth, edgeColumn, edgeColour);
}

void QtOptionsController::takeLineEnds(bool keep, bool newFilesCrLf)
{
    // The open document takes the rule first, then the same pair goes to the store.
    p_.document.setLineEndRule(keep, newFilesCrLf ? LineEnds::CrLf : LineEnds::Lf);
    StoreLineEndSettings(p_.store, {keep, newFilesCrLf});
}

void QtOptionsController::takeCheckOptions(bool enabled, int pauseMs)
{
    p_.check.configure(enabled, pauseMs);
    StoreCheckSettings(p_.store, {enabled, pauseMs});
}

void QtOptionsController::takeCompletion(bool on)
{
    p_.completion.setEnabled(on);
    StoreCompletionSetting(p_.store, on);
}

} // namespace vt
