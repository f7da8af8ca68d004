#include "app/TfrmMain.h"

#include "app/QtDocks.h"
#include "app/QtEditorSettings.h"
#include "app/QtEncodingCommands.h"
#include "app/QtMainCommands.h"
#include "app/QtStatusBar.h"
#include "app/QtWindowPlace.h"
#include "app/QtHelpCommands.h"
#include "debugger/QtDebugPanels.h"
#include "debugger/QtDebugWindow.h"
#include "options/TfrmOptions.h"
#include "document/QtBookmarks.h"
#include "document/QtCodeEditor.h"
#include "document/QtTextCommands.h"
#include "document/SourceFile.h"
#include "document/TfrmMasks.h"
#include "highlight/HighlightSchemes.h"
#include "outline/QtCompletion.h"
#include "outline/QtObjectTree.h"
#include "platform/Paths.h"
#include "platform/PosixLauncher.h"
#include "platform/qt/QtChildWait.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsSteps.h"
#include "shell/TfrmAssociation.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtBuildCommands.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtMessagesPanel.h"
#include "toolchain/QtRunInWindow.h"
#include "utilities/TfrmCalc.h"
#include "utilities/TfrmChar.h"
#include "utilities/TfrmScanCode.h"
#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <new>

// Resources of a static library are registered by hand.
static void initResources() { Q_INIT_RESOURCE(veltrano); }

