// The main window's compiler-scheme selector, the build commands with the real nasm and ld,
// the messages list's jump, Reset and a close request during a wait, and the Options dialog's
// OK and Cancel.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"
#include "localisation/MessageTexts.h"
#include "platform/MemoryRegistry.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TerminationSignal.h"
#include "settings/SettingsStore.h"
#include "support/QtFind.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownText.h"
#include "support/TempFolder.h"
#include "toolchain/MessageParsers.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtMessageList.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include <QWindow>

#include <csignal>
#include <sys/stat.h>

using namespace vt;
using vt::test::child;

namespace {

// Schemes lie in numbered keys below this one, such as Paths\0, and CurrentCompiler is a value of
// this key itself.
const std::string kPaths = SettingsStore::keyPath("Paths");

// Stores a scheme the way the program finds it at its start, so it has to be called before
// start(). The number n becomes the key's name; the tests count it up from 0.
void storeScheme(Registry& r, int n, const std::string& name, const std::string& asmProgram = "/usr/bin/nasm")
{
    const std::string key = kPaths + "\\" + std::to_string(n);
    r.createKey(RegRoot::CurrentUser, key);
    TSlots scheme = test::NasmScheme(asmProgram);
    scheme.S_Name = name;
    // The fields the scheme sets; the debugger's stay missing.
    for (int i = 0; i < TSlots::kFieldCount; ++i)
        if (!FieldAt(scheme, i).empty())
            r.writeText(RegRoot::CurrentUser, key, TSlots::kFields[std::size_t(i)].name, FieldAt(scheme, i));
}

} // namespace

// Each test fills the registry, starts a real main window on it and triggers the window's actions
// by object name. A build runs inside trigger(), which returns when the build is over; timers set
// beforehand act while it runs. The registry, the prompter and the folder are shared by all the
// tests, and files in the folder stay from one test to the next.
class TestBuildCommands : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    // Taken before the first test runs, because a build may change the process's current folder.
    std::filesystem::path oldFolder = std::filesystem::current_path();

    // The closing slash matters: file names are appended to this string directly.
    std::string folder() const { return temp.path().string() + "/"; }
    std::unique_ptr<TfrmMain> start()
    {
        return std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder()));
    }
    // The enabled state of tbRun, tbBuild, mRunCompile, mBuild, mDebug.
    static QList<bool> commands(TfrmMain& w)
    {
        // The order of the names is the order of the expected lists: {false, false, false, true,
        // false} means that only mBuild is enabled.
        QList<bool> states;
        for (const char* name : {"tbRun", "tbBuild", "mRunCompile", "mBuild", "mDebug"})
            states << child<QAction>(w, name)->isEnabled();
        return states;
    }
    // In the open Options dialog: select the first scheme with a click and delete it.
    static QDialog* deleteFirstScheme()
    {
        // This runs from a timer inside the dialog's own event loop. If no dialog is open the cast
        // gives null, and qFatal ends the program with a clear message.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("the Options dialog is not open");
        auto* schemes = child<QListWidget>(*dialog, "lbSlots");
        schemes->setCurrentRow(0);
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(schemes->viewport(), Qt::LeftButton, {}, schemes->visualItemRect(schemes->item(0)).center());
        child<QPushButton>(*dialog, "spDel")->click();
        return dialog;
    }
    static QStringList messages(TfrmMain& w)
    {
        QStringList lines;
        // Reading the model gives every row, also those scrolled out of view.
        const QAbstractItemModel* model = child<QListView>(w, "lbLog")->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines << model->index(i, 0).data().toString();
        return lines;
    }

