// The main window's menus, toolbar, status bar, bookmarks, window and help commands, and the
// document commands through the real editor, offscreen.

#include "app/QtDocumentCommands.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtBookmarks.h"
#include "document/QtCodeEditor.h"
#include "document/TfrmMasks.h"
#include "platform/MemoryRegistry.h"
#include "ui/QtHelpWindow.h"
#include "platform/qt/QtText.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/PostedEvents.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownText.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolTip>
#include <QToolButton>
#include <QtTest>

#include <map>

#include <fstream>

#include <sys/resource.h>

using namespace vt;
using vt::test::ScriptedPrompter;
using vt::test::FakeHelp;
using vt::test::FakeLocks;
using vt::test::FakeShell;

namespace {

// A menu as lines "caption|shortcut", "-" for a separator.
QStringList shape(const QList<QAction*>& actions)
{
    // The result is one string per action, in menu order, so one comparison against a list checks
    // captions, keys, separators and their order together. Visibility isn't looked at: a hidden
    // item has its line too. An action without a key ends in a bare "|", as in "Recent|".
    QStringList lines;
    // Separators are tested first because they are plain QActions as well and would otherwise come
    // out as "|". A QWidgetAction is shown by its object name in brackets, which keeps it apart
    // from a caption.
    for (QAction* a : actions) {
        if (a->isSeparator())
            lines << "-";
        else if (qobject_cast<QWidgetAction*>(a))
            lines << "[" + a->objectName() + "]";
        else
            lines << a->text() + "|" + a->shortcut().toString(QKeySequence::PortableText);
    }
    return lines;
}

// While it lives, the process may map at most `more` bytes beyond what it maps now, so that
// a large allocation fails as it would on a machine out of memory.
class AddressSpaceLimit {
public:
    // The limit is counted from what is mapped at this moment, so whatever the test needs
    // beforehand (the window, its files) has to exist before the object is made.
    explicit AddressSpaceLimit(std::size_t more)
    {
        ::getrlimit(RLIMIT_AS, &saved_);
        // Linux gives the mapped size as a line such as "VmSize:   204800 kB". The label is 7
        // characters long; stoul skips the blanks after it and stops at the unit, giving 204800.
        std::ifstream status("/proc/self/status");
        std::string line;
        std::size_t mappedKb = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                mappedKb = std::stoul(line.substr(7));
        // Starting from a copy of the old limits changes the soft limit alone. An unprivileged
        // process may raise its soft limit again up to the hard one, but it could not undo a
        // lowered hard limit.
        rlimit limited = saved_;
        // The size read is in kilobytes and the limit in bytes. With 204800 kB mapped and 64 MB
        // more allowed, the limit is 209715200 + 67108864 = 276824064 bytes.
        limited.rlim_cur = mappedKb * 1024 + more;
        ::setrlimit(RLIMIT_AS, &limited);
    }
    // The end of the scope lifts the limit, also when a failed check returns early from the test,
    // so later tests don't run short of memory.
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
    // A copy would restore the old limit in its own destructor, while the first object still
    // counts on the lowered one.
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    // Both limits as they were before the constructor lowered the soft one; the destructor writes
    // them back unchanged.
    rlimit saved_{};
};

} // namespace

