// The structure update in the main window follows the editor's own change reports: after
// random edits of every kind the editor makes (keys one at a time, Enter with its indentation,
// Backspace and Delete over line breaks, pastes of many lines, typed CR and LF alone, Replace
// All, undo and redo), the tables are those of a scan of the whole text and the tree shows them.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "outline/QtOutline.h"

#include "document/QtCodeEditor.h"
#include "document/Search.h"
#include "outline/QtObjectTree.h"
#include "outline/Dialect.h"
#include "outline/StructureParser.h"
#include "toolchain/CompilerSchemes.h"
#include "platform/MemoryRegistry.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <random>

using namespace vt;

class TestStructureEdits : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    // The tables against a scan of the whole text (in the window's dialect), and each category
    // node against its table: its items in table order, each of depth 1 under the one before.
    static bool matchesWholeScan(TfrmMain& w, QString& why)
    {
        StructureTables whole;
        ParseStructure(w.editor()->documentView(), RulesFor(w.outline().dialect()), whole);
        auto* tree = w.findChild<QtObjectTree*>("tvConstr");
        for (std::size_t c = 0; c < kCategoryCount; ++c) {
            const CategoryTable& got = w.structure().current()[kCategories[c]];
            const CategoryTable& want = whole[kCategories[c]];
            if (!StructuresEqual(got, want) || got.count() != want.count()) {
                why = QString("category %1: %2 items, the whole scan %3").arg(c).arg(got.count()).arg(want.count());
                return false;
            }
            QTreeWidgetItem* node = tree->categoryNode(kCategories[c]);
            if (!node) {
                if (got.count() != 0) {
                    why = QString("category %1: %2 items and no node").arg(c).arg(got.count());
                    return false;
                }
                continue;
            }
            QList<QTreeWidgetItem*> nodes;
            for (int i = 0; i < node->childCount(); ++i) {
                nodes << node->child(i);
                for (int j = 0; j < node->child(i)->childCount(); ++j)
                    nodes << node->child(i)->child(j);
            }
            if (nodes.size() != got.count()) {
                why = QString("category %1: %2 nodes for %3 items").arg(c).arg(nodes.size()).arg(got.count());
                return false;
            }
            bool haveTop = false;
            for (int k = 0; k < nodes.size(); ++k) {
                const strct& e = got.entry(k + 1);
                // An item of depth 1 stands under the item of depth 0 before it, when there is one.
                const bool under = nodes[k]->parent() != node;
                const bool shouldBeUnder = e.Depth > 0 && haveTop;
                haveTop = haveTop || !shouldBeUnder;
                if (nodes[k]->text(0) != QString::fromStdString(e.Name) || under != shouldBeUnder) {
                    why = QString("category %1: node %2 is %3").arg(c).arg(k).arg(nodes[k]->text(0));
                    return false;
                }
                if (w.outline().dialect() != Dialect::Classic && nodes[k]->data(0, QtObjectTree::kLineRole).toInt() != e.Line) {
                    why = QString("category %1: node %2 shows line %3 for %4").arg(c).arg(k)
                              .arg(nodes[k]->data(0, QtObjectTree::kLineRole).toInt()).arg(e.Line);
                    return false;
                }
            }
        }
        return true;
    }

