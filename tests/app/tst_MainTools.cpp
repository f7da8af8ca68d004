// The user's tools in the main window: the entries after "Configure" from the stored table,
// starting one, a tool that cannot start, and the Tools page of Options with OK and Cancel;
// OK of the Edit page reaching the editor, the document and the store.

#include "app/QtDesktop.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"

#include "options/QtHglPage.h"
#include "options/TfrmOptions.h"
#include "platform/FileRegistry.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace vt;
using vt::test::ScriptedPrompter;

namespace {

// Writes one tool as it would lie in the user's store. The number becomes the name of the key
// under "Tools", so "10" gives Tools\10. It has to be called before start(), because the window
// reads the tools when it is shown.
void storeTool(Registry& registry, const std::string& number, const std::string& name, const std::string& path,
               const std::string& param)
{
    const std::string key = SettingsStore::keyPath("Tools\\" + number);
    registry.createKey(RegRoot::CurrentUser, key);
    registry.writeText(RegRoot::CurrentUser, key, "T_Name", name);
    registry.writeText(RegRoot::CurrentUser, key, "T_Path", path);
    registry.writeText(RegRoot::CurrentUser, key, "T_Param", param);
}

// The captions and visibility of the entries after "Configure" and the separator below it.
QStringList toolEntries(QMenu* menu)
{
    // Tool entries are told from the rest of the menu by their "toolPosition" property. Other
    // actions return an invalid QVariant for it and are passed over. A hidden entry stays in the
    // list, so a tool with an empty title gives just "(hidden)".
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->property("toolPosition").isValid())
            out << (a->isVisible() ? "" : "(hidden)") + a->text();
    return out;
}

// Runs `inside` on the Options dialog once it is shown; it is closed afterwards in any case.
void whenOptionsOpen(std::function<void(TfrmOptions&)> inside)
{
    // Must be called before the action that opens the dialog: trigger() blocks until the dialog is
    // closed, so the timer has to be running already and fires inside the dialog's own event loop.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, inside] {
        auto* dialog = qobject_cast<TfrmOptions*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before `inside` runs, since that may enter another event loop in which a further
        // tick would run it a second time. The timer is in the middle of its own signal here, so
        // it goes by deleteLater() and not by delete.
        timer->stop();
        timer->deleteLater();
        inside(*dialog);
        // A failed QCOMPARE returns from `inside` alone and leaves the dialog open. Cancelling it
        // lets the blocked trigger() return, so the test ends with its failure instead of hanging.
        if (dialog->isVisible())
            dialog->btnCancelClick();
    });
    timer->start(5);
}

} // namespace

// Each test fills the store, opens a main window on it, drives menu and dialog by object name and
// then compares the menu, the store and the questions asked. The store and the prompter are shared
// and emptied by init(), but the temporary folder is not, so tests that create files in it use
// different names.
class TestMainTools : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MemoryRegistry registry;
    // Takes the place of the message boxes: a test lines up replies in `answers` and reads from
    // `asked` what the program wanted to tell or ask.
    ScriptedPrompter prompter;
    QtDesktop desktop;

    std::unique_ptr<TfrmMain> start()
    {
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, dir.path().toStdString() + "/"));
        // The tools are read when the window is shown.
        w->show();
        // qFatal and not QVERIFY: the macro leaves by a plain return, which does not compile in a
        // function that returns a value.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("main window not shown");
        return w;
    }
    QMenu* toolsMenu(TfrmMain& w) { return w.findChild<QMenu*>("mAdditional"); }

public:
    // QTEST_MAIN makes the application first and this object second, so the style is set on an
    // existing application and before the first window.
    TestMainTools() { SetApplicationStyle(); }

