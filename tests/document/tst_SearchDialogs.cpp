// The Find, Replace and Go to Line windows: their controls by name, what they hand back, the
// histories they keep between uses, and the keys that close them.

#include "ui/HelpTopics.h"
#include "document/QtReplacePrompt.h"
#include "document/TfrmFind.h"
#include "document/TfrmGoto.h"
#include "document/TfrmReplace.h"
#include "platform/qt/QtText.h"
#include "support/QtFind.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

using namespace vt;
using vt::test::child;

namespace {

// Runs action on the modal window once it is up (the dialogs' run() blocks in exec()).
void whenModal(std::function<void(QWidget*)> action)
{
    // The timer cannot fire until an event loop turns, so a call made before run() takes effect
    // inside that run()'s exec(). The action is captured by copy because this function has
    // returned by then. An action has to end by closing the window, or the run() that waits for it
    // never comes back.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed check here returns from this lambda only: the action is skipped and the failure
        // is recorded, while the test function itself goes on.
        QVERIFY(modal);
        action(modal);
    });
}

// The entries in list order, index 0 first, with empty ones included, so a test can compare the
// unused places of a history too.
QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

class FakeCaret : public GotoLineTarget {
public:
    int caretColumn() const override { return column; }
    void moveCaret(std::int32_t l, int c) override
    {
        // Acts as a text of 40 lines: 999 lands on 40. Only the upper end is limited here, so a
        // line of 1 for typed "-5" must come from the window, not from this fake.
        line = std::min(l, 40);
        column = c;
        // Counts calls rather than changed positions, so a move to the same line is counted as
        // well.
        ++moves;
    }
    std::int32_t line = 5;
    int column = 3;
    int moves = 0;
};

} // namespace

// Each private slot is one test, run by Qt Test on its own; a slot ending in _data supplies the
// rows for the slot of the same name without that ending. The dialogs are made anew in each test,
// so no history or option carries over from one to the next.
class TestSearchDialogs : public QObject {
    Q_OBJECT

private slots:
    // The window is only built, not run, so these are the texts and states it has before any use.
    void findHasItsControlsAndTexts()
    {
        TfrmFind find;
        QCOMPARE(find.objectName(), QString("frmFind"));
        QCOMPARE(find.windowTitle(), QString("Find"));
        QCOMPARE(child<QLabel>(find, "cptFindText")->text(), QString("Text to Find:"));
        QVERIFY(child<QComboBox>(find, "FindText")->isEditable());
        QCOMPARE(child<QGroupBox>(find, "Options")->title(), QString("Options"));
        QCOMPARE(child<QCheckBox>(find, "CaseSensitive")->text(), QString("Case Sensitive"));
        QCOMPARE(child<QCheckBox>(find, "Wholewords")->text(), QString("Whole Words Only"));
        QCOMPARE(child<QPushButton>(find, "Button1")->text(), QString("OK"));
        QCOMPARE(child<QPushButton>(find, "btnCancel")->text(), QString("Cancel"));
        const std::pair<const char*, QStringList> groups[] = {
            {"Scope", {"Global", "Selected Text"}},
            {"Direction", {"Forward", "Backward"}},
            {"Origin", {"From Cursor", "Entire Scope"}},
        };
        for (const auto& [name, texts] : groups) {
            auto* group = child<QGroupBox>(find, name);
            QCOMPARE(group->title(), QString("Scope"));
            const auto buttons = group->findChildren<QRadioButton*>();
            // Checked before the loop below, which indexes both lists by the same i and would run
            // past the buttons if there were fewer of them than texts.
            QCOMPARE(buttons.size(), texts.size());
            for (int i = 0; i < texts.size(); ++i)
                QCOMPARE(buttons[i]->text(), texts[i]);
            // The first button of each group is the starting choice: Global, Forward and From
            // Cursor.
            QVERIFY(buttons[0]->isChecked());
        }
        QCOMPARE(find.choices().caseSensitive, false);
    }