private slots:
    void init()
    {
        // An empty registry is what a first start finds, so each test begins as one until it
        // stores something. The new prompter drops old answers and recorded questions.
        registry.clear();
        prompter = test::ScriptedPrompter{};
    }
    // Qt Test calls this after a failed test as well, so the next one does not start in a folder
    // left by a build.
    void cleanup() { std::filesystem::current_path(oldFolder); }

    void firstStartHasOnlyBuildEnabledAndItSaysHowToAddAScheme()
    {
        auto w = start();
        auto* selector = child<QComboBox>(*w, "cbCurrentScheme");
        QCOMPARE(selector->count(), 0);
        QVERIFY(!selector->isEnabled());
        QCOMPARE(commands(*w), (QList<bool>{false, false, false, true, false}));
        // In spite of its text this line does not stay: the build command empties the list before
        // it writes its two lines, which the comparison below shows.
        static_cast<MessageLines*>(child<QListView>(*w, "lbLog")->model())->append({ProgramMessage("kept")});
        child<QAction>(*w, "mBuild")->trigger();
        const MessageTexts texts;
        QCOMPARE(messages(*w), (QStringList{toQ(texts.noSchemeChosen), toQ(texts.noSchemeHowTo)}));
        // The advice goes to the messages list alone; no question box is opened.
        QVERIFY(prompter.asked.empty());
    }

    void schemesLoadInNumericOrderAndSelectTheStoredOne()
    {
        // Twelve schemes are needed to tell the orders apart: sorted as text, the keys would run
        // 0, 1, 10, 11, 2, and position 2 would hold scheme 10.
        for (int i = 0; i < 12; ++i)
            storeScheme(registry, i, "scheme " + std::to_string(i));
        registry.writeDword(RegRoot::CurrentUser, kPaths, "CurrentCompiler", 10);
        auto w = start();
        auto* selector = child<QComboBox>(*w, "cbCurrentScheme");
        QCOMPARE(selector->count(), 12);
        QCOMPARE(selector->itemText(2), QString("scheme 2"));
        QCOMPARE(selector->itemText(11), QString("scheme 11"));
        QCOMPARE(selector->currentIndex(), 10);
        QVERIFY(selector->isEnabled());
        QCOMPARE(commands(*w), (QList<bool>{true, true, true, true, true}));
    }

    void aStoredPositionOutsideTheTableSelectsNone()
    {
        for (int i = 0; i < 3; ++i)
            storeScheme(registry, i, "s");
        // Three schemes fill positions 0 to 2, so 5 points at none of them.
        registry.writeDword(RegRoot::CurrentUser, kPaths, "CurrentCompiler", 5);
        auto w = start();
        auto* selector = child<QComboBox>(*w, "cbCurrentScheme");
        QCOMPARE(selector->currentIndex(), -1);
        // Build is disabled too, unlike with an empty table, where it stays enabled to say how to
        // add a scheme.
        QCOMPARE(commands(*w), (QList<bool>{false, false, false, false, false}));
        // Choosing an entry applies the rule.
        selector->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it.
        emit selector->activated(1);
        QCOMPARE(commands(*w), (QList<bool>{true, true, true, true, true}));
    }

    void aPathsKeyWithoutSchemesDisablesTheSelector()
    {
        // The key exists but has no numbered keys below it, and the window behaves as on a first
        // start.
        registry.createKey(RegRoot::CurrentUser, kPaths);
        auto w = start();
        QVERIFY(!child<QComboBox>(*w, "cbCurrentScheme")->isEnabled());
        QCOMPARE(commands(*w), (QList<bool>{false, false, false, true, false}));
    }

    void f9BuildsAndADoubleClickLandsOnTheErrorLine()
    {
        storeScheme(registry, 0, "NASM");
        registry.createKey(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Keywords"));
        // The log shows the tool's lines that contain a keyword; with "error" stored, nasm's error
        // line gets through.
        registry.writeText(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Keywords"), "0", "error");
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* editor = w->editor();
        editor->replaceDocument("section .text\nglobal _start\n_start:\n  movx eax, 1\n  ret\n");
        // setCursorPosition counts from 0, while caretLine() and caretColumn() count from 1.
        editor->setCursorPosition(1, 4);  // line 2, column 5
        child<QAction>(*w, "mBuild")->trigger();
        const QStringList lines = messages(*w);
        // The banner and one message. The last line of the list also carries the time taken, in
        // brackets after two blanks, so the test compares only its beginning.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("[Veltrano] Assembling ... FAILED"));
        QVERIFY2(lines[1].startsWith("[Asm] App.asm(4) : error: parser: instruction expected  ["), qPrintable(lines[1]));
        // A document without a name is built as App.asm in the program's folder, and that file is
        // gone after the build.
        QVERIFY(!std::filesystem::exists(folder() + "App.asm"));

        auto* list = child<QListView>(*w, "lbLog");
        // A real double click makes its row current before the signal comes, so the test does the
        // same.
        list->setCurrentIndex(list->model()->index(1, 0));
        emit list->doubleClicked(list->currentIndex());
        QCOMPARE(editor->caretLine(), 4);
        // The message names a line and no column, and the caret is still in column 5, where the
        // test had put it.
        QCOMPARE(editor->caretColumn(), 5);
        QVERIFY(editor->activeLineHighlight());
        // The jump takes the selection off the list.
        QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
        // The next key switches the colour off.
        QTest::keyClick(editor, Qt::Key_Right);
        QVERIFY(!editor->activeLineHighlight());

        // A message whose brackets hold no number only colours the caret's line.
        auto* log = static_cast<MessageLines*>(list->model());
        MessageChain chain(folder() + "App.asm");
        // "(4,2)" is not a plain line number, so the message is read without a line to jump to.
        ToolMessage unreadable = chain.read("x.asm(4,2) : error", MessageTool::Assembler);
        unreadable.text = "x.asm(4,2) : error";
        log->append({unreadable});
        list->setCurrentIndex(log->index(log->count() - 1));
        emit list->doubleClicked(list->currentIndex());
        QCOMPARE(editor->caretLine(), 4);
        QVERIFY(editor->activeLineHighlight());
    }

    // nasm's %error writes its text into the message as it stands; the pointer over the mark
    // shows it so.
    void aMarksTooltipShowsTheToolsTextAsItStands_data()
    {
        QTest::addColumn<QString>("text");
        // Each text is also the name of its row, so a failure shows which one it was.
        for (const QString& hostile : test::HostileTexts())
            QTest::newRow(qPrintable(hostile)) << hostile;
    }

    void aMarksTooltipShowsTheToolsTextAsItStands()
    {
        QFETCH(QString, text);
        storeScheme(registry, 0, "NASM");
        const std::string keywords = SettingsStore::keyPath("Settings\\Keywords");
        registry.createKey(RegRoot::CurrentUser, keywords);
        registry.writeText(RegRoot::CurrentUser, keywords, "0", "error");
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* editor = w->editor();
        editor->replaceDocument("%error " + text.toStdString() + "\n");
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(w->buildMarks().count(), 1);
        QVERIFY2(messages(*w).join('\n').contains("App.asm(1) : error: " + text), qPrintable(messages(*w).join('\n')));
        const QString tip = w->buildMarks().tip(0);
        QVERIFY2(tip.endsWith("error: " + text), qPrintable(tip));
        // Over the margin of line 1.
        const QPoint at(2, 3);
        // The event is sent directly to the viewport, so the test depends neither on the real
        // pointer nor on the delay before a tooltip.
        QHelpEvent hover(QEvent::ToolTip, at, editor->viewport()->mapToGlobal(at));
        QApplication::sendEvent(editor->viewport(), &hover);
        QCOMPARE(test::ShownToolTip(), tip);
        // On one line, as a plain tooltip shows it.
        QWidget* shownTip = nullptr;
        // Qt shows a tooltip in a top-level label of its own, which can be found only by its
        // object name.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "qtooltip_label" && top->isVisible())
                shownTip = top;
        QVERIFY(shownTip);
        // Less than two line heights means one line: markup or line breaks taken from the message
        // would make the label taller.
        QVERIFY2(shownTip->height() < 2 * shownTip->fontMetrics().lineSpacing(), qPrintable(QString::number(shownTip->height())));
        // Without this the label could still be visible when the next row looks for its own.
        QToolTip::hideText();
    }

    // nasm without -Xvc writes "./prog (1).asm:4: error: ...": the double click, the mark and
    // F4 go to line 4, not to the "(1)" of the name.
    void aNameWithANumberInParenthesesJumpsToTheToolsLine()
    {
        storeScheme(registry, 0, "NASM");
        const std::string key = kPaths + "\\0";
        // This replaces the parameters storeScheme() has just written.
        registry.writeText(RegRoot::CurrentUser, key, "P_Asm", "-f elf64 ./<SN>.asm -o ./<SN>.o");
        registry.createKey(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Keywords"));
        registry.writeText(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Keywords"), "0", "error");
        // The folder's name has a number in parentheses as well, so neither part of the path may
        // be taken for a line.
        const std::string source = folder() + "src (2)/prog (1).asm";
        test::writeBytes(source, "section .text\nglobal _start\n_start:\n  movx eax, 1\n  ret\n");
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->document().OpenSourceFile(FileDialog::Skip, source);
        auto* editor = w->editor();
        child<QAction>(*w, "mBuild")->trigger();
        const QStringList lines = messages(*w);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].startsWith("[Asm] ./prog (1).asm:4: error: parser: instruction expected"), qPrintable(lines[1]));
        QCOMPARE(w->buildMarks().count(), 1);
        QCOMPARE(w->buildMarks().line(0), 4);

        auto* list = child<QListView>(*w, "lbLog");
        editor->setCursorPosition(0, 0);
        list->setCurrentIndex(list->model()->index(1, 0));
        emit list->doubleClicked(list->currentIndex());
        QCOMPARE(editor->caretLine(), 4);
        editor->setCursorPosition(0, 0);
        // The key goes to the window, not to the list or the editor, because F4 is a command of
        // the window.
        QTest::keyClick(w.get(), Qt::Key_F4);
        QCOMPARE(editor->caretLine(), 4);
        // The banner names no place: a double click on it leaves the caret and the list alone.
        list->setCurrentIndex(list->model()->index(0, 0));
        emit list->doubleClicked(list->currentIndex());
        QCOMPARE(editor->caretLine(), 4);
        QCOMPARE(list->currentIndex().row(), 0);
    }

    void messagesMarkTheirLinesAndF4StepsThroughThem()
    {
        storeScheme(registry, 0, "NASM");
        const std::string keywords = SettingsStore::keyPath("Settings\\Keywords");
        registry.createKey(RegRoot::CurrentUser, keywords);
        registry.writeText(RegRoot::CurrentUser, keywords, "0", "error");
        // The second keyword lets warnings through the filter; the first alone would keep the
        // error only.
        registry.writeText(RegRoot::CurrentUser, keywords, "1", "warning");
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* editor = w->editor();
        editor->replaceDocument("section .text\nglobal _start\n_start:\n  mov al, 300\n  call missing\n  ret\n");
        child<QAction>(*w, "mBuild")->trigger();
        const QStringList lines = messages(*w);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[1].startsWith("[Asm] App.asm(4) : warning:"), qPrintable(lines[1]));
        QVERIFY2(lines[2].startsWith("[Asm] App.asm(5) : error:"), qPrintable(lines[2]));
        QCOMPARE(w->buildMarks().count(), 2);
        QCOMPARE(w->buildMarks().line(0), 4);
        QVERIFY(w->buildMarks().isWarning(0));
        QCOMPARE(w->buildMarks().line(1), 5);
        QVERIFY(!w->buildMarks().isWarning(1));
        // The tooltip leaves out the milliseconds the last line carries.
        QCOMPARE(w->buildMarks().tip(4), lines[2].left(lines[2].lastIndexOf("  [")));
        QVERIFY(w->buildMarks().tip(4).endsWith("not defined"));
        // Setting marks must not count as an edit, or the program would ask to save an unchanged
        // text.
        QVERIFY(!editor->documentModified());

        // A line typed above: F4 finds the message's line where it is now.
        editor->setCursorPosition(0, 0);
        // The new first line moves the marked lines from 4 and 5 to 5 and 6, while the messages in
        // the list still say 4 and 5.
        editor->insert("; note\n");
        auto* list = child<QListView>(*w, "lbLog");
        // Returns the list row that F4 made current and the caret's line. Row 0 is the banner,
        // which F4 skips, so the steps go between rows 1 and 2.
        const auto f4 = [&](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(w.get(), Qt::Key_F4, modifiers);
            return std::pair{list->currentIndex().row(), editor->caretLine()};
        };
        QCOMPARE(f4(Qt::NoModifier), std::pair(1, 5));
        QVERIFY(editor->activeLineHighlight());
        QCOMPARE(f4(Qt::NoModifier), std::pair(2, 6));
        QCOMPARE(f4(Qt::NoModifier), std::pair(1, 5));  // wraps to the first
        QCOMPARE(f4(Qt::ShiftModifier), std::pair(2, 6));  // and back to the last
        QCOMPARE(f4(Qt::ShiftModifier), std::pair(1, 5));

        // The next build marks afresh; New takes the marks away and F4 finds none.
        editor->replaceDocument("section .text\n  call missing\n");
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(w->buildMarks().count(), 1);
        QCOMPARE(w->buildMarks().line(0), 2);
        editor->setDocumentModified(false);  // New would ask to save the typed line
        child<QAction>(*w, "mCreateEmpty")->trigger();
        QCOMPARE(w->buildMarks().count(), 0);
        editor->setCursorPosition(0, 0);
        f4(Qt::NoModifier);
        // With no marks left F4 does nothing, and the caret stays where it was put.
        QCOMPARE(editor->caretLine(), 1);
        // Clearing the list takes the marks with it.
        editor->replaceDocument("section .text\n  call missing\n");
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(w->buildMarks().count(), 1);
        child<QAction>(*w, "mlogClear")->trigger();
        QCOMPARE(w->buildMarks().count(), 0);
    }

    void theStatusBarShowsWhatRunsAndForHowLong()
    {
        // The blank in the name also shows that a program path with blanks is started correctly.
        const std::string slow = folder() + "slow tool";
        test::writeBytes(slow, "#!/bin/sh\nsleep 1.6\n");
        ::chmod(slow.c_str(), 0755);
        storeScheme(registry, 0, "slow", slow);
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QString during;
        bool busy = false;
        // The build handles events while it waits, so the timer fires in the middle of it. At 1.3
        // s one full second has passed and the tool still has 0.3 s to run; changing either time
        // needs the other kept in step.
        QTimer::singleShot(1300, this, [&] {
            during = w->statusBar()->currentMessage();
            // overrideCursor() is null when no cursor is set, hence the test before its shape is
            // read.
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(during, QString("Assembling... 1 s - Shift+F10 stops it"));
        QVERIFY(busy);
        // The message and the wait cursor both have to go when the build ends.
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QVERIFY(!QApplication::overrideCursor());
    }

    void aBuildLeavesTheDocumentAsItWas()
    {
        storeScheme(registry, 0, "NASM");
        const std::string source = folder() + "src/prog.asm";
        test::writeBytes(source, "; on disk\r\n");
        auto w = start();
        w->document().OpenSourceFile(FileDialog::Skip, source);
        // The editor's text differs from the file's, and only the editor's text defines _start.
        // The build uses it without saving it.
        w->editor()->replaceDocument("global _start\n_start:\n mov eax, 60\n syscall\n");
        w->editor()->setDocumentModified(true);
        child<QAction>(*w, "tbBuild")->trigger();
        QCOMPARE(messages(*w).value(0), QString("[Veltrano] Assembling ... SUCCESSFULLY"));
        // The program is made beside the source, in src, and not in the program's folder.
        QVERIFY(std::filesystem::exists(folder() + "src/prog"));
        // The comparison is by bytes, so a changed line end would show as well.
        QCOMPARE(test::readBytes(source), std::string("; on disk\r\n"));
        QVERIFY(w->editor()->documentModified());
        QCOMPARE(w->documentFileName(), source);
    }

    void shiftF10EndsAToolThatNeverEndsAndInputIsDropped()
    {
        const std::string endless = folder() + "never-ends";
        // It never ends by itself: without Reset the test runs into its time-out.
        test::writeBytes(endless, "#!/bin/sh\nwhile :; do sleep 1; done\n");
        ::chmod(endless.c_str(), 0755);
        storeScheme(registry, 0, "never ends", endless);
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* editor = w->editor();
        editor->replaceDocument("text");
        // Both keys arrive while trigger() below is still waiting for the tool. The letter must be
        // thrown away, but Shift+F10 must get through.
        QTimer::singleShot(300, this, [&] {
            QTest::keyClick(editor, Qt::Key_X);  // dropped: the user cannot type during a build
            QTest::keyClick(w.get(), Qt::Key_F10, Qt::ShiftModifier);
        });
        // This returns only once the tool has been ended, so the checks below need no wait of
        // their own.
        child<QAction>(*w, "mBuild")->trigger();
        QVERIFY(messages(*w).value(0).startsWith("[Veltrano] Assembling ... FAILED"));
        // An X that was merely held back until the build ended would show up here too.
        QCOMPARE(QString::fromStdString(editor->documentText()), QString("text"));
    }

    void aCloseRequestDuringABuildEndsTheToolThenCloses_data()
    {
        QTest::addColumn<bool>("bySignal");
        // Both ways of closing have to give the same result, so they share one test body.
        QTest::newRow("close box") << false;
        QTest::newRow("SIGTERM") << true;
    }

    void aCloseRequestDuringABuildEndsTheToolThenCloses()
    {
        QFETCH(bool, bySignal);
        const std::string endless = folder() + "never-ends";
        // It never ends by itself: unless the close request ends it the test runs into its time-out.
        test::writeBytes(endless, "#!/bin/sh\nwhile :; do sleep 1; done\n");
        ::chmod(endless.c_str(), 0755);
        storeScheme(registry, 0, "never ends", endless);
        const std::string source = folder() + "src/prog.asm";
        test::writeBytes(source, "; on disk\r\n");
        auto w = start();
        // It turns SIGTERM into a Qt signal and has to exist before the signal is raised, whose
        // default action would end the test program.
        TerminationSignal termination;
        connect(&termination, &TerminationSignal::terminationRequested, w.get(), &QWidget::close);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->document().OpenSourceFile(FileDialog::Skip, source);
        w->editor()->replaceDocument("edited\n");
        // The modified flag makes the close ask whether to save. The one answer prepared below is
        // No, so the file must keep its old bytes.
        w->editor()->setDocumentModified(true);
        prompter.answers = {MsgAnswer::No};
        QTimer::singleShot(300, this, [&] {
            if (bySignal)
                ::raise(SIGTERM);
            else
                w->windowHandle()->close();  // what the window system does for the close box
        });
        child<QAction>(*w, "mBuild")->trigger();

        QVERIFY(messages(*w).value(0).startsWith("[Veltrano] Assembling ... FAILED"));
        QCOMPARE(test::readBytes(source), std::string("; on disk\r\n"));
        // No backup file either, as nothing was saved.
        QVERIFY(!std::filesystem::exists(source + "~"));
        // The close sequence ran: settings stored, the save question asked, the window closed.
        QCOMPARE(SettingsStore(registry).ReadSetting("Main", "DelLog"), std::string("-1"));
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(prompter.asked[0].text), QString("Text was modified. Save?"));
        QVERIFY(!w->isVisible());
    }

    void optionsOkStoresKeywordsAndSchemesCancelRestores()
    {
        storeScheme(registry, 0, "first");
        storeScheme(registry, 1, "second");
        auto w = start();
        // Delete the first scheme, add a keyword, OK.
        QTimer::singleShot(0, this, [] {
            QDialog* dialog = deleteFirstScheme();
            child<QLineEdit>(*dialog, "eKeyword")->setText("undefined reference");
            child<QAbstractButton>(*dialog, "btnAddKeyWord")->click();
            child<QAbstractButton>(*dialog, "btnOK")->click();
        });
        child<QAction>(*w, "mSettings")->trigger();
        QCOMPARE(w->schemeTable().count(), 1);
        QCOMPARE(w->schemeTable().at(0).S_Name, std::string("second"));
        // The remaining scheme moves up from number 1 to 0, and its old key must go, or the next
        // start would load it twice.
        QVERIFY(!registry.keyExists(RegRoot::CurrentUser, kPaths + "\\1"));
        QCOMPARE(QString::fromStdString(registry.readText(RegRoot::CurrentUser, kPaths + "\\0", "S_Name")),
                 QString("second"));
        auto* selector = child<QComboBox>(*w, "cbCurrentScheme");
        QCOMPARE(selector->count(), 1);
        QCOMPARE(selector->currentIndex(), 0);
        const auto& keywords = w->model().logFilter.keywords;
        // The new keyword is in the filter in use at once, without a restart.
        QVERIFY(std::find(keywords.begin(), keywords.end(), "undefined reference") != keywords.end());
        const std::string stored = SettingsStore::keyPath("Settings\\Keywords");
        // Keywords are numbered from 0, so number 3 means that three were there before, although
        // the test had stored none.
        QCOMPARE(QString::fromStdString(registry.readText(RegRoot::CurrentUser, stored, "3")),
                 QString("undefined reference"));

        // Cancel puts the schemes back.
        QTimer::singleShot(0, this, [] {
            // The only scheme left is deleted this time, so the counts of 1 below can come only
            // from putting it back.
            QDialog* dialog = deleteFirstScheme();
            child<QAbstractButton>(*dialog, "btnCancel")->click();
        });
        child<QAction>(*w, "mSettings")->trigger();
        QCOMPARE(w->schemeTable().count(), 1);
        QCOMPARE(selector->count(), 1);
    }
};

// The macro supplies main() with the QApplication that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestBuildCommands)
#include "tst_BuildCommands.moc"
