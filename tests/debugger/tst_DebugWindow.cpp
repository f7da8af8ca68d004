// Debugging in a window: the editor's breakpoints follow edits, the session makes the editor
// read-only and shows the stop line, the messages tell about moved and refused breakpoints,
// and a new text or the end of the program ends the session.

#include "debugger/DebugProgram.h"
#include "debugger/MiReplay.h"
#include "debugger/QtDebugPanels.h"
#include "debugger/QtDebugWindow.h"
#include "document/QtCodeEditor.h"
#include "localisation/MessageTexts.h"
#include "support/ShownText.h"
#include "platform/qt/QtPlainText.h"
#include "ui/QtProgramPanel.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <fstream>
#include <sstream>
#include <QTableView>
#include <QtTest>

using namespace vt;
using namespace vt::test;

// Some tests drive the window with made-up text alone, others build a program and run the real gdb
// on it. There the answers come through the event loop, so a check on gdb's result waits with a
// QTRY macro, while a plain QCOMPARE marks what must already hold when a call returns.
class TestDebugWindow : public QObject {
    Q_OBJECT

    struct Window {
        // The order of the members matters: debug is built last from main, editor and texts, and
        // is destroyed first, so the strings its callbacks write to exist as long as it does. The
        // editor is a child of main and is deleted by it.
        QMainWindow main;
        QtCodeEditor* editor = new QtCodeEditor(&main);
        MessageTexts texts;
        std::vector<std::string> messages;
        // Status holds just the latest text, since each call replaces it, whereas messages keeps
        // the whole sequence.
        std::string status;
        QtDebugWindow debug{main, *editor, texts,
                            {[this](const std::string& m) { messages.push_back(m); },
                             [this](const std::string& s) { status = s; }}};
        Window() { main.setCentralWidget(editor); }
        // Looks for part in every message since the window was made. A text that was said earlier
        // still matches, so a test that expects the same message twice cannot use this to see the
        // second one.
        bool said(const std::string& part) const
        {
            for (const auto& m : messages)
                if (m.find(part) != std::string::npos)
                    return true;
            return false;
        }
    };

private slots:
    void breakpointsFollowEdits()
    {
        Window w;
        w.editor->replaceDocument("a\nb\nc\nd\n");
        w.editor->setCursorPosition(2, 0);
        w.debug.toggleBreakpointAtCaret();
        QCOMPARE(w.debug.marks().breakpointLines(), std::vector<int>{3});
        w.editor->setCursorPosition(0, 0);
        w.editor->insert("new\nlines\n");
        QCOMPARE(w.debug.marks().breakpointLines(), std::vector<int>{5});
        w.editor->setCursorPosition(4, 0);
        w.debug.toggleBreakpointAtCaret();
        QVERIFY(w.debug.marks().breakpointLines().empty());
    }

