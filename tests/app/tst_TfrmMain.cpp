// The main window against a registry in memory and a scripted prompter, offscreen.

#include "app/QtDesktop.h"
#include "app/QtDocks.h"
#include "app/QtHelpCommands.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "outline/QtOutline.h"

#include "document/QtCodeEditor.h"

#include "support/PostedEvents.h"
#include "support/ScriptedPrompter.h"
#include "platform/FileRegistry.h"
#include "platform/MemoryRegistry.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TerminationSignal.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <fstream>
#include <memory>

using namespace vt;
using vt::test::ScriptedPrompter;

namespace {

// The whole text replaced as the user would: an edit that leaves the document modified.
void typeOver(QtCodeEditor* editor, const QString& text)
{
    // The selection has to cover the whole text first, because replaceSelection puts the new text
    // in place of what is selected.
    editor->selectAll();
    editor->replaceSelection(text);
}

} // namespace

// The tests build real TfrmMain windows over one registry and one prompter. Settings written by
// one window are there for the next one in the same test, which is how saving and restoring are
// checked, and the prompter both answers questions and records them in asked. The temporary folder
// lives as long as the test object, so files written by one test are still there for later ones.
class TestTfrmMain : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MemoryRegistry registry;
    ScriptedPrompter prompter;
    QtDesktop desktop;

public:
    // QTEST_MAIN creates the QApplication before the test object, so the style can be set here,
    // once and ahead of any window.
    TestTfrmMain() { SetApplicationStyle(); }

private:

    // The closing slash lets tests append a file name directly, and it is also the form in which
    // the program folder is handed to the window.
    std::string folder() const { return dir.path().toStdString() + "/"; }
    // Start-up, including the handling of args, is finished when this returns, so tests look at
    // its results at once. The args hold no program name. The window is not shown: a test that
    // depends on visibility has to call show() itself.
    std::unique_ptr<TfrmMain> start(std::vector<std::string> args = {})
    {
        return std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder(), std::move(args)));
    }
    // Reads through a fresh SettingsStore, so the result is what the registry holds and not a
    // value kept by a window.
    std::string setting(const std::string& section, const std::string& name)
    {
        return SettingsStore(registry).ReadSetting(section, name);
    }