namespace vt {

TfrmMain::TfrmMain(MainContext context, QWidget* parent)
    : QMainWindow(parent),
      registry_(context.registry),
      prompter_(context.prompter),
      store_(context.registry),
      programFolder_(std::move(context.programFolder)),
      arguments_(std::move(context.arguments)),
      keyboard_(context.keyboard),
      shell_(context.shell),
      processes_(context.processes),
      association_(context.association),
      findProgram_(context.findProgram ? std::move(context.findProgram) : ProgramFinder(&FindProgramOnPath)),
      fonts_(context.fonts),
      help_(std::make_unique<QtHelpCommands>(*this, store_, shell_, context.help, programFolder_, kVersionText))
{
    initResources();
    launcher_ = std::make_unique<PosixLauncher>();
    setObjectName("frmMain");
    setWindowIcon(QIcon(":/icons/veltrano.png"));
    if (QtChildWait* wait = context.childWait) {
        // Shift+F10 reaches Reset while a tool or program is waited for.
        wait->setOnReset([this] { mDestroyAppClick(); });
        // A close request then (the close box, SIGTERM at logout) ends the tool as Reset does;
        // the window closes once the build has put the file back.
        wait->setOnClose(this, [this] {
            closeAfterCommand_ = true;
            build_->Stop();
        });
    }
    createControls();
    document_ = std::make_unique<Document>(*reCode_, prompter_, *this, model_.texts, programFolder_, kVersionText);
    builder_ = std::make_unique<Builder>(BuildServices{*this, messages_->list(), processes_, prompter_, model_.texts,
                                                       model_.logFilter, model_.buildOptions, programFolder_});
    build_->setBuilder(*builder_);
    createBackgroundCheck();
    text_ = std::make_unique<QtTextCommands>(*this, *reCode_, document_->rolledBlocks(), prompter_, model_.texts,
                                             dialogServices(), statusBar());
    // The receiver of the whole-text operations.
    loaded_ = RunStartUp(*this);
    // An export or import that a failed step kept from running still opens no editor.
    if (!loaded_.commandLineHandled)
        endRequested_ = EndsWithoutEditor(arguments_);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
}

// ---- Start-up -------------------------------------------------------------

void TfrmMain::setDefaultEncodingFonts()
{
    // The fonts of the two input encodings start as the platform's default font, as a new
    // font object does; the load step names them.
    const QFont platformFont = QApplication::font();
    model_.encoding = EncodingFonts{};
    model_.encoding.ansi = {fromQ(platformFont.family()), platformFont.pointSize(), colours::clWindowText};
    model_.encoding.ascii = model_.encoding.ansi;
}

void TfrmMain::loadSettings()
{
    // Before the load step, which marks the first start in the store.
    firstStart_ = store_.empty();
    ReportLoad(LoadSetting(store_, settingsPorts(), model_), notices_);
    document_->setOpenFolder(model_.openFolder);
    const LineEndSettings lineEnds = LoadLineEndSettings(store_);
    document_->setLineEndRule(lineEnds.keep, lineEnds.newFilesCrLf ? LineEnds::CrLf : LineEnds::Lf);
    const CheckSettings checks = LoadCheckSettings(store_);
    check_->configure(checks.enabled, checks.pauseMs);
    completion_->setEnabled(LoadCompletionSetting(store_));
}

void TfrmMain::loadSlots() { LoadSlots(); }

void TfrmMain::handleCommandLine()
{
    endRequested_ = RunCommandLine(arguments_, {registry_, prompter_, programFolder_, kAppCaption},
                                   [this](const std::string& file) {
                                       structure_.requestRebuild();
                                       // A name that is no file leaves the new document; the open
                                       // routine runs the structure update either way.
                                       document_->OpenSourceFile(FileDialog::Skip, file);
                                   });
}

void TfrmMain::syncToolbarCheck() { docks_->syncToolbarCheck(); }

void TfrmMain::startStatusRefresh()
{
    refreshStatus();
    Timer1_->start();
}

void TfrmMain::reportError(const std::string& message)
{
    prompter_.message(message, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    const bool first = !shownOnce_;
    shownOnce_ = true;
    RunShowSteps(*this, first);
}

void TfrmMain::focusEditor()
{
    // A floating panel is a window of its own: a jump from it brings the main window forward.
    if (auto* panel = qobject_cast<QDockWidget*>(QApplication::activeWindow()); panel && panel->parentWidget() == this)
        activateWindow();
    reCode_->setFocus();
}

void TfrmMain::createHiddenDialogs() { text_->createDialogs(); }

// The offers wait until the message loop runs; the association is asked about after the
// compiler scheme.
void TfrmMain::makeOffersLater()
{
    QTimer::singleShot(10, this, [this] {
        offerFirstScheme();
        offerAssociation();
    });
}

void TfrmMain::offerAssociation()
{
    if (!association_)
        return;
    AssociationContext context{store_, *association_, prompter_, model_.texts, notices_};
    if (ShouldOfferAssociation(context))
        TfrmAssociation(context, dialogServices(), this).exec();
}

// ---- Controls ---------------------------------------------------------------

void TfrmMain::createControls()
{
    resize(640, 500);

    reCode_ = new QtCodeEditor(this);
    // The highlighter comes before any text, so loading never restyles everything twice.
    reCode_->setHighlightScheme(HighlightScheme());
    bookmarks_ = std::make_unique<QtBookmarks>(*reCode_);
    reCode_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The structure update scans the lines the edits touched: an edit waits for it only after
    // its repaint (a zero timer fires once the posted paint is done), and a burst of edits
    // shares one.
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
        return prompter_.message(WithFirst(model_.texts.codePageCannotHold, fromQ(lost)) + "\r\n"
                                     + model_.texts.insertAsQuestionMarks,
                                 kAppCaption, MsgIcon::Warning, MsgButtons::YesNo)
               == MsgAnswer::Yes;
    };

    // Completion offers the names of the last scan, in the dialect the tree reads.
    completion_ = new QtCompletion(*reCode_, [this]() -> const StructureTables& { return structure_.current(); },
                                   [this] { return dialect_; }, this);

    tvConstr_ = new QtObjectTree(model_.texts, this);
    tvConstr_->jumpToItem = [this](Category category, int k) { tvConstrDblClick(category, k); };
    messages_ = new QtMessagesPanel(this, [this](std::optional<int> line) {
        if (line)
            reCode_->gotoLineKeepColumn(*line);
        reCode_->setActiveLineHighlight(true);
        focusEditor();
    });
    buildMarks_ = new QtBuildMarks(*reCode_, *messages_);
    messages_->cleared = [this] { buildMarks_->clear(); };
    docks_ = new QtDocks(*this, *tvConstr_, *messages_->view());
    place_ = std::make_unique<QtWindowPlace>(*this, [this] { setLogPanelHeight(100); });

    build_ = new QtBuildCommands(this);
    build_->currentSchemeMayHaveChanged = [this] { followSchemeDialect(); };
    menuBar()->setObjectName("MainMenu");
    const std::vector<CommandRow> commands = MainCommands(*this);
    BuildMenus(*this, commands);
    MainToolbar_ = new QToolBar(tr("Toolbar"), this);
    MainToolbar_->setObjectName("MainToolbar");
    MainToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BuildToolbar(*this, *MainToolbar_, commands);
    addToolBar(Qt::TopToolBarArea, MainToolbar_);
    // The Debug toolbar appears while a debugging session lasts (debugger/QtDebugLayout).
    DebugToolbar_ = new QToolBar(tr("Debug"), this);
    DebugToolbar_->setObjectName("DebugToolbar");
    DebugToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BuildToolbar(*this, *DebugToolbar_, commands);
    addToolBar(Qt::TopToolBarArea, DebugToolbar_);
    DebugToolbar_->hide();
    mRecent_ = findChild<QMenu*>("mRecent");
    pmCode_ = findChild<QMenu*>("pmCode");
    mNumerationSystems_ = findChild<QAction*>("mNumerationSystems");
    mCodeTable_ = findChild<QAction*>("mCodeTable");
    mUnComment_ = findChild<QAction*>("mUnComment");
    std::vector<QAction*> ruled;
    for (const char* name : {"tbRun", "tbBuild", "mRunCompile", "mBuild", "mDebug", "mRunInWindow", "mDebugInWindow"})
        ruled.push_back(findChild<QAction*>(name));
    build_->setCommands(std::move(ruled));
    docks_->attach(*MainToolbar_, *findChild<QAction*>("mShowLog"), *findChild<QAction*>("mShowStruct"),
                   *findChild<QAction*>("mTStandart"));
    status_ = new QtStatusBar(*statusBar());
    // The status of a debugging session or a program running in the window stays on the bar
    // while it lasts: a menu's tips clear it.
    auto sessionStatus = std::make_shared<QString>();
    const auto showSessionStatus = [this, sessionStatus](const std::string& text) {
        *sessionStatus = toQ(text);
        if (text.empty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(*sessionStatus);
    };
    connect(statusBar(), &QStatusBar::messageChanged, this, [this, sessionStatus](const QString& shown) {
        if (shown.isEmpty() && !sessionStatus->isEmpty())
            statusBar()->showMessage(*sessionStatus);
    });
    const auto messageLine = [this](const std::string& line) { messages_->list().appendProgramLines({line}); };
    debugWindow_ = new QtDebugWindow(*this, *reCode_, model_.texts,
                                     {messageLine, showSessionStatus,
                                      [this] { return QFontMetrics(reCode_->textFont()).horizontalAdvance(QLatin1Char('0')); },
                                      [this](bool debugging) { docks_->setFrozen(debugging); }});
    runWindow_ = new QtRunInWindow(*this, *debugWindow_->panels().programDock(), debugWindow_->panels().program(),
                                   model_.texts, {messageLine, showSessionStatus});
    editorSettings_ = std::make_unique<QtEditorSettings>(
        *reCode_, [this](const QFont& font) { messages_->setFont(font); }, *findChild<QAction*>("mEnterWin"),
        *findChild<QAction*>("mEnterDos"));
    encoding_ = std::make_unique<QtEncodingCommands>(*this, *reCode_, *editorSettings_, prompter_, model_.encoding,
                                                     model_.texts,
                                                     [this](int panel, const std::string& text) { status_->setText(panel, text); });

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(80);
    connect(Timer1_, &QTimer::timeout, this, &TfrmMain::refreshStatus);
    installMenuKeys();
}

void TfrmMain::installMenuKeys()
{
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

QToolButton* TfrmMain::makeOpenButton(QToolBar& bar)
{
    // Open: picture only, with the recent files in a drop-down part while there are any.
    tbOpen_ = new QToolButton(&bar);
    tbOpen_->setObjectName("tbOpen");
    tbOpen_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // The tooltip names the key of File > Open and follows it.
    if (QAction* open = findChild<QAction*>("mOpen")) {
        SetKeyedToolTip(*tbOpen_, tr("Open"), open->shortcut());
        connect(open, &QAction::changed, tbOpen_, [this, open] { SetHintKey(*tbOpen_, open->shortcut()); });
    } else {
        SetPlainToolTip(*tbOpen_, tr("Open"));
    }
    tbOpen_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(tbOpen_, &QToolButton::clicked, this, [this] { mOpenClick(); });
    pmRecent_ = new QMenu(tbOpen_);
    pmRecent_->setObjectName("pmRecent");
    return tbOpen_;
}

QComboBox* TfrmMain::schemeSelector() const { return build_->selector(); }

void TfrmMain::fillBookmarkMenus()
{
    QMenu* toggle = findChild<QMenu*>("mpToggleBookmarks");
    QMenu* go = findChild<QMenu*>("mpGotoBookMarks");
    for (int digit = 0; digit <= 9; ++digit) {
        QAction* g = go->addAction(QString("Bookmark %1").arg(digit));
        g->setObjectName(QString("mpGoto%1").arg(digit));
        g->setData(digit);
        connect(g, &QAction::triggered, this, [this, digit] { mpGotoBookmarkClick(digit); });
        QAction* t = toggle->addAction(QString("Bookmark %1").arg(digit));
        t->setObjectName(QString("mpToggle%1").arg(digit));
        t->setData(digit);
        t->setCheckable(true);
        // Ctrl+Shift+digit toggles, Ctrl+digit goes: the window holds the items too, so the
        // keys work while the context menu is closed.
        const auto key = Qt::Key(Qt::Key_0 + digit);
        t->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        g->setShortcut(QKeySequence(Qt::CTRL | key));
        addAction(t);
        addAction(g);
        // The check mark has already flipped when the click arrives.
        connect(t, &QAction::triggered, this, [this, digit](bool checked) { mpToggleBookmarkClick(digit, !checked); });
        toggleBookmark_[std::size_t(digit)] = t;
    }
}

QString TfrmMain::statusText(int panel) const { return status_->text(panel); }
QLabel* TfrmMain::statusPanel(int panel) const { return status_->panel(panel); }

// ---- Status ---------------------------------------------------------------------

void TfrmMain::refreshStatus()
{
    CaretState caret;
    caret.column = reCode_->caretColumn();
    caret.line = reCode_->caretLine();
    caret.lineCount = reCode_->lineCount();
    caret.overwrite = reCode_->overwriteMode();
    caret.modified = reCode_->documentModified();
    status_->show(MakeStatusPanels(model_.texts, caret, keyboard_.read()));
}

void TfrmMain::setStatusText(int panel, const std::string& text)
{
    if (panel == 2)
        encoding_->setEncodingPanel(text);
    else
        status_->setText(panel, text);
}

EncodingCommands& TfrmMain::encodingCommands() { return encoding_->commands(); }


// ---- Document commands -----------------------------------------------------------

// The commands that give the editor a text, or that ask in a dialog, leave the typing to the
// editor, wherever the focus was when they began (the scheme selector, say).
void TfrmMain::mCreateEmptyClick()
{
    runCommand([this] { document_->New(); });
    focusEditor();
}

void TfrmMain::mOpenClick()
{
    runCommand([this] { document_->Open(); });
    focusEditor();
}

void TfrmMain::mSaveClick()
{
    runCommand([this] { File_Save(); });
}

void TfrmMain::mSaveAsClick()
{
    runCommand([this] { File_SaveAs(); });
    focusEditor();
}

void TfrmMain::recentClick(std::size_t index)
{
    runCommand([this, index] { document_->PickRecent(index); });
    focusEditor();
}

void TfrmMain::mOpenMaskClick()
{
    TfrmMasks dialog(programFolder_ + "masks/", dialogServices(), this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenPath().empty())
        runCommand([this, &dialog] { document_->OpenTemplate(dialog.chosenPath()); });
    focusEditor();
}

// ---- Structure and highlighting -------------------------------------------------

namespace {

// The editor's lines as the structure scan reads them: a range of lines in place, split.
class EditorLines final : public LineSource {
public:
    explicit EditorLines(const QtCodeEditor& editor) : editor_(editor) {}

    int lineCount() const override { return editor_.lineCount(); }
    void readLines(int first, int count, const std::function<void(std::string_view)>& f) const override
    {
        if (count <= 0)
            return;
        int n = 0;
        ForEachLine(editor_.lineRangeBytes(first, count), [&](std::string_view line) {
            f(line);
            return ++n < count;
        });
    }

private:
    const QtCodeEditor& editor_;
};

} // namespace

void TfrmMain::reCodeChange()
{
    structureTimer_->stop();
    structure_.reCodeChange(EditorLines(*reCode_), reCode_->takeChangedLines(), *tvConstr_);
    check_->textChanged();
}

void TfrmMain::followSchemeDialect()
{
    const TSlots* scheme = currentScheme();
    const Dialect dialect = scheme ? DialectFor(scheme->S_Asm, DialectNamed(scheme->S_Outline)) : Dialect::Classic;
    if (dialect == dialect_)
        return;
    dialect_ = dialect;
    tvConstr_->setDialectView(dialect != Dialect::Classic);
    // Before the first update (start-up loads the schemes first) there is nothing to scan again.
    if (structure_.setRules(RulesFor(dialect)))
        reCodeChange();
}

bool TfrmMain::structureUpdatePending() const { return structureTimer_->isActive(); }

void TfrmMain::tvConstrDblClick(Category category, int k)
{
    const CategoryTable& table = structure_.current()[category];
    if (k < 1 || k > table.count())
        return;
    reCode_->gotoLine(table.entry(k).Line);
    focusEditor();
}

void TfrmMain::installHighlightSchemes()
{
    HighlightScheme scheme;
    // A folder that cannot be written leaves the missing built-in files missing; the editor
    // then keeps the creation defaults, as with a missing current scheme.
    StartUpSchemes(SchemesFolder(programFolder_), model_.highlightScheme, scheme);
    reCode_->setHighlightScheme(scheme);
}

void TfrmMain::setMainTitle(const std::string& title) { setWindowTitle(PlainWindowTitle(toQ(title))); }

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
    if (!loaded_.slotsLoaded)
        return;
    try {
        StoreCurrentCompiler(registry_, currentSchemeIndex());
    } catch (const std::exception&) {
        // The settings save step writes the same value again and reports a store that
        // cannot be written.
    }
}

bool TfrmMain::documentModified() const { return reCode_->documentModified(); }

void TfrmMain::lineEndsChanged()
{
    reCode_->setLineBreak(document_->lineEnds());
    status_->setText(kLineEndsPanel, document_->lineEndsText());
}

// ---- Bookmarks ---------------------------------------------------------------------

void TfrmMain::mpToggleBookmarkClick(int number, bool wasChecked)
{
    QAction* toggle = toggleBookmark_[std::size_t(number)];
    if (wasChecked) {
        bookmarks_->remove(number);
        toggle->setChecked(false);
    } else {
        bookmarks_->set(number);
        toggle->setChecked(true);
    }
}

void TfrmMain::mpGotoBookmarkClick(int number) { bookmarks_->go(number); }

// ---- Window and help commands -------------------------------------------------------

void TfrmMain::mWindowMaxMinClick()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        showNormal();
    else
        showMaximized();
}

void TfrmMain::showHelp(int context) { help_->showHelp(context); }
void TfrmMain::mHelpClick() { help_->mHelpClick(); }
void TfrmMain::mWhatsNewsClick() { help_->mWhatsNewsClick(); }
void TfrmMain::mSupportClick() { help_->mSupportClick(); }
void TfrmMain::mAboutClick() { help_->mAboutClick(dialogServices()); }


void TfrmMain::mCodeTableClick()
{
    auto insert = [this](const QString& text) {
        const QString lost = reCode_->unencodable(text);
        if (!lost.isEmpty() && !(reCode_->confirmLossyInsert && reCode_->confirmLossyInsert(lost)))
            return false;
        reCode_->replaceSelection(text);
        return true;
    };
    TfrmChar(CharTableContext{store_, prompter_, reCode_->codePage(), insert}, dialogServices(), this).exec();
}

void TfrmMain::mNumerationSystemsClick()
{
    TfrmCalc(dialogServices(), this).exec();
}

void TfrmMain::mScanCodesClick() { TfrmScanCode(dialogServices(), this).exec(); }

// ---- Close ------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Qt itself keeps a second request that arrives while the save question is open (another
    // SIGTERM, Alt+F4 again) from starting the sequence twice.
    if (RunCloseSequence(*this, prompter_, model_.texts) == CloseOutcome::Stay) {
        event->ignore();
        return;
    }
    event->accept();
    // A program running in the window goes with it.
    runWindow_->stop();
    // The program ends with its main window: the help, which has no owner, goes too.
    help_->closeHelpWindow();
}

