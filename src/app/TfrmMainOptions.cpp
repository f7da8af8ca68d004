/*
 * openOptions copies the present settings into one OptionsInput, runs the dialog modally and, on
 * OK, hands a local Host to ApplyOptions, which calls back into it for the separate steps. Host's
 * methods change the window's live objects, the stored settings or both. The user's tools share
 * one table, tools_: loadTools fills it once, rebuildToolEntries turns it into menu entries and
 * toolEntryClick starts a tool by its position there. toolsLoaded_ and the flags in loaded_ must
 * be true before the matching data is saved, so a table or settings that were never read do not
 * replace what is stored.
 */
#include "app/TfrmMain.h"
#include "options/OptionsApply.h"
#include "options/TfrmOptions.h"
#include "highlight/HighlightSchemes.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsSteps.h"
#include "app/QtEditorSettings.h"
#include "document/Document.h"
#include "document/QtCodeEditor.h"
#include "toolchain/CompilerSchemes.h"
#include "platform/qt/QtText.h"
#include "toolchain/QtBackgroundCheck.h"
#include "outline/QtCompletion.h"
#include "toolchain/QtBuildCommands.h"
#include "tools/ToolStart.h"
#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

// The Options dialog opened from the main window, and OK's steps on the window's own state;
// the user's tools on the Tools menu.