    // The caret stands at the start of the stop line, and Down goes on from there, not from
    // the column the caret had before the stop.
    void theStopLineTakesTheCaretToItsStart()
    {
        Window w;
        w.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main));
        w.editor->replaceDocument("line one\nline two\nline three\nline four\n");
        // The caret is put in column 6 and moved down with that column kept, so the editor has a
        // remembered column that differs from the start of the line.
        w.editor->setCursorPosition(0, 6);
        w.editor->gotoLineKeepColumn(1);
        w.debug.marks().showStopLine(3);
        // caretLine and caretColumn count from 1, unlike setCursorPosition, so (3, 1) is the very
        // start of the third line.
        QCOMPARE(std::pair(w.editor->caretLine(), w.editor->caretColumn()), std::pair(3, 1));
        QTest::keyClick(w.editor, Qt::Key_Down);
        QCOMPARE(std::pair(w.editor->caretLine(), w.editor->caretColumn()), std::pair(4, 1));
    }

    void sessionOnTheTemplate()
    {
        // The test needs a real assembler, linker and debugger, so a machine without them skips it
        // instead of failing.
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
        TempFolder folder;
        const std::string source = NasmTemplate();
        const std::string program = BuildNasm(folder, "hello", source);
        Window w;
        w.editor->replaceDocument(source);
        const int syscallLine = LineWith(source, "syscall", 2);
        w.debug.marks().toggleBreakpoint(syscallLine);
        w.debug.marks().toggleBreakpoint(1);  // a comment: gdb moves it
        // The braces give the debugger's path, the built program, the folder and the source's file
        // name, in that order.
        QVERIFY(w.debug.start({"/usr/bin/gdb", program, folder.path().string(), "hello.asm"}));
        // The editor is locked by the time start returns, before gdb has reported anything.
        QVERIFY(w.editor->isReadOnly());
        QTRY_VERIFY_WITH_TIMEOUT(w.debug.debugger().session().state() == DebugState::Stopped, 15000);
        QVERIFY(w.said("The breakpoint at line 1 is on line"));
        QVERIFY(!w.debug.marks().hasBreakpoint(1));  // the dot went where gdb put it
        // Stopped first at the moved breakpoint, then at the write.
        w.debug.continueRun();
        // The wait is on the status text with the line number. The state is already Stopped from
        // the first breakpoint, so waiting for that could pass before the program has moved.
        QTRY_VERIFY_WITH_TIMEOUT(w.status.find("stopped at line " + std::to_string(syscallLine)) != std::string::npos,
                                 5000);
        QVERIFY(w.status.find("read-only") != std::string::npos);
        QCOMPARE(w.editor->caretLine(), syscallLine);
        // The registers arrive after the stop is reported, so the row count is awaited before a
        // cell is read. The 0x1 in rax is the number of the write call on 64-bit Linux.
        QTRY_VERIFY_WITH_TIMEOUT(w.debug.panels().registers().rowCount() > 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.panels().registers().data(w.debug.panels().registers().index(0, 1),
                                                                    Qt::DisplayRole).toString(), QString("0x1"), 5000);

        // The stack, the call stack and the instructions of the routine it stopped in.
        QtDebugPanels& p = w.debug.panels();
        // Each panel is filled by its own answer from gdb, in no order the test may rely on, so
        // each has its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(p.stack().rowCount(), 32, 5000);
        QCOMPARE(p.stack().data(p.stack().index(0, QtStackModel::Mark), Qt::DisplayRole).toString(), QString("rsp"));
        QTRY_VERIFY_WITH_TIMEOUT(p.frames().rowCount() >= 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(p.disassembly().currentRow() >= 0, 5000);
        // The current instruction is the one about to run, so the syscall has not been made yet at
        // this stop.
        QCOMPARE(p.disassembly().data(p.disassembly().index(p.disassembly().currentRow(), QtDisassemblyModel::Instruction),
                                      Qt::DisplayRole).toString(), QString("syscall"));
        // The address is typed and confirmed with Return, which tests the way from the input line
        // to gdb and not just the model.
        w.debug.panels().memoryAddress()->setText("message");
        QTest::keyClick(w.debug.panels().memoryAddress(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.panels().memory().data(w.debug.panels().memory().index(0, QtMemoryModel::Characters), Qt::DisplayRole)
                                      .toString().left(5), QString("Hello"), 5000);
        // At the write, rdx holds the number of bytes to send, which is 13. The new watch goes to
        // the end of the list, so the last row is read.
        w.debug.panels().watchLine()->setText("$rdx");
        QTest::keyClick(w.debug.panels().watchLine(), Qt::Key_Return);
        QtWatchesModel& watches = w.debug.panels().watches();
        QTRY_COMPARE_WITH_TIMEOUT(watches.data(watches.index(watches.rowCount() - 1, QtWatchesModel::Value), Qt::DisplayRole)
                                      .toString(), QString("13"), 5000);

        // A new text ends the session and takes it.
        w.editor->replaceDocument("new text\n");
        QVERIFY(!w.debug.active());
        QVERIFY(!w.editor->isReadOnly());
        QVERIFY(w.editor->text().startsWith("new text"));
        QVERIFY(w.status.empty());
    }

    // gdb's answers in the watches as they stand, their tooltips as plain text; a long one
    // never widens the window.
    void watchAnswersShowAsTheyStandWithinTheWindow()
    {
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
        TempFolder folder;
        const std::string source = NasmTemplate();
        const std::string program = BuildNasm(folder, "hello", source);
        Window w;
        // The window starts narrow, so an answer of thousands of characters would show at once if
        // it could push the width.
        w.main.resize(640, 500);
        w.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main));
        w.editor->replaceDocument(source);
        w.debug.marks().toggleBreakpoint(LineWith(source, "syscall", 2));
        QVERIFY(w.debug.start({"/usr/bin/gdb", program, folder.path().string(), "hello.asm"}));
        QTRY_VERIFY_WITH_TIMEOUT(w.debug.debugger().session().state() == DebugState::Stopped, 15000);
        // The dock is brought to the front and given time for its layout. The width is measured
        // only after that, so a later change can come only from the answers.
        w.debug.panels().docks()[QtDebugPanels::WatchesDock]->raise();
        QTest::qWait(50);
        const int width = w.main.width();
        QtWatchesModel& watches = w.debug.panels().watches();
        // The first two expressions look like markup and must be shown as typed. The third is over
        // 5000 characters long, and gdb repeats it in its error message.
        QStringList expressions = {"<b>x</b>", "<img src=\"/dev/zero\">", "nosuch" + QString(5000, 'x')};
        for (const QString& expression : expressions) {
            QLineEdit* line = w.debug.panels().watchLine();
            line->setText(expression);
            QTest::keyClick(line, Qt::Key_Return);
            // Return empties the input line and adds the row at once. Only the value has to be
            // waited for.
            QVERIFY(line->text().isEmpty());
            const int row = watches.rowCount() - 1;
            QCOMPARE(watches.data(watches.index(row, QtWatchesModel::Expression), Qt::DisplayRole).toString(), expression);
            // "A syntax error in expression, near `<b>x</b>'.", "No symbol "nosuchxx..." in current context."
            QTRY_VERIFY_WITH_TIMEOUT(
                watches.data(watches.index(row, QtWatchesModel::Value), Qt::DisplayRole).toString().contains(expression), 5000);
            const QString answer = watches.data(watches.index(row, QtWatchesModel::Value), Qt::DisplayRole).toString();
            // The tooltip's text is compared after ToolTipText has turned it back into what a
            // reader would see, so escaping in the raw string does not count as a difference.
            QCOMPARE(ToolTipText(watches.data(watches.index(row, QtWatchesModel::Value), Qt::ToolTipRole).toString()),
                     answer);
            // The event loop runs for a moment so that any pending layout happens before the width
            // is compared.
            QTest::qWait(20);
            QCOMPARE(w.main.width(), width);
        }
        // Del takes the current watch away.
        const int before = watches.rowCount();
        QTableView* view = w.debug.panels().watchesView();
        view->setFocus();
        // Del acts on the view's current row, so the view gets the focus and the last watch is
        // made current first.
        view->setCurrentIndex(watches.index(before - 1, 0));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(watches.rowCount(), before - 1);
        w.debug.end();
    }

    // Every panel with the real gdb on the fixture program: the watches of its data labels,
    // the stack and the call stack, Step Out, the disassembly, a byte typed over in the
    // memory, the SSE page, a step by instruction, the macro and the exit status.
    void everyPanelOnTheFixtureProgram()
    {
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
        TempFolder folder;
        // The fixture is read from the source tree by an absolute path, so the test does not
        // depend on the folder it is run from.
        std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/debugger/fixtures/frame.asm");
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::string program = BuildNasm(folder, "frame", source);
        Window w;
        w.main.resize(1280, 800);
        w.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main));
        w.editor->replaceDocument(source);
        // Lines of the fixture are found by their text, so adding a line to it does not break the
        // numbers used here.
        const int imul = LineWith(source, "imul");
        w.debug.marks().toggleBreakpoint(imul);
        DebugTarget target{"/usr/bin/gdb", program, folder.path().string(), "frame.asm"};
        // The labels with their shapes travel in the target and become the first watches, in the
        // same order.
        target.dataLabels = FrameLabels();
        QVERIFY(w.debug.start(target));
        QtDebugPanels& p = w.debug.panels();
        // Waiting for the line rather than the state also proves that the program stopped at the
        // breakpoint that was set.
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.debugger().session().stop().line, imul, 15000);
        // A dock may stand behind another in the same tab group, so any one of the three
        // conditions is enough. Only a dock that is really hidden fails.
        for (QDockWidget* dock : p.docks())
            QVERIFY2(dock->isVisible() || !dock->visibleRegion().isEmpty() || dock->isVisibleTo(&w.main),
                     qPrintable(dock->objectName()));

        QtWatchesModel& watches = p.watches();
        const auto value = [](const QAbstractItemModel& m, int row, int column) {
            return m.data(m.index(row, column), Qt::DisplayRole).toString();
        };
        // Row 1 is awaited, and its neighbours are then read without a wait of their own.
        QTRY_COMPARE_WITH_TIMEOUT(value(watches, 1, QtWatchesModel::Value), QString("3.25"), 5000);
        QCOMPARE(value(watches, 0, QtWatchesModel::Value), QString("3"));
        QCOMPARE(value(watches, 2, QtWatchesModel::Value), QString("{1, 2, -3}"));

        QTRY_COMPARE_WITH_TIMEOUT(p.frames().rowCount(), 2, 5000);
        QCOMPARE(value(p.frames(), 0, QtFramesModel::Function), QString("square"));
        QTRY_VERIFY_WITH_TIMEOUT(p.stack().framePointerRow() >= 0, 5000);
        // The row after the frame pointer's holds the return address. Only "_start+" is compared,
        // because the offset depends on how the code before the call is encoded.
        QCOMPARE(value(p.stack(), p.stack().framePointerRow() + 1, QtStackModel::PointsTo).left(7), QString("_start+"));
        // A double click on the caller's frame shows its line.
        const int call = LineWith(source, "call    square");
        QTableView* frames = p.framesView();
        // The stack dock is raised and laid out before the cell's rectangle is asked for, or the
        // click could miss the cell.
        p.docks()[QtDebugPanels::StackDock]->raise();
        QTest::qWait(50);
        const QRect cell = frames->visualRect(p.frames().index(1, QtFramesModel::Function));
        // The view accepts a double click only on the cell that was pressed last, so a single
        // click goes first.
        QTest::mouseClick(frames->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(frames->viewport(), Qt::LeftButton, {}, cell.center());
        // Frame 1 holds the address after the call, yet the line shown must be the call's own.
        QCOMPARE(w.editor->caretLine(), call);
        QTRY_VERIFY_WITH_TIMEOUT(p.disassembly().currentRow() >= 0, 5000);
        // Looking at the caller's line does not move the program: the disassembly still marks the
        // imul of the innermost frame.
        QVERIFY(value(p.disassembly(), p.disassembly().currentRow(), QtDisassemblyModel::Instruction).startsWith("imul"));

        // Step Out: back in _start after the call, the square in rax.
        w.debug.stepOut();
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.debugger().session().stop().line, call + 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p.frames().rowCount(), 1, 5000);
        // The routine returns 9, the square of the 3 in count. This is not the first stop, so the
        // changed register must also be highlighted.
        QTRY_COMPARE_WITH_TIMEOUT(value(p.registers(), 0, QtRegistersModel::Hex), QString("0x9"), 5000);
        QVERIFY(p.registers().data(p.registers().index(0, 1), Qt::BackgroundRole).isValid());

        // The memory at flag; "2a" typed over its byte, one key at a time.
        p.docks()[QtDebugPanels::MemoryDock]->raise();
        p.memoryAddress()->setText("flag");
        QTest::keyClick(p.memoryAddress(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(value(p.memory(), 0, QtMemoryModel::FirstByte), QString("07"), 5000);
        QTableView* memory = p.memoryView();
        memory->setFocus();
        memory->setCurrentIndex(p.memory().index(0, QtMemoryModel::FirstByte));
        // One hex digit is half a byte, so the cell shows "2_" and waits for the other half.
        QTest::keyClick(memory, Qt::Key_2);
        QCOMPARE(value(p.memory(), 0, QtMemoryModel::FirstByte), QString("2_"));
        QTest::keyClick(memory, Qt::Key_A);
        // The second digit completes the byte, which then goes to gdb, so from here on the results
        // are awaited. The watch in row 4 is read again as well: 0x2a is 42.
        QTRY_COMPARE_WITH_TIMEOUT(value(p.memory(), 0, QtMemoryModel::FirstByte), QString("2a"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(value(watches, 4, QtWatchesModel::Value), QString("42"), 5000);
        // After a finished byte the cursor moves on to the next one, so a run of bytes can be
        // typed without the arrow keys.
        QCOMPARE(memory->currentIndex().column(), QtMemoryModel::FirstByte + 1);
        // Scrolling past the last row reads more below.
        const int rows = p.memory().rowCount();
        // The current cell is put in the last row first, because it is the step down from there
        // that asks for more memory.
        memory->setCurrentIndex(p.memory().index(rows - 1, QtMemoryModel::FirstByte));
        QTest::keyClick(memory, Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(p.memory().rowCount() > rows, 5000);

        // The next line is the macro's: gdb stops on its definition's line, and the status
        // says so.
        w.debug.stepOver();
        QTRY_VERIFY_WITH_TIMEOUT(w.status.find("in the macro twice") != std::string::npos, 5000);
        QCOMPARE(w.debug.debugger().session().stop().line, LineWith(source, "add     %1, %1"));
        // Through the SSE lines; the SSE page shows xmm0's doubles.
        const int store = LineWith(source, "movsd   [buffer]");
        w.editor->setCursorPosition(store, 0);  // the line after the store (from 0)
        w.debug.toggleBreakpointAtCaret();
        w.debug.continueRun();
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.debugger().session().stop().line, store + 1, 5000);
        p.docks()[QtDebugPanels::RegistersDock]->raise();
        // The page is picked by the number of its register group, so the order of the tabs has to
        // follow the order of the enum.
        p.registerPages()->setCurrentIndex(int(RegisterGroup::Sse));
        QtRegistersModel& sse = p.registers(RegisterGroup::Sse);
        // The row count is tested first, so no cell is read while the page is still empty. The
        // page gets its values only after it has been selected.
        QTRY_VERIFY_WITH_TIMEOUT(sse.rowCount() > 0 && value(sse, 0, QtRegistersModel::Hex) == "00000000 401a0000 00000000 00000000", 5000);
        QTableView* sseView = p.registerView(RegisterGroup::Sse);
        // The action is found by its object name, which does not change with the language of the
        // menu. If it is absent nothing is triggered, and the compare below fails.
        for (QAction* a : sseView->actions())
            if (a->objectName() == "miVectorDoubles")
                a->trigger();
        QCOMPARE(value(sse, 0, QtRegistersModel::Hex), QString("6.5 0"));

        // One instruction: the disassembly's mark moves by one.
        const int before = p.disassembly().currentRow();
        w.debug.stepInstruction();
        QTRY_VERIFY_WITH_TIMEOUT(p.disassembly().currentRow() > before, 5000);

        w.debug.continueRun();
        QTRY_VERIFY_WITH_TIMEOUT(w.said("The program ended with exit code 0."), 5000);
        QVERIFY(!w.debug.active());
        // The watches stay for the next session of the program, with their formats.
        QVERIFY(w.debug.start(target));
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.debugger().session().stop().line, imul, 15000);
        // Starting again with the same target must not add the labels a second time: the number of
        // watches still equals the number of labels.
        QCOMPARE(watches.rowCount(), int(FrameLabels().size()));
        w.debug.end();
    }

    void aCrashTellsTheSignalAndTheInstruction()
    {
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
        TempFolder folder;
        const std::string program = BuildNasm(folder, "crash", CrashSource);
        Window w;
        w.editor->replaceDocument(CrashSource);
        // No breakpoint is set here. The program runs until the signal stops it.
        QVERIFY(w.debug.start({"/usr/bin/gdb", program, folder.path().string(), "crash.asm"}));
        // The message combines the signal, the source line and the instruction, which is written
        // in Intel syntax.
        QTRY_VERIFY_WITH_TIMEOUT(w.said("The program received SIGSEGV (Segmentation fault) at line 5: mov    rbx,QWORD PTR [rax]"),
                                 15000);
        // The first message came while the program was stopped at the signal. Continuing lets the
        // signal take effect, and that ends both the program and the session.
        w.debug.continueRun();
        QTRY_VERIFY_WITH_TIMEOUT(w.said("The program was ended by signal SIGSEGV (Segmentation fault)."), 5000);
        // A program ended by a signal has no exit code, so no message may mention one.
        QVERIFY(!w.said("exit code"));
        QVERIFY(!w.debug.active());
    }

    void withoutLineInformationTheUserIsTold()
    {
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
        TempFolder folder;
        // The last argument builds the program without line information, so gdb cannot place a
        // breakpoint by line.
        const std::string program = BuildNasm(folder, "loop", LoopSource, false);
        Window w;
        w.editor->replaceDocument(LoopSource);
        w.debug.marks().toggleBreakpoint(4);
        QVERIFY(w.debug.start({"/usr/bin/gdb", program, folder.path().string(), "loop.asm"}));
        QTRY_VERIFY_WITH_TIMEOUT(w.said("No breakpoint at line 4: the program has no line information"), 15000);
        // The refused breakpoint loses its mark in the editor, and with nothing left to stop it
        // the program runs on.
        QVERIFY(!w.debug.marks().hasBreakpoint(4));
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.debugger().session().state(), DebugState::Running, 5000);
        // Here stop interrupts the running program and keeps the session. It is end, further down,
        // that closes the session.
        w.debug.stop();
        QTRY_VERIFY_WITH_TIMEOUT(w.status.find("a place without line information") != std::string::npos, 5000);
        // The disassembly shows where it stopped: a window of instructions from there.
        QtDisassemblyModel& code = w.debug.panels().disassembly();
        QTRY_VERIFY_WITH_TIMEOUT(code.currentRow() >= 0, 5000);
        // Without line information there are no source lines to put between the instructions, so
        // the current row must be an instruction.
        QVERIFY(!code.isSourceRow(code.currentRow()));
        // The model pads an address to 16 digits and the status does not, so the first 16
        // characters are taken and the leading zeros removed. "0000000000401000" would become
        // "401000".
        QVERIFY(w.status.find(code.data(code.index(code.currentRow(), QtDisassemblyModel::Address), Qt::DisplayRole)
                                  .toString().left(16).remove(QRegularExpression("^0+")).toStdString()) != std::string::npos);
        w.debug.end();
        QVERIFY(!w.editor->isReadOnly());
        QVERIFY(w.said("Debugging ended."));
    }

    // Output without line breaks, or in lines of a megabyte, costs the window little: Stop
    // and Reset still work while it comes, and the panel holds it in capped rows.
    void floodingOutputKeepsTheSessionResponsive_data()
    {
        // QtTest calls the function ending in _data first and then runs the test once for each row
        // of this table.
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("perLine");
        // A piece is 4096 bytes, so 256 pieces are 1 MB. A perLine of 0 stands for no line breaks
        // at all.
        QTest::newRow("1 MB without a line break") << 256 << 0;
        // Here 512 pieces make 2 MB, with a break after each 256 pieces, so every line is 1 MB
        // long.
        QTest::newRow("lines of 1 MB") << 512 << 256;
        // With 1 << 30 pieces the output would come to 4 TB, so this row never finishes and has to
        // be stopped while the output is still coming.
        QTest::newRow("without end") << (1 << 30) << 0;
    }
    void floodingOutputKeepsTheSessionResponsive()
    {
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
        QFETCH(int, pieces);
        QFETCH(int, perLine);
        TempFolder folder;
        const std::string source = FloodSource(pieces, perLine);
        const std::string program = BuildNasm(folder, "flood", source);
        QVERIFY(!program.empty());
        Window w;
        w.main.show();
        // The window must be active and not merely visible, because the shortcut at the end is
        // sent to it.
        QVERIFY(QTest::qWaitForWindowActive(&w.main));
        qint64 received = 0;
        // Only the letter x is counted, so line breaks do not disturb the comparison with the
        // total.
        connect(&w.debug.debugger(), &QtDebugger::programOutput, this,
                [&](const QByteArray& b) { received += b.count('x'); });
        w.editor->replaceDocument(source);
        QVERIFY(w.debug.start({"/usr/bin/gdb", program, folder.path().string(), "flood.asm"}));
        // The factor is widened before the multiplication: 2^30 * 4096 is 2^42, which does not fit
        // in an int.
        const qint64 total = qint64(pieces) * 4096;
        // The wait ends in one of two ways. The small rows must deliver every byte, while the
        // endless one counts as flooding once 8 MB have come.
        QTRY_VERIFY_WITH_TIMEOUT(received == total || (received >= (8 << 20) && total > (8 << 20)), 60000);
        w.debug.stop();
        QTRY_COMPARE_WITH_TIMEOUT(w.debug.debugger().session().state(), DebugState::Stopped, 10000);

        // The newest output, in rows of at most the cap, within the panel's caps.
        const ProgramOutput& out = w.debug.panels().program().output();
        const OutputCaps caps = out.caps();
        QVERIFY(out.bytes() <= caps.totalBytes);
        QVERIFY(out.rowCount() <= caps.rows);
        // The panel can hold no more than its cap, so the expected amount is the smaller of what
        // came and the cap. More than half of it must be there, which leaves room for old rows
        // that were dropped.
        const std::size_t held = std::min<std::size_t>(std::size_t(received), caps.totalBytes);
        QVERIFY2(out.bytes() > held / 2, std::to_string(out.bytes()).c_str());
        // No row may be empty, longer than the cap or contain anything but x, so line breaks must
        // not end up inside a row.
        for (std::size_t r = 0; r < out.rowCount(); ++r)
            QVERIFY(!out.row(r).empty() && out.row(r).size() <= caps.rowBytes &&
                    out.row(r).find_first_not_of('x') == std::string_view::npos);
        // When the output has no line breaks and fits the cap, nothing may be lost and the byte
        // count must be exact.
        if (perLine == 0 && std::size_t(total) <= caps.totalBytes)
            QCOMPARE(out.bytes(), std::size_t(total));

        // Shift+F10 is the Reset key here. It has to end the session at once, even after the
        // flood.
        QTest::keyClick(&w.main, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!w.debug.active());
    }

    void missingGdbIsReported()
    {
        Window w;
        // A debugger that cannot be started makes start return false, with the message already
        // given and the editor left writable. None of the checks needs the event loop.
        QVERIFY(!w.debug.start({"/nonexistent/gdb", "/bin/true", "", "x.asm"}));
        QVERIFY(w.said("gdb could not be started (/nonexistent/gdb)"));
        QVERIFY(!w.editor->isReadOnly());
    }
};

// QTEST_MAIN creates the application object that all these windows need, then runs the slots in
// the order they are declared.
QTEST_MAIN(TestDebugWindow)
#include "tst_DebugWindow.moc"
