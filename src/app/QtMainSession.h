#pragma once
// The composition root of the main window: it holds the settings store, the program's model,
// the structure of the text and the user's tools, makes the window's parts (the editor, the
// document, the panels, the build commands, the language, the Options dialog, the status
// bar) inside the frame it is given and wires them to each other. Start-up, the settings it
// carries and the close sequence run through the hosts it implements.

#include "platform/AppCaption.h"
#include "app/CloseSequence.h"
#include "ui/HelpTopics.h"
#include "app/MainContext.h"
#include "app/QtCommandTable.h"
#include "app/QtEditorSettings.h"
#include "app/QtWindowPlace.h"
#include "app/StartUp.h"
#include "localisation/LanguageFile.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/Presets.h"
#include "debugger/DataDeclaration.h"
#include "document/Document.h"
#include "outline/StructureUpdate.h"
#include "platform/FontList.h"
#include "platform/KeyboardLocks.h"
#include "platform/Launcher.h"
#include "platform/Process.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/Registry.h"
#include "settings/AppModel.h"
#include "settings/SettingsNotices.h"
#include "settings/SettingsPorts.h"
#include "settings/SettingsStore.h"
#include "tools/ToolTable.h"
#include "ui/TfrmDialog.h"

#include <QObject>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QTranslator;
class QComboBox;
class QFont;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class QTimer;
class QToolButton;

namespace vt {

class QtBookmarks;
class QtBackgroundCheck;
class QtBuildCommands;
class QtBuildMarks;
class QtCheckMarks;
class QtListingGutter;
class QtHelpCommands;
class QtCodeEditor;
class QtCompletion;
class QtDebugWindow;
class QtRunInWindow;
class QtDocks;
class QtDocumentCommands;
class QtEncodingCommands;
class EncodingCommands;
class QtMessagesPanel;
class QtMainBuild;
class QtMainLanguage;
class QtOptionsController;
class QtOutline;
class QtStatusBar;
class QtTextCommands;
class QtToolsMenu;
class QtUtilityCommands;

class QtMainSession final : public QObject, public StartUpHost, public CloseHost {
public:
    static constexpr const char* kVersionText = "Veltrano v1.0.0";
    // The panel that shows the document's line ends.
    static constexpr int kLineEndsPanel = 4;

    // The parts are made inside window, which outlives the session.
    QtMainSession(MainContext context, QMainWindow& window);
    ~QtMainSession() override;

    // Set when the command line asked for an export or a complete import: the program ends
    // without interactive use and without the close sequence.
    bool endRequested() const { return endRequested_; }

    // A close request from the end of the session (SIGTERM at logout): the close sequence
    // runs as for any close, but the settings messages go to standard error instead of
    // waiting for an answer, so the program still ends.
    void endSession();
    // The first show and every later one that is not the system's own.
    void windowShown();
    // The close sequence; false when the window stays. After a close the program running in
    // the window and the help go too.
    bool closeRequested();
    // An item of the command table by object name.
    QAction& action(const char* name) { return commands_.action(name); }

    AppModel& model() { return model_; }
    const std::string& documentFileName() const { return document_->fileName(); }
    bool untitled() const { return document_->untitled(); }
    QString applicationTitle() const;
    const StructureUpdate& structure() const { return structure_; }
    // The structure update, the object tree and the dialect the scan reads the source in.
    QtOutline& outline() { return *outline_; }
    QString statusText(int panel) const;
    QLabel* statusPanel(int panel) const;
    Document& document() { return *document_; }
    QtCodeEditor* editor() const { return reCode_; }
    QtBookmarks& bookmarks() { return *bookmarks_; }
    QtBuildMarks& buildMarks() { return *buildMarks_; }
    // The Edit menu's input encoding and "Encode To.." commands.
    EncodingCommands& encodingCommands();

    // The document and the File menu's commands.
    QtDocumentCommands& documentCommands() { return *documents_; }
    // Commands of the menus, the toolbar and the context menus.
    void mpToggleBookmarkClick(int number, bool wasChecked);
    void mpGotoBookmarkClick(int number);
    // The scheme selector, for the toolbar's row.
    QComboBox* schemeSelector() const;

    // Compiler schemes: the table, the selector and the command rule.
    SlotTable& schemeTable();
    // The current compiler scheme, or null.
    const TSlots* currentScheme() const;
    // Build, Run, Debug, Run and Debug in Window, Stop, Reset, F4, and the build's host.
    QtMainBuild& mainBuild() { return *mainBuild_; }
    QtDebugWindow& debugWindow() { return *debugWindow_; }
    QtRunInWindow& runWindow() { return *runWindow_; }
    // The panels, the help, the Tools menu's utilities.
    QtDocks& docks() { return *docks_; }
    QtHelpCommands& help() { return *help_; }
    QtUtilityCommands& utilities() { return *utilities_; }
    // The checks while typing: started after a pause in the edits, held while a build runs.
    QtBackgroundCheck& backgroundCheck() { return *check_; }
    QtCheckMarks& checkMarks() { return *checkMarks_; }
    QtListingGutter& listingGutter() { return *listingGutter_; }
    // The object tree's variables with what their declarations say of them, for the watches.
    std::vector<std::pair<std::string, DataShape>> dataLabels() const;
    // The Options dialog: opened at a page, OK applies and stores its settings.
    QtOptionsController& options() { return *options_; }
    // The user's tools, on the Tools menu after "Configure".
    const ToolTable& tools() const { return tools_; }
    // F1 and the captions for a dialog the window opens.
    DialogServices dialogServices();
    // The language in use: its file serves every lookup until another language is picked.
    const LanguageFile& language() const;
    // Find, Replace, Go to Line, comments and rolled blocks.
    QtTextCommands& textCommands() { return *text_; }
    // Runs a command; an error it does not catch ends it with an error box.
    template <class F> void runCommand(F&& command);
    // The 80 ms status refresh.
    void refreshStatus();

