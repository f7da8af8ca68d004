#include "app/TfrmMain.h"

#include "app/ToolbarLayout.h"
#include "document/SourceFile.h"
#include "platform/AsciiCase.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsSteps.h"
#include "settings/SettingsTransfer.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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
#include <QTreeWidget>

#include <exception>
#include <sys/stat.h>

namespace vt {

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

TfrmMain::TfrmMain(MainContext context, QWidget* parent)
    : QMainWindow(parent),
      registry_(context.registry),
      prompter_(context.prompter),
      store_(context.registry),
      programFolder_(std::move(context.programFolder)),
      arguments_(std::move(context.arguments))
{
    setObjectName("frmMain");
    createControls();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

// ---- Start-up -------------------------------------------------------------

void TfrmMain::FormCreate()
{
    // 3. The program folder arrives with the context; it already ends with '/'.
    // 4. The receiver of the whole-text operations.
    txtWork_ = std::make_unique<TxtWork>();
    // 5. The platform look of menus, toolbars and docks.
    if (QStyle* style = QStyleFactory::create("Fusion"))
        QApplication::setStyle(style);
    // 6. The help.
    helpFile_ = programFolder_ + "help/index.html";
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
    newDocument();

    // 11 to 19: an error ends the step that raised it and skips the rest; the window stays
    // usable as far as it was set up.
    try {
        LoadSetting(store_, *this, model_);  // 11
        loadSlots();                         // 12
        applyLanguageFile();                 // 13
        handleCommandLine();                 // 14
        // 15. The status bar sits at the bottom edge by construction.
        buildLanguageMenu();                 // 16
        restoreToolbarLayout();              // 17
        installHighlightSchemes();           // 18
        mTStandart_->setChecked(!MainToolbar_->isHidden());  // 19
    } catch (const std::exception& e) {
        prompter_.message(e.what(), "Veltrano", MsgIcon::Error, MsgButtons::Ok);
    }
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
    rebuildRequest_ = true;  // 22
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
        try {
            ExportSettings(registry_, programFolder_ + cl.argument);
        } catch (const std::exception& e) {
            prompter_.message(e.what(), "Veltrano", MsgIcon::Error, MsgButtons::Ok);
        }
        break;
    case StartAction::ShowUsage:
        prompter_.message(UsageText(), "Information", MsgIcon::Information, MsgButtons::Ok, MsgOwner::Application);
        break;
    case StartAction::ImportSettings:
        // A failed import is reported by the caller of the create steps; the program goes on.
        ImportSettings(registry_, programFolder_ + cl.argument);
        endRequested_ = true;
        break;
    case StartAction::OpenOrNew:
        rebuildRequest_ = true;
        if (!cl.argument.empty() && isRegularFile(cl.argument))
            openDocument(cl.argument);
        else
            runStructureUpdate();
        break;
    }
}

// ---- Controls ---------------------------------------------------------------

void TfrmMain::createControls()
{
    resize(640, 500);

    reCode_ = new QsciScintilla(this);
    reCode_->setObjectName("reCode");
    reCode_->setUtf8(false);
    reCode_->setMarginType(0, QsciScintilla::NumberMargin);
    reCode_->setMarginWidth(0, "0000");
    reCode_->setPaper(Qt::white);
    setCentralWidget(reCode_);

    TBObjectTree_ = new QDockWidget(tr("Object TreeView"), this);
    TBObjectTree_->setObjectName("TBObjectTree");
    TBObjectTree_->setAllowedAreas(Qt::RightDockWidgetArea);
    TBObjectTree_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                               | QDockWidget::DockWidgetFloatable);
    tvConstr_ = new QTreeWidget(TBObjectTree_);
    tvConstr_->setObjectName("tvConstr");
    tvConstr_->setHeaderHidden(true);
    TBObjectTree_->setWidget(tvConstr_);
    addDockWidget(Qt::RightDockWidgetArea, TBObjectTree_);

    TBlbLog_ = new QDockWidget(tr("Messages"), this);
    TBlbLog_->setObjectName("TBlbLog");
    TBlbLog_->setAllowedAreas(Qt::BottomDockWidgetArea);
    TBlbLog_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                          | QDockWidget::DockWidgetFloatable);
    lbLog_ = new QListWidget(TBlbLog_);
    lbLog_->setObjectName("lbLog");
    TBlbLog_->setWidget(lbLog_);
    addDockWidget(Qt::BottomDockWidgetArea, TBlbLog_);
    // The messages panel runs the full width of the window.
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);

    // Remember panel sizes while shown, so a hidden panel still reports its size.
    TBlbLog_->installEventFilter(this);
    TBObjectTree_->installEventFilter(this);

    MainToolbar_ = new QToolBar(tr("Toolbar"), this);
    MainToolbar_->setObjectName("MainToolbar");
    cbCurrentScheme_ = new QComboBox(MainToolbar_);
    cbCurrentScheme_->setObjectName("cbCurrentScheme");
    cbCurrentScheme_->setFixedWidth(200);
    cbCurrentScheme_->setEnabled(false);
    MainToolbar_->addWidget(cbCurrentScheme_);
    addToolBar(Qt::TopToolBarArea, MainToolbar_);

    createMenus();
    createStatusBar();

    // Alt+F4 closes through the close sequence also where the window manager leaves it to us.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);
}

void TfrmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");

    QMenu* mFile = bar->addMenu(tr("&File"));
    mFile->setObjectName("mFile");
    mRecent_ = mFile->addMenu(tr("Recent"));
    mRecent_->setObjectName("mRecent");
    mRecent_->menuAction()->setVisible(false);
    mFile->addSeparator();
    QAction* mExit = mFile->addAction(tr("Exit"));
    mExit->setObjectName("mExit");
    connect(mExit, &QAction::triggered, this, &QWidget::close);

    QMenu* mView = bar->addMenu(tr("&View"));
    mView->setObjectName("mView");
    mMessages_ = mView->addAction(tr("Messages"));
    mMessages_->setObjectName("mMessages");
    mMessages_->setCheckable(true);
    mMessages_->setChecked(true);
    connect(mMessages_, &QAction::triggered, this, &TfrmMain::mMessagesClick);
    mObjectTreeView_ = mView->addAction(tr("Object TreeView"));
    mObjectTreeView_->setObjectName("mObjectTreeView");
    mObjectTreeView_->setCheckable(true);
    mObjectTreeView_->setChecked(true);
    connect(mObjectTreeView_, &QAction::triggered, this, &TfrmMain::mObjectTreeViewClick);
    mView->addSeparator();
    QMenu* mToolBars = mView->addMenu(tr("ToolBars"));
    mToolBars->setObjectName("mToolBars");
    mTStandart_ = mToolBars->addAction(tr("Standart"));
    mTStandart_->setObjectName("mTStandart");
    mTStandart_->setCheckable(true);
    mTStandart_->setChecked(true);
    connect(mTStandart_, &QAction::triggered, this, &TfrmMain::mTStandartClick);

    // The check marks follow the panels whatever hides or shows them (close buttons included).
    connect(TBlbLog_->toggleViewAction(), &QAction::toggled, mMessages_, &QAction::setChecked);
    connect(TBObjectTree_->toggleViewAction(), &QAction::toggled, mObjectTreeView_, &QAction::setChecked);
    connect(MainToolbar_->toggleViewAction(), &QAction::toggled, mTStandart_, &QAction::setChecked);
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
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(20);
        bar->addWidget(panel, i == 4 ? 1 : 0);
        panels_[std::size_t(i)] = panel;
    }
}

void TfrmMain::fillBookmarkMenus()
{
    pmCode_ = new QMenu(this);
    pmCode_->setObjectName("pmCode");
    QMenu* toggle = pmCode_->addMenu(tr("Toogle Bookmarks"));
    toggle->setObjectName("mpToggleBookmarks");
    QMenu* go = pmCode_->addMenu(tr("Goto Bookmarks"));
    go->setObjectName("mpGotoBookMarks");
    for (int digit = 0; digit <= 9; ++digit) {
        QAction* g = go->addAction(QString("Bookmark %1").arg(digit));
        g->setData(digit);
        QAction* t = toggle->addAction(QString("Bookmark %1").arg(digit));
        t->setData(digit);
        t->setCheckable(true);
    }
}

QString TfrmMain::statusText(int panel) const
{
    return panel >= 0 && panel < kStatusPanels ? panels_[std::size_t(panel)]->text() : QString();
}

// ---- Document ---------------------------------------------------------------

void TfrmMain::newDocument()
{
    untitled_ = true;
    documentFileName_ = programFolder_ + "App.asm";
    reCode_->clear();
    reCode_->setModified(false);
    updateTitles();
}

void TfrmMain::openDocument(const std::string& path)
{
    const std::string bytes = ReadSourceFile(path);
    reCode_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    reCode_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.data());
    reCode_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    reCode_->setModified(false);
    untitled_ = false;
    documentFileName_ = path;
    updateTitles();
    runStructureUpdate();
}

void TfrmMain::updateTitles()
{
    setWindowTitle(toQ(documentFileName_ + " - " + kVersionText));
    applicationTitle_ = toQ("[" + baseName(documentFileName_) + "] - Veltrano");
}