namespace vt {

void TfrmMain::openOptions(OptionsPage::Position page)
{
    // The values are positional and must follow the order of OptionsInput's members; several of
    // the empty ones are filled by name below. tools_ goes in by address, so the dialog is given
    // the window's own table and not a copy.
    OptionsInput input{build_->schemes(),
                       model_.logFilter.keywords,
                       model_.logFilter.enabled,
                       model_.buildOptions.deleteLogs,
                       model_.buildOptions.hideWindow,
                       page,
                       dialogServices(),
                       programFolder_ + "presets/",
                       {},
                       &tools_,
                       prompter_,
                       {},
                       {},
                       false,
                       {},
                       {}};
    // Without an association the environment choices keep their defaults, and applyEnvironment
    // makes the same test before it applies them.
    if (association_) {
        AssociationContext context{store_, *association_, prompter_, model_.texts, notices_};
        input.environment = ReadEnvironmentChoices(context);
    }
    // Only the selection mode is taken from the stored settings; the other edit choices come from
    // the objects in use.
    const OptionsSettings stored = LoadOptionsSettings(store_, model_);
    EditChoices& edit = input.edit;
    edit.selectionBackground = editorSettings_->selectionBackground();
    edit.selectionForeground = editorSettings_->selectionForeground();
    // The stored word is turned into the dialog's own value: "Horizontal" gives setting::ModeLine,
    // "Vertical" gives setting::ModeColumn, and any other text, an empty one included, gives
    // "smNormal".
    edit.selectionMode = stored.selectionMode == "Horizontal" ? setting::ModeLine
                         : stored.selectionMode == "Vertical" ? setting::ModeColumn
                                                              : "smNormal";
    edit.tabWidth = editorSettings_->tabWidth();
    edit.edgeColumn = editorSettings_->edgeColumn();
    edit.edgeColour = editorSettings_->edgeColour();
    edit.ansiFont = model_.encoding.ansi;
    edit.asciiFont = model_.encoding.ascii;
    edit.keepLineEnds = document_->keepLineEnds();
    edit.newFilesCrLf = document_->newFileLineEnds() == LineEnds::CrLf;
    edit.checkWhileTyping = check_->enabled();
    edit.checkPauseMs = check_->pauseMs();
    edit.completion = completion_->enabled();
    for (const QString& family : QFontDatabase::families())
        input.fontNames.push_back(fromQ(family));
    input.encodingSwitch = language_.encodingOn();
    input.schemesFolder = SchemesFolder(programFolder_);
    input.highlightScheme = model_.highlightScheme;

    // input is moved from here and must not be read afterwards; what the dialog was given or
    // changed comes back through choices().
    TfrmOptions dialog(std::move(input), this);
    // Stays set while OK's steps run as well, not just while the dialog is open.
    optionsDialogActive_ = true;
    if (dialog.exec() == QDialog::Accepted) {
        // OK's steps, each on the program's own state.
        struct Host : OptionsApplyHost {
            // A local class has the access rights of the function around it, so Host reaches
            // through w whatever openOptions itself can reach. It holds a reference and owns
            // nothing.
            TfrmMain& w;
            explicit Host(TfrmMain& window) : w(window) {}
            void applyEnvironment(const EnvironmentChoices& choices) override
            {
                if (!w.association_)
                    return;
                AssociationContext context{w.store_, *w.association_, w.prompter_, w.model_.texts, w.notices_};
                ApplyEnvironmentChoices(context, choices);
            }
            void storeTools() override
            {
                // The menu shows the table even when the store cannot take it.
                w.rebuildToolEntries();
                // A table that was never loaded is not written, since it would replace the stored
                // tools with whatever tools_ holds by default.
                if (w.toolsLoaded_)
                    SaveTools(w.registry_, w.tools_);
            }
            void commitSchemes(const HglChoices& hgl) override
            {
                // A working copy that CommitSchemes may change; the editor takes it on both ways
                // out, after success and after an exception.
                HighlightScheme scheme = w.reCode_->highlightScheme();
                try {
                    CommitSchemes(*hgl.schemes, hgl.selected, SchemesFolder(w.programFolder_), scheme,
                                  w.model_.highlightScheme, w.store_);
                } catch (...) {
                    // The selected scheme was applied before the files were written.
                    w.reCode_->setHighlightScheme(scheme);
                    // Thrown on, so that the caller still learns that the schemes were not all
                    // written.
                    throw;
                }
                w.reCode_->setHighlightScheme(scheme);
            }
            void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) override
            {
                // Changes the model only. storeKeywords and storeFilter write what the model
                // holds, so they store these values only when they are called after this step.
                w.model_.buildOptions.deleteLogs = deleteLogs;
                w.model_.logFilter.enabled = filter;
                w.model_.logFilter.keywords = keywords;
            }
            void setSelectionColours(Colour background, Colour foreground) override
            {
                w.editorSettings_->setSelectionBackground(background);
                w.editorSettings_->setSelectionForeground(foreground);
            }
            void storeKeywords() override { StoreKeywords(w.store_, w.model_.logFilter.keywords); }
            void storeSelectionMode(const std::string& mode) override { StoreSelectionMode(w.store_, mode); }
            void storeFilter() override { StoreFilter(w.store_, w.model_.logFilter.enabled); }
            void takeFont(InputEncoding encoding, const FontSpec& font) override
            {
                (encoding == InputEncoding::Ascii ? w.model_.encoding.ascii : w.model_.encoding.ansi) = font;
                // The editor changes only when the font belongs to the encoding in use: with WIN
                // current, a new DOS font goes into the model and the editor keeps its own.
                if (w.model_.encoding.current == encoding)
                    w.editorSettings_->selectEncoding(encoding, font);
            }
            // Schemes that were never loaded are not stored over the ones in the store.
            void storeSchemes() override
            {
                if (w.loaded_.slotsLoaded)
                    vt::SaveSlots(w.registry_, w.build_->schemes());
            }
            void refreshSchemeSelector() override { w.UpdateSlotsList(); }
            void selectScheme(int position) override
            {
                // The selection changes first, because storeCurrentCompiler is given no position
                // to store.
                w.build_->select(position);
                w.storeCurrentCompiler();
            }
            void takeHideWindow(int hideWindow) override { w.model_.buildOptions.hideWindow = hideWindow; }
            bool saveSettings() override
            {
                // When the settings were never loaded, the result is false and SaveSetting is not
                // called.
                return w.loaded_.settingsLoaded && SaveSetting(w.store_, w.settingsPorts(), w.model_, w.notices_);
            }
            void loadSettings() override { ReportLoad(LoadSetting(w.store_, w.settingsPorts(), w.model_), w.notices_); }
            void storeFailed(const std::string& reason) override { w.notices_.writeFailed(reason); }
            void setTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) override
            {
                // Acts on the editor alone; storeTabsAndEdge is the separate step that writes the
                // same three values to the store.
                w.editorSettings_->setTabWidth(tabWidth);
                w.editorSettings_->setEdgeColumn(edgeColumn);
                w.editorSettings_->setEdgeColour(edgeColour);
            }
            void storeTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) override
            {
                StoreTabsAndEdge(w.store_, tabWidth, edgeColumn, edgeColour);
            }
            void takeLineEnds(bool keep, bool newFilesCrLf) override
            {
                // Unlike the tabs and edge, line ends are applied and stored in one step, as are
                // the check and completion options below.
                w.document_->setLineEndRule(keep, newFilesCrLf ? LineEnds::CrLf : LineEnds::Lf);
                StoreLineEndSettings(w.store_, {keep, newFilesCrLf});
            }
            void takeCheckOptions(bool enabled, int pauseMs) override
            {
                w.check_->configure(enabled, pauseMs);
                StoreCheckSettings(w.store_, {enabled, pauseMs});
            }
            void takeCompletion(bool on) override
            {
                w.completion_->setEnabled(on);
                StoreCompletionSetting(w.store_, on);
            }
        };
        // The dialog is closed by now but still in scope, so its choices can be read through the
        // reference.
        runCommand([this, &dialog] {
            Host host(*this);
            // A failed step is reported as text in the returned list. The texts are joined into
            // one box, one below the other: "a" and "b" become "a", a line break, "b".
            const std::vector<std::string> failures = ApplyOptions(host, dialog.choices());
            if (!failures.empty()) {
                std::string text;
                for (const std::string& f : failures)
                    text += (text.empty() ? "" : "\n") + f;
                prompter_.message(text, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
            }
        });
    }
    optionsDialogActive_ = false;
}

