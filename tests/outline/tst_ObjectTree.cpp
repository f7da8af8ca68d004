// The object tree in the main window: its shape, order and images, the kept expansion and
// selection while it follows edits, the jump to an item's line, and the highlighter's
// classes and schemes.

#include "app/QtOptionsController.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "outline/QtOutline.h"

#include "document/QtCodeEditor.h"
#include "highlight/BuiltinSchemes.h"
#include "highlight/QtAsmLexer.h"
#include "options/TfrmOptions.h"
#include "outline/QtObjectTree.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/TfrmSlots.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/WhenModalOpen.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vt;

namespace {

// QIcon has no equality operator, so icons are compared by their pixels. Both sides are brought to
// one size and one pixel format first.
QImage imageOf(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }

QStringList topLevel(QTreeWidget* tree)
{
    QStringList captions;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        captions << tree->topLevelItem(i)->text(0);
    return captions;
}

QStringList childCaptions(QTreeWidgetItem* node)
{
    QStringList captions;
    for (int i = 0; i < node->childCount(); ++i)
        captions << node->child(i)->text(0);
    return captions;
}

// The items under a node as "name line", those under an item indented.
QStringList itemsWithLines(QTreeWidgetItem* node, const QString& indent = {})
{
    QStringList items;
    for (int i = 0; i < node->childCount(); ++i) {
        items << indent + node->child(i)->text(0) + " "
                     + node->child(i)->data(0, QtObjectTree::kLineRole).toString();
        items << itemsWithLines(node->child(i), indent + "  ");
    }
    return items;
}

} // namespace

