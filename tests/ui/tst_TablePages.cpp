// What the Path page and the Tools page share, on both: Tab walks the list and its buttons in
// their order, and "Delete" without a selection (after OK of the properties dialog it stays
// enabled) does nothing, asks nothing.

#include "support/OptionsInputFor.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/WhenModalOpen.h"
#include "toolchain/QtPathPage.h"
#include "tools/QtToolsPage.h"
#include "ui/TfrmProperties.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vt;
using vt::test::child;

// Runs the same tests on both pages, with the page's name and its widgets' object names coming
// from the data rows. The tables, the prompter and the page are made afresh for each row, so no
// row sees what another left behind.
class TestTablePages : public QObject {
    Q_OBJECT

    SlotTable schemes;
    ToolTable tools;
    test::ScriptedPrompter prompter;
    // Owns the shown page as its Qt parent. Declared last, it is destroyed before the tables and
    // the prompter that the page works with.
    std::unique_ptr<QWidget> owner;

    // The page of that name, shown, over three entries.
    QtTablePage* open(const QString& page)
    {
        owner = std::make_unique<QWidget>();
        QtTablePage* shown = nullptr;
        if (page == "Path") {
            auto* path = new QtPathPage(owner.get());
            path->load(test::OptionsInputFor(schemes, OptionsPage::Path, prompter));
            shown = path;
        } else {
            shown = new QtToolsPage(tools, prompter, {}, owner.get());
        }
        (new QVBoxLayout(owner.get()))->addWidget(shown);
        owner->show();
        // Ends the program, so a caller always gets a page that is on the screen and can take
        // focus and clicks.
        if (!QTest::qWaitForWindowExposed(owner.get()))
            qFatal("page not shown");
        return shown;
    }

    // A real click on the middle of the row, which gives the list the focus as well as a
    // selection. The rectangle is in viewport coordinates, so the viewport gets the click.
    static void clickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    int count(const QString& page) const { return page == "Path" ? schemes.count() : tools.count(); }

private slots:
    // Called before every data row, not just once for each test.
    void init()
    {
        schemes = SlotTable{};
        tools = ToolTable{};
        for (const char* name : {"a", "b", "c"}) {
            TSlots scheme;
            scheme.S_Name = name;
            schemes.append(scheme);
            tools.append({name, "/bin/true", ""});
        }
        prompter = test::ScriptedPrompter{};
    }

    // Called after a failed test too, so the page is gone before init() replaces the tables.
    void cleanup() { owner.reset(); }

    void tabWalksTheListAndItsButtons_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Path") << "Path"
                              << QStringList{"lbSlots", "spAdd", "spDel", "spEdit", "spImport", "spUp", "spDown"};
        QTest::newRow("Tools") << "Tools"
                               << QStringList{"lbTools", "btnToolAdd", "btnToolDelete", "btnToolsEdit",
                                              "btnToolsMoveUp", "btnToolMoveDown"};
    }
    void tabWalksTheListAndItsButtons()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, order);
        QtTablePage* shown = open(page);
        auto* list = child<QListWidget>(*shown, qPrintable(order.first()));
        // The middle entry enables every button, so that Tab stops at each.
        clickRow(list, 1);
        QVERIFY(list->hasFocus());
        QStringList visited{list->objectName()};
        // The list already counts as visited, so the Path page's seven names take six Tabs. Each
        // Tab goes to whichever widget has the focus by then.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    void deleteWithoutSelectionDoesNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("deleteName");
        QTest::newRow("Path") << "Path" << "lbSlots" << "spEdit" << "spDel";
        QTest::newRow("Tools") << "Tools" << "lbTools" << "btnToolsEdit" << "btnToolDelete";
    }
    // Editing the middle entry and pressing OK leads to the state in question: nothing selected,
    // but Delete still enabled.
    void deleteWithoutSelectionDoesNothing()
    {
        QFETCH(QString, page);
        QFETCH(QString, listName);
        QFETCH(QString, editName);
        QFETCH(QString, deleteName);
        QtTablePage* shown = open(page);
        auto* list = child<QListWidget>(*shown, qPrintable(listName));
        clickRow(list, 1);
        // Set up before the click on Edit, which does not return until the dialog is closed.
        test::WhenModalOpen<TfrmProperties> ok([](TfrmProperties& dialog) { dialog.btnOKClick(); });
        QTest::mouseClick(child<QPushButton>(*shown, qPrintable(editName)), Qt::LeftButton);
        QVERIFY(ok.opened());
        QVERIFY(list->selectedItems().isEmpty());
        auto* del = child<QPushButton>(*shown, qPrintable(deleteName));
        // Without this the rest would prove nothing, as a disabled button ignores the click
        // anyway.
        QVERIFY(del->isEnabled());

        const ListButtons before = shown->buttons();
        QTest::mouseClick(del, Qt::LeftButton);
        // The table and the list on the screen are counted separately, so an entry lost from only
        // one of them is noticed.
        QCOMPARE(count(page), 3);
        QCOMPARE(list->count(), 3);
        QVERIFY(prompter.asked.empty());
        QVERIFY(shown->buttons() == before);
    }
};

QTEST_MAIN(TestTablePages)
#include "tst_TablePages.moc"
