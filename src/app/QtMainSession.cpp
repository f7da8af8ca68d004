#include "app/QtMainSession.h"

#include "app/QtDocks.h"
#include "app/QtDocumentCommands.h"
#include "app/QtEditorSettings.h"
#include "app/QtEncodingCommands.h"
#include "app/QtMainBuild.h"
#include "app/QtMainCommands.h"
#include "app/QtMainLanguage.h"
#include "app/QtOptionsController.h"
#include "app/QtStatusBar.h"
#include "app/QtWindowPlace.h"
#include "app/QtHelpCommands.h"
#include "debugger/QtDebugPanels.h"
#include "debugger/DataLabels.h"
#include "debugger/QtDebugWindow.h"
#include "document/ExpandedLines.h"
#include "document/QtBookmarks.h"
#include "document/RolledBlocks.h"
#include "document/QtCodeEditor.h"
#include "document/QtTextCommands.h"
#include "document/SourceFile.h"
#include "highlight/HighlightSchemes.h"
#include "outline/QtCompletion.h"
#include "outline/QtObjectTree.h"
#include "outline/QtOutline.h"
#include "platform/Paths.h"
#include "platform/PosixLimitedChild.h"
#include "platform/qt/QtChildWait.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsSteps.h"
#include "shell/TfrmAssociation.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtBuildCommands.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtCheckMarks.h"
#include "toolchain/QtListingGutter.h"
#include "toolchain/QtMessagesPanel.h"
#include "toolchain/QtRunInWindow.h"
#include "tools/QtToolsMenu.h"
#include "app/QtUtilityCommands.h"
#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QMainWindow>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <new>