class TestObjectTree : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    // The registry, the prompter and the desktop are handed to each window's context. As members
    // they outlive the windows, which are locals of the tests.
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    // Ends with a slash, so callers append a file name directly.
    std::string folder() const { return temp.path().string() + "/"; }
    // Builds the main window on the test doubles; args takes the place of the command line and
    // names the file to open.
    std::unique_ptr<TfrmMain> start(std::vector<std::string> args = {})
    {
        return std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder(), std::move(args)));
    }
    static QtObjectTree* tree(TfrmMain& w) { return w.findChild<QtObjectTree*>("tvConstr"); }
    // Without Qt::MatchRecursive only top-level nodes are searched, so an item named like a
    // category cannot be returned. Gives null when the caption is missing. The tests call it again
    // after an edit instead of keeping the node, since a rebuild may replace it.
    static QTreeWidgetItem* category(TfrmMain& w, const QString& caption)
    {
        const auto found = tree(w)->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Calls the handler directly instead of sending mouse events. The handler gets no node as an
    // argument, so the node is made current first.
    static void doubleClick(TfrmMain& w, QTreeWidgetItem* node)
    {
        tree(w)->setCurrentItem(node);
        tree(w)->tvConstrDblClick();
    }

private slots:
    // Without the clearing, the "Syntax" setting written by the scheme test would carry over into
    // the test that follows it.
    void init()
    {
        registry.clear();
        prompter = test::ScriptedPrompter{};
    }

    void emptyDocumentShowsTheFiveCategoriesInOrderWithFolderImages()
    {
        auto w = start();
        QCOMPARE(topLevel(tree(*w)), QStringList({"Structures", "Macroses", "Procedures", "Labels", "Variables"}));
        const QImage folderImage = imageOf(QIcon(":/icons/folder-closed.png"));
        for (int i = 0; i < 5; ++i) {
            QTreeWidgetItem* node = tree(*w)->topLevelItem(i);
            QCOMPARE(node->childCount(), 0);
            QCOMPARE(imageOf(node->icon(0)), folderImage);
        }
    }

    void itemsInTableOrderWithItemImagesAndTheJumpToEach()
    {
        const std::string path = folder() + "prog.asm";
        test::writeBytes(path, "a db 1\r\nstart:\r\n  mov ax, 1\r\na db 2\r\nmain proc near\r\nm1 macro\r\npt struc\r\n");
        auto w = start({path});
        QCOMPARE(childCaptions(category(*w, "Variables")), QStringList({"a", "a"}));
        QCOMPARE(childCaptions(category(*w, "Labels")), QStringList({"start"}));
        QCOMPARE(childCaptions(category(*w, "Procedures")), QStringList({"main"}));
        QCOMPARE(childCaptions(category(*w, "Macroses")), QStringList({"m1"}));
        QCOMPARE(childCaptions(category(*w, "Structures")), QStringList({"pt"}));
        const QImage itemImage = imageOf(QIcon(":/icons/item.png"));
        QCOMPARE(imageOf(category(*w, "Variables")->child(1)->icon(0)), itemImage);

        // The second "a" jumps to its own line; a category node moves nothing.
        doubleClick(*w, category(*w, "Variables")->child(1));
        QCOMPARE(w->editor()->caretLine(), 4);
        doubleClick(*w, category(*w, "Labels"));
        QCOMPARE(w->editor()->caretLine(), 4);
        doubleClick(*w, category(*w, "Procedures")->child(0));
        QCOMPARE(w->editor()->caretLine(), 5);
        // caretLine and caretColumn count from 1, whereas setCursorPosition, used further down,
        // counts from 0.
        QCOMPARE(w->editor()->caretColumn(), 1);
    }

    void treeDrawsConnectingLines()
    {
        const std::string path = folder() + "lines.asm";
        test::writeBytes(path, "a db 1\r\nb db 2\r\n");
        auto w = start({path});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QtObjectTree* t = tree(*w);
        QTreeWidgetItem* variables = category(*w, "Variables");
        // Children have a valid visualItemRect only while their parent is expanded.
        t->expandItem(variables);
        // Only the viewport is grabbed, since visualItemRect gives viewport coordinates; they
        // serve as pixel positions at a device pixel ratio of 1.
        const QImage image = t->viewport()->grab().toImage();
        const QRgb paper = t->palette().color(QPalette::Base).rgb();
        // The lines are dotted: of two neighbouring pixels along a line one is drawn.
        auto drawnAt = [&](int x, int y, int dx, int dy) {
            return image.pixel(x, y) != paper || image.pixel(x + dx, y + dy) != paper;
        };
        const int step = t->indentation();
        // Top-level nodes are joined by a vertical line through their column, between rows.
        const QRect macroses = t->visualItemRect(category(*w, "Macroses"));
        // The middle of the branch column just left of the caption. With an indentation of 20 and
        // a caption starting at 20, this is 20 - 20 + 10 = 10.
        const int rootX = macroses.left() - step + step / 2;
        QVERIFY(drawnAt(rootX, macroses.top() + 1, 0, 1));
        QVERIFY(drawnAt(rootX, macroses.bottom() - 2, 0, 1));
        // An item: the parent's line runs down past the first one, and a line leads to each.
        const QRect first = t->visualItemRect(variables->child(0));
        // The same formula one level deeper: a caption starting at 40 gives 30.
        const int itemX = first.left() - step + step / 2;
        QVERIFY(drawnAt(itemX, first.bottom() - 1, 0, 1));
        QVERIFY(drawnAt(first.left() - 4, first.top() + first.height() / 2, 1, 0));
        // Below the last item nothing continues.
        const QRect last = t->visualItemRect(variables->child(1));
        // Two neighbouring pixels must both be blank, because a single one could be the gap of a
        // dotted line.
        QCOMPARE(image.pixel(itemX, last.bottom() - 1), paper);
        QCOMPARE(image.pixel(itemX, last.bottom()), paper);
    }

    void editsKeepTheExpansionAndSelectionAndTheTreeFollowsTheItems()
    {
        const std::string path = folder() + "keep.asm";
        test::writeBytes(path, "start:\r\n  mov ax, 1\r\nnext:\r\nx db 1\r\n");
        auto w = start({path});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->outline().update();  // the update that follows showing the window
        QtObjectTree* t = tree(*w);
        QAbstractItemModelTester modelTester(t->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        category(*w, "Labels")->setExpanded(true);
        t->setCurrentItem(category(*w, "Labels")->child(1));
        const auto labelsKept = [&](const QStringList& labels) {
            QTreeWidgetItem* node = category(*w, "Labels");
            return node->isExpanded() && childCaptions(node) == labels && t->currentItem()
                   && t->currentItem()->text(0) == "next" && t->currentItem()->parent() == node;
        };
        QtCodeEditor* editor = w->editor();
        editor->setFocus();

        editor->setCursorPosition(1, 9);
        QTest::keyClicks(editor, "23");
        w->outline().update();
        QVERIFY(labelsKept({"start", "next"}));

        // A new line above every item moves their lines: the tree stays as it is, and the jump
        // goes to the line the item is on now.
        editor->setCursorPosition(0, 0);
        QTest::keyClick(editor, Qt::Key_Return);
        w->outline().update();
        QVERIFY(labelsKept({"start", "next"}));
        doubleClick(*w, category(*w, "Labels")->child(1));
        QCOMPARE(editor->caretLine(), 4);

        // A label typed between them comes in at its place; the selection stays on "next".
        t->setCurrentItem(category(*w, "Labels")->child(1));
        editor->setCursorPosition(2, 0);
        editor->setFocus();
        QTest::keyClicks(editor, "mid:");
        QTest::keyClick(editor, Qt::Key_Return);
        w->outline().update();
        QVERIFY(labelsKept({"start", "mid", "next"}));
        QCOMPARE(childCaptions(category(*w, "Variables")), QStringList({"x"}));
        const QImage itemImage = imageOf(QIcon(":/icons/item.png"));
        QCOMPARE(imageOf(category(*w, "Labels")->child(1)->icon(0)), itemImage);

        // Renamed as it is typed, and gone when its line goes.
        editor->setCursorPosition(1, 5);
        QTest::keyClick(editor, Qt::Key_Backspace);
        w->outline().update();
        QVERIFY(labelsKept({"star", "mid", "next"}));
        editor->setSelection(1, 0, 2, 0);
        QTest::keyClick(editor, Qt::Key_Delete);
        w->outline().update();
        QVERIFY(labelsKept({"mid", "next"}));
        doubleClick(*w, category(*w, "Labels")->child(1));
        QCOMPARE(editor->caretLine(), 4);
    }

    // No key is pressed in this test: a menu paste, an undo and an insert from code each change
    // the text, and each change must reach the tree. The checks poll, so the update may come later
    // from the event loop.
    void editsFromMenusAndCodeAreReportedToo()
    {
        auto w = start();
        QtCodeEditor* editor = w->editor();
        QApplication::clipboard()->setText("first:\r\n");
        w->findChild<QAction*>("mPaste")->trigger();
        QTRY_COMPARE(childCaptions(category(*w, "Labels")), QStringList({"first"}));
        QTRY_VERIFY(w->statusText(1).endsWith("2"));
        editor->undo();
        QTRY_COMPARE(category(*w, "Labels")->childCount(), 0);
        editor->insert("x db 1");
        QTRY_COMPARE(childCaptions(category(*w, "Variables")), QStringList({"x"}));
    }

    // Two schemes: NASM and MASM (whose assembler is none of the dialects').
    void storeNasmAndMasmSchemes(int current)
    {
        SlotTable table;
        table.append(test::NasmScheme());
        TSlots masm;
        masm.S_Name = "MASM";
        masm.S_Asm = "C:\\masm32\\bin\\ml.exe";
        table.append(masm);
        SaveSlots(registry, table);
        registry.writeDword(RegRoot::CurrentUser, SettingsStore::keyPath("Paths"), "CurrentCompiler", current);
    }

    void theSchemesAssemblerGivesTheDialectAndAPickOnTheToolbarScansAgain()
    {
        storeNasmAndMasmSchemes(0);
        const std::string path = folder() + "dialect.asm";
        test::writeBytes(path, "SYS_EXIT equ 60\r\n%macro exit 1\r\n%endmacro\r\n  global _start\r\n_start:\r\n"
                               ".loop:\r\n  call helper\r\nhelper:\r\nmsg db 1\r\nx proc\r\n");
        auto w = start({path});
        QCOMPARE(w->outline().dialect(), Dialect::Nasm);
        QtObjectTree* t = tree(*w);
        QAbstractItemModelTester modelTester(t->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(topLevel(t), QStringList({"Structures", "Macroses", "Procedures", "Labels", "Variables", "Constants"}));
        QCOMPARE(itemsWithLines(category(*w, "Procedures")), QStringList({"_start 5", "  .loop 6", "helper 8"}));
        QCOMPARE(itemsWithLines(category(*w, "Macroses")), QStringList({"exit 2"}));
        QCOMPARE(itemsWithLines(category(*w, "Constants")), QStringList({"SYS_EXIT 1"}));
        QCOMPARE(itemsWithLines(category(*w, "Variables")), QStringList({"msg 9"}));
        QCOMPARE(category(*w, "Labels")->childCount(), 0);
        // An item under an item jumps to its line, and so does an item with items under it.
        doubleClick(*w, category(*w, "Procedures")->child(0)->child(0));
        QCOMPARE(w->editor()->caretLine(), 6);
        doubleClick(*w, category(*w, "Procedures")->child(1));
        QCOMPARE(w->editor()->caretLine(), 8);
        doubleClick(*w, category(*w, "Procedures")->child(0));
        QCOMPARE(w->editor()->caretLine(), 5);

        // The MASM scheme picked on the toolbar: the fixed rules at once, five categories.
        auto* selector = w->findChild<QComboBox*>("cbCurrentScheme");
        selector->setCurrentIndex(1);
        emit selector->activated(1);
        QCOMPARE(w->outline().dialect(), Dialect::Classic);
        QCOMPARE(topLevel(t), QStringList({"Structures", "Macroses", "Procedures", "Labels", "Variables"}));
        QCOMPARE(childCaptions(category(*w, "Labels")), QStringList({"_start", ".loop", "helper"}));
        QCOMPARE(childCaptions(category(*w, "Procedures")), QStringList({"x"}));
        QVERIFY(!category(*w, "Labels")->child(0)->data(0, QtObjectTree::kLineRole).isValid());
        doubleClick(*w, category(*w, "Labels")->child(2));
        QCOMPARE(w->editor()->caretLine(), 8);
        // And back.
        selector->setCurrentIndex(0);
        emit selector->activated(0);
        QCOMPARE(itemsWithLines(category(*w, "Procedures")), QStringList({"_start 5", "  .loop 6", "helper 8"}));
    }

    // The outline chosen for a scheme in "Compiler Properties": FASM for the NASM scheme, OK in
    // both dialogs, and the tree reads the source as FASM at once; the choice is stored with
    // the scheme and holds at the next start.
    void theOutlineChosenForASchemeAppliesAtOk()
    {
        storeNasmAndMasmSchemes(0);
        const std::string path = folder() + "chosen.asm";
        test::writeBytes(path, "%macro m 0\n%endmacro\nmacro f {}\nproc P\nendp\nK = 5\n");
        auto w = start({path});
        QCOMPARE(w->outline().dialect(), Dialect::Nasm);
        QCOMPARE(childCaptions(category(*w, "Macroses")), QStringList({"m"}));

        test::WhenModalOpen<TfrmSlots> properties([](TfrmSlots& p) {
            auto* outline = p.findChild<QComboBox*>("cbOutline");
            QCOMPARE(outline->currentText(), QString("automatic"));
            outline->setFocus();
            QTest::keyClick(outline, Qt::Key_End);
            QCOMPARE(outline->currentText(), QString("FASM"));
            QTest::mouseClick(p.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        test::WhenModalOpen<TfrmOptions> options([&](TfrmOptions& d) {
            auto* list = d.findChild<QListWidget*>("lbSlots");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(d.findChild<QPushButton*>("spEdit"), Qt::LeftButton);
            QVERIFY(properties.opened());
            // Nothing acts before OK of the Options dialog.
            QCOMPARE(w->outline().dialect(), Dialect::Nasm);
            QTest::mouseClick(d.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        w->options().open(OptionsPage::Path);
        QVERIFY(options.opened());
        QCOMPARE(w->outline().dialect(), Dialect::Fasm);
        QCOMPARE(childCaptions(category(*w, "Macroses")), QStringList({"f"}));
        QCOMPARE(itemsWithLines(category(*w, "Procedures")), QStringList({"P 4"}));
        QCOMPARE(itemsWithLines(category(*w, "Constants")), QStringList({"K 6"}));
        QCOMPARE(registry.readText(RegRoot::CurrentUser, SettingsStore::keyPath("Paths") + "\\0", "S_Outline"),
                 std::string("fasm"));
        w.reset();
        w = start({path});
        QCOMPARE(w->outline().dialect(), Dialect::Fasm);
    }

    // In a dialect the tree follows edits in place too, items under items included: what is
    // expanded and the selection stay, lines follow, and a call typed far below makes a label
    // a procedure.
    void aDialectsTreeFollowsEditsAndKeepsWhatIsOpen()
    {
        storeNasmAndMasmSchemes(0);
        const std::string path = folder() + "follow.asm";
        test::writeBytes(path, "main:\n.loop:\n  dec ecx\n.done:\nlater:\n  ret\n");
        auto w = start({path});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->outline().update();
        QtObjectTree* t = tree(*w);
        QAbstractItemModelTester modelTester(t->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTreeWidgetItem* labels = category(*w, "Labels");
        labels->setExpanded(true);
        labels->child(0)->setExpanded(true);
        t->setCurrentItem(labels->child(0)->child(1));
        QCOMPARE(t->currentItem()->text(0), QString(".done"));
        QtCodeEditor* editor = w->editor();
        editor->setFocus();

        // A new first line: every line number moves, nothing else.
        editor->setCursorPosition(0, 0);
        QTest::keyClick(editor, Qt::Key_Return);
        w->outline().update();
        QCOMPARE(itemsWithLines(labels), QStringList({"main 2", "  .loop 3", "  .done 5", "later 6"}));
        QVERIFY(labels->isExpanded() && labels->child(0)->isExpanded());
        QCOMPARE(t->currentItem()->text(0), QString(".done"));

        // A label typed between .loop and .done takes .done under it.
        editor->setCursorPosition(3, 0);
        QTest::keyClicks(editor, "mid:");
        QTest::keyClick(editor, Qt::Key_Return);
        w->outline().update();
        QCOMPARE(itemsWithLines(labels), QStringList({"main 2", "  .loop 3", "mid 4", "  .done 6", "later 7"}));
        QVERIFY(labels->child(0)->isExpanded());
        QCOMPARE(t->currentItem()->text(0), QString(".done"));
        QCOMPARE(t->currentItem()->parent()->text(0), QString("mid"));

        // "call main" typed on the last line: main and its local go to Procedures.
        editor->setCursorPosition(7, 5);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "call main");
        w->outline().update();
        QCOMPARE(itemsWithLines(category(*w, "Procedures")), QStringList({"main 2", "  .loop 3"}));
        QCOMPARE(itemsWithLines(labels), QStringList({"mid 4", "  .done 6", "later 7"}));
        QCOMPARE(t->currentItem()->text(0), QString(".done"));
        doubleClick(*w, category(*w, "Procedures")->child(0)->child(0));
        QCOMPARE(editor->caretLine(), 3);
    }

    void builtInSchemesAreInstalledAndTheCurrentOneColoursTheEditor()
    {
        SettingsStore(registry).WriteSetting("Main", "Syntax", "Classic.hgl");
        // A user's own Default.hgl is never overwritten.
        test::writeBytes(folder() + "Schemes/Default.hgl", "[Comment]\r\nForeground=255\r\n");
        auto w = start();
        for (const auto name : kBuiltinSchemeNames) {
            const std::string file = folder() + "Schemes/" + std::string(name) + ".hgl";
            if (name == "Default")
                QCOMPARE(test::readBytes(file), std::string("[Comment]\r\nForeground=255\r\n"));
            else
                QCOMPARE(test::readBytes(file), std::string(BuiltinSchemeBytes(name)));
        }
        // Classic: a navy text area with white identifiers, lime italic comments.
        // What the editor's highlighter draws.
        const QtAsmLexer* lexer = w->editor()->findChild<QtAsmLexer*>();
        QCOMPARE(lexer->textBackground(), QColor(0, 0, 128));
        QCOMPARE(lexer->paper(int(TokenKind::Identifier)), QColor(0, 0, 128));
        QCOMPARE(lexer->color(int(TokenKind::Comment)), QColor(0, 255, 0));
        QVERIFY(lexer->font(int(TokenKind::Comment)).italic());
        QVERIFY(lexer->font(int(TokenKind::ReservedWord)).bold());
    }

    void theEditorIsStyledByTokenClass()
    {
        const std::string path = folder() + "styled.asm";
        test::writeBytes(path, "loop1: mov eax, 10h ; count\r\nmsg db 'hi', 0\r\n");
        auto w = start({path});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QtCodeEditor* editor = w->editor();
        const QtAsmLexer* lexer = editor->findChild<QtAsmLexer*>();
        auto styleAt = [editor, lexer](int line, int index) { return lexer->styleAt(editor->position(line, index)); };
        QTRY_COMPARE(styleAt(0, 7), int(TokenKind::ReservedWord));  // mov
        QCOMPARE(styleAt(0, 0), int(TokenKind::Identifier));        // loop1
        QCOMPARE(styleAt(0, 5), int(TokenKind::Symbol));            // :
        QCOMPARE(styleAt(0, 16), int(TokenKind::Number));           // 10h
        QCOMPARE(styleAt(0, 21), int(TokenKind::Comment));          // ; count
        QCOMPARE(styleAt(0, 10), int(TokenKind::Space));
        QCOMPARE(styleAt(1, 7), int(TokenKind::String));            // 'hi'

        // An edit restyles its line.
        editor->setCursorPosition(1, 0);
        editor->insert("; ");
        QTRY_COMPARE(styleAt(1, 4), int(TokenKind::Comment));

        // Strike-out is a mark over the text, laid when a scheme asks for it.
        auto struckAt = [editor, lexer](int line, int index) { return lexer->struckOutAt(editor->position(line, index)); };
        QVERIFY(!struckAt(0, 21));
        HighlightScheme scheme = editor->highlightScheme();
        scheme[TokenKind::Comment].style = kStrikeOut;
        editor->setHighlightScheme(scheme);
        QTRY_VERIFY(struckAt(0, 21));
        QVERIFY(!struckAt(0, 7));
        scheme[TokenKind::Comment].style = 0;
        editor->setHighlightScheme(scheme);
        QTRY_VERIFY(!struckAt(0, 21));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its .moc file included after the class, or its
// meta-object would be undefined at link time.
QTEST_MAIN(TestObjectTree)
#include "tst_ObjectTree.moc"
