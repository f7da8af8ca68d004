// Completion in the main window, typed one key at a time: two letters of a word offer the
// names of the tree and the dialect's words in a list under the caret, Enter or Tab takes
// one, Esc closes it, comments and strings offer nothing, Ctrl+Space asks at once, and the
// Edit page's switch turns it off. Every byte of the saved file is checked.

#include "app/QtOptionsController.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"
#include "options/TfrmOptions.h"
#include "platform/MemoryRegistry.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/WhenModalOpen.h"
#include "toolchain/CompilerSchemes.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vt;

namespace {

// The entries of the completion list on the screen; none when it is closed.
QStringList shownList()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* list = qobject_cast<QListWidget*>(w);
            list && list->inherits("QsciSciListBox") && list->isVisible() && list->count() > 0) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
            return entries;
        }
    return {};
}

// A NASM source with names to offer; the caret goes to its empty last line.
constexpr const char* kSource = "msg_hello db 'hi', 0\nmsg_len equ $ - msg_hello\n  global _start\n_start:\n";

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::string path;

    std::unique_ptr<TfrmMain> start()
    {
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/", {path}));
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("the main window is not shown");
        QtCodeEditor* editor = w->editor();
        editor->setFocus();
        editor->setCursorPosition(editor->lineCount() - 1, 0);
        return w;
    }
    // Each character as its own key, as a user types.
    static void type(QtCodeEditor* editor, const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(editor, c.toLatin1());
    }
    static std::string saved(TfrmMain& w, const std::string& file)
    {
        w.document().File_Save();
        return test::readBytes(file);
    }

private slots:
    void init()
    {
        registry.clear();
        SlotTable table;
        table.append(test::NasmScheme());
        SaveSlots(registry, table);
        registry.writeDword(RegRoot::CurrentUser, SettingsStore::keyPath("Paths"), "CurrentCompiler", 0);
        path = temp / "prog.asm";
        test::writeBytes(path, kSource);
    }

    // Two letters open the list, the best first; a third letter narrows it. Enter or Tab takes
    // the selected word in place of the letters typed, and nothing else changes.
    void twoLettersOfferAndEnterOrTabTakes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("first");  // the list's first entries
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QByteArray>("line");  // the last line, as saved
        using L = QList<int>;
        QTest::newRow("a name, Enter") << "  ms" << QStringList{"msg_len", "msg_hello"} << L{Qt::Key_Return}
                                       << QByteArray("  msg_len");
        QTest::newRow("a name after Down, Tab") << "  ms" << QStringList{"msg_len", "msg_hello"}
                                                << L{Qt::Key_Down, Qt::Key_Tab} << QByteArray("  msg_hello");
        QTest::newRow("a third letter narrows") << "  msg_h" << QStringList{"msg_hello"} << L{Qt::Key_Return}
                                                << QByteArray("  msg_hello");
        QTest::newRow("a mnemonic in the case typed, Tab") << "  MO" << QStringList{"MOV", "MOVD"} << L{Qt::Key_Tab}
                                                           << QByteArray("  MOV");
        QTest::newRow("a register") << "  push rb" << QStringList{"rbp", "rbx"} << L{Qt::Key_Return}
                                    << QByteArray("  push rbp");
        QTest::newRow("a directive of NASM") << "%ma" << QStringList{"%macro"} << L{Qt::Key_Return}
                                             << QByteArray("%macro");
    }
    void twoLettersOfferAndEnterOrTabTakes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, first);
        QFETCH(QList<int>, keys);
        QFETCH(QByteArray, line);
        auto w = start();
        QtCodeEditor* editor = w->editor();
        type(editor, typed);
        QVERIFY(editor->completionsShown());
        QCOMPARE(shownList().mid(0, first.size()), first);
        for (int key : keys)
            QTest::keyClick(editor, Qt::Key(key));
        QVERIFY(!editor->completionsShown());
        QCOMPARE(QByteArray::fromStdString(saved(*w, path)), QByteArray(kSource) + line);
    }

    // One letter offers nothing; Esc closes the list and Enter is then a plain Enter with the
    // indentation of the line; a finished word offers nothing either, so Enter after it breaks
    // the line.
    void escClosesAndEnterStaysEnter()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        type(editor, "  m");
        QVERIFY(!editor->completionsShown());
        type(editor, "s");
        QVERIFY(editor->completionsShown());
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->completionsShown());
        QVERIFY(shownList().isEmpty());
        QTest::keyClick(editor, Qt::Key_Return);
        type(editor, "ret");
        QVERIFY(!editor->completionsShown());
        QTest::keyClick(editor, Qt::Key_Return);
        type(editor, "x");
        QCOMPARE(saved(*w, path), std::string(kSource) + "  ms\n  ret\n  x");
    }

    // Nothing is offered inside a comment or a string, nor for a number.
    void commentsStringsAndNumbersOfferNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comment") << "  nop ; ms";
        QTest::newRow("comment line") << "; mo";
        QTest::newRow("string") << "x db 'ms";
        QTest::newRow("number") << "  add ax, 0F";
    }
    void commentsStringsAndNumbersOfferNothing()
    {
        QFETCH(QString, typed);
        auto w = start();
        QtCodeEditor* editor = w->editor();
        type(editor, typed);
        QVERIFY(!editor->completionsShown());
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!editor->completionsShown());
        QCOMPARE(saved(*w, path), std::string(kSource) + fromQ(typed));
    }

    // Ctrl+Space asks at once: for one letter, and for a word that is already whole.
    void ctrlSpaceOffersAtOnce()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        type(editor, "  m");
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor->completionsShown());
        QCOMPARE(shownList().mid(0, 2), QStringList({"msg_len", "msg_hello"}));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return);
        type(editor, "_start");
        QVERIFY(!editor->completionsShown());
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(shownList(), QStringList{"_start"});
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(saved(*w, path), std::string(kSource) + "  msg_len\n  _start");
    }

    // The Edit page's switch: off at OK, no list comes, not even for Ctrl+Space, and it stays
    // off at the next start; on again, the list comes back.
    void theEditPageSwitchTurnsItOff()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        const auto setSwitch = [&](bool on) {
            test::WhenModalOpen<TfrmOptions> options([on](TfrmOptions& d) {
                auto* box = d.findChild<QCheckBox*>("cbCompletion");
                QCOMPARE(box->isChecked(), !on);
                box->setChecked(on);
                QTest::mouseClick(d.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            });
            w->options().open(OptionsPage::Edit);
            QVERIFY(options.opened());
            // Input that came while OK's steps ran is dropped until the loop turns once.
            QCoreApplication::processEvents();
        };
        setSwitch(false);
        QCOMPARE(SettingsStore(registry).ReadSetting("Main", "Completion"), "0");
        editor->setFocus();
        type(editor, "  ms");
        QVERIFY(!editor->completionsShown());
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!editor->completionsShown());
        QCOMPARE(saved(*w, path), std::string(kSource) + "  ms");

        w.reset();
        test::writeBytes(path, kSource);
        w = start();
        editor = w->editor();
        type(editor, "  ms");
        QVERIFY(!editor->completionsShown());
        setSwitch(true);
        editor->setFocus();
        type(editor, "g");
        QVERIFY(editor->completionsShown());
    }
};

QTEST_MAIN(TestCompletion)
#include "tst_Completion.moc"