private slots:
    // Commenting writes lines through the editor's own edits: the tree follows them.
    void lineCommandsUpdateTheTree()
    {
        const std::string path = temp / "commands.asm";
        test::writeBytes(path, "a:\r\nb:\r\n  nop\r\n  nop\r\nc:\r\n");
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/", {path}));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->outline().update();  // the update that follows showing the window
        auto* tree = w->findChild<QtObjectTree*>("tvConstr");
        const auto captions = [tree] {
            QTreeWidgetItem* labels = tree->categoryNode(Category::Labels);
            QStringList names;
            for (int i = 0; i < labels->childCount(); ++i)
                names << labels->child(i)->text(0);
            return names;
        };
        QCOMPARE(captions(), QStringList({"a", "b", "c"}));
        QtCodeEditor* editor = w->editor();
        editor->setCursorPosition(0, 0);
        w->findChild<QAction*>("mComment")->trigger();
        QTRY_COMPARE(captions(), QStringList({"b", "c"}));
        w->findChild<QAction*>("mUnComment")->trigger();
        QTRY_COMPARE(captions(), QStringList({"a", "b", "c"}));
        QString why;
        QVERIFY2(matchesWholeScan(*w, why), qPrintable(why));
    }

    void randomEditsKeepTheTablesAndTheTreeOfAWholeScan_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("nasm");
        QTest::newRow("small") << 30 << 400 << false;
        // Past 3000 labels, so that edits push items out of the table and bring them in.
        QTest::newRow("full_tables") << 3100 << 150 << false;
        // NASM's rules: locals under labels, procedures made by calls on other lines.
        QTest::newRow("nasm") << 30 << 400 << true;
        QTest::newRow("nasm_full_tables") << 3100 << 100 << true;
    }

    void randomEditsKeepTheTablesAndTheTreeOfAWholeScan()
    {
        QFETCH(int, lines);
        QFETCH(int, steps);
        QFETCH(bool, nasm);
        if (nasm) {
            SlotTable table;
            table.append(test::NasmScheme());
            SaveSlots(registry, table);
        }
        std::mt19937 random(7u + unsigned(lines));
        std::string text;
        // Line breaks of the three kinds, so that edits split and join CR LF pairs.
        const char* const breaks[] = {"\r\n", "\r\n", "\n", "\r"};
        for (int i = 0; i < lines; ++i)
            text += (i % 3 ? "l" + std::to_string(i) + ":q:" : "v" + std::to_string(i) + " db 1\r\n  mov ax, 1") + breaks[i % 4];
        const std::string path = temp / "edits.asm";
        test::writeBytes(path, text);
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/", {path}));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->outline().update();
        QCOMPARE(w->outline().dialect(), nasm ? Dialect::Nasm : Dialect::Classic);
        auto* tree = w->findChild<QtObjectTree*>("tvConstr");
        // The model checks look at every node around each change: on the small text only.
        std::optional<QAbstractItemModelTester> modelTester;
        if (lines < 100)
            modelTester.emplace(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QtCodeEditor* editor = w->editor();
        editor->setFocus();

        const char* const pieces[] = {"a:", "b db 1", " proc", "  mov ax, 1", ".l:", " call a", "\r\n", "\n", "\r", "x",
                                      ";", "'", ":", "global b"};
        const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Colon, Qt::Key_A, Qt::Key_Space};
        for (int step = 0; step < steps; ++step) {
            const int lineCount = editor->lineCount();
            const int line = int(random() % unsigned(lineCount));
            const int length = int(editor->lineText(line).size());
            // The start of a line a third of the time: just after a line break.
            const int index = length && random() % 3 ? int(random() % unsigned(length)) : 0;
            if (random() % 50 == 0) {
                // Another file of as many lines opened: nothing of the old scan may stay.
                std::string other(editor->documentView());
                std::replace(other.begin(), other.end(), ':', '_');
                const std::string otherPath = temp / "other.asm";
                test::writeBytes(otherPath, other);
                editor->setDocumentModified(false);
                w->document().OpenSourceFile(FileDialog::Skip, otherPath);
            }
            switch (random() % 8) {
            case 0:
            case 1: {  // keys, one at a time, at a place
                editor->setCursorPosition(line, index);
                for (int n = 1 + int(random() % 4); n > 0; --n) {
                    const Qt::Key key = keys[random() % std::size(keys)];
                    if (key == Qt::Key_Colon)
                        QTest::keyClick(editor, ':');
                    else
                        QTest::keyClick(editor, key);
                }
                break;
            }
            case 2:  // code inserts text with line breaks of every kind
                editor->setCursorPosition(line, index);
                editor->insert(QString(pieces[random() % std::size(pieces)]) + pieces[random() % std::size(pieces)]);
                break;
            case 3: {  // a selection over some lines deleted
                const int to = std::min(lineCount - 1, line + int(random() % 5));
                editor->setSelection(line, index, to, 0);
                QTest::keyClick(editor, Qt::Key_Delete);
                break;
            }
            case 4: {  // a paste of many lines over a selection
                QString block;
                for (int n = 1 + int(random() % 30); n > 0; --n)
                    block += QString(pieces[random() % 4]) + (random() % 2 ? "\r\n" : "\n");
                QApplication::clipboard()->setText(block);
                editor->setSelection(line, 0, std::min(lineCount - 1, line + 1), 0);
                editor->paste();
                break;
            }
            case 5:
                editor->undo();
                break;
            case 6:
                editor->redo();
                break;
            default: {  // Replace All, whose replacements the editor reports once
                SearchTarget& target = editor->searchTarget();
                const std::string_view all = target.text();
                std::vector<TextRange> ranges;
                for (std::size_t at = all.find("q:"); at != std::string_view::npos && ranges.size() < 50; at = all.find("q:", at + 2))
                    ranges.push_back({at, at + 2});
                target.beginUndoStep();
                target.replaceRanges(ranges, random() % 2 ? "r:s:" : "\r\n");
                target.endUndoStep();
                break;
            }
            }
            // Now and then several edits share one update, as keys typed fast do.
            if (random() % 3 == 0)
                continue;
            w->outline().update();
            QString why;
            QVERIFY2(matchesWholeScan(*w, why), qPrintable(QString("step %1: %2").arg(step).arg(why)));
        }
    }
};

QTEST_MAIN(TestStructureEdits)
#include "tst_StructureEdits.moc"
