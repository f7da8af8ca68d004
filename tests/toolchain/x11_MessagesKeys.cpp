// The messages list's keys as an X server delivers them, under Xvfb: Ctrl+A and Ctrl+C go to
// the list or the editor, whichever has the focus, and Shift+F4, with the Shift the X server
// reports as held, still selects its message alone.

#include "app/QtMainBuild.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/LineBuffer.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "toolchain/MessageParsers.h"
#include "toolchain/QtMessageList.h"

#include <QClipboard>
#include <QListView>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "support/X11Keys.h"

#include <X11/keysym.h>

using namespace vt;
using vt::test::child;
using vt::test::sendKey;

class TestMessagesKeys : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    static QList<int> selectedRows(QListView& view)
    {
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run with QT_QPA_PLATFORM=xcb)");
    }

    void theKeysGoToTheFocusedWidgetAndShiftF4SelectsOneLine()
    {
        TfrmMain w(desktop.context(registry, prompter, temp.path().string() + "/"));
        QtCodeEditor& editor = *w.editor();
        editor.replaceDocument("a\nb\nc\nd\n");
        auto* view = child<QListView>(w, "lbLog");
        auto* lines = static_cast<MessageLines*>(view->model());
        MessageChain chain("/src/App.asm");
        std::vector<ToolMessage> messages;
        for (const char* text : {"[Veltrano] Assembling ... FAILED", "App.asm(2) : error: x", "App.asm(4) : warning: y"}) {
            ToolMessage m = chain.read(text, MessageTool::Assembler);
            m.text = text;
            messages.push_back(std::move(m));
        }
        lines->append(std::move(messages));
        w.mainBuild().messagesReady();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(lines->index(0)).center());
        sendKey(w, XK_a, ControlMask);
        QTRY_COMPARE(selectedRows(*view), (QList<int>{0, 1, 2}));
        sendKey(w, XK_c, ControlMask);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                     QString("[Veltrano] Assembling ... FAILED\nApp.asm(2) : error: x\nApp.asm(4) : warning: y"));
        QCOMPARE(editor.selectedLines().last, 0);

        // Back from the first line: the last message, alone, though the lines picked with Ctrl
        // stay selected under a selection made while Shift is held.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(lines->index(0)).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(lines->index(1)).center());
        QCOMPARE(selectedRows(*view), (QList<int>{0, 1}));
        sendKey(w, XK_F4, ShiftMask);
        QTRY_COMPARE(editor.caretLine(), 4);
        QCOMPARE(selectedRows(*view), QList<int>{2});
        sendKey(w, XK_F4, ShiftMask);
        QTRY_COMPARE(editor.caretLine(), 2);
        QCOMPARE(selectedRows(*view), QList<int>{1});

        // F4 gave the editor the focus: the keys are its own again.
        QTRY_VERIFY(editor.hasFocus());
        sendKey(w, XK_a, ControlMask);
        QTRY_COMPARE(editor.selectedLines().last, 3);
        sendKey(w, XK_c, ControlMask);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("a\nb\nc\nd\n"));
        QCOMPARE(selectedRows(*view), QList<int>{1});
    }
};

QTEST_MAIN(TestMessagesKeys)
#include "x11_MessagesKeys.moc"