// Each test builds its own main window over the shared fakes, drives it through actions, keys or
// direct calls, and then reads the window, the files or what the fakes recorded. The fakes outlive
// the windows and init() resets them, so a test sets its scripted answers, files and registry
// contents itself. What the window reads while it is built, such as saved schemes, must be in
// place before start().
class TestMainCommands : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    ScriptedPrompter prompter;
    // The three references below name parts of this object. Members are initialised in the order
    // of declaration, so it has to stay above them.
    test::FakeDesktop desktop;
    FakeLocks& locks = desktop.locks;
    FakeHelp& help = desktop.help;
    FakeShell& shell = desktop.shell;

    // The path ends in a slash, and callers append names to it directly: folder() + "a.asm".
    std::string folder() const { return temp.path().string() + "/"; }
    std::unique_ptr<TfrmMain> start(std::vector<std::string> args = {})
    {
        // The window works with the fixture's own registry and prompter, not with copies: tests
        // script answers after the window exists and read the recorded questions from the same
        // object. The arguments stand for the command line, where a path opens that file at the
        // start.
        return std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder(), std::move(args)));
    }
    template <class T> static T* child(TfrmMain& w, const char* name)
    {
        // The search goes through all descendants, by type and name. A missing control ends the
        // whole run with its name, because the QVERIFY macros can't be used in a function that
        // returns a value; callers may therefore use the result without a null check.
        T* found = w.findChild<T*>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // The tooltip the pointer resting on a control shows.
    static QString hoverTip(QWidget& control)
    {
        // A tip left over from another control is dismissed first, so that it isn't read as the
        // answer for this one.
        QToolTip::hideText();
        const QPoint at = control.rect().center();
        // The event carries the same point twice, in the control's coordinates and on the screen.
        // sendEvent delivers it at once and doesn't take ownership, so it may live on the stack.
        QHelpEvent hover(QEvent::ToolTip, at, control.mapToGlobal(at));
        QApplication::sendEvent(&control, &hover);
        const QString shown = test::ShownToolTip();
        QToolTip::hideText();
        return shown;
    }

private slots:
    // Qt Test calls this slot before each test function.
    void init()
    {
        registry.clear();
        // Assigning a fresh prompter drops the scripted answers and the recorded questions while
        // the object, and with it any reference to it, stays the same.
        prompter = ScriptedPrompter{};
        locks.state = {};
        help.pages.clear();
        shell.urls.clear();
        // The first part of the help test needs the help folder to be absent, whichever tests ran
        // before. Other files in the temporary folder stay, so tests write the ones they depend on
        // themselves.
        std::filesystem::remove_all(temp.path() / "help");
    }

    void menusHaveEveryItemCaptionShortcutAndSeparator()
    {
        auto w = start();
        QStringList titles;
        for (QAction* a : w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Run", "&Settings", "&Tools", "&Window", "&?"}));

        // Each row pairs a menu's object name with the lines shape() must give for it. The entries
        // of the context menu pmCode have no key: the key belongs to the main menu's twin, and
        // noTwoCommandsShareAKey() would fail if both had it.
        const std::vector<std::pair<const char*, QStringList>> menus = {
            {"mFile", {"New|Ctrl+N", "Mask|Alt+N", "-", "Open|Ctrl+O", "Recent|", "-", "Save|Ctrl+S", "Save As...|", "-",
                       "Exit|"}},
            {"mEdit", {"Undo|Ctrl+Z", "Redo|Ctrl+Alt+Z", "-", "Cut|Ctrl+X", "Copy|Ctrl+C", "Paste|Ctrl+V",
                       "Delete|Ctrl+Del", "-", "Select All|Ctrl+A", "-", "Find|Ctrl+F", "Find Next...|F3", "Find Previous|Shift+F3", "-",
                       "Replace|Ctrl+H", "-", "Go to Line...|Ctrl+G", "-", "Roll|", "UnRoll|", "-", "Collapse|Ctrl+\\",
                       "Uncollapse|Ctrl+Num+/", "-", "View as UTF-8|Ctrl+U", "Enter in ANSI (Win)|Ctrl+W",
                       "Enter in ASCII (Dos)|Ctrl+D", "-", "Encode To..|"}},
            {"mEncoding", {"ANSI|", "ASCII|", "UTF-8|"}},
            {"mView", {"Messages|", "Object TreeView|", "Listing|", "-", "ToolBars|"}},
            {"mToolbar", {"Standart|"}},
            {"mRun", {"Run|Alt+F9", "Build|F9", "-", "Debug|F8", "Run in Window|Ctrl+F9", "Debug in Window|Ctrl+F8", "Toggle Breakpoint|F5",
                      "Continue|F6", "Step Into|F7", "Step Over|Shift+F7", "Step Out|Shift+F8", "Step Instruction|Alt+F7",
                      "Next Instruction|Alt+Shift+F7", "Run to Caret|Shift+F6", "Stop|Ctrl+F6", "-",
                      "Next Message|F4", "Previous Message|Shift+F4", "-", "Reset|Shift+F10"}},
            {"mOptions", {"Options|Ctrl+P", "-", "Language|"}},
            {"mAdditional", {"Code Table|Alt+T", "Num. systems|Alt+S", "Scan Codes|Alt+C", "-", "Configure|", "-"}},
            {"mWindow", {"Max <-> Min|Alt+Return", "-", "Defaults|Ctrl+Alt+D"}},
            {"N23", {"Help|F1", "What's New?|", "-", "Support|", "About|"}},
            {"pmCode", {"Undo|", "Redo|", "-", "Cut|", "Copy|", "Paste|", "-", "Select All|", "-", "Collapse|",
                        "Uncollapse|", "-", "Roll|", "RollUp|", "-", "Toogle Bookmarks|", "Goto Bookmarks|", "-",
                        "Settings|"}},
            {"pmLog", {"Clear Messages List|", "-", "Copy Line to Buffer|", "Copy All|"}},
        };
        for (const auto& [name, expected] : menus)
            QCOMPARE(shape(child<QMenu>(*w, name)->actions()), expected);

        // Hidden or disabled as their features require.
        QVERIFY(!child<QAction>(*w, "mDestroyApp")->isVisible());
        // Without a compiler scheme only the menu's Build is enabled (and does nothing).
        for (const char* name : {"mRunCompile", "mDebug", "tbBuild", "tbRun", "mRunInWindow", "mDebugInWindow", "mDebugContinue",
                                 "mDebugStepInto", "mDebugStepOver", "mDebugRunToCaret", "mDebugStop"})
            QVERIFY2(!child<QAction>(*w, name)->isEnabled(), name);
        QVERIFY(child<QAction>(*w, "mBuild")->isEnabled());
        // These items are in the table above although they are hidden, since shape() lists actions
        // whether they are visible or not.
        for (const char* name : {"mEnterWin", "mEnterDos", "mEncodingItem"})
            QVERIFY2(!child<QAction>(*w, name)->isVisible(), name);
        // The registry is empty after init(), so there are no recent files to list;
        // recentListFillsTheMenuAndTheOpenDropDown() checks that the item appears once files have
        // been opened.
        QVERIFY(!child<QAction>(*w, "mRecentItem")->isVisible());
    }

    void toolbarIsInOrderWithSeparatorsBetween()
    {
        auto w = start();
        QStringList names;
        for (QAction* a : child<QToolBar>(*w, "MainToolbar")->actions()) {
            // The Open button and the scheme selector are known by the name of their widget, the
            // other entries by the name of their action. Hence the widget is looked up for each
            // action before a name is chosen.
            QWidget* widget = child<QToolBar>(*w, "MainToolbar")->widgetForAction(a);
            names << (a->isSeparator() ? QString("-") : qobject_cast<QToolButton*>(widget) && widget->objectName() == "tbOpen" ? QString("tbOpen")
                      : qobject_cast<QComboBox*>(widget) ? widget->objectName() : a->objectName());
        }
        QCOMPARE(names, QStringList({"tbNew", "-", "tbOpen", "-", "tbSave", "-", "tbFind", "-", "cbCurrentScheme", "-",
                                     "tbBuild", "-", "tbRun", "-", "tbHelp"}));
        QCOMPARE(child<QComboBox>(*w, "cbCurrentScheme")->width(), 200);
    }

    void toolbarShowsEveryButtonAtTheDefaultSize()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), QSize(640, 500));
        auto* bar = child<QToolBar>(*w, "MainToolbar");
        // Nothing waits behind the overflow arrow.
        auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        // QToolBar makes this button itself, under Qt's internal name. It may be missing
        // altogether, which is as good as hidden here.
        QVERIFY(!more || !more->isVisible());
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            QWidget* button = bar->widgetForAction(a);
            QVERIFY2(button && button->isVisible(), qPrintable(a->objectName()));
            // A button's geometry is relative to the toolbar, its parent, so it can be held
            // against the toolbar's own rectangle. A button cut off at the right edge would still
            // count as visible and is caught only here.
            QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(a->objectName()));
        }
        // Pictures only; the tooltips are the captions with the keys of the menu twins, as
        // the pointer over the button shows them.
        for (const auto& [name, tip] : {std::pair{"tbNew", "New (Ctrl+N)"}, {"tbOpen", "Open (Ctrl+O)"},
                                        {"tbSave", "Save (Ctrl+S)"}, {"tbFind", "Find (Ctrl+F)"},
                                        {"tbBuild", "Compile (F9)"}, {"tbRun", "Run (Alt+F9)"},
                                        {"tbHelp", "Help (F1)"}, {"cbCurrentScheme", "Compiler scheme"}}) {
            // A name may belong to an action, whose button the toolbar then supplies, or directly
            // to a widget in the toolbar such as the scheme selector.
            auto* a = w->findChild<QAction*>(name);
            auto* button = a ? bar->widgetForAction(a) : w->findChild<QWidget*>(name);
            QVERIFY2(button, name);
            // The scheme selector is a combo box, so the cast gives null and only its tooltip is
            // checked.
            if (auto* tool = qobject_cast<QToolButton*>(button))
                QCOMPARE(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QCOMPARE(hoverTip(*button), QString(tip));
        }
    }

    // The key in a tooltip is the menu twin's, also after it changes.
    void toolbarTooltipsFollowTheKeysOfTheirCommands()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* bar = child<QToolBar>(*w, "MainToolbar");
        // The caption stays that of the toolbar button ("Compile") and only the key in brackets
        // follows the menu item.
        child<QAction>(*w, "mBuild")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
        // Without a key the brackets go too: "Open (Ctrl+O)" becomes "Open".
        child<QAction>(*w, "mOpen")->setShortcut(QKeySequence());
        QCOMPARE(hoverTip(*bar->widgetForAction(child<QAction>(*w, "tbBuild"))), QString("Compile (Ctrl+B)"));
        QCOMPARE(hoverTip(*child<QWidget>(*w, "tbOpen")), QString("Open"));
    }

    void statusPanelsFollowCaretLocksModeAndModified()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->statusText(0), QString("Row:  1   Col:  1"));
        QCOMPARE(w->statusText(1), QString("Col:  1"));
        QCOMPARE(w->statusText(5), QString("Caps"));
        QCOMPARE(w->statusText(7), QString("Ins"));
        QCOMPARE(w->statusText(8), QString());
        // The Caps panel keeps its text at all times; whether the key is on shows in the panel
        // being enabled.
        QVERIFY(!w->statusPanel(5)->isEnabled());

        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        QTest::keyClicks(editor, "mov ax, bx");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "ret");
        // Only the first of the two states is set, so panel 5 must become enabled while panel 6
        // stays disabled.
        locks.state = {true, false};
        // The 80 ms refresh picks up what changed outside the editor's keys.
        QTRY_VERIFY_WITH_TIMEOUT(w->statusPanel(5)->isEnabled(), 500);
        QCOMPARE(w->statusText(0), QString("Row:  4   Col:  2"));
        QCOMPARE(w->statusText(1), QString("Col:  2"));
        QCOMPARE(w->statusText(8), QString("[*]"));
        QVERIFY(!w->statusPanel(6)->isEnabled());

        // Insert switches the editor to overwriting, and panel 7 goes from "Ins" to "Rep".
        QTest::keyClick(editor, Qt::Key_Insert);
        QTRY_COMPARE_WITH_TIMEOUT(w->statusText(7), QString("Rep"), 500);

        // The document has no file name yet, so saving asks for one and the prompter hands over
        // this path. After the save the "[*]" mark must disappear.
        prompter.saveNames = {folder() + "status.asm"};
        w->document().File_Save();
        QTRY_COMPARE_WITH_TIMEOUT(w->statusText(8), QString(), 500);
    }

    void bookmarksToggleWithTheirCheckMarksAndGoto()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument("one\r\ntwo\r\nthree\r\n");
        editor->setCursorPosition(1, 2);
        QAction* toggle3 = child<QAction>(*w, "mpToggle3");
        toggle3->trigger();
        QVERIFY(toggle3->isChecked());
        QVERIFY(w->bookmarks().has(3));
        // onLine() takes a line counted from 0 and returns a bit set, with bit n for bookmark n.
        // Bookmark 3 alone gives 1 << 3 = 8.
        QCOMPARE(w->bookmarks().onLine(1), 1u << 3);

        // The caret moves away first; otherwise the jump would pass without doing anything.
        editor->setCursorPosition(0, 0);
        child<QAction>(*w, "mpGoto3")->trigger();
        QCOMPARE(editor->caretLine(), 2);
        QCOMPARE(editor->caretColumn(), 3);
        // An unset bookmark does nothing.
        child<QAction>(*w, "mpGoto5")->trigger();
        QCOMPARE(editor->caretLine(), 2);

        // The caret still stands on the bookmark's line after the jump, so this second toggle
        // removes the bookmark.
        toggle3->trigger();
        QVERIFY(!toggle3->isChecked());
        QVERIFY(!w->bookmarks().has(3));
        QCOMPARE(w->bookmarks().onLine(1), 0u);
    }

    void bookmarkKeysToggleAndGoWithTheCheckMarks()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Qt matches a window's shortcuts only while that window is active, so the key presses
        // below depend on this.
        QApplication::setActiveWindow(w.get());
        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        editor->replaceDocument("one\r\ntwo\r\nthree\r\n");
        editor->setCursorPosition(2, 1);
        QTest::keyClick(editor, Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w->bookmarks().has(7));
        QVERIFY(child<QAction>(*w, "mpToggle7")->isChecked());
        editor->setCursorPosition(0, 0);
        QTest::keyClick(editor, Qt::Key_7, Qt::ControlModifier);
        QCOMPARE(editor->caretLine(), 3);
        QCOMPARE(editor->caretColumn(), 2);
        // The keys reach no text, and the second toggle takes the bookmark and its mark away.
        QTest::keyClick(editor, Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!w->bookmarks().has(7));
        QVERIFY(!child<QAction>(*w, "mpToggle7")->isChecked());
        QCOMPARE(editor->documentText(), std::string("one\r\ntwo\r\nthree\r\n"));
        // The lowest and the highest bookmark stand for the range of keys, Ctrl+Shift with the
        // digit to toggle and Ctrl with the digit to go.
        QCOMPARE(child<QAction>(*w, "mpToggle0")->shortcut(), QKeySequence("Ctrl+Shift+0"));
        QCOMPARE(child<QAction>(*w, "mpGoto9")->shortcut(), QKeySequence("Ctrl+9"));
    }

    void noTwoCommandsShareAKey()
    {
        auto w = start();
        std::map<QString, QString> owners;
        // Menus and toolbar are searched together, since a key shared between them would be just
        // as ambiguous. Qt then reports an ambiguous shortcut and triggers neither action.
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a->shortcut().isEmpty() || a->objectName().isEmpty())
                continue;
            const QString key = a->shortcut().toString(QKeySequence::PortableText);
            // emplace leaves an existing entry alone, so for a key already taken "at" points to
            // its first owner and "fresh" is false. The failure message can thus name both
            // actions.
            const auto [at, fresh] = owners.emplace(key, a->objectName());
            QVERIFY2(fresh || at->second == a->objectName(), qPrintable(key + ": " + at->second + ", " + a->objectName()));
        }
        // Without known keys among those found, the loop would also pass if no actions had been
        // collected at all.
        QVERIFY(owners.count("F4") && owners.count("Ctrl+5") && owners.count("Ctrl+Shift+5"));
    }

    void windowCommands()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // One command goes through three states: a minimised window returns to normal, a normal
        // one is maximised, and a maximised one leaves that state.
        w->showMinimized();
        w->mWindowMaxMinClick();
        QVERIFY(!(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
        w->mWindowMaxMinClick();
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        w->mWindowMaxMinClick();
        QVERIFY(!(w->windowState() & Qt::WindowMaximized));

        // The window is taken off its default size first, so that the checks below show the
        // command at work.
        w->resize(900, 650);
        child<QAction>(*w, "mDefaultWindow")->trigger();
        QCOMPARE(w->width(), 640);
        QCOMPARE(w->height(), 500);
        // The default position is centred across the screen: on a screen 1000 wide, x is (1000 -
        // 640) / 2 = 180.
        QCOMPARE(w->x(), (w->screenWidth() - 640) / 2);
    }

    void helpOpensItsContextOnlyWhenTheHelpExists()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // init() has removed the help folder, so F1 must open no page. The check on prompter.asked
        // further down also covers this press: the missing help raises no message.
        QTest::keyClick(w->editor(), Qt::Key_F1);
        QVERIFY(help.pages.empty());

        test::writeBytes(folder() + "help/index.html", "<html></html>");
        test::writeBytes(folder() + "help/main-window.html", "<html></html>");
        test::writeBytes(folder() + "help/whats-new.html", "<html></html>");
        // F1 in the editor reaches Help, not the editor; Ctrl+F1 does nothing.
        w->editor()->setFocus();
        QTest::keyClick(w->editor(), Qt::Key_F1, Qt::ControlModifier);
        QVERIFY(help.pages.empty());
        QTest::keyClick(w->editor(), Qt::Key_F1);
        child<QAction>(*w, "mWhatsNews")->trigger();
        // The pages are recorded in the order they were opened, so the list also shows that F1 and
        // What's New? opened one page each.
        QCOMPARE(help.pages, (std::vector<std::string>{folder() + "help/main-window.html", folder() + "help/whats-new.html"}));
        QVERIFY(prompter.asked.empty());

        child<QAction>(*w, "mSupport")->trigger();
        // Support goes to the shell as a mail link and not to the help viewer.
        QCOMPARE(shell.urls, std::vector<std::string>{"mailto:support@veltrano.org"});
    }

    void helpWindowShowsPagesWithContentsBackAndForward()
    {
        test::writeBytes(folder() + "help/index.html",
                         "<html><head><title>Contents</title></head><body><a href=\"main-window.html\">w</a></body></html>");
        test::writeBytes(folder() + "help/main-window.html",
                         "<html><head><title>The main window</title></head><body>F1</body></html>");
        QtHelpWindow window;
        window.showPage(folder() + "help/main-window.html");
        QVERIFY(window.isVisible());
        // The window title is made from the title inside the page, followed by the fixed ending,
        // not from the file name.
        QCOMPARE(window.windowTitle(), QString("The main window - Veltrano Help"));
        QVERIFY(window.browser()->toPlainText().contains("F1"));
        // This step leaves two pages in the history, main-window.html and then index.html, which
        // is what Back needs.
        window.findChild<QAction*>("helpContents")->trigger();
        QCOMPARE(window.browser()->documentTitle(), QString("Contents"));
        QAction* back = window.findChild<QAction*>("helpBack");
        QVERIFY(back->isEnabled());
        back->trigger();
        QCOMPARE(window.browser()->documentTitle(), QString("The main window"));
        // Forward has a page to go to only because Back was used just before.
        QVERIFY(window.findChild<QAction*>("helpForward")->isEnabled());
    }

    void menuKeysReachTheMenusNotTheEditorsOwnBindings()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QApplication::setActiveWindow(w.get());
        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        editor->replaceDocument("alpha beta gamma");
        // Ctrl+Del deletes the selection (Edit > Delete), not the word after the caret.
        editor->setSelection(0, 6, 0, 11);
        // The selection runs from column 6 up to but not including column 11 of "alpha beta
        // gamma", that is "beta " with its blank, and so "alpha gamma" remains.
        QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(editor->documentText(), std::string("alpha gamma"));
        // Ctrl+D belongs to "Enter in ASCII (Dos)": the line is not duplicated.
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor->documentText(), std::string("alpha gamma"));
    }

    void altShortcutsWinOverMenuAccessKeys()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QApplication::setActiveWindow(w.get());
        // The spies connect to the actions on their own account. The disconnect below names the
        // window as receiver, so it removes the window's handlers and leaves the spies counting.
        QSignalSpy numbers(child<QAction>(*w, "mNumerationSystems"), &QAction::triggered);
        QSignalSpy table(child<QAction>(*w, "mCodeTable"), &QAction::triggered);
        // Counted, not opened: their windows are modal.
        for (const char* name : {"mNumerationSystems", "mCodeTable"})
            QObject::disconnect(child<QAction>(*w, name), &QAction::triggered, w.get(), nullptr);
        w->editor()->setFocus();
        // Alt+S is also the access key of &Settings, and Alt+T that of &Tools. The commands with
        // these shortcuts have to win over opening the menus.
        QTest::keyClick(w->editor(), Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(w->editor(), Qt::Key_T, Qt::AltModifier);
        QTest::keyClick(w->editor(), Qt::Key_Q, Qt::AltModifier);  // no menu has it: still no text
        QCOMPARE(numbers.count(), 1);
        QCOMPARE(table.count(), 1);
        QVERIFY(w->editor()->documentEmpty());
        // The menus stay reachable from the keyboard.
        QTest::keyClick(w->editor(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), child<QMenu>(*w, "mFile"));
        // An open popup would take the keyboard and mouse input, so it is closed before the window
        // goes.
        child<QMenu>(*w, "mFile")->close();
    }

    void recentListFillsTheMenuAndTheOpenDropDown()
    {
        std::vector<std::string> paths;
        for (const char* name : {"a.asm", "b&c.asm"}) {
            paths.push_back(folder() + name);
            test::writeBytes(paths.back(), name);
        }
        auto w = start();
        // Skip opens the given path without showing the file dialog.
        for (const auto& p : paths)
            w->document().OpenSourceFile(FileDialog::Skip, p);
        QVERIFY(child<QAction>(*w, "mRecentItem")->isVisible());
        QStringList captions;
        for (QAction* a : child<QMenu>(*w, "mRecent")->actions())
            captions << a->text();
        // The file opened last comes first. The "&" before the number marks the access key, so one
        // within a path is doubled to be shown as itself: "b&c.asm" becomes "b&&c.asm".
        QCOMPARE(captions, QStringList({toQ("&1 " + folder() + "b&&c.asm"), toQ("&2 " + folder() + "a.asm")}));
        QVERIFY(child<QToolButton>(*w, "tbOpen")->menu());

        // A pick opens the file and moves it to the top.
        child<QMenu>(*w, "pmRecent")->actions().at(1)->trigger();
        // Entry 1 is the second in the list, a.asm, because b&c.asm was opened after it.
        QCOMPARE(w->documentFileName(), paths[0]);
        QCOMPARE(w->document().recentFiles().front(), paths[0]);
    }

    void editorKeepsBytesThroughOpenAndSave()
    {
        // The length is given because the text holds a zero byte, where a plain C string would
        // end. The parts are 7 + 2, then 4 + 2, then 2 for the empty line: 17 bytes.
        const std::string bytes("db 0x80\r\n\xe9\xff\x00x\r\n\r\n", 17);
        const std::string path = folder() + "bytes.asm";
        test::writeBytes(path, bytes);
        auto w = start({path});
        // Three line ends make four lines, as the empty rest after the last one counts too.
        QCOMPARE(w->editor()->lineCount(), 4);
        w->document().File_Save();
        QCOMPARE(test::readBytes(path), bytes);

        // Mixed line ends are kept as they stand.
        test::writeBytes(path, "a\nb\rc\r\nd\n");
        w->document().OpenSourceFile(FileDialog::Skip, path);
        w->document().File_Save();
        QCOMPARE(test::readBytes(path), std::string("a\nb\rc\r\nd\n"));
    }

    void unreadableFileKeepsTheDocumentAndSaysWhy()
    {
        auto w = start();
        w->editor()->replaceDocument("keep");
        // On Linux this file can be opened, but reading from its start fails because nothing is
        // mapped at address 0. The failure doesn't depend on file permissions, so it also occurs
        // for a privileged user.
        prompter.openNames = {std::string("/proc/self/mem")};
        child<QAction>(*w, "mOpen")->trigger();
        QCOMPARE(w->editor()->documentText(), std::string("keep"));
        // The error is the one message shown: putting text in with replaceDocument() brings up no
        // question about saving.
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].icon, MsgIcon::Error);
        QVERIFY(w->untitled());
    }

    void runningShortOfMemoryKeepsTheDocumentAndSaysSo()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The address sanitizer's own allocator needs the address space this test takes away");