namespace vt {

QtMainSession::QtMainSession(MainContext context, QMainWindow& window)
    : QObject(&window),
      window_(window),
      registry_(context.registry),
      prompter_(context.prompter),
      store_(context.registry),
      programFolder_(std::move(context.programFolder)),
      arguments_(std::move(context.arguments)),
      keyboard_(context.keyboard),
      shell_(context.shell),
      processes_(context.processes),
      launcher_(context.launcher),
      association_(context.association),
      findProgram_(context.findProgram ? std::move(context.findProgram) : ProgramFinder(&FindProgramOnPath)),
      fonts_(context.fonts),
      help_(std::make_unique<QtHelpCommands>(window_, store_, shell_, context.help, programFolder_, kVersionText))
{
    if (QtChildWait* wait = context.childWait) {
        // Shift+F10 reaches Reset while a tool or program is waited for.
        wait->setOnReset([this] { mainBuild_->reset(); });
        // A close request then (the close box, SIGTERM at logout) ends the tool as Reset does;
        // the window closes once the build has put the file back.
        wait->setOnClose(&window_, [this] { mainBuild_->closeAfterCommand(); });
    }
    createControls();
    createBackgroundCheck();
    mainBuild_ = std::make_unique<QtMainBuild>(MainBuildParts{
        window_, *build_, *document_, messages_->list(), *buildMarks_, *checkMarks_, *listingGutter_, *status_,
        *debugWindow_, *runWindow_, *check_, processes_, prompter_, model_, store_, notices_, programFolder_,
        findProgram_, [this] { return dialogServices(); }, [this] { return dataLabels(); },
        [this] { return outline_->dialect() != Dialect::Gas; }});
    options_ = std::make_unique<QtOptionsController>(
        OptionsParts{model_, registry_, store_, notices_, prompter_, programFolder_, association_, *build_, tools_,
                     *toolsMenu_, *editorSettings_, *reCode_, *document_, *check_, *completion_, languages_->language(),
                     loaded_,
                     [this] { return settingsPorts(); }, [this] { return dialogServices(); },
                     [this] { storeCurrentCompiler(); }},
        window_);
    text_ = std::make_unique<QtTextCommands>(window_, *reCode_, document_->rolledBlocks(), prompter_, model_.texts,
                                             dialogServices(), window_.statusBar());
    // The receiver of the whole-text operations.
    loaded_ = RunStartUp(*this);
    // An export or import that a failed step kept from running still opens no editor.
    if (!loaded_.commandLineHandled)
        endRequested_ = EndsWithoutEditor(arguments_);
}

QtMainSession::~QtMainSession() = default;

// ---- Start-up -------------------------------------------------------------

void QtMainSession::setDefaultEncodingFonts()
{
    // The fonts of the two input encodings start as the platform's default font, as a new
    // font object does; the load step names them.
    const QFont platformFont = QApplication::font();
    model_.encoding = EncodingFonts{};
    model_.encoding.ansi = {fromQ(platformFont.family()), platformFont.pointSize(), colours::clWindowText};
    model_.encoding.ascii = model_.encoding.ansi;
}

void QtMainSession::loadSettings()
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

SettingsPorts QtMainSession::settingsPorts()
{
    return {*editorSettings_, *docks_, *place_, *document_, *encoding_, *build_, fonts_};
}

void QtMainSession::loadSlots() { build_->LoadSlots(registry_); }

void QtMainSession::handleCommandLine()
{
    endRequested_ = RunCommandLine(arguments_, {registry_, prompter_, programFolder_, kAppCaption},
                                   [this](const std::string& file) {
                                       structure_.requestRebuild();
                                       // A name that is no file leaves the new document; the open
                                       // routine runs the structure update either way.
                                       document_->OpenSourceFile(FileDialog::Skip, file);
                                   });
}

void QtMainSession::syncToolbarCheck() { docks_->syncToolbarCheck(); }

void QtMainSession::startStatusRefresh()
{
    refreshStatus();
    Timer1_->start();
}

void QtMainSession::reportError(const std::string& message)
{
    prompter_.message(message, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
}

void QtMainSession::windowShown()
{
    const bool first = !shownOnce_;
    shownOnce_ = true;
    RunShowSteps(*this, first);
}

void QtMainSession::focusEditor()
{
    // A floating panel is a window of its own: a jump from it brings the main window forward.
    if (auto* panel = qobject_cast<QDockWidget*>(QApplication::activeWindow()); panel && panel->parentWidget() == &window_)
        window_.activateWindow();
    reCode_->setFocus();
}

void QtMainSession::loadTools() { toolsMenu_->load(registry_); }

void QtMainSession::createHiddenDialogs() { text_->createDialogs(); }

// The offers wait until the message loop runs; the association is asked about after the
// compiler scheme.
void QtMainSession::makeOffersLater()
{
    QTimer::singleShot(10, this, [this] {
        if (firstStart_) {
            firstStart_ = false;
            mainBuild_->offerFirstScheme();
        }
        offerAssociation();
    });
}

void QtMainSession::offerAssociation()
{
    if (!association_)
        return;
    AssociationContext context{store_, *association_, prompter_, model_.texts, notices_};
    if (ShouldOfferAssociation(context))
        TfrmAssociation(context, dialogServices(), &window_).exec();
}

// ---- Controls ---------------------------------------------------------------

void QtMainSession::createControls()
{
    window_.resize(640, 500);

    reCode_ = new QtCodeEditor(&window_);
    // The highlighter comes before any text, so loading never restyles everything twice.
    reCode_->setHighlightScheme(HighlightScheme());
    bookmarks_ = std::make_unique<QtBookmarks>(*reCode_);
    reCode_->setContextMenuPolicy(Qt::CustomContextMenu);
    window_.setCentralWidget(reCode_);
    connect(reCode_, &QtCodeEditor::keyDown, this, &QtMainSession::refreshStatus);
    // And once the caret has moved, so the panels show where a key or click took it at once,
    // not at the next tick of the timer.
    connect(reCode_, &QtCodeEditor::caretMoved, this, &QtMainSession::refreshStatus);
    connect(reCode_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmCode_->popup(reCode_->mapToGlobal(at)); });
    reCode_->confirmLossyInsert = [this](const QString& lost) {
        return prompter_.message(WithFirst(model_.texts.codePageCannotHold, fromQ(lost)) + "\r\n"
                                     + model_.texts.insertAsQuestionMarks,
                                 kAppCaption, MsgIcon::Warning, MsgButtons::YesNo)
               == MsgAnswer::Yes;
    };

    outline_ = new QtOutline(window_, *reCode_, structure_, model_.texts, [this] { focusEditor(); });
    documents_ = new QtDocumentCommands({window_, *reCode_, *outline_, prompter_, model_.texts, programFolder_, kVersionText,
                                         [this] { focusEditor(); }, [this] { return dialogServices(); },
                                         [this] { storeCurrentCompiler(); },
                                         [this](const std::string& text) { status_->setText(kLineEndsPanel, text); }});
    document_ = &documents_->document();
    // Completion offers the names of the last scan, in the dialect the tree reads.
    completion_ = new QtCompletion(*reCode_, [this]() -> const StructureTables& { return structure_.current(); },
                                   [this] { return outline_->dialect(); }, this);
    messages_ = new QtMessagesPanel(&window_, [this](std::optional<int> line) {
        if (line)
            reCode_->gotoLineKeepColumn(*line);
        reCode_->setActiveLineHighlight(true);
        focusEditor();
    });
    buildMarks_ = new QtBuildMarks(*reCode_, *messages_);
    messages_->cleared = [this] {
        buildMarks_->clear();
        // The lines the build's marks held back get the last check's marks at once, while that
        // check is of the text as it stands; after an edit the coming check marks them.
        if (check_->resultCurrent() && !outline_->updatePending())
            checkMarks_->show(check_->result(), document_->rolledBlocks());
    };
    docks_ = new QtDocks(window_, outline_->tree(), *messages_->view());
    place_ = std::make_unique<QtWindowPlace>(window_, [this] { docks_->setLogPanelHeight(100); });

    build_ = new QtBuildCommands(&window_);
    // The structure scan reads the source in the dialect of the current scheme: its Outline
    // choice, else the one of its assembler.
    build_->currentSchemeMayHaveChanged = [this] {
        const TSlots* scheme = build_->currentScheme();
        outline_->follow(scheme ? DialectFor(scheme->S_Asm, DialectNamed(scheme->S_Outline)) : Dialect::Classic);
    };
    window_.menuBar()->setObjectName("MainMenu");
    const std::vector<CommandRow> commands = MainCommands(*this);
    commands_ = BuildMenus(window_, commands);
    MainToolbar_ = new QToolBar(QObject::tr("Toolbar"), &window_);
    MainToolbar_->setObjectName("MainToolbar");
    MainToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BuildToolbar(window_, *MainToolbar_, commands, commands_);
    window_.addToolBar(Qt::TopToolBarArea, MainToolbar_);
    // The Debug toolbar appears while a debugging session lasts (debugger/QtDebugLayout).
    DebugToolbar_ = new QToolBar(QObject::tr("Debug"), &window_);
    DebugToolbar_->setObjectName("DebugToolbar");
    DebugToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BuildToolbar(window_, *DebugToolbar_, commands, commands_);
    window_.addToolBar(Qt::TopToolBarArea, DebugToolbar_);
    DebugToolbar_->hide();
    documents_->setRecentMenu(commands_.menu("mRecent"));
    pmCode_ = &commands_.menu("pmCode");
    // A tool starts where the last build's tools did.
    toolsMenu_ = new QtToolsMenu(commands_.menu("mAdditional"), tools_, launcher_, prompter_, model_.texts,
                                 [this] { return mainBuild_->builder().lastWorkFolder(); });
    std::vector<QAction*> ruled;
    for (const char* name : {"tbRun", "tbBuild", "mRunCompile", "mBuild", "mDebug", "mRunInWindow", "mDebugInWindow"})
        ruled.push_back(&commands_.action(name));
    build_->setCommands(std::move(ruled));
    docks_->attach(*MainToolbar_, commands_.action("mShowLog"), commands_.action("mShowStruct"),
                   commands_.action("mTStandart"));
    QStatusBar* bar = window_.statusBar();
    status_ = new QtStatusBar(*bar);
    createListingGutter();
    // The status of a debugging session or a program running in the window stays on the bar
    // while it lasts: a menu's tips clear it.
    auto sessionStatus = std::make_shared<QString>();
    const auto showSessionStatus = [bar, sessionStatus](const std::string& text) {
        *sessionStatus = toQ(text);
        if (text.empty())
            bar->clearMessage();
        else
            bar->showMessage(*sessionStatus);
    };
    connect(bar, &QStatusBar::messageChanged, this, [bar, sessionStatus](const QString& shown) {
        if (shown.isEmpty() && !sessionStatus->isEmpty())
            bar->showMessage(*sessionStatus);
    });
    const auto messageLine = [this](const std::string& line) { messages_->list().appendProgramLines({line}); };
    debugWindow_ = new QtDebugWindow(window_, *reCode_, model_.texts,
                                     {messageLine, showSessionStatus,
                                      [this] { return QFontMetrics(reCode_->textFont()).horizontalAdvance(QLatin1Char('0')); },
                                      [this](bool debugging) { docks_->setFrozen(debugging); }});
    runWindow_ = new QtRunInWindow(window_, *debugWindow_->panels().programDock(), debugWindow_->panels().program(),
                                   model_.texts, {messageLine, showSessionStatus});
    editorSettings_ = std::make_unique<QtEditorSettings>(
        *reCode_, [this](const QFont& font) { messages_->setFont(font); }, commands_.action("mEnterWin"),
        commands_.action("mEnterDos"));
    encoding_ = std::make_unique<QtEncodingCommands>(window_, *reCode_, *editorSettings_, prompter_, model_.encoding,
                                                     model_.texts,
                                                     [this](int panel, const std::string& text) { status_->setText(panel, text); });

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(80);
    connect(Timer1_, &QTimer::timeout, this, &QtMainSession::refreshStatus);
    languages_ = new QtMainLanguage({window_, model_, programFolder_, encoding_->commands(), *help_,
                                     [this] {
                                         applyMessageCaptions();
                                         refreshStatus();
                                         outline_->update();
                                     },
                                     [this] { structure_.requestRebuild(); }});
    utilities_ =
        std::make_unique<QtUtilityCommands>(window_, *reCode_, store_, prompter_, [this] { return dialogServices(); });
}

void QtMainSession::createBackgroundCheck()
{
    checkMarks_ = new QtCheckMarks(*reCode_);
    check_ = new QtBackgroundCheck(
        {[this] {
             // The assembler counts the lines of the copy, rolled blocks expanded.
             const RolledBlocks& blocks = document_->rolledBlocks();
             const std::string_view text = reCode_->documentView();
             const int lines = blocks.mayExpand(text) ? int(ExpandedLineOrigins(blocks, text).size()) - 1
                                                      : reCode_->lineCount();
             return CheckSource{currentScheme(), document_->fileName(), programFolder_, lines};
         },
         [this](const std::string& path) { document_->WriteSourceFile(path, Flush::Scratch); },
         [this](const std::string& text) { status_->showCheck(toQ(text)); },
         [this](const CheckResult& result) { checkMarks_->show(result, document_->rolledBlocks()); }},
        std::make_unique<PosixLimitedChild>(), model_.texts, this);
    outline_->updated = [this] { check_->textChanged(); };
}

void QtMainSession::createListingGutter()
{
    listingGutter_ = new QtListingGutter(*reCode_, model_.texts);
    listingGutter_->selectionSizeChanged = [this](const QString& text) { status_->showListingSize(text); };
    listingGutter_->attach(commands_.action("mShowListing"), LoadListingShown(store_), [this](bool shown) {
        try {
            StoreListingShown(store_, shown);
        } catch (const RegistryError& e) {
            notices_.writeFailed(e.what());
        }
    });
}

std::vector<std::pair<std::string, DataShape>> QtMainSession::dataLabels() const
{
    return DataLabelsOf(structure_.current(), outline_->dialect() == Dialect::Gas,
                        [this](int line) { return reCode_->lineText(line - 1).toStdString(); });
}

void QtMainSession::applyLanguageFile() { languages_->apply(); }
void QtMainSession::buildLanguageMenu() { languages_->buildMenu(commands_.menu("mLng")); }
const LanguageFile& QtMainSession::language() const { return languages_->language(); }
DialogServices QtMainSession::dialogServices() { return languages_->dialogServices(); }

void QtMainSession::applyMessageCaptions()
{
    for (int digit = 0; digit <= 9; ++digit) {
        const QString caption = toQ(WithFirst(model_.texts.bookmark, std::to_string(digit)));
        // The items exist once the bookmark menus were filled, the first step of start-up.
        for (QAction* item : {goBookmark_[std::size_t(digit)], toggleBookmark_[std::size_t(digit)]})
            if (item)
                item->setText(caption);
    }
    status_->setActivityFormat(model_.texts.activitySeconds);
    reCode_->setTopLineFormat(model_.texts.topLine);
}

SlotTable& QtMainSession::schemeTable() { return build_->schemes(); }
const TSlots* QtMainSession::currentScheme() const { return build_->currentScheme(); }

QComboBox* QtMainSession::schemeSelector() const { return build_->selector(); }

void QtMainSession::fillBookmarkMenus()
{
    QMenu* toggle = &commands_.menu("mpToggleBookmarks");
    QMenu* go = &commands_.menu("mpGotoBookMarks");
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
        window_.addAction(t);
        window_.addAction(g);
        // The check mark has already flipped when the click arrives.
        connect(t, &QAction::triggered, this, [this, digit](bool checked) { mpToggleBookmarkClick(digit, !checked); });
        toggleBookmark_[std::size_t(digit)] = t;
        goBookmark_[std::size_t(digit)] = g;
    }
}

