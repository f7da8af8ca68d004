// The Options dialog offscreen: its frame and keys, the Path page against the live scheme
// table (through "Compiler Properties"), Cancel's snapshot, the Compilation page and OK.

#include "options/TfrmOptions.h"

#include "document/QtCodeEditor.h"
#include "highlight/BuiltinSchemes.h"
#include "toolchain/TfrmSlots.h"
#include "platform/qt/QtText.h"
#include "support/OptionsInputFor.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/WhenModalOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt;
using vt::test::child;

namespace {

// Gives each scheme a name and an assembler path made from it, for example "nasm" and
// "/usr/bin/nasm", and leaves the other fields at their defaults. Comparing a whole entry with
// named("fasm") therefore shows that the record moved and not just its name.
TSlots named(const std::string& name)
{
    TSlots s;
    s.S_Name = name;
    s.S_Asm = "/usr/bin/" + name;
    return s;
}

// Gives the captions in list order, so one comparison covers the number of lines, their text and
// their order.
QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

std::vector<std::string> namesOf(const SlotTable& table) { return table.names(); }

// Runs a check on "Compiler Properties" once it is shown modally, then closes it.
using WhenPropertiesOpen = test::WhenModalOpen<TfrmSlots>;

} // namespace

// The dialog works on this very table while it is open, so tests compare the table before and
// after without asking the dialog for it. The members are shared by all tests, and init() puts the
// table and the help calls back to a known start.
class TestTfrmOptions : public QObject {
    Q_OBJECT

    SlotTable table;
    // Filled by the showHelp callback from input(), one number for each call, so both the order
    // and a doubled call show.
    std::vector<int> helpContexts;
    // No real file dialog is ever opened here.
    test::ScriptedPrompter prompter;

    // The usual input for a dialog on this fixture's table. Tests change single fields of the
    // result before passing it to open(). The callback captures this, so the fixture has to
    // outlive the dialog.
    OptionsInput input(OptionsPage::Position page = OptionsPage::Path)
    {
        OptionsInput in = test::OptionsInputFor(table, page, prompter);
        // Deliberately not in sorted order: the Compilation page lists them as "*Error", "*Warni",
        // "Fatal".
        in.keywords = {"Fatal", "*Warni", "*Error"};
        in.services = {.showHelp = [this](int context) { helpContexts.push_back(context); }, .applyCaptions = {}};
        return in;
    }
    std::unique_ptr<TfrmOptions> open(OptionsInput in) { return test::OpenOptions(std::move(in)); }
    std::unique_ptr<TfrmOptions> open() { return open(input()); }

    // Brings a page to the front and lets its layout settle, so clicks land on the controls.
    static void showPage(TfrmOptions& d, OptionsPage::Position page)
    {
        d.pages()->setCurrentIndex(int(page));
        QCoreApplication::processEvents();
    }
    static QListWidget* slotList(TfrmOptions& d) { return child<QListWidget>(d, "lbSlots"); }
    // Clicks go to the viewport, since that is the widget that receives a list's mouse events and
    // whose coordinates visualItemRect() uses. The row must exist, as item() gives null otherwise.
    static void clickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Clicks with the mouse instead of calling click(), so a button that is hidden or covered is
    // not quietly accepted as usable. A control on another page needs showPage() first.
    static void click(TfrmOptions& d, const char* name)
    {
        auto* button = child<QAbstractButton>(d, name);
        // A check box or radio button takes clicks on its mark and caption only, not across its width.
        const bool marked = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        // A null QPoint makes QTest click the middle of the widget. For a check box or radio
        // button the point is 6 pixels in from the left, at half its height, which falls on the
        // mark.
        QTest::mouseClick(button, Qt::LeftButton, {}, marked ? QPoint(6, button->height() / 2) : QPoint());
    }
    // Which of the Path page's buttons are enabled, in the order Add, Delete, Edit, up, down.
    static QString pathButtons(TfrmOptions& d)
    {
        QString state;
        for (const char* name : {"spAdd", "spDel", "spEdit", "spUp", "spDown"})
            state += child<QAbstractButton>(d, name)->isEnabled() ? '1' : '0';
        return state;
    }

private slots:
    // Runs before each test function and, in a test with data, before each row. Every test
    // therefore starts with nasm, fasm and yasm at 0, 1 and 2.
    void init()
    {
        table = SlotTable{};
        for (const char* name : {"nasm", "fasm", "yasm"})
            table.append(named(name));
        helpContexts.clear();
    }

