// The first start: the main window on an empty store offers the presets whose tools are
// installed, imports the one chosen as the current compiler scheme, and asks about the
// association afterwards, once. And a preset imported on the Path page later is current too.

#include "app/QtOptionsController.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/RecordingAssociation.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "toolchain/TfrmPresets.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <map>
#include <memory>

using namespace vt;
using vt::test::child;

namespace {

const std::string kPaths = SettingsStore::keyPath("Paths");

// The tools of the NASM presets only, nasm where a user built it.
const std::map<std::string, std::string> kNasmTools = {
    {"nasm", "/opt/nasm/bin/nasm"}, {"ld", "/usr/bin/ld"}, {"gdb", "/usr/bin/gdb"}};

QStringList lines(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::RecordingAssociation association;
    test::FakeDesktop desktop;
    std::map<std::string, std::string> installed = kNasmTools;
    // The modal dialogs in the order they appeared.
    QStringList seen;

    std::string folder() const { return temp.path().string() + "/"; }

    std::unique_ptr<TfrmMain> startWindow()
    {
        MainContext c = desktop.context(registry, prompter, folder());
        c.association = &association;
        c.findProgram = [this](const std::string& name) {
            const auto found = installed.find(name);
            return found == installed.end() ? std::string() : found->second;
        };
        auto w = std::make_unique<TfrmMain>(std::move(c));
        w->show();
        return w;
    }

    // Answers every modal dialog that opens while it lives, in order: `answer` acts on it by
    // its object name, and one it left open is closed as Cancel does. Each is noted in seen.
    struct ModalAnswers {
        QTimer timer;
        ModalAnswers(QStringList& seen, std::function<void(QDialog&)> answer)
        {
            QObject::connect(&timer, &QTimer::timeout, [&seen, answer] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible())
                    return;
                seen << dialog->objectName();
                answer(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            });
            timer.start(5);
        }
    };
    // Lets the window run its offers; true once `count` dialogs were seen, false when they did
    // not come within ms (then waits no longer for one that is not coming).
    bool dialogsSeen(int count, int ms = 2000)
    {
        return QTest::qWaitFor([&] { return seen.size() >= count; }, ms);
    }

    static QList<bool> commands(TfrmMain& w)
    {
        QList<bool> states;
        for (const char* name : {"tbRun", "tbBuild", "mRunCompile", "mBuild", "mDebug"})
            states << child<QAction>(w, name)->isEnabled();
        return states;
    }

private slots:
    void initTestCase()
    {
        for (const char* data : {"presets", "help"})
            std::filesystem::copy(std::string(VELTRANO_SOURCE_DIR) + "/" + data, folder() + data,
                                  std::filesystem::copy_options::recursive);
    }
    void init()
    {
        registry.clear();
        association = test::RecordingAssociation{};
        installed = kNasmTools;
        seen.clear();
        desktop.help.pages.clear();
    }

    // Keys as a user presses them: Down to the second line, F1, then Enter.
    void okImportsTheChosenPresetAsTheCurrentSchemeThenTheAssociationIsAsked()
    {
        QStringList offered;
        bool accepted = false;
        ModalAnswers answers(seen, [&](QDialog& dialog) {
            auto* presets = qobject_cast<TfrmPresets*>(&dialog);
            if (!presets)
                return;
            auto* list = child<QListWidget>(dialog, "lbPresets");
            offered = lines(*list);
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_F1);
            QTest::keyClick(list, Qt::Key_Return);
            accepted = dialog.result() == QDialog::Accepted;
        });
        auto w = startWindow();
        QVERIFY(dialogsSeen(2));
        // Asked once: nothing more comes.
        QVERIFY(!dialogsSeen(3, 200));
        QCOMPARE(seen, (QStringList{"frmPresets", "frmAssociation"}));
        QCOMPARE(offered, (QStringList{"NASM x86-64 (ld, gdb)", "NASM 32-bit (ld, gdb)"}));
        QVERIFY(accepted);
        QCOMPARE(desktop.help.pages, std::vector<std::string>{folder() + "help/getting-started.html"});

