// The number-systems window: conversion as the user types, the input rules and the limits.

#include "utilities/TfrmCalc.h"

#include "support/QtFind.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vt;
using vt::test::child;

// Each test opens its own window, but `helps` is not cleared between tests. keys() expects exactly
// one entry in it, so a test that presses F1 before keys() has run would make it fail.
class TestTfrmCalc : public QObject {
    Q_OBJECT

    std::vector<int> helps;  // the help contexts F1 asked for

    std::unique_ptr<TfrmCalc> open()
    {
        auto w = std::make_unique<TfrmCalc>(DialogServices{[this](int context) { helps.push_back(context); }, {}});
        w->show();
        return w;
    }
    static QLineEdit* source(TfrmCalc& w) { return child<QLineEdit>(w, "eSource"); }
    static QString dest(TfrmCalc& w) { return child<QLineEdit>(w, "eDest")->text(); }
    // Takes line numbers of the lists, not the bases themselves. Call it before setting the source
    // text: changing the source base checks the text again and may reset it to "0".
    static void bases(TfrmCalc& w, int from, int to)
    {
        child<QComboBox>(w, "cbSource")->setCurrentIndex(from);
        child<QComboBox>(w, "cbDest")->setCurrentIndex(to);
    }

private slots:
    void opensAtBinaryZero()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QString("Nym.systems"));
        QCOMPARE(child<QGroupBox>(*w, "gbSource")->title(), QString("Source"));
        QCOMPARE(child<QGroupBox>(*w, "gbDest")->title(), QString("Destanation"));
        for (const char* list : {"cbSource", "cbDest"}) {
            auto* cb = child<QComboBox>(*w, list);
            QCOMPARE(cb->currentText(), QString("2 (bin)"));
            QCOMPARE(cb->count(), 4);
            QCOMPARE(cb->itemText(3), QString("16 (hex)"));
        }
        QCOMPARE(source(*w)->text(), QString("0"));
        QCOMPARE(dest(*w), QString("0"));
        QVERIFY(child<QLineEdit>(*w, "eDest")->isReadOnly());
        QVERIFY(child<QPushButton>(*w, "OKButton")->isDefault());
    }

    // Each row gives the two bases, the text put in, what the source field holds afterwards and
    // the result. One wrong character resets the whole source to "0", so the last rows expect "0"
    // twice.
    void converts_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sourceAfter");
        QTest::addColumn<QString>("result");
        // Lines of the lists: 0 bin, 1 oct, 2 dec, 3 hex.
        QTest::newRow("bin to hex") << 0 << 3 << "11111111" << "11111111" << "FF";
        QTest::newRow("bin to dec") << 0 << 2 << "11111111" << "11111111" << "255";
        QTest::newRow("bin to oct") << 0 << 1 << "11111111" << "11111111" << "377";
        QTest::newRow("hex to bin") << 3 << 0 << "ff" << "ff" << "11111111";
        // With equal bases the text is copied and not converted, so case, leading zeros and even
        // an empty field carry over. A real conversion gives capitals, drops the zeros and turns
        // empty into "0".
        QTest::newRow("same base copies as typed") << 3 << 3 << "ff" << "ff" << "ff";
        QTest::newRow("leading zeros dropped") << 1 << 2 << "007" << "007" << "7";
        QTest::newRow("leading zeros kept by the copy") << 1 << 1 << "007" << "007" << "007";
        QTest::newRow("empty, bases differ") << 3 << 2 << "" << "" << "0";
        QTest::newRow("empty, same base") << 3 << 3 << "" << "" << "";
        // This is 2 to the power of 64, one more than a 64-bit integer can hold: a 1 with sixteen
        // zeros in hexadecimal.
        QTest::newRow("past 64 bits") << 2 << 3 << "18446744073709551616" << "18446744073709551616"
                                      << "10000000000000000";
        QTest::newRow("2 in binary") << 0 << 3 << "102" << "0" << "0";
        QTest::newRow("blank") << 2 << 3 << "1 2" << "0" << "0";
        QTest::newRow("sign") << 2 << 3 << "-5" << "0" << "0";
        // The x is no digit, not even in base 16, so a prefix counts as a wrong character.
        QTest::newRow("prefix") << 3 << 2 << "0x1F" << "0" << "0";
        QTest::newRow("point") << 2 << 0 << "1.5" << "0" << "0";
        // This letter looks like a hexadecimal A, and the next row's digit like a 1; neither is
        // the plain ASCII character, and both are refused.
        QTest::newRow("Cyrillic letter") << 3 << 2 << QString::fromUtf8("\xD0\x90") << "0" << "0";
        QTest::newRow("fullwidth digit") << 2 << 3 << QString::fromUtf8("\xEF\xBC\x91") << "0" << "0";
    }
    void converts()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, typed);
        auto w = open();
        // The bases come first, because the window opens in binary, where a text such as "ff"
        // would be reset at once.
        bases(*w, from, to);
        source(*w)->setText(typed);
        QTEST(source(*w)->text(), "sourceAfter");
        QTEST(dest(*w), "result");
    }

    void typingAndPastingGoThroughTheSameRule()
    {
        auto w = open();
        bases(*w, 0, 2);
        QLineEdit* e = source(*w);
        e->selectAll();
        QTest::keyClicks(e, "101");
        QCOMPARE(dest(*w), QString("5"));
        QTest::keyClick(e, Qt::Key_2);  // the whole field goes, not only the 2
        QCOMPARE(e->text(), QString("0"));
        QCOMPARE(dest(*w), QString("0"));

        // The leading blank alone makes this paste invalid; "12" would be a proper decimal number.
        QApplication::clipboard()->setText(" 12");
        bases(*w, 2, 3);
        e->selectAll();
        e->paste();
        QCOMPARE(e->text(), QString("0"));
        QApplication::clipboard()->setText("4294967296");
        e->selectAll();
        e->paste();
        // 4294967296 is 2 to the power of 32, so a 1 with eight zeros.
        QCOMPARE(dest(*w), QString("100000000"));
    }

    void aBaseUnderWhichTheTextIsInvalidResetsIt()
    {
        auto w = open();
        bases(*w, 3, 2);
        // 1 * 16 + 10 = 26. In decimal the A is no digit, so the change of base below clears the
        // text to "0" and does not read it anew.
        source(*w)->setText("1A");
        QCOMPARE(dest(*w), QString("26"));
        child<QComboBox>(*w, "cbSource")->setCurrentIndex(2);
        QCOMPARE(source(*w)->text(), QString("0"));
        QCOMPARE(dest(*w), QString("0"));
        // Choosing the destination converts again.
        source(*w)->setText("255");
        child<QComboBox>(*w, "cbDest")->setCurrentIndex(3);
        QCOMPARE(dest(*w), QString("FF"));
    }

    void twoHundredHexDigitsConvertExactlyAndTheFieldTakesNoMore()
    {
        auto w = open();
        bases(*w, 3, 0);
        source(*w)->setText(QString(200, 'F'));
        // Each F becomes four ones, so 200 digits give 800.
        QCOMPARE(dest(*w), QString(800, '1'));
        child<QComboBox>(*w, "cbDest")->setCurrentIndex(2);
        // 800 bits need 241 decimal digits, far more than any built-in number type holds, so the
        // whole value is compared below.
        QCOMPARE(dest(*w).size(), 241);
        // 16^200 - 1
        QCOMPARE(dest(*w), QString("666801443287985427407985179072125779714475832231590816039625781176403723781763207152143220087155429074292991059343324044"
                                   "5888801654119365080363356052330830046095157579514014558463078285911814024728965016135886601981690748037476461291163877375"));

        QApplication::clipboard()->setText(QString(201, 'F'));
        source(*w)->selectAll();
        // The field cuts the paste to 200 characters before the rule sees it; what remains is
        // valid and is kept, not reset to "0".
        source(*w)->paste();
        QCOMPARE(source(*w)->text(), QString(200, 'F'));
        QCOMPARE(dest(*w).size(), 241);
    }

    void keys()
    {
        auto w = open();
        QTest::keyClick(source(*w), Qt::Key_F1);
        QTest::keyClick(source(*w), Qt::Key_F1, Qt::ControlModifier);
        // Only the plain F1 asks for help, with context 15; the one with Ctrl adds nothing.
        QCOMPARE(helps, std::vector<int>{15});
        QVERIFY(w->isVisible());
        QTest::keyClick(source(*w), Qt::Key_Return);
        QVERIFY(!w->isVisible());
        // Closing only hides the window, so the same object can be shown again for the next way
        // out: Enter, Esc and the button are each tried once.
        w->show();
        QTest::keyClick(source(*w), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        w->show();
        child<QPushButton>(*w, "OKButton")->click();
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestTfrmCalc)
#include "tst_TfrmCalc.moc"
