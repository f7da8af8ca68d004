// Run (Alt+F9) in a real xterm under Xvfb, with programs built by nasm and ld: after the
// program's output the terminal tells how it ended; a window that closes by itself stays
// until a key is pressed when the program failed, and closes at once when it did not; a window
// that stays open shows the status before the shell's prompt. xterm's log (-l -lf) records
// what the terminal showed.

#include "app/QtMainBuild.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "debugger/DebugProgram.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace vt;

namespace {

// Writes "hello" and a line feed, then ends as tail says.
std::string Program(const std::string& tail)
{
    return "        section .data\n"
           "msg     db \"hello\", 10\n"
           "        section .text\n"
           "        global _start\n"
           "_start:\n"
           "        mov eax, 1\n"
           "        mov edi, 1\n"
           "        lea rsi, [rel msg]\n"
           "        mov edx, 6\n"
           "        syscall\n" + tail;
}

const std::string kExit3 = "        mov eax, 60\n        mov edi, 3\n        syscall\n";
const std::string kExit0 = "        mov eax, 60\n        xor edi, edi\n        syscall\n";
const std::string kCrash = "        xor eax, eax\n        mov rbx, [rax]\n";

// Keys typed into the xterm on this display, through the X server's test extension.
void typeIntoTerminal(const QStringList& keys)
{
    QStringList args = {"-c", "w=$(xdotool search --class XTerm | head -1) && xdotool windowfocus --sync \"$w\" && "
                              "xdotool \"$@\"",
                        "sh"};
    args += keys;
    QProcess::execute("/bin/sh", args);
}

} // namespace

class TestRunTerminal : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::filesystem::path oldFolder = std::filesystem::current_path();

    std::string folder() const { return temp.path().string() + "/"; }
    std::string log() const { return folder() + "xterm.log"; }
    QString shown() const { return QString::fromStdString(test::readBytes(log())); }

    std::unique_ptr<TfrmMain> start(const std::string& source, int hideWindow)
    {
        const std::string key = SettingsStore::keyPath("Paths") + "\\0";
        registry.createKey(RegRoot::CurrentUser, key);
        const TSlots scheme = test::NasmScheme();
        test::WriteSchemeFields(registry, key, scheme);
        test::writeBytes(folder() + "src/prog.asm", source);
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder()));
        w->model().buildOptions.hideWindow = hideWindow;
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window is not active");
        w->document().OpenSourceFile(FileDialog::Skip, folder() + "src/prog.asm");
        return w;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run with QT_QPA_PLATFORM=xcb)");
        if (!test::HaveTools() || QStandardPaths::findExecutable("xterm").isEmpty()
            || QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("nasm, ld, xterm or xdotool is not installed");
        qputenv("VELTRANO_TERMINAL", QByteArray("xterm -l -lf '") + log().c_str() + "' -e");
        qputenv("SHELL", "/bin/sh");
    }
    void init()
    {
        registry.clear();
        std::filesystem::remove(log());
    }
    void cleanup() { std::filesystem::current_path(oldFolder); }

    // The window closes by itself, but not before a key when the program failed.
    void aFailedProgramsWindowWaitsForAKey_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("status");
        QTest::newRow("exit status 3") << QString::fromStdString(kExit3) << "The program ended with exit status 3.";
        QTest::newRow("SIGSEGV") << QString::fromStdString(kCrash) << "The program was ended by signal SIGSEGV.";
    }
    void aFailedProgramsWindowWaitsForAKey()
    {
        QFETCH(QString, tail);
        QFETCH(QString, status);
        auto w = start(Program(tail.toStdString()), 1);
        bool asking = false;
        bool stayed = false;
        bool returned = false;
        QTimer later;
        later.setSingleShot(true);
        connect(&later, &QTimer::timeout, this, [&] {
            stayed = !returned;
            typeIntoTerminal({"key", "space"});
        });
        QTimer watch;
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!asking && shown().contains("Press any key to close this window.")) {
                asking = true;
                // Half a second later the window is still there: then a key closes it.
                later.start(500);
            }
        });
        watch.start();
        // Should the terminal never ask, Reset ends it so that the test ends.
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, this, [&] { w->mainBuild().reset(); });
        limit.start(20000);
        QTest::keyClick(w.get(), Qt::Key_F9, Qt::AltModifier);
        returned = true;
        watch.stop();
        QVERIFY2(asking, qPrintable(shown()));
        QVERIFY(stayed);
        const QString text = shown();
        QVERIFY2(text.startsWith("hello\r\n"), qPrintable(text));
        QVERIFY2(text.endsWith("\r\n" + status + "\r\nPress any key to close this window."), qPrintable(text));
        QVERIFY(prompter.asked.empty());
    }

    void aProgramThatSucceededClosesItsWindowAtOnce()
    {
        auto w = start(Program(kExit0), 1);
        bool helped = false;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, this, [&] {
            helped = true;
            w->mainBuild().reset();
        });
        limit.start(15000);
        QTest::keyClick(w.get(), Qt::Key_F9, Qt::AltModifier);
        QVERIFY(!helped);
        QCOMPARE(shown(), QString("hello\r\n\r\nThe program ended with exit status 0.\r\n"));
    }

    // Without the flag the shell follows the status; exit typed there closes the window.
    void aWindowThatStaysShowsTheStatusBeforeThePrompt()
    {
        auto w = start(Program(kExit3), 0);
        bool prompted = false;
        // The shell's prompt: "$ ", or "# " for root.
        const QRegularExpression prompt("^hello\r\n\r\nThe program ended with exit status 3\\.\r\n[$#] ");
        QTimer watch;
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!prompted && prompt.match(shown()).hasMatch()) {
                prompted = true;
                typeIntoTerminal({"type", "exit\n"});
            }
        });
        watch.start();
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, this, [&] { w->mainBuild().reset(); });
        limit.start(20000);
        QTest::keyClick(w.get(), Qt::Key_F9, Qt::AltModifier);
        watch.stop();
        QVERIFY2(prompted, qPrintable(shown()));
        QVERIFY2(prompt.match(shown()).hasMatch(), qPrintable(shown()));
    }
};

QTEST_MAIN(TestRunTerminal)
#include "x11_RunTerminal.moc"
