// The input encoding commands and "Encode To.." in the main window with the real editor,
// offscreen: DOS-era and UTF-8 sources, the fonts, the check marks and the status panels.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/EncodingCommands.h"
#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QtTest>

#include <filesystem>

using namespace vt;
using vt::test::ScriptedPrompter;

namespace {

// "Привет" in code pages 866 and 1251 and in UTF-8.
const std::string kDos = "; \x8F\xE0\xA8\xA2\xA5\xE2\r\n";
const std::string kWin = "; \xCF\xF0\xE8\xE2\xE5\xF2\r\n";
const std::string kUtf8 = "; \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n";

// Key presses as a keyboard with these letters sends them.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

} // namespace

class TestEncodingCommands : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    ScriptedPrompter prompter;
    test::FakeDesktop desktop;

    std::string folder() const { return temp.path().string() + "/"; }
    std::string source(const char* name, const std::string& bytes) const
    {
        const std::string path = folder() + name;
        test::writeBytes(path, bytes);
        return path;
    }
    std::unique_ptr<TfrmMain> start(std::vector<std::string> args = {}, const char* language = "Russian")
    {
        SettingsStore store(registry);
        store.WriteSetting("Main", "lng", language);
        // The shipped Russian language switches the encoding commands on.
        std::filesystem::create_directories(folder() + "lng");
        std::filesystem::copy_file(std::string(VELTRANO_SOURCE_DIR) + "/lng/Russian.lng", folder() + "lng/Russian.lng",
                                   std::filesystem::copy_options::overwrite_existing);
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder(), std::move(args)));
        w->show();
        QApplication::setActiveWindow(w.get());
        w->editor()->setFocus();
        return w;
    }
    static QAction* action(TfrmMain& w, const char* name) { return w.findChild<QAction*>(name); }

