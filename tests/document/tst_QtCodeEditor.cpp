// The editor adapter with the real editor component, offscreen: selections made with the
// mouse in the stored shape, the caret column of the status bar, the marks that features put
// on it (the build's marks and the bookmarks as their clients), and where characters stand on
// a line.

#include "document/QtBookmarks.h"
#include "document/QtCodeEditor.h"
#include "platform/CodePage.h"
#include "support/ShownText.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtMessagesPanel.h"

// The editor's own test looks at the component it holds.
#include <Qsci/qsciscintilla.h>

#include <QTextLayout>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

using namespace vt;

Q_DECLARE_METATYPE(vt::SelectionShape)
Q_DECLARE_METATYPE(vt::TextForm)

// How a row's bytes are shown: through a code page, or as UTF-8.
enum class Shown { Cp1251, Cp866, Utf8 };
Q_DECLARE_METATYPE(Shown)

namespace {

long sci(QtCodeEditor& editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return editor.findChild<QsciScintilla*>()->SendScintilla(message, wParam, lParam);
}

long positionOf(QtCodeEditor& editor, int line, int column) { return editor.position(line, column); }

// The middle of the character at a position, in viewport coordinates.
QPoint pointOf(QtCodeEditor& editor, long position)
{
    const int x = int(sci(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(sci(editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position));
    return {x + 1, y + int(sci(editor, QsciScintillaBase::SCI_TEXTHEIGHT, 0)) / 2};
}

// Every style of the component in one font, as the highlighter gives its styles fonts.
void useFont(QtCodeEditor& editor, const char* family, int size)
{
    auto& component = *editor.findChild<QsciScintilla*>();
    component.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT, family);
    sci(editor, QsciScintillaBase::SCI_STYLESETSIZE, QsciScintillaBase::STYLE_DEFAULT, size);
    sci(editor, QsciScintillaBase::SCI_STYLECLEARALL);
}

// The x of a position on the first line, from the start of the text.
int xOf(QtCodeEditor& editor, long position)
{
    return int(sci(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position)
               - sci(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 0));
}

void mouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The completion list the component shows, as its entries. A list the component is done with
// waits to be deleted, empty.
QStringList shownCompletions()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* list = qobject_cast<QListWidget*>(w);
            list && list->inherits("QsciSciListBox") && list->isVisible() && list->count() > 0) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
            return entries;
        }
    return {};
}

} // namespace

class TestQtCodeEditor : public QObject {
    Q_OBJECT

private slots:
    void mouseDragKeepsTheStoredSelectionShape_data()
    {
        QTest::addColumn<SelectionShape>("shape");
        QTest::addColumn<bool>("rectangle");
        QTest::addColumn<int>("ranges");
        // Start and end of the main selection range, as (line, column).
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("stream") << SelectionShape::Stream << false << 1 << QPoint(0, 2) << QPoint(2, 5);
        QTest::newRow("whole lines") << SelectionShape::Lines << false << 1 << QPoint(0, 0) << QPoint(2, 8);
        // A rectangle is one range per line.
        QTest::newRow("columns") << SelectionShape::Columns << true << 3 << QPoint(0, 2) << QPoint(2, 5);
    }