SaveOutcome TfrmMain::fileSave()
{
    return document_->File_Save() == SaveResult::Saved ? SaveOutcome::Saved : SaveOutcome::Cancelled;
}

void TfrmMain::saveSettings()
{
    if (loaded_.settingsLoaded)
        SaveSetting(store_, settingsPorts(), model_, notices_);
}

void TfrmMain::endSession()
{
    notices_.setSessionEnding(true);
    if (!close())
        notices_.setSessionEnding(false);  // the user kept the window (Cancel)
}

void TfrmMain::storeToolbarLayout()
{
    if (loaded_.layoutRestored)
        docks_->storeLayout(registry_);
}

void TfrmMain::restoreToolbarLayout() { docks_->restoreLayout(registry_); }

// ---- View commands and panels -------------------------------------------------

void TfrmMain::mShowLogClick() { docks_->toggleLog(); }
void TfrmMain::mShowStructClick() { docks_->toggleTree(); }
void TfrmMain::mTStandartClick() { docks_->toggleToolbar(); }
bool TfrmMain::messagesChecked() const { return docks_->logChecked(); }
bool TfrmMain::objectTreeChecked() const { return docks_->treeChecked(); }
int TfrmMain::logPanelHeight() const { return docks_->logHeight(); }
int TfrmMain::objectTreeWidth() const { return docks_->treeWidth(); }
void TfrmMain::setLogPanelHeight(int height) { docks_->setLogHeight(height); }
void TfrmMain::setObjectTreeWidth(int width) { docks_->setTreeWidth(width); }
void TfrmMain::applyPendingPanelSizes() { docks_->applyPendingSizes(); }

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog of the main window that closes (a message box, a file dialog, Go to Line, Find)
    // leaves the typing to the editor, once no other modal dialog is left open; a dialog of a
    // dialog gives the focus back to its own dialog as usual.
    if (event->type() == QEvent::Hide && watched != this) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && (!dialog->parentWidget() || dialog->parentWidget()->window() == this)) {
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                    reCode_->setFocus();
            });
        }
    }
    // Alt+S and Alt+T are the shortcuts of "Num. systems" and "Code Table" and also the access
    // keys of the Settings and Tools menus; the shortcuts win, as the menus remain reachable
    // with F10. Ctrl+Num / (Uncollapse) is taken here too: under X11 Qt matches the keypad key
    // as the plain Ctrl+/, so the item's shortcut alone never fires there.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && QApplication::activeWindow() == this && !QApplication::activePopupWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypadSlash =
            key->key() == Qt::Key_Slash && key->modifiers() == (Qt::ControlModifier | Qt::KeypadModifier);
        QAction* command = keypadSlash                            ? mUnComment_
                           : key->modifiers() != Qt::AltModifier ? nullptr
                           : key->key() == Qt::Key_S             ? mNumerationSystems_
                           : key->key() == Qt::Key_T             ? mCodeTable_
                                                                 : nullptr;
        if (command) {
            event->accept();
            if (event->type() == QEvent::KeyPress && (!key->isAutoRepeat() || keypadSlash) && command->isEnabled())
                command->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Settings host: recent files ------------------------------------------

void TfrmMain::setRecentFiles(const std::vector<std::string>& files) { document_->setRecentFiles(files); }

// ---- Window place ------------------------------------------------------------

void TfrmMain::fitIntoScreen() { place_->fitIntoScreen(); }
void TfrmMain::windowDefaults() { place_->windowDefaults(); }

} // namespace vt
