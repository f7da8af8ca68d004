// The Edit page of the Options dialog offscreen: its controls from the editor's values, the
// font lists and the live sample, the ASCII row without the encoding switch, the edge rules,
// and what OK hands on.

#include "options/TfrmOptions.h"

#include "support/OptionsInputFor.h"
#include "support/ScriptedPrompter.h"
#include "support/QtFind.h"
#include "ui/QtColourBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace vt;
using vt::test::child;

// Each test fills an EditChoices, opens the dialog on it, works the controls through their object
// names and, where the result matters, reads back what OK gives. Renaming a control in the dialog
// therefore means renaming it here too.
class TestEditPage : public QObject {
    Q_OBJECT

    SlotTable table;
    // Belongs to the test object, so it outlives the dialogs, which are local to their tests.
    test::ScriptedPrompter prompter;
    // The first and last installed families. With a single family installed both hold the same
    // name.
    std::string firstFont, secondFont;

    // Offers just two fonts, so the positions in both font lists are known whatever is installed:
    // 0 is firstFont and 1 is secondFont.
    OptionsInput input(EditChoices edit, bool encodingSwitch = true)
    {
        OptionsInput in = test::OptionsInputFor(table, OptionsPage::Edit, prompter);
        in.edit = std::move(edit);
        in.fontNames = {firstFont, secondFont};
        in.encodingSwitch = encodingSwitch;
        return in;
    }
    std::unique_ptr<TfrmOptions> open(OptionsInput in) { return test::OpenOptions(std::move(in)); }
    // Returns a copy, which stays valid after the dialog is gone. qFatal is used because QVERIFY
    // leaves by a plain return, which a function with a result cannot do; it ends the whole run
    // before the empty choices could be read.
    static EditChoices accepted(TfrmOptions& d)
    {
        d.btnOKClick();
        if (!d.choices().edit)
            qFatal("no Edit choices");
        return *d.choices().edit;
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this slot once before the tests. The size is checked first because first()
        // and last() must not be called on an empty list.
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() >= 1);
        firstFont = families.first().toStdString();
        secondFont = families.last().toStdString();
    }

    void controlsShowTheEditorsValuesAndOkWithoutChangesKeepsThem()
    {
        EditChoices e;
        e.selectionBackground = colours::clNavy;
        e.selectionForeground = colours::clWhite;
        e.selectionMode = "smColumn";
        e.tabWidth = 8;
        e.edgeColumn = 0;  // the edge is off
        e.edgeColour = colours::clRed;
        e.ansiFont = FontSpec{firstFont, 11};
        e.asciiFont = FontSpec{"No Such Font 42", 14};
        e.keepLineEnds = false;
        e.newFilesCrLf = true;
        e.checkWhileTyping = false;
        e.checkPauseMs = 1500;
        auto d = open(input(e));
        QCOMPARE(d->pages()->currentWidget()->objectName(), QString("tsEditor"));
        QCOMPARE(child<QtColourBox>(*d, "cbSelectColorB")->currentText(), QString("Navy"));
        QCOMPARE(child<QtColourBox>(*d, "cbSelectColorB")->count(), 16);
        QVERIFY(child<QRadioButton>(*d, "rbVertical")->isChecked());
        QCOMPARE(child<QSpinBox>(*d, "seTab")->value(), 8);
        QVERIFY(!child<QCheckBox>(*d, "cbEdgeEnable")->isChecked());
        // The box cannot go below 1, so the off state lives in the unchecked cbEdgeEnable. OK has
        // to give back 0, not the 1 shown here.
        QCOMPARE(child<QSpinBox>(*d, "seEdgePosition")->value(), 1);
        QCOMPARE(child<QComboBox>(*d, "cbFontW")->currentText().toStdString(), firstFont);
        // A font that is not installed leaves its list without a selection.
        QCOMPARE(child<QComboBox>(*d, "cbFontD")->currentIndex(), -1);
        QVERIFY(!child<QCheckBox>(*d, "cbKeepLineEnds")->isChecked());
        QCOMPARE(child<QComboBox>(*d, "cbNewLineEnds")->currentText(), QString("CR LF"));
        // The pause means nothing while the checks are off.
        QVERIFY(!child<QCheckBox>(*d, "cbCheckWhileTyping")->isChecked());
        QCOMPARE(child<QSpinBox>(*d, "seCheckPause")->value(), 1500);
        QVERIFY(!child<QSpinBox>(*d, "seCheckPause")->isEnabled());

        const EditChoices out = accepted(*d);
        QCOMPARE(out.selectionBackground, colours::clNavy);
        QCOMPARE(out.selectionForeground, colours::clWhite);
        QCOMPARE(out.selectionMode, std::string("smColumn"));
        QCOMPARE(out.tabWidth, 8);
        QCOMPARE(out.edgeColumn, 0);
        QCOMPARE(out.edgeColour, colours::clRed);
        QVERIFY(out.ansiFont && out.ansiFont->name == firstFont && out.ansiFont->size == 11);
        // No selection comes back as no font at all, rather than as the first entry of the list,
        // so a font missing on this machine is not silently replaced by another.
        QVERIFY(!out.asciiFont);
        QVERIFY(!out.keepLineEnds);
        QVERIFY(out.newFilesCrLf);
        QVERIFY(!out.checkWhileTyping);
        // The pause is handed on even though its box is disabled.
        QCOMPARE(out.checkPauseMs, 1500);
    }

    void choicesOnThePageReachOk()
    {
        EditChoices e;
        e.edgeColumn = 0;
        e.ansiFont = FontSpec{firstFont, 11};
        e.asciiFont = FontSpec{firstFont, 14};
        auto d = open(input(e));
        child<QRadioButton>(*d, "rbHorizontal")->click();
        child<QCheckBox>(*d, "cbEdgeEnable")->click();
        child<QSpinBox>(*d, "seEdgePosition")->setValue(120);
        auto* edge = child<QtColourBox>(*d, "cbEdge");
        edge->setCurrentIndex(edge->findText("Teal"));
        // These values were not set above, so the checks pin the defaults that the next steps
        // start from: one click turns keeping off, and index 1 moves from LF to CR LF.
        QVERIFY(child<QCheckBox>(*d, "cbKeepLineEnds")->isChecked());
        QCOMPARE(child<QComboBox>(*d, "cbNewLineEnds")->currentText(), QString("LF"));
        child<QCheckBox>(*d, "cbKeepLineEnds")->click();
        child<QComboBox>(*d, "cbNewLineEnds")->setCurrentIndex(1);
        child<QComboBox>(*d, "cbFontD")->setCurrentIndex(1);
        child<QSpinBox>(*d, "seFontSizeD")->setValue(9);
        QVERIFY(child<QCheckBox>(*d, "cbCheckWhileTyping")->isChecked());
        QVERIFY(child<QSpinBox>(*d, "seCheckPause")->isEnabled());
        // Changed while the box is still enabled, as a user would have to; switching the checks
        // off afterwards must not lose the 300.
        child<QSpinBox>(*d, "seCheckPause")->setValue(300);
        child<QCheckBox>(*d, "cbCheckWhileTyping")->click();
        QVERIFY(!child<QSpinBox>(*d, "seCheckPause")->isEnabled());
        const EditChoices out = accepted(*d);
        // The horizontal button stands for "smLine", as the vertical one does for "smColumn".
        QCOMPARE(out.selectionMode, std::string("smLine"));
        QCOMPARE(out.edgeColumn, 120);
        QCOMPARE(out.edgeColour, colours::clTeal);
        QVERIFY(!out.keepLineEnds);
        QVERIFY(out.newFilesCrLf);
        QVERIFY(out.asciiFont && out.asciiFont->name == secondFont && out.asciiFont->size == 9);
        QVERIFY(!out.checkWhileTyping);
        QCOMPARE(out.checkPauseMs, 300);
    }

    void numberBoxesKeepToTheirRanges()
    {
        EditChoices e;
        e.tabWidth = 80;  // a stored value outside the range shows its nearest bound
        auto d = open(input(e));
        auto* tab = child<QSpinBox>(*d, "seTab");
        QCOMPARE(tab->minimum(), 1);
        QCOMPARE(tab->value(), 50);
        QCOMPARE(child<QSpinBox>(*d, "seEdgePosition")->maximum(), 200);
        QCOMPARE(child<QSpinBox>(*d, "seFontSizeW")->minimum(), 2);
        QCOMPARE(child<QSpinBox>(*d, "seFontSizeW")->maximum(), 20);
    }

    // Typed key by key into a box, as a user does: Enter at once takes the number (as OK
    // does), clamped to the box's range.
    void enterTakesTheNumberJustTyped_data()
    {
        // The columns are the box's object name, the keys to type and the number OK must hand on.
        // Each expected number differs from the one the box starts with, so a row cannot pass when
        // the typing is ignored.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("edge position") << "seEdgePosition" << "120" << 120;
        QTest::newRow("tab stops") << "seTab" << "7" << 7;
        QTest::newRow("ANSI font size") << "seFontSizeW" << "14" << 14;
        QTest::newRow("ASCII font size") << "seFontSizeD" << "9" << 9;
        QTest::newRow("past the range") << "seTab" << "99" << 50;
        // Typing 0 does not switch the edge off; that is left to its check box, and the number
        // rises to the minimum.
        QTest::newRow("below the range") << "seEdgePosition" << "0" << 1;
    }

    void enterTakesTheNumberJustTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        EditChoices e;
        // A column above 0 opens the page with the edge on; with it off, OK would give 0 whatever
        // was typed. Both fonts are installed ones, so the sizes read below exist.
        e.edgeColumn = 80;
        e.tabWidth = 3;
        e.ansiFont = FontSpec{firstFont, 11};
        e.asciiFont = FontSpec{firstFont, 12};
        auto d = open(input(e));
        // A QSpinBox keeps its text in a child QLineEdit; keys sent there take the same path as a
        // user's.
        auto* edit = child<QSpinBox>(*d, qPrintable(box))->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selects the old number so that the typing replaces it. Otherwise a 7 would join the 3
        // already there.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return alone must take the number and close the dialog, with no Tab before it and no
        // call to btnOKClick.
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(d->choices().edit);
        const EditChoices& out = *d->choices().edit;
        // The last branch stands for seFontSizeD, so a row for a further box needs a branch of its
        // own.
        const int got = box == "seEdgePosition" ? out.edgeColumn
                        : box == "seTab"        ? out.tabWidth
                        : box == "seFontSizeW"  ? out.ansiFont->size
                                                : out.asciiFont->size;
        QCOMPARE(got, stored);
    }

    // Digits past the range are not refused key by key: the box shows them, and takes the
    // nearest bound when it is left (its minimum when left empty). The sample follows a size
    // while it is typed.
    void aBoxTakesItsDigitsAsTypedAndItsRangeWhenLeft()
    {
        EditChoices e;
        e.edgeColumn = 80;
        e.ansiFont = FontSpec{firstFont, 11};
        e.asciiFont = FontSpec{firstFont, 12};
        auto d = open(input(e));
        // Leaves the focus in the box and returns its editor, so the caller can look at the text
        // both before and after leaving.
        const auto typeInto = [&](const char* name, const QString& typed) {
            auto* edit = child<QSpinBox>(*d, name)->findChild<QLineEdit*>();
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            // An empty text sends no keys, so the selected number has to be deleted explicitly.
            if (typed.isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
            return edit;
        };
        QLineEdit* tab = typeInto("seTab", "99");
        QCOMPARE(tab->text(), QString("99"));
        // Tab moves the focus away, and only then does the 99 turn into 50.
        QTest::keyClick(tab, Qt::Key_Tab);
        QCOMPARE(child<QSpinBox>(*d, "seTab")->value(), 50);
        QCOMPARE(tab->text(), QString("50"));

        QLineEdit* size = typeInto("seFontSizeW", "14");
        // Proves that the box has not been left yet, so the sample must have taken the 14 from the
        // typing itself.
        QVERIFY(size->hasFocus());
        QCOMPARE(child<QLabel>(*d, "pnlSample")->font().pointSize(), 14);

        QLineEdit* edge = typeInto("seEdgePosition", "");
        QTest::keyClick(edge, Qt::Key_Tab);
        QCOMPARE(child<QSpinBox>(*d, "seEdgePosition")->value(), 1);
    }

    void theSampleFollowsEitherFontListAndSizeBox()
    {
        EditChoices e;
        e.ansiFont = FontSpec{firstFont, 11};
        e.asciiFont = FontSpec{firstFont, 14};
        auto d = open(input(e));
        auto* sample = child<QLabel>(*d, "pnlSample");
        QCOMPARE(sample->text(), QString("abc ABC 123 ;/,"));
        // The changes go from the ANSI size to the ASCII font and then to the ASCII size, so the
        // sample has to switch to whichever row was touched last.
        child<QSpinBox>(*d, "seFontSizeW")->setValue(17);
        QCOMPARE(sample->font().pointSize(), 17);
        child<QComboBox>(*d, "cbFontD")->setCurrentIndex(1);
        QCOMPARE(sample->font().family().toStdString(), secondFont);
        child<QSpinBox>(*d, "seFontSizeD")->setValue(5);
        QCOMPARE(sample->font().pointSize(), 5);
    }

    void withoutTheEncodingSwitchTheAsciiRowIsHidden()
    {
        auto d = open(input({}, false));
        // isVisible is true only when all parents are shown too, so this also needs the dialog to
        // be open with the Edit page in front.
        QVERIFY(child<QComboBox>(*d, "cbFontW")->isVisible());
        for (const char* name : {"lblAnsiFont", "lblAsciiFont", "cbFontD", "seFontSizeD"})
            QVERIFY2(!child<QWidget>(*d, name)->isVisible(), name);
        // The same names are looked up with the switch on, which shows that the switch, and not
        // something else on the page, hides them.
        auto shown = open(input({}, true));
        for (const char* name : {"lblAnsiFont", "lblAsciiFont", "cbFontD", "seFontSizeD"})
            QVERIFY2(child<QWidget>(*shown, name)->isVisible(), name);
    }

    void aStoredColourOutsideTheListIsKept()
    {
        EditChoices e;
        e.selectionBackground = 0x123456;
        auto d = open(input(e));
        // A colour without a name in the list appears as a dollar sign and its hex digits, and OK
        // must return exactly that value instead of a listed one.
        QCOMPARE(child<QtColourBox>(*d, "cbSelectColorB")->currentText(), QString("$123456"));
        QCOMPARE(accepted(*d).selectionBackground, Colour(0x123456));
    }
};

// Supplies the main function with the application object that widgets need, then runs the private
// slots as tests.
QTEST_MAIN(TestEditPage)
#include "tst_EditPage.moc"
