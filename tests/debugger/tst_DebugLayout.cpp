// The window while debugging, with real keys on the main window and the NASM template built
// by nasm and ld: Ctrl+F8 gives the Registers, Memory and Program panels a layout of their own
// (beside the editor, which keeps 60 columns, in a roomy window; tabs below it in a small one)
// and the Debug toolbar; Shift+F10 ends the session and the layout from before comes back,
// the registers cleared.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "debugger/DebugProgram.h"
#include "debugger/QtDebugLayout.h"
#include "debugger/QtDebugMarks.h"
#include "debugger/QtDebugModels.h"
#include "debugger/QtDebugPanels.h"
#include "debugger/QtDebugWindow.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QDockWidget>
#include <QListView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace vt;
using vt::test::child;

class TestDebugLayout : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::filesystem::path oldFolder = std::filesystem::current_path();

    std::string folder() const { return temp.path().string() + "/"; }

    std::unique_ptr<TfrmMain> start(QSize size)
    {
        const std::string key = SettingsStore::keyPath("Paths") + "\\0";
        registry.createKey(RegRoot::CurrentUser, key);
        TSlots scheme = test::NasmScheme();
        scheme.P_Asm = "-f elf64 -g -F dwarf ./<SN>.asm -o ./<SN>.o";
        test::WriteSchemeFields(registry, key, scheme);
        test::writeBytes(folder() + "src/hello.asm", test::NasmTemplate());
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder()));
        w->resize(size);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window is not active");
        w->document().OpenSourceFile(FileDialog::Skip, folder() + "src/hello.asm");
        return w;
    }

