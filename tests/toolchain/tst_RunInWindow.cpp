// Run in Window in the main window, with real nasm and ld builds and real keys: Ctrl+F9 runs
// the program in the Program panel while the editor stays in use, typed input reaches it,
// Ctrl+F6 and Shift+F10 end it with what it started, its end is a line of the messages list,
// a second run asks first, a build and closing the window end it, and output without end
// leaves the window answering.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "debugger/DebugProgram.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "toolchain/QtRunInWindow.h"
#include "ui/QtProgramPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

#include <dirent.h>
#include <fstream>
#include <unistd.h>

using namespace vt;
using vt::test::child;

namespace {

const std::string kPaths = SettingsStore::keyPath("Paths");

// Writes "ready", reads a line and writes it back after "got: ", ends with status 3.
const char* const kGreeter = "        section .data\n"
                             "ready   db \"ready\", 10\n"
                             "got     db \"got: \"\n"
                             "        section .bss\n"
                             "buffer  resb 64\n"
                             "        section .text\n"
                             "        global _start\n"
                             "_start:\n"
                             "        mov eax, 1\n"
                             "        mov edi, 1\n"
                             "        lea rsi, [rel ready]\n"
                             "        mov edx, 6\n"
                             "        syscall\n"
                             "        xor eax, eax\n"
                             "        xor edi, edi\n"
                             "        lea rsi, [rel buffer]\n"
                             "        mov edx, 64\n"
                             "        syscall\n"
                             "        mov r12, rax\n"
                             "        mov eax, 1\n"
                             "        mov edi, 1\n"
                             "        lea rsi, [rel got]\n"
                             "        mov edx, 5\n"
                             "        syscall\n"
                             "        mov eax, 1\n"
                             "        mov edi, 1\n"
                             "        lea rsi, [rel buffer]\n"
                             "        mov rdx, r12\n"
                             "        syscall\n"
                             "        mov eax, 60\n"
                             "        mov edi, 3\n"
                             "        syscall\n";

// Starts a second process (fork), and both wait for a signal without end.
const char* const kForker = "        section .text\n"
                            "        global _start\n"
                            "_start:\n"
                            "        mov eax, 57\n"
                            "        syscall\n"
                            "again:\n"
                            "        mov eax, 34\n"
                            "        syscall\n"
                            "        jmp again\n";

// The processes running program (its executable's path), zombies left out.
std::vector<pid_t> processesOf(const std::string& program)
{
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    while (const dirent* e = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid <= 0)
            continue;
        char target[4096];
        const ssize_t n = ::readlink(("/proc/" + std::string(e->d_name) + "/exe").c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, std::size_t(n)) == program)
            found.push_back(pid);
    }
    if (proc)
        ::closedir(proc);
    return found;
}

bool gone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state;
    return !(stat >> number >> name >> state) || state == "Z" || state == "X";
}

} // namespace

class TestRunInWindow : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::filesystem::path oldFolder = std::filesystem::current_path();
    std::vector<pid_t> leftovers;  // killed at the end of a test, should one fail

    std::string folder() const { return temp.path().string() + "/"; }
    std::string program() const { return folder() + "src/prog"; }

    // A window with the NASM scheme and the source of prog.asm open, shown at a size.
    std::unique_ptr<TfrmMain> start(const char* source, QSize size = {640, 500}, TSlots scheme = test::NasmScheme())
    {
        const std::string key = kPaths + "\\0";
        registry.createKey(RegRoot::CurrentUser, key);
        test::WriteSchemeFields(registry, key, scheme);
        test::writeBytes(folder() + "src/prog.asm", source);
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder()));
        w->resize(size);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window is not active");
        w->document().OpenSourceFile(FileDialog::Skip, folder() + "src/prog.asm");
        return w;
    }
    static QStringList messages(TfrmMain& w)
    {
        QStringList lines;
        const QAbstractItemModel* model = child<QListView>(w, "lbLog")->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines << model->index(i, 0).data().toString();
        return lines;
    }
    static QtProgramPanel& panel(TfrmMain& w)
    {
        return *qobject_cast<QtProgramPanel*>(child<QDockWidget>(w, "dkProgram")->widget());
    }
    static QString output(TfrmMain& w)
    {
        return QString::fromStdString(panel(w).output().text());
    }
    // Ctrl+F9 returns at once; true once the program runs.
    static bool ctrlF9(TfrmMain& w)
    {
        QTest::keyClick(&w, Qt::Key_F9, Qt::ControlModifier);
        return w.runWindow().running();
    }
    // The forking program's two processes, once both are there.
    std::vector<pid_t> bothProcesses()
    {
        std::vector<pid_t> both;
        for (int i = 0; i < 500 && both.size() < 2; ++i) {
            QTest::qWait(10);
            both = processesOf(program());
        }
        leftovers.insert(leftovers.end(), both.begin(), both.end());
        return both;
    }