QString QtMainSession::statusText(int panel) const { return status_->text(panel); }
QLabel* QtMainSession::statusPanel(int panel) const { return status_->panel(panel); }

// ---- Status ---------------------------------------------------------------------

void QtMainSession::refreshStatus()
{
    CaretState caret;
    caret.column = reCode_->caretColumn();
    caret.line = reCode_->caretLine();
    caret.lineCount = reCode_->lineCount();
    caret.overwrite = reCode_->overwriteMode();
    caret.modified = reCode_->documentModified();
    status_->show(MakeStatusPanels(model_.texts, caret, keyboard_.read()));
}

EncodingCommands& QtMainSession::encodingCommands() { return encoding_->commands(); }


// ---- Structure and highlighting -------------------------------------------------

void QtMainSession::installHighlightSchemes()
{
    HighlightScheme scheme;
    // A folder that cannot be written leaves the missing built-in files missing; the editor
    // then keeps the creation defaults, as with a missing current scheme.
    StartUpSchemes(SchemesFolder(programFolder_), model_.highlightScheme, scheme);
    reCode_->setHighlightScheme(scheme);
}

QString QtMainSession::applicationTitle() const { return toQ(document_->applicationTitle()); }

void QtMainSession::storeCurrentCompiler()
{
    if (!loaded_.slotsLoaded)
        return;
    try {
        StoreCurrentCompiler(registry_, build_->currentSchemeIndex());
    } catch (const std::exception&) {
        // The settings save step writes the same value again and reports a store that
        // cannot be written.
    }
}