    // The frame the parts are in.
    QMainWindow& window() { return window_; }
    // The window's size and place.
    WindowSettingsPort& place() { return *place_; }
    QtWindowPlace& windowPlace() { return *place_; }
    WindowRect windowRect() const { return place_->windowRect(); }
    bool windowMaximized() const { return place_->windowMaximized(); }
    int screenWidth() const { return place_->screenWidth(); }

    // CloseHost.
    void storeToolbarLayout() override;
    void saveSettings() override;
    bool documentModified() const override;
    SaveOutcome fileSave() override;
    // Written by the document when its Save As dialog is cancelled.

private:
    // StartUpHost.
    void setDefaultEncodingFonts() override;
    void fillBookmarkMenus() override;
    void newDocument() override { document_->New(); }
    // The selector's scheme into the store as the current one, once the schemes were loaded.
    void storeCurrentCompiler();
    void loadSettings() override;
    void loadSlots() override;
    void applyLanguageFile() override;
    void handleCommandLine() override;
    void buildLanguageMenu() override;
    void restoreToolbarLayout() override;
    void installHighlightSchemes() override;
    void syncToolbarCheck() override;
    void fitIntoScreen() override;
    void startStatusRefresh() override;
    void reportError(const std::string& message) override;
    void applyPendingPanelSizes() override;
    void focusEditor() override;
    void loadTools() override;
    void createHiddenDialogs() override;  // Find, Replace
    void makeOffersLater() override;
    void requestRebuild() override { structure_.requestRebuild(); }
    void offerAssociation();  // .asm file association prompt

    void createControls();
    void createBackgroundCheck();
    void createListingGutter();
    // The texts of the window's parts that take them from the message texts.
    void applyMessageCaptions();
    SettingsPorts settingsPorts();

    QMainWindow& window_;
    Registry& registry_;
    Prompter& prompter_;
    SettingsStore store_;
    std::string programFolder_;
    std::vector<std::string> arguments_;
    AppModel model_;
    SettingsNotices notices_{prompter_, model_.texts};
    QtDocumentCommands* documents_ = nullptr;
    Document* document_ = nullptr;
    KeyboardLocks& keyboard_;
    Shell& shell_;
    Processes& processes_;
    Launcher& launcher_;
    FileAssociation* association_;
    ProgramFinder findProgram_;
    // The store held nothing when the window started: the first start.
    bool firstStart_ = false;
    const FontList& fonts_;
    std::unique_ptr<QtHelpCommands> help_;
    std::unique_ptr<QtMainBuild> mainBuild_;
    std::unique_ptr<QtTextCommands> text_;

    StructureUpdate structure_;
    QtMainLanguage* languages_ = nullptr;
    bool endRequested_ = false;
    // How far start-up got: only a part that was loaded is stored back.
    StartUpProgress loaded_;
    bool shownOnce_ = false;
    ToolTable tools_;
    QtToolsMenu* toolsMenu_ = nullptr;
    std::unique_ptr<QtOptionsController> options_;
    std::unique_ptr<QtUtilityCommands> utilities_;


    QtCodeEditor* reCode_ = nullptr;
    std::unique_ptr<QtBookmarks> bookmarks_;
    QtBuildMarks* buildMarks_ = nullptr;
    QtOutline* outline_ = nullptr;
    QtCompletion* completion_ = nullptr;
    QtMessagesPanel* messages_ = nullptr;
    QtDocks* docks_ = nullptr;
    QtBuildCommands* build_ = nullptr;
    QtBackgroundCheck* check_ = nullptr;
    QtCheckMarks* checkMarks_ = nullptr;
    QtListingGutter* listingGutter_ = nullptr;
    QtStatusBar* status_ = nullptr;
    QtDebugWindow* debugWindow_ = nullptr;
    QtRunInWindow* runWindow_ = nullptr;
    std::unique_ptr<QtWindowPlace> place_;
    std::unique_ptr<QtEditorSettings> editorSettings_;
    std::unique_ptr<QtEncodingCommands> encoding_;
    // The menus, items and buttons of the command table.
    CommandObjects commands_;
    QToolBar* MainToolbar_ = nullptr;
    QToolBar* DebugToolbar_ = nullptr;
    QMenu* pmCode_ = nullptr;
    std::array<QAction*, 10> toggleBookmark_{};
    std::array<QAction*, 10> goBookmark_{};
    QTimer* Timer1_ = nullptr;
};

// A command's failure becomes a message; nothing it did not finish is left half done.
template <class F> void QtMainSession::runCommand(F&& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        // The commands change the document only once what they need is in memory.
        prompter_.message(model_.texts.outOfMemory, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
    } catch (const std::exception& e) {
        prompter_.message(e.what(), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
    }
}

} // namespace vt