        auto* selector = child<QComboBox>(*w, "cbCurrentScheme");
        QCOMPARE(selector->count(), 1);
        QCOMPARE(selector->currentText(), QString("NASM 32-bit (ld, gdb)"));
        QVERIFY(selector->isEnabled());
        QCOMPARE(commands(*w), (QList<bool>{true, true, true, true, true}));
        QCOMPARE(w->currentScheme()->S_Asm, std::string("/opt/nasm/bin/nasm"));
        QCOMPARE(w->model().logFilter.keywords.front(), std::string("error"));
        // Stored as "/l" of the preset would have stored it, with the tool where it was found.
        QCOMPARE(registry.readText(RegRoot::CurrentUser, kPaths + "\\0", "S_Name"), std::string("NASM 32-bit (ld, gdb)"));
        QCOMPARE(registry.readText(RegRoot::CurrentUser, kPaths + "\\0", "S_Asm"), std::string("/opt/nasm/bin/nasm"));
        QCOMPARE(registry.readDword(RegRoot::CurrentUser, kPaths, "CurrentCompiler"), 0u);
        QCOMPARE(registry.readText(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Keywords"), "3"),
                 std::string("undefined reference"));
        QVERIFY(prompter.asked.empty());
    }

    // Esc leaves the store without schemes, as a first start always had it; the next start,
    // with the settings the first one stored on closing, offers nothing.
    void cancelLeavesNoSchemeAndTheNextStartOffersNothing()
    {
        ModalAnswers answers(seen, [](QDialog& dialog) {
            if (qobject_cast<TfrmPresets*>(&dialog))
                QTest::keyClick(child<QListWidget>(dialog, "lbPresets"), Qt::Key_Escape);
        });
        {
            auto w = startWindow();
            QVERIFY(dialogsSeen(2));
            QVERIFY(!registry.keyExists(RegRoot::CurrentUser, kPaths));
            QVERIFY(!child<QComboBox>(*w, "cbCurrentScheme")->isEnabled());
            QCOMPARE(commands(*w), (QList<bool>{false, false, false, true, false}));
            w->close();
        }
        QVERIFY(!SettingsStore(registry).empty());
        auto again = startWindow();
        QVERIFY(dialogsSeen(3));
        QVERIFY(!dialogsSeen(4, 200));
        QCOMPARE(seen, (QStringList{"frmPresets", "frmAssociation", "frmAssociation"}));
    }

    // "Import preset..." on the Path page: after OK the imported scheme is the current one on
    // the toolbar, beside the user's own.
    void anImportedPresetIsTheCurrentSchemeAfterOk()
    {
        registry.createKey(RegRoot::CurrentUser, kPaths + "\\0");
        registry.writeText(RegRoot::CurrentUser, kPaths + "\\0", "S_Name", "mine");
        bool imported = false;
        ModalAnswers answers(seen, [&](QDialog& dialog) {
            if (dialog.objectName() != "frmOptions")
                return;
            auto* menu = child<QMenu>(dialog, "pmPresets");
            emit menu->aboutToShow();
            for (QAction* entry : menu->actions())
                if (entry->text() == "GNU as x86-64 (ld, gdb)") {
                    entry->trigger();
                    imported = true;
                }
            QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        });
        auto w = startWindow();
        QVERIFY(dialogsSeen(1));  // the association
        auto* selector = child<QComboBox>(*w, "cbCurrentScheme");
        QCOMPARE(selector->currentText(), QString("mine"));
        QTimer::singleShot(0, w.get(), [&w] { w->options().open(OptionsPage::Path); });
        QVERIFY(dialogsSeen(2));
        QVERIFY(imported);
        QCOMPARE(selector->count(), 2);
        QCOMPARE(selector->currentText(), QString("GNU as x86-64 (ld, gdb)"));
        QCOMPARE(registry.readDword(RegRoot::CurrentUser, kPaths, "CurrentCompiler"), 1u);
    }

    void nothingIsOffered_data()
    {
        QTest::addColumn<bool>("storeHoldsSomething");
        QTest::addColumn<bool>("toolsInstalled");
        QTest::newRow("no tool chain installed") << false << false;
        QTest::newRow("a store with settings") << true << true;
    }
    void nothingIsOffered()
    {
        QFETCH(bool, storeHoldsSomething);
        QFETCH(bool, toolsInstalled);
        if (storeHoldsSomething)
            SettingsStore(registry).WriteSetting("Main", "TabStops", "4");
        if (!toolsInstalled)
            installed = {{"gdb", "/usr/bin/gdb"}};
        ModalAnswers answers(seen, [](QDialog&) {});
        auto w = startWindow();
        // The association is still asked about, and nothing else.
        QVERIFY(dialogsSeen(1));
        QVERIFY(!dialogsSeen(2, 200));
        QCOMPARE(seen, QStringList{"frmAssociation"});
        QVERIFY(!registry.keyExists(RegRoot::CurrentUser, kPaths));
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_FirstStart.moc"
