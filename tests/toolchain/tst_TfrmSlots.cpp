// "Compiler Properties" offscreen: its fields and the record, OK in both modes, Cancel, the
// macro menu, the browse buttons through the prompter's pickers, and F1.

#include "toolchain/TfrmSlots.h"

#include "localisation/LanguageFile.h"
#include "localisation/QtLanguage.h"
#include "platform/qt/QtText.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vt;
using vt::test::child;

namespace {

// Every field names itself, so a field that lands in the wrong place shows.
TSlots tagged(const std::string& tag)
{
    // The result depends on tag alone, so two calls with the same tag compare equal; tests use
    // tagged("first") again later to show that record 0 was left untouched.
    TSlots s;
    // FieldAt and kFields are indexed by the same f, so the two must list the fields in one order.
    // With the tag "second" the outline field holds "second S_Outline", a text that names both its
    // record and its field.
    for (int f = 0; f < TSlots::kFieldCount; ++f)
        FieldAt(s, f) = tag + " " + TSlots::kFields[std::size_t(f)].name;
    return s;
}

// The controls by name with the record field each one stands for.
const std::vector<std::pair<const char*, std::string TSlots::*>> kFieldControls = {
    {"eName", &TSlots::S_Name},       {"eAsm", &TSlots::S_Asm},        {"pAsm", &TSlots::P_Asm},
    {"eFFileAsm", &TSlots::F_FinAsm}, {"eFListing", &TSlots::F_Listing}, {"eLink", &TSlots::S_Link},
    {"pLink", &TSlots::P_Link},
    {"eFFileLink", &TSlots::F_FinLink}, {"eDebuger", &TSlots::S_Debug}, {"pDebuger", &TSlots::P_Debug},
    {"ePath", &TSlots::WDir},
};

} // namespace

// Qt Test calls init() before each test function and before each data row, so a test may change
// the table, the help calls and the prompter freely. These members are handed to the dialog and
// inspected afterwards, and as members they outlive a dialog that is local to a test.
class TestTfrmSlots : public QObject {
    Q_OBJECT

    SlotTable table;
    std::vector<int> helpCalls;  // the help contexts F1 asked for
    test::ScriptedPrompter prompter;

