// The Edit menu's text commands in the main window with the real editor and dialogs, offscreen:
// Find and Find Next, Replace (one Undo step), Go to Line, Collapse and Uncollapse, Roll and
// UnRoll, and the saved file holding the rolled lines.

#include "app/QtMainBuild.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"
#include "document/Search.h"
#include "platform/MemoryRegistry.h"
#include "platform/qt/QtText.h"
#include "support/FakePlatform.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vt;
using vt::test::child;
using vt::test::ScriptedPrompter;

namespace {

// Runs action on the next modal window that comes up (the commands block in exec()); each
// window is answered once, so actions can be lined up one inside the other.
void whenModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, waited] {
        QWidget* modal = QApplication::activeModalWidget();
        if (++*waited > 1000) {
            poll->deleteLater();
            // Whatever waits for an answer is closed, so the test ends.
            if (modal)
                modal->close();
            QFAIL("no modal window came up");
        }
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        // The Find and Replace dialogs are kept: their next showing is a new question.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->setProperty("answered", false); },
                             Qt::SingleShotConnection);
        poll->stop();
        poll->deleteLater();
        action(modal);
        // A failed check left the window waiting: it is closed, so the test ends.
        if (QTest::currentTestFailed() && modal->isVisible())
            modal->close();
    });
    poll->start(5);
}

// The roll's name boxes, one after the other: types each name and presses OK.
void nameBlocks(QStringList names)
{
    whenModal([names](QWidget* w) mutable {
        auto* box = qobject_cast<QInputDialog*>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("Veltrano"));
        QCOMPARE(box->labelText(), QString("Enter rolled block name:"));
        auto* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit->text().isEmpty());
        QTest::keyClicks(edit, names.takeFirst());
        if (!names.isEmpty())
            nameBlocks(names);
        box->accept();
    });
}
void nameBlock(const QString& name) { nameBlocks({name}); }

std::string sevenLines() { return "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n"; }

} // namespace

class TestTextCommands : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    std::unique_ptr<TfrmMain> start(const std::string& text)
    {
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/"));
        w->editor()->replaceDocument(text);
        return w;
    }
    static void run(TfrmMain& w, const char* command) { child<QAction>(w, command)->trigger(); }
    static std::string text(TfrmMain& w) { return w.editor()->documentText(); }
    static std::string selected(TfrmMain& w)
    {
        const TextRange r = w.editor()->searchTarget().selection();
        return text(w).substr(r.start, r.end - r.start);
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : prompter.asked)
            texts.push_back(m.text);
        return texts;
    }

