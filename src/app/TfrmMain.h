#pragma once
// The main window: the editor, the object tree and messages panels, the menu bar, the main
// toolbar and the status bar. Start-up, the settings it carries and the close sequence.

#include "app/AppModel.h"
#include "app/CloseSequence.h"
#include "app/CommandLine.h"
#include "app/HelpTopics.h"
#include "app/StatusPanels.h"
#include "toolchain/BuildSequence.h"
#include "toolchain/CompilerSchemes.h"
#include "document/Document.h"
#include "outline/StructureUpdate.h"
#include "platform/KeyboardLocks.h"
#include "platform/Process.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/Registry.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsNotices.h"
#include "settings/SettingsStore.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFont;
class QDockWidget;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;
class QTimer;
class QToolButton;

namespace vt {

// What the window is started with: where settings live, who answers questions, the program
// folder (with a trailing '/') and the command-line arguments after the program's name.
// The platform services may be left out: the window then uses the desktop's own.
struct MainContext {
    Registry& registry;
    Prompter& prompter;
    std::string programFolder;
    std::vector<std::string> arguments;
    KeyboardLocks* keyboard = nullptr;
    HelpViewer* help = nullptr;
    Shell* shell = nullptr;
    Processes* processes = nullptr;
};

class QtAsmLexer;
class QtChildWait;
class QtCodeEditor;
class QtMessageList;
class QtObjectTree;
enum class OptionsPage;

class TfrmMain : public QMainWindow,
                 public SettingsHost,
                 public CloseHost,
                 public DocumentHost,
                 public BuildHost {
    Q_OBJECT

public:
    static constexpr const char* kVersionText = "Veltrano v1.0.0";
    static constexpr int kStatusPanels = 9;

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
    QtAsmLexer* lexer() const { return lexer_; }
    QString statusText(int panel) const;
    QLabel* statusPanel(int panel) const { return panels_[std::size_t(panel)]; }
    Document& document() { return *document_; }
    QtCodeEditor* editor() const { return reCode_; }

    // Commands of the menus, the toolbar and the context menus.
    void mCreateEmptyClick();
    void mOpenMaskClick();
    void mOpenClick();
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
    void mpToggleBookmarkClick(int number, bool wasChecked);
    void mpGotoBookmarkClick(int number);
    void mlogClearClick();
    void mlogCopyClick();
    // Double click on a message: the caret goes to the line the message names.
    void lbLogDblClick();

    // Compiler schemes and the build commands.
    SlotTable& schemeTable() { return slots_; }
    // The current compiler scheme, or null.
    const TSlots* currentScheme() const;
    void LoadSlots();
    void UpdateSlotsList();
    void applyCommandRule();
    void mBuildClick();
    void mRunCompileClick();
    void mDebugClick();
    void mDestroyAppClick();
    // Runs the close sequence when a close request came while the command waited for a tool.
    void closeIfAskedMeanwhile();
    // Opens the Options dialog at a page; OK applies and stores its settings.
    void openOptions(OptionsPage page);
    // Opens the help page of a help context when the help exists.
    void showHelp(int context);
    // The 80 ms status refresh.
    void refreshStatus();

    // SettingsHost.
    void setSelectionBackground(Colour colour) override;
    void setSelectionForeground(Colour colour) override;
    Colour selectionBackground() const override { return selectionBackground_; }
    Colour selectionForeground() const override { return selectionForeground_; }
    Colour editorBackground() const override { return colours::clWhite; }
    void setEdgeColumn(int column) override;
    void setTabWidth(int width) override;
    void setEdgeColour(Colour colour) override;
    void setSelectionMode(SelectionMode mode) override;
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
    WindowRect windowRect() const override;
    void setWindowLeft(int left) override;
    void setWindowTop(int top) override;
    void setWindowWidth(int width) override;
    void setWindowHeight(int height) override;
    void windowDefaults() override;
    void maximizeWindow() override;
    bool windowMaximized() const override;
    int screenWidth() const override;
    int screenHeight() const override;
    std::string installedFont(const std::string& name) const override;
    std::string fixedPitchFallback() const override;
    void setEditorAndLogFont(const FontSpec& font) override;
    void selectEncoding(InputEncoding encoding, const FontSpec& font) override;
    void setStatusText(int panel, const std::string& text) override;
    int currentSchemeIndex() const override;

    // CloseHost.
    void storeToolbarLayout() override;
    void saveSettings() override;
    bool documentModified() const override;
    void fileSave() override { File_Save(); }
    bool& closePermission() override { return closePermission_; }

    // DocumentHost.
    void setMainTitle(const std::string& title) override;
    void setApplicationTitle(const std::string& title) override;
    void recentFilesChanged() override;
    void requestRebuild() override { structure_.requestRebuild(); }
    // The structure update: the editor's change handler, also run after direct text changes.
    void runStructureUpdate() override { reCodeChange(); }
    void reCodeChange();
    void tvConstrDblClick(Category category, int k);
    void storeCurrentCompiler() override;

    // BuildHost.
    std::string sourceFileName() const override { return document_->fileName(); }
    // The build's copy is put back at once: it needs no flush to the disk.
    void writeSource(const std::string& path) override { document_->WriteSourceFile(path, Flush::Scratch); }
    void setBusy(bool busy) override;

    void File_Save() { document_->File_Save(); }
    void File_SaveAs() { document_->File_SaveAs(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void TimerAfterShow();

    void createControls();
    void createMenus();
    void createToolbar();
    void createLogMenu();
    void createStatusBar();
    void fillBookmarkMenus();
    void handleCommandLine();
    // Runs a command; an error it does not catch ends it with an error box.
    template <class F> void runCommand(F&& command);
    QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {});
    HelpViewer& helpViewer();
    void restoreToolbarLayout();
    void applyPendingPanelSizes();
    void fitIntoScreen();
    QFont setEditorFont(const FontSpec& font);

    // Start-up steps whose subjects arrive with later subsystems; each is the one place
    // where its subject joins the start-up order.
    void loadSlots() { LoadSlots(); }  // compiler schemes
    void applyLanguageFile() {}       // language of Main\lng
    void buildLanguageMenu() {}       // one item per language file
    void installHighlightSchemes();   // built-in schemes, then the current one
    void loadTools() {}               // user tools on the Tools menu
    void createHiddenDialogs() {}     // Find, Replace, Compiler Properties
    void offerAssociation() {}        // .asm file association prompt

    Registry& registry_;
    Prompter& prompter_;
    SettingsStore store_;
    std::string programFolder_;
    std::vector<std::string> arguments_;
    AppModel model_;
    SettingsNotices notices_{prompter_, model_.texts};
    std::unique_ptr<Document> document_;
    KeyboardLocks* keyboard_;
    HelpViewer* help_;
    Shell* shell_;
    std::unique_ptr<KeyboardLocks> ownKeyboard_;
    std::unique_ptr<Shell> ownShell_;
    std::unique_ptr<QtChildWait> childWait_;
    std::unique_ptr<Processes> ownProcesses_;
    // A close request arrived while a command waited for a tool: close when the command ends.
    bool closeAfterCommand_ = false;
    std::unique_ptr<QtMessageList> messages_;
    std::unique_ptr<Builder> builder_;
    SlotTable slots_;
    std::optional<StatusPanels> shownStatus_;

    bool closePermission_ = true;
    StructureUpdate structure_;
    bool endRequested_ = false;
    // Set once the start-up step that loads each part has run: only then is that part stored.
    bool settingsLoaded_ = false;
    bool slotsLoaded_ = false;
    bool layoutRestored_ = false;
    bool optionsDialogActive_ = false;
    bool shownOnce_ = false;

    Colour selectionBackground_ = colours::clSilver;
    Colour selectionForeground_ = colours::clBlack;
    int logHeight_ = 100;
    int treeWidth_ = 180;
    bool logHeightPending_ = true;
    bool treeWidthPending_ = true;

    QtCodeEditor* reCode_ = nullptr;
    QDockWidget* TBObjectTree_ = nullptr;
    QtObjectTree* tvConstr_ = nullptr;
    QtAsmLexer* lexer_ = nullptr;
    QDockWidget* TBlbLog_ = nullptr;
    QListWidget* lbLog_ = nullptr;
    QToolBar* MainToolbar_ = nullptr;
    QComboBox* cbCurrentScheme_ = nullptr;
    QAction* mRunCompile_ = nullptr;
    QAction* mBuild_ = nullptr;
    QAction* mDebug_ = nullptr;
    QAction* mDestroyApp_ = nullptr;
    QAction* tbBuild_ = nullptr;
    QAction* tbRun_ = nullptr;
    QAction* mShowLog_ = nullptr;
    QAction* mShowStruct_ = nullptr;
    QAction* mTStandart_ = nullptr;
    QAction* mNumerationSystems_ = nullptr;
    QAction* mCodeTable_ = nullptr;
    QMenu* mRecent_ = nullptr;
    QMenu* pmRecent_ = nullptr;  // the Open button's drop-down
    QToolButton* tbOpen_ = nullptr;
    QMenu* pmCode_ = nullptr;
    QMenu* pmLog_ = nullptr;
    std::array<QAction*, 10> toggleBookmark_{};
    QTimer* Timer1_ = nullptr;
    QTimer* structureTimer_ = nullptr;  // the structure update after edits
    QWidget* helpWindow_ = nullptr;
    std::array<QLabel*, kStatusPanels> panels_{};
};

} // namespace vt