    // Builds the dialog on the shared table and prompter, shows it and hands ownership to the
    // caller. The window is not run modally, so the test keeps control and can press keys, click
    // and read result() itself. With EditMode::Append the position does not choose where the
    // record goes: the tests pass -1 and 0, and the new record still lands at the end.
    std::unique_ptr<TfrmSlots> open(EditMode mode, int position)
    {
        auto dialog = std::make_unique<TfrmSlots>(table, mode, position, prompter,
                                                  DialogServices{[this](int context) { helpCalls.push_back(context); }, {}});
        dialog->show();
        // QVERIFY leaves a function with a bare return, which does not compile in one that returns
        // a pointer. qFatal ends the whole run instead of failing one test.
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qFatal("Compiler Properties not shown");
        return dialog;
    }

private slots:
    // Down the whole window, in the groups and out of them, the fields start at one column,
    // with the built-in captions and with the longer Russian ones.
    void theFieldsLineUpInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        // An empty language skips loading a file and leaves applyCaptions unset, so the dialog
        // keeps the captions it was built with.
        QTest::newRow("built in") << QString();
        QTest::newRow("Russian") << "Russian";
    }

    void theFieldsLineUpInEveryLanguage()
    {
        QFETCH(QString, language);
        DialogServices services;
        // Declared outside the if and ahead of the dialog because applyCaptions captures it by
        // reference: it has to live at least as long as the dialog that may call it.
        LanguageFile file;
        if (!language.isEmpty()) {
            file = LanguageFile::load(std::string(VELTRANO_SOURCE_DIR) + "/lng/" + fromQ(language) + ".lng");
            services.applyCaptions = [&file](QWidget& window) { ApplyDialogCaptions(file, window); };
        }
        // Built here and not through open(), which passes a help callback but no caption callback.
        TfrmSlots dialog(table, EditMode::Append, -1, prompter, services);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Without these checks the Russian row could pass on built-in captions, since the column
        // test below does not look at the language.
        if (!language.isEmpty()) {
            QCOMPARE(child<QLabel>(dialog, "lblFFileAsm")->text(), QString("Выходной файл:"));
            QCOMPARE(child<QLabel>(dialog, "lblFListing")->text(), QString("Файл листинга:"));
            // A list's entries are captions too; the assemblers' names are the same everywhere.
            QCOMPARE(child<QComboBox>(dialog, "cbOutline")->itemText(0), QString("автоматически"));
            QCOMPARE(child<QComboBox>(dialog, "cbOutline")->itemText(4), QString("FASM"));
        }
        // Each entry is the control's name, a blank and its left edge, such as "eName 120". mapTo
        // gives the edge in dialog coordinates, because x() alone is relative to the parent and
        // would differ between a field inside a group and one outside.
        QStringList lefts;
        for (const auto& [name, field] : kFieldControls)
            lefts << QString("%1 %2").arg(name).arg(child<QLineEdit>(dialog, name)->mapTo(&dialog, QPoint(0, 0)).x());
        // section(' ', 1) takes what follows the first blank, "120" in "eName 120", so control
        // names must hold no blank. The same number is the limit for the right edge of the
        // captions below.
        const QString first = lefts.first().section(' ', 1);
        for (const QString& left : lefts)
            QVERIFY2(left.section(' ', 1) == first, qPrintable(lefts.join(", ")));
        // Each caption stands left of its field, whole.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->buddy())
                QVERIFY2(label->width() >= label->sizeHint().width()
                             && label->mapTo(&dialog, QPoint(label->width(), 0)).x() <= first.toInt(),
                         qPrintable(label->objectName()));
    }

    // Rebuilds the state for each run: position 0 holds "first" and position 1 "second". The
    // prompter is replaced too, so neither queued answers nor recorded pickers leak from one data
    // row into the next.
    void init()
    {
        table = SlotTable{};
        table.append(tagged("first"));
        table.append(tagged("second"));
        helpCalls.clear();
        prompter = test::ScriptedPrompter{};
    }

    void captionsLabelsAndKeys()
    {
        auto d = open(EditMode::Append, -1);
        QCOMPARE(d->windowTitle(), QString("Compiler Properties"));
        QStringList captions;
        QStringList buddies;
        // Both lists follow the order in which findChildren walks the object tree, so creating or
        // parenting labels in another order changes the result. A label without a buddy adds an
        // empty string, which keeps the two lists in step, index by index.
        for (QLabel* label : d->findChildren<QLabel*>()) {
            captions << label->text();
            buddies << (label->buddy() ? label->buddy()->objectName() : QString());
        }
        QCOMPARE(captions, QStringList({"Title:", "Assembler:", "Parametres:", "Output File:", "Listing file:",
                                        "Outline:", "Linker:", "Parametres:", "Output File:", "Debuger:",
                                        "Parametres:", "Work Path:"}));
        QCOMPARE(buddies, QStringList({"eName", "eAsm", "pAsm", "eFFileAsm", "eFListing", "cbOutline", "eLink", "pLink",
                                       "eFFileLink", "eDebuger", "pDebuger", "ePath"}));
        // QDialog clicks its default button on Enter, and the edit test relies on that to accept
        // from a field.
        QVERIFY(child<QPushButton>(*d, "btnOK")->isDefault());
        QCOMPARE(child<QPushButton>(*d, "btnCancel")->text(), QString("Cancel"));

        // Tab walks the fields top to bottom, past the buttons beside them.
        child<QLineEdit>(*d, "eName")->setFocus();
        QStringList visited;
        // The key goes to whichever widget has the focus at that moment, so each press continues
        // from the last stop. The browse and macro buttons are stops themselves: from eName the
        // walk goes to eAsm, btnAsm, pAsm, btnMacroAsm.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
                 QStringList({"eAsm", "btnAsm", "pAsm", "btnMacroAsm", "eFFileAsm", "eFListing", "cbOutline", "eLink"}));

        // F1 is pressed in a field, not on the dialog, so the help request has to work from inside
        // a child control. Comparing the whole vector also catches a second call.
        QTest::keyClick(child<QLineEdit>(*d, "pLink"), Qt::Key_F1);
        QCOMPARE(helpCalls, std::vector<int>{22});
        QVERIFY(d->isVisible());
    }

    void editShowsTheSchemeAndOkReplacesIt()
    {
        auto d = open(EditMode::Replace, 1);
        // A copy, because OK overwrites this record in the table.
        const TSlots before = table.at(1);
        TSlots typed;
        // The same pointer to member reads the expected text and stores the typed one, so a
        // control tied to the wrong field fails on display or on saving. clear() comes first
        // because keyClicks would add to the old text; eName then holds " new eName ".
        for (const auto& [name, field] : kFieldControls) {
            auto* edit = child<QLineEdit>(*d, name);
            QCOMPARE(edit->text(), toQ(before.*field));
            edit->clear();
            // Blanks stay as typed; nothing is trimmed or checked.
            QTest::keyClicks(edit, QString(" new %1 ").arg(name));
            typed.*field = " new " + std::string(name) + " ";
        }
        // An outline choice that is none of the list's is shown and kept as it stands.
        QCOMPARE(child<QComboBox>(*d, "cbOutline")->currentText(), QString("second S_Outline"));
        // cbOutline is not among kFieldControls, so the loop left this field empty in typed;
        // without this line both comparisons below would fail.
        typed.S_Outline = before.S_Outline;
        // Checks what the controls yield before OK; the comparison with table.at(1) further down
        // checks what was saved.
        QCOMPARE(d->fields(), typed);
        // Enter in a field is OK.
        QTest::keyClick(child<QLineEdit>(*d, "ePath"), Qt::Key_Return);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Still two records: the edited one was replaced, not appended.
        QCOMPARE(table.count(), 2);
        QCOMPARE(table.at(1), typed);
        QCOMPARE(table.at(0), tagged("first"));
    }

    // The outline's list shows the stored dialect (any letter case) and OK stores the chosen
    // one by its name; automatic is no name at all.
    void theOutlineChoiceShowsTheStoredDialectAndStoresTheChosen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("automatic to FASM") << "" << "automatic" << "FASM" << "fasm";
        QTest::newRow("GAS in capitals to automatic") << "GAS" << "GNU as" << "automatic" << "";
        QTest::newRow("nasm to Classic") << "nasm" << "NASM" << "Classic" << "classic";
    }
    void theOutlineChoiceShowsTheStoredDialectAndStoresTheChosen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, storedAfter);
        TSlots s = tagged("first");
        s.S_Outline = fromQ(stored);
        // The record has to be in the table before the dialog opens, since the dialog fills its
        // controls from it.
        table.replace(0, s);
        auto d = open(EditMode::Replace, 0);
        auto* outline = child<QComboBox>(*d, "cbOutline");
        QStringList entries;
        for (int i = 0; i < outline->count(); ++i)
            entries << outline->itemText(i);
        QCOMPARE(entries, QStringList({"automatic", "Classic", "NASM", "GNU as", "FASM"}));
        QCOMPARE(outline->currentText(), shown);
        // Chosen with the keys, as a user does.
        outline->setFocus();
        // Down runs until the entry is found or the list ends, then Up searches the other way.
        // From "GNU as" (index 3) to "automatic" (index 0), Down goes to 4 and stops, then Up
        // takes four steps. The index bounds end the loops if the entry is missing, and the
        // comparison after them then fails.
        while (outline->currentText() != chosen && outline->currentIndex() + 1 < outline->count())
            QTest::keyClick(outline, Qt::Key_Down);
        while (outline->currentText() != chosen && outline->currentIndex() > 0)
            QTest::keyClick(outline, Qt::Key_Up);
        QCOMPARE(outline->currentText(), chosen);
        QTest::mouseClick(child<QPushButton>(*d, "btnOK"), Qt::LeftButton);
        QCOMPARE(table.at(0).S_Outline, fromQ(storedAfter));
        // Comparing the whole record shows that the outline alone changed.
        s.S_Outline = fromQ(storedAfter);
        QCOMPARE(table.at(0), s);
    }

    void addStartsEmptyAndOkAppends()
    {
        // Position 0 holds a filled record, so empty fields here show that adding does not copy
        // from it.
        auto d = open(EditMode::Append, 0);
        for (const auto& [name, field] : kFieldControls)
            QVERIFY2(child<QLineEdit>(*d, name)->text().isEmpty(), name);
        // An empty name is accepted.
        QTest::keyClicks(child<QLineEdit>(*d, "eAsm"), "/usr/bin/nasm");
        QTest::mouseClick(child<QPushButton>(*d, "btnOK"), Qt::LeftButton);
        QCOMPARE(table.count(), 3);
        // Fields not typed must be stored empty, the outline included, because its list starts at
        // "automatic".
        TSlots expected;
        expected.S_Asm = "/usr/bin/nasm";
        QCOMPARE(table.at(2), expected);
        QCOMPARE(table.at(0), tagged("first"));
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("mode");
        QTest::newRow("Cancel, edit") << false << int(EditMode::Replace);
        QTest::newRow("Esc, edit") << true << int(EditMode::Replace);
        QTest::newRow("Esc, add") << true << int(EditMode::Append);
    }
    void cancelChangesNothing()
    {
        QFETCH(bool, escape);
        QFETCH(int, mode);
        // A copy of the whole table, so both a changed record and an extra one would show in the
        // final comparison.
        const SlotTable before = table;
        auto d = open(EditMode(mode), 0);
        // Gives Cancel something to discard; with untouched fields the test would pass even if the
        // dialog saved.
        QTest::keyClicks(child<QLineEdit>(*d, "eName"), "changed");
        if (escape)
            QTest::keyClick(child<QLineEdit>(*d, "eName"), Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(*d, "btnCancel"), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!d->isVisible());
        QVERIFY(table == before);
    }

    void macroMenuAppendsToTheFieldOfItsButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("token");
        QTest::newRow("assembler, <SN>") << "btnMacroAsm" << "pAsm" << "mpSN" << "<SN>";
        QTest::newRow("linker, <SP>") << "btnMacroLink" << "pLink" << "mpSP" << "<SP>";
        QTest::newRow("debugger, <AP>") << "btnMacroDebug" << "pDebuger" << "mpAP" << "<AP>";
    }
    void macroMenuAppendsToTheFieldOfItsButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(QString, token);
        auto d = open(EditMode::Replace, 0);
        // Taken before the target's text is set. The target is skipped in the comparison below, so
        // its old value does not matter.
        const TSlots before = d->fields();
        auto* target = child<QLineEdit>(*d, qPrintable(field));
        target->setText("-f elf");
        // With the caret at 0, a token inserted at the caret would come first. It must go to the
        // end, with no blank added: "-f elf" becomes "-f elf<SN>".
        target->setCursorPosition(0);
        // The caret is in another field, whose text must not change.
        child<QLineEdit>(*d, "eName")->setFocus();

        QTest::mouseClick(child<QToolButton>(*d, qPrintable(button)), Qt::LeftButton);
        // One menu serves the three macro buttons, so the field that receives the token depends on
        // the button that opened it.
        auto* menu = child<QMenu>(*d, "pmMacros");
        QTRY_VERIFY(menu->isVisible());
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << a->text();
        QCOMPARE(entries, QStringList({"<SN> - Source Name", "<SP> - Source Path", "<AP> - Veltrano Work Path "}));
        // trigger() fires the action without a click in the menu, which therefore stays open until
        // hide() closes it.
        child<QAction>(*menu, qPrintable(entry))->trigger();
        menu->hide();

        QCOMPARE(target->text(), "-f elf" + token);
        for (const auto& [name, f] : kFieldControls)
            if (field != name)
                QCOMPARE(child<QLineEdit>(*d, name)->text(), toQ(before.*f));
        // Appended twice, the token is there twice: the menu does not keep a stale field.
        QTest::mouseClick(child<QToolButton>(*d, qPrintable(button)), Qt::LeftButton);
        child<QAction>(*menu, qPrintable(entry))->trigger();
        menu->hide();
        QCOMPARE(target->text(), "-f elf" + token + token);
    }

    void browseButtonsUseThePromptersPickers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::newRow("assembler") << "btnAsm" << "eAsm";
        QTest::newRow("linker") << "btnLink" << "eLink";
        QTest::newRow("debugger") << "btnDebuger" << "eDebuger";
        QTest::newRow("work path") << "btnPath" << "ePath";
    }
    void browseButtonsUseThePromptersPickers()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        const bool folder = field == "ePath";
        auto d = open(EditMode::Replace, 0);
        auto* edit = child<QLineEdit>(*d, qPrintable(field));
        const QString original = edit->text();
        auto* browse = child<QToolButton>(*d, qPrintable(button));
        QCOMPARE(browse->text(), QString("..."));
        // A reference, so the assignments below script the prompter the open dialog already uses.
        // Each assignment replaces the queue for the next click.
        auto& answers = folder ? prompter.folderNames : prompter.programNames;
        const test::AskedPicker asked = folder
                                            ? test::AskedPicker{test::AskedPicker::Kind::Folder, "Choose Directory", fromQ(original)}
                                            : test::AskedPicker{test::AskedPicker::Kind::Program, "Programs (*)", fromQ(original)};

        // Cancelled: the field keeps its text.
        answers = {std::nullopt};
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), original);
        // Exactly one picker was opened, of the expected kind, and it was given the field's
        // current text.
        QCOMPARE(prompter.pickers, std::vector<test::AskedPicker>{asked});

        // A program is taken only when it names an existing file.
        const QString picked = folder ? QString("/opt/tools/picked") : QCoreApplication::applicationFilePath();
        // The test's own executable is a file sure to exist, as a program must be; the folder is
        // taken without such a check.
        answers = {fromQ(picked)};
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), picked);
        QCOMPARE(int(prompter.pickers.size()), 2);
        if (!folder) {
            // The refused path leaves the value picked in the round before, not the original text.
            answers = {std::string("/opt/tools/gone")};
            QTest::mouseClick(browse, Qt::LeftButton);
            QCOMPARE(edit->text(), picked);
        }
        // The other fields are left alone.
        for (const auto& [name, f] : kFieldControls)
            if (field != name)
                QCOMPARE(child<QLineEdit>(*d, name)->text(), toQ(table.at(0).*f));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it belongs
// with the class: a Q_OBJECT class defined in a .cpp file needs its generated code compiled in the
// same file.
QTEST_MAIN(TestTfrmSlots)
#include "tst_TfrmSlots.moc"
