// The association prompt after start-up and the Options dialog's Environment page, with the
// real windows over a recording association.

#include "app/QtOptionsController.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "options/TfrmOptions.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmAssociation.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/RecordingAssociation.h"
#include "support/ScriptedPrompter.h"
#include "support/WhenModalOpen.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt;
using vt::test::child;

// Qt Test runs the private slots one by one on a single object, so the members are shared by the
// tests and init has to reset what a test changes. The tests watch two things: the
// ShowAssociateDialog setting and the calls recorded by the association.
class TestTfrmAssociation : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The order of these members matters: store, notices and context are built from members
    // declared above them.
    MemoryRegistry registry;
    SettingsStore store{registry};
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    SettingsNotices notices{prompter, texts};
    test::RecordingAssociation association;
    AssociationContext context{store, association, prompter, texts, notices};
    test::FakeDesktop desktop;

    // "0" means do not ask at start, "1" means ask.
    std::string asked() { return store.ReadSetting("Main", "ShowAssociateDialog"); }

    // The window works on the same registry as store, so settings must be written before this call
    // to count at start-up. Tests begin waiting for the prompt after it returns, so the prompt has
    // to come from the event loop and not from inside show().
    std::unique_ptr<TfrmMain> startWindow()
    {
        MainContext c = desktop.context(registry, prompter, dir.path().toStdString() + "/");
        c.association = &association;
        auto w = std::make_unique<TfrmMain>(std::move(c));
        w->show();
        return w;
    }

    // Runs `inside` on the first modal window of that type once it is open, then closes it;
    // true when it appeared within ms.
    template <class Window> static bool whenModal(int ms, const std::function<void(Window&)>& inside)
    {
        // The watcher lives until the wait ends. qWaitFor keeps events running, which lets the
        // window open and `inside` run meanwhile.
        test::WhenModalOpen<Window> open(inside);
        return QTest::qWaitFor([&] { return open.opened(); }, ms);
    }

private slots:
    // Runs before each test and each data row. The association is assigned in place, so context
    // keeps referring to the same object.
    void init()
    {
        registry.clear();
        association = test::RecordingAssociation{};
    }

    void thePromptStoresEveryClickAndOnlyOkAssociates()
    {
        TfrmAssociation prompt(context, {});
        prompt.show();
        QCOMPARE(prompt.windowTitle(), QString("Veltrano"));
        QCOMPARE(child<QLabel>(prompt, "lblNotAssoc")->text(), QString("Do you want to associate asm files with Veltrano?"));
        QCOMPARE(child<QCheckBox>(prompt, "cbDontAsk")->text(), QString("Don't show this message next start"));
        QCOMPARE(child<QLabel>(prompt, "Image1")->pixmap().size(), QSize(48, 48));

        auto* box = child<QCheckBox>(prompt, "cbDontAsk");
        QVERIFY(!box->isChecked());
        // Clicks near the left edge, on the square itself; the middle of a wide check box can lie
        // outside the part that reacts.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        // The meaning is inverted: ticking "Don't show" stores "0", clearing it stores "1". Both
        // are stored at the click, while the prompt is still open.
        QCOMPARE(asked(), std::string("0"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(asked(), std::string("1"));
        QTest::keyClick(&prompt, Qt::Key_Escape);
        QVERIFY(association.calls.empty());

        TfrmAssociation again(context, {});
        again.show();
        // The check box has no use for Return, so the key reaches the dialog and acts as OK.
        QTest::keyClick(child<QCheckBox>(again, "cbDontAsk"), Qt::Key_Return);
        QCOMPARE(association.calls, std::vector<std::string>{"Set asm"});
        QCOMPARE(again.result(), int(QDialog::Accepted));
    }

    // Each row is one run of the test below. An empty "stored" means the setting is not written at
    // all. The prompt is expected unless the setting is "0" or the files are already associated.
    void theWindowOffersTheAssociationAfterItsFirstShow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("associated");
        QTest::addColumn<bool>("offered");
        QTest::newRow("never asked") << "" << false << true;
        QTest::newRow("asked to ask") << "1" << false << true;
        QTest::newRow("told not to ask") << "0" << false << false;
        QTest::newRow("already associated") << "" << true << false;
    }
    void theWindowOffersTheAssociationAfterItsFirstShow()
    {
        QFETCH(QString, stored);
        QFETCH(bool, associated);
        QFETCH(bool, offered);
        if (!stored.isEmpty())
            store.WriteSetting("Main", "ShowAssociateDialog", stored.toStdString());
        association.associated = associated;
        auto w = startWindow();
        QWidget* owner = nullptr;
        // An expected prompt ends the wait as soon as it opens, with 2000 ms as the limit. Where
        // none is expected the full 300 ms pass, so that time is kept short.
        const bool prompted = whenModal<TfrmAssociation>(
            offered ? 2000 : 300, [&](TfrmAssociation& prompt) { owner = prompt.parentWidget(); });
        QCOMPARE(prompted, offered);
        if (prompted)
            QCOMPARE(owner, static_cast<QWidget*>(w.get()));
        // Shown again, the window does not ask again.
        w->hide();
        w->show();
        QVERIFY(!whenModal<TfrmAssociation>(100, [](TfrmAssociation&) {}));
    }

    void theEnvironmentPageShowsAndAppliesTheAssociation()
    {
        // The two boxes start out opposite, one ticked and one clear, so swapping them in the page
        // would show.
        association.associated = true;
        store.WriteSetting("Main", "ShowAssociateDialog", "0");
        auto w = startWindow();
        bool checked = false;
        // open() below returns only after the dialog has closed, so the work inside it is queued
        // first and runs from the dialog's event loop.
        QTimer::singleShot(0, [&] {
            whenModal<TfrmOptions>(2000, [&](TfrmOptions& options) {
                // Modal to the main window only, so the help window stays usable beside it.
                QCOMPARE(options.windowModality(), Qt::WindowModal);
                options.pages()->setCurrentIndex(int(OptionsPage::Environment));
                auto* associate = child<QCheckBox>(options, "cbAssociate");
                auto* ask = child<QCheckBox>(options, "cbCheckAssociate");
                QCOMPARE(associate->text(), QString("Open .asm files with Veltrano"));
                QCOMPARE(ask->text(), QString("Check file association on start"));
                QVERIFY(associate->isChecked());
                QVERIFY(!ask->isChecked());
                associate->setChecked(false);
                ask->setChecked(true);
                // Reached only if the comparisons above passed, since a failing QCOMPARE returns
                // from this lambda alone. The test outside learns from it that the dialog appeared
                // and was worked through.
                checked = true;
                QTest::mouseClick(child<QPushButton>(options, "btnOK"), Qt::LeftButton);
            });
        });
        // Drops calls recorded during start-up, leaving those of the dialog.
        association.calls.clear();
        // Opens on another page on purpose; the handler switches to Environment itself.
        w->options().open(OptionsPage::Path);
        QVERIFY(checked);
        QCOMPARE(asked(), std::string("1"));
        // Other calls may come before it, but the removal must be the last.
        QCOMPARE(association.calls.back(), std::string("Remove asm"));
        QVERIFY(!association.associated);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestTfrmAssociation)
#include "tst_TfrmAssociation.moc"