// ---- The user's tools ----------------------------------------------------------

void TfrmMain::loadTools()
{
    // Once, at the first show: later shows keep the table the user may have edited.
    if (toolsLoaded_)
        return;
    LoadTools(registry_, tools_);
    // Set only after LoadTools has returned: if it throws, the flag stays false and storeTools
    // leaves the stored tools alone.
    toolsLoaded_ = true;
    rebuildToolEntries();
}

void TfrmMain::rebuildToolEntries()
{
    // The menu is found by its object name, so renaming it would leave the tools without entries
    // and without any message.
    auto* menu = findChild<QMenu*>("mAdditional");
    if (!menu)
        return;
    // The tool entries are the ones marked with their position; the fixed entries stay.
    for (QAction* action : menu->actions()) {
        // The test is whether the property exists, not what it holds, so position 0 counts as a
        // tool entry too. actions() returns a list of its own, which removing entries does not
        // disturb.
        if (action->property("toolPosition").isValid()) {
            menu->removeAction(action);
            // The entry leaves the menu at once but is destroyed only when control is back in the
            // event loop, so a signal it may still be sending can finish.
            action->deleteLater();
        }
    }
    for (const ToolMenuEntry& entry : ToolMenuEntries(tools_)) {
        // "&" in a title is shown as it is, not taken as an access key.
        auto* action = new QAction(PlainMenuCaption(toQ(entry.caption)), menu);
        action->setObjectName(QString("mTool%1").arg(entry.position));
        action->setProperty("toolPosition", entry.position);
        // Hidden tools get an entry as well.
        action->setVisible(entry.visible);
        // Copied for the lambda, since entry refers to a list that is gone after the loop while
        // the click comes much later.
        const int position = entry.position;
        connect(action, &QAction::triggered, this, [this, position] { toolEntryClick(position); });
        // Appends, so the tool entries stand after the fixed ones, in the order of the list.
        menu->addAction(action);
    }
}

// position is looked up in tools_ as it is at the click, so the menu must be rebuilt whenever the
// table's order or length changes.
void TfrmMain::toolEntryClick(int position)
{
    // Users are told when a tool does not start: a silent menu entry looks broken.
    const std::string failure = StartTool(tools_, position, *launcher_, model_.texts);
    // An empty text means there is nothing to report.
    if (!failure.empty())
        prompter_.message(failure, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

} // namespace vt
