// The editor shows, takes and hands out its bytes through the code page it is given: what is
// drawn, typed, copied, pasted and searched, offscreen.

#include "document/QtCodeEditor.h"
#include "platform/CodePage.h"

// The editor's own test looks at the component it holds.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QtTest>

using namespace vt;

Q_DECLARE_METATYPE(vt::CodePage)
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

    void typedLettersBecomeTheirBytes_data()
    {
        QTest::addColumn<CodePage>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("1251") << CodePage::Windows1251 << QString("Ая Ё") << std::string("\xC0\xFF \xA8");
        QTest::newRow("866") << CodePage::Dos866 << QString("Ая Ё") << std::string("\x80\xEF \xF0");
    }

    // From the keyboard and from an input method alike.
    void typedLettersBecomeTheirBytes()
    {
        QFETCH(CodePage, page);
        QFETCH(QString, typed);
        QFETCH(std::string, bytes);
        QtCodeEditor editor;
        editor.setCodePage(codePageTable(page));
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
        type(&editor, "x ПРИВЕТ Ёж");
        QVERIFY(component(editor).findFirst("привет ёЖ", false, false, false, false, true, 0, 0));
        QVERIFY(!component(editor).findFirst("привет ёЖ", false, true, false, false, true, 0, 0));

        editor.selectAll();
        component(editor).SendScintilla(QsciScintillaBase::SCI_LOWERCASE);
        QCOMPARE(onScreen(editor), QString("x привет ёж"));
        component(editor).SendScintilla(QsciScintillaBase::SCI_UPPERCASE);
        QCOMPARE(onScreen(editor), QString("X ПРИВЕТ ЁЖ"));
    }
};

QTEST_MAIN(TestEditorCodePage)
#include "tst_QtCodeEditorCodePage.moc"
