#pragma once
// The main window: the frame that holds the editor, the panels, the menus, the toolbars and
// the status bar, which the session (app/QtMainSession) makes in it and wires. The frame keeps
// the show and close events and the keys that the menus cannot take; the rest reaches the
// parts through the session.

#include "app/MainContext.h"
#include "settings/SettingsPorts.h"
#include "toolchain/CompilerSchemes.h"
#include "tools/ToolTable.h"
#include "ui/TfrmDialog.h"

#include <QMainWindow>

#include <string>

class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;

namespace vt {

class Document;
class EncodingCommands;
class LanguageFile;
class QtMainSession;
class QtBackgroundCheck;
class QtBookmarks;
class QtBuildMarks;
class QtCheckMarks;
class QtListingGutter;
class QtCodeEditor;
class QtDebugWindow;
class QtDocks;
class QtDocumentCommands;
class QtHelpCommands;
class QtMainBuild;
class QtOptionsController;
class QtOutline;
class QtRunInWindow;
class StructureUpdate;
struct AppModel;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kStatusPanels = 9;
    // The panel that shows the document's line ends (QtMainSession::kLineEndsPanel).
    static constexpr int kLineEndsPanel = 4;

    explicit TfrmMain(MainContext context, QWidget* parent = nullptr);
    ~TfrmMain() override;

    QtMainSession& session() { return *session_; }

    // Set when the command line asked for an export or a complete import: the program ends
    // without interactive use and without the close sequence.
    bool endRequested() const;
    // A close request from the end of the session (SIGTERM at logout): the close sequence
    // runs as for any close, but the settings messages go to standard error instead of
    // waiting for an answer, so the program still ends.
    void endSession();
    // Max <-> Min.
    void mWindowMaxMinClick();

    // The session's parts, for those who drive the window from outside (the tests).
    AppModel& model();
    const std::string& documentFileName() const;
    bool untitled() const;
    QString applicationTitle() const;
    const StructureUpdate& structure() const;
    QtOutline& outline();
    QString statusText(int panel) const;
    QLabel* statusPanel(int panel) const;
    Document& document();
    QtCodeEditor* editor() const;
    QtBookmarks& bookmarks();
    QtBuildMarks& buildMarks();
    EncodingCommands& encodingCommands();
    QtDocumentCommands& documentCommands();
    QComboBox* schemeSelector() const;
    SlotTable& schemeTable();
    const TSlots* currentScheme() const;
    QtMainBuild& mainBuild();
    QtDebugWindow& debugWindow();
    QtRunInWindow& runWindow();
    QtDocks& docks();
    QtHelpCommands& help();
    QtBackgroundCheck& backgroundCheck();
    QtCheckMarks& checkMarks();
    QtListingGutter& listingGutter();
    QtOptionsController& options();
    const ToolTable& tools() const;
    DialogServices dialogServices();
    const LanguageFile& language() const;
    void refreshStatus();
    WindowSettingsPort& place();
    WindowRect windowRect() const;
    bool windowMaximized() const;
    int screenWidth() const;
    bool documentModified() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installMenuKeys();

    // A child of the window, made first: it goes before the parts it made in the window.
    QtMainSession* session_ = nullptr;
    QAction* mNumerationSystems_ = nullptr;
    QAction* mCodeTable_ = nullptr;
    QAction* mUnComment_ = nullptr;
};

} // namespace vt
