// The checks while typing in the main window, with the real nasm: keys typed into the editor
// are checked after the pause, with nothing written beside the source and the messages list
// left alone; a build stops a running check first; the Edit page's setting reaches the
// checks and the store.

#include "app/TfrmMain.h"
#include "debugger/MiReplay.h"

#include "document/QtCodeEditor.h"
#include "options/TfrmOptions.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/WhenModalOpen.h"
#include "toolchain/MessageParsers.h"
#include "toolchain/Presets.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtMessageList.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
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
    bool runDirectAndWait(const std::vector<std::string>&, const std::string&) override { return note(); }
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
                          context.keyboard,  context.shell,    processes,             context.fonts,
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
        TSlots scheme = ReadPreset(std::string(VELTRANO_SOURCE_DIR) + "/presets/nasm-x86-64.ini")->scheme;
        const std::string key = SettingsStore::keyPath("Paths") + "\\0";
        registry.createKey(RegRoot::CurrentUser, key);
        for (int i = 0; i < TSlots::kFieldCount; ++i)
            registry.writeText(RegRoot::CurrentUser, key, TSlots::kFields[std::size_t(i)].name, FieldAt(scheme, i));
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
        QTRY_VERIFY(!w->DataLabels().empty());
        const auto labels = w->DataLabels();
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
        // The result went with the checks; an edit starts none.
        QCOMPARE(checkPanel(*w), QString());
        QVERIFY(!child<QLabel>(*w, "StatusCheck")->isVisible());
        w->editor()->setFocus();
        QTest::keyClick(w->editor(), Qt::Key_A);
        QTest::qWait(50);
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