private slots:
    void init() { prompter = ScriptedPrompter{}; }

    void findOffersTheWordAndFindNextGoesOnUntilNotFound()
    {
        auto w = start("start: mov ax, 1\r\nmov ax, 2\r\nmov bx, AX\r\n");
        QtCodeEditor& e = *w->editor();
        e.setCursorPosition(0, 2);
        whenModal([](QWidget* d) {
            auto* box = child<QComboBox>(*d, "FindText");
            QCOMPARE(box->currentText(), QString("start"));
            box->setEditText("ax");
            child<QPushButton>(*d, "Button1")->click();
        });
        run(*w, "mFind");
        QCOMPARE(e.caretLine(), 1);
        QCOMPARE(selected(*w), std::string("ax"));
        run(*w, "mFindNext");
        QCOMPARE(e.caretLine(), 2);
        run(*w, "mFindNext");  // case does not matter: "AX"
        QCOMPARE(e.caretLine(), 3);
        QCOMPARE(selected(*w), std::string("AX"));
        run(*w, "mFindNext");
        QCOMPARE(messages(), std::vector<std::string>{"String \"ax\" not found."});
        QCOMPARE(prompter.asked.back().icon, MsgIcon::None);

        // The dialog was made once and kept, with its history.
        const auto dialogs = w->findChildren<QDialog*>("frmFind");
        QCOMPARE(dialogs.size(), 1);
        whenModal([](QWidget* d) {
            QCOMPARE(child<QComboBox>(*d, "FindText")->itemText(0), QString("ax"));
            child<QPushButton>(*d, "btnCancel")->click();
        });
        run(*w, "mFind");
        QCOMPARE(w->findChildren<QDialog*>("frmFind"), dialogs);
    }

    void findTakesOddTextsAsPlainTextAndCutsLongOnesInItsMessage()
    {
        auto w = start("x = a.*b [y]\r\n");
        const auto find = [&](const QString& what, bool selectedText) {
            whenModal([what, selectedText](QWidget* d) {
                child<QComboBox>(*d, "FindText")->setEditText(what);
                child<QRadioButton>(*d, selectedText ? "Scope1" : "Scope0")->setChecked(true);
                child<QRadioButton>(*d, "Origin1")->setChecked(true);
                child<QPushButton>(*d, "Button1")->click();
            });
            run(*w, "mFind");
        };
        find("a.*b [y]", false);
        QCOMPARE(selected(*w), std::string("a.*b [y]"));
        // "Selected Text" with nothing selected searches the whole text.
        w->editor()->setCursorPosition(0, 0);
        find("[y]", true);
        QCOMPARE(selected(*w), std::string("[y]"));

        find(QString(10000, 'q'), false);
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        const std::string& message = prompter.asked[0].text;
        QVERIFY(message.size() < 200);
        QVERIFY(message.starts_with("String \"qqq") && message.ends_with("...\" not found."));
    }

    void findNextAfterAFindInSelectedTextStaysInsideTheSelection()
    {
        auto w = start("ax ax ax ax ax\r\n");
        w->editor()->searchTarget().select(2, 11);
        whenModal([](QWidget* d) {
            child<QComboBox>(*d, "FindText")->setEditText("ax");
            child<QRadioButton>(*d, "Scope1")->setChecked(true);
            child<QPushButton>(*d, "Button1")->click();
        });
        run(*w, "mFind");
        std::vector<std::size_t> starts{w->editor()->searchTarget().selection().start};
        for (int i = 0; i < 2; ++i) {
            run(*w, "mFindNext");
            starts.push_back(w->editor()->searchTarget().selection().start);
        }
        QCOMPARE(starts, (std::vector<std::size_t>{3, 6, 9}));
        run(*w, "mFindNext");
        QCOMPARE(messages(), std::vector<std::string>{"String \"ax\" not found."});
        QCOMPARE(w->editor()->searchTarget().selection().start, std::size_t(9));
    }

    void replaceAllIsOneUndoStepAndPromptAsksAtEachOccurrence()
    {
        const std::string original = "mov ax, bx\r\nadd ax, ax\r\n";
        auto w = start(original);
        QtCodeEditor& e = *w->editor();
        whenModal([](QWidget* d) {
            child<QComboBox>(*d, "FindText")->setEditText("ax");
            child<QComboBox>(*d, "ReplaceText")->setEditText("eax");
            child<QCheckBox>(*d, "Prompt")->setChecked(false);
            child<QPushButton>(*d, "btnReplaceAll")->click();
        });
        run(*w, "mReplace");
        QCOMPARE(text(*w), std::string("mov eax, bx\r\nadd eax, eax\r\n"));
        QVERIFY(e.documentModified());
        run(*w, "mUndo");
        QCOMPARE(text(*w), original);

        // With "Prompt on Replace": the occurrence is selected while the question is open.
        std::vector<std::string> seen;
        std::function<void(QStringList)> answer = [&](QStringList buttons) {
            whenModal([&, buttons](QWidget* d) mutable {
                QCOMPARE(d->objectName(), QString("ReplacePrompt"));
                QCOMPARE(child<QLabel>(*d, "Question")->text(), QString("Replace this occurrence of \"ax\"?"));
                seen.push_back(selected(*w) + "@" + std::to_string(w->editor()->searchTarget().selection().start));
                const QString button = buttons.takeFirst();
                if (!buttons.isEmpty())
                    answer(buttons);
                child<QPushButton>(*d, qPrintable(button))->click();
            });
        };
        e.setCursorPosition(0, 0);
        whenModal([&](QWidget* d) {
            child<QComboBox>(*d, "FindText")->setEditText("ax");
            child<QCheckBox>(*d, "Prompt")->setChecked(true);
            answer({"btnNo", "btnCancel"});
            child<QPushButton>(*d, "btnReplaceAll")->click();
        });
        run(*w, "mReplace");
        QCOMPARE(seen, (std::vector<std::string>{"ax@4", "ax@16"}));
        QCOMPARE(text(*w), original);
        // F3 repeats it from the caret, at the end of the second: All replaces the rest unasked.
        answer({"btnAll"});
        run(*w, "mFindNext");
        QCOMPARE(seen.back(), std::string("ax@20"));
        QCOMPARE(text(*w), std::string("mov ax, bx\r\nadd ax, eax\r\n"));
        run(*w, "mUndo");
        QCOMPARE(text(*w), original);
    }

    void shiftF3FindsBackwardsAndWrappingIsToldInTheStatusBar()
    {
        // "ax" at 0, 7 and 14; "bx" at 3 and 10.
        auto w = start("ax bx\r\nax bx\r\nax\r\n");
        w->resize(640, 500);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QtCodeEditor& e = *w->editor();
        // The offscreen platform gives no window back its activation when a dialog closes.
        const auto backToWindow = [&] {
            QApplication::setActiveWindow(w.get());
            e.setFocus();
        };
        backToWindow();
        QStatusBar* bar = w->statusBar();
        const auto caretAt = [&] { return w->editor()->searchTarget().caret(); };

        // Before any search Shift+F3 opens Find, with the word at the caret.
        e.setCursorPosition(1, 1);
        whenModal([](QWidget* d) {
            auto* box = child<QComboBox>(*d, "FindText");
            QCOMPARE(box->currentText(), QString("ax"));
            QTest::mouseClick(child<QCheckBox>(*d, "cbWrapAround"), Qt::LeftButton);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        });
        QTest::keyClick(&e, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(selected(*w), std::string("ax"));
        QCOMPARE(e.caretLine(), 3);
        QVERIFY(bar->currentMessage().isEmpty());

        backToWindow();
        QTest::keyClick(&e, Qt::Key_F3);
        QCOMPARE(e.caretLine(), 1);
        QCOMPARE(bar->currentMessage(), QString("Search wrapped around the end"));
        QTest::keyClick(&e, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(e.caretLine(), 3);
        QCOMPARE(caretAt(), std::size_t(14));
        QCOMPARE(bar->currentMessage(), QString("Search wrapped around the start"));
        QTest::keyClick(&e, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(e.caretLine(), 2);
        QCOMPARE(caretAt(), std::size_t(7));
        QVERIFY(bar->currentMessage().isEmpty());
        QVERIFY(messages().empty());

        // Ctrl+H takes a selection within one line; Replace All, wrapping round from the
        // caret, tells how many it replaced.
        e.setSelection(1, 3, 1, 5);
        whenModal([](QWidget* d) {
            QCOMPARE(d->objectName(), QString("frmReplace"));
            QCOMPARE(child<QComboBox>(*d, "FindText")->currentText(), QString("bx"));
            child<QComboBox>(*d, "ReplaceText")->setEditText("cx");
            child<QCheckBox>(*d, "Prompt")->setChecked(false);
            QTest::mouseClick(child<QCheckBox>(*d, "cbWrapAround"), Qt::LeftButton);
            child<QPushButton>(*d, "btnReplaceAll")->click();
        });
        QTest::keyClick(&e, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(text(*w), std::string("ax cx\r\nax cx\r\nax\r\n"));
        QCOMPARE(bar->currentMessage(), QString("Occurrences replaced: 2"));
        // Repeated, nothing is left: the message box says so, the count goes.
        backToWindow();
        QTest::keyClick(&e, Qt::Key_F3);
        QCOMPARE(messages(), std::vector<std::string>{"String \"bx\" not found."});
        QVERIFY(bar->currentMessage().isEmpty());
    }

    void gotoLineMovesTheCaretAsTheTextChanges()
    {
        std::string lines;
        for (int i = 1; i <= 40; ++i)
            lines += "line " + std::to_string(i) + "\r\n";
        auto w = start(lines);
        w->resize(640, 500);
        w->show();
        QtCodeEditor& e = *w->editor();
        e.setCursorPosition(4, 3);
        whenModal([&](QWidget* d) {
            QCOMPARE(d->objectName(), QString("frmGoto"));
            QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
            QVERIFY((d->geometry().center() - w->geometry().center()).manhattanLength() < 10);
            auto* edit = child<QLineEdit>(*d, "Edit1");
            // Typed key by key, as a user does.
            QTest::keyClicks(edit, "$10");
            QCOMPARE(edit->text(), QString("$10"));
            QCOMPARE(e.caretLine(), 16);
            QCOMPARE(e.caretColumn(), 4);
            const std::pair<QString, int> steps[] = {{"12", 12}, {"$10", 16}, {"99999999999", 1}, {"-5", 1},
                                                     {"  0x1F", 31}, {"$", 1}, {"0x", 1}, {"   ", 1}, {"500", 41}};
            for (const auto& [typed, line] : steps) {
                edit->setText(typed);
                QCOMPARE(e.caretLine(), line);
                QCOMPARE(e.caretColumn(), 4);
            }
            edit->setText("7");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        run(*w, "mGoto");
        QCOMPARE(e.caretLine(), 7);
        QCOMPARE(e.caretColumn(), 4);
    }

    // Typed and saved as a user does: Enter under a line indented with 8 blanks (tab width
    // 3), Backspace, Enter under a tab; every byte of the file is as typed.
    void typedIndentationIsSavedAsItStands()
    {
        const std::string path = temp / "indent.asm";
        test::writeBytes(path, "start:\r\n        mov eax, 1\r\n\tret\r\n");
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/", {path}));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QtCodeEditor& e = *w->editor();
        QCOMPARE(e.tabWidth(), 3);
        e.setFocus();
        e.setCursorPosition(1, 0);
        QTest::keyClick(&e, Qt::Key_End);
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClicks(&e, "nop");
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClick(&e, Qt::Key_Backspace);
        QTest::keyClicks(&e, "inc eax");
        QTest::keyClick(&e, Qt::Key_Down);
        QTest::keyClick(&e, Qt::Key_End);
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClicks(&e, "ret");
        QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QByteArray::fromStdString(test::readBytes(path)),
                 QByteArray("start:\r\n        mov eax, 1\r\n        nop\r\n      inc eax\r\n\tret\r\n\tret\r\n"));
        QVERIFY(!e.documentModified());
    }

    void collapseAndUncollapseAreOneUndoStepEach()
    {
        auto w = start("a\r\n  ;b\r\nc\r\n");
        QtCodeEditor& e = *w->editor();
        e.setSelection(0, 0, 1, 2);
        run(*w, "mComment");
        QCOMPARE(text(*w), std::string(";a\r\n;  ;b\r\nc\r\n"));
        run(*w, "mUnComment");
        run(*w, "mUnComment");
        QCOMPARE(text(*w), std::string("a\r\n  b\r\nc\r\n"));
        run(*w, "mUndo");
        QCOMPARE(text(*w), std::string("a\r\n  ;b\r\nc\r\n"));
        run(*w, "mUndo");
        QCOMPARE(text(*w), std::string(";a\r\n;  ;b\r\nc\r\n"));
    }

    // With the keys: Ctrl+A and Ctrl+\ on a text that ends with a line break comment its two
    // lines (the place after the last break is no line), and Ctrl+Num / takes the ";" away.
    void collapseAfterSelectAllTouchesOnlyTheTextsLines()
    {
        auto w = start("a\r\nb\r\n");
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QtCodeEditor& e = *w->editor();
        e.setFocus();
        QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&e, Qt::Key_Backslash, Qt::ControlModifier);
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray(";a\r\n;b\r\n"));
        QTest::keyClick(&e, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray("a\r\nb\r\n"));
        // A selection that ends at the start of a line of text takes that line.
        e.setSelection(0, 1, 1, 0);
        QTest::keyClick(&e, Qt::Key_Backslash, Qt::ControlModifier);
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray(";a\r\n;b\r\n"));
    }

    void rolledLinesAreSavedInFullWhileTheEditorKeepsTheMarker()
    {
        const std::string path = temp / "prog.asm";
        test::writeBytes(path, sevenLines());
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/", {path}));
        QtCodeEditor& e = *w->editor();
        QCOMPARE(text(*w), sevenLines());
        // Lines 3 to the middle of 5.
        e.setSelection(2, 0, 4, 1);
        nameBlock("blk");
        run(*w, "mRoll");
        QCOMPARE(text(*w), std::string("l1\r\nl2\r\n^blk^\r\nl6\r\nl7\r\n"));
        // The caret keeps its line number (5) on the lines that moved up.
        QCOMPARE(e.caretLine(), 5);
        QVERIFY(e.documentModified());

        run(*w, "mSave");
        QCOMPARE(test::readBytes(path), sevenLines());
        QCOMPARE(e.lineText(2), QString("^blk^\r\n"));
        // The build's copy holds the lines too.
        w->mainBuild().writeSource(temp / "copy.asm");
        QCOMPARE(test::readBytes(temp / "copy.asm"), sevenLines());

        // Undo cannot go back past the roll: the marker stays with its block.
        e.insert("x");
        run(*w, "mUndo");
        run(*w, "mUndo");
        QCOMPARE(text(*w), std::string("l1\r\nl2\r\n^blk^\r\nl6\r\nl7\r\n"));

        // UnRoll on the marker's line brings the lines back; Undo cannot take them away again.
        e.setCursorPosition(2, 0);
        run(*w, "mUnRoll");
        QCOMPARE(text(*w), sevenLines());
        run(*w, "mUndo");
        QCOMPARE(text(*w), sevenLines());
        QVERIFY(w->document().rolledBlocks().blocks().empty());
    }

    // A file with mixed line ends, edited by keys, paste and the line commands, then saved:
    // every break the user did not make is the file's own, every new one the file's main
    // line end (LF: most of its lines have it).
    void aFileWithMixedLineEndsKeepsEveryBreakItHad()
    {
        const std::string path = temp / "mixed.asm";
        test::writeBytes(path, "start:\n\tmov eax, 1\r\n\tret\rend\n");
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, temp.path().string() + "/", {path}));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->statusText(TfrmMain::kLineEndsPanel), QString("LF + CR LF + CR"));
        QtCodeEditor& e = *w->editor();
        e.setFocus();
        QTest::keyClick(&e, Qt::Key_End);
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClicks(&e, "nop");
        QTest::keyClick(&e, Qt::Key_End, Qt::ControlModifier);
        QApplication::clipboard()->setText("x\r\ny");
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        const std::string edited = "start:\nnop\n\tmov eax, 1\r\n\tret\rend\nx\ny";
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray::fromStdString(edited));

        // Collapse and Uncollapse over the lines with the other breaks.
        e.setSelection(2, 0, 4, 1);
        QTest::keyClick(&e, Qt::Key_Backslash, Qt::ControlModifier);
        QCOMPARE(QByteArray::fromStdString(text(*w)),
                 QByteArray("start:\nnop\n;\tmov eax, 1\r\n;\tret\r;end\nx\ny"));
        QTest::keyClick(&e, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray::fromStdString(edited));

        // Rolled, saved: the file holds the rolled lines with their own breaks.
        e.setSelection(2, 0, 3, 1);
        nameBlock("blk");
        run(*w, "mRoll");
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray("start:\nnop\n^blk^\rend\nx\ny"));
        // The name box has closed; the window manager would make the window active again.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QByteArray::fromStdString(test::readBytes(path)), QByteArray::fromStdString(edited));
        w->mainBuild().writeSource(temp / "copy.asm");
        QCOMPARE(QByteArray::fromStdString(test::readBytes(temp / "copy.asm")), QByteArray::fromStdString(edited));
        e.setCursorPosition(2, 0);
        run(*w, "mUnRoll");
        QCOMPARE(QByteArray::fromStdString(text(*w)), QByteArray::fromStdString(edited));
    }

    void rollRefusesBadNamesAndLinesHoldingAMarker()
    {
        auto w = start(sevenLines());
        QtCodeEditor& e = *w->editor();
        e.setSelection(0, 0, 0, 1);
        nameBlock("outer");
        run(*w, "mRoll");
        QCOMPARE(e.lineText(0), QString("^outer^\r\n"));

        // The box takes at most 255 characters; "^" and a used name are asked again.
        e.setCursorPosition(1, 0);
        nameBlocks({"a^b", ""});
        run(*w, "mRoll");
        QCOMPARE(messages(), std::vector<std::string>{"The name of a rolled block cannot hold \"^\"."});
        QCOMPARE(text(*w), std::string("^outer^\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n"));

        prompter.asked.clear();
        whenModal([](QWidget* w) {
            auto* box = qobject_cast<QInputDialog*>(w);
            QVERIFY(box);
            auto* edit = box->findChild<QLineEdit*>();
            QTest::keyClicks(edit, QString(300, 'n'));
            QCOMPARE(edit->text().size(), 255);
            box->accept();
        });
        run(*w, "mRoll");
        QCOMPARE(e.lineText(1), "^" + QString(255, 'n') + "^\r\n");
        QVERIFY(prompter.asked.empty());

        // Lines holding the marker of a rolled block: refused, nothing changes.
        const std::string before = text(*w);
        e.setSelection(0, 0, 2, 0);
        nameBlock("nest");
        run(*w, "mRoll");
        QCOMPARE(messages(), std::vector<std::string>{"Rolled block alrady exist in text.!"});
        QCOMPARE(text(*w), before);
    }
};

QTEST_MAIN(TestTextCommands)
#include "tst_TextCommands.moc"