private slots:
    // QtTest calls this before each test function and each data row. With an empty registry a
    // plain start() counts as a first launch, unless the test writes FirstLaunch itself.
    void init()
    {
        registry.clear();
        // Replaces leftover answers, the record of questions and any whileAsking hook, whose
        // lambda refers to locals of the test that set it.
        prompter = ScriptedPrompter{};
    }

    void startsWithTheUntitledDocumentAndItsControls()
    {
        auto w = start();
        // The window title carries the full path and the version, while the application title has
        // just the bracketed file name.
        QCOMPARE(w->windowTitle(), QString::fromStdString(folder() + "App.asm - Veltrano v1.0.0"));
        QCOMPARE(w->applicationTitle(), QString("[App.asm] - Veltrano"));
        QVERIFY(w->untitled());
        // The start-up update consumed the rebuild request and made the five category nodes.
        QCOMPARE(w->findChild<QTreeWidget*>("tvConstr")->topLevelItemCount(), 5);
        QVERIFY(!w->outline().rebuildRequested());
        // The controls are found by object name, so these strings must match the names given in
        // the window's code.
        for (const char* name : {"reCode", "tvConstr", "lbLog"})
            QVERIFY2(w->findChild<QWidget*>(name), name);
        auto* tree = w->findChild<QDockWidget*>("TBObjectTree");
        auto* log = w->findChild<QDockWidget*>("TBlbLog");
        QVERIFY(tree && log);
        QCOMPARE(w->dockWidgetArea(tree), Qt::RightDockWidgetArea);
        QCOMPARE(w->dockWidgetArea(log), Qt::BottomDockWidgetArea);
        for (int i = 0; i < TfrmMain::kStatusPanels; ++i)
            QVERIFY(w->findChild<QLabel*>(QString("StatusPanel%1").arg(i)));
        QCOMPARE(w->findChild<QLabel*>("StatusPanel0")->minimumWidth(), 100);
        // First start: defaults run and are remembered; WIN with the ANSI font in panel 3.
        QCOMPARE(setting("Main", "FirstLaunch"), std::string("1"));
        QCOMPARE(w->width(), 640);
        QCOMPARE(w->height(), 500);
        QCOMPARE(w->statusText(2), QString());  // cleared: the language is not Russian
        QVERIFY(w->statusText(3).endsWith(":11"));
        QVERIFY(prompter.asked.empty());
    }

    void closingStoresGeometryAndTheNextStartRestoresIt()
    {
        {
            // The inner block destroys the first window before the second is built, so the second
            // can get its place from the registry alone.
            auto w = start();
            w->show();
            // The window is moved and resized once it is really on screen, so that it is the
            // geometry of a live window that gets stored.
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->move(33, 44);
            w->resize(700, 520);
            QVERIFY(w->close());
        }
        QCOMPARE(setting("Position", "x"), std::string("33"));
        QCOMPARE(setting("Position", "Width"), std::string("700"));
        auto w = start();
        // The parentheses around WindowRect keep the macro from taking the commas inside the
        // braces as argument separators.
        QCOMPARE(w->windowRect(), (WindowRect{33, 44, 700, 520}));
    }

    void panelAndToolbarVisibilityComeBackWithTheirCheckMarks()
    {
        {
            auto w = start();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            // The panel starts visible, so one toggle hides it.
            w->docks().toggleMessagesPanel();
            // The toolbar is hidden directly and not through its menu action, so the check mark
            // has to follow the toolbar's own visibility.
            w->findChild<QToolBar*>("MainToolbar")->hide();
            QVERIFY(!w->findChild<QAction*>("mShowLog")->isChecked());
            QVERIFY(!w->findChild<QAction*>("mTStandart")->isChecked());
            QVERIFY(w->close());
        }
        // Flags are stored as text, with "-1" for true and "0" for false: the hidden messages
        // panel gives "0" and the visible object tree "-1".
        QCOMPARE(setting("Windows", "Messages"), std::string("0"));
        QCOMPARE(setting("Windows", "ObjectTree"), std::string("-1"));
        auto w = start();
        // A child widget reports isVisible() as true only when its window is shown too. Without
        // show() the check on the messages panel would pass for the wrong reason and the one on
        // the object tree would fail.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(!w->findChild<QDockWidget*>("TBlbLog")->isVisible());
        QVERIFY(w->findChild<QDockWidget*>("TBObjectTree")->isVisible());
        QVERIFY(!w->findChild<QAction*>("mShowLog")->isChecked());
        QVERIFY(w->findChild<QAction*>("mShowStruct")->isChecked());
        QVERIFY(!w->findChild<QAction*>("mTStandart")->isChecked());
    }

    void panelCloseButtonUnchecksItsMenuItem()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Closing the dock widget hides it without deleting it: the toggle below brings the same
        // panel back and checks the menu item again.
        w->findChild<QDockWidget*>("TBObjectTree")->close();
        QVERIFY(!w->findChild<QAction*>("mShowStruct")->isChecked());
        w->docks().toggleObjectTree();
        QVERIFY(w->findChild<QAction*>("mShowStruct")->isChecked());
        QVERIFY(w->findChild<QDockWidget*>("TBObjectTree")->isVisible());
    }

    void maximizedWindowComesBackMaximized()
    {
        {
            auto w = start();
            w->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QVERIFY(w->close());
        }
        // A maximized window is stored as the whole screen, with x 0 and the full screen width,
        // and not as the available area without the desktop's own panels.
        QCOMPARE(setting("Position", "x"), std::string("0"));
        QCOMPARE(setting("Position", "Width"), std::to_string(QGuiApplication::primaryScreen()->geometry().width()));
        auto w = start();
        QVERIFY(w->windowMaximized());
    }

    void closeSequenceObeysEachAnswer()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        typeOver(w->editor(), "mov ax, 1\nret\rnop");

        // One scripted answer for the one question that close() is expected to ask about the
        // modified text.
        prompter.answers = {MsgAnswer::Cancel};
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        // Cancel keeps the window open, yet the settings are already in the registry, so they are
        // stored whatever the answer is.
        QCOMPARE(setting("Main", "DelLog"), std::string("-1"));  // settings stored all the same

        // Yes on the untitled document opens Save As; cancelling it keeps the window.
        prompter.answers = {MsgAnswer::Yes};
        // An empty optional stands for a Save As dialog that the user cancelled.
        prompter.saveNames = {std::nullopt};
        QVERIFY(!w->close());
        // The prompter is not reset within a test, so its counters run on from one close attempt
        // to the next.
        QCOMPARE(prompter.saveDialogs, 1);

        // Yes, and Save As writes the new file with the line ends of new files, LF.
        const std::string path = folder() + "saved.asm";
        prompter.answers = {MsgAnswer::Yes};
        prompter.saveNames = {path};
        QVERIFY(w->close());
        // Binary mode shows the bytes as written. In text mode some platforms would turn CR LF
        // into LF and hide a wrong line end.
        std::ifstream in(path, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), {}};
        QCOMPARE(QString::fromStdString(written), QString("mov ax, 1\nret\nnop"));
    }

    void sigtermRunsTheCloseSequence()
    {
        auto w = start();
        // SIGTERM ends a process by default, so this object has to exist before the first raise.
        TerminationSignal termination;
        connect(&termination, &TerminationSignal::terminationRequested, w.get(), &QWidget::close);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        typeOver(w->editor(), "unsaved");

        // A second request while the question is open neither asks again nor closes.
        prompter.whileAsking = [&] {
            prompter.whileAsking = nullptr;
            w->close();
        };
        prompter.answers = {MsgAnswer::Cancel};
        ::raise(SIGTERM);
        // The request arrives through the event loop after raise has returned, so the check is
        // retried while events are handled.
        QTRY_COMPARE(prompter.asked.size(), std::size_t(1));
        // Lets events that are still queued run, so that a second question would have been counted
        // before the size is compared again.
        QVERIFY(test::PostedEventsHandled());
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QVERIFY(w->isVisible());

        // The same window gets a second signal. This time the answer discards the text, and the
        // window closes.
        prompter.answers = {MsgAnswer::No};
        ::raise(SIGTERM);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(setting("Windows", "Messages"), std::string("-1"));
    }

    void programEndsWhenTheMainWindowClosesWithTheHelpOpen_data()
    {
        // QtTest runs the test of the same name once for each row here, and the column name has to
        // match the one in QFETCH.
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("close box") << false;
        QTest::newRow("SIGTERM") << true;
    }

    void programEndsWhenTheMainWindowClosesWithTheHelpOpen()
    {
        QFETCH(bool, bySignal);
        // Both rows share the folder, and mkpath also succeeds when the directory is already
        // there.
        QDir(dir.path()).mkpath("help");
        // The unnamed stream is closed at the end of the statement, so the page is on disk before
        // the help opens it.
        std::ofstream(folder() + "help/index.html") << "<html><body>Contents</body></html>";
        auto w = start();
        TerminationSignal termination;
        connect(&termination, &TerminationSignal::terminationRequested, w.get(), &QWidget::close);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->help().mHelpClick();
        QWidget* helpWindow = nullptr;  // it has no owner
        // A window without an owner is not a child of the main window, so findChild could not
        // reach it and the application's top-level windows are searched.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmHelp")
                helpWindow = top;
        QVERIFY(helpWindow && helpWindow->isVisible());

        // The application's own loop, as main() runs it; it must end by itself.
        QTimer::singleShot(0, w.get(), [&] {
            // This runs from the event loop, after exec() has begun. Closing the window earlier
            // would leave nothing to end the loop.
            if (bySignal)
                ::raise(SIGTERM);
            else
                w->close();
        });
        // A watchdog: if the loop is still running after 5000 ms it is ended with code 1, so
        // exec() returns 0 when the program ended by itself and a hang becomes a failed
        // comparison.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!w->isVisible());
        // Qt ends the loop when the last visible window closes, so a help window left open would
        // keep the program running.
        QVERIFY(!helpWindow->isVisible());
    }

    void closeWithNoDiscards()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        typeOver(w->editor(), "x");
        // No lets the window close at once, with no Save As dialog for the untitled document.
        prompter.answers = {MsgAnswer::No};
        QVERIFY(w->close());
    }

    // One bad number costs its own default; the recent files, the fonts, the window's place and
    // the compiler schemes still load, and closing stores back what was loaded.
    void aBadSettingCostsOnlyItsDefaultAndNothingElseIsLost()
    {
        // The recent files and compiler schemes are written straight to the registry under this
        // key, beside the Settings branch that SettingsStore uses.
        const std::string root = "Software\\Tellurix\\Veltrano";
        SettingsStore store(registry);
        // Text where a number is expected; the other values written here are valid and must
        // survive.
        store.WriteSetting("Main", "TabStops", "eight");
        // Marks the start as a later one, since a first launch applies defaults and places the
        // window itself.
        store.WriteSetting("Main", "FirstLaunch", "1");
        store.WriteSetting("Font", "WFontSize", "15");
        store.WriteSetting("Position", "x", "33");
        store.WriteSetting("Position", "y", "44");
        store.WriteSetting("Position", "Width", "700");
        store.WriteSetting("Position", "Height", "520");
        registry.createKey(RegRoot::CurrentUser, root + "\\Recent");
        registry.writeText(RegRoot::CurrentUser, root + "\\Recent", "MRU1", "/src/a.asm");
        registry.createKey(RegRoot::CurrentUser, root + "\\Paths\\0");
        registry.writeText(RegRoot::CurrentUser, root + "\\Paths\\0", "S_Name", "NASM");
        registry.writeDword(RegRoot::CurrentUser, root + "\\Paths", "CurrentCompiler", 0);
        {
            auto w = start();
            // One bad value gives one warning, and the text checked below names the value, the
            // setting and its section.
            QCOMPARE(prompter.asked.size(), std::size_t(1));
            QCOMPARE(prompter.asked[0].icon, MsgIcon::Warning);
            QVERIFY2(prompter.asked[0].text.find("'eight' is not a valid integer value (TabStops in Settings\\Main)")
                         != std::string::npos,
                     prompter.asked[0].text.c_str());
            // The default tab width, used in place of the unreadable "eight".
            QCOMPARE(w->editor()->tabWidth(), 3);
            QCOMPARE(w->windowRect(), (WindowRect{33, 44, 700, 520}));
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QVERIFY(w->close());
        }
        // These values are read after the window has closed and stored its settings, so a group
        // that failed to load would show up here as lost or reset.
        QCOMPARE(setting("Font", "WFontSize"), std::string("15"));
        QCOMPARE(setting("Position", "Width"), std::string("700"));
        QCOMPARE(registry.readText(RegRoot::CurrentUser, root + "\\Recent", "MRU1"), std::string("/src/a.asm"));
        QCOMPARE(registry.readDword(RegRoot::CurrentUser, root + "\\Paths", "CurrentCompiler"), 0u);
        QCOMPARE(registry.readText(RegRoot::CurrentUser, root + "\\Paths\\0", "S_Name"), std::string("NASM"));
        // The count has not grown, so closing raised no further message.
        QCOMPARE(prompter.asked.size(), std::size_t(1));
    }

    void aBadSettingWithAnExportStillOpensNoEditor()
    {
        SettingsStore(registry).WriteSetting("Main", "TabStops", "eight");
        auto w = start({"/s", "settings.ini"});
        // The warning about the bad value does not stop the command: the file is still written,
        // and the window asks for the program to end.
        QVERIFY(w->endRequested());
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QVERIFY(QFile::exists(QString::fromStdString(folder() + "settings.ini")));
    }

    // A store that cannot be written is one message in the whole run, and the end of the
    // session (SIGTERM) still ends the program: nothing then waits for an answer.
    void aStoreThatCannotBeWrittenIsOneMessageAndTheSessionStillEnds()
    {
        std::ofstream(folder() + "plain") << "a file where the settings folder should be";
        // A path that runs through a regular file cannot be created by any user, root included,
        // which makes this failure more dependable than one based on permissions.
        FileRegistry unwritable(folder() + "plain/registry.reg");
        // Built directly because start() always passes the in-memory registry.
        auto w = std::make_unique<TfrmMain>(desktop.context(unwritable, prompter, folder()));
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        // rfind with position 0 tests that the text begins with this string.
        QVERIFY(prompter.asked[0].text.rfind("Settings write error. Settings not saved!\r\n", 0) == 0);
        QVERIFY2(prompter.asked[0].text.find("Not a directory") != std::string::npos, prompter.asked[0].text.c_str());
        TerminationSignal termination;
        // Connected to endSession and not to close as in the tests above, because this is the path
        // that must not wait for an answer.
        connect(&termination, &TerminationSignal::terminationRequested, w.get(), &TfrmMain::endSession);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        ::raise(SIGTERM);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(prompter.asked.size(), std::size_t(1));
    }

    void storedSizeLargerThanTheScreenIsFitted()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        SettingsStore store(registry);
        store.WriteSetting("Main", "FirstLaunch", "1");  // not a first start, which places the window itself
        store.WriteSetting("Position", "x", "40");
        store.WriteSetting("Position", "y", "30");
        store.WriteSetting("Position", "Width", "32767");
        store.WriteSetting("Position", "Height", "32767");
        auto w = start();
        // 32767 exceeds the available area in both directions, so the window takes exactly that
        // area and the stored x and y give way.
        QCOMPARE(w->windowRect(), (WindowRect{area.left(), area.top(), area.width(), area.height()}));

        // Off to the right and below: the size stays, the window moves in.
        store.WriteSetting("Position", "x", std::to_string(area.right() - 100));
        store.WriteSetting("Position", "y", std::to_string(area.bottom() - 50));
        store.WriteSetting("Position", "Width", "600");
        store.WriteSetting("Position", "Height", "400");
        // The new window is built, and reads the changed store, before the assignment destroys the
        // old one.
        w = start();
        // QRect::right() is the last column inside the area, so the edge lies at right() + 1. With
        // an area 800 wide from 0, right() is 799: the stored x is 699, a width of 600 would reach
        // 1299, and x is moved back to 800 - 600 = 200.
        QCOMPARE(w->windowRect(), (WindowRect{area.right() + 1 - 600, area.bottom() + 1 - 400, 600, 400}));
    }

    void usageIsShownThenStartUpGoesOn()
    {
        auto w = start({"/?"});
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].caption, std::string("Information"));
        QCOMPARE(prompter.asked[0].icon, MsgIcon::Information);
        QCOMPARE(prompter.asked[0].owner, MsgOwner::Application);
        QVERIFY(prompter.asked[0].text.rfind("Veltrano.exe  [/?]", 0) == 0);
        // Showing the usage text does not end the program, unlike /s and /l.
        QVERIFY(!w->endRequested());
    }

    void exportWritesIntoTheProgramFolderAndEnds()
    {
        // A known value to look for in the exported text.
        SettingsStore(registry).WriteSetting("Main", "Syntax", "Default.hgl");
        auto w = start({"/s", "settings.ini"});
        QVERIFY(w->endRequested());
        // The bare name given after /s is looked up in the program folder, independent of the
        // current directory.
        std::ifstream in(folder() + "settings.ini", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        QVERIFY2(text.find("[Settings\\Main]") != std::string::npos, text.c_str());
        QVERIFY(text.find("Syntax=Default.hgl") != std::string::npos);
    }

    void exportWithoutFileNameReportsAndEnds()
    {
        auto w = start({"/s"});
        QVERIFY(w->endRequested());
        // The absent name is reported once as an error, and the window still asks to end.
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].icon, MsgIcon::Error);
        QVERIFY(QDir(dir.path()).exists());
    }

    // Names after /s and /l stay inside the program folder.
    void exportAndImportRefuseNamesOutsideTheProgramFolder()
    {
        // The program folder is a subfolder here, so "../" leads to a file that is still inside
        // the test's own temporary folder.
        QDir(dir.path()).mkdir("bin");
        const std::string programFolder = folder() + "bin/";
        std::ofstream(folder() + "precious.txt") << "keep";
        for (const char* option : {"/s", "/l"}) {
            // A fresh prompter for each option keeps the expected count at one message per run.
            prompter = ScriptedPrompter{};
            TfrmMain w(desktop.context(registry, prompter, programFolder, {option, "../precious.txt"}));
            QVERIFY(w.endRequested());
            QCOMPARE(prompter.asked.size(), std::size_t(1));
            QVERIFY2(prompter.asked[0].text.find("\"../precious.txt\" leaves it") != std::string::npos,
                     prompter.asked[0].text.c_str());
        }
        // Read after both runs: the refused export has not overwritten the file.
        std::ifstream in(folder() + "precious.txt");
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("keep"));
    }

    void importSaysWhatItLeftOut()
    {
        // The value is longer than the import keeps: of 3000 characters the first 2047 are stored,
        // 953 are dropped, and a warning says so.
        std::ofstream(folder() + "in.ini") << "[Settings\\Font]\r\nWFontName=" << std::string(3000, 'x') << "\r\n";
        auto w = start({"/l", "in.ini"});
        QVERIFY(w->endRequested());
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].icon, MsgIcon::Warning);
        QCOMPARE(setting("Font", "WFontName"), std::string(2047, 'x'));
    }

    void importReadsIntoTheStoreAndEnds()
    {
        // A short valid value, stored as the same text that stands in the file.
        std::ofstream(folder() + "in.ini") << "[Settings\\Font]\r\nWFontSize=14\r\n";
        auto w = start({"/l", "in.ini"});
        QVERIFY(w->endRequested());
        QCOMPARE(setting("Font", "WFontSize"), std::string("14"));
    }

    void namedFileOnTheCommandLineIsOpened()
    {
        const std::string path = folder() + "prog.asm";
        // Binary mode keeps the CR LF as written, and the editor must return the same line end.
        std::ofstream(path, std::ios::binary) << "start:\r\n  ret";
        auto w = start({path});
        QCOMPARE(w->documentFileName(), path);
        QVERIFY(!w->untitled());
        QCOMPARE(w->editor()->text(), QString("start:\r\n  ret"));
        // Loading a file fills the editor but does not count as an edit, so closing would have
        // nothing to ask.
        QVERIFY(!w->documentModified());
        QCOMPARE(w->applicationTitle(), QString("[prog.asm] - Veltrano"));
    }

    void fileOpenedAtStartShowsFromItsFirstLine()
    {
        // Opened while the editor is not laid out yet and has room for less than a line.
        std::string text;
        // Thirty lines give the view something to scroll, so a wrong start position would show.
        for (int i = 1; i <= 30; ++i)
            text += "line" + std::to_string(i) + "\r\n";
        const std::string path = folder() + "long.asm";
        std::ofstream(path, std::ios::binary) << text;
        auto w = start({path});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->editor()->firstVisibleLine(), 0);
    }

    void relativeFileNameOnTheCommandLineBecomesTheFullPath()
    {
        std::ofstream(folder() + "rel.asm") << "x";
        const QString before = QDir::currentPath();
        // A relative name is resolved against the current directory during start-up. The old
        // directory is put back right after, so later tests are not affected.
        QDir::setCurrent(dir.path());
        auto w = start({"rel.asm"});
        QDir::setCurrent(before);
        // The temporary folder may be reached through a symbolic link, while the current directory
        // is reported with links resolved, so the expected path is the canonical one.
        const std::string full = QDir(dir.path()).canonicalPath().toStdString() + "/rel.asm";
        QCOMPARE(w->documentFileName(), full);
        QCOMPARE(w->windowTitle(), QString::fromStdString(full + " - Veltrano v1.0.0"));
    }

    void missingFileOnTheCommandLineLeavesTheEmptyDocument()
    {
        auto w = start({"/c"});
        // The argument is not taken as a document: the window keeps the untitled one and shows no
        // message.
        QVERIFY(w->untitled());
        QCOMPARE(w->findChild<QTreeWidget*>("tvConstr")->topLevelItemCount(), 5);
        // Showing the window asks for another rebuild, done by the next update.
        w->show();
        QVERIFY(w->outline().rebuildRequested());
        QVERIFY(prompter.asked.empty());
    }
};

// Creates the QApplication, then the test object, and runs its private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestTfrmMain)
#include "tst_TfrmMain.moc"
