#include "app/TfrmMain.h"

#include "app/TfrmAbout.h"
#include "app/ToolbarLayout.h"
#include "toolchain/MessagesLog.h"
#include "toolchain/QtMessageList.h"
#include "options/TfrmOptions.h"
#include "document/QtCodeEditor.h"
#include "document/SourceFile.h"
#include "document/TfrmMasks.h"
#include "highlight/HighlightSchemes.h"
#include "highlight/QtAsmLexer.h"
#include "outline/QtObjectTree.h"
#include "platform/AsciiCase.h"
#include "platform/PosixProcesses.h"
#include "platform/qt/QtChildWait.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtHelpWindow.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtText.h"
#include "platform/qt/X11KeyboardLocks.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsSteps.h"
#include "settings/SettingsTransfer.h"
#include "utilities/TfrmCalc.h"
#include "utilities/TfrmChar.h"
#include "utilities/TfrmScanCode.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <new>

// Resources of a static library are registered by hand.
static void initResources() { Q_INIT_RESOURCE(veltrano); }

namespace vt {

namespace {

constexpr const char* kCaption = "Veltrano";

} // namespace

TfrmMain::TfrmMain(MainContext context, QWidget* parent)
    : QMainWindow(parent),
      registry_(context.registry),
      prompter_(context.prompter),
      store_(context.registry),
      programFolder_(std::move(context.programFolder)),
      arguments_(std::move(context.arguments)),
      keyboard_(context.keyboard),
      help_(context.help),
      shell_(context.shell)
{
    Processes* processes = context.processes;
    initResources();
    setObjectName("frmMain");
    setWindowIcon(QIcon(":/icons/veltrano.png"));
    if (!keyboard_) {
        ownKeyboard_ = std::make_unique<X11KeyboardLocks>();
        keyboard_ = ownKeyboard_.get();
    }
    if (!shell_) {
        ownShell_ = std::make_unique<QtShell>();
        shell_ = ownShell_.get();
    }
    if (!processes) {
        childWait_ = std::make_unique<QtChildWait>();
        ownProcesses_ = std::make_unique<PosixProcesses>(*childWait_);
        processes = ownProcesses_.get();
        // Shift+F10 reaches Reset while a tool or program is waited for.
        childWait_->setOnReset([this] { mDestroyAppClick(); });
        // A close request then (the close box, SIGTERM at logout) ends the tool as Reset does;
        // the window closes once the build has put the file back.
        childWait_->setOnClose(this, [this] {
            closeAfterCommand_ = true;
            builder_->Stop();
        });
    }
    createControls();
    document_ = std::make_unique<Document>(*reCode_, prompter_, *this, model_.texts, programFolder_, kVersionText);
    messages_ = std::make_unique<QtMessageList>(*lbLog_);
    builder_ = std::make_unique<Builder>(BuildServices{*this, *messages_, *processes, prompter_, model_.texts,
                                                       model_.logFilter, model_.buildOptions, programFolder_});
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    delete helpWindow_;
}

template <class F> void TfrmMain::runCommand(F&& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        // The commands change the document only once what they need is in memory.
        prompter_.message(model_.texts.outOfMemory, kCaption, MsgIcon::Error, MsgButtons::Ok);
    } catch (const std::exception& e) {
        prompter_.message(e.what(), kCaption, MsgIcon::Error, MsgButtons::Ok);
    }
}

// ---- Start-up -------------------------------------------------------------