private slots:
    void initTestCase()
    {
        if (!test::HaveTools())
            QSKIP("nasm, ld or gdb is not installed");
    }
    void init() { registry.clear(); }
    void cleanup() { std::filesystem::current_path(oldFolder); }

    void aSessionHasItsLayoutAndGivesTheOldOneBack_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("beside");
        QTest::newRow("640 x 500: tabs below the editor") << QSize(640, 500) << false;
        QTest::newRow("1280 x 800: the registers beside the editor") << QSize(1280, 800) << true;
    }
    void aSessionHasItsLayoutAndGivesTheOldOneBack()
    {
        QFETCH(QSize, size);
        QFETCH(bool, beside);
        auto w = start(size);
        QtCodeEditor* editor = w->editor();
        const int line = test::LineWith(test::NasmTemplate(), "syscall", 2);
        editor->setFocus();
        editor->setCursorPosition(line - 1, 0);
        QTest::keyClick(editor, Qt::Key_F5);
        QCOMPARE(w->debugWindow().marks().breakpointLines(), std::vector<int>{line});
        QTest::qWait(50);
        const QByteArray before = w->saveState();
        auto* toolbar = child<QToolBar>(*w, "DebugToolbar");
        QVERIFY(!toolbar->isVisible());

        QTest::keyClick(w.get(), Qt::Key_F8, Qt::ControlModifier);
        QtDebugWindow& debug = w->debugWindow();
        QVERIFY(debug.active());
        QTRY_COMPARE_WITH_TIMEOUT(debug.debugger().session().state(), DebugState::Stopped, 15000);
        QCOMPARE(debug.debugger().session().stop().line, line);

        QDockWidget* registers = child<QDockWidget>(*w, "dkRegisters");
        QDockWidget* memory = child<QDockWidget>(*w, "dkMemory");
        QDockWidget* program = child<QDockWidget>(*w, "dkProgram");
        QCOMPARE(debug.layout().besideTheEditor(), beside);
        if (beside) {
            QCOMPARE(w->dockWidgetArea(registers), Qt::RightDockWidgetArea);
            QTRY_VERIFY(registers->isVisible() && memory->isVisible() && program->isVisible());
            // The editor keeps its 60 columns (and the line numbers) beside the registers.
            const int column = QFontMetrics(editor->textFont()).horizontalAdvance(QLatin1Char('0'));
            QTRY_VERIFY2(editor->viewport()->width() - editor->lineNumberWidth() >= 60 * column,
                         qPrintable(QString::number(editor->viewport()->width())));
        } else {
            const QList<QDockWidget*> tabs = w->tabifiedDockWidgets(program);
            QVERIFY(tabs.contains(registers) && tabs.contains(memory));
            QCOMPARE(w->dockWidgetArea(program), Qt::BottomDockWidgetArea);
            QTRY_VERIFY(program->isVisible());
        }

        // The Debug toolbar: the stepping commands with their keys, enabled while stopped.
        QTRY_VERIFY(toolbar->isVisible());
        const std::pair<const char*, const char*> buttons[] = {
            {"tbDebugContinue", "Continue (F6)"}, {"tbDebugStepInto", "Step Into (F7)"},
            {"tbDebugStepOver", "Step Over (Shift+F7)"}, {"tbDebugRunToCaret", "Run to Caret (Shift+F6)"},
            {"tbDebugStop", "Stop (Ctrl+F6)"}};
        for (const auto& [name, tip] : buttons) {
            QAction* button = child<QAction>(*w, name);
            QCOMPARE(button->toolTip(), QString(tip));
            QVERIFY(toolbar->widgetForAction(button)->isVisible());
            QCOMPARE(button->isEnabled(), std::string(name) != "tbDebugStop");
        }
        // A click on Step Over steps.
        QTest::mouseClick(toolbar->widgetForAction(child<QAction>(*w, "tbDebugStepOver")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(debug.debugger().session().stop().line, line + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(debug.panels().registers().rowCount() > 0, 5000);

        // Reset ends the session: the layout from before, the registers cleared.
        QTest::keyClick(w.get(), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!debug.active());
        QTRY_COMPARE(w->saveState(), before);
        QVERIFY(!toolbar->isVisible());
        QVERIFY(registers->isHidden() && memory->isHidden() && program->isHidden());
        QCOMPARE(debug.panels().registers().rowCount(), 0);
        QVERIFY(child<QDockWidget>(*w, "TBlbLog")->isVisible());
        QVERIFY(child<QDockWidget>(*w, "TBObjectTree")->isVisible());
    }

    // F9 while a session is stopped at a breakpoint: the session ends before the linker
    // replaces the program gdb has open, with the layout from before, and the build runs.
    void aBuildEndsTheSessionFirst()
    {
        auto w = start(QSize(1280, 800));
        QtCodeEditor* editor = w->editor();
        const int line = test::LineWith(test::NasmTemplate(), "syscall", 2);
        editor->setFocus();
        editor->setCursorPosition(line - 1, 0);
        QTest::keyClick(editor, Qt::Key_F5);
        const QByteArray before = w->saveState();
        QTest::keyClick(w.get(), Qt::Key_F8, Qt::ControlModifier);
        QtDebugWindow& debug = w->debugWindow();
        QTRY_COMPARE_WITH_TIMEOUT(debug.debugger().session().state(), DebugState::Stopped, 15000);

        QTest::keyClick(w.get(), Qt::Key_F9);
        QVERIFY(!debug.active());
        QTRY_COMPARE(w->saveState(), before);
        QVERIFY(!editor->isReadOnly());
        auto* log = child<QListView>(*w, "lbLog");
        QStringList rows;
        for (int r = 0; r < log->model()->rowCount(); ++r)
            rows << log->model()->index(r, 0).data().toString();
        // The session's end is told before the build's own lines, and the build succeeds.
        QVERIFY2(rows.size() == 3 && rows[0].startsWith("[Debug]") && rows[2].contains("Linking ... SUCCESSFULLY"),
                 qPrintable(rows.join('\n')));
    }
};

QTEST_MAIN(TestDebugLayout)
#include "tst_DebugLayout.moc"
