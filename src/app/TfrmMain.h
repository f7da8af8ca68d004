#pragma once
// The main window: a frame holding the editor, the object tree and messages panels, the menus
// and toolbar of the command table and the status bar. Start-up, the settings it carries and
// the close sequence run through the hosts it implements.

#include "platform/AppCaption.h"
#include "app/CloseSequence.h"
#include "ui/HelpTopics.h"
#include "app/QtEditorSettings.h"
#include "app/QtWindowPlace.h"
#include "app/StartUp.h"
#include "localisation/LanguageFile.h"
#include "toolchain/BuildSequence.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/Presets.h"
#include "document/Document.h"
#include "debugger/DataDeclaration.h"
#include "outline/Dialect.h"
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
#include "ui/OptionsPage.h"
#include "tools/ToolTable.h"
#include "ui/TfrmDialog.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QTranslator;
class QComboBox;
class QFont;
class QLabel;
class QMenu;
class QToolBar;
class QTimer;
class QToolButton;

namespace vt {

class FileAssociation;
class QtChildWait;

// What the window is started with: where settings live, who answers questions, the program
// folder (with a trailing '/'), the command-line arguments after the program's name, and the
// desktop's services, all built by the caller. childWait, when given, is the wait of
// processes: its Reset key and the close requests during a wait reach this window. Without a
// help viewer the window opens its own help window on the first request.
struct MainContext {
    Registry& registry;
    Prompter& prompter;
    std::string programFolder;
    std::vector<std::string> arguments;
    KeyboardLocks& keyboard;
    Shell& shell;
    Processes& processes;
    const FontList& fonts;
    QtChildWait* childWait = nullptr;
    HelpViewer* help = nullptr;
    // The desktop's file association; without one the start-up prompt never appears and the
    // Options dialog's Environment page changes nothing.
    FileAssociation* association = nullptr;
    // Where the first start looks for the presets' tools; empty: through PATH.
    ProgramFinder findProgram = {};
};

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
class QtEncodingCommands;
class EncodingCommands;
class QtMessagesPanel;
class QtObjectTree;
class QtStatusBar;
class QtTextCommands;

class TfrmMain : public QMainWindow,
                 public PanelSettingsPort,
                 public StartUpHost,
                 public CloseHost,
                 public DocumentHost,
                 public BuildHost {
    Q_OBJECT

public:
    static constexpr const char* kVersionText = "Veltrano v1.0.0";
    static constexpr int kStatusPanels = 9;
    // The panel that shows the document's line ends.
    static constexpr int kLineEndsPanel = 4;

    explicit TfrmMain(MainContext context, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Set when the command line asked for an export or a complete import: the program ends
    // without interactive use and without the close sequence.
    bool endRequested() const { return endRequested_; }

    // A close request from the end of the session (SIGTERM at logout): the close sequence
    // runs as for any close, but the settings messages go to standard error instead of
    // waiting for an answer, so the program still ends.
    void endSession();

    AppModel& model() { return model_; }
    const std::string& programFolder() const { return programFolder_; }
    const std::string& documentFileName() const { return document_->fileName(); }
    bool untitled() const { return document_->untitled(); }
    QString applicationTitle() const;
    bool rebuildRequested() const { return structure_.rebuildRequested(); }
    const StructureUpdate& structure() const { return structure_; }
    // The dialect the structure scan reads the source in: the current compiler scheme's.
    Dialect outlineDialect() const { return dialect_; }
    QString statusText(int panel) const;
    QLabel* statusPanel(int panel) const;
    Document& document() { return *document_; }
    QtCodeEditor* editor() const { return reCode_; }
    QtBookmarks& bookmarks() { return *bookmarks_; }
    QtBuildMarks& buildMarks() { return *buildMarks_; }
    // The Edit menu's input encoding and "Encode To.." commands.
    EncodingCommands& encodingCommands();

    // Commands of the menus, the toolbar and the context menus.
    void mCreateEmptyClick();
    void mOpenMaskClick();
    void mOpenClick();
    void mSaveClick();
    void mSaveAsClick();
    void recentClick(std::size_t index);
    void mShowLogClick();
    void mShowStructClick();
    void mTStandartClick();
    void mWindowMaxMinClick();
    void mDefaultWindowClick() { windowDefaults(); }
    void mHelpClick();
    void mWhatsNewsClick();
    void mSupportClick();
    void mAboutClick();
    void mCodeTableClick();
    void mNumerationSystemsClick();
    void mScanCodesClick();
    void mpToggleBookmarkClick(int number, bool wasChecked);
    void mpGotoBookmarkClick(int number);
    // The toolbar's Open button with the recent files in its drop-down, and the scheme
    // selector, for the toolbar's rows.
    QToolButton* makeOpenButton(QToolBar& bar);
    QComboBox* schemeSelector() const;

    // Compiler schemes and the build commands.
    SlotTable& schemeTable();
    // The current compiler scheme, or null.
    const TSlots* currentScheme() const;
    void LoadSlots();
    void UpdateSlotsList();
    void applyCommandRule();
    void mBuildClick();
    void mRunCompileClick();
    void mDebugClick();
    // Builds as Run does, then debugs the program in the window (src/debugger).
    void mDebugInWindowClick();
    // The object tree's variables with what their declarations say of them, for the watches.
    std::vector<std::pair<std::string, DataShape>> DataLabels() const;
    QtDebugWindow& debugWindow() { return *debugWindow_; }
    // Builds as Run does, then runs the program in the Program panel without waiting for it.
    void mRunInWindowClick();
    QtRunInWindow& runWindow() { return *runWindow_; }
    // Stop: ends the program running in the window, or interrupts the one being debugged.
    void mDebugStopClick();
    // The checks while typing: started after a pause in the edits, held while a build runs.
    QtBackgroundCheck& backgroundCheck() { return *check_; }
    QtCheckMarks& checkMarks() { return *checkMarks_; }
    void mDestroyAppClick();
    // Runs the close sequence when a close request came while the command waited for a tool.
    void closeIfAskedMeanwhile();
    // Opens the Options dialog at a page; OK applies and stores its settings.
    void openOptions(OptionsPage::Position page);
    // The user's tools: the table, the entries after "Configure" in the Tools menu (one per
    // tool, hidden for an empty title), and starting the tool of an entry.
    const ToolTable& tools() const { return tools_; }
    void rebuildToolEntries();
    void toolEntryClick(int position);
    // Opens the help page of a help context when the help exists.
    void showHelp(int context);
    // F1 and the captions for a dialog the window opens.
    DialogServices dialogServices();
    // The language in use: its file serves every lookup until another language is picked.
    const LanguageFile& language() const { return language_; }
    void languageItemClick(QAction* item);
    // Find, Replace, Go to Line, comments and rolled blocks.
    QtTextCommands& textCommands() { return *text_; }
    // Runs a command; an error it does not catch ends it with an error box.
    template <class F> void runCommand(F&& command);
    // The 80 ms status refresh.
    void refreshStatus();

    // PanelSettingsPort.
    bool optionsDialogActive() const override { return optionsDialogActive_; }
    void toggleMessagesPanel() override { mShowLogClick(); }
    void toggleObjectTree() override { mShowStructClick(); }
    bool messagesChecked() const override;
    bool objectTreeChecked() const override;
    int logPanelHeight() const override;
    void setLogPanelHeight(int height) override;
    int objectTreeWidth() const override;
    void setObjectTreeWidth(int width) override;
    void setRecentFiles(const std::vector<std::string>& files) override;
    std::vector<std::string> recentFiles() const override { return document_->recent().entries(); }
    void setStatusText(int panel, const std::string& text) override;
    int currentSchemeIndex() const override;

    // The window's size and place.
    WindowSettingsPort& place() { return *place_; }
    WindowRect windowRect() const { return place_->windowRect(); }
    bool windowMaximized() const { return place_->windowMaximized(); }
    int screenWidth() const { return place_->screenWidth(); }
    void windowDefaults();

    // CloseHost.
    void storeToolbarLayout() override;
    void saveSettings() override;
    bool documentModified() const override;
    SaveOutcome fileSave() override;
    // Written by the document when its Save As dialog is cancelled.

    // DocumentHost.
    void setMainTitle(const std::string& title) override;
    void setApplicationTitle(const std::string& title) override;
    void recentFilesChanged() override;
    void requestRebuild() override { structure_.requestRebuild(); }
    // The structure update: the editor's change handler, also run after direct text changes.
    void runStructureUpdate() override { reCodeChange(); }
    void reCodeChange();
    // The structure scan takes the dialect of the current scheme; when it changed, the text
    // is scanned again at once and the tree rebuilt.
    void followSchemeDialect();
    // An edit is waiting for its structure update.
    bool structureUpdatePending() const;
    void tvConstrDblClick(Category category, int k);
    void storeCurrentCompiler() override;
    // The editor's line break and status panel 4 follow the document's line ends.
    void lineEndsChanged() override;

    // BuildHost.
    std::string sourceFileName() const override { return document_->fileName(); }
    // The build's copy is put back at once: it needs no flush to the disk.
    void writeSource(const std::string& path) override { document_->WriteSourceFile(path, Flush::Scratch); }
    void setBusy(bool busy) override;
    void showActivity(BuildActivity activity) override;
    // The build's messages mark their lines in the editor.
    void messagesReady() override;
    // A program running in the window is ended before its file is built again.
    void buildStarts() override;
    // The last build's listing, shown in the editor's listing margin.
    void listingReady(Listing listing) override;
    QtListingGutter& listingGutter() { return *listingGutter_; }
    // F4 and Shift+F4: the next or previous marked message, selected and jumped to.
    void mNextMessageClick(bool forward);

    void File_Save() { document_->File_Save(); }
    void File_SaveAs() { document_->File_SaveAs(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // StartUpHost.
    void setDefaultEncodingFonts() override;
    void fillBookmarkMenus() override;
    void newDocument() override { document_->New(); }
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
    // On a first start: the presets whose tools are installed; the one chosen becomes the
    // stored and current compiler scheme.
    void offerFirstScheme();
    void offerAssociation();  // .asm file association prompt

    void createControls();
    void createBackgroundCheck();
    void createListingGutter();
    void installMenuKeys();
    // The texts of the window's parts that take them from the message texts.
    void applyMessageCaptions();
    SettingsPorts settingsPorts() { return {*editorSettings_, *this, *place_, fonts_}; }

    Registry& registry_;
    Prompter& prompter_;
    SettingsStore store_;
    std::string programFolder_;
    std::vector<std::string> arguments_;
    AppModel model_;
    SettingsNotices notices_{prompter_, model_.texts};
    std::unique_ptr<Document> document_;
    KeyboardLocks& keyboard_;
    Shell& shell_;
    Processes& processes_;
    FileAssociation* association_;
    ProgramFinder findProgram_;
    // The store held nothing when the window started: the first start.
    bool firstStart_ = false;
    const FontList& fonts_;
    std::unique_ptr<QtHelpCommands> help_;
    // A close request arrived while a command waited for a tool: close when the command ends.
    bool closeAfterCommand_ = false;
    std::unique_ptr<Builder> builder_;
    std::unique_ptr<QtTextCommands> text_;

    StructureUpdate structure_;
    Dialect dialect_ = Dialect::Classic;
    LanguageFile language_;
    QTranslator* qtTranslator_ = nullptr;  // Qt's own texts (standard buttons, file dialogs)
    bool endRequested_ = false;
    // How far start-up got: only a part that was loaded is stored back.
    StartUpProgress loaded_;
    bool optionsDialogActive_ = false;
    bool shownOnce_ = false;
    ToolTable tools_;
    bool toolsLoaded_ = false;  // tools that were never read are not stored over the stored ones
    std::unique_ptr<Launcher> launcher_;


    QtCodeEditor* reCode_ = nullptr;
    std::unique_ptr<QtBookmarks> bookmarks_;
    QtBuildMarks* buildMarks_ = nullptr;
    QtListingGutter* listingGutter_ = nullptr;
    QtObjectTree* tvConstr_ = nullptr;
    QtCompletion* completion_ = nullptr;
    QtMessagesPanel* messages_ = nullptr;
    QtDocks* docks_ = nullptr;
    QtBuildCommands* build_ = nullptr;
    QtBackgroundCheck* check_ = nullptr;
    QtCheckMarks* checkMarks_ = nullptr;
    QtStatusBar* status_ = nullptr;
    QtDebugWindow* debugWindow_ = nullptr;
    QtRunInWindow* runWindow_ = nullptr;
    std::unique_ptr<QtWindowPlace> place_;
    std::unique_ptr<QtEditorSettings> editorSettings_;
    std::unique_ptr<QtEncodingCommands> encoding_;
    QToolBar* MainToolbar_ = nullptr;
    QToolBar* DebugToolbar_ = nullptr;
    QAction* mNumerationSystems_ = nullptr;
    QAction* mCodeTable_ = nullptr;
    QAction* mUnComment_ = nullptr;
    QMenu* mRecent_ = nullptr;
    QMenu* pmRecent_ = nullptr;  // the Open button's drop-down
    QToolButton* tbOpen_ = nullptr;
    QMenu* pmCode_ = nullptr;
    std::array<QAction*, 10> toggleBookmark_{};
    QTimer* Timer1_ = nullptr;
    QTimer* structureTimer_ = nullptr;  // the structure update after edits
};

// A command's failure becomes a message; nothing it did not finish is left half done.
template <class F> void TfrmMain::runCommand(F&& command)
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