void TfrmMain::FormCreate()
{
    // 3. The program folder arrives with the context; it already ends with '/'.
    // 4. The receiver of the whole-text operations.
    // 5. The platform look of menus, toolbars and docks.
    if (QStyle* style = QStyleFactory::create("Fusion"))
        QApplication::setStyle(style);
    // 6. The help lives in the help folder (HelpTopics.h).
    // 7. The fonts of the two input encodings start as the platform's default font, as a
    //    new font object does; the load step names them.
    const QFont platformFont = QApplication::font();
    model_.encoding = EncodingFonts{};
    model_.encoding.ansi = {fromQ(platformFont.family()), platformFont.pointSize(), colours::clWindowText};
    model_.encoding.ascii = model_.encoding.ansi;
    // 8. Bookmark items of the editor's context menu.
    fillBookmarkMenus();
    // 9. The version text is kVersionText.
    // 10. New, untitled document.
    document_->New();

    // 11 to 19: an error ends the step that raised it and skips the rest; the window stays
    // usable as far as it was set up.
    // What a skipped step did not load is never stored over the store: each store below
    // waits for the step that loads its part.
    bool commandLineHandled = false;
    try {
        ReportLoad(LoadSetting(store_, *this, model_), notices_);  // 11
        settingsLoaded_ = true;
        document_->setOpenFolder(model_.openFolder);
        loadSlots();                         // 12
        slotsLoaded_ = true;
        applyLanguageFile();                 // 13
        commandLineHandled = true;
        handleCommandLine();                 // 14
        // 15. The status bar sits at the bottom edge by construction.
        buildLanguageMenu();                 // 16
        restoreToolbarLayout();              // 17
        layoutRestored_ = true;
        installHighlightSchemes();           // 18
        mTStandart_->setChecked(!MainToolbar_->isHidden());  // 19
    } catch (const std::exception& e) {
        prompter_.message(e.what(), kCaption, MsgIcon::Error, MsgButtons::Ok);
    }
    // An export or import that a failed step kept from running still opens no editor.
    if (!commandLineHandled) {
        const StartAction action = ParseCommandLine(arguments_).action;
        endRequested_ = action == StartAction::ExportSettings || action == StartAction::ImportSettings;
    }
    fitIntoScreen();
    refreshStatus();
    Timer1_->start();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmMain::FormShow()
{
    applyPendingPanelSizes();
    reCode_->setFocus();  // 21
    structure_.requestRebuild();  // 22
    loadTools();  // 23
    if (shownOnce_)
        return;
    shownOnce_ = true;
    createHiddenDialogs();  // 24
    // 25. Once the message loop runs.
    QTimer::singleShot(10, this, &TfrmMain::TimerAfterShow);
}

void TfrmMain::TimerAfterShow() { offerAssociation(); }

void TfrmMain::handleCommandLine()
{
    const CommandLine cl = ParseCommandLine(arguments_);
    switch (cl.action) {
    case StartAction::ExportSettings:
        endRequested_ = true;
        if (!InsideProgramFolder(cl.argument)) {
            prompter_.message(OutsideProgramFolderMessage("/s", cl.argument, programFolder_), kCaption, MsgIcon::Error,
                              MsgButtons::Ok);
            break;
        }
        try {
            ExportSettings(registry_, programFolder_ + cl.argument);
        } catch (const std::exception& e) {
            prompter_.message(e.what(), kCaption, MsgIcon::Error, MsgButtons::Ok);
        }
        break;
    case StartAction::ShowUsage:
        prompter_.message(UsageText(), "Information", MsgIcon::Information, MsgButtons::Ok, MsgOwner::Application);
        break;
    case StartAction::ImportSettings: {
        // A name that leaves the program folder is refused before anything is read, and the
        // program ends as after a file with nothing to import.
        if (!InsideProgramFolder(cl.argument)) {
            prompter_.message(OutsideProgramFolderMessage("/l", cl.argument, programFolder_), kCaption, MsgIcon::Error,
                              MsgButtons::Ok);
            endRequested_ = true;
            break;
        }
        // A failed import is reported by the caller of the create steps; the program goes on.
        const ImportResult imported = ImportSettings(registry_, programFolder_ + cl.argument);
        if (const std::string leftOut = ImportLimitsMessage(imported); !leftOut.empty())
            prompter_.message(leftOut, kCaption, MsgIcon::Warning, MsgButtons::Ok);
        endRequested_ = true;
        break;
    }
    case StartAction::OpenOrNew:
        structure_.requestRebuild();
        // A name that is no file leaves the new document; the open routine runs the
        // structure update either way.
        document_->OpenSourceFile(FileDialog::Skip, cl.argument);
        break;
    }
}

// ---- Controls ---------------------------------------------------------------

void TfrmMain::createControls()
{
    resize(640, 500);

    reCode_ = new QtCodeEditor(this);
    // The highlighter comes before any text, so loading never restyles everything twice.
    lexer_ = new QtAsmLexer(reCode_);
    reCode_->setLexer(lexer_);
    reCode_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The structure update reads the whole text: an edit waits for it only after its repaint
    // (a zero timer fires once the posted paint is done), and a burst of edits shares one.
    structureTimer_ = new QTimer(this);
    structureTimer_->setSingleShot(true);
    structureTimer_->setInterval(0);
    connect(structureTimer_, &QTimer::timeout, this, &TfrmMain::reCodeChange);
    connect(reCode_, &QtCodeEditor::contentChanged, structureTimer_, qOverload<>(&QTimer::start));
    setCentralWidget(reCode_);
    connect(reCode_, &QtCodeEditor::keyDown, this, &TfrmMain::refreshStatus);
    // And once the caret has moved, so the panels show where a key or click took it at once,
    // not at the next tick of the timer.
    connect(reCode_, &QtCodeEditor::caretMoved, this, &TfrmMain::refreshStatus);
    connect(reCode_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmCode_->popup(reCode_->mapToGlobal(at)); });
    reCode_->confirmLossyInsert = [this](const QString& lost) {
        return prompter_.message("The current code page cannot hold these characters: " + fromQ(lost)
                                     + "\r\nInsert them as \"?\"?",
                                 kCaption, MsgIcon::Warning, MsgButtons::YesNo)
               == MsgAnswer::Yes;
    };

    TBObjectTree_ = new QDockWidget(tr("Object TreeView"), this);
    TBObjectTree_->setObjectName("TBObjectTree");
    TBObjectTree_->setAllowedAreas(Qt::RightDockWidgetArea);
    TBObjectTree_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                               | QDockWidget::DockWidgetFloatable);
    tvConstr_ = new QtObjectTree(model_.texts, TBObjectTree_);
    tvConstr_->jumpToItem = [this](Category category, int k) { tvConstrDblClick(category, k); };
    TBObjectTree_->setWidget(tvConstr_);
    addDockWidget(Qt::RightDockWidgetArea, TBObjectTree_);

    TBlbLog_ = new QDockWidget(tr("Messages"), this);
    TBlbLog_->setObjectName("TBlbLog");
    TBlbLog_->setAllowedAreas(Qt::BottomDockWidgetArea);
    TBlbLog_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                          | QDockWidget::DockWidgetFloatable);
    lbLog_ = new QListWidget(TBlbLog_);
    lbLog_->setObjectName("lbLog");
    lbLog_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbLog_->setUniformItemSizes(true);
    connect(lbLog_, &QListWidget::itemDoubleClicked, this, [this] { lbLogDblClick(); });
    TBlbLog_->setWidget(lbLog_);
    addDockWidget(Qt::BottomDockWidgetArea, TBlbLog_);
    // The messages panel runs the full width of the window.
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);

    // Remember panel sizes while shown, so a hidden panel still reports its size.
    TBlbLog_->installEventFilter(this);
    TBObjectTree_->installEventFilter(this);

    createMenus();
    createToolbar();
    createLogMenu();
    createStatusBar();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(80);
    connect(Timer1_, &QTimer::timeout, this, &TfrmMain::refreshStatus);

    // Alt+F4 closes through the close sequence also where the window manager leaves it to us.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);
    // Alt+S and Alt+T belong to menu items and are also the access keys of two menus; F10
    // opens the menu bar from the keyboard.
    qApp->installEventFilter(this);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
}

QAction* TfrmMain::item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

void TfrmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString(name) + "Item");
        return m;
    };
    auto on = [this](QAction* action, auto slot) { connect(action, &QAction::triggered, this, slot); };
    auto onEditor = [this](QAction* action, void (QtCodeEditor::*slot)()) {
        connect(action, &QAction::triggered, reCode_, slot);
    };
    // Commands whose subjects come with later parts of the program: present, doing nothing yet.
    auto later = [](QAction*) {};

    QMenu* mFile = menu("mFile", tr("&File"));
    on(item(mFile, "mCreateEmpty", tr("New"), QKeySequence(Qt::CTRL | Qt::Key_N)), [this] { mCreateEmptyClick(); });
    on(item(mFile, "mOpenMask", tr("Mask"), QKeySequence(Qt::ALT | Qt::Key_N)), [this] { mOpenMaskClick(); });
    mFile->addSeparator();
    on(item(mFile, "mOpen", tr("Open"), QKeySequence(Qt::CTRL | Qt::Key_O)), [this] { mOpenClick(); });
    mRecent_ = mFile->addMenu(tr("Recent"));
    mRecent_->setObjectName("mRecent");
    mRecent_->menuAction()->setObjectName("mRecentItem");
    mRecent_->menuAction()->setVisible(false);
    mFile->addSeparator();
    on(item(mFile, "mSave", tr("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)), [this] { runCommand([this] { File_Save(); }); });
    on(item(mFile, "mSaveAs", tr("Save As...")), [this] { runCommand([this] { File_SaveAs(); }); });
    mFile->addSeparator();
    on(item(mFile, "mExit", tr("Exit")), [this] { close(); });

    QMenu* mEdit = menu("mEdit", tr("&Edit"));
    onEditor(item(mEdit, "mUndo", tr("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z)), &QtCodeEditor::undo);
    onEditor(item(mEdit, "mRedo", tr("Redo"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)), &QtCodeEditor::redo);
    mEdit->addSeparator();
    onEditor(item(mEdit, "mCut", tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X)), &QtCodeEditor::cut);
    onEditor(item(mEdit, "mCopy", tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)), &QtCodeEditor::copy);
    onEditor(item(mEdit, "mPaste", tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)), &QtCodeEditor::paste);
    onEditor(item(mEdit, "mDel", tr("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete)), &QtCodeEditor::deleteSelection);
    mEdit->addSeparator();
    on(item(mEdit, "mSelectAll", tr("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A)), [this] { reCode_->selectAll(); });
    mEdit->addSeparator();
    later(item(mEdit, "mFind", tr("Find"), QKeySequence(Qt::CTRL | Qt::Key_F)));
    later(item(mEdit, "mFindNext", tr("Find Next..."), QKeySequence(Qt::Key_F3)));
    mEdit->addSeparator();
    later(item(mEdit, "mReplace", tr("Replace"), QKeySequence(Qt::CTRL | Qt::Key_H)));
    mEdit->addSeparator();
    later(item(mEdit, "mGoto", tr("Go to Line..."), QKeySequence(Qt::CTRL | Qt::Key_G)));
    mEdit->addSeparator();
    later(item(mEdit, "mRoll", tr("Roll")));
    later(item(mEdit, "mUnRoll", tr("UnRoll")));
    mEdit->addSeparator();
    later(item(mEdit, "mComment", tr("Collapse"), QKeySequence(Qt::CTRL | Qt::Key_Backslash)));
    later(item(mEdit, "mUnComment", tr("Uncollapse"), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash))));
    mEdit->addSeparator();
    // The encoding commands exist only when the language file switches them on.
    QAction* mEnterWin = item(mEdit, "mEnterWin", tr("Enter in ANSI (Win)"), QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction* mEnterDos = item(mEdit, "mEnterDos", tr("Enter in ASCII (Dos)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction* encodingSeparator = mEdit->addSeparator();
    encodingSeparator->setObjectName("N_Encoding");
    QMenu* mEncoding = mEdit->addMenu(tr("Encode To.."));
    mEncoding->setObjectName("mEncoding");
    mEncoding->menuAction()->setObjectName("mEncodingItem");
    later(item(mEncoding, "mTextToAnsi", tr("ANSI")));
    later(item(mEncoding, "mTextToAscii", tr("ASCII")));
    for (QAction* a : {mEnterWin, mEnterDos}) {
        a->setCheckable(true);
        a->setVisible(false);
    }
    mEnterWin->setChecked(true);
    encodingSeparator->setVisible(false);
    mEncoding->menuAction()->setVisible(false);

    QMenu* mView = menu("mView", tr("&View"));
    mShowLog_ = item(mView, "mShowLog", tr("Messages"));
    mShowLog_->setCheckable(true);
    mShowLog_->setChecked(true);
    on(mShowLog_, [this] { mShowLogClick(); });
    mShowStruct_ = item(mView, "mShowStruct", tr("Object TreeView"));
    mShowStruct_->setCheckable(true);
    mShowStruct_->setChecked(true);
    on(mShowStruct_, [this] { mShowStructClick(); });
    mView->addSeparator();
    QMenu* mToolbar = mView->addMenu(tr("ToolBars"));
    mToolbar->setObjectName("mToolbar");
    mToolbar->menuAction()->setObjectName("mToolbarItem");
    mTStandart_ = item(mToolbar, "mTStandart", tr("Standart"));
    mTStandart_->setCheckable(true);
    mTStandart_->setChecked(true);
    on(mTStandart_, [this] { mTStandartClick(); });

    // Until a compiler scheme is chosen only Build is enabled, and it does nothing.
    QMenu* mRun = menu("mRun", tr("&Run"));
    mRunCompile_ = item(mRun, "mRunCompile", tr("Run"), QKeySequence(Qt::ALT | Qt::Key_F9));
    on(mRunCompile_, [this] { mRunCompileClick(); });
    mBuild_ = item(mRun, "mBuild", tr("Build"), QKeySequence(Qt::Key_F9));
    on(mBuild_, [this] { mBuildClick(); });
    mRun->addSeparator();
    mDebug_ = item(mRun, "mDebug", tr("Debug"), QKeySequence(Qt::Key_F8));
    on(mDebug_, [this] { mDebugClick(); });
    mRun->addSeparator();
    // Reset lives hidden in the menu; its key works while a tool or program is waited for.
    mDestroyApp_ = item(mRun, "mDestroyApp", tr("Reset"), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    on(mDestroyApp_, [this] { mDestroyAppClick(); });
    mRunCompile_->setEnabled(false);
    mDebug_->setEnabled(false);
    mDestroyApp_->setVisible(false);

    QMenu* mOptions = menu("mOptions", tr("&Settings"));
    on(item(mOptions, "mSettings", tr("Options"), QKeySequence(Qt::CTRL | Qt::Key_P)),
       [this] { openOptions(OptionsPage::Path); });
    mOptions->addSeparator();
    QMenu* mLng = mOptions->addMenu(tr("Language"));
    mLng->setObjectName("mLng");
    mLng->menuAction()->setObjectName("mLngItem");

    QMenu* mAdditional = menu("mAdditional", tr("&Tools"));
    mCodeTable_ = item(mAdditional, "mCodeTable", tr("Code Table"), QKeySequence(Qt::ALT | Qt::Key_T));
    on(mCodeTable_, [this] { mCodeTableClick(); });
    mNumerationSystems_ = item(mAdditional, "mNumerationSystems", tr("Num. systems"), QKeySequence(Qt::ALT | Qt::Key_S));
    on(mNumerationSystems_, [this] { TfrmCalc([this] { showHelp(help_context::NumberSystems); }, this).exec(); });
    on(item(mAdditional, "mScanCodes", tr("Scan Codes"), QKeySequence(Qt::ALT | Qt::Key_C)),
       [this] { TfrmScanCode(this).exec(); });
    mAdditional->addSeparator();
    on(item(mAdditional, "mToolsConfig", tr("Configure")), [this] { openOptions(OptionsPage::Tools); });
    mAdditional->addSeparator();

    QMenu* mWindow = menu("mWindow", tr("&Window"));
    on(item(mWindow, "mWindowMaxMin", tr("Max <-> Min"), QKeySequence(Qt::ALT | Qt::Key_Return)),
       [this] { mWindowMaxMinClick(); });
    mWindow->addSeparator();
    on(item(mWindow, "mDefaultWindow", tr("Defaults"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)),
       [this] { mDefaultWindowClick(); });

    QMenu* help = menu("N23", tr("&?"));
    on(item(help, "mHelp", tr("Help"), QKeySequence(Qt::Key_F1)), [this] { mHelpClick(); });
    on(item(help, "mWhatsNews", tr("What's New?")), [this] { mWhatsNewsClick(); });
    help->addSeparator();
    on(item(help, "mSupport", tr("Support")), [this] { mSupportClick(); });
    on(item(help, "mAbout", tr("About")), [this] { mAboutClick(); });

    // The check marks follow the panels whatever hides or shows them (close buttons included).
    connect(TBlbLog_->toggleViewAction(), &QAction::toggled, mShowLog_, &QAction::setChecked);
    connect(TBObjectTree_->toggleViewAction(), &QAction::toggled, mShowStruct_, &QAction::setChecked);
}

void TfrmMain::createToolbar()
{
    MainToolbar_ = new QToolBar(tr("Toolbar"), this);
    MainToolbar_->setObjectName("MainToolbar");
    // Pictures only, with the captions as tooltips: so every button fits beside the scheme
    // selector at the default window width of 640.
    MainToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QStyle* look = style();
    // A button runs its menu twin; it follows the twin's enabled state unless the command
    // rule sets it on its own.
    auto button = [this](const char* name, const QString& caption, const QIcon& icon, const char* twin,
                         bool separatorAfter = true, bool followTwin = true) {
        // The tooltip is the caption and follows it when a language replaces it.
        QAction* a = MainToolbar_->addAction(icon, caption);
        a->setObjectName(name);
        if (QAction* menuItem = findChild<QAction*>(twin)) {
            connect(a, &QAction::triggered, menuItem, [menuItem] {
                if (menuItem->isEnabled())
                    menuItem->trigger();
            });
            a->setEnabled(menuItem->isEnabled());
            if (followTwin)
                connect(menuItem, &QAction::enabledChanged, a, &QAction::setEnabled);
        }
        if (separatorAfter)
            MainToolbar_->addSeparator();
        return a;
    };
    button("tbNew", tr("New"), look->standardIcon(QStyle::SP_FileIcon), "mCreateEmpty");

    // Open: picture only, with the recent files in a drop-down part while there are any.
    tbOpen_ = new QToolButton(MainToolbar_);
    tbOpen_->setObjectName("tbOpen");
    tbOpen_->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    tbOpen_->setToolTip(tr("Open"));
    tbOpen_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(tbOpen_, &QToolButton::clicked, this, [this] { mOpenClick(); });
    pmRecent_ = new QMenu(tbOpen_);
    pmRecent_->setObjectName("pmRecent");
    MainToolbar_->addWidget(tbOpen_);
    MainToolbar_->addSeparator();

    button("tbSave", tr("Save"), look->standardIcon(QStyle::SP_DialogSaveButton), "mSave");
    button("tbFind", tr("Find"), look->standardIcon(QStyle::SP_FileDialogContentsView), "mFind");

    cbCurrentScheme_ = new QComboBox(MainToolbar_);
    cbCurrentScheme_->setObjectName("cbCurrentScheme");
    cbCurrentScheme_->setFixedWidth(200);
    cbCurrentScheme_->setEditable(false);
    cbCurrentScheme_->setEnabled(false);
    cbCurrentScheme_->setToolTip(tr("Compiler scheme"));
    connect(cbCurrentScheme_, &QComboBox::activated, this, [this] { applyCommandRule(); });
    MainToolbar_->addWidget(cbCurrentScheme_);
    MainToolbar_->addSeparator();

    tbBuild_ = button("tbBuild", tr("Compile"), look->standardIcon(QStyle::SP_BrowserReload), "mBuild", true, false);
    tbBuild_->setEnabled(false);
    tbRun_ = button("tbRun", tr("Run"), look->standardIcon(QStyle::SP_MediaPlay), "mRunCompile", true, false);
    button("tbHelp", tr("Help"), look->standardIcon(QStyle::SP_DialogHelpButton), "mHelp", false);
    addToolBar(Qt::TopToolBarArea, MainToolbar_);

    connect(MainToolbar_->toggleViewAction(), &QAction::toggled, mTStandart_, &QAction::setChecked);
}

void TfrmMain::createLogMenu()
{
    pmLog_ = new QMenu(this);
    pmLog_->setObjectName("pmLog");
    connect(item(pmLog_, "mlogClear", tr("Clear Messages List")), &QAction::triggered, this, &TfrmMain::mlogClearClick);
    pmLog_->addSeparator();
    connect(item(pmLog_, "mlogCopy", tr("Copy Line to Buffer")), &QAction::triggered, this, &TfrmMain::mlogCopyClick);
    lbLog_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbLog_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmLog_->popup(lbLog_->mapToGlobal(at)); });
}

void TfrmMain::createStatusBar()
{
    static constexpr int widths[kStatusPanels] = {100, 0, 30, 0, 0, 35, 35, 35, 20};
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < kStatusPanels; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // A panel is at least its width and grows when its words need more room in the
        // desktop's font.
        panel->setMinimumWidth(widths[i] > 0 ? widths[i] : 20);
        if (i >= 5)
            panel->setAlignment(Qt::AlignCenter);
        bar->addWidget(panel, i == 4 ? 1 : 0);
        panels_[std::size_t(i)] = panel;
    }
}

void TfrmMain::fillBookmarkMenus()
{
    pmCode_ = new QMenu(this);
    pmCode_->setObjectName("pmCode");
    auto twin = [this](const char* name, const QString& caption, const char* menuItem) {
        QAction* a = item(pmCode_, name, caption);
        if (QAction* m = findChild<QAction*>(menuItem))
            connect(a, &QAction::triggered, m, &QAction::trigger);
        return a;
    };
    twin("mpUndo", tr("Undo"), "mUndo");
    twin("mpRedo", tr("Redo"), "mRedo");
    pmCode_->addSeparator();
    twin("mpCut", tr("Cut"), "mCut");
    twin("mpCopy", tr("Copy"), "mCopy");
    twin("mpPaste", tr("Paste"), "mPaste");
    pmCode_->addSeparator();
    twin("mpSelectAll", tr("Select All"), "mSelectAll");
    pmCode_->addSeparator();
    twin("mpComment", tr("Collapse"), "mComment");
    twin("mpUnComment", tr("Uncollapse"), "mUnComment");
    pmCode_->addSeparator();
    twin("mpRoll", tr("Roll"), "mRoll");
    twin("mpUnRoll", tr("RollUp"), "mUnRoll");
    pmCode_->addSeparator();
    QMenu* toggle = pmCode_->addMenu(tr("Toogle Bookmarks"));
    toggle->setObjectName("mpToggleBookmarks");
    QMenu* go = pmCode_->addMenu(tr("Goto Bookmarks"));
    go->setObjectName("mpGotoBookMarks");
    pmCode_->addSeparator();
    connect(item(pmCode_, "mpOptions", tr("Settings")), &QAction::triggered, this,
            [this] { openOptions(OptionsPage::Edit); });
    for (int digit = 0; digit <= 9; ++digit) {
        QAction* g = go->addAction(QString("Bookmark %1").arg(digit));
        g->setObjectName(QString("mpGoto%1").arg(digit));
        g->setData(digit);
        connect(g, &QAction::triggered, this, [this, digit] { mpGotoBookmarkClick(digit); });
        QAction* t = toggle->addAction(QString("Bookmark %1").arg(digit));
        t->setObjectName(QString("mpToggle%1").arg(digit));
        t->setData(digit);
        t->setCheckable(true);
        // The check mark has already flipped when the click arrives.
        connect(t, &QAction::triggered, this, [this, digit](bool checked) { mpToggleBookmarkClick(digit, !checked); });
        toggleBookmark_[std::size_t(digit)] = t;
    }
}

QString TfrmMain::statusText(int panel) const
{
    return panel >= 0 && panel < kStatusPanels ? panels_[std::size_t(panel)]->text() : QString();
}

// ---- Status ---------------------------------------------------------------------

void TfrmMain::refreshStatus()
{
    CaretState caret;
    caret.column = reCode_->caretColumn();
    caret.line = reCode_->caretLine();
    caret.lineCount = reCode_->lineCount();
    caret.overwrite = reCode_->overwriteMode();
    caret.modified = reCode_->documentModified();
    const StatusPanels now = MakeStatusPanels(model_.texts, caret, keyboard_->read());
    if (shownStatus_ && *shownStatus_ == now)
        return;
    auto set = [this](int panel, const std::string& text) {
        QLabel* label = panels_[std::size_t(panel)];
        const QString q = toQ(text);
        if (label->text() != q)
            label->setText(q);
    };
    set(0, now.caret);
    set(1, now.lineCount);
    set(5, now.caps);
    panels_[5]->setEnabled(now.capsOn);
    set(6, now.num);
    panels_[6]->setEnabled(now.numOn);
    set(7, now.insertMode);
    set(8, now.modified);
    shownStatus_ = now;
}

// ---- Document commands -----------------------------------------------------------

void TfrmMain::mCreateEmptyClick()
{
    runCommand([this] { document_->New(); });
}

void TfrmMain::mOpenClick()
{
    runCommand([this] { document_->Open(); });
}

void TfrmMain::recentClick(std::size_t index)
{
    runCommand([this, index] { document_->PickRecent(index); });
}

void TfrmMain::mOpenMaskClick()
{
    TfrmMasks dialog(programFolder_ + "masks/", [this] { showHelp(help_context::Templates); }, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().empty())
        return;
    runCommand([this, &dialog] { document_->OpenTemplate(dialog.chosenPath()); });
}

// ---- Structure and highlighting -------------------------------------------------

void TfrmMain::reCodeChange()
{
    structureTimer_->stop();
    structure_.reCodeChange(reCode_->documentView(), *tvConstr_);
}

void TfrmMain::tvConstrDblClick(Category category, int k)
{
    const CategoryTable& table = structure_.current()[category];
    if (k < 1 || k > table.count())
        return;
    reCode_->gotoLine(table.entry(k).Line);
    reCode_->setFocus();
}

void TfrmMain::installHighlightSchemes()
{
    HighlightScheme scheme;
    // A folder that cannot be written leaves the missing built-in files missing; the editor
    // then keeps the creation defaults, as with a missing current scheme.
    StartUpSchemes(SchemesFolder(programFolder_), model_.highlightScheme, scheme);
    lexer_->setScheme(scheme);
}

void TfrmMain::setMainTitle(const std::string& title) { setWindowTitle(toQ(title)); }

// The taskbar button's text where the desktop shows one apart from the window title.
void TfrmMain::setApplicationTitle(const std::string& title) { setWindowIconText(toQ(title)); }

QString TfrmMain::applicationTitle() const { return toQ(document_->applicationTitle()); }

void TfrmMain::recentFilesChanged()
{
    const auto& entries = document_->recent().entries();
    mRecent_->clear();
    pmRecent_->clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString caption = toQ(RecentFiles::caption(i, entries[i]));
        connect(mRecent_->addAction(caption), &QAction::triggered, this, [this, i] { recentClick(i); });
        connect(pmRecent_->addAction(caption), &QAction::triggered, this, [this, i] { recentClick(i); });
    }
    mRecent_->menuAction()->setVisible(!entries.empty());
    tbOpen_->setMenu(entries.empty() ? nullptr : pmRecent_);
    tbOpen_->setPopupMode(entries.empty() ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

void TfrmMain::storeCurrentCompiler()
{
    if (!slotsLoaded_)
        return;
    try {
        const std::string paths = SettingsStore::keyPath(setting::PathsKey);
        registry_.createKey(RegRoot::CurrentUser, paths);
        registry_.writeDword(RegRoot::CurrentUser, paths, setting::CurrentCompiler,
                             static_cast<std::uint32_t>(currentSchemeIndex()));
    } catch (const std::exception&) {
        // The settings save step writes the same value again and reports a store that
        // cannot be written.
    }
}

bool TfrmMain::documentModified() const { return reCode_->documentModified(); }

// ---- Bookmarks, messages list -------------------------------------------------------

void TfrmMain::mpToggleBookmarkClick(int number, bool wasChecked)
{
    QAction* toggle = toggleBookmark_[std::size_t(number)];
    if (wasChecked) {
        reCode_->removeBookmark(number);
        toggle->setChecked(false);
    } else {
        reCode_->setBookmark(number);
        toggle->setChecked(true);
    }
}

void TfrmMain::mpGotoBookmarkClick(int number) { reCode_->gotoBookmark(number); }

void TfrmMain::mlogClearClick() { lbLog_->clear(); }

void TfrmMain::mlogCopyClick()
{
    if (QListWidgetItem* line = lbLog_->currentItem())
        QGuiApplication::clipboard()->setText(line->text());
}

void TfrmMain::lbLogDblClick()
{
    QListWidgetItem* line = lbLog_->currentItem();
    if (!line || !line->isSelected())
        return;
    const JumpTarget target = MessageJump(fromQ(line->text()));
    if (!target.act)
        return;
    if (target.line)
        reCode_->gotoLineKeepColumn(*target.line);
    lbLog_->clearSelection();
    lbLog_->setCurrentItem(nullptr);
    reCode_->setActiveLineHighlight(true);
    reCode_->setFocus();
}

// ---- Compiler schemes and the build commands -------------------------------------------

const TSlots* TfrmMain::currentScheme() const
{
    const int selected = cbCurrentScheme_->currentIndex();
    return slots_.valid(selected) ? &slots_.at(selected) : nullptr;
}

void TfrmMain::LoadSlots()
{
    const LoadedSlots loaded = vt::LoadSlots(registry_, slots_);
    switch (loaded.outcome) {
    case LoadedSlots::Outcome::NoPathsKey:
        return;
    case LoadedSlots::Outcome::NoSchemes:
        cbCurrentScheme_->setEnabled(false);
        return;
    case LoadedSlots::Outcome::Loaded:
        break;
    }
    UpdateSlotsList();
    cbCurrentScheme_->setCurrentIndex(loaded.current >= 0 && loaded.current < cbCurrentScheme_->count() ? loaded.current
                                                                                                         : -1);
    applyCommandRule();
}

void TfrmMain::UpdateSlotsList()
{
    const int remembered = cbCurrentScheme_->currentIndex();
    const QSignalBlocker quiet(cbCurrentScheme_);
    cbCurrentScheme_->clear();
    for (const std::string& name : slots_.names())
        cbCurrentScheme_->addItem(toQ(name));
    cbCurrentScheme_->setCurrentIndex(remembered < cbCurrentScheme_->count() ? remembered : -1);
    applyCommandRule();
    cbCurrentScheme_->setEnabled(slots_.count() != 0);
}

void TfrmMain::applyCommandRule()
{
    const bool on = CommandRule(cbCurrentScheme_->count(), cbCurrentScheme_->currentIndex());
    for (QAction* a : {tbRun_, tbBuild_, mRunCompile_, mBuild_, mDebug_})
        a->setEnabled(on);
}

void TfrmMain::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmMain::mBuildClick()
{
    runCommand([this] { builder_->Build(currentScheme()); });
    closeIfAskedMeanwhile();
}

void TfrmMain::mRunCompileClick()
{
    runCommand([this] { builder_->Run(currentScheme()); });
    closeIfAskedMeanwhile();
}

void TfrmMain::mDebugClick()
{
    runCommand([this] { builder_->Debug(currentScheme()); });
    closeIfAskedMeanwhile();
}

void TfrmMain::mDestroyAppClick() { builder_->Reset(); }

void TfrmMain::closeIfAskedMeanwhile()
{
    if (!closeAfterCommand_)
        return;
    closeAfterCommand_ = false;
    close();
}

void TfrmMain::openOptions(OptionsPage page)
{
    OptionsInput input{slots_,
                       model_.logFilter.keywords,
                       model_.logFilter.enabled,
                       model_.buildOptions.deleteLogs,
                       model_.buildOptions.hideWindow,
                       page,
                       [this](int context) { showHelp(context); },
                       {}};
    TfrmOptions dialog(std::move(input), this);
    optionsDialogActive_ = true;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        runCommand([this, &dialog] {
            const OptionsResult& r = dialog.result();
            // 5. Into the running program.
            model_.buildOptions.deleteLogs = r.deleteLogs;
            model_.logFilter.enabled = r.filter;
            model_.logFilter.keywords = r.keywords;
            // 7, 9. The keyword list and the filter flag.
            StoreKeywordsAndFilter(store_, model_.logFilter);
            // 12. The compiler schemes and the toolbar selector; schemes that were never
            //     loaded are not stored over the ones in the store.
            if (slotsLoaded_)
                vt::SaveSlots(registry_, slots_);
            UpdateSlotsList();
            // 13
            model_.buildOptions.hideWindow = r.hideWindow;
            // 14. Save, then load again: the stored settings reach the window.
            if (settingsLoaded_ && SaveSetting(store_, *this, model_, notices_))
                ReportLoad(LoadSetting(store_, *this, model_), notices_);
        });
    }
    optionsDialogActive_ = false;
}

// ---- Window and help commands -------------------------------------------------------

void TfrmMain::mWindowMaxMinClick()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        showNormal();
    else
        showMaximized();
}

HelpViewer& TfrmMain::helpViewer()
{
    if (help_)
        return *help_;
    auto* window = new QtHelpWindow;  // no owner: it stays beside the program
    helpWindow_ = window;
    help_ = window;
    return *help_;
}

void TfrmMain::showHelp(int context) { ShowHelp(programFolder_, context, helpViewer()); }

void TfrmMain::mHelpClick() { showHelp(help_context::Main); }

void TfrmMain::mWhatsNewsClick() { showHelp(help_context::WhatsNew); }

void TfrmMain::mSupportClick()
{
    const std::string mail = store_.ReadSetting(setting::SupportMail.section, setting::SupportMail.name);
    shell_->openUrl("mailto:" + (isStored(mail) ? mail : std::string(setting_default::SupportMail)));
}

void TfrmMain::mAboutClick()
{
    const std::string mail = store_.ReadSetting(setting::SupportMail.section, setting::SupportMail.name);
    const std::string site = store_.ReadSetting(setting::WebSite.section, setting::WebSite.name);
    TfrmAbout about(kVersionText, isStored(site) ? site : setting_default::WebSite,
                    isStored(mail) ? mail : setting_default::SupportMail,
                    [this](const std::string& url) { shell_->openUrl(url); }, this);
    about.exec();
}

void TfrmMain::mCodeTableClick()
{
    auto insert = [this](const QString& text) {
        const QString lost = reCode_->unencodable(text);
        if (!lost.isEmpty() && !(reCode_->confirmLossyInsert && reCode_->confirmLossyInsert(lost)))
            return false;
        reCode_->replaceSelection(text);
        return true;
    };
    TfrmChar(CharTableContext{store_, prompter_, reCode_->codePage(), insert, [this] { showHelp(help_context::CharTable); }},
             this)
        .exec();
}

// ---- Close ------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Qt itself keeps a second request that arrives while the save question is open (another
    // SIGTERM, Alt+F4 again) from starting the sequence twice.
    if (!RunCloseSequence(*this, prompter_, model_.texts)) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its main window: the help, which has no owner, goes too.
    if (helpWindow_)
        helpWindow_->close();
}

void TfrmMain::saveSettings()
{
    if (settingsLoaded_)
        SaveSetting(store_, *this, model_, notices_);
}

void TfrmMain::endSession()
{
    notices_.setSessionEnding(true);
    if (!close())
        notices_.setSessionEnding(false);  // the user kept the window (Cancel)
}

void TfrmMain::storeToolbarLayout()
{
    if (!layoutRestored_)
        return;
    auto dockLayout = [this](QDockWidget* dock) {
        BarLayout bar;
        bar.name = fromQ(dock->objectName());
        bar.visible = !dock->isHidden();
        bar.dockedTo = dockWidgetArea(dock) == Qt::RightDockWidgetArea ? DockSide::Right : DockSide::Bottom;
        bar.floating = dock->isFloating();
        bar.floatLeft = dock->x();
        bar.floatTop = dock->y();
        return bar;
    };
    BarLayout menu;
    menu.name = "MainMenu";
    BarLayout tools;
    tools.name = "MainToolbar";
    tools.visible = !MainToolbar_->isHidden();
    switch (toolBarArea(MainToolbar_)) {
    case Qt::BottomToolBarArea: tools.dockedTo = DockSide::Bottom; break;
    case Qt::LeftToolBarArea: tools.dockedTo = DockSide::Left; break;
    case Qt::RightToolBarArea: tools.dockedTo = DockSide::Right; break;
    default: tools.dockedTo = DockSide::Top; break;
    }
    tools.dockRow = 1;
    try {
        StoreToolbarLayout(registry_, {menu, tools, dockLayout(TBObjectTree_), dockLayout(TBlbLog_)});
    } catch (const std::exception&) {
        // The layout is a convenience; the settings save step that follows reports a store
        // that cannot be written.
    }
}

void TfrmMain::restoreToolbarLayout()
{
    if (auto tools = LoadBarLayout(registry_, "MainToolbar")) {
        static constexpr Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                                    Qt::RightToolBarArea};
        addToolBar(areas[static_cast<int>(tools->dockedTo)], MainToolbar_);
        MainToolbar_->setVisible(tools->visible);
    }
    auto restoreDock = [this](QDockWidget* dock, QAction* check) {
        if (auto layout = LoadBarLayout(registry_, fromQ(dock->objectName()))) {
            dock->setFloating(layout->floating);
            if (layout->floating)
                dock->move(layout->floatLeft, layout->floatTop);
            dock->setVisible(layout->visible);
            check->setChecked(layout->visible);
        }
    };
    restoreDock(TBObjectTree_, mShowStruct_);
    restoreDock(TBlbLog_, mShowLog_);
}

// ---- View commands ----------------------------------------------------------

void TfrmMain::mShowLogClick()
{
    TBlbLog_->setVisible(TBlbLog_->isHidden());
    mShowLog_->setChecked(!TBlbLog_->isHidden());
}

void TfrmMain::mShowStructClick()
{
    TBObjectTree_->setVisible(TBObjectTree_->isHidden());
    mShowStruct_->setChecked(!TBObjectTree_->isHidden());
}

void TfrmMain::mTStandartClick()
{
    MainToolbar_->setVisible(MainToolbar_->isHidden());
    mTStandart_->setChecked(!MainToolbar_->isHidden());
}

bool TfrmMain::messagesChecked() const { return mShowLog_->isChecked(); }
bool TfrmMain::objectTreeChecked() const { return mShowStruct_->isChecked(); }

// ---- Panels -----------------------------------------------------------------

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Alt+S and Alt+T are the shortcuts of "Num. systems" and "Code Table" and also the access
    // keys of the Settings and Tools menus; the shortcuts win, as the menus remain reachable
    // with F10.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && QApplication::activeWindow() == this && !QApplication::activePopupWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QAction* command = key->modifiers() != Qt::AltModifier ? nullptr
                           : key->key() == Qt::Key_S         ? mNumerationSystems_
                           : key->key() == Qt::Key_T         ? mCodeTable_
                                                             : nullptr;
        if (command) {
            event->accept();
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && command->isEnabled())
                command->trigger();
            return true;
        }
    }
    if (event->type() == QEvent::Resize && isVisible()) {
        if (watched == TBlbLog_ && TBlbLog_->isVisible() && !logHeightPending_)
            logHeight_ = TBlbLog_->height();
        else if (watched == TBObjectTree_ && TBObjectTree_->isVisible() && !treeWidthPending_)
            treeWidth_ = TBObjectTree_->width();
    }
    return QMainWindow::eventFilter(watched, event);
}

int TfrmMain::logPanelHeight() const { return logHeight_; }
int TfrmMain::objectTreeWidth() const { return treeWidth_; }

void TfrmMain::setLogPanelHeight(int height)
{
    logHeight_ = height;
    logHeightPending_ = true;
    applyPendingPanelSizes();
}

void TfrmMain::setObjectTreeWidth(int width)
{
    treeWidth_ = width;
    treeWidthPending_ = true;
    applyPendingPanelSizes();
}

// Dock sizes take effect only on a laid-out window; until it is shown they wait.
void TfrmMain::applyPendingPanelSizes()
{
    if (!isVisible())
        return;
    if (logHeightPending_) {
        resizeDocks({TBlbLog_}, {logHeight_}, Qt::Vertical);
        logHeightPending_ = false;
    }
    if (treeWidthPending_) {
        resizeDocks({TBObjectTree_}, {treeWidth_}, Qt::Horizontal);
        treeWidthPending_ = false;
    }
}

// ---- Settings host: editor -------------------------------------------------

void TfrmMain::setSelectionBackground(Colour colour)
{
    selectionBackground_ = colour;
    reCode_->setSelectionBackground(toQColor(colour, Qt::lightGray));
}

void TfrmMain::setSelectionForeground(Colour colour)
{
    selectionForeground_ = colour;
    reCode_->setSelectionForeground(toQColor(colour, Qt::black));
}

void TfrmMain::setEdgeColumn(int column)
{
    reCode_->setEdgeColumn(column);
}

void TfrmMain::setTabWidth(int width) { reCode_->setTabWidth(width); }

void TfrmMain::setEdgeColour(Colour colour) { reCode_->setEdgeColour(toQColor(colour, Qt::lightGray)); }

void TfrmMain::setSelectionMode(SelectionMode mode)
{
    reCode_->setSelectionShape(mode == SelectionMode::Line     ? SelectionShape::Lines
                               : mode == SelectionMode::Column ? SelectionShape::Columns
                                                               : SelectionShape::Stream);
}

// ---- Settings host: recent files ------------------------------------------

void TfrmMain::setRecentFiles(const std::vector<std::string>& files) { document_->setRecentFiles(files); }

// ---- Settings host: window --------------------------------------------------

WindowRect TfrmMain::windowRect() const { return {x(), y(), width(), height()}; }
void TfrmMain::setWindowLeft(int left) { move(left, y()); }
void TfrmMain::setWindowTop(int top) { move(x(), top); }
void TfrmMain::setWindowWidth(int w) { resize(w, height()); }
void TfrmMain::setWindowHeight(int h) { resize(width(), h); }

void TfrmMain::windowDefaults()
{
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    resize(640, 500);
    setLogPanelHeight(100);
    move((screenWidth() - width()) / 2, (screenHeight() - height()) / 2);
}

// A stored size larger than the screen (32767 from a damaged store, another monitor) would put
// the title bar and the edges out of reach: the window is made to fit the screen's free area,
// and a place that fits stays as it was.
void TfrmMain::fitIntoScreen()
{
    // The screen the stored place is on; the main screen when it is on none.
    const QScreen* s = QGuiApplication::screenAt(pos());
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const int w = std::clamp(width(), minimumWidth(), std::max(minimumWidth(), area.width()));
    const int h = std::clamp(height(), minimumHeight(), std::max(minimumHeight(), area.height()));
    if (w != width() || h != height())
        resize(w, h);
    const int left = std::clamp(x(), area.left(), std::max(area.left(), area.left() + area.width() - w));
    const int top = std::clamp(y(), area.top(), std::max(area.top(), area.top() + area.height() - h));
    if (left != x() || top != y())
        move(left, top);
}

void TfrmMain::maximizeWindow() { setWindowState(windowState() | Qt::WindowMaximized); }
bool TfrmMain::windowMaximized() const { return windowState() & Qt::WindowMaximized; }

int TfrmMain::screenWidth() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TfrmMain::screenHeight() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

// ---- Settings host: fonts and status ----------------------------------------

std::string TfrmMain::installedFont(const std::string& name) const
{
    for (const QString& family : QFontDatabase::families())
        if (iequals(fromQ(family), name))
            return fromQ(family);
    return {};
}

std::string TfrmMain::fixedPitchFallback() const
{
    // Liberation Mono has the metrics of "Courier New".
    const std::string liberation = installedFont("Liberation Mono");
    if (!liberation.empty())
        return liberation;
    return fromQ(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

QFont TfrmMain::setEditorFont(const FontSpec& font)
{
    const QFont f(toQ(font.name), font.size > 0 ? font.size : -1);
    // With a highlighter the styles carry the font; the highlighter adds each class's style.
    lexer_->setBaseFont(f, toQColor(font.colour, Qt::black));
    reCode_->setMarginsFont(f);
    return f;
}

void TfrmMain::setEditorAndLogFont(const FontSpec& font) { lbLog_->setFont(setEditorFont(font)); }

void TfrmMain::selectEncoding(InputEncoding encoding, const FontSpec& font)
{
    findChild<QAction*>("mEnterWin")->setChecked(encoding == InputEncoding::Ansi);
    findChild<QAction*>("mEnterDos")->setChecked(encoding == InputEncoding::Ascii);
    setEditorFont(font);
}

void TfrmMain::setStatusText(int panel, const std::string& text)
{
    if (panel >= 0 && panel < kStatusPanels)
        panels_[std::size_t(panel)]->setText(toQ(text));
}

int TfrmMain::currentSchemeIndex() const { return cbCurrentScheme_->currentIndex(); }

} // namespace vt