std::string TfrmMain::documentText() const
{
    // The editor's byte range comes with a terminating zero byte that is not text.
    QByteArray bytes = reCode_->bytes(0, reCode_->length());
    if (!bytes.isEmpty())
        bytes.chop(1);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool TfrmMain::documentModified() const { return reCode_->isModified(); }

void TfrmMain::File_Save()
{
    if (untitled_) {
        File_SaveAs();
        return;
    }
    WriteSourceFile(documentFileName_, documentText());
    reCode_->setModified(false);
}

void TfrmMain::File_SaveAs()
{
    const auto name = prompter_.saveFileName("Save As", "Assembler files (*.asm);;All files (*)", documentFileName_);
    if (!name) {
        closePermission_ = false;
        return;
    }
    WriteSourceFile(*name, documentText());
    documentFileName_ = *name;
    untitled_ = false;
    reCode_->setModified(false);
    updateTitles();
    closePermission_ = true;
}

// ---- Close ------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Qt itself keeps a second request that arrives while the save question is open (another
    // SIGTERM, Alt+F4 again) from starting the sequence twice.
    if (RunCloseSequence(*this, prompter_, model_.texts))
        event->accept();
    else
        event->ignore();
}

void TfrmMain::saveSettings() { SaveSetting(store_, *this, model_, prompter_); }

void TfrmMain::storeToolbarLayout()
{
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
    restoreDock(TBObjectTree_, mObjectTreeView_);
    restoreDock(TBlbLog_, mMessages_);
}

// ---- View commands ----------------------------------------------------------

void TfrmMain::mMessagesClick()
{
    TBlbLog_->setVisible(TBlbLog_->isHidden());
    mMessages_->setChecked(!TBlbLog_->isHidden());
}

void TfrmMain::mObjectTreeViewClick()
{
    TBObjectTree_->setVisible(TBObjectTree_->isHidden());
    mObjectTreeView_->setChecked(!TBObjectTree_->isHidden());
}

void TfrmMain::mTStandartClick()
{
    MainToolbar_->setVisible(MainToolbar_->isHidden());
    mTStandart_->setChecked(!MainToolbar_->isHidden());
}

bool TfrmMain::messagesChecked() const { return mMessages_->isChecked(); }
bool TfrmMain::objectTreeChecked() const { return mObjectTreeView_->isChecked(); }

// ---- Panels -----------------------------------------------------------------

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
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
    reCode_->setSelectionBackgroundColor(toQColor(colour, Qt::lightGray));
}

void TfrmMain::setSelectionForeground(Colour colour)
{
    selectionForeground_ = colour;
    reCode_->setSelectionForegroundColor(toQColor(colour, Qt::black));
}

void TfrmMain::setEdgeColumn(int column)
{
    if (column <= 0) {
        reCode_->setEdgeMode(QsciScintilla::EdgeNone);
        return;
    }
    reCode_->setEdgeMode(QsciScintilla::EdgeLine);
    reCode_->setEdgeColumn(column);
}

void TfrmMain::setTabWidth(int width) { reCode_->setTabWidth(width); }

void TfrmMain::setEdgeColour(Colour colour) { reCode_->setEdgeColor(toQColor(colour, Qt::lightGray)); }

void TfrmMain::setSelectionMode(SelectionMode mode)
{
    const long sciMode = mode == SelectionMode::Line     ? QsciScintillaBase::SC_SEL_LINES
                         : mode == SelectionMode::Column ? QsciScintillaBase::SC_SEL_RECTANGLE
                                                         : QsciScintillaBase::SC_SEL_STREAM;
    reCode_->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, sciMode);
}

// ---- Settings host: recent files ------------------------------------------

void TfrmMain::setRecentFiles(const std::vector<std::string>& files)
{
    recentFiles_ = files;
    mRecent_->clear();
    for (const auto& f : files)
        mRecent_->addAction(toQ(f));
    mRecent_->menuAction()->setVisible(!files.empty());
}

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
    reCode_->setFont(f);
    reCode_->setMarginsFont(f);
    return f;
}

void TfrmMain::setEditorAndLogFont(const FontSpec& font) { lbLog_->setFont(setEditorFont(font)); }

void TfrmMain::selectEncoding(InputEncoding, const FontSpec& font) { setEditorFont(font); }

void TfrmMain::setStatusText(int panel, const std::string& text)
{
    if (panel >= 0 && panel < kStatusPanels)
        panels_[std::size_t(panel)]->setText(toQ(text));
}

int TfrmMain::currentSchemeIndex() const { return cbCurrentScheme_->currentIndex(); }

} // namespace vt
