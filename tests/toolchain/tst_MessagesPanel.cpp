// The messages list in the main window: selecting several lines, copying them with the keys
// and the context menu, and the keys shared with the editor going to the widget that has the
// focus; F4 and the double click with several lines selected.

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
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtMessageList.h"

#include <QAction>
#include <QClipboard>
#include <QListView>
#include <QMimeData>
#include <QtTest>

using namespace vt;
using vt::test::child;

class TestMessagesPanel : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    std::unique_ptr<TfrmMain> start()
    {
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qFatal("the main window did not become active");
        return w;
    }
    static QListView* list(TfrmMain& w) { return child<QListView>(w, "lbLog"); }
    static MessageLines& lines(TfrmMain& w) { return *static_cast<MessageLines*>(list(w)->model()); }
    // The messages of a build of App.asm as the log reader makes them, the last with the
    // build's time.
    static void fill(TfrmMain& w, const std::vector<std::string>& texts)
    {
        MessageChain chain("/src/App.asm");
        std::vector<ToolMessage> messages;
        for (const std::string& text : texts) {
            ToolMessage m = chain.read(text, MessageTool::Assembler);
            m.text = text;
            messages.push_back(std::move(m));
        }
        lines(w).append(std::move(messages));
        lines(w).setElapsed(42);
    }
    static QList<int> selectedRows(TfrmMain& w)
    {
        QList<int> rows;
        for (const QModelIndex& index : list(w)->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static void click(TfrmMain& w, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QListView* view = list(w);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    static void focus(QWidget* widget)
    {
        widget->setFocus();
        if (!QTest::qWaitFor([widget] { return widget->hasFocus(); }))
            qFatal("no focus");
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

private slots:
    void init()
    {
        registry.clear();
        QGuiApplication::clipboard()->setText("before");
    }

    // Ctrl+A and Ctrl+C act on the widget that has the focus: the list's lines there, the
    // editor's text in the editor, each leaving the other's selection alone.
    void theCopyKeysGoToTheFocusedWidget()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument("alpha\nbeta\n");
        fill(*w, {"[Veltrano] Assembling ... FAILED", "", "App.asm(2) : error: Grüße", "App.asm(1) : warning: w"});
        focus(list(*w));

        // Picked with the mouse: Ctrl adds a line, Shift reaches from the first one picked.
        click(*w, 0);
        click(*w, 2, Qt::ControlModifier);
        QCOMPARE(selectedRows(*w), (QList<int>{0, 2}));
        QTest::keyClick(list(*w), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QString("[Veltrano] Assembling ... FAILED\nApp.asm(2) : error: Grüße"));
        click(*w, 1);
        click(*w, 3, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*w), (QList<int>{1, 2, 3}));
        // The blank line stays a line; the time stands after the last line as shown.
        QTest::keyClick(list(*w), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QString("\nApp.asm(2) : error: Grüße\nApp.asm(1) : warning: w  [42]"));
        // And with the keys: Shift+Up takes the line above into the selection.
        click(*w, 2);
        QTest::keyClick(list(*w), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*w), (QList<int>{1, 2}));

        QTest::keyClick(list(*w), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selectedRows(*w), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(editor->selectedLines().last, 0);  // the caret's line: nothing selected there
        QTest::keyClick(list(*w), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(),
                 QString("[Veltrano] Assembling ... FAILED\n\nApp.asm(2) : error: Grüße\nApp.asm(1) : warning: w  [42]"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());

        focus(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor->selectedLines().last, 1);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QString("alpha\nbeta\n"));
        QCOMPARE(editor->text(), QString("alpha\nbeta\n"));
        QCOMPARE(selectedRows(*w), (QList<int>{0, 1, 2, 3}));
    }

    void theContextMenuCopiesTheSelectionOrAll()
    {
        auto w = start();
        // An empty list copies nothing; nor does Copy Line without a selected line.
        child<QAction>(*w, "mlogCopyAll")->trigger();
        QCOMPARE(clipboard(), QString("before"));
        fill(*w, {"one", "two", "three"});
        child<QAction>(*w, "mlogCopy")->trigger();
        QCOMPARE(clipboard(), QString("before"));

        focus(list(*w));
        click(*w, 1);
        child<QAction>(*w, "mlogCopy")->trigger();
        QCOMPARE(clipboard(), QString("two"));
        click(*w, 2, Qt::ControlModifier);
        child<QAction>(*w, "mlogCopy")->trigger();
        QCOMPARE(clipboard(), QString("two\nthree  [42]"));
        // Copy All does not look at the selection.
        child<QAction>(*w, "mlogCopyAll")->trigger();
        QCOMPARE(clipboard(), QString("one\ntwo\nthree  [42]"));
        QCOMPARE(selectedRows(*w), (QList<int>{1, 2}));
    }

    // F4 and Shift+F4 select the message they go to alone, however many lines were selected
    // and with Shift held; a double click goes to the line clicked and clears the selection.
    void f4AndTheDoubleClickWithSeveralLinesSelected()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument("a\nb\nc\nd\ne\n");
        fill(*w, {"[Veltrano] Assembling ... FAILED", "App.asm(2) : error: x", "App.asm(4) : warning: y",
                  "App.asm(5) : error: z"});
        w->mainBuild().messagesReady();
        QCOMPARE(w->buildMarks().count(), 3);
        focus(list(*w));
        click(*w, 0);
        QTest::keyClick(list(*w), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_F4);
        QCOMPARE(selectedRows(*w), QList<int>{1});
        QCOMPARE(editor->caretLine(), 2);

        focus(list(*w));
        click(*w, 2);
        click(*w, 3, Qt::ShiftModifier);
        QTest::keyClick(w.get(), Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*w), QList<int>{2});
        QCOMPARE(editor->caretLine(), 4);
        QTest::keyClick(w.get(), Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(selectedRows(*w), QList<int>{1});
        QCOMPARE(editor->caretLine(), 2);

        focus(list(*w));
        QTest::keyClick(list(*w), Qt::Key_A, Qt::ControlModifier);
        QListView* view = list(*w);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(3, 0)).center());
        QCOMPARE(editor->caretLine(), 5);
        QVERIFY(editor->hasFocus());
        QVERIFY(editor->activeLineHighlight());
        QVERIFY(selectedRows(*w).isEmpty());
    }
};

QTEST_MAIN(TestMessagesPanel)
#include "tst_MessagesPanel.moc"
