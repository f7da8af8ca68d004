// The checks while typing in the main window, with the real nasm, yasm, GNU as and fasm: keys
// typed into the editor are checked after the pause and their errors marked, with nothing
// written beside the source and the messages list left alone; the marks follow edits, F4
// steps through them, a build's marks win until the list is cleared; a build stops a running check first; the Edit
// page's setting reaches the checks and the store.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "debugger/MiReplay.h"

#include "document/QtCodeEditor.h"
#include "options/TfrmOptions.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/PostedEvents.h"
#include "support/QtFind.h"
#include "support/ShownText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/WhenModalOpen.h"
#include "toolchain/MessageParsers.h"
#include "toolchain/Presets.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtCheckMarks.h"
#include "toolchain/QtMessageList.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
#include <QToolTip>
#include <QtTest>

#include <fstream>
#include <map>
#include <sstream>

using namespace vt;
using vt::test::child;

namespace {

// Every file below folder with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? test::readBytes(entry.path().string()) : "<folder>";
    return files;
}

// The build's tools, standing in: they say whether a check ran while the build ran them.
struct RecordingProcesses : Processes {
    std::function<bool()> checkRunning;
    std::vector<bool> checkRanBeside;
    bool runHiddenAndWait(const ShellLine&) override { return note(); }
    bool runDirectAndWait(const std::vector<std::string>&, const std::string&, const std::string&) override { return note(); }
    bool runShownAndWait(const ShellLine&, Console) override { return note(); }
    bool startShown(const ShellLine&) override { return note(); }
    void reset() override {}
    bool note()
    {
        checkRanBeside.push_back(checkRunning());
        return true;
    }
};

} // namespace

class TestMainChecks : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    RecordingProcesses processes;

    std::string program() const { return temp / "program/"; }
    std::unique_ptr<TfrmMain> start(bool fakeTools = false)
    {
        MainContext context = desktop.context(registry, prompter, program());
        if (!fakeTools)
            return std::make_unique<TfrmMain>(std::move(context));
        MainContext faked{context.registry, context.prompter, context.programFolder, context.arguments,
                          context.keyboard,  context.shell,    processes,             context.launcher,
                          context.fonts,
                          context.childWait, context.help};
        auto w = std::make_unique<TfrmMain>(std::move(faked));
        processes.checkRunning = [window = w.get()] { return window->backgroundCheck().running(); };
        return w;
    }
    static QString checkPanel(TfrmMain& w) { return child<QLabel>(w, "StatusCheck")->text(); }
    static QStringList messages(TfrmMain& w)
    {
        QStringList lines;
        const QAbstractItemModel* model = child<QListView>(w, "lbLog")->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines << model->index(i, 0).data().toString();
        return lines;
    }
    // The scheme of a shipped preset as the only one.
    void useScheme(const std::string& preset)
    {
        TSlots scheme = ReadPreset(std::string(VELTRANO_SOURCE_DIR) + "/presets/" + preset)->scheme;
        const std::string key = SettingsStore::keyPath("Paths") + "\\0";
        registry.createKey(RegRoot::CurrentUser, key);
        for (int i = 0; i < TSlots::kFieldCount; ++i)
            registry.writeText(RegRoot::CurrentUser, key, TSlots::kFields[std::size_t(i)].name, FieldAt(scheme, i));
    }
    // The caret to the end of the text and keys typed there, one at a time.
    static void typeAtEnd(QtCodeEditor& editor, const QString& keys)
    {
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&editor, keys);
    }
    // The document: a file of the NASM template's kind, opened from a folder of its own.
    std::string openSource(TfrmMain& w, const std::string& text)
    {
        const std::string file = temp / "my src/prog (1).asm";
        test::writeBytes(file, text);
        w.document().OpenSourceFile(FileDialog::Skip, file);
        return file;
    }