    // The option is a toggle held by the dialog object between runs, so the order of the runs
    // matters: off, clicked on, kept on, clicked off.
    void wrapAroundIsAnOptionOfBothDialogsOffAtFirstAndKept()
    {
        // Declared before the dialogs so that it is destroyed after them. A Qt parent deletes the
        // children it still has, which must not happen to objects on the stack.
        QWidget main;
        TfrmFind find({}, &main);
        TfrmReplace replace({}, &main);
        // The casts give the list one element type; the two dialog classes alone would not let it
        // be deduced.
        for (QDialog* dialog : {static_cast<QDialog*>(&find), static_cast<QDialog*>(&replace)}) {
            auto* wrap = child<QCheckBox>(*dialog, "cbWrapAround");
            QCOMPARE(wrap->text(), QString("Wrap around"));
            QCOMPARE(wrap->parentWidget(), static_cast<QWidget*>(child<QGroupBox>(*dialog, "Options")));
            QVERIFY(!wrap->isChecked());
        }
        // Clicked as a user does; the next showing keeps it, and a second click clears it.
        const auto clickWrapThen = [](const char* button) {
            // Only the button name is captured, by value, since the action runs after this lambda
            // has returned.
            whenModal([button](QWidget* w) {
                QTest::mouseClick(child<QCheckBox>(*w, "cbWrapAround"), Qt::LeftButton);
                child<QPushButton>(*w, button)->click();
            });
        };
        clickWrapThen("Button1");
        auto found = find.run("ax");
        QVERIFY(found && found->choices.wrapAround);
        // OK without touching the box: the tick from the run before has to be there still.
        whenModal([](QWidget* w) { child<QPushButton>(*w, "Button1")->click(); });
        found = find.run("ax");
        QVERIFY(found && found->choices.wrapAround);
        clickWrapThen("Button1");
        found = find.run("ax");
        QVERIFY(found && !found->choices.wrapAround);

        clickWrapThen("btnReplaceAll");
        const auto replaced = replace.run("ax");
        QVERIFY(replaced && replaced->choices.wrapAround);
        QCOMPARE(replaced->result, ReplaceResult::ReplaceAll);
        // Each dialog has its own.
        QVERIFY(!find.choices().wrapAround);
    }

