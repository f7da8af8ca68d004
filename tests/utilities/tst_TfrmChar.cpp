// The char table: the grid, the insert modes and the separator, the text limit, Buffer and
// Code (the clipboard keeps what it holds), and the stored font and size.

#include "utilities/TfrmChar.h"

#include "utilities/QtCharGrid.h"

#include "platform/MemoryRegistry.h"
#include "settings/FailingRegistry.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace vt;
using vt::test::child;

// Drives the char table window through its child widgets, found by object name, and checks what
// reaches the text field, the clipboard, the insert callback, the stored settings and the
// prompter. Each test builds its own window with open(), which wires the callbacks to the
// fixture's members, so a test reads afterwards what the window asked for. A setting has to be
// written to the store before open(), because the window is expected to show it from the start.
// The tests share one registry, and init() empties it before each of them, so no font or size
// carries over.
class TestTfrmChar : public QObject {
    Q_OBJECT

    MemoryRegistry registry;
    // Built from the registry above, so the registry has to stay declared first: members are
    // initialised in the order of their declaration.
    SettingsStore store{registry};
    test::ScriptedPrompter prompter;
    QStringList inserted;
    // The insert callback returns this: true lets Code close the window, false stands for an
    // editor that refused the text.
    bool acceptInsert = true;
    std::vector<int> helps;  // the help contexts F1 asked for

    // Takes the settings as a parameter so that a test can pass a store that fails. The second
    // DialogServices member, the caption applier, stays empty, so the window keeps the design
    // texts the tests compare with.
    std::unique_ptr<TfrmChar> open(SettingsStore& settings, CodePageGlyphs glyphs = codePageTable(CodePage::Windows1251))
    {
        CharTableContext context{settings, prompter, glyphs,
                                 [this](const QString& text) {
                                     // The text is recorded before the answer is given, so a
                                     // refused insert is listed in `inserted` as well.
                                     inserted << text;
                                     return acceptInsert;
                                 }};
        auto w = std::make_unique<TfrmChar>(std::move(context),
                                            DialogServices{[this](int c) { helps.push_back(c); }, {}});
        w->show();
        return w;
    }
    std::unique_ptr<TfrmChar> open() { return open(store); }

    static QtCharGrid* grid(TfrmChar& w) { return child<QtCharGrid>(w, "StringGrid1"); }
    static QString text(TfrmChar& w) { return child<QLineEdit>(w, "eSymv")->text(); }
    static void press(TfrmChar& w, int code)
    {
        // Three pixels in from the cell's origin is well inside even the smallest cell of 14 x 16,
        // so the click cannot land on a grid line.
        QTest::mouseClick(grid(w), Qt::LeftButton, {}, grid(w)->cellOrigin(code) + QPoint(3, 3));
    }

private slots:
    void init()
    {
        // Assigned in place rather than replaced by another object, so `store`, which was built on
        // this registry, starts the test with nothing stored.
        registry = MemoryRegistry();
        inserted.clear();
        acceptInsert = true;
        prompter.asked.clear();
    }

