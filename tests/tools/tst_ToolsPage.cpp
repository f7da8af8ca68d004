// The Tools page and "Tools Properties" offscreen: captions and names, the button rules through
// real clicks, Add and Edit through the dialog, "Are you sure?" both ways, the moves, Enter and
// Esc, "Browse..." through the prompter's picker, and a full table.

#include "tools/QtToolsPage.h"
#include "tools/TfrmTools.h"

#include "platform/qt/QtText.h"
#include "support/QtFind.h"
#include "support/WhenModalOpen.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace vt;
using vt::test::child;

namespace {

// Runs a check on "Tools Properties" once it is shown modally, then closes it.
using WhenPropertiesOpen = test::WhenModalOpen<TfrmTools>;

// Reads the texts the list shows, not the table, so a test can tell a stale list from a wrong
// table.
QStringList rows(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Selects the old text first, so the typed keys replace it instead of being added to it.
void type(TfrmTools& dialog, const char* name, const QString& text)
{
    auto* field = child<QLineEdit>(dialog, name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

// Each test opens a page on the shared table and prompter. The page changes that table directly,
// so the tests check both the list's rows and the records behind them.
class TestToolsPage : public QObject {
    Q_OBJECT

    ToolTable table;
    test::ScriptedPrompter prompter;

    // The plain pointers belong to the widget tree under owner and are valid only as long as the
    // Page that holds it.
    struct Page {
        QtToolsPage* page;
        QListWidget* list;
        QPushButton* add;
        QPushButton* del;
        QPushButton* edit;
        QToolButton* up;
        QToolButton* down;
        std::unique_ptr<QWidget> owner;
    };

    // Fill the table before calling this, as the page takes its rows and button states from it.
    Page open()
    {
        auto owner = std::make_unique<QWidget>();
        auto* page = new QtToolsPage(table, prompter, {}, owner.get());
        owner->show();
        // QVERIFY cannot be used here because it returns without a value; qFatal ends the run
        // instead.
        if (!QTest::qWaitForWindowExposed(owner.get()))
            qFatal("page not shown");
        // Moving owner hands over the pointer and not the widget, so the children found before it
        // stay valid.
        return {page,
                child<QListWidget>(*page, "lbTools"),
                child<QPushButton>(*page, "btnToolAdd"),
                child<QPushButton>(*page, "btnToolDelete"),
                child<QPushButton>(*page, "btnToolsEdit"),
                child<QToolButton>(*page, "btnToolsMoveUp"),
                child<QToolButton>(*page, "btnToolMoveDown"),
                std::move(owner)};
    }

    // An item view gets its mouse events through the viewport, and visualItemRect is in the
    // viewport's coordinates.
    static void click(QListWidget* list, int row)
    {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The order is Add, Delete, Edit, Up, Down; the expected lists in the tests rely on it.
    static QList<bool> enabled(const Page& p)
    {
        return {p.add->isEnabled(), p.del->isEnabled(), p.edit->isEnabled(), p.up->isEnabled(),
                p.down->isEnabled()};
    }

private slots:
    // Qt Test calls this before each test function. The untitled tool in the middle shows that an
    // empty title still takes a row, and the new prompter drops questions and answers left from
    // the test before.
    void init()
    {
        table = ToolTable{};
        table.append({"One", "/bin/one", "1"});
        table.append({"", "/bin/untitled", ""});
        table.append({"Three", "/bin/three", "3"});
        prompter = test::ScriptedPrompter{};
    }

    void startsWithTheTitlesAndOnlyAddEnabled()
    {
        Page p = open();
        QCOMPARE(p.page->objectName(), QString("tsTools"));
        QCOMPARE(rows(p.list), (QStringList{"One", "", "Three"}));
        QCOMPARE(p.add->text(), QString("Add..."));
        QCOMPARE(p.del->text(), QString("Delete"));
        QCOMPARE(p.edit->text(), QString("Edit"));
        QCOMPARE(enabled(p), (QList<bool>{true, false, false, false, false}));
    }

    void clicksApplyTheButtonRule()
    {
        Page p = open();
        click(p.list, 0);
        // The first row cannot move up, the middle one can move both ways and the last cannot move
        // down.
        QCOMPARE(enabled(p), (QList<bool>{true, true, true, false, true}));
        click(p.list, 1);
        QCOMPARE(enabled(p), (QList<bool>{true, true, true, true, true}));
        click(p.list, 2);
        QCOMPARE(enabled(p), (QList<bool>{true, true, true, true, false}));
    }

    void movesSwapAndLeaveNoSelection()
    {
        Page p = open();
        click(p.list, 1);
        QTest::mouseClick(p.up, Qt::LeftButton);
        QCOMPARE(rows(p.list), (QStringList{"", "One", "Three"}));
        QCOMPARE(table.at(0).T_Path, std::string("/bin/untitled"));
        QVERIFY(p.list->selectedItems().isEmpty());
        // Nothing is selected any more, yet the move buttons stay enabled, so a click on them has
        // to cope with having no row.
        QCOMPARE(enabled(p), (QList<bool>{true, true, true, true, true}));  // the buttons keep their state
        // A second move needs a new click.
        QTest::mouseClick(p.down, Qt::LeftButton);
        QCOMPARE(rows(p.list), (QStringList{"", "One", "Three"}));
        // Row 1 is now "One", and moving it down swaps it with "Three".
        click(p.list, 1);
        QTest::mouseClick(p.down, Qt::LeftButton);
        QCOMPARE(rows(p.list), (QStringList{"", "Three", "One"}));
    }

    void deleteAsksAndNoKeepsToolAndSelection()
    {
        Page p = open();
        click(p.list, 1);
        // The answer must be in place before the click, because the question is asked and answered
        // while the click is handled.
        prompter.answers = {MsgAnswer::No};
        QTest::mouseClick(p.del, Qt::LeftButton);
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].text, std::string("Are you sure?"));
        QCOMPARE(prompter.asked[0].caption, std::string("Veltrano"));
        QVERIFY(prompter.asked[0].buttons == MsgButtons::YesNo);
        QCOMPARE(table.count(), 3);
        QCOMPARE(p.list->currentRow(), 1);
        QVERIFY(p.del->isEnabled());

        prompter.answers = {MsgAnswer::Yes};
        QTest::mouseClick(p.del, Qt::LeftButton);
        QCOMPARE(rows(p.list), (QStringList{"One", "Three"}));
        QCOMPARE(table.at(1).T_Name, std::string("Three"));
        // "Three" moved up from 2 to 1, so position 2 is past the end and reads as an empty
        // record.
        QCOMPARE(table.at(2), TTools{});
        QVERIFY(!p.del->isEnabled());
        QVERIFY(!p.edit->isEnabled());
        QVERIFY(p.add->hasFocus());
    }

    void editFillsTheDialogAndOkReplaces()
    {
        Page p = open();
        click(p.list, 2);
        // Must be set up before the double click below, which does not return until the modal
        // dialog is closed. The checks run while that call is waiting.
        WhenPropertiesOpen edit([](TfrmTools& d) {
            QCOMPARE(d.windowTitle(), QString("Tools Properties"));
            QCOMPARE(child<QLineEdit>(d, "eTitle")->text(), QString("Three"));
            QCOMPARE(child<QLineEdit>(d, "ePath")->text(), QString("/bin/three"));
            QCOMPARE(child<QLineEdit>(d, "eParam")->text(), QString("3"));
            QCOMPARE(child<QPushButton>(d, "btnBrowse")->text(), QString("Browse..."));
            QCOMPARE(child<QLabel>(d, "lblTitle")->text(), QString("Title:"));
            QCOMPARE(child<QLabel>(d, "lblPath")->text(), QString("Program:"));
            QCOMPARE(child<QLabel>(d, "lblParam")->text(), QString("Parameters:"));
            // The quote is left open on purpose: the dialog takes the text as it is, and StartTool
            // reports the open quote when the tool is started.
            type(d, "eParam", "<SN> \"a b");
            // Enter in any field acts as OK.
            QTest::keyClick(child<QLineEdit>(d, "eParam"), Qt::Key_Return);
        });
        QTest::mouseDClick(p.list->viewport(), Qt::LeftButton, {}, p.list->visualItemRect(p.list->item(2)).center());
        // Without this the test would pass even if no dialog came up, since the checks inside
        // would never have run.
        QVERIFY(edit.opened());
        QCOMPARE(table.count(), 3);
        QCOMPARE(table.at(2), (TTools{"Three", "/bin/three", "<SN> \"a b"}));
        QVERIFY(p.list->selectedItems().isEmpty());
        // The page's window gets the focus back once the dialog is gone.
        QCOMPARE(p.owner->focusWidget(), p.add);
    }

    void addAppendsAnEmptyDialogAndEscChangesNothing()
    {
        Page p = open();
        // With a row selected, the empty title below shows that Add does not copy the selected
        // tool.
        click(p.list, 0);
        WhenPropertiesOpen cancel([](TfrmTools& d) {
            QVERIFY(child<QLineEdit>(d, "eTitle")->text().isEmpty());
            type(d, "eTitle", "dropped");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QTest::mouseClick(p.add, Qt::LeftButton);
        QVERIFY(cancel.opened());
        QCOMPARE(table.count(), 3);

        const QString longTitle(1000, QChar('T'));
        // Capturing longTitle by reference works because the dialog opens and closes within the
        // click below.
        WhenPropertiesOpen add([&](TfrmTools& d) {
            QVERIFY(child<QLineEdit>(d, "ePath")->text().isEmpty());
            child<QLineEdit>(d, "eTitle")->setText(longTitle);
            type(d, "ePath", "/opt/my tools/hex");
            QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(p.add, Qt::LeftButton);
        QVERIFY(add.opened());
        QCOMPARE(table.count(), 4);
        QCOMPARE(table.at(3), (TTools{fromQ(longTitle), "/opt/my tools/hex", ""}));
        // The list shows all 1000 characters; only the menu's captions are cut.
        QCOMPARE(p.list->item(3)->text(), longTitle);
    }

    void aFullTableTakesNoMore()
    {
        table = ToolTable{};
        for (int i = 0; i < ToolTable::kCapacity; ++i)
            table.append({std::to_string(i), "/bin/true", ""});
        Page p = open();
        QVERIFY(!p.add->isEnabled());
        // No helper is waiting to close a dialog here, so one that opened would block the test.
        p.page->addClick();  // reached anyway: no dialog, no change
        QCOMPARE(table.count(), 256);
        click(p.list, 0);
        // Selecting a row sets the buttons again, and Add must stay off while the table is full.
        QVERIFY(!p.add->isEnabled());
    }

    void browseTakesAnExistingFileWhole()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("my tool");
        // Creates an empty file that is not executable; being there is enough for the dialog to
        // take it.
        QFile(file).open(QIODevice::WriteOnly);
        TfrmTools dialog(table, EditMode::Replace, 0, prompter, {});
        QPushButton* browse = child<QPushButton>(dialog, "btnBrowse");
        // One answer for each click: a file that exists, a name that does not, and a cancelled
        // picker. Only the first may change the field.
        prompter.programNames = {fromQ(file), fromQ(folder.filePath("gone")), std::nullopt};
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(dialog, "ePath")->text(), file);
        // The picker is opened with the path that was in the field before the click.
        QCOMPARE(prompter.pickers,
                 (std::vector<test::AskedPicker>{{test::AskedPicker::Kind::Program, "Programs (*)", "/bin/one"}}));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(dialog, "ePath")->text(), file);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(dialog, "ePath")->text(), file);
        // All three answers are used up, so the later clicks did reach the picker and its results
        // were turned down.
        QVERIFY(prompter.programNames.empty());
        QCOMPARE(table.at(0).T_Path, std::string("/bin/one"));  // nothing before OK
    }
};

QTEST_MAIN(TestToolsPage)
#include "tst_ToolsPage.moc"