private slots:
    // Qt Test calls this before each test function. Without it, tools stored by one test would
    // show up in the next one's menu, and unused answers would reply to its questions.
    void init()
    {
        registry.clear();
        prompter = ScriptedPrompter{};
    }

    void storedToolsStandAfterConfigureInOrderAndAnEmptyTitleIsHidden()
    {
        // Gaps in the numbers close up; the order is numeric, not textual.
        storeTool(registry, "10", "Last", "/bin/true", "");
        // Stored out of order as 10, 2, 0. Read as numbers they come out 0, 2, 10; read as text,
        // "10" would stand before "2" and "Last" would come ahead of the hidden entry.
        storeTool(registry, "2", "", "/bin/true", "");
        storeTool(registry, "0", "Hex & view", "/bin/true", "");
        auto w = start();
        QMenu* menu = toolsMenu(*w);
        // A single "&" in an action's text marks the shortcut letter, so the title's own one has
        // to be doubled to be seen. The list is in parentheses because the macro would otherwise
        // split it at its commas.
        QCOMPARE(toolEntries(menu), (QStringList{"Hex && view", "(hidden)", "Last"}));
        const QList<QAction*> actions = menu->actions();
        // indexOf gives -1 for an action that is not in the menu, so this is checked before it is
        // used to reach the neighbours: the separator at +1 and the first tool at +2.
        const qsizetype configure = actions.indexOf(w->findChild<QAction*>("mToolsConfig"));
        QVERIFY(configure >= 0);
        QVERIFY(actions.at(configure + 1)->isSeparator());
        QCOMPARE(actions.at(configure + 2)->text(), QString("Hex && view"));
    }

    // All 256 tools can be reached: the menu fits the screen and scrolls to each entry, and
    // the last one starts from the keyboard.
    void aFullToolsMenuScrollsToEveryEntry()
    {
        const QString out = dir.filePath("last-ran");
        for (int i = 0; i < 255; ++i)
            storeTool(registry, std::to_string(i), "Tool " + std::to_string(i), "/bin/true", "");
        // Only this last tool leaves a trace: touch creates the file, which proves that entry 255
        // itself was started.
        storeTool(registry, "255", "Tool 255", "/usr/bin/touch", out.toStdString());
        auto w = start();
        QMenu* menu = toolsMenu(*w);
        QCOMPARE(toolEntries(menu).size(), 256);
        const QRect screen = w->screen()->availableGeometry();
        // popup() returns at once, unlike exec(), so the test can go on and send keys to the open
        // menu.
        menu->popup(screen.topLeft());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY2(menu->width() <= screen.width() && menu->height() <= screen.height(),
                 qPrintable(QString("%1 x %2").arg(menu->width()).arg(menu->height())));
        int reached = 0;
        // The menu holds other entries besides the 256 tools, so more key presses are allowed than
        // there are tools. The limit of 300 ends the loop if the selection gets stuck, and the
        // count below then fails.
        for (int key = 0; key < 300 && reached < 256; ++key) {
            QTest::keyClick(menu, Qt::Key_Down);
            QAction* active = menu->activeAction();
            QVERIFY(active);
            // The active entry has to lie inside the menu's own area, which holds only if the menu
            // scrolled along with the selection.
            QVERIFY2(menu->rect().contains(menu->actionGeometry(active)), qPrintable(active->text()));
            // `reached` is both the count and the number expected next, so a tool that is skipped
            // or out of order fails here at once.
            if (active->property("toolPosition").isValid())
                QCOMPARE(active->text(), QString("Tool %1").arg(reached++));
        }
        QCOMPARE(reached, 256);
        // The loop stopped on the key press that made "Tool 255" active, so Return starts that
        // one.
        QTest::keyClick(menu, Qt::Key_Return);
        // The tool runs as a process of its own and may create the file a little later, hence the
        // wait.
        QTRY_VERIFY(QFile::exists(out));
    }

    void aToolEntryStartsItsProgramAndAFailureIsReported()
    {
        const QString out = dir.filePath("ran");
        storeTool(registry, "0", "Touch", "/usr/bin/touch", out.toStdString());
        storeTool(registry, "1", "Gone", dir.filePath("no such tool").toStdString(), "");
        // The program exists, so the open quote in the parameters is the one reason for this tool
        // not to start.
        storeTool(registry, "2", "Quote", "/bin/true", "'open");
        auto w = start();
        w->findChild<QAction*>("mTool0")->trigger();
        QTRY_VERIFY(QFile::exists(out));
        // A tool that starts says nothing. Checked before the two failures, so that the count of 2
        // below belongs to them alone.
        QVERIFY(prompter.asked.empty());

        w->findChild<QAction*>("mTool1")->trigger();
        w->findChild<QAction*>("mTool2")->trigger();
        QCOMPARE(prompter.asked.size(), std::size_t(2));
        QCOMPARE(prompter.asked[0].text,
                 std::string("The tool \"Gone\" could not be started: No such file or directory."));
        QCOMPARE(prompter.asked[0].icon, MsgIcon::Error);
        QCOMPARE(prompter.asked[1].text,
                 std::string("The tool \"Quote\" was not started: a quote in its parameters is not closed."));
    }

    void configureOpensTheToolsPageAndOkStoresAndRebuildsTheMenu()
    {
        storeTool(registry, "0", "A", "/bin/true", "");
        storeTool(registry, "1", "B", "/bin/true", "");
        storeTool(registry, "2", "C", "/bin/true", "");
        auto w = start();
        prompter.answers = {MsgAnswer::Yes};  // "Are you sure?"
        // If the dialog never came up, the checks inside the lambda would not run and could not
        // fail. This flag makes that case visible.
        bool opened = false;
        whenOptionsOpen([&](TfrmOptions& d) {
            opened = true;
            QCOMPARE(d.pages()->currentWidget()->objectName(), QString("tsTools"));
            auto* list = d.findChild<QListWidget*>("lbTools");
            list->setCurrentRow(1);
            d.findChild<QPushButton*>("btnToolDelete")->click();
            d.btnOKClick();
        });
        // Returns after the dialog has closed, so what follows sees the result of OK.
        w->findChild<QAction*>("mToolsConfig")->trigger();
        QVERIFY(opened);
        QCOMPARE(toolEntries(toolsMenu(*w)), (QStringList{"A", "C"}));
        // With B gone, C moves from number 2 to number 1. Its old key has to be removed as well,
        // or the next start would list C twice.
        QCOMPARE(registry.readText(RegRoot::CurrentUser, SettingsStore::keyPath("Tools\\1"), "T_Name"),
                 std::string("C"));
        QVERIFY(!registry.keyExists(RegRoot::CurrentUser, SettingsStore::keyPath("Tools\\2")));
    }

    void cancelPutsTheToolsBackAndLeavesMenuAndStoreAlone()
    {
        storeTool(registry, "0", "A", "/bin/true", "");
        storeTool(registry, "1", "B", "/bin/true", "");
        auto w = start();
        // A copy, not a reference: the window's own table changes while the dialog is open, and
        // the comparison after Cancel needs the state from before.
        const ToolTable before = w->tools();
        prompter.answers = {MsgAnswer::Yes};
        whenOptionsOpen([&](TfrmOptions& d) {
            d.findChild<QListWidget*>("lbTools")->setCurrentRow(0);
            d.findChild<QPushButton*>("btnToolDelete")->click();
            QCOMPARE(w->tools().count(), 1);  // edited in place until Cancel
            // The key is pressed in the list and not on the Cancel button, so it has to travel up
            // from the list to the dialog.
            QTest::keyClick(d.findChild<QListWidget*>("lbTools"), Qt::Key_Escape);
        });
        w->findChild<QAction*>("mToolsConfig")->trigger();
        QVERIFY(w->tools() == before);
        QCOMPARE(toolEntries(toolsMenu(*w)), (QStringList{"A", "B"}));
        QCOMPARE(registry.readText(RegRoot::CurrentUser, SettingsStore::keyPath("Tools\\0"), "T_Name"),
                 std::string("A"));
    }

    void aSchemeThatCannotBeWrittenIsReportedAndOkGoesOn()
    {
        storeTool(registry, "0", "A", "/bin/true", "");
        auto w = start();
        prompter.answers = {MsgAnswer::Yes};
        whenOptionsOpen([&](TfrmOptions& d) {
            auto* hgl = d.findChild<QtHglPage*>("tsHgl");
            // Answers the question for the new scheme's name without a further dialog. The "../"
            // would lead out of the folder the scheme belongs in.
            hgl->setNameAsker([] { return std::optional<std::string>("../evil"); });
            d.findChild<QPushButton*>("btnNew")->click();
            d.findChild<QListWidget*>("lbTools")->setCurrentRow(0);
            d.findChild<QPushButton*>("btnToolDelete")->click();
            // OK has several things to store, and the failing scheme must not stop the rest: the
            // deleted tool has to leave the store and the menu, and the tab setting has to be
            // written. The store began empty, so finding a value there proves the write.
            d.btnOKClick();
        });
        w->findChild<QAction*>("mToolsConfig")->trigger();
        // One message names the file; the tools after it were still stored.
        QCOMPARE(prompter.asked.size(), std::size_t(2));  // "Are you sure?", then the failure
        QVERIFY(prompter.asked[1].text.find("evil.hgl") != std::string::npos);
        QCOMPARE(prompter.asked[1].icon, MsgIcon::Error);
        QVERIFY(!QFile::exists(dir.filePath("evil.hgl")));
        QVERIFY(!registry.keyExists(RegRoot::CurrentUser, SettingsStore::keyPath("Tools\\0")));
        QVERIFY(toolEntries(toolsMenu(*w)).isEmpty());
        // The tabs and edge, after the scheme step, were stored too.
        QCOMPARE(SettingsStore(registry).ReadSetting("Main", "TabStops"), std::string("3"));
    }

    void okOfTheEditPageReachesTheEditorTheDocumentAndTheStore()
    {
        auto w = start();
        whenOptionsOpen([&](TfrmOptions& d) {
            // 80 comes from the program, since init() left the store empty.
            QCOMPARE(d.findChild<QSpinBox*>("seEdgePosition")->value(), 80);
            d.findChild<QSpinBox*>("seEdgePosition")->setValue(120);
            d.findChild<QSpinBox*>("seTab")->setValue(8);
            d.findChild<QRadioButton*>("rbVertical")->click();
            // A new store keeps a file's line ends and gives new files LF.
            QVERIFY(d.findChild<QCheckBox*>("cbKeepLineEnds")->isChecked());
            d.findChild<QCheckBox*>("cbKeepLineEnds")->click();
            d.findChild<QComboBox*>("cbNewLineEnds")->setCurrentIndex(1);
            d.btnOKClick();
        });
        QCOMPARE(w->statusText(TfrmMain::kLineEndsPanel), QString("LF"));
        w->findChild<QAction*>("mpOptions")->trigger();
        // A second reader on the same registry, so the values below are what was really written
        // and not what the window remembers.
        SettingsStore store(registry);
        QCOMPARE(store.ReadSetting("Main", "EdgePosition"), std::string("120"));
        QCOMPARE(store.ReadSetting("Main", "TabStops"), std::string("8"));
        QCOMPARE(store.ReadSetting("Selection", "Mode"), std::string("smColumn"));
        QCOMPARE(store.ReadSetting("Main", "KeepLineEnds"), std::string("0"));
        QCOMPARE(store.ReadSetting("Main", "NewLineEnds"), std::string("CRLF"));
        QCOMPARE(w->editor()->tabWidth(), 8);
        QVERIFY(!w->document().keepLineEnds());
        // The editor's new lines and the status bar follow at once.
        QCOMPARE(w->editor()->lineBreak(), LineEnds::CrLf);
        QCOMPARE(w->statusText(TfrmMain::kLineEndsPanel), QString("CR LF"));

        // The next opening shows what OK took; "Show" cleared stores no edge.
        bool checked = false;
        // What the dialog shows is gathered into one flag and checked after it has closed. The
        // flag starts as false, so a dialog that never opened fails too.
        whenOptionsOpen([&](TfrmOptions& d) {
            checked = d.findChild<QRadioButton*>("rbVertical")->isChecked()
                      && !d.findChild<QCheckBox*>("cbKeepLineEnds")->isChecked()
                      && d.findChild<QComboBox*>("cbNewLineEnds")->currentIndex() == 1
                      && d.findChild<QSpinBox*>("seEdgePosition")->value() == 120;
            // The spin box still holds 120, but with the edge switched off OK has to store 0.
            d.findChild<QCheckBox*>("cbEdgeEnable")->click();
            d.btnOKClick();
        });
        w->findChild<QAction*>("mpOptions")->trigger();
        QVERIFY(checked);
        QCOMPARE(store.ReadSetting("Main", "EdgePosition"), std::string("0"));

        // Cancel takes nothing.
        whenOptionsOpen([&](TfrmOptions& d) {
            // This would switch keeping back on. The document and the store must both still have
            // it off after Cancel.
            d.findChild<QCheckBox*>("cbKeepLineEnds")->click();
            d.btnCancelClick();
        });
        w->findChild<QAction*>("mpOptions")->trigger();
        QVERIFY(!w->document().keepLineEnds());
        QCOMPARE(store.ReadSetting("Main", "KeepLineEnds"), std::string("0"));
    }

    // A store on a full disk: OK's store steps and its settings save all fail, and the user
    // hears of it once in the run, however often OK is pressed.
    void aFullDiskUnderTheStoreIsOneMessageInTheRun()
    {
        // Declared before the window, so it is destroyed after it. The window is built here by
        // hand because start() always uses the registry in memory.
        FileRegistry store(dir.filePath("registry.reg").toStdString());
        auto w = std::make_unique<TfrmMain>(desktop.context(store, prompter, dir.path().toStdString() + "/"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(prompter.asked.empty());
        // Set up after the window is open, so that opening it reports nothing. From here on writes
        // past the limit fail with EFBIG, whose system text the message has to contain.
        vt::test::FileSizeLimit full(16);
        for (int ok = 0; ok < 2; ++ok) {
            whenOptionsOpen([&](TfrmOptions& d) { d.btnOKClick(); });
            w->findChild<QAction*>("mpOptions")->trigger();
        }
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        // rfind with position 0 can match at the very start only, which makes this a "starts with"
        // test.
        QVERIFY(prompter.asked[0].text.rfind("Settings write error. Settings not saved!", 0) == 0);
        QVERIFY2(prompter.asked[0].text.find(std::strerror(EFBIG)) != std::string::npos, prompter.asked[0].text.c_str());
    }
};

QTEST_MAIN(TestMainTools)
#include "tst_MainTools.moc"
