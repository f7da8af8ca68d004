// The three utility windows opened from the main window's Tools menu.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "utilities/QtCharGrid.h"
#include "utilities/TfrmCalc.h"
#include "utilities/TfrmChar.h"
#include "utilities/TfrmScanCode.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace vt;
using vt::test::child;

// Opens the code table, the number systems and the scan code windows by triggering the main
// window's own actions, and checks their effect on the editor, the clipboard, the registry and the
// help. start() builds a main window on a fake desktop and a temporary folder, and run() does the
// work inside the modal window that a command opens. The registry and the desktop's list of help
// pages are shared by all the tests and not reset between them, so a test clears the page list
// before it counts.
class TestUtilityCommands : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    std::unique_ptr<TfrmMain> start()
    {
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        w->show();
        return w;
    }
    // Runs `inside` once the modal window of the command is open, then triggers the command.
    template <class Window, class F> static void run(TfrmMain& main, const char* command, F inside)
    {
        // Shows that the lambda got as far as the right window. A QVERIFY that fails inside the
        // lambda returns only from the lambda, so run() needs this flag for its own check.
        bool ran = false;
        // Queued before the trigger, because trigger() does not return until the modal window
        // closes; the timer fires in that window's event loop. Capturing locals by reference works
        // because run() is still waiting in trigger() at that moment.
        QTimer::singleShot(0, &main, [&] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            QVERIFY(window);
            QCOMPARE(window->parentWidget(), &main);
            ran = true;
            inside(*window);
            // `inside` may have closed the window already, through OK or Code. If it did not,
            // closing it here lets trigger() return.
            if (window->isVisible())
                window->close();
        });
        child<QAction>(main, command)->trigger();
        QVERIFY(ran);
    }

private slots:
    void initTestCase()
    {
        // The help folder, so that F1 has pages to show.
        std::filesystem::create_directories(temp.path() / "help");
        // The names have to match the pages the windows ask for, as numberSystemsAndItsHelp checks
        // them. Each temporary stream is closed at the end of its statement, so the files are
        // complete before a test starts.
        for (const char* page : {"index.html", "number-systems.html", "char-table.html"})
            std::ofstream(temp.path() / "help" / page) << "<p>page</p>";
    }

    void codeTableInsertsAtTheCaretAndKeepsTheClipboard()
    {
        auto* held = new QMimeData;
        held->setData("image/png", QByteArray("picture"));
        QApplication::clipboard()->setMimeData(held);

        auto w = start();
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument("mov al, 0\r\n");
        editor->setSelection(0, 8, 0, 9);  // the 0
        run<TfrmChar>(*w, "mCodeTable", [](TfrmChar& table) {
            child<QRadioButton>(table, "rbDec")->setChecked(true);
            // Without the separator the press on A gives just 65, so the line becomes "mov al, 65"
            // and not "mov al, ,65".
            child<QLineEdit>(table, "eRazdSymb")->clear();
            auto* grid = child<QtCharGrid>(table, "StringGrid1");
            QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellOrigin('A') + QPoint(3, 3));
            child<QPushButton>(table, "BtnCopyToCode")->click();
        });
        QCOMPARE(editor->documentText(), std::string("mov al, 65\r\n"));
        QVERIFY(editor->documentModified());
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("image/png"));
        QCOMPARE(QApplication::clipboard()->mimeData()->data("image/png"), QByteArray("picture"));
        // Read directly from the registry to show that Code also stored the font, as closing
        // through OK does, under the main window's own settings.
        QCOMPARE(registry.readText(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\CharTbl"), "FontIndex"),
                 std::string("0"));
    }

    void codeTableAsksBeforeTheEditorLosesCharacters()
    {
        auto w = start();
        // The answer is set before the command runs, as the question comes up while the modal
        // window is open and nobody is there to answer it.
        prompter.answers = {MsgAnswer::No};
        prompter.asked.clear();
        run<TfrmChar>(*w, "mCodeTable", [](TfrmChar& table) {
            // The three bytes are UTF-8 for U+2713, a check mark. It goes straight into the text
            // field because the grid offers only characters of the code page.
            child<QLineEdit>(table, "eSymv")->setText(QString::fromUtf8("\xE2\x9C\x93"));  // typed, not in the code page
            child<QPushButton>(table, "BtnCopyToCode")->click();
            QVERIFY(table.isVisible());  // refused: nothing inserted, the window stays
        });
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QVERIFY(w->editor()->documentEmpty());
    }

    void numberSystemsAndItsHelp()
    {
        auto w = start();
        desktop.help.pages.clear();
        run<TfrmCalc>(*w, "mNumerationSystems", [](TfrmCalc& calc) {
            QTest::keyClick(child<QLineEdit>(calc, "eSource"), Qt::Key_F1);
        });
        // Exactly one page: the key pressed in a field of the dialog must open the dialog's help
        // once, without the main window answering it too.
        QCOMPARE(desktop.help.pages.size(), std::size_t(1));
        QVERIFY(desktop.help.pages[0].ends_with("help/number-systems.html"));
        desktop.help.pages.clear();
        run<TfrmChar>(*w, "mCodeTable", [](TfrmChar& table) {
            QTest::keyClick(child<QtCharGrid>(table, "StringGrid1"), Qt::Key_F1);
        });
        QCOMPARE(desktop.help.pages.size(), std::size_t(1));
        QVERIFY(desktop.help.pages[0].ends_with("help/char-table.html"));
    }

    void scanCodesCatchF1OnlyWhileOpen()
    {
        auto w = start();
        QApplication::setActiveWindow(w.get());
        desktop.help.pages.clear();
        run<TfrmScanCode>(*w, "mScanCodes", [](TfrmScanCode& scan) {
            QApplication::setActiveWindow(&scan);
            // Activation takes effect through events, so the test waits until the window captures
            // keys; an F1 sent sooner might be handled as an ordinary help key.
            QTRY_VERIFY(scan.capturing());
            QTest::keyClick(child<QPushButton>(scan, "btnOk"), Qt::Key_F1);
            child<QPushButton>(scan, "btnOk")->click();
        });
        // While the window captures, F1 is a key to be shown and not a call for help, unlike in
        // the other two windows.
        QVERIFY(desktop.help.pages.empty());
        // The main window is made active again so that the same key now goes to its editor; the
        // one page it opens shows that the capture ended with the window.
        QApplication::setActiveWindow(w.get());
        QTest::keyClick(w->editor(), Qt::Key_F1);
        QCOMPARE(desktop.help.pages.size(), std::size_t(1));
    }
};

QTEST_MAIN(TestUtilityCommands)
#include "tst_UtilityCommands.moc"
