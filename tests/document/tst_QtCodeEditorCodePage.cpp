// The editor shows, takes and hands out its bytes through the code page it is given: what is
// drawn, typed, copied, pasted and searched, offscreen.

#include "document/QtCodeEditor.h"
#include "platform/CodePage.h"

// The editor's own test looks at the component it holds.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace vt;

Q_DECLARE_METATYPE(vt::CodePage)
Q_DECLARE_METATYPE(vt::Typing)
Q_DECLARE_METATYPE(std::string)

namespace {

QString onScreen(const QtCodeEditor& editor) { return editor.text(); }

QsciScintilla& component(QtCodeEditor& editor) { return *editor.findChild<QsciScintilla*>(); }

// Key presses as a keyboard with these letters sends them (QTest::keyClicks takes ASCII only).
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// The editor's viewport as drawn, without the caret.
QImage drawn(QtCodeEditor& editor)
{
    component(editor).setCaretWidth(0);
    editor.resize(320, 80);
    editor.show();
    QCoreApplication::processEvents();
    return editor.viewport()->grab().toImage();
}

// What an editor draws for text, from UTF-8: the reference for the single-byte path.
QImage drawnFromUtf8(const QString& text)
{
    QtCodeEditor reference;
    component(reference).setUtf8(true);
    reference.replaceDocument(text.toStdString());
    return drawn(reference);
}

} // namespace