#endif
        // 48 MB fit into what is left, twice that (the editor's text and styles) does not.
        const std::string big = folder() + "big.asm";
        // The 48 MB string is a temporary and is released at the end of this statement, long
        // before the limit is measured.
        test::writeBytes(big, std::string(48 << 20, 'x'));
        const std::string path = folder() + "named.asm";
        test::writeBytes(path, "mine");
        auto w = start({path});
        // The caret goes behind "mine", so the insert gives "mine edited" and marks the document
        // as modified. That makes opening another file ask about saving first.
        w->editor()->setCursorPosition(0, 4);
        w->editor()->insert(" edited");
        w->document().setRecentFiles({big, path});
        prompter.answers = {MsgAnswer::No};  // to "Text was modified. Save?"
        {
            // Only the opening runs under the limit. The block ends before the checks, which need
            // memory for their own strings and messages. Of the 64 MB left, the file takes 48,
            // while text and styles together would need 96.
            AddressSpaceLimit limit(64 << 20);
            w->documentCommands().openRecent(0);
        }
        // The first entry is the question about saving, the second the message about memory.
        // Although "No" gave the old text up, it must survive because the new one couldn't be
        // loaded.
        QCOMPARE(prompter.asked.size(), std::size_t(2));
        QCOMPARE(prompter.asked[1].text, MessageTexts{}.outOfMemory);
        QCOMPARE(prompter.asked[1].icon, MsgIcon::Error);
        QCOMPARE(w->editor()->documentText(), std::string("mine edited"));
        QVERIFY(w->documentModified());
        QCOMPARE(w->documentFileName(), path);
        QCOMPARE(w->windowTitle(), toQ(path + " - Veltrano v1.0.0"));
    }

    void lineNumbersGrowWithTheDigits()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        const int three = editor->lineNumberWidth();
        std::string lines;
        // 99 line ends make 100 lines, the largest number needing three digits. The width equals
        // that of the empty document, so room for three digits is kept from the start.
        for (int i = 0; i < 99; ++i)
            lines += "x\r\n";
        editor->replaceDocument(lines);
        QCOMPARE(editor->lineNumberWidth(), three);
        lines.clear();
        // This makes 12001 lines, whose numbers need five digits, and the margin must widen.
        for (int i = 0; i < 12000; ++i)
            lines += "x\r\n";
        editor->replaceDocument(lines);
        QVERIFY(editor->lineNumberWidth() > three);
    }

    void typingTrimsEditedLinesAndTabsAlignWithTheLineAbove()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QtCodeEditor* editor = w->editor();
        editor->setTabWidth(4);
        // In the first line "mov" starts at column 8 and "eax," at column 16, after 3 letters and
        // 5 blanks. With tabs 4 wide, the first Tab key inserts two tabs and the second two more,
        // hence the four tabs before "x".
        editor->replaceDocument("        mov     eax, 1\r\n\r\nkeep   \r\n");
        editor->setFocus();
        // Smart tab: to the next word start of the line above, tabs first.
        editor->setCursorPosition(1, 0);
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClicks(editor, "x");
        QCOMPARE(editor->lineText(1), QString("\t\t\t\tx\r\n"));  // under "mov", then under "eax,"
        // Blanks typed at the end go when the caret leaves the line; lines not edited keep theirs.
        QTest::keyClicks(editor, "   ");
        QTest::keyClick(editor, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(editor->lineText(1), QString("\t\t\t\tx\r\n"), 500);
        // The caret goes through the line "keep" without typing and leaves it again, which must
        // not count as an edit.
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Up);
        // The check below expects no change, so it would pass too early if the work posted by the
        // caret moves were still waiting.
        QVERIFY(test::PostedEventsHandled());
        QCOMPARE(editor->lineText(2), QString("keep   \r\n"));
    }

    void draggingTheScrollBoxHintsTheTopLine()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        std::string lines;
        for (int i = 0; i < 500; ++i)
            lines += "nop\r\n";
        w->editor()->replaceDocument(lines);
        emit w->editor()->verticalScrollBar()->sliderMoved(41);
        QTRY_COMPARE(QToolTip::text(), QString("Top Line: 42"));
    }

    void templatesDialogListsAndOpensTheFirst()
    {
        // The files are written in reverse order, so that finding a.msk first shows the list is
        // sorted by name.
        test::writeBytes(folder() + "masks/b.msk", "; b");
        test::writeBytes(folder() + "masks/a.msk", "; a\r\n");
        TfrmMasks dialog(folder() + "masks/", {});
        QCOMPARE(dialog.list()->count(), 2);
        QCOMPARE(dialog.list()->currentRow(), 0);
        dialog.btnOpenClick();
        QCOMPARE(dialog.chosenPath(), folder() + "masks/a.msk");

        // A folder that doesn't exist gives an empty list, and Open then chooses nothing.
        TfrmMasks empty(folder() + "none/", {});
        QCOMPARE(empty.list()->count(), 0);
        empty.btnOpenClick();
        QVERIFY(empty.chosenPath().empty());
    }

    // After a template, New, Open, a dialog, Go to Line and a jump from a floating panel, the
    // next key typed goes to the editor, wherever the focus was before (the scheme selector).
    void theFocusGoesBackToTheEditor()
    {
        test::writeBytes(folder() + "masks/a.msk", "; a\n");
        const std::string file = folder() + "f.asm";
        test::writeBytes(file, "start:\n");
        // A scheme, so that the selector takes the focus.
        SlotTable schemes;
        schemes.append(test::NasmScheme());
        // The scheme must be in the registry before start(), because the window reads it from
        // there. Without one the selector couldn't hold the focus and the test would have nothing
        // to take it from.
        SaveSlots(registry, schemes);
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QtCodeEditor* e = w->editor();
        QComboBox* selector = w->schemeSelector();
        QWindow* window = w->windowHandle();
        // The window manager gives the window back the activation once a dialog closes; the
        // offscreen platform leaves that to the test.
        const auto active = [&] {
            w->activateWindow();
            return QTest::qWaitForWindowActive(w.get());
        };
        // Focus on the selector, the command's keys, then one key typed as the user types.
        const auto afterKeys = [&](const char* what, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QVERIFY2(active(), what);
            selector->setFocus();
            QVERIFY2(selector->hasFocus(), what);
            // The keys go to the native window, not to a widget, so Qt passes them to whatever has
            // the focus as with real typing. Sent straight to the editor, they would arrive there
            // even if the focus were elsewhere.
            QTest::keyClick(window, key, modifiers);
            QVERIFY2(active(), what);
            // The length is taken after the command, which may have replaced the whole document.
            // Exactly one more character must then arrive.
            const std::size_t before = e->documentText().size();
            QTest::keyClick(window, Qt::Key_Z);
            QVERIFY2(e->hasFocus(), what);
            QVERIFY2(e->documentText().size() == before + 1, what);
            QVERIFY2(e->documentText().find('z') != std::string::npos, what);
        };
        // A command that opens a modal dialog doesn't return until it closes, so the key for the
        // dialog has to be arranged beforehand. The timer fires inside the dialog's own event loop
        // and presses the key there.
        const auto pressInModal = [](Qt::Key key) {
            QTimer::singleShot(20, [key] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    QTest::keyClick(modal->windowHandle(), key);
            });
        };

        pressInModal(Qt::Key_Return);  // "Open" in the template list
        afterKeys("template", Qt::Key_N, Qt::AltModifier);
        // The typed "z" stands before the template's text, so the caret is at its start after the
        // template is put in.
        QCOMPARE(e->documentText(), std::string("z; a\n"));

        // The "z" typed by the step before has modified the document, so New asks about saving.
        // The same holds for Open below, which gets its own answer.
        prompter.answers = {MsgAnswer::No};  // to "Text was modified. Save?"
        afterKeys("new", Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(e->documentText(), std::string("z"));

        prompter.answers = {MsgAnswer::No};
        prompter.openNames = {file};
        afterKeys("open", Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w->documentFileName(), file);

        pressInModal(Qt::Key_Escape);
        afterKeys("a dialog", Qt::Key_S, Qt::AltModifier);  // Num. systems

        pressInModal(Qt::Key_Escape);
        afterKeys("go to line", Qt::Key_G, Qt::ControlModifier);

        // A jump from the object tree floating in a window of its own.
        auto* dock = child<QDockWidget>(*w, "TBObjectTree");
        auto* tree = child<QTreeWidget>(*w, "tvConstr");
        dock->setFloating(true);
        dock->show();
        QVERIFY(QTest::qWaitForWindowExposed(dock));
        dock->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dock));
        // The platform may report the panel's activation once more: it settles first.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), dock);
        // The first group with entries is taken, and its first entry serves as the label to jump
        // to. The opened file defines one, so finding none is a failure.
        QTreeWidgetItem* label = nullptr;
        for (int i = 0; i < tree->topLevelItemCount() && !label; ++i)
            if (tree->topLevelItem(i)->childCount() > 0)
                label = tree->topLevelItem(i)->child(0);
        QVERIFY(label);
        // An item in a collapsed group has no rectangle on the screen, and the double click below
        // would miss it.
        tree->expandAll();
        tree->setCurrentItem(label);
        tree->setFocus();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(label).center());
        // Unlike in afterKeys, the test doesn't activate the main window here: the jump itself
        // must bring it back from the floating panel.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const std::size_t before = e->documentText().size();
        QTest::keyClick(window, Qt::Key_Z);
        QVERIFY(e->hasFocus());
        QCOMPARE(e->documentText().size(), before + 1);
    }

    void lossyPasteAsksAndRefusalInsertsNothing()
    {
        auto w = start();
        // Check marks: code page 1251 has no byte for them.
        QApplication::clipboard()->setText(QString::fromUtf8("mov ax, \xe2\x9c\x93x\xe2\x9c\x93"));
        // "No" must keep the whole text out, also the part that code page 1251 can hold, and both
        // check marks together raise one question.
        prompter.answers = {MsgAnswer::No};
        w->editor()->paste();
        QVERIFY(w->editor()->documentEmpty());
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        prompter.answers = {MsgAnswer::Yes};
        w->editor()->paste();
        // After "Yes" each check mark becomes a single "?", although it takes three bytes in
        // UTF-8, and the rest goes in unchanged.
        QCOMPARE(w->editor()->documentText(), std::string("mov ax, ?x?"));
    }
};

// The macro supplies main() with a QApplication and runs the private slots in the order they are
// declared. The moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestMainCommands)
#include "tst_MainCommands.moc"