    void opensWithItsDesignTexts()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QString("Char Table"));
        QVERIFY(child<QRadioButton>(*w, "rbSybm")->isChecked());
        QCOMPARE(child<QLineEdit>(*w, "eRazdSymb")->text(), QString(","));
        // X is code 88, yet the code beside it reads 255: both are design texts, shown until the
        // pointer or the keyboard picks a cell.
        QCOMPARE(child<QLabel>(*w, "labSymb")->text(), QString("X"));
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 255"));
        QCOMPARE(child<QLineEdit>(*w, "eLen")->text(), QString("0"));
        QVERIFY(!child<QLineEdit>(*w, "eLen")->isEnabled());
        QCOMPARE(child<QComboBox>(*w, "cbFontSize")->count(), 6);
        QCOMPARE(child<QComboBox>(*w, "cbFontSize")->currentIndex(), -1);  // nothing stored
        QCOMPARE(child<QComboBox>(*w, "FontsList")->currentIndex(), 0);
        // 32 x 8 cells of at least 14 x 16 pixels with 1-pixel lines; wider where the font's
        // characters need it.
        QtCharGrid* g = grid(*w);
        QVERIFY(g->pitchX() >= 15 && g->pitchY() >= 17);
        // Codes run along rows of 32, so 33 is row 1, column 1, and its origin is exactly one
        // pitch right and one pitch down.
        QCOMPARE(g->cellOrigin(33), QPoint(g->pitchX(), g->pitchY()));
        // The extra pixel is the closing grid line. With the smallest pitches of 15 and 17 the
        // grid measures 481 x 137.
        QCOMPARE(g->size(), QSize(32 * g->pitchX() + 1, 8 * g->pitchY() + 1));
    }

    void insertModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("expected");
        // The separator goes before every inserted code, the first one included, so two presses on
        // A (65) give ",65,65" and not "65,65".
        QTest::newRow("Dec, twice") << "rbDec" << "," << QList<int>{'A', 'A'} << ",65,65";
        QTest::newRow("Hex of 10") << "rbHex" << "," << QList<int>{10} << ",A";
        // Hex digits are upper case and, as the row for 10 shows, are not padded to two places.
        QTest::newRow("Hex of 255") << "rbHex" << "," << QList<int>{255} << ",FF";
        QTest::newRow("Bin of 5") << "rbBin" << "," << QList<int>{5} << ",101";
        QTest::newRow("Oct of 8") << "rbOct" << "," << QList<int>{8} << ",10";
        QTest::newRow("Dec of 0") << "rbDec" << "," << QList<int>{0} << ",0";
        // In character mode code 0 is entered as two spaces, while the number modes write it as a
        // plain 0.
        QTest::newRow("Char of 0") << "rbSybm" << "," << QList<int>{0} << ",  ";
        QTest::newRow("Char") << "rbSybm" << "" << QList<int>{'d', 'b'} << "db";
        QTest::newRow("empty separator") << "rbDec" << "" << QList<int>{1, 2} << "12";
        QTest::newRow("long separator") << "rbHex" << ", 0x" << QList<int>{16, 32} << ", 0x10, 0x20";
    }
    void insertModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, separator);
        QFETCH(QList<int>, codes);
        auto w = open();
        // The mode and the separator are set before the first press because they shape the text at
        // the moment a cell is inserted.
        child<QRadioButton>(*w, mode.toLatin1().constData())->setChecked(true);
        child<QLineEdit>(*w, "eRazdSymb")->setText(separator);
        for (int code : codes)
            press(*w, code);
        QTEST(text(*w), "expected");
        // The length field counts the whole text, separators included: ",65,65" gives 6.
        QCOMPARE(child<QLineEdit>(*w, "eLen")->text(), QString::number(text(*w).size()));
    }

    void theCodePageGivesTheCharacters()
    {
        const CodePageGlyphs& cp1251 = codePageTable(CodePage::Windows1251);
        auto w = open(store, cp1251);
        QTest::mouseMove(grid(*w), grid(*w)->cellOrigin(0xC0) + QPoint(3, 3));
        // The label shows the Unicode character the glyph table holds for the byte: 0xC0 in
        // Windows-1251 is U+0410, the Cyrillic capital A, while the code label keeps the byte
        // value 192.
        QCOMPARE(child<QLabel>(*w, "labSymb")->text(), QString(QChar(0x0410)));
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 192"));
        press(*w, 0xC0);
        QCOMPARE(text(*w), QString(",") + QChar(0x0410));
    }

    void thePointerShowsTheCellAndNothingOffTheCells()
    {
        auto w = open();
        QTest::mouseMove(grid(*w), grid(*w)->cellOrigin('A') + QPoint(2, 2));
        QCOMPARE(child<QLabel>(*w, "labSymb")->text(), QString("A"));
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 65"));
        QTest::mouseMove(grid(*w), grid(*w)->cellOrigin(0) + QPoint(2, 2));
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 0"));
        // The grid's last line lies past the cells: nothing is shown there, and a press adds nothing.
        const QPoint past(grid(*w)->width() - 1, 2);
        // With a pitch of 15 the grid is 481 wide and this point has x = 480, which divides to
        // column 32. Without a bounds check that would count as code 32, the first cell of the
        // next row.
        QTest::mouseMove(grid(*w), past);
        QCOMPARE(child<QLabel>(*w, "labSymb")->text(), QString());
        // Leaving the cells clears only the character; the code label keeps the last cell shown,
        // here 0.
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 0"));
        QTest::mouseClick(grid(*w), Qt::LeftButton, {}, past);
        QCOMPARE(text(*w), QString());
    }

    // The pointer on any cell, a line break (10) and a soft hyphen (173) among them: the
    // character's panel keeps its size, so the grid stays where it is under the pointer.
    void theGridStaysPutWhateverThePointerShows()
    {
        auto w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* symbol = child<QLabel>(*w, "labSymb");
        auto* code = child<QLabel>(*w, "labCode");
        // The position and the panel's geometry are taken once the window is exposed, when its
        // first layout is done; an earlier reading could differ for reasons that have nothing to
        // do with the pointer.
        const QPoint place = grid(*w)->mapTo(w.get(), QPoint(0, 0));
        const QRect panel = symbol->parentWidget()->geometry();
        for (int cell : {10, 173, 0, int('W'), 255, 9, 152}) {
            QTest::mouseMove(grid(*w), grid(*w)->cellOrigin(cell) + QPoint(3, 3));
            QCOMPARE(code->text(), QString("#: %1").arg(cell));
            // A changed label only posts a layout request. Delivering it here makes any resize
            // happen before the comparison, which would otherwise pass on the old geometry.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(symbol->parentWidget()->geometry(), panel);
            QCOMPARE(grid(*w)->mapTo(w.get(), QPoint(0, 0)), place);
        }
    }

    // At every size of every font the cells are tall enough for each character, drawn
    // centred in its cell, to lie inside it.
    void theCellsGrowWithTheFont()
    {
        auto w = open();
        auto* fonts = child<QComboBox>(*w, "FontsList");
        auto* sizes = child<QComboBox>(*w, "cbFontSize");
        const CodePageGlyphs glyphs = codePageTable(CodePage::Windows1251);
        for (int font = 0; font < fonts->count(); ++font) {
            fonts->setCurrentIndex(font);
            // Setting the index from code does not emit activated(), the signal of a user's
            // choice, so the test emits it to make the window apply the font.
            emit fonts->activated(font);
            for (int size = 0; size < sizes->count(); ++size) {
                sizes->setCurrentIndex(size);
                emit sizes->activated(size);
                QtCharGrid* g = grid(*w);
                const QFontMetrics metrics(g->font());
                const int cellHeight = g->pitchY() - 1;
                // The line of text is centred in the cell, and the ink rectangle is measured from
                // the baseline, with negative values above it. For a cell of 20, a height of 16,
                // an ascent of 12 and ink from -9 to 2, lineTop is 2 and the ink runs from 5 to
                // 16.
                const int lineTop = (cellHeight - metrics.height()) / 2;
                for (int c = 1; c < 256; ++c) {
                    const QRect ink = metrics.boundingRect(QChar(char16_t(glyphs[std::size_t(c)])));
                    const int top = lineTop + metrics.ascent() + ink.top();
                    const int bottom = lineTop + metrics.ascent() + ink.bottom();
                    // One pixel of overlap with the grid line is accepted on both sides: -1 is the
                    // line above, and cellHeight the one below, as the cell's own rows end at
                    // cellHeight - 1. Characters without ink, such as the space, pass.
                    QVERIFY2(ink.isEmpty() || (top >= -1 && bottom <= cellHeight),
                             qPrintable(QString("%1 %2 pt: code %3 from %4 to %5 in a cell of %6")
                                            .arg(fonts->itemText(font), sizes->itemText(size)).arg(c).arg(top)
                                            .arg(bottom).arg(cellHeight)));
                }
            }
        }
    }

    void theKeyboardReachesEveryCell()
    {
        auto w = open();
        grid(*w)->setFocus();
        // The cursor starts at cell 0: two rows down and one column right is 2 * 32 + 1 = 65, the
        // letter A.
        QTest::keyClick(grid(*w), Qt::Key_Down);
        QTest::keyClick(grid(*w), Qt::Key_Down);
        QTest::keyClick(grid(*w), Qt::Key_Right);
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 65"));
        QTest::keyClick(grid(*w), Qt::Key_Space);
        QCOMPARE(text(*w), QString(",A"));
        QTest::keyClick(grid(*w), Qt::Key_Left);
        QTest::keyClick(grid(*w), Qt::Key_Left);  // wraps to the end of the row
        // From 65 the first Left reaches 64, the start of row 2; the second goes to 64 + 31 = 95
        // in the same row, not to 63 in the row above.
        QCOMPARE(child<QLabel>(*w, "labCode")->text(), QString("#: 95"));
    }

    void onlyTypingStopsAt255Characters()
    {
        auto w = open();
        QLineEdit* e = child<QLineEdit>(*w, "eSymv");
        QTest::keyClicks(e, QString(300, 'x'));
        QCOMPARE(e->text().size(), 255);
        child<QPushButton>(*w, "btnClear")->click();
        QCOMPARE(e->text(), QString());
        QCOMPARE(child<QLineEdit>(*w, "eLen")->text(), QString("0"));

        child<QRadioButton>(*w, "rbDec")->setChecked(true);
        for (int i = 0; i < 70; ++i)
            press(*w, 255);  // ",255" each
        // 70 presses of four characters each make 280, past the 255 that stopped the typing, so
        // inserting from the grid must not be cut by the field's limit.
        QCOMPARE(e->text().size(), 280);
        QCOMPARE(child<QLineEdit>(*w, "eLen")->text(), QString("280"));
        e->setFocus();
        // Puts the caret at the end with nothing selected; with a selection, X would replace it
        // and Backspace would remove more than one character.
        e->end(false);
        QTest::keyClick(e, Qt::Key_X);  // still longer than typing may make it
        QCOMPARE(e->text().size(), 280);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text().size(), 279);
        press(*w, 1);
        QVERIFY(e->text().endsWith(",1"));
    }

    void bufferPutsTheText()
    {
        auto w = open();
        press(*w, 'A');
        child<QPushButton>(*w, "btnCopyToBuff")->click();
        QCOMPARE(QApplication::clipboard()->text(), QString(",A"));
        // Buffer, unlike Code, leaves the window open.
        QVERIFY(w->isVisible());
    }

    void codeInsertsAndTheClipboardKeepsWhatItHolds()
    {
        auto* held = new QMimeData;
        // The data holds control bytes, so its length is given: 8 bytes of signature and 9 of
        // "-picture-" make 17. A picture and a text are held together, so a clipboard that got
        // back only its text would fail the checks below.
        held->setData("image/png", QByteArray("\x89PNG\r\n\x1a\n-picture-", 17));
        held->setText("kept text");
        // The clipboard takes ownership of the data, so the test must not delete it.
        QApplication::clipboard()->setMimeData(held);

        auto w = open();
        child<QRadioButton>(*w, "rbHex")->setChecked(true);
        press(*w, 0x1B);
        child<QPushButton>(*w, "BtnCopyToCode")->click();
        QCOMPARE(inserted, QStringList{",1B"});
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(store.ReadSetting("CharTbl", "FontIndex"), std::string("0"));  // closed as through OK

        const QMimeData* now = QApplication::clipboard()->mimeData();
        QVERIFY(now->hasFormat("image/png"));
        QCOMPARE(now->data("image/png"), QByteArray("\x89PNG\r\n\x1a\n-picture-", 17));
        QCOMPARE(now->text(), QString("kept text"));
    }

    void aRefusedInsertKeepsTheWindowOpen()
    {
        acceptInsert = false;
        auto w = open();
        press(*w, 'A');
        child<QPushButton>(*w, "BtnCopyToCode")->click();
        QVERIFY(w->isVisible());
        QCOMPARE(text(*w), QString(",A"));
    }

    void storedSizeAndFont()
    {
        store.WriteSetting("CharTbl", "FontSize", "12");
        auto w = open();
        // The stored value is matched as one of the listed sizes, not as an index; FontIndex
        // further down is a position in the font list.
        QCOMPARE(child<QComboBox>(*w, "cbFontSize")->currentText(), QString("12"));
        QCOMPARE(grid(*w)->font().pointSize(), 12);
        QCOMPARE(child<QLineEdit>(*w, "eSymv")->font().pointSize(), 12);

        store.WriteSetting("CharTbl", "FontSize", "13");
        // The new window is built before the assignment destroys the old one. Child pointers taken
        // from the old window dangle afterwards, which is why `fonts` is fetched again below.
        w = open();
        // 13 is not among the listed sizes, so nothing is selected and the fonts stay at the
        // design size.
        QCOMPARE(child<QComboBox>(*w, "cbFontSize")->currentIndex(), -1);
        QCOMPARE(grid(*w)->font().pointSize(), 8);  // the design size

        auto* fonts = child<QComboBox>(*w, "FontsList");
        if (fonts->count() < 2)
            QSKIP("one font installed");
        store.WriteSetting("CharTbl", "FontIndex", "1");
        w = open();
        fonts = child<QComboBox>(*w, "FontsList");
        QCOMPARE(fonts->currentIndex(), 1);
        QCOMPARE(grid(*w)->font().family(), fonts->itemText(1));
        QCOMPARE(child<QLabel>(*w, "labSymb")->font().family(), fonts->itemText(1));
        QCOMPARE(child<QLabel>(*w, "labSymb")->font().pointSize(), 20);  // keeps its own size

        // Fonts were removed since: the first font stays, nothing breaks.
        store.WriteSetting("CharTbl", "FontIndex", "99999");
        w = open();
        QCOMPARE(child<QComboBox>(*w, "FontsList")->currentIndex(), 0);
        QCOMPARE(grid(*w)->font().family(), child<QComboBox>(*w, "FontsList")->itemText(0));
    }

    void okAndEscStoreTheChoiceTheFrameDoesNot()
    {
        auto w = open();
        auto* sizes = child<QComboBox>(*w, "cbFontSize");
        sizes->setCurrentIndex(4);
        // The signal applies the size to the grid at once, but nothing is stored until the window
        // closes through OK or Esc.
        emit sizes->activated(4);
        QCOMPARE(grid(*w)->font().pointSize(), 14);
        QVERIFY(grid(*w)->pitchY() > QFontMetrics(grid(*w)->font()).height());  // the cells grew
        w->close();
        // Closing by the frame wrote nothing, and the store answers "xyz" for a size it does not
        // have.
        QCOMPARE(store.ReadSetting("CharTbl", "FontSize"), std::string("xyz"));

        w = open();
        // No activated() this time: the value stored on closing comes from the box's selection,
        // not from the font last applied to the grid.
        child<QComboBox>(*w, "cbFontSize")->setCurrentIndex(4);
        QTest::keyClick(child<QLineEdit>(*w, "eSymv"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(store.ReadSetting("CharTbl", "FontSize"), std::string("14"));
        QCOMPARE(store.ReadSetting("CharTbl", "FontIndex"), std::string("0"));

        w = open();
        QCOMPARE(child<QComboBox>(*w, "cbFontSize")->currentText(), QString("14"));
        child<QComboBox>(*w, "cbFontSize")->setCurrentIndex(-1);
        QTest::keyClick(child<QLineEdit>(*w, "eRazdSymb"), Qt::Key_Return);
        QVERIFY(!w->isVisible());
        QCOMPARE(store.ReadSetting("CharTbl", "FontSize"), std::string("xyz"));  // stored empty
    }

    void aStoreThatCannotBeWrittenIsReportedAndTheWindowCloses()
    {
        // Declared before the window, the failing registry and its store are destroyed after it,
        // so the window never outlives the settings it uses.
        test::FailingRegistry failing(registry);
        failing.failOnWrite = 1;
        SettingsStore broken(failing);
        auto w = open(broken);
        child<QPushButton>(*w, "OKButton")->click();
        QVERIFY(!w->isVisible());
        // One message for the whole closing, although both a font and a size are to be stored, and
        // the error does not keep the window open.
        QCOMPARE(prompter.asked.size(), std::size_t(1));
        QCOMPARE(prompter.asked[0].caption, std::string("Veltrano"));
        QCOMPARE(prompter.asked[0].icon, MsgIcon::Error);
    }

    void f1Helps()
    {
        auto w = open();
        QTest::keyClick(grid(*w), Qt::Key_F1);
        // Compares the whole list, which init() does not clear: this holds as long as no test run
        // earlier in this fixture presses F1.
        QCOMPARE(helps, std::vector<int>{16});
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TestTfrmChar)
#include "tst_TfrmChar.moc"