class TestEditorCodePage : public QObject {
    Q_OBJECT

private slots:
    void bytesAreDrawnAsTheirCharacters_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("as1251");
        QTest::addColumn<QString>("as866");
        // 0xC0 is А in 1251 and └ in 866; 0x80 is Ђ in 1251 and А in 866.
        QTest::newRow("letters") << std::string("\xC0\x80 \xCF\xF0\xE8\xE2\xE5\xF2")
                                 << QString("АЂ Привет") << QString("└А ╧ЁштхЄ");
        QTest::newRow("signs") << std::string("\xA8\xB9\xF0\xFC\xB0")
                               << QString("Ё№рь°") << QString("и╣Ё№░");
    }

    // Also: a new code page re-decodes the same bytes, none of which changes.
    void bytesAreDrawnAsTheirCharacters()
    {
        QFETCH(std::string, bytes);
        QFETCH(QString, as1251);
        QFETCH(QString, as866);
        QtCodeEditor editor;
        editor.replaceDocument(bytes);
        QCOMPARE(onScreen(editor), as1251);
        QCOMPARE(drawn(editor), drawnFromUtf8(as1251));
        QVERIFY(drawn(editor) != drawnFromUtf8(as866));

        editor.setCodePage(codePageTable(CodePage::Dos866));
        QCOMPARE(onScreen(editor), as866);
        QCOMPARE(drawn(editor), drawnFromUtf8(as866));
        QCOMPARE(editor.documentText(), bytes);
    }

    // The input encoding decides the byte (WIN: the ANSI byte; DOS: through CharToOem); the
    // font only decides what it looks like.
    void typedLettersBecomeTheirBytes_data()
    {
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("WIN, ANSI font") << CodePage::Windows1251 << Typing::Ansi << QString("Ая Ё№") << std::string("\xC0\xFF \xA8\xB9");
        QTest::newRow("DOS, ASCII font") << CodePage::Dos866 << Typing::Oem << QString("Ая Ё№") << std::string("\x80\xEF \xF0\xFC");
        QTest::newRow("WIN, ASCII font") << CodePage::Dos866 << Typing::Ansi << QString("Ая") << std::string("\xC0\xFF");
        QTest::newRow("DOS, ANSI font") << CodePage::Windows1251 << Typing::Oem << QString("Ая") << std::string("\x80\xEF");
    }

    // From the keyboard and from an input method alike.
    void typedLettersBecomeTheirBytes()
    {
        QFETCH(CodePage, page);
        QFETCH(Typing, typing);
        QFETCH(QString, typed);
        QFETCH(std::string, bytes);
        QtCodeEditor editor;
        editor.setCodePage(codePageTable(page));
        editor.setTyping(typing);
        type(&editor, typed);
        QCOMPARE(editor.documentText(), bytes);

        QInputMethodEvent composed;
        composed.setCommitString(typed);
        QApplication::sendEvent(&editor, &composed);
        QCOMPARE(editor.documentText(), bytes + bytes);
    }

    void clipboardCarriesEveryByteAsItsCharacter_data()
    {
        QTest::addColumn<CodePage>("page");
        QTest::newRow("1251") << CodePage::Windows1251;
        QTest::newRow("866") << CodePage::Dos866;
    }

    void clipboardCarriesEveryByteAsItsCharacter()
    {
        QFETCH(CodePage, page);
        const CodePageTable& table = codePageTable(page);
        // Line breaks aside, which a paste turns into the document's own.
        std::string bytes;
        QString characters;
        for (unsigned b = 0x20; b < 0x100; ++b) {
            bytes += char(b);
            characters += QChar(char16_t(table[b]));
        }
        QtCodeEditor source;
        source.setCodePage(table);
        source.replaceDocument(bytes);
        source.selectAll();
        source.copy();
        QCOMPARE(QApplication::clipboard()->text(), characters);

        QtCodeEditor target;
        target.setCodePage(table);
        target.paste();
        QCOMPARE(target.documentText(), bytes);
    }

    void characterWithoutAByteIsAskedFor_data()
    {
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<std::string>("accepted");
        QTest::newRow("check mark, 1251") << CodePage::Windows1251 << QString("a✓b✓") << QString("✓") << std::string("a?b?");
        QTest::newRow("euro, 866") << CodePage::Dos866 << QString("€1") << QString("€") << std::string("?1");
        QTest::newRow("euro, 1251") << CodePage::Windows1251 << QString("€1") << QString() << std::string("\x88" "1");
        QTest::newRow("beyond 16 bits") << CodePage::Windows1251 << QString("x😀") << QString("😀") << std::string("x??");
    }

    // Nothing is dropped unasked: refused, nothing goes in; accepted, '?' stands in.
    void characterWithoutAByteIsAskedFor()
    {
        QFETCH(CodePage, page);
        QFETCH(QString, pasted);
        QFETCH(QString, lost);
        QFETCH(std::string, accepted);
        QtCodeEditor editor;
        editor.setCodePage(codePageTable(page));
        QStringList asked;
        bool answer = false;
        editor.confirmLossyInsert = [&](const QString& characters) {
            asked << characters;
            return answer;
        };
        QApplication::clipboard()->setText(pasted);
        editor.paste();
        if (!lost.isEmpty()) {
            QCOMPARE(asked, QStringList{lost});
            QVERIFY(editor.documentEmpty());
            answer = true;
            editor.paste();
        }
        QCOMPARE(editor.documentText(), accepted);
        QCOMPARE(asked.size(), lost.isEmpty() ? 0 : 2);
    }

    void searchAndCaseCommandsKnowTheLetters_data() { clipboardCarriesEveryByteAsItsCharacter_data(); }

    void searchAndCaseCommandsKnowTheLetters()
    {
        QFETCH(CodePage, page);
        QtCodeEditor editor;
        editor.setCodePage(codePageTable(page));
        editor.setTyping(page == CodePage::Dos866 ? Typing::Oem : Typing::Ansi);
        type(&editor, "x ПРИВЕТ Ёж");
        QVERIFY(component(editor).findFirst("привет ёЖ", false, false, false, false, true, 0, 0));
        QVERIFY(!component(editor).findFirst("привет ёЖ", false, true, false, false, true, 0, 0));

        editor.selectAll();
        component(editor).SendScintilla(QsciScintillaBase::SCI_LOWERCASE);
        QCOMPARE(onScreen(editor), QString("x привет ёж"));
        component(editor).SendScintilla(QsciScintillaBase::SCI_UPPERCASE);
        QCOMPARE(onScreen(editor), QString("X ПРИВЕТ ЁЖ"));
    }

    // A typed character without a byte in the input encoding is asked for like a pasted one.
    void typedCharacterWithoutAByteIsAskedFor_data()
    {
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<std::string>("accepted");
        QTest::newRow("euro, DOS") << Typing::Oem << QString("€") << QString("€") << std::string("?");
        QTest::newRow("euro, WIN") << Typing::Ansi << QString("€") << QString() << std::string("\x88");
        QTest::newRow("check mark, WIN") << Typing::Ansi << QString("✓") << QString("✓") << std::string("?");
        QTest::newRow("box drawing, DOS") << Typing::Oem << QString("═") << QString("═") << std::string("?");
    }

    void typedCharacterWithoutAByteIsAskedFor()
    {
        QFETCH(Typing, typing);
        QFETCH(QString, typed);
        QFETCH(QString, lost);
        QFETCH(std::string, accepted);
        QtCodeEditor editor;
        editor.setCodePage(codePageTable(typing == Typing::Oem ? CodePage::Dos866 : CodePage::Windows1251));
        editor.setTyping(typing);
        QStringList asked;
        bool answer = false;
        editor.confirmLossyInsert = [&](const QString& characters) {
            asked << characters;
            return answer;
        };
        type(&editor, typed);
        if (!lost.isEmpty()) {
            QCOMPARE(asked, QStringList{lost});
            QVERIFY(editor.documentEmpty());
            answer = true;
            type(&editor, typed);
        }
        QCOMPARE(editor.documentText(), accepted);
    }

    // A text that reads as UTF-8 is held as UTF-8: shown, typed into and drawn as such, with
    // its bytes as they were; the next text is read in its own form again.
    void utf8TextIsShownAndEditedAsUtf8()
    {
        const std::string utf8 = "; \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x9C\x93";
        QtCodeEditor editor;
        editor.setTyping(Typing::Oem);
        QSignalSpy formChanges(&editor, &QtCodeEditor::textFormChanged);
        editor.replaceDocument(utf8);
        QCOMPARE(editor.textForm(), TextForm::Utf8);
        QCOMPARE(formChanges.size(), 1);
        QCOMPARE(onScreen(editor), QString("; Привет ✓"));
        QCOMPARE(drawn(editor), drawnFromUtf8("; Привет ✓"));
        editor.setCursorPosition(0, int(utf8.size()));
        type(&editor, "Ёж");
        QInputMethodEvent composed;
        composed.setCommitString("😀");
        QApplication::sendEvent(&editor, &composed);
        QCOMPARE(editor.documentText(), utf8 + "\xD0\x81\xD0\xB6\xF0\x9F\x98\x80");

        editor.replaceDocument("; \xCF\xF0\xE8\xE2\xE5\xF2");
        QCOMPARE(editor.textForm(), TextForm::SingleByte);
        QCOMPARE(formChanges.size(), 2);
        QCOMPARE(onScreen(editor), QString("; Привет"));
        // The rare code page 1251 text that is valid UTF-8 ("ВЁ") is shown as UTF-8, bytes kept.
        editor.replaceDocument("\xC2\xA8");
        QCOMPARE(onScreen(editor), QString("¨"));
        QCOMPARE(editor.documentText(), std::string("\xC2\xA8"));
    }

    void hostileBytesAreKeptAndDrawn_data()
    {
        QTest::addColumn<std::string>("bytes");
        std::string every;
        for (int b = 0; b < 256; ++b)
            every += char(b);
        QTest::newRow("every byte value") << every + every;
        QTest::newRow("NUL bytes in UTF-8") << std::string("\0a\0\xD0\x90\0\r\n\0", 9);
        QTest::newRow("invalid UTF-8") << std::string("\xD0\x90 \xC0\xAF \xED\xA0\x80 \xF8\x80 \xD0");
        QTest::newRow("mixed line ends") << std::string("a\rb\nc\r\nd\n\re\r");
        const auto line = [](const std::string& piece) {
            std::string s;
            while (s.size() < (1u << 20))
                s += piece;
            return s;
        };
        QTest::newRow("1 MB line") << "db " + line("\xC0\xC1\xFF\x98, ") + "\r\nret";
        QTest::newRow("1 MB UTF-8 line") << "; " + line("\xD0\x90\xD0\x91 ");
    }

    // Held, drawn, scrolled to the end and typed at without a byte lost or changed.
    void hostileBytesAreKeptAndDrawn()
    {
        QFETCH(std::string, bytes);
        QtCodeEditor editor;
        editor.replaceDocument(bytes);
        drawn(editor);
        QCOMPARE(editor.documentText(), bytes);
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        type(&editor, "x");
        QCOMPARE(editor.documentText(), bytes + "x");
    }
};

QTEST_MAIN(TestEditorCodePage)
#include "tst_QtCodeEditorCodePage.moc"