    void mouseDragKeepsTheStoredSelectionShape()
    {
        QFETCH(SelectionShape, shape);
        QFETCH(bool, rectangle);
        QFETCH(int, ranges);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.replaceDocument("abcdefgh\r\nabcdefgh\r\nabcdefgh\r\nabcdefgh");
        editor.setSelectionShape(shape);

        // Press in line 1 at column 3, drag through line 2 to line 3 at column 6, release. The
        // component follows every other move of a drag, so each point is reached twice.
        QWidget* viewport = editor.viewport();
        mouse(viewport, QEvent::MouseButtonPress, pointOf(editor, positionOf(editor, 0, 2)), Qt::LeftButton);
        for (const QPoint lineColumn : {QPoint(1, 4), QPoint(1, 4), QPoint(2, 5), QPoint(2, 5)})
            mouse(viewport, QEvent::MouseMove, pointOf(editor, positionOf(editor, lineColumn.x(), lineColumn.y())),
                  Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, pointOf(editor, positionOf(editor, 2, 5)), Qt::NoButton);

        QCOMPARE(sci(editor, QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0, rectangle);
        QCOMPARE(int(sci(editor, QsciScintillaBase::SCI_GETSELECTIONS)), ranges);
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETSELECTIONSTART), positionOf(editor, from.x(), from.y()));
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETSELECTIONEND), positionOf(editor, to.x(), to.y()));
        // Caret moves after the drag are plain moves: they do not go on selecting.
        QTest::keyClick(&editor, Qt::Key_Down);
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETSELECTIONEMPTY), 1L);
        // A click only places the caret.
        const QPoint at = pointOf(editor, positionOf(editor, 1, 3));
        mouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETSELECTIONEMPTY), 1L);
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETCURRENTPOS), positionOf(editor, 1, 3));
    }

    // A loaded text has room behind it, so keys typed at its end never have the whole text
    // copied into a larger block (on 50 MB such a key took 60 ms). The load is no undo step.
    void keysTypedAfterALoadFitBesideTheText()
    {
        QtCodeEditor editor;
        std::string text;
        for (int i = 0; i < 20000; ++i)
            text += "    db 0x12,0x34\n";
        editor.replaceDocument(text);
        editor.setCursorPosition(editor.lineCount() - 1, 0);
        const char* const block = editor.documentView().data();
        QTest::keyClicks(&editor, "mov eax, 1 ; typed x");
        QCOMPARE(static_cast<const void*>(editor.documentView().data()), static_cast<const void*>(block));
        QCOMPARE(editor.documentText(), text + "mov eax, 1 ; typed x");
        for (int i = 0; i < 25; ++i)
            editor.undo();
        QCOMPARE(editor.documentText(), text);
        QVERIFY(!editor.documentModified());
    }

    void caretColumnFollowsTabsEditsAndTabWidth()
    {
        QtCodeEditor editor;
        editor.setTabWidth(8);
        editor.replaceDocument("\tab\r\nx");
        editor.setCursorPosition(0, 3);
        QCOMPARE(editor.caretColumn(), 11);
        editor.setTabWidth(4);
        QCOMPARE(editor.caretColumn(), 7);
        // A tab in place of a letter before the caret, which does not move.
        sci(editor, QsciScintillaBase::SCI_SETTARGETRANGE, 1, 2);
        editor.findChild<QsciScintilla*>()->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, 1UL, "\t");
        QCOMPARE(editor.caretLine(), 1);
        QCOMPARE(editor.caretColumn(), 10);
        // Past the end of the line.
        sci(editor, QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, 3);
        QCOMPARE(editor.caretColumn(), 13);
        editor.setCursorPosition(1, 1);
        QCOMPARE(editor.caretColumn(), 2);
    }

    // The status column after each key along a UTF-8 line of two-byte letters, a tab and a
    // byte that is not UTF-8, back again, after an edit before the caret that leaves it in
    // place, and with another tab width: the component keeps the column it counted last.
    void caretColumnFollowsKeysAlongAUtf8Line()
    {
        QtCodeEditor editor;
        editor.setTabWidth(4);
        // ж a tab б, a lone 0xFF, в
        editor.replaceDocument("\xD0\xB6" "a\t\xD0\xB1\xFF\xD0\xB2", TextForm::Utf8);
        editor.setCursorPosition(0, 0);
        const QList<int> columns{1, 2, 3, 5, 6, 7, 8};
        for (qsizetype i = 1; i < columns.size(); ++i) {
            QTest::keyClick(&editor, Qt::Key_Right);
            QCOMPARE(editor.caretColumn(), columns[i]);
        }
        for (qsizetype i = columns.size() - 2; i >= 0; --i) {
            QTest::keyClick(&editor, Qt::Key_Left);
            QCOMPARE(editor.caretColumn(), columns[i]);
        }
        QTest::keyClick(&editor, Qt::Key_End);
        QCOMPARE(editor.caretColumn(), 8);
        // The letter a becomes a second tab; the caret stays at the end of the line.
        const long end = sci(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
        sci(editor, QsciScintillaBase::SCI_SETTARGETRANGE, 2, 3);
        editor.findChild<QsciScintilla*>()->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, 1UL, "\t");
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETCURRENTPOS), end);
        QCOMPARE(editor.caretColumn(), 12);
        editor.setTabWidth(8);
        QCOMPARE(editor.caretColumn(), 20);
        QTest::keyClick(&editor, Qt::Key_Left);
        QCOMPARE(editor.caretColumn(), 19);
    }

    // The column at the end of lines whose stretches between tabs are longer than the
    // component reads at once (eight bytes), and one place back from there.
    void caretColumnAtTheEndOfLongStretches_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextForm>("form");
        QTest::addColumn<int>("column");
        const QByteArray ascii("abcdefgh\tijklmnop");
        QTest::newRow("UTF-8") << QByteArray(ascii + QString(10, QChar(0x0416)).toUtf8() + "\tq") << TextForm::Utf8 << 34;
        QTest::newRow("code page 1251") << QByteArray(ascii + QByteArray(10, '\xC6') + "\tq") << TextForm::SingleByte << 34;
        QTest::newRow("2,000 letters, UTF-8") << QString(2000, QChar(0x0416)).toUtf8() << TextForm::Utf8 << 2001;
    }
    void caretColumnAtTheEndOfLongStretches()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextForm, form);
        QFETCH(int, column);
        QtCodeEditor editor;
        editor.setTabWidth(4);
        editor.replaceDocument(bytes.toStdString(), form);
        editor.setCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_End);
        QCOMPARE(editor.caretColumn(), column);
        QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(bytes.size())), long(column - 1));
        QTest::keyClick(&editor, Qt::Key_Left);
        QCOMPARE(editor.caretColumn(), column - 1);
    }

    // Each character stands where Qt's own text layout puts it, in a fixed-pitch font as in a
    // proportional one, on a short line and on long ones that the component measures in
    // pieces; and a click at a character's place puts the caret before it.
    void charactersStandWhereQtLaysThemOut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("family");
        // Clicks are checked where the places run left to right.
        QTest::addColumn<bool>("clicks");
        const char* mono = "Liberation Mono";
        QByteArray token;
        while (token.size() < 6000)
            token += "blob_0123456789abcdefghijklmnopqrstuvwxyz";
        // "Привет, мир! Ёё" in code page 1251, and "Окно ╔═╗ ░▒" in code page 866.
        const QByteArray cp1251("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xA8\xB8");
        const QByteArray cp866("\x8E\xAA\xAD\xAE \xC9\xCD\xBB \xB0\xB1");
        const QByteArray cyrillic = QString("Длинная_строка_без_пробелов;").toUtf8();
        QTest::newRow("ASCII") << QByteArray("mov eax, [ebx+4*ecx] ; add_0x12 'text'") << Shown::Cp1251 << mono << true;
        QTest::newRow("one token of 6,000 bytes") << token << Shown::Cp1251 << mono << true;
        QTest::newRow("Cyrillic, code page 1251") << cp1251 << Shown::Cp1251 << mono << true;
        QTest::newRow("Cyrillic, 2,000 bytes of code page 1251") << cp1251.repeated(130) << Shown::Cp1251 << mono << true;
        QTest::newRow("Cyrillic and box drawing, code page 866") << cp866.repeated(150) << Shown::Cp866 << mono << true;
        QTest::newRow("Cyrillic, UTF-8") << cyrillic.repeated(60) << Shown::Utf8 << mono << true;
        QTest::newRow("ideographs and kana beside Cyrillic, UTF-8")
            << QString("漢字 и かな; 使用eax寄存器").toUtf8() << Shown::Utf8 << mono << true;
        QTest::newRow("signs that the font lacks, UTF-8") << QString("x ✓ → ∑ ★ ♫ x").toUtf8() << Shown::Utf8 << mono << true;
        QTest::newRow("accents, a combining mark, Greek, UTF-8")
            << QString("é e\u0301 ω λ x").toUtf8() << Shown::Utf8 << mono << true;
        QTest::newRow("a Hebrew word, drawn right to left, UTF-8")
            << QString("mov שלום x").toUtf8() << Shown::Utf8 << mono << false;
        QTest::newRow("a proportional font") << QByteArray("mov eax, [ebx+4*ecx] ; AV Wi") << Shown::Cp1251 << "DejaVu Sans" << true;
    }
    void charactersStandWhereQtLaysThemOut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Shown, shown);
        QFETCH(QString, family);
        QFETCH(bool, clicks);
        QtCodeEditor editor;
        editor.resize(600, 200);
        editor.show();
        if (shown == Shown::Cp866)
            editor.setCodePage(codePageTable(CodePage::Dos866));
        editor.replaceDocument(bytes.toStdString(), shown == Shown::Utf8 ? TextForm::Utf8 : TextForm::SingleByte);
        useFont(editor, family.toUtf8().constData(), 11);

        // The text as Qt has it, and the UTF-16 place of each byte position.
        QString text;
        QList<int> unitAt(bytes.size() + 1, -1);
        if (shown == Shown::Utf8) {
            for (qsizetype at = 0; at < bytes.size();) {
                unitAt[at] = int(text.size());
                const auto lead = static_cast<unsigned char>(bytes[at]);
                const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                text += QString::fromUtf8(bytes.mid(at, length));
                at += length;
            }
        } else {
            const CodePageTable& table = codePageTable(shown == Shown::Cp866 ? CodePage::Dos866 : CodePage::Windows1251);
            for (qsizetype at = 0; at < bytes.size(); ++at) {
                unitAt[at] = int(text.size());
                text += QChar(char16_t(table[static_cast<unsigned char>(bytes[at])]));
            }
        }
        unitAt[bytes.size()] = int(text.size());
        QFont font(family);
        font.setPointSizeF(11);
        QTextLayout layout(text, font, editor.viewport());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();

        QWidget* viewport = editor.viewport();
        const int y = int(sci(editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 0)) + 2;
        const int x0 = int(sci(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 0));
        for (qsizetype at = 0; at <= bytes.size(); ++at) {
            if (unitAt[at] < 0)
                continue;
            const int expected = int(float(line.cursorToX(unitAt[at])));
            const int x = xOf(editor, long(at));
            if (x != expected)
                QFAIL(qPrintable(QString("byte %1: x %2, Qt's layout %3").arg(at).arg(x).arg(expected)));
            // Where a click lands: on this place (or one of the same x, beside a mark).
            if (clicks && x0 + x + 1 < viewport->width()) {
                const long clicked = sci(editor, QsciScintillaBase::SCI_POSITIONFROMPOINT, x0 + x + 1, y);
                QCOMPARE(xOf(editor, clicked), x);
            }
        }
    }

    // Control characters are drawn as blobs of their names, each as wide on a line of its own
    // as after another one: two of them take the same room in either order.
    void controlCharacterBlobsKeepTheirWidthsInARun()
    {
        QtCodeEditor editor;
        editor.show();
        const std::string controls("\x00\x1f\x01\x1b\x7f", 5);
        // Lines of one control character and of every two different ones.
        std::string text = "\n";
        for (const char a : controls) {
            text += std::string(1, a) + "\n";
            for (const char b : controls)
                if (b != a)
                    text += std::string{a, b, '\n'};
        }
        editor.replaceDocument(text);
        // The x after the first and after the second character of a line.
        const auto after = [&](const std::string& line, int characters) {
            const long start = long(text.find("\n" + line + "\n") + 1);
            return sci(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, start + characters)
                   - sci(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, start);
        };
        // NUL and US are drawn with names of different lengths.
        QVERIFY(after(std::string(1, '\0'), 1) != after("\x1f", 1));
        for (const char a : controls)
            for (const char b : controls)
                if (a != b) {
                    QCOMPARE(after({a, b}, 1), after({a}, 1));
                    QCOMPARE(after({a, b}, 2), after({b, a}, 2));
                }
    }

    // Tab, Backspace and leaving a line apply the editing rules, each as one undo step.
    void editingRulesAreAppliedAtTheCaret()
    {
        QtCodeEditor editor;
        editor.setTabWidth(4);
        editor.replaceDocument("\tmov  eax\r\n\t\tx  \r\n");
        editor.setCursorPosition(1, 1);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QCOMPARE(editor.documentText(), std::string("\tmov  eax\r\n\tx  \r\n"));
        QCOMPARE(editor.caretColumn(), 5);
        editor.undo();
        QCOMPARE(editor.documentText(), std::string("\tmov  eax\r\n\t\tx  \r\n"));
        // Past the indentation Backspace deletes one character.
        editor.setCursorPosition(1, 3);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QCOMPARE(editor.documentText(), std::string("\tmov  eax\r\n\t\t  \r\n"));
        // The edited line loses its trailing blanks once the caret leaves it.
        QTest::keyClick(&editor, Qt::Key_Up);
        QCOMPARE(editor.documentText(), std::string("\tmov  eax\r\n\r\n"));
        // Tab goes under "mov", then under "eax" (column 10): tabs as far as they reach, then a blank.
        editor.setCursorPosition(1, 0);
        QTest::keyClick(&editor, Qt::Key_Tab);
        QCOMPARE(editor.caretColumn(), 5);
        QTest::keyClick(&editor, Qt::Key_Tab);
        QCOMPARE(editor.documentText(), std::string("\tmov  eax\r\n\t\t \r\n"));
        QCOMPARE(editor.caretColumn(), 10);

        // Each caret of an empty rectangle in the indentation goes back a level, keeping the
        // blanks before it as they are; the rectangle stays, at the new end of the indentation.
        for (const auto& [before, after] : {std::pair<std::string, std::string>{"        a\r\n        b", "    a\r\n    b"},
                                            {"\t\ta\r\n\t\tb", "\ta\r\n\tb"}}) {
            editor.replaceDocument(before);
            const int end = int(before.find('a'));
            sci(editor, QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(positionOf(editor, 0, end)));
            sci(editor, QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(positionOf(editor, 1, end)));
            QTest::keyClick(&editor, Qt::Key_Backspace);
            QCOMPARE(QByteArray::fromStdString(editor.documentText()), QByteArray::fromStdString(after));
            QVERIFY(sci(editor, QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
            QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETRECTANGULARSELECTIONANCHOR), positionOf(editor, 0, int(after.find('a'))));
            QCOMPARE(sci(editor, QsciScintillaBase::SCI_GETRECTANGULARSELECTIONCARET), positionOf(editor, 1, int(after.find('a'))));
        }
    }

    // Undo gives back blanks at the end of a line, and leaving the line keeps them: the trim
    // is for lines the user typed in, not for what Undo or Redo put back.
    void undoKeepsTheTrailingBlanksItGivesBack()
    {
        QtCodeEditor editor;
        editor.replaceDocument("mov   \r\nret");
        editor.setCursorPosition(0, 3);
        QTest::keyClick(&editor, Qt::Key_X);
        QTest::keyClick(&editor, Qt::Key_Down);
        QCOMPARE(QByteArray::fromStdString(editor.documentText()), QByteArray("movx\r\nret"));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Down);
        QCOMPARE(QByteArray::fromStdString(editor.documentText()), QByteArray("movx   \r\nret"));
        editor.undo();
        QTest::keyClick(&editor, Qt::Key_Up);
        QCOMPARE(QByteArray::fromStdString(editor.documentText()), QByteArray("mov   \r\nret"));
    }

    // Enter: the new line starts with the line above's indentation byte for byte, whatever
    // the tab width; Enter and its indentation are one undo step.
    void enterKeepsTheIndentationAsItStands_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");    // the caret, from 0; column -1 is the end of the line
        QTest::addColumn<int>("column");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("spaces stay spaces") << QByteArray("        mov eax, 1") << 0 << -1 << QByteArray("nop")
                                            << QByteArray("        mov eax, 1\r\n        nop");
        QTest::newRow("tabs stay tabs") << QByteArray("\t\tmov") << 0 << -1 << QByteArray("nop")
                                        << QByteArray("\t\tmov\r\n\t\tnop");
        QTest::newRow("mixed blanks in their order") << QByteArray(" \t  mov") << 0 << -1 << QByteArray("nop")
                                                     << QByteArray(" \t  mov\r\n \t  nop");
        QTest::newRow("in the text: the rest takes the indentation")
            << QByteArray("    mov  eax") << 0 << 7 << QByteArray("") << QByteArray("    mov\r\n    eax");
        QTest::newRow("at the start of a line: the line moves down as it is")
            << QByteArray("x\r\n  \tmov") << 1 << 0 << QByteArray("") << QByteArray("x\r\n\r\n  \tmov");
        QTest::newRow("on an empty line: the indentation above it")
            << QByteArray("  \tmov\r\n") << 1 << 0 << QByteArray("nop") << QByteArray("  \tmov\r\n\r\n  \tnop");
        QTest::newRow("on a line of blanks: they go down, none stay behind")
            << QByteArray("    ") << 0 << -1 << QByteArray("nop") << QByteArray("\r\n    nop");
    }

    void enterKeepsTheIndentationAsItStands()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, result);
        QtCodeEditor editor;
        editor.setTabWidth(3);
        editor.setLineBreak(LineEnds::CrLf);
        editor.replaceDocument(text.toStdString());
        editor.setCursorPosition(line, column < 0 ? 0 : column);
        if (column < 0)
            QTest::keyClick(&editor, Qt::Key_End);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QString::fromLatin1(typed));
        QCOMPARE(QByteArray::fromStdString(editor.documentText()), result);
        for (qsizetype i = 0; i < typed.size(); ++i)
            editor.undo();
        editor.undo();
        QCOMPARE(QByteArray::fromStdString(editor.documentText()), text);
    }

    // A jump to another line keeps the caret's column, also past the end of the line.
    void jumpsKeepTheColumnPastTheEndOfALine()
    {
        QtCodeEditor editor;
        editor.setTabWidth(4);
        std::string text;
        for (int i = 1; i <= 20; ++i)
            text += i == 5 ? "\tshort\r\n" : i == 12 ? "twelve\r\n" : i == 14 ? std::string(40, 'x') + "\r\n" : "line 15 chars..\r\n";
        editor.replaceDocument(text);
        // Column 21 on a line of 15 characters: End, then five more to the right.
        editor.setCursorPosition(0, 0);
        QTest::keyClick(&editor, Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&editor, Qt::Key_Right);
        QCOMPARE(editor.caretColumn(), 21);
        for (const int target : {12, 14, 5, 1}) {
            editor.gotoLineKeepColumn(target);
            QCOMPARE(editor.caretLine(), target);
            QCOMPARE(editor.caretColumn(), 21);
        }
        // Typing there fills the gap with blanks up to the caret.
        editor.gotoLineKeepColumn(12);
        QTest::keyClick(&editor, Qt::Key_Semicolon);
        QCOMPARE(editor.lineText(11), QString("twelve") + QString(14, ' ') + ";\r\n");
    }

    void markKindsOnOneLineComeAndGoApartAndTheMarginReportsClicks()
    {
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.defineMark(MarkKind::Breakpoint, QPixmap(14, 14));
        editor.defineMark(MarkKind::Bookmark4, QPixmap(14, 14));
        editor.replaceDocument("a\nb\nc\nd\n");
        const int bookmark = editor.addMark(MarkKind::Bookmark4, 2);
        editor.addMark(MarkKind::Breakpoint, 4);
        editor.addMark(MarkKind::Breakpoint, 2);
        QCOMPARE(editor.addMark(MarkKind::Breakpoint, 6), -1);
        QCOMPARE(editor.nextMark(MarkKind::Breakpoint, 1), 2);
        QCOMPARE(editor.nextMark(MarkKind::Breakpoint, 3), 4);
        QCOMPARE(editor.nextMark(MarkKind::Breakpoint, 5), 0);
        editor.removeMark(MarkKind::Breakpoint, 2);
        QVERIFY(!editor.hasMark(MarkKind::Breakpoint, 2));
        QVERIFY(editor.hasMark(MarkKind::Bookmark4, 2));
        QCOMPARE(editor.markLine(bookmark), 2);
        editor.clearMarks(MarkKind::Bookmark4);
        QCOMPARE(editor.markLine(bookmark), 0);
        QCOMPARE(editor.nextMark(MarkKind::Breakpoint, 1), 4);

        QSignalSpy clicks(&editor, &QtCodeEditor::markMarginClicked);
        const QPoint onLine3(editor.lineNumberWidth() + 4, pointOf(editor, editor.position(2, 0)).y());
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, onLine3);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.front().front().toInt(), 3);
        // A click in the line numbers is none.
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, onLine3.y()));
        QCOMPARE(clicks.size(), 1);
    }

    void theFirstToolTipSourceWithATextIsShownAndOneWhoseOwnerWentIsNotAsked()
    {
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.replaceDocument("one\ntwo\n");
        auto gone = std::make_unique<QObject>();
        bool goneAsked = false;
        editor.addToolTipSource(*gone, [&](const QtCodeEditor::ViewPlace&) {
            goneAsked = true;
            return QString("from a source that went");
        });
        gone.reset();
        QObject owner;
        editor.addToolTipSource(owner, [](const QtCodeEditor::ViewPlace& place) {
            return place.line == 2 && !place.inMargin ? QString("<b>line 2</b>") : QString();
        });
        editor.addToolTipSource(owner, [](const QtCodeEditor::ViewPlace& place) {
            return QString("second, line %1").arg(place.line);
        });
        const auto hover = [&](const QPoint& at) {
            QHelpEvent event(QEvent::ToolTip, at, editor.viewport()->mapToGlobal(at));
            QApplication::sendEvent(editor.viewport(), &event);
            return test::ShownToolTip();
        };
        const QPoint onTwo = pointOf(editor, editor.position(1, 1));
        QCOMPARE(hover(onTwo), QString("<b>line 2</b>"));
        QCOMPARE(hover(QPoint(2, onTwo.y())), QString("second, line 2"));
        QCOMPARE(hover(pointOf(editor, editor.position(0, 1))), QString("second, line 1"));
        QVERIFY(!goneAsked);
        QToolTip::hideText();
    }

    void messageMarksFollowEditsAndLeaveTextModifiedFlagAndUndoAlone()
    {
        QtCodeEditor editor;
        QWidget window;
        QtMessagesPanel messages(&window, {});
        QtBuildMarks marks(editor, messages);
        editor.replaceDocument("a\nb\n  movx eax, 1\nd\n");
        const int error = marks.add(3, false, "[Asm] x.asm(3) : error: parser");
        const int warning = marks.add(4, true, "[Asm] x.asm(4) : warning: w");
        QCOMPARE(marks.add(9, false, "beyond the text"), -1);
        QCOMPARE(marks.line(error), 3);
        QVERIFY(marks.isWarning(warning) && !marks.isWarning(error));
        QVERIFY(!editor.documentModified());
        QCOMPARE(marks.tip(2), QString("[Asm] x.asm(3) : error: parser"));
        QCOMPARE(marks.tip(0), QString());
        // The squiggle lies under the text of the line, from its first letter.
        const long start = editor.position(2, 2);
        QVERIFY(sci(editor, QsciScintillaBase::SCI_INDICATORVALUEAT, 21, start));
        QVERIFY(!sci(editor, QsciScintillaBase::SCI_INDICATORVALUEAT, 21, start - 1));
        // Undo finds nothing to take back: marks are no edits.
        editor.undo();
        QCOMPARE(editor.documentText(), std::string("a\nb\n  movx eax, 1\nd\n"));

        // Two lines typed above move the marks down with their lines.
        editor.setCursorPosition(0, 0);
        editor.insert("new\nnew\n");
        QCOMPARE(marks.line(error), 5);
        QCOMPARE(marks.line(warning), 6);
        QCOMPARE(marks.tip(4), QString("[Asm] x.asm(3) : error: parser"));
        // Taking the edit back leaves the marks on their lines.
        editor.undo();
        QCOMPARE(marks.line(error), 3);

        // A new text (New, Open) takes them all away.
        editor.replaceDocument("other\n");
        QCOMPARE(marks.count(), 0);
        QCOMPARE(marks.line(error), 0);
        QCOMPARE(marks.tip(0), QString());
    }

    void messageMarkTooltipOverTheMarginAndTheSquiggle()
    {
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QWidget window;
        QtMessagesPanel messages(&window, {});
        QtBuildMarks marks(editor, messages);
        editor.replaceDocument("one\n  movx eax, 1\nthree\n");
        marks.add(2, false, "error here");
        const auto tipAt = [&](const QPoint& at) { return marks.tipAt(editor.placeAt(at)); };
        const QPoint onText = pointOf(editor, editor.position(1, 3));
        QCOMPARE(tipAt(onText), QString("error here"));
        QCOMPARE(tipAt(QPoint(editor.lineNumberWidth() + 4, onText.y())), QString("error here"));
        QCOMPARE(tipAt(pointOf(editor, editor.position(0, 1))), QString());
        QCOMPARE(tipAt(pointOf(editor, editor.position(2, 1))), QString());
    }

    void jumpsCentreALineOutOfViewAndLeaveOneInView()
    {
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        std::string text;
        for (int i = 1; i <= 1000; ++i)
            text += "line " + std::to_string(i) + "\n";
        editor.replaceDocument(text);
        const int onScreen = int(sci(editor, QsciScintillaBase::SCI_LINESONSCREEN));
        QVERIFY(onScreen > 4);
        auto middle = [&] { return editor.caretLine() - 1 - editor.firstVisibleLine(); };

        editor.gotoLine(500);
        QCOMPARE(middle(), onScreen / 2 - 1);
        // A line in view stays where it is.
        const int top = editor.firstVisibleLine();
        editor.gotoLineKeepColumn(top + 2);
        QCOMPARE(editor.firstVisibleLine(), top);
        // The line just below the last whole one is out of view too.
        editor.gotoLine(top + onScreen + 1);
        QCOMPARE(middle(), onScreen / 2 - 1);
        // A bookmark far up.
        QtBookmarks bookmarks(editor);
        editor.setCursorPosition(99, 0);
        bookmarks.set(1);
        editor.gotoLine(900);
        QVERIFY(bookmarks.go(1));
        QCOMPARE(editor.firstVisibleLine(), 100 - onScreen / 2);
        QCOMPARE(middle(), onScreen / 2 - 1);
    }

    // The completion list: the words in their order, the first selected. Enter or Tab takes the
    // selected word in place of the bytes typed, in one undo step, and says which; Up and Down
    // move in the list; Esc closes it and any other key closes it and then acts as always. A
    // modifier on its way to a letter leaves it open.
    void theCompletionListTakesWithEnterOrTabAndClosesOnOtherKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<bool>("open");   // still shown after the keys
        QTest::addColumn<QString>("taken");
        using L = QList<int>;
        QTest::newRow("Enter") << L{Qt::Key_Return} << QByteArray("x\r\n  movzx") << false << "movzx";
        QTest::newRow("keypad Enter") << L{Qt::Key_Enter} << QByteArray("x\r\n  movzx") << false << "movzx";
        QTest::newRow("Tab") << L{Qt::Key_Tab} << QByteArray("x\r\n  movzx") << false << "movzx";
        QTest::newRow("Down, Enter") << L{Qt::Key_Down, Qt::Key_Return} << QByteArray("x\r\n  mov") << false << "mov";
        QTest::newRow("Down, Down, Up, Tab") << L{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}
                                             << QByteArray("x\r\n  mov") << false << "mov";
        QTest::newRow("Esc") << L{Qt::Key_Escape} << QByteArray("x\r\n  mo") << false << "";
        QTest::newRow("Esc, then Enter breaks the line") << L{Qt::Key_Escape, Qt::Key_Return}
                                                         << QByteArray("x\r\n  mo\r\n  ") << false << "";
        QTest::newRow("a letter") << L{Qt::Key_V} << QByteArray("x\r\n  mov") << false << "";
        QTest::newRow("a blank") << L{Qt::Key_Space} << QByteArray("x\r\n  mo ") << false << "";
        QTest::newRow("Backspace") << L{Qt::Key_Backspace} << QByteArray("x\r\n  m") << false << "";
        QTest::newRow("Left, then a letter") << L{Qt::Key_Left, Qt::Key_A} << QByteArray("x\r\n  mao") << false << "";
        QTest::newRow("Home") << L{Qt::Key_Home, Qt::Key_A} << QByteArray("x\r\n  amo") << false << "";
        QTest::newRow("Shift alone") << L{Qt::Key_Shift} << QByteArray("x\r\n  mo") << true << "";
    }
    void theCompletionListTakesWithEnterOrTabAndClosesOnOtherKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QByteArray, result);
        QFETCH(bool, open);
        QFETCH(QString, taken);
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setLineBreak(LineEnds::CrLf);
        editor.replaceDocument("x\r\n  ");
        editor.setCursorPosition(1, 2);
        QTest::keyClicks(&editor, "mo");
        QSignalSpy takenSpy(&editor, &QtCodeEditor::completionTaken);
        editor.showCompletions(2, {"movzx", "mov", "movsb"});
        QVERIFY(editor.completionsShown());
        QCOMPARE(shownCompletions(), QStringList({"movzx", "mov", "movsb"}));
        for (int key : keys)
            QTest::keyClick(&editor, Qt::Key(key));
        QCOMPARE(QByteArray::fromStdString(editor.documentText()), result);
        QCOMPARE(editor.completionsShown(), open);
        QCOMPARE(takenSpy.count(), taken.isEmpty() ? 0 : 1);
        if (!taken.isEmpty()) {
            QCOMPARE(takenSpy.at(0).at(0).toString(), taken);
            QCOMPARE(editor.caretColumn(), 3 + int(taken.size()));
            // One undo step takes the word back and leaves the letters typed.
            editor.undo();
            QCOMPARE(QByteArray::fromStdString(editor.documentText()), QByteArray("x\r\n  mo"));
        }
    }

    // The list comes only where the word can be taken: one caret, nothing selected, a text that
    // takes edits, the typed bytes on the caret's line. A single-byte text lists only plain ASCII
    // words (its list would show other bytes as Latin-1); a UTF-8 text lists them all.
    void theCompletionListComesOnlyWhereAWordCanBeTaken()
    {
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.replaceDocument("ab\ncd");
        editor.setCursorPosition(1, 2);
        editor.showCompletions(3, {"cdx"});  // more bytes than the line has before the caret
        QVERIFY(!editor.completionsShown());
        editor.setSelection(1, 0, 1, 2);
        editor.showCompletions(2, {"cdx"});
        QVERIFY(!editor.completionsShown());
        editor.setCursorPosition(1, 2);
        editor.setReadOnly(true);
        editor.showCompletions(2, {"cdx"});
        QVERIFY(!editor.completionsShown());
        editor.setReadOnly(false);
        editor.showCompletions(2, {"cd\xe9", "cdx", ""});
        QCOMPARE(shownCompletions(), QStringList({"cdx"}));
        // Going read-only, or a new text, closes it.
        editor.setReadOnly(true);
        QVERIFY(!editor.completionsShown());
        editor.setReadOnly(false);
        editor.showCompletions(2, {"cdx"});
        editor.replaceDocument("\xd0\xb6\xd0\xb0\n", TextForm::Utf8);
        QVERIFY(!editor.completionsShown());
        editor.setCursorPosition(0, 2);  // after two characters, four bytes
        editor.showCompletions(4, {"\xd0\xb6\xd0\xb0\xd0\xbb", "\xd0\xb6\xd0\xb0x"});
        QCOMPARE(shownCompletions(), QStringList({QString::fromUtf8("\xd0\xb6\xd0\xb0\xd0\xbb"), QString::fromUtf8("\xd0\xb6\xd0\xb0x")}));
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(editor.documentText(), std::string("\xd0\xb6\xd0\xb0\xd0\xbb\n"));
    }

    // A typed character is reported after it is in the text; Enter, Tab, Backspace, a paste and
    // Ctrl+Space are not. Ctrl+Space asks for the list and types nothing.
    void typedCharactersAndCtrlSpaceAreReported()
    {
        QtCodeEditor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QSignalSpy typed(&editor, &QtCodeEditor::typed);
        QSignalSpy asked(&editor, &QtCodeEditor::completionAsked);
        std::vector<std::string> seen;
        connect(&editor, &QtCodeEditor::typed, [&] { seen.emplace_back(editor.lineToCaret()); });
        QTest::keyClicks(&editor, "ab");
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClick(&editor, Qt::Key_Tab);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Left);
        QTest::keyClick(&editor, Qt::Key_Up);
        QCOMPARE(typed.count(), 2);
        QCOMPARE(seen, (std::vector<std::string>{"a", "ab"}));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(editor.documentText(), std::string("ab\n"));
        editor.setCursorPosition(0, 1);
        QCOMPARE(editor.lineToCaret(), std::string_view("a"));
        QCOMPARE(editor.byteAfterCaret(), 'b');
        editor.setCursorPosition(1, 0);
        QCOMPARE(editor.lineToCaret(), std::string_view());
        QCOMPARE(editor.byteAfterCaret(), '\0');
    }

    // A blink repaints the caret's own line and no other: painting the next line as well
    // would push the caret line's layout out of the component's cache, and a long line would
    // be laid out again at every blink of an idle editor.
    void aCaretBlinkPaintsOnlyTheCaretsLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        const QByteArray long_(5000, 'a');
        QTest::newRow("end of a line, LF") << QByteArray(long_ + "\nsecond\nthird\n") << 0 << 5000;
        QTest::newRow("end of a line, CR LF") << QByteArray(long_ + "\r\nsecond\r\nthird\r\n") << 0 << 5000;
        QTest::newRow("end of a middle line") << QByteArray("first\nsecond\nthird\n") << 1 << 6;
        QTest::newRow("inside a line") << QByteArray("first\nsecond\nthird\n") << 1 << 2;
    }
    void aCaretBlinkPaintsOnlyTheCaretsLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QtCodeEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.replaceDocument(text.toStdString());
        editor.setCursorPosition(line, column);
        editor.setFocus();
        QWidget* viewport = editor.findChild<QsciScintilla*>()->viewport();
        struct Paints : QObject {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } paints;
        QTest::qWait(50);
        viewport->installEventFilter(&paints);
        // The caret shown again (as at each blink and key): the component repaints its place.
        sci(editor, QsciScintillaBase::SCI_SETCARETPERIOD, 500);
        QTRY_VERIFY(!paints.painted.isEmpty());
        viewport->removeEventFilter(&paints);
        const int height = int(sci(editor, QsciScintillaBase::SCI_TEXTHEIGHT, 0));
        const int top = int(sci(editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, positionOf(editor, line, 0)));
        QVERIFY2(paints.painted.boundingRect().top() >= top && paints.painted.boundingRect().bottom() < top + height,
                 qPrintable(QString("painted %1..%2, the line is %3..%4")
                                .arg(paints.painted.boundingRect().top())
                                .arg(paints.painted.boundingRect().bottom())
                                .arg(top)
                                .arg(top + height - 1)));
    }
};

QTEST_MAIN(TestQtCodeEditor)
#include "tst_QtCodeEditor.moc"