private slots:
    void initTestCase()
    {
        if (!test::HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
    }
    void init()
    {
        registry.clear();
        prompter = test::ScriptedPrompter{};
    }
    void cleanup()
    {
        for (pid_t pid : leftovers)
            ::kill(pid, SIGKILL);
        leftovers.clear();
        std::filesystem::current_path(oldFolder);
    }

    void ctrlF9RunsTheProgramInThePanelWhileTheEditorStaysInUse()
    {
        auto w = start(kGreeter);
        QVERIFY(ctrlF9(*w));
        QCOMPARE(messages(*w).value(1).left(35), QString("[Veltrano] Linking ... SUCCESSFULLY"));
        QTRY_VERIFY_WITH_TIMEOUT(output(*w).contains("ready"), 5000);
        QVERIFY(child<QDockWidget>(*w, "dkProgram")->isVisible());
        QCOMPARE(w->statusBar()->currentMessage(), QString("The program runs in the window (Ctrl+F6 or Shift+F10 ends it)"));

        // The editor takes keys while the program waits for its input.
        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        editor->setCursorPosition(0, 0);
        QTest::keyClick(editor, Qt::Key_Semicolon);
        QVERIFY(QString::fromStdString(editor->documentText()).startsWith(";        section .data"));
        QVERIFY(w->runWindow().running());

        // A line typed into the panel, one key at a time, reaches the program.
        QLineEdit* input = child<QLineEdit>(*w, "edProgramInput");
        input->setFocus();
        QTest::keyClicks(input, "hello there");
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w->runWindow().running(), 5000);
        // The terminal echoes the line, then the program writes it back.
        QVERIFY2(output(*w).endsWith("ready\nhello there\ngot: hello there\n"), qPrintable(output(*w)));
        const QString last = messages(*w).last();
        QVERIFY2(QRegularExpression("^\\[Run\\] exit status 3 after \\d+ ms$").match(last).hasMatch(), qPrintable(last));
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QVERIFY(prompter.asked.empty());
    }

    void aProgramNamedWithoutAFolderStartsInTheWorkFolder()
    {
        // The build hands the scheme's work folder to the program; this program's own folder
        // stays where it was.
        TSlots scheme = test::NasmScheme();
        scheme.F_FinLink = "<SN>";
        std::filesystem::current_path(temp.path());
        auto w = start(kGreeter, {640, 500}, scheme);
        QVERIFY2(ctrlF9(*w), qPrintable(messages(*w).join('\n')));
        QTRY_VERIFY_WITH_TIMEOUT(output(*w).contains("ready"), 5000);
        QCOMPARE(std::filesystem::current_path(), temp.path());
        w->runWindow().stop();
        QTRY_VERIFY_WITH_TIMEOUT(!w->runWindow().running(), 5000);
    }

    void stopAndResetEndTheProgramWithWhatItStarted_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Stop, Ctrl+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier);
        QTest::newRow("Reset, Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void stopAndResetEndTheProgramWithWhatItStarted()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto w = start(kForker);
        QVERIFY(!child<QAction>(*w, "mDebugStop")->isEnabled());
        QVERIFY(ctrlF9(*w));
        QVERIFY(child<QAction>(*w, "mDebugStop")->isEnabled());
        const std::vector<pid_t> both = bothProcesses();
        QCOMPARE(both.size(), std::size_t(2));
        QTest::keyClick(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!w->runWindow().running());
        for (pid_t pid : both)
            QTRY_VERIFY_WITH_TIMEOUT(gone(pid), 5000);
        const QString last = messages(*w).last();
        QVERIFY2(QRegularExpression("^\\[Run\\] ended by signal SIGKILL \\(Killed\\) after \\d+ ms$").match(last).hasMatch(),
                 qPrintable(last));
        QVERIFY(!child<QAction>(*w, "mDebugStop")->isEnabled());
    }

    void aSecondRunAsksToStopTheFirst()
    {
        auto w = start(kForker);
        QVERIFY(ctrlF9(*w));
        const std::vector<pid_t> first = bothProcesses();
        QCOMPARE(first.size(), std::size_t(2));
        // No: the first goes on, and nothing is built.
        prompter.answers = {MsgAnswer::No};
        const QStringList before = messages(*w);
        QTest::keyClick(w.get(), Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(prompter.asked[0].text),
                 QString("The program is still running in the window. Stop it and run it again?"));
        QCOMPARE(messages(*w), before);
        QVERIFY(w->runWindow().running());
        for (pid_t pid : first)
            QVERIFY(!gone(pid));
        // Yes: the first goes, the program is built and runs again.
        prompter.answers = {MsgAnswer::Yes};
        QVERIFY(ctrlF9(*w));
        for (pid_t pid : first)
            QTRY_VERIFY_WITH_TIMEOUT(gone(pid), 5000);
        QCOMPARE(messages(*w).value(1).left(35), QString("[Veltrano] Linking ... SUCCESSFULLY"));
        const std::vector<pid_t> second = bothProcesses();
        QCOMPARE(second.size(), std::size_t(2));
        w->runWindow().stop();
    }

    // The linker cannot write a program that runs ("text file busy"): the build ends it first,
    // and says so at the top of its messages.
    void aBuildEndsTheProgramFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Build, F9") << int(Qt::Key_F9) << int(Qt::NoModifier);
        QTest::newRow("Run in Window again, Ctrl+F9") << int(Qt::Key_F9) << int(Qt::ControlModifier);
    }
    void aBuildEndsTheProgramFirst()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto w = start(kForker);
        QVERIFY(ctrlF9(*w));
        const std::vector<pid_t> first = bothProcesses();
        QCOMPARE(first.size(), std::size_t(2));
        prompter.answers = {MsgAnswer::Yes};
        QTest::keyClick(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        for (pid_t pid : first)
            QTRY_VERIFY_WITH_TIMEOUT(gone(pid), 5000);
        const QStringList lines = messages(*w);
        const int linked = int(lines.indexOf(QRegularExpression("^\\[Veltrano\\] Linking \\.\\.\\. SUCCESSFULLY.*")));
        QVERIFY2(linked > 0, qPrintable(lines.join('\n')));
        if (modifiers == Qt::NoModifier) {
            QVERIFY2(lines.value(0).startsWith("[Run] ended by signal SIGKILL"), qPrintable(lines.join('\n')));
            QVERIFY(!w->runWindow().running());
        }
        w->runWindow().stop();
    }

    void closingTheWindowEndsIt()
    {
        auto w = start(kForker);
        QVERIFY(ctrlF9(*w));
        const std::vector<pid_t> both = bothProcesses();
        QCOMPARE(both.size(), std::size_t(2));
        QVERIFY(w->close());
        for (pid_t pid : both)
            QTRY_VERIFY_WITH_TIMEOUT(gone(pid), 5000);
    }

    // A failed build runs nothing and asks nothing: its FAILED banner tells, and a line says
    // that there is no program.
    void aFailedBuildRunsNothing()
    {
        auto w = start("  movx eax, 1\n");
        QVERIFY(!ctrlF9(*w));
        const QStringList lines = messages(*w);
        QVERIFY(lines.value(0).startsWith("[Veltrano] Assembling ... FAILED"));
        QCOMPARE(lines.last(), QString("Executable file not found!"));
        QVERIFY(prompter.asked.empty());
    }

    // A "linker" that copies the object file leaves a program that cannot run.
    void aProgramThatCannotStartIsTold()
    {
        TSlots scheme = test::NasmScheme();
        scheme.S_Link = "/bin/cp";
        scheme.P_Link = "<SN>.o <SN>";
        auto w = start(kGreeter, {640, 500}, scheme);
        QVERIFY(!ctrlF9(*w));
        QCOMPARE(messages(*w).last(), QString("[Run] The program could not be started: Permission denied."));
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        QVERIFY(!child<QAction>(*w, "mDebugStop")->isEnabled());
        QVERIFY(prompter.asked.empty());
    }

    // Output without end: the panel holds its newest rows within its caps, the window takes
    // keys meanwhile, and Ctrl+F6 ends it.
    void outputWithoutEndLeavesTheWindowAnswering()
    {
        auto w = start(test::FloodSource(1 << 30).c_str());
        QVERIFY(ctrlF9(*w));
        const ProgramOutput& out = panel(*w).output();
        QTRY_VERIFY_WITH_TIMEOUT(out.bytes() >= out.caps().totalBytes / 2, 20000);
        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        editor->setCursorPosition(0, 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor, Qt::Key_X);
        QVERIFY(QString::fromStdString(editor->documentText()).startsWith("xxx"));
        QTest::keyClick(w.get(), Qt::Key_F6, Qt::ControlModifier);
        QVERIFY(!w->runWindow().running());
        QVERIFY(out.bytes() <= out.caps().totalBytes);
        QVERIFY(out.rowCount() <= out.caps().rows);
        QVERIFY(messages(*w).last().startsWith("[Run] ended by signal SIGKILL"));
    }

    // The Program panel joins the normal layout: a tab of the messages in a small window, beside
    // them in a wide one; it stays after the program's end, for its output to be read.
    void thePanelFindsItsPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tabbed");
        QTest::newRow("640 x 500") << QSize(640, 500) << true;
        QTest::newRow("1280 x 800") << QSize(1280, 800) << false;
    }
    void thePanelFindsItsPlace()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tabbed);
        auto w = start(kGreeter, size);
        QVERIFY(ctrlF9(*w));
        auto* panel = child<QDockWidget>(*w, "dkProgram");
        auto* log = child<QDockWidget>(*w, "TBlbLog");
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(w->tabifiedDockWidgets(log).contains(panel), tabbed);
        QCOMPARE(w->dockWidgetArea(panel), Qt::BottomDockWidgetArea);
        if (!tabbed) {
            QVERIFY(log->isVisible());
            QTRY_VERIFY2(panel->width() > size.width() / 3, qPrintable(QString::number(panel->width())));
        }
        w->runWindow().stop();
        QVERIFY(panel->isVisible());
    }
};

QTEST_MAIN(TestRunInWindow)
#include "tst_RunInWindow.moc"
