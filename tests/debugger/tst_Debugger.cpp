// gdb itself behind QtDebugger: the NASM template debugged from a breakpoint on its write
// system call, and the hard cases (a crash, a program that never stops, one that reads its
// input, gdb missing or dying).

#include "debugger/DebugProgram.h"
#include "debugger/QtDebugger.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using namespace vt;
using namespace vt::test;

namespace {

// All ones stands for two cases, a register that is not in the list and one without a number, so a
// comparison with ~0ull asks whether a value has arrived yet. A register that really holds all
// ones would look the same.
std::uint64_t reg(const DebugSession& s, const std::string& name)
{
    for (const auto& r : s.registers())
        if (r.name == name)
            return r.number.value_or(~0ull);
    return ~0ull;
}

} // namespace

// Each slot makes its own folder and debugger, so nothing carries over from one test to the next.
// gdb answers through the event loop: a result is awaited with a QTRY macro, which keeps the loop
// turning, and plain checks follow once the awaited state is there.
class TestDebugger : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row, and a skip here keeps that
    // one from running.
    void init()
    {
        if (!HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
    }

    void nasmTemplateFromBreakpointToExit()
    {
        TempFolder folder;
        const std::string source = NasmTemplate();
        const std::string program = BuildNasm(folder, "hello", source);
        QVERIFY(!program.empty());
        const int syscallLine = LineWith(source, "syscall", 2);
        QVERIFY(syscallLine > 0);

        QtDebugger d;
        QByteArray output;
        // The text may come in several signals, so it is gathered and searched as a whole.
        connect(&d, &QtDebugger::programOutput, this, [&](const QByteArray& b) { output += b; });
        std::string error;
        QVERIFY2(d.start("/usr/bin/gdb", program, folder.path().string(), "hello.asm", {syscallLine}, error), error.c_str());
        const DebugSession& s = d.session();
        // This first wait also covers the start of gdb, hence 15 seconds where the later steps get
        // 5.
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), DebugState::Stopped, 15000);
        QCOMPARE(s.stop().line, syscallLine);
        QCOMPARE(s.stop().reason, std::string("breakpoint-hit"));
        // The registers: rax holds the number of the system call write.
        QTRY_COMPARE_WITH_TIMEOUT(reg(s, "rax"), 1ull, 5000);
        QCOMPARE(reg(s, "rdx"), 13ull);  // "Hello, world" and the line feed
        QVERIFY(reg(s, "rip") != ~0ull);
        QVERIFY(reg(s, "eflags") != ~0ull);

        d.stepOver();
        // The step runs the system call itself, and its return value replaces the 1 in rax. The
        // registers are awaited separately from the line, as they may arrive after the stop.
        QTRY_COMPARE_WITH_TIMEOUT(s.stop().line, syscallLine + 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(reg(s, "rax"), 13ull, 5000);  // bytes written
        // The flag is read from the list that already shows 13, so it compares this stop with the
        // one before, where rax was 1.
        bool raxChanged = false;
        for (const auto& r : s.registers())
            if (r.name == "rax")
                raxChanged = r.changed;
        QVERIFY(raxChanged);
        QTRY_VERIFY_WITH_TIMEOUT(output.contains("Hello, world"), 5000);

        d.setMemoryAddress("message");
        // At least five bytes must be there before begin() + 5 is formed below.
        QTRY_VERIFY_WITH_TIMEOUT(s.memory().size() >= 5, 5000);
        QCOMPARE(std::string(s.memory().begin(), s.memory().begin() + 5), std::string("Hello"));

        // rax still holds 13 from the step, so the expression gives 26. In the wait below, the
        // test for an empty list must come first, as it guards the index 0.
        d.addWatch("$rax * 2");
        QTRY_VERIFY_WITH_TIMEOUT(!s.watches().empty() && s.watches()[0].value == "26", 5000);

        d.continueRun();
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), DebugState::Exited, 5000);
        QCOMPARE(s.stop().exitCode, 0);
        d.end();
        QVERIFY(!d.active());
    }

    void breakpointOnACommentMoves()
    {
        TempFolder folder;
        const std::string source = NasmTemplate();
        const std::string program = BuildNasm(folder, "hello", source);
        QtDebugger d;
        std::string error;
        QVERIFY(d.start("/usr/bin/gdb", program, folder.path().string(), "hello.asm", {1}, error));
        // Either end is right: a moved breakpoint stops the program, a refused one lets it run to
        // its exit.
        QTRY_VERIFY_WITH_TIMEOUT(d.session().state() == DebugState::Exited || d.session().state() == DebugState::Stopped,
                                 15000);
        const auto messages = d.session().takeMessages();
        QVERIFY(!messages.empty());
        QCOMPARE(messages[0].line, 1);
        QVERIFY(messages[0].kind == DebugMessage::BreakpointMoved || messages[0].kind == DebugMessage::BreakpointRefused);
        if (messages[0].kind == DebugMessage::BreakpointMoved)
            QCOMPARE(d.session().stop().line, messages[0].movedTo);
    }

    // gdb takes the source's name whole, whatever it holds: a leading "-" is no option of
    // -break-insert, and a ":" or " if " does not end the name.
    void breakpointsInSourcesOfAnyName_data()
    {
        QTest::addColumn<QString>("name");
        // The names hold what a command line or a location could misread: leading dashes, blanks,
        // brackets, quotes, a colon, a backslash and a letter outside ASCII, given as UTF-8 bytes.
        for (const char* name : {"-rf", "--help", "my prog", "p (1)", "a\"b", "it's", "x:5", "if x", "a\\b", "\xd0\xb6"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void breakpointsInSourcesOfAnyName()
    {
        QFETCH(QString, name);
        TempFolder folder;
        const std::string stem = name.toStdString();
        const std::string program = BuildNasmAsPresetsDo(folder, stem, LoopSource);
        QVERIFY(!program.empty());
        QtDebugger d;
        std::string error;
        QVERIFY(d.start("/usr/bin/gdb", program, folder.path().string(), stem + ".asm", {4}, error));
        QTRY_COMPARE_WITH_TIMEOUT(d.session().state(), DebugState::Stopped, 15000);
        QCOMPARE(d.session().stop().reason, std::string("breakpoint-hit"));
        QCOMPARE(d.session().stop().line, 4);
        // A temporary breakpoint (Run to Caret) on the next line is taken as well.
        d.runToLine(5);
        QTRY_COMPARE_WITH_TIMEOUT(d.session().stop().line, 5, 5000);
        // A breakpoint that was moved or refused would have left a message, as in
        // breakpointOnACommentMoves.
        QVERIFY(d.session().takeMessages().empty());
        d.end();
    }

    void crashStopsWithSignalAndLine()
    {
        TempFolder folder;
        const std::string program = BuildNasm(folder, "crash", CrashSource);
        QtDebugger d;
        std::string error;
        // No breakpoint is given, so the stop can come only from the program's own fault.
        QVERIFY(d.start("/usr/bin/gdb", program, folder.path().string(), "crash.asm", {}, error));
        QTRY_COMPARE_WITH_TIMEOUT(d.session().state(), DebugState::Stopped, 15000);
        QCOMPARE(d.session().stop().signalName, std::string("SIGSEGV"));
        QCOMPARE(d.session().stop().line, 5);
    }

    void loopWithoutLineInformationIsStoppedAndStepsByInstruction()
    {
        TempFolder folder;
        const std::string program = BuildNasm(folder, "loop", LoopSource, false);
        QtDebugger d;
        std::string error;
        QVERIFY(d.start("/usr/bin/gdb", program, folder.path().string(), "loop.asm", {4}, error));
        QTRY_COMPARE_WITH_TIMEOUT(d.session().state(), DebugState::Running, 15000);
        // The breakpoint by line is refused: there is no line information.
        QTRY_VERIFY_WITH_TIMEOUT(d.session().breakpoints().empty(), 5000);
        // The program gets a moment to run before it is interrupted.
        QTest::qWait(100);
        d.interrupt();
        QTRY_COMPARE_WITH_TIMEOUT(d.session().state(), DebugState::Stopped, 5000);
        QVERIFY(d.session().noLineInformation());
        // The value must be there before it is kept: with ~0ull in rip, the last check would pass
        // on the first register list to arrive, without a step.
        QTRY_VERIFY_WITH_TIMEOUT(reg(d.session(), "rip") != ~0ull, 5000);
        const std::uint64_t rip = reg(d.session(), "rip");
        d.stepOver();
        // Stopped alone proves nothing, since the program was stopped before the step too. A
        // different rip shows that an instruction was run.
        QTRY_VERIFY_WITH_TIMEOUT(d.session().state() == DebugState::Stopped && reg(d.session(), "rip") != rip, 5000);
    }

    void programReadsItsInputFromThePanel()
    {
        TempFolder folder;
        const std::string program = BuildNasm(folder, "echo", EchoSource);
        QtDebugger d;
        QByteArray output;
        connect(&d, &QtDebugger::programOutput, this, [&](const QByteArray& b) { output += b; });
        std::string error;
        QVERIFY(d.start("/usr/bin/gdb", program, folder.path().string(), "echo.asm", {}, error));
        QTRY_COMPARE_WITH_TIMEOUT(d.session().state(), DebugState::Running, 15000);
        // The line feed matters: a terminal in its usual line mode hands the text to the reader
        // only when the line is complete.
        d.sendInput("typed words\n");
        QTRY_COMPARE_WITH_TIMEOUT(d.session().state(), DebugState::Exited, 5000);
        // The terminal echoes the line and the program writes it back: twice.
        QTRY_COMPARE_WITH_TIMEOUT(output.count("typed words"), 2, 5000);
    }

    void missingGdbAndGdbDying()
    {
        TempFolder folder;
        QtDebugger missing;
        std::string error;
        // A gdb that cannot be started is reported by start() itself, with a text in error and no
        // session left active.
        QVERIFY(!missing.start(folder / "no-gdb", "/bin/true", "", "x.asm", {}, error));
        QVERIFY(!error.empty());
        QVERIFY(!missing.active());

        // A "gdb" that answers nothing and dies.
        writeBytes(folder / "fake-gdb", "#!/bin/sh\nread line\nexit 3\n");
        ::chmod((folder / "fake-gdb").c_str(), 0755);
        QtDebugger dying;
        QSignalSpy changed(&dying, &QtDebugger::changed);
        // The start succeeds, because the script does run. It waits in its read for a first line
        // and then exits, so the death shows later, as a state of the session and a changed
        // signal.
        QVERIFY(dying.start(folder / "fake-gdb", "/bin/true", "", "x.asm", {}, error));
        QTRY_COMPARE_WITH_TIMEOUT(dying.session().state(), DebugState::GdbDied, 5000);
        QVERIFY(!changed.isEmpty());
        dying.end();
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestDebugger)
#include "tst_Debugger.moc"