    // Three runs of one dialog object, since both the options and the history live in it: one
    // accepted with a new text, one accepted with a text already listed, one cancelled.
    void findReadsBackTheOptionsAndKeepsItsHistory()
    {
        QWidget main;
        TfrmFind find({}, &main);
        whenModal([](QWidget* w) {
            auto* box = child<QComboBox>(*w, "FindText");
            QCOMPARE(box->currentText(), QString("start"));
            QCOMPARE(box->lineEdit()->selectedText(), QString("start")); // typing replaces it
            child<QCheckBox>(*w, "CaseSensitive")->setChecked(true);
            // Direction1 and Origin1 are the second buttons of their groups, Backward and Entire
            // Scope, as the request shows below. Scope is left alone, so selectedText stays false.
            child<QRadioButton>(*w, "Direction1")->setChecked(true);
            child<QRadioButton>(*w, "Origin1")->setChecked(true);
            child<QPushButton>(*w, "Button1")->click();
        });
        const auto request = find.run("start");
        QVERIFY(request);
        QCOMPARE(request->text, std::string("start"));
        QVERIFY(request->choices.caseSensitive && request->choices.backward && request->choices.entireScope);
        QVERIFY(!request->choices.wholeWords && !request->choices.selectedText);
        auto* box = child<QComboBox>(find, "FindText");
        // The list has ten places from the start; the accepted text takes the first and the other
        // nine stay empty.
        QCOMPARE(items(box), QStringList({"start", "", "", "", "", "", "", "", "", ""}));

        // Enter in the box is OK; a text differing only in case leaves the list alone; the
        // options stay as they were set.
        whenModal([](QWidget* w) {
            auto* edit = child<QComboBox>(*w, "FindText")->lineEdit();
            edit->setText("START");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto again = find.run("x");
        QVERIFY(again);
        // The request carries the text as typed, even though the history keeps the older spelling
        // "start".
        QCOMPARE(again->text, std::string("START"));
        QVERIFY(again->choices.caseSensitive);
        QCOMPARE(items(box).first(), QString("start"));

        // Esc cancels and leaves the history.
        whenModal([](QWidget* w) { QTest::keyClick(child<QComboBox>(*w, "FindText")->lineEdit(), Qt::Key_Escape); });
        QVERIFY(!find.run("other"));
        QCOMPARE(items(box).first(), QString("start"));
        QCOMPARE(find.history().entries().size(), std::size_t(10));
    }

    // The two ways of accepting differ only in the result: Replace All gives ReplaceAll, while OK
    // or Enter gives Replace. The find and replacement texts have separate histories.
    void replaceClosesWithOneOrTenAndKeepsBothHistories()
    {
        QWidget main;
        TfrmReplace replace({}, &main);
        QCOMPARE(replace.objectName(), QString("frmReplace"));
        QCOMPARE(replace.windowTitle(), QString("Replace"));
        QCOMPARE(child<QLabel>(replace, "cptTextToFind")->text(), QString("Text to Find:"));
        QCOMPARE(child<QLabel>(replace, "cptTextToReplace")->text(), QString("Replace With:"));
        QCOMPARE(child<QPushButton>(replace, "btnOk")->text(), QString("OK"));
        QCOMPARE(child<QPushButton>(replace, "btnReplaceAll")->text(), QString("Replace All"));
        auto* prompt = child<QCheckBox>(replace, "Prompt");
        QCOMPARE(prompt->text(), QString("Prompt on Replace"));
        QVERIFY(prompt->isChecked());
        QCOMPARE(prompt->parentWidget(), static_cast<QWidget*>(child<QGroupBox>(replace, "Options")));

        whenModal([](QWidget* w) {
            child<QComboBox>(*w, "ReplaceText")->setEditText("eax");
            child<QPushButton>(*w, "btnReplaceAll")->click();
        });
        auto request = replace.run("ax");
        QVERIFY(request);
        QCOMPARE(request->result, ReplaceResult::ReplaceAll);
        QCOMPARE(request->text, std::string("ax"));
        QCOMPARE(request->replacement, std::string("eax"));
        QVERIFY(request->prompt);

        // "Replace With:" keeps its text; Enter in it is OK, result 1.
        whenModal([](QWidget* w) {
            auto* with = child<QComboBox>(*w, "ReplaceText");
            QCOMPARE(with->currentText(), QString("eax"));
            child<QCheckBox>(*w, "Prompt")->setChecked(false);
            QTest::keyClick(with->lineEdit(), Qt::Key_Return);
        });
        request = replace.run("bx");
        QVERIFY(request);
        QCOMPARE(request->result, ReplaceResult::Replace);
        QVERIFY(!request->prompt);
        // Newest first: "bx" from this run stands before "ax" from the run before.
        QCOMPARE(items(child<QComboBox>(replace, "FindText")).mid(0, 3), QStringList({"bx", "ax", ""}));
        // "eax" was accepted in both runs yet is listed once; a repeated text does not take a
        // second place.
        QCOMPARE(items(child<QComboBox>(replace, "ReplaceText")).mid(0, 2), QStringList({"eax", ""}));

        whenModal([](QWidget* w) { child<QPushButton>(*w, "btnCancel")->click(); });
        QVERIFY(!replace.run("cx"));
        // A cancelled run adds nothing: "cx" was offered but "bx" is still in front.
        QCOMPARE(replace.findHistory().entries().front(), std::string("bx"));
    }

    void pastedTextsLongerThanALineEditsDefaultAreTakenWhole()
    {
        // Beyond QLineEdit's default limit of 32767 characters, pasted as a user does.
        const QString longText = QString(39999, QChar(u'\u0436')) + "z";
        // Goes through the clipboard and Ctrl+V because the limit being tested applies to what a
        // user puts in. The old text is selected first so that the paste replaces it; otherwise
        // the box would hold both.
        const auto paste = [&longText](QComboBox* box) {
            QApplication::clipboard()->setText(longText);
            box->lineEdit()->selectAll();
            QTest::keyClick(box->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->currentText(), longText);
        };
        QWidget main;
        TfrmFind find({}, &main);
        // Capturing by reference works here because run() below blocks in this same function, so
        // paste and longText are still alive when the action runs.
        whenModal([&](QWidget* w) {
            paste(child<QComboBox>(*w, "FindText"));
            child<QPushButton>(*w, "Button1")->click();
        });
        const auto found = find.run("x");
        QVERIFY(found);
        // The request holds UTF-8, so the comparison is by bytes: 39999 letters of two bytes each
        // and one "z" make 79999 bytes for 40000 characters.
        QCOMPARE(found->text, longText.toStdString());
        // The history holds it whole too, and a new showing gives it back.
        QCOMPARE(child<QComboBox>(find, "FindText")->itemText(0), longText);

        TfrmReplace replace({}, &main);
        whenModal([&](QWidget* w) {
            paste(child<QComboBox>(*w, "FindText"));
            paste(child<QComboBox>(*w, "ReplaceText"));
            child<QPushButton>(*w, "btnOk")->click();
        });
        const auto replaced = replace.run("x");
        QVERIFY(replaced);
        QCOMPARE(replaced->text, longText.toStdString());
        QCOMPARE(replaced->replacement, longText.toStdString());
        whenModal([&](QWidget* w) {
            QCOMPARE(child<QComboBox>(*w, "ReplaceText")->currentText(), longText);
            child<QPushButton>(*w, "btnCancel")->click();
        });
        QVERIFY(!replace.run(fromQ(longText)));
    }

    // The window has no separate step to confirm the line: each edit moves the caret at once, and
    // closing only ends the input.
    void gotoMovesTheCaretOnEveryChange()
    {
        QWidget main;
        FakeCaret caret;
        TfrmGoto popup(caret, {}, &main);
        QCOMPARE(popup.objectName(), QString("frmGoto"));
        QCOMPARE(popup.size(), QSize(113, 40));
        QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
        auto* edit = child<QLineEdit>(popup, "Edit1");
        QCOMPARE(edit->text(), QString("0"));

        popup.show();
        edit->setFocus();
        QTest::keyClicks(edit, "12");
        QCOMPARE(caret.line, 12);
        QCOMPARE(caret.column, 3);
        QCOMPARE(caret.moves, 2);
        edit->selectAll();
        QTest::keyClicks(edit, "999");
        // The keys give 9, 99 and 999; the last two are both held at the fake's final line, 40.
        QCOMPARE(caret.line, 40);

        // Ctrl+G closes; the caret stays.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_7);
        QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!popup.isVisible());
        QCOMPARE(popup.result(), int(QDialog::Accepted));
        QCOMPARE(caret.line, 7);
    }

    // Typed key by key into a new popup (its "0" selected): the beginning of an integer stays
    // as typed and means line 1 until its digits come; what can never be one becomes "0".
    void gotoTakesPartialNumbersKeyByKey_data()
    {
        // The line after the first key is a column of its own because a lone "$", "x", "-", "+" or
        // blank is not yet a number. For "$10" the caret goes to 1 at "$", stays at 1 for "$1",
        // and reaches 16 at the last key.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // the box at the end
        QTest::addColumn<int>("line");        // the line after the last key
        QTest::addColumn<int>("firstLine");   // the line after the first key
        QTest::newRow("dollar hex") << "$10" << "$10" << 16 << 1;
        QTest::newRow("0x hex") << "0x10" << "0x10" << 16 << 1;
        QTest::newRow("x hex") << "x10" << "x10" << 16 << 1;
        QTest::newRow("minus") << "-5" << "-5" << 1 << 1;
        QTest::newRow("plus") << "+12" << "+12" << 12 << 1;
        QTest::newRow("leading blanks") << "  12" << "  12" << 12 << 1;
        QTest::newRow("a letter") << "1q" << "0" << 1 << 1;
        QTest::newRow("no hex digit") << "$g" << "0" << 1 << 1;
        QTest::newRow("beyond 32 bits") << "$100000000" << "0" << 1 << 1;
    }

    void gotoTakesPartialNumbersKeyByKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, line);
        QFETCH(int, firstLine);
        FakeCaret caret;
        TfrmGoto popup(caret);
        popup.show();
        auto* edit = child<QLineEdit>(popup, "Edit1");
        edit->setFocus();
        // The first key is sent alone so that the state between keys can be checked; the rest
        // follows in one go.
        QTest::keyClicks(edit, typed.left(1));
        QCOMPARE(caret.line, firstLine);
        QCOMPARE(edit->text(), typed.left(1));
        QTest::keyClicks(edit, typed.mid(1));
        QCOMPARE(edit->text(), shown);
        QCOMPARE(caret.line, line);
        QCOMPARE(caret.column, 3);
    }

    // The caret is declared first so that it outlives every popup made on it. Each key gets a
    // fresh popup, because the one before is already closed.
    void gotoClosesOnEnterAndEscButNotOnPlainG()
    {
        FakeCaret caret;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            TfrmGoto popup(caret);
            popup.show();
            auto* edit = child<QLineEdit>(popup, "Edit1");
            QTest::keyClick(edit, key);
            QVERIFY(!popup.isVisible());
        }
        TfrmGoto popup(caret);
        popup.show();
        auto* edit = child<QLineEdit>(popup, "Edit1");
        // With Shift added the shortcut no longer matches, so the window has to stay open.
        QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(popup.isVisible());
    }

    void replaceQuestionAnswersAllFourWaysAndF1OpensItsHelp()
    {
        const std::pair<const char*, ReplaceAnswer> rows[] = {
            {"btnYes", ReplaceAnswer::Yes},
            {"btnNo", ReplaceAnswer::No},
            {"btnAll", ReplaceAnswer::All},
            {"btnCancel", ReplaceAnswer::Cancel},
        };
        std::vector<int> helpAsked;
        // Only the help callback is filled in; it notes the context number it is asked for instead
        // of opening anything.
        const DialogServices services{[&helpAsked](int context) { helpAsked.push_back(context); }, {}};
        for (const auto& [button, answer] : rows) {
            whenModal([button](QWidget* w) {
                QCOMPARE(w->windowTitle(), QString("Veltrano"));
                QCOMPARE(child<QLabel>(*w, "Question")->text(), QString("Replace this occurrence of \"ax\"?"));
                QCOMPARE(child<QPushButton>(*w, "btnAll")->text(), QString("&All"));
                QVERIFY(child<QPushButton>(*w, "btnYes")->isDefault());
                // Help must not answer the question: the window is still up afterwards, and the
                // click on the next line is what closes it.
                QTest::keyClick(w, Qt::Key_F1);
                child<QPushButton>(*w, button)->click();
            });
            QCOMPARE(askReplaceOccurrence(services, nullptr, "Replace this occurrence of \"ax\"?"), answer);
        }
        // Four entries, one for each row: every F1 press asked once, and for the search topic.
        QCOMPARE(helpAsked, std::vector<int>(4, help_context::Search));
        // Esc and Enter: Cancel and the default, Yes.
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(askReplaceOccurrence({}, nullptr, "?"), ReplaceAnswer::Cancel);
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        QCOMPARE(askReplaceOccurrence({}, nullptr, "?"), ReplaceAnswer::Yes);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestSearchDialogs)
#include "tst_SearchDialogs.moc"