private slots:
    void init()
    {
        registry.clear();
        prompter = ScriptedPrompter{};
    }

    // Off by default: Ctrl+W and Ctrl+D do nothing and the Edit menu shows neither command.
    void withoutTheFeatureTheCommandsAreHiddenAndInert()
    {
        auto w = start({source("dos.asm", kDos)}, "English");
        for (const char* name : {"mEnterWin", "mEnterDos", "N_Encoding", "mEncodingItem"})
            QVERIFY2(!action(*w, name)->isVisible(), name);
        QTest::keyClick(w->editor(), Qt::Key_D, Qt::ControlModifier);
        w->encodingCommands().toAnsi();
        QCOMPARE(w->editor()->documentText(), kDos);
        QVERIFY(action(*w, "mEnterWin")->isChecked());
        QVERIFY(!action(*w, "mEnterDos")->isChecked());
        QCOMPARE(w->statusText(2), QString());
        QVERIFY(!w->editor()->documentModified());
    }

    // A DOS-era source reads as letter salad through code page 1251, and as Russian after
    // Ctrl+D, which changes no byte; typing then puts OEM bytes in.
    void dosSourceReadsAsRussianAfterCtrlD()
    {
        auto w = start({source("dos.asm", kDos)});
        QtCodeEditor& editor = *w->editor();
        QVERIFY(action(*w, "mEnterDos")->isVisible());
        QCOMPARE(w->statusText(2), QString("WIN"));
        QCOMPARE(editor.text(), QString("; ЏаЁўҐв\r\n"));

        QTest::keyClick(&editor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("; Привет\r\n"));
        QCOMPARE(editor.documentText(), kDos);
        QVERIFY(!editor.documentModified());
        QVERIFY(action(*w, "mEnterDos")->isChecked());
        QVERIFY(!action(*w, "mEnterWin")->isChecked());
        QCOMPARE(w->statusText(2), QString("DOS"));
        // The ASCII font ("Terminal", or the installed font that stands for it) and its size.
        QCOMPARE(w->statusText(3), QString::fromStdString(w->model().encoding.ascii.name + ":14"));

        editor.setCursorPosition(1, 0);
        type(&editor, "п");
        QCOMPARE(editor.documentText(), kDos + "\xAF");

        // Choosing the checked item again keeps it checked.
        action(*w, "mEnterDos")->trigger();
        QVERIFY(action(*w, "mEnterDos")->isChecked());

        QTest::keyClick(&editor, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(w->statusText(2), QString("WIN"));
        QCOMPARE(w->statusText(3), QString::fromStdString(w->model().encoding.ansi.name + ":11"));
        type(&editor, "п");
        QCOMPARE(editor.documentText(), kDos + "\xAF\xEF");
    }

    // Encode To.. converts the bytes and gives the editor the target's font, so the text
    // still reads as Russian; the input encoding stays.
    void encodeToConvertsAndTheTextStillReads()
    {
        auto w = start({source("dos.asm", kDos)});
        QtCodeEditor& editor = *w->editor();
        QTest::keyClick(&editor, Qt::Key_D, Qt::ControlModifier);
        action(*w, "mTextToAnsi")->trigger();
        QVERIFY(prompter.asked.empty());
        QCOMPARE(editor.documentText(), kWin);
        QCOMPARE(editor.text(), QString("; Привет\r\n"));
        QVERIFY(editor.documentModified());
        QCOMPARE(w->statusText(2), QString("DOS"));
        QVERIFY(action(*w, "mEnterDos")->isChecked());

        prompter.answers = {MsgAnswer::Cancel};
        action(*w, "mTextToAnsi")->trigger();
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].caption, std::string("Вопрос"));
        QCOMPARE(editor.documentText(), kWin);

        action(*w, "mTextToAscii")->trigger();
        QCOMPARE(editor.documentText(), kDos);
        QCOMPARE(editor.text(), QString("; Привет\r\n"));
    }

    // A UTF-8 source is shown and edited as UTF-8, says so in panel 2, and converts to a code
    // page after the question about what it cannot hold; a code page text converts back.
    void utf8SourceIsShownAsUtf8AndConverts()
    {
        auto w = start({source("utf8.asm", kUtf8 + "; \xE2\x9C\x93")});
        QtCodeEditor& editor = *w->editor();
        QCOMPARE(editor.textForm(), TextForm::Utf8);
        QCOMPARE(editor.text(), QString("; Привет\r\n; ✓"));
        QCOMPARE(w->statusText(2), QString("UTF-8"));
        QVERIFY(!action(*w, "mTextToUtf8")->isEnabled());

        // Typed letters go in as UTF-8.
        editor.setCursorPosition(0, 0);
        type(&editor, "ё");
        QCOMPARE(editor.documentText(), "\xD1\x91" + kUtf8 + "; \xE2\x9C\x93");

        prompter.answers = {MsgAnswer::Ok};
        action(*w, "mTextToAscii")->trigger();
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QVERIFY(prompter.asked[0].text.find("\xE2\x9C\x93") != std::string::npos);
        QCOMPARE(editor.documentText(), "\xF1" + kDos + "; ?");
        QCOMPARE(editor.textForm(), TextForm::SingleByte);
        QCOMPARE(editor.text(), QString("ё; Привет\r\n; ?"));
        // The input encoding is still WIN.
        QCOMPARE(w->statusText(2), QString("WIN"));
        QVERIFY(action(*w, "mTextToUtf8")->isEnabled());

        action(*w, "mTextToUtf8")->trigger();
        QCOMPARE(editor.documentText(), "\xD1\x91" + kUtf8 + "; ?");
        QCOMPARE(w->statusText(2), QString("UTF-8"));
    }

    // Opening another file after a UTF-8 one reads it in its own form again.
    void eachFileIsReadInItsOwnForm()
    {
        auto w = start({source("utf8.asm", kUtf8)});
        QCOMPARE(w->statusText(2), QString("UTF-8"));
        prompter.openNames = {source("win.asm", kWin)};
        action(*w, "mOpen")->trigger();
        QCOMPARE(w->editor()->textForm(), TextForm::SingleByte);
        QCOMPARE(w->editor()->text(), QString("; Привет\r\n"));
        QCOMPARE(w->statusText(2), QString("WIN"));
    }

    // A short 866 text that happens to be UTF-8 ("шаг" is U+8823) opens as code page text and
    // reads as Russian after Ctrl+D. Ctrl+U shows the same bytes as UTF-8 and back; the check
    // of "View as UTF-8" and panel 2 follow. Nothing of it is an edit: the typed letters and the
    // saved bytes are all that change, and Undo still takes the letters back.
    void theSameBytesAreShownAsUtf8OrCodePageText()
    {
        const std::string dos = "; \xE8\xA0\xA3\r\n";
        const std::string path = source("dos.asm", dos);
        auto w = start({path});
        QtCodeEditor& editor = *w->editor();
        QAction* viewUtf8 = action(*w, "mViewUtf8");
        QCOMPARE(editor.textForm(), TextForm::SingleByte);
        QCOMPARE(w->statusText(2), QString("WIN"));
        QVERIFY(!viewUtf8->isChecked());
        QTest::keyClick(&editor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("; шаг\r\n"));

        QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(editor.textForm(), TextForm::Utf8);
        QCOMPARE(editor.text(), QString("; \u8823\r\n"));
        QCOMPARE(w->statusText(2), QString("UTF-8"));
        QVERIFY(viewUtf8->isChecked());
        QCOMPARE(editor.documentText(), dos);
        QVERIFY(!editor.documentModified());

        // Back through Ctrl+U: a byte a character in the code page of the font shown (866).
        QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("; шаг\r\n"));
        QCOMPARE(w->statusText(2), QString("DOS"));
        QVERIFY(!viewUtf8->isChecked());

        // A caret between the bytes of a UTF-8 character goes to its start; Ctrl+W shows the
        // bytes in 1251, the letter typed goes in as its 1251 byte.
        editor.setCursorPosition(0, 3);
        QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
        type(&editor, "x");
        QCOMPARE(editor.documentText(), "; x\xE8\xA0\xA3\r\n");
        QTest::keyClick(&editor, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(editor.textForm(), TextForm::SingleByte);
        QCOMPARE(w->statusText(2), QString("WIN"));
        QVERIFY(!viewUtf8->isChecked());
        type(&editor, "п");
        QCOMPARE(editor.documentText(), "; x\xEF\xE8\xA0\xA3\r\n");
        QVERIFY(editor.documentModified());
        QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(test::readBytes(path), "; x\xEF\xE8\xA0\xA3\r\n");
        // Both letters were typed in one run, whatever the form: one step takes them back.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.documentText(), dos);
    }

    // In a language without the encoding commands Ctrl+U still shows the bytes either way;
    // a text that is not UTF-8 stays as it is, with a message naming the line.
    void viewAsUtf8IsThereInEveryLanguage()
    {
        auto w = start({source("win.asm", "mov ax, 1\r\n" + kWin)}, "English");
        QtCodeEditor& editor = *w->editor();
        QAction* viewUtf8 = action(*w, "mViewUtf8");
        QVERIFY(viewUtf8->isVisible());
        QCOMPARE(viewUtf8->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
        prompter.answers = {MsgAnswer::Ok};
        QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].text,
                 std::string("Line 2 holds bytes that are not UTF-8, so the text cannot be shown as UTF-8."));
        QCOMPARE(editor.textForm(), TextForm::SingleByte);
        QVERIFY(!viewUtf8->isChecked());

        // Ctrl+U is the menu's, not the editor component's "lower case".
        prompter.openNames = {source("upper.asm", "MOV AX, 1\r\n")};
        action(*w, "mOpen")->trigger();
        QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(editor.documentText(), std::string("MOV AX, 1\r\n"));
        QCOMPARE(editor.textForm(), TextForm::Utf8);
        QCOMPARE(w->statusText(2), QString("UTF-8"));
        QVERIFY(viewUtf8->isChecked());
        QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w->statusText(2), QString());
    }
};

QTEST_MAIN(TestEncodingCommands)
#include "tst_EncodingCommands.moc"