bool QtMainSession::documentModified() const { return reCode_->documentModified(); }

// ---- Bookmarks ---------------------------------------------------------------------

void QtMainSession::mpToggleBookmarkClick(int number, bool wasChecked)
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

void QtMainSession::mpGotoBookmarkClick(int number) { bookmarks_->go(number); }

// ---- Window and help commands -------------------------------------------------------



// ---- Close ------------------------------------------------------------------

bool QtMainSession::closeRequested()
{
    if (RunCloseSequence(*this, prompter_, model_.texts) == CloseOutcome::Stay)
        return false;
    // A program running in the window goes with it.
    runWindow_->stop();
    // The program ends with its main window: the help, which has no owner, goes too.
    help_->closeHelpWindow();
    return true;
}

SaveOutcome QtMainSession::fileSave()
{
    return document_->File_Save() == SaveResult::Saved ? SaveOutcome::Saved : SaveOutcome::Cancelled;
}

void QtMainSession::saveSettings()
{
    if (loaded_.settingsLoaded)
        SaveSetting(store_, settingsPorts(), model_, notices_);
}

void QtMainSession::endSession()
{
    notices_.setSessionEnding(true);
    if (!window_.close())
        notices_.setSessionEnding(false);  // the user kept the window (Cancel)
}

void QtMainSession::storeToolbarLayout()
{
    if (loaded_.layoutRestored)
        docks_->storeLayout(registry_);
}

void QtMainSession::restoreToolbarLayout() { docks_->restoreLayout(registry_); }

// ---- Panels ---------------------------------------------------------------------

void QtMainSession::applyPendingPanelSizes() { docks_->applyPendingSizes(); }

// ---- Window place ------------------------------------------------------------

void QtMainSession::fitIntoScreen() { place_->fitIntoScreen(); }

} // namespace vt