private slots:
    void init()
    {
        registry.clear();
        prompter = test::ScriptedPrompter{};
        processes.checkRanBeside.clear();
        std::filesystem::create_directories(program());
        // The NASM preset as the only scheme, and a short pause.
        useScheme("nasm-x86-64.ini");
        SettingsStore(registry).WriteSetting("Main", "CheckPause", "100");
        // Past the first start's questions.
        SettingsStore(registry).WriteSetting("Main", "FirstLaunch", "1");
        SettingsStore(registry).WriteSetting("Main", "ShowAssociateDialog", "0");
    }

    // Debug in Window watches the object tree's data labels as their declarations say,
    // a constant of the source worked out (buffer resb LIMIT).
    void theDataLabelsToWatchComeFromTheObjectTree()
    {
        auto w = start();
        w->show();
        std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/debugger/fixtures/frame.asm");
        std::stringstream text;
        text << in.rdbuf();
        openSource(*w, text.str());
        QTRY_VERIFY(!w->session().dataLabels().empty());
        const auto labels = w->session().dataLabels();
        const auto expected = test::FrameLabels();
        QCOMPARE(labels.size(), expected.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QCOMPARE(labels[i].first, expected[i].first);
            QVERIFY2(labels[i].second == expected[i].second, labels[i].first.c_str());
        }
    }

    void keysTypedAreCheckedAfterThePauseWithoutTouchingFilesOrMessages()
    {
        auto w = start();
        w->show();
        openSource(*w, "section .text\r\nglobal _start\r\n_start:\r\n");
        QTRY_COMPARE(checkPanel(*w), QString("0 errors, 0 warnings"));
        QVERIFY(child<QLabel>(*w, "StatusCheck")->isVisible());
        static_cast<MessageLines*>(child<QListView>(*w, "lbLog")->model())->append({ProgramMessage("kept")});
        const auto before = snapshot(temp.path());

        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        editor->setCursorPosition(3, 0);
        QTest::keyClicks(editor, "mov eax, [");
        QTRY_COMPARE(checkPanel(*w), QString("1 error, 0 warnings"));
        // In the window's first size there is no room for every panel: the check's gives way
        // (its tooltip holds the text), the line ends are shown whole.
        auto* lineEnds = child<QLabel>(*w, "StatusPanel4");
        QTRY_VERIFY(lineEnds->width() >= lineEnds->sizeHint().width());
        QCOMPARE(lineEnds->text(), QString("CR LF"));
        QCOMPARE(child<QLabel>(*w, "StatusCheck")->toolTip(), QString("1 error, 0 warnings"));
        const CheckResult& found = w->backgroundCheck().result();
        QCOMPARE(found.marks.size(), std::size_t(1));
        QCOMPARE(found.marks[0].line, 4);
        QVERIFY(found.marks[0].tooltip.find("prog (1).asm(4) : error:") != std::string::npos);

        // The fix, a key at a time.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_1);
        QTRY_COMPARE(checkPanel(*w), QString("0 errors, 0 warnings"));
        QVERIFY(w->backgroundCheck().result().marks.empty());

        // Nothing on disk changed or came, the program folder holds no log, the list is as it
        // was and the document is still unsaved.
        QCOMPARE(snapshot(temp.path()), before);
        QCOMPARE(messages(*w), QStringList{"kept"});
        QVERIFY(editor->documentModified());
    }

    // Each shipped template with the assembler of its preset (yasm takes the NASM one): the
    // text as it ships checks clean, a wrong line typed at its end is marked after the pause
    // and loses its mark once it is taken back, key by key.
    void anErrorTypedIntoEachTemplateIsMarkedAndGoesAfterTheFix_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("mask");
        QTest::newRow("nasm 64") << "nasm-x86-64.ini" << "NASM x86-64 Linux.msk";
        QTest::newRow("nasm 32") << "nasm-x86-32.ini" << "NASM 32-bit Linux.msk";
        QTest::newRow("yasm") << "yasm-x86-64.ini" << "NASM x86-64 Linux.msk";
        QTest::newRow("GNU as") << "gas-x86-64.ini" << "GNU as x86-64 Linux.msk";
        QTest::newRow("fasm") << "fasm-x86-64.ini" << "FASM x86-64 Linux.msk";
    }
    void anErrorTypedIntoEachTemplateIsMarkedAndGoesAfterTheFix()
    {
        QFETCH(QString, preset);
        QFETCH(QString, mask);
        useScheme(preset.toStdString());
        auto w = start();
        w->show();
        openSource(*w, test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/masks/" + mask.toStdString()));
        QTRY_COMPARE(checkPanel(*w), QString("0 errors, 0 warnings"));
        QCOMPARE(w->checkMarks().count(), 0);
        static_cast<MessageLines*>(child<QListView>(*w, "lbLog")->model())->append({ProgramMessage("kept")});
        const auto before = snapshot(temp.path());

        QtCodeEditor& editor = *w->editor();
        typeAtEnd(editor, "bogus eax");
        const int last = editor.lineCount();
        QTRY_COMPARE(w->checkMarks().count(), 1);
        QCOMPARE(w->checkMarks().line(0), last);
        QVERIFY(!w->checkMarks().isWarning(0));
        QVERIFY(editor.hasMark(MarkKind::CheckError, last));
        QVERIFY2(w->checkMarks().tip(last - 1).contains("error", Qt::CaseInsensitive),
                 qPrintable(w->checkMarks().tip(last - 1)));
        QCOMPARE(w->buildMarks().count(), 0);

        for (int i = 0; i < 9; ++i)
            QTest::keyClick(&editor, Qt::Key_Backspace);
        QTRY_COMPARE(w->checkMarks().count(), 0);
        QVERIFY(!editor.hasMark(MarkKind::CheckError, last));
        QCOMPARE(checkPanel(*w), QString("0 errors, 0 warnings"));

        QCOMPARE(snapshot(temp.path()), before);
        QCOMPARE(messages(*w), QStringList{"kept"});
        QVERIFY(editor.documentModified());
    }

    // The assembler's text reaches the tooltip as it stands.
    void aCheckMarksTooltipShowsTheAssemblersTextAsItStands()
    {
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        openSource(*w, "nop\n");
        QTRY_COMPARE(checkPanel(*w), QString("0 errors, 0 warnings"));
        typeAtEnd(*w->editor(), "%error <b>x</b>");
        QTRY_COMPARE(w->checkMarks().count(), 1);
        QCOMPARE(w->checkMarks().line(0), 2);
        const QString tip = w->checkMarks().tip(1);
        QVERIFY2(tip.endsWith("prog (1).asm(2) : error: <b>x</b>"), qPrintable(tip));
        // Over the mark margin of line 2, and over the squiggle.
        QtCodeEditor& editor = *w->editor();
        const auto hover = [&](const QPoint& at) {
            QHelpEvent event(QEvent::ToolTip, at, editor.viewport()->mapToGlobal(at));
            QApplication::sendEvent(editor.viewport(), &event);
            return test::ShownToolTip();
        };
        int y = 1;
        while (y < editor.viewport()->height() && editor.placeAt(QPoint(2, y)).line != 2)
            ++y;
        QCOMPARE(hover(QPoint(2, y)), tip);
        int x = editor.lineNumberWidth() + 20;
        while (x < editor.viewport()->width() && editor.placeAt(QPoint(x, y)).position < editor.position(1, 3))
            ++x;
        QCOMPARE(hover(QPoint(x, y)), tip);
        QToolTip::hideText();
        QCOMPARE(w->checkMarks().tipAt(editor.placeAt(QPoint(2, 1))), QString());
    }

    // The marks move with lines typed above them; F4 and Shift+F4 go round them while no build
    // marks stand. A build's marks take their place, F4 then follows the build's, and a check
    // after the next edit marks only lines the build's marks leave free, until the list is
    // cleared.
    void checkMarksFollowEditsStepWithF4AndGiveWayToABuild()
    {
        const std::string keywords = SettingsStore::keyPath("Settings\\Keywords");
        registry.createKey(RegRoot::CurrentUser, keywords);
        registry.writeText(RegRoot::CurrentUser, keywords, "0", "error");
        auto w = start();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        openSource(*w, "nop\nmov eax, [\nnop\nbogus eax\nnop\n");
        QTRY_COMPARE(w->checkMarks().count(), 2);
        QtCodeEditor& editor = *w->editor();
        editor.setFocus();
        editor.setCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(w->checkMarks().line(0), 3);
        QCOMPARE(w->checkMarks().line(1), 5);
        QCOMPARE(editor.documentText(), std::string("\nnop\nmov eax, [\nnop\nbogus eax\nnop\n"));
        // The check of the new text marks the same lines.
        QTRY_VERIFY(!w->backgroundCheck().pending());
        QCOMPARE(checkPanel(*w), QString("2 errors, 0 warnings"));
        QCOMPARE(w->checkMarks().line(0), 3);

        const auto f4 = [&](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(w.get(), Qt::Key_F4, modifiers);
            return editor.caretLine();
        };
        editor.setCursorPosition(3, 0);
        QCOMPARE(f4(Qt::NoModifier), 5);
        QVERIFY(editor.activeLineHighlight());
        QCOMPARE(f4(Qt::NoModifier), 3);  // round to the first
        QCOMPARE(f4(Qt::ShiftModifier), 5);  // and back to the last
        QCOMPARE(f4(Qt::ShiftModifier), 3);
        QCOMPARE(messages(*w), QStringList{});

        // The build (real nasm) marks the same lines: the check's marks go.
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(w->buildMarks().count(), 2);
        QCOMPARE(w->checkMarks().count(), 0);
        QVERIFY(!editor.hasMark(MarkKind::CheckError, 3) && editor.hasMark(MarkKind::BuildError, 3));
        // A new error below: the next check marks it and leaves the build's lines to the build.
        typeAtEnd(editor, "mov ebx, [");
        QTRY_COMPARE(w->checkMarks().count(), 1);
        QCOMPARE(w->checkMarks().line(0), 7);
        QVERIFY(!editor.hasMark(MarkKind::CheckError, 3) && !editor.hasMark(MarkKind::CheckError, 5));
        // F4 follows the build's marks, which are still there.
        editor.setCursorPosition(5, 0);
        QCOMPARE(f4(Qt::NoModifier), 3);
        QCOMPARE(f4(Qt::NoModifier), 5);
        QCOMPARE(f4(Qt::NoModifier), 3);
        // Clearing the list takes the build's marks away and gives their lines the last check's
        // marks at once, without a new check: F4 comes to all of them.
        child<QAction>(*w, "mlogClear")->trigger();
        QVERIFY(!w->backgroundCheck().pending());
        QCOMPARE(w->checkMarks().count(), 3);
        QVERIFY(editor.hasMark(MarkKind::CheckError, 3) && editor.hasMark(MarkKind::CheckError, 5));
        QCOMPARE(f4(Qt::NoModifier), 5);
        QCOMPARE(f4(Qt::NoModifier), 7);
        // A key after the last check: its result is of an older text, so the clearing leaves
        // the lines to the coming check, which marks them where they stand now.
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(w->buildMarks().count(), 3);
        editor.setCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_Return);
        child<QAction>(*w, "mlogClear")->trigger();
        QCOMPARE(w->checkMarks().count(), 0);
        QTRY_COMPARE(w->checkMarks().count(), 3);
        QVERIFY(editor.hasMark(MarkKind::CheckError, 4) && editor.hasMark(MarkKind::CheckError, 6) &&
                editor.hasMark(MarkKind::CheckError, 8));
        // New takes the check's marks with the text.
        editor.setDocumentModified(false);
        child<QAction>(*w, "mCreateEmpty")->trigger();
        QCOMPARE(w->checkMarks().count(), 0);
    }

    void aBuildStopsARunningCheckFirstAndTheCheckComesAgainAfterIt()
    {
        auto w = start(true);
        openSource(*w, "%rep 1000000\n%rep 1000000\nnop\n%endrep\n%endrep\n");
        QTRY_VERIFY(w->backgroundCheck().running());
        QVERIFY(child<QAction>(*w, "mBuild")->isEnabled());
        child<QAction>(*w, "mBuild")->trigger();
        QCOMPARE(processes.checkRanBeside, std::vector<bool>{false});
        QVERIFY(w->backgroundCheck().pending());
    }

    void theEditPageSwitchesTheChecksAndStoresTheSetting()
    {
        auto w = start();
        QVERIFY(w->backgroundCheck().enabled());
        QCOMPARE(w->backgroundCheck().pauseMs(), 100);
        openSource(*w, "mov eax, [\n");
        QTRY_COMPARE(checkPanel(*w), QString("1 error, 0 warnings"));
        QCOMPARE(w->checkMarks().count(), 1);
        test::WhenModalOpen<TfrmOptions> options([](TfrmOptions& d) {
            auto* on = d.findChild<QCheckBox*>("cbCheckWhileTyping");
            QVERIFY(on->isChecked());
            QCOMPARE(d.findChild<QSpinBox*>("seCheckPause")->value(), 100);
            d.findChild<QSpinBox*>("seCheckPause")->setValue(1500);
            on->click();
            d.btnOKClick();
        });
        child<QAction>(*w, "mpOptions")->trigger();
        QVERIFY(options.opened());
        SettingsStore store(registry);
        QCOMPARE(store.ReadSetting("Main", "CheckWhileTyping"), std::string("0"));
        QCOMPARE(store.ReadSetting("Main", "CheckPause"), std::string("1500"));
        QVERIFY(!w->backgroundCheck().enabled());
        QCOMPARE(w->backgroundCheck().pauseMs(), 1500);
        // The result went with the checks, its mark too; an edit starts none.
        QCOMPARE(checkPanel(*w), QString());
        QCOMPARE(w->checkMarks().count(), 0);
        QVERIFY(!w->editor()->hasMark(MarkKind::CheckError, 1));
        QVERIFY(!child<QLabel>(*w, "StatusCheck")->isVisible());
        w->editor()->setFocus();
        QTest::keyClick(w->editor(), Qt::Key_A);
        QVERIFY(test::PostedEventsHandled());
        QVERIFY(!w->backgroundCheck().pending());
        // The next start reads them.
        w.reset();
        auto again = start();
        QVERIFY(!again->backgroundCheck().enabled());
        QCOMPARE(again->backgroundCheck().pauseMs(), 1500);
    }
};

QTEST_MAIN(TestMainChecks)
#include "tst_MainChecks.moc"