    // QtTest pairs this with the test of the same name without "_data" and runs that test once for
    // each row.
    void frameHasItsPagesButtonsAndOpeningPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Options: Path") << int(OptionsPage::Path);
        QTest::newRow("Settings: Edit") << int(OptionsPage::Edit);
        QTest::newRow("Configure: Tools") << int(OptionsPage::Tools);
    }
    void frameHasItsPagesButtonsAndOpeningPage()
    {
        QFETCH(int, page);
        auto d = open(input(OptionsPage::Position(page)));
        QCOMPARE(d->windowTitle(), QString("Settings"));
        QVERIFY(d->isModal());
        QStringList captions, names;
        for (int i = 0; i < d->pages()->count(); ++i) {
            captions << d->pages()->tabText(i);
            names << d->pages()->widget(i)->objectName();
        }
        // The order matters beyond its looks: the OptionsPage positions are used directly as tab
        // indexes, here and in showPage(), so moving a tab means moving its position too.
        QCOMPARE(captions, QStringList({"Path", "Compilation", "Hgl", "Tools", "Edit", "Enviroment"}));
        QCOMPARE(names, QStringList({"tsPath", "tsComp", "tsHgl", "tsTools", "tsEditor", "tsEnv"}));
        QCOMPARE(d->pages()->currentIndex(), page);
        QCOMPARE(child<QPushButton>(*d, "btnOK")->text(), QString("&OK"));
        QCOMPARE(child<QPushButton>(*d, "btnCancel")->text(), QString("Cancel"));
        QCOMPARE(texts(slotList(*d)), QStringList({"nasm", "fasm", "yasm"}));
        // Opening selects nothing, which is why most tests below click a row before using a
        // button.
        QVERIFY(slotList(*d)->selectedItems().isEmpty());
    }

    void buttonRuleFollowsClicksOnTheList()
    {
        auto d = open();
        // Without a selection only Add is on. The first row then lacks up ("11101"), the last
        // lacks down ("11110") and the middle one has all five.
        QCOMPARE(pathButtons(*d), QString("10000"));
        QListWidget* list = slotList(*d);
        clickRow(list, 0);
        QCOMPARE(pathButtons(*d), QString("11101"));
        clickRow(list, 2);
        QCOMPARE(pathButtons(*d), QString("11110"));
        clickRow(list, 1);
        QCOMPARE(pathButtons(*d), QString("11111"));
        // Moving the selection with the keyboard counts as a click.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(pathButtons(*d), QString("11101"));

        // A second dialog on a table with a single scheme, which is first and last at once, so
        // both arrows are off. The first dialog isn't used again.
        table = SlotTable{};
        table.append(named("only"));
        auto single = open();
        clickRow(slotList(*single), 0);
        QCOMPARE(pathButtons(*single), QString("11100"));
    }

    void arrowsMoveTheSchemeInTheLiveTable()
    {
        auto d = open();
        QListWidget* list = slotList(*d);
        // The arrows show an icon in place of a text, so their tooltip is the only wording they
        // have.
        QCOMPARE(child<QToolButton>(*d, "spUp")->text(), QString());
        QVERIFY(!child<QToolButton>(*d, "spUp")->icon().isNull());
        QVERIFY(!child<QToolButton>(*d, "spDown")->toolTip().isEmpty());

        clickRow(list, 1);
        click(*d, "spUp");
        QCOMPARE(namesOf(table), (std::vector<std::string>{"fasm", "nasm", "yasm"}));
        // Compares the whole entry, since exchanging just the names would satisfy the check before
        // it.
        QCOMPARE(table.at(0), named("fasm"));
        QCOMPARE(texts(list), QStringList({"fasm", "nasm", "yasm"}));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(pathButtons(*d), QString("11101"));

        // The selection travels with the scheme, so two clicks carry the same one: "fasm" goes
        // from 0 to 1 to 2. If the selection stayed on row 0, the second click would move "nasm"
        // instead.
        click(*d, "spDown");
        click(*d, "spDown");
        QCOMPARE(namesOf(table), (std::vector<std::string>{"nasm", "yasm", "fasm"}));
        QCOMPARE(texts(list), QStringList({"nasm", "yasm", "fasm"}));
        QCOMPARE(list->selectedItems().value(0), list->item(2));
        QCOMPARE(pathButtons(*d), QString("11110"));
    }

    void deleteRemovesWithoutAsking()
    {
        auto d = open();
        clickRow(slotList(*d), 0);
        click(*d, "spDel");
        QCOMPARE(namesOf(table), (std::vector<std::string>{"fasm", "yasm"}));
        // Two schemes are left, at 0 and 1. The place behind them reads as an empty entry, so
        // nothing of "yasm" stays there after it has moved up.
        QCOMPARE(table.at(2), TSlots{});
        QCOMPARE(texts(slotList(*d)), QStringList({"fasm", "yasm"}));
        QVERIFY(slotList(*d)->selectedItems().isEmpty());
        // The selection is gone along with the row, and the buttons are set anew. Adding and
        // editing differ here: they leave the buttons as they were.
        QCOMPARE(pathButtons(*d), QString("10000"));
    }

    void addAppendsAndRefillsTheListWithoutSelection()
    {
        auto d = open();
        clickRow(slotList(*d), 1);
        // An existing program, which the picker's answer must be.
        const std::string program = fromQ(QCoreApplication::applicationFilePath());
        prompter.programNames = {program};
        // Has to exist before the click on "spAdd", because that click doesn't return until the
        // modal dialog has closed. The checks and key presses in the function run in the meantime.
        WhenPropertiesOpen properties([](TfrmSlots& props) {
            // A new scheme starts from blank fields, although "fasm" is selected in the list
            // behind.
            QCOMPARE(props.fields(), TSlots{});
            QTest::keyClicks(props.findChild<QLineEdit*>("eName"), "tasm");
            // The prompter's picker fills the assembler's field.
            QTest::mouseClick(props.findChild<QToolButton*>("btnAsm"), Qt::LeftButton);
            QTest::mouseClick(props.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        click(*d, "spAdd");
        // Without this check a dialog that never appeared would leave the function above unrun,
        // and its comparisons would be missed without a word.
        QVERIFY(properties.opened());
        QCOMPARE(table.count(), 4);
        QCOMPARE(table.at(3).S_Name, std::string("tasm"));
        QCOMPARE(table.at(3).S_Asm, program);
        // Exactly one file picker was asked for, of the program kind and with this filter.
        QCOMPARE(prompter.pickers, (std::vector<test::AskedPicker>{{test::AskedPicker::Kind::Program, "Programs (*)", ""}}));
        QCOMPARE(texts(slotList(*d)), QStringList({"nasm", "fasm", "yasm", "tasm"}));
        QVERIFY(slotList(*d)->selectedItems().isEmpty());
        // The buttons keep their state from the click before.
        QCOMPARE(pathButtons(*d), QString("11111"));
    }

    void editAndDoubleClickReplaceTheSelectedScheme()
    {
        auto d = open();
        QListWidget* list = slotList(*d);
        clickRow(list, 2);
        {
            // The block ends this watcher before the next one is set up, so only one at a time is
            // waiting for the dialog.
            WhenPropertiesOpen properties([](TfrmSlots& props) {
                QCOMPARE(props.fields(), named("yasm"));
                auto* name = props.findChild<QLineEdit*>("eName");
                // The old name has to be selected first: typing would otherwise add to "yasm"
                // instead of replacing it.
                name->selectAll();
                QTest::keyClicks(name, "yasm 1.3");
                QTest::keyClick(name, Qt::Key_Return);
            });
            click(*d, "spEdit");
            QVERIFY(properties.opened());
        }
        QCOMPARE(table.count(), 3);
        QCOMPARE(table.at(2).S_Name, std::string("yasm 1.3"));
        // Only the name was typed over. The path shows that the other fields come back from the
        // dialog unchanged.
        QCOMPARE(table.at(2).S_Asm, std::string("/usr/bin/yasm"));
        QCOMPARE(texts(list), QStringList({"nasm", "fasm", "yasm 1.3"}));
        QVERIFY(list->selectedItems().isEmpty());
        // The list was refilled and has no selection, but the buttons still read as for the last
        // row. That leaves Edit clickable for the next step, which has to be stopped by the
        // missing selection.
        QCOMPARE(pathButtons(*d), QString("11110"));

        // "Edit" without a selection opens nothing.
        {
            WhenPropertiesOpen properties([](TfrmSlots&) {});
            click(*d, "spEdit");
            // That nothing opened means something only once the watcher has had its chance to
            // look, so this is checked before opened().
            QVERIFY(properties.lookedAgain());
            QVERIFY(!properties.opened());
        }

        // A double click edits the entry under it; Cancel there changes nothing.
        const SlotTable before = table;
        WhenPropertiesOpen properties([](TfrmSlots& props) {
            QCOMPARE(props.fields(), named("nasm"));
            QTest::keyClicks(props.findChild<QLineEdit*>("eName"), " changed");
            QTest::keyClick(props.findChild<QLineEdit*>("eName"), Qt::Key_Escape);
        });
        // Through the window, so the press that comes before a double click is there too.
        const QPoint at = list->viewport()->mapTo(d.get(), list->visualItemRect(list->item(0)).center());
        QTest::mouseDClick(d->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(properties.opened());
        QVERIFY(table == before);
        // After a cancelled edit the list isn't refilled, so the row that was double-clicked keeps
        // its selection. An accepted edit loses it.
        QCOMPARE(list->selectedItems().value(0), list->item(0));
    }

    void keysInCompilerPropertiesStayThere()
    {
        auto d = open();
        clickRow(slotList(*d), 0);
        WhenPropertiesOpen properties([this](TfrmSlots& props) {
            QTest::keyClick(props.findChild<QLineEdit*>("pAsm"), Qt::Key_F1);
            // The list holds 22 and nothing else: had F1 also reached the dialog behind, the Path
            // page's 9 would be there too.
            QCOMPARE(helpContexts, std::vector<int>{22});
            QTest::keyClick(props.findChild<QLineEdit*>("pAsm"), Qt::Key_Escape);
        });
        click(*d, "spEdit");
        QVERIFY(properties.opened());
        // Esc closed "Compiler Properties" only.
        QVERIFY(d->isVisible());
    }

    void addIsOffWhileTheTableIsFull()
    {
        table = SlotTable{};
        // Fills the table to its last place. Numbers serve as names, so each entry is different.
        for (int i = 0; i < SlotTable::kCapacity; ++i)
            table.append(named(std::to_string(i)));
        auto d = open();
        QVERIFY(!child<QPushButton>(*d, "spAdd")->isEnabled());
        QVERIFY(!child<QPushButton>(*d, "spImport")->isEnabled());
        // One deletion makes room again, and both ways of adding, "spAdd" and "spImport", must
        // come back on without the dialog being reopened.
        clickRow(slotList(*d), 0);
        click(*d, "spDel");
        QVERIFY(child<QPushButton>(*d, "spAdd")->isEnabled());
        QVERIFY(child<QPushButton>(*d, "spImport")->isEnabled());
    }

    // The presets menu as it is when it opens; triggers the entry of that caption.
    static bool importPreset(TfrmOptions& d, const QString& caption)
    {
        auto* menu = child<QMenu>(d, "pmPresets");
        // The menu gets its entries when it is about to open. As it isn't shown here, the signal
        // is sent by hand; otherwise there would be nothing to look through.
        emit menu->aboutToShow();
        for (QAction* entry : menu->actions())
            if (entry->text() == caption && entry->isEnabled()) {
                entry->trigger();
                return true;
            }
        return false;
    }

    void importPresetAddsItsSchemeAndKeywordsAndMakesItCurrent()
    {
        OptionsInput in = input();
        // The real presets from the source tree are used, through a path that the build defines.
        // Renaming that preset or changing its keywords affects this test.
        in.presetsFolder = std::string(VELTRANO_SOURCE_DIR) + "/presets/";
        auto d = open(std::move(in));
        const QString nasm = "NASM x86-64 (ld, gdb)";
        QVERIFY(importPreset(*d, nasm));
        QCOMPARE(namesOf(table), (std::vector<std::string>{"nasm", "fasm", "yasm", fromQ(nasm)}));
        // Unlike Add, an import selects the new scheme, here at row 3, and sets the buttons to
        // match: last row, so no down.
        QCOMPARE(slotList(*d)->currentRow(), 3);
        QCOMPARE(pathButtons(*d), QString("11110"));
        // The same preset again adds nothing.
        QVERIFY(importPreset(*d, nasm));
        QCOMPARE(table.count(), 4);

        showPage(*d, OptionsPage::Compilation);
        // The preset's words join those already listed: "Fatal" and "*Error" come from input(),
        // while "error" and "undefined reference" are new.
        const QStringList keywords = texts(child<QListWidget>(*d, "lbKeyWords"));
        for (const char* k : {"Fatal", "*Error", "error", "undefined reference"})
            QVERIFY2(keywords.contains(k), k);

        // Moved after the import, it is still the one made current.
        showPage(*d, OptionsPage::Path);
        clickRow(slotList(*d), 3);
        click(*d, "spUp");
        click(*d, "btnOK");
        // The import put the scheme at 3 and the arrow moved it to 2. The result follows the
        // scheme, so a remembered index of 3 would now point at "yasm".
        QCOMPARE(d->choices().currentScheme, std::optional<int>(2));
    }

    void withoutPresetsTheMenuSaysSoAndOkKeepsTheCurrentScheme()
    {
        OptionsInput in = input();
        in.presetsFolder = "/nowhere/presets/";
        auto d = open(std::move(in));
        auto* menu = child<QMenu>(*d, "pmPresets");
        emit menu->aboutToShow();
        // The one entry is a disabled message, so the menu explains itself but can't be used to
        // import anything.
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(!menu->actions().first()->isEnabled());
        QVERIFY(menu->actions().first()->text().startsWith("No presets in"));
        click(*d, "btnOK");
        // An empty value means that no scheme was made current in this dialog, which is different
        // from naming index 0.
        QVERIFY(!d->choices().currentScheme);
        QCOMPARE(table.count(), 3);
    }

    // The three ways of leaving take different paths through Qt: a button, a key press in a child
    // widget, and a close event. Each of them has to restore the table.
    void cancelPutsTheSchemesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "button";
        QTest::newRow("Esc in the list") << "escape";
        QTest::newRow("close box") << "close";
    }
    void cancelPutsTheSchemesBack()
    {
        QFETCH(QString, how);
        const SlotTable before = table;
        auto d = open();
        QListWidget* list = slotList(*d);
        clickRow(list, 1);
        click(*d, "spDown");
        clickRow(list, 0);
        click(*d, "spDel");
        {
            WhenPropertiesOpen properties([](TfrmSlots& props) {
                QTest::keyClicks(props.findChild<QLineEdit*>("eName"), "added");
                QTest::keyClick(props.findChild<QLineEdit*>("eName"), Qt::Key_Return);
            });
            click(*d, "spAdd");
        }
        // Proves that the table really was changed before it is put back. "fasm" moved down gives
        // nasm, yasm, fasm; deleting row 0 gives yasm, fasm; Add appends "added".
        QCOMPARE(namesOf(table), (std::vector<std::string>{"yasm", "fasm", "added"}));

        if (how == "button")
            click(*d, "btnCancel");
        else if (how == "escape")
            QTest::keyClick(list, Qt::Key_Escape);
        else
            d->close();
        QVERIFY(!d->isVisible());
        // The qualified name reads the result kept by QDialog itself, whatever TfrmOptions may
        // declare under that name.
        QCOMPARE(d->QDialog::result(), int(QDialog::Rejected));
        // Compares complete entries and their order, so a move, a deletion and an addition must
        // all have been undone.
        QVERIFY(table == before);
    }

    void okFillsTheResultAndKeepsTheSchemes()
    {
        auto d = open();
        clickRow(slotList(*d), 0);
        click(*d, "spDel");
        showPage(*d, OptionsPage::Compilation);
        // These three checks fix the starting state. Each click below then turns its setting to
        // the opposite, and a result that merely repeated the input would fail.
        QVERIFY(child<QCheckBox>(*d, "cbDelLog")->isChecked());
        QVERIFY(!child<QCheckBox>(*d, "cbHideWindow")->isChecked());
        QVERIFY(child<QRadioButton>(*d, "rbFilter")->isChecked());
        click(*d, "cbDelLog");
        click(*d, "cbHideWindow");
        click(*d, "rbNoFilter");
        QTest::keyClicks(child<QLineEdit>(*d, "eKeyword"), "error:");
        click(*d, "btnAddKeyWord");
        click(*d, "btnOK");

        QCOMPARE(d->QDialog::result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
        const CompilationChoices& r = d->choices().compilation;
        // Sorted without regard to case: "error:" stands before "Fatal", although a plain byte
        // comparison would put the capital F (70) ahead of the small e (101). The words with an
        // asterisk come before the letters.
        QCOMPARE(r.keywords, (std::vector<std::string>{"*Error", "*Warni", "error:", "Fatal"}));
        QCOMPARE(r.filter, false);
        QCOMPARE(r.deleteLogs, false);
        // A number and not a bool like its neighbours, so it is compared with 1.
        QCOMPARE(r.hideWindow, 1);
        // OK leaves the Path page's edits in the table for the caller to store.
        QCOMPARE(namesOf(table), (std::vector<std::string>{"fasm", "yasm"}));
    }

    void compilationPageOpensWithTheProgramsState()
    {
        OptionsInput in = input(OptionsPage::Compilation);
        // Each value is the opposite of what the page shows with the usual input, so a control
        // that ignored its input would be noticed.
        in.deleteLogs = false;
        in.hideWindow = 1;
        in.filter = false;
        in.keywords = {};
        auto d = open(std::move(in));
        QVERIFY(!child<QCheckBox>(*d, "cbDelLog")->isChecked());
        QVERIFY(child<QCheckBox>(*d, "cbHideWindow")->isChecked());
        QVERIFY(child<QRadioButton>(*d, "rbNoFilter")->isChecked());
        QVERIFY(!child<QRadioButton>(*d, "rbFilter")->isChecked());
        QVERIFY(texts(child<QListWidget>(*d, "lbKeyWords")).isEmpty());
        // The captions are checked exactly as they stand, spelling included. A change to one of
        // them in the page has to be made here too.
        QCOMPARE(child<QCheckBox>(*d, "cbDelLog")->text(), QString("Delete temp '.log' - file"));
        QCOMPARE(child<QCheckBox>(*d, "cbHideWindow")->text(), QString("To Hide window of program after runing"));
        QCOMPARE(child<QRadioButton>(*d, "rbNoFilter")->text(), QString("Not Filter Messages"));
        QCOMPARE(child<QRadioButton>(*d, "rbFilter")->text(), QString("To Filter"));
        QCOMPARE(child<QLabel>(*d, "lblDelStrind")->text(), QString("Delete lines without this words:"));
        QCOMPARE(child<QToolButton>(*d, "btnSetDefault")->text(), QString("*"));

        // An empty list stays empty through OK: no defaults are put in behind the user's back.
        click(*d, "btnOK");
        QVERIFY(d->choices().compilation.keywords.empty());
        QCOMPARE(d->choices().compilation.hideWindow, 1);
        QCOMPARE(d->choices().compilation.filter, false);
    }

    void keywordEditorKeepsItsRules()
    {
        auto d = open(input(OptionsPage::Compilation));
        auto* field = child<QLineEdit>(*d, "eKeyword");
        auto* list = child<QListWidget>(*d, "lbKeyWords");
        auto* add = child<QToolButton>(*d, "btnAddKeyWord");
        auto* del = child<QToolButton>(*d, "btnDelKeyWord");
        QCOMPARE(texts(list), QStringList({"*Error", "*Warni", "Fatal"}));
        QVERIFY(!add->isEnabled());
        QVERIFY(!del->isEnabled());

        // Blanks alone do not count; a listed word in another case is refused.
        QTest::keyClicks(field, "  ");
        QVERIFY(!add->isEnabled());
        field->clear();
        // The button only asks whether the field holds more than blanks, so it is on for a word
        // already listed. The refusal comes with the click, which leaves both the list and the
        // typed text as they were.
        QTest::keyClicks(field, "fatal");
        QVERIFY(add->isEnabled());
        click(*d, "btnAddKeyWord");
        QCOMPARE(texts(list), QStringList({"*Error", "*Warni", "Fatal"}));
        QCOMPARE(field->text(), QString("fatal"));

        // Taken as typed, blanks included, into its sorted place; the field empties.
        field->setText(" note ");
        click(*d, "btnAddKeyWord");
        // The blanks are kept, and a blank (32) sorts before an asterisk (42), so " note " becomes
        // the first line and moves the others down by one.
        QCOMPARE(texts(list), QStringList({" note ", "*Error", "*Warni", "Fatal"}));
        QVERIFY(field->text().isEmpty());
        QVERIFY(!add->isEnabled());

        // Row 2 is "*Warni" now that " note " stands at 0.
        clickRow(list, 2);
        QVERIFY(del->isEnabled());
        // Clearing the field turns remove off as well.
        QTest::keyClicks(field, "x");
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!del->isEnabled());
        // Another click on the row is needed to turn the remove button on again before it can be
        // used.
        clickRow(list, 2);
        click(*d, "btnDelKeyWord");
        QVERIFY(!del->isEnabled());
        QCOMPARE(texts(list), QStringList({" note ", "*Error", "Fatal"}));
        // Remove with nothing selected removes nothing.
        QMetaObject::invokeMethod(del, "click");
        QCOMPARE(texts(list), QStringList({" note ", "*Error", "Fatal"}));

        click(*d, "btnSetDefault");
        // The defaults replace the list instead of being merged into it: " note " is gone and
        // "*Warni" is back.
        QCOMPARE(texts(list), QStringList({"*Error", "*Warni", "Fatal"}));
        click(*d, "btnOK");
        QCOMPARE(d->choices().compilation.keywords, (std::vector<std::string>{"*Error", "*Warni", "Fatal"}));
    }

    void cancelDropsTheCompilationPage()
    {
        auto d = open(input(OptionsPage::Compilation));
        // Both a new keyword and a changed check box are left pending, so Cancel has something to
        // drop.
        QTest::keyClicks(child<QLineEdit>(*d, "eKeyword"), "gone");
        click(*d, "btnAddKeyWord");
        click(*d, "cbDelLog");
        click(*d, "btnCancel");
        QCOMPARE(d->QDialog::result(), int(QDialog::Rejected));
        // choices() is only for an accepted dialog: it still holds its defaults.
        QCOMPARE(d->choices().compilation.keywords, std::vector<std::string>{});
    }

    // The rows cover widgets that have a use of their own for Enter, such as lists, buttons, combo
    // boxes and number fields. Even on the Cancel button Enter has to accept. Both Return and the
    // keypad's Enter occur among them.
    void enterAnywhereIsOk_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("keyword field") << "eKeyword" << int(OptionsPage::Compilation) << int(Qt::Key_Return);
        QTest::newRow("keyword list") << "lbKeyWords" << int(OptionsPage::Compilation) << int(Qt::Key_Return);
        QTest::newRow("check box") << "cbDelLog" << int(OptionsPage::Compilation) << int(Qt::Key_Enter);
        QTest::newRow("scheme list") << "lbSlots" << int(OptionsPage::Path) << int(Qt::Key_Return);
        QTest::newRow("Add... button") << "spAdd" << int(OptionsPage::Path) << int(Qt::Key_Return);
        QTest::newRow("Cancel button") << "btnCancel" << int(OptionsPage::Path) << int(Qt::Key_Return);
        QTest::newRow("tab bar") << "qt_tabwidget_tabbar" << int(OptionsPage::Hgl) << int(Qt::Key_Enter);
        QTest::newRow("element list") << "lbGroups" << int(OptionsPage::Hgl) << int(Qt::Key_Return);
        QTest::newRow("colour picker") << "cbText" << int(OptionsPage::Hgl) << int(Qt::Key_Return);
        QTest::newRow("number box") << "seTab" << int(OptionsPage::Edit) << int(Qt::Key_Return);
        QTest::newRow("font list") << "cbFontW" << int(OptionsPage::Edit) << int(Qt::Key_Enter);
        QTest::newRow("control placed after opening") << "btnLate" << int(OptionsPage::Hgl) << int(Qt::Key_Return);
    }
    void enterAnywhereIsOk()
    {
        QFETCH(QString, control);
        QFETCH(int, page);
        QFETCH(int, key);
        auto d = open(input(OptionsPage::Position(page)));
        // Text waiting in the keyword field would be added if Enter pressed the add button. The
        // last check of this test finds that it wasn't.
        QTest::keyClicks(child<QLineEdit>(*d, "eKeyword"), "typed");
        // Does nothing if the dialog opens and only records it. It is there for rows such as
        // "spAdd" and "lbSlots", where Enter could also start adding or editing a scheme.
        WhenPropertiesOpen properties([](TfrmSlots&) {});
        if (control == "btnLate") {
            // As a page that fills itself later would, with a button that would take Enter itself.
            auto* box = new QWidget(child<QWidget>(*d, "tsHgl"));
            auto* button = new QPushButton("Late", box);
            button->setObjectName("btnLate");
            button->setAutoDefault(true);
            // A child added to a parent that is already visible stays hidden until it is shown,
            // and a hidden button couldn't take the focus.
            box->show();
        }
        auto* target = child<QWidget>(*d, qPrintable(control));
        // Focus comes first, because a push button with autoDefault becomes the dialog's default
        // while it has the focus, and that is the case that could take Enter away.
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(d->QDialog::result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
        QVERIFY(properties.lookedAgain());
        QVERIFY(!properties.opened());
        // Enter in the keyword field is OK, not "add".
        QCOMPARE(d->choices().compilation.keywords, (std::vector<std::string>{"*Error", "*Warni", "Fatal"}));
    }

    void escapeAnywhereIsCancel()
    {
        // The keys go straight to each widget, so "rbFilter" and "eKeyword" are tried although
        // their page isn't in front.
        for (const char* control : {"eKeyword", "rbFilter", "btnOK", "lbSlots"}) {
            // Taken anew on each pass. The table isn't refilled in between, so a pass that failed
            // to restore it would change the start of the next.
            const SlotTable before = table;
            auto d = open();
            clickRow(slotList(*d), 0);
            click(*d, "spDel");
            QTest::keyClick(child<QWidget>(*d, control), Qt::Key_Escape);
            QCOMPARE(d->QDialog::result(), int(QDialog::Rejected));
            QVERIFY2(table == before, control);
        }
    }

    void f1OpensTheHelpOfThePageInFront()
    {
        auto d = open();
        std::vector<int> expected;
        for (int page = 0; page < d->pages()->count(); ++page) {
            d->pages()->setCurrentIndex(page);
            QTest::keyClick(d->pages()->currentWidget(), Qt::Key_F1);
            // The help numbers run on from 9 in tab order: Path is 9, Compilation 10, Hgl 11,
            // Tools 12, and so on. A tab inserted in between would shift those after it.
            expected.push_back(9 + page);
        }
        // The page in front counts, not the page of the control.
        d->pages()->setCurrentIndex(int(OptionsPage::Tools));
        // The keyword field belongs to the Compilation page, whose number is 10. With Tools in
        // front, 12 is expected.
        QTest::keyClick(child<QLineEdit>(*d, "eKeyword"), Qt::Key_F1);
        expected.push_back(12);
        // The Hgl page's sample leaves F1 to the dialog.
        d->pages()->setCurrentIndex(int(OptionsPage::Hgl));
        QWidget* sample = child<QWidget>(*d, "SynSample");
        // Picks the widget that would really have the keyboard: the focus proxy if there is one,
        // else a child, else the editor itself. Sending the key to the outer widget alone could
        // miss a handler further in.
        QWidget* surface = sample->focusProxy() ? sample->focusProxy() : sample->findChild<QWidget*>();
        QTest::keyClick(surface ? surface : sample, Qt::Key_F1);
        expected.push_back(11);
        QCOMPARE(helpContexts, expected);
        QVERIFY(d->isVisible());

        // Without a help callback F1 does nothing.
        OptionsInput in = input();
        in.services.showHelp = nullptr;
        auto quiet = open(std::move(in));
        QTest::keyClick(slotList(*quiet), Qt::Key_F1);
        QVERIFY(quiet->isVisible());
    }

    // The Hgl page's sample draws in its own font with a scheme and without one, and at the
    // dialog's first size it shows the edge after column 40.
    void theHglSampleKeepsItsFontAndShowsItsEdge_data()
    {
        QTest::addColumn<bool>("scheme");
        QTest::newRow("no scheme selected") << false;
        QTest::newRow("Default") << true;
    }

    void theHglSampleKeepsItsFontAndShowsItsEdge()
    {
        QFETCH(bool, scheme);
        // Declared before the dialog so that it is destroyed after it, and the schemes' folder is
        // there for as long as the dialog lives.
        QTemporaryDir program;
        OptionsInput in = input(OptionsPage::Hgl);
        if (scheme) {
            in.schemesFolder = program.path().toStdString() + "/Schemes/";
            InstallBuiltinSchemes(in.schemesFolder);
            in.highlightScheme = "Default.hgl";
        }
        auto d = open(std::move(in));
        // Confirms that the row really gives the case it is named for: with no folder set, the box
        // has no current line.
        QCOMPARE(child<QComboBox>(*d, "cbHglScheme")->currentIndex() >= 0, scheme);
        auto* sample = child<QtCodeEditor>(*d, "SynSample");
        // Selecting exactly 24 characters makes the drawn width measurable: it should be 24 times
        // the width of one column.
        sample->setSelection(0, 0, 0, 24);  // "CODE SEGMENT BYTE PUBLIC"
        const QRect drawn = sample->selectionRect();
        const QFontMetricsF metrics(QFont("Courier New", 8));
        // An average over 24 letters, so that the rounding of a single letter's width isn't
        // multiplied when the columns are added up.
        const double column = metrics.horizontalAdvance(QString(24, 'M')) / 24;
        // Up to 2 pixels of rounding are allowed in each direction. A different font or size would
        // add up to more than that over 24 columns. The message gives the measured numbers, as a
        // bare failure would not show which side is off.
        QVERIFY2(qAbs(drawn.width() - 24 * column) <= 2 && qAbs(drawn.height() - metrics.height()) <= 2,
                 qPrintable(QString("%1 x %2 for 24 columns of %3").arg(drawn.width()).arg(drawn.height()).arg(column)));
        // The view must be wider than 40 columns, not just as wide, or the edge line after the
        // last of them would lie outside it.
        QVERIFY2(sample->viewport()->width() > 40 * column,
                 qPrintable(QString("%1 pixels for 40 columns of %2").arg(sample->viewport()->width()).arg(column)));
    }
};

// Supplies this test's own main(), so it has to be built as a program separate from the other
// tests that do the same.
QTEST_MAIN(TestTfrmOptions)
#include "tst_TfrmOptions.moc"
