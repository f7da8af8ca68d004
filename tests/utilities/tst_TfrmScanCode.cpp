// The scan-code window: keys caught application-wide while the window is shown and the
// program active, listed newest first, and released when the program is left or the window
// closes.

#include "utilities/TfrmScanCode.h"

#include "support/QtFind.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QtTest>

using namespace vt;
using vt::test::child;

namespace {

// Counts the key presses that reach a widget.
struct KeyProbe : QObject {
    // Counts presses and not releases, so one keyClick() that gets through adds one.
    int presses = 0;
    // An event filter on the application runs before the filters of a single widget. A key taken
    // by the capture therefore never arrives here, and a count of 0 proves it was swallowed.
    // Returning false lets the widget handle the key as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

// Reads one row as Key, Dec, Hex, in the column order that opensWithItsColumns() checks.
QStringList line(QAbstractItemModel& model, int row)
{
    return {model.index(row, 0).data().toString(), model.index(row, 1).data().toString(),
            model.index(row, 2).data().toString()};
}

} // namespace

// The owner, its field and the shortcut counter are shared by the whole run and are not reset
// between tests, so text typed into the field adds up. The scan-code windows are built anew by
// open().
class TestTfrmScanCode : public QObject {
    Q_OBJECT

    // An owner window with a shortcut and a text field, to show what the capture keeps away.
    QWidget owner;
    QLineEdit* field = nullptr;
    int helpShortcuts = 0;

    // Waits until the window is really active, because capturing depends on it and keys sent too
    // early would go astray. A failure ends the program through qFatal(), since QVERIFY returns
    // without a value and cannot be used in a function that must return one.
    std::unique_ptr<TfrmScanCode> open()
    {
        auto w = std::make_unique<TfrmScanCode>(DialogServices{}, &owner);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qFatal("the window did not become active");
        return w;
    }
    static QAbstractItemModel& list(TfrmScanCode& w) { return *child<QTableView>(w, "CodeList")->model(); }

private slots:
    void initTestCase()
    {
        field = new QLineEdit(&owner);
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &owner);
        // An application-wide shortcut would also fire while the scan-code window has the focus. A
        // helpShortcuts of 0 therefore means that the key was stopped before shortcut handling.
        f1->setContext(Qt::ApplicationShortcut);
        connect(f1, &QShortcut::activated, this, [this] { ++helpShortcuts; });
        owner.show();
    }

    void opensWithItsColumns()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QString("Scan Codes"));
        auto* view = child<QTableView>(*w, "CodeList");
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString("Key"));
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QString("Dec"));
        QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QString("Hex"));
        QCOMPARE(view->columnWidth(0), 100);
        QCOMPARE(view->columnWidth(1), 100);
        QCOMPARE(view->model()->rowCount(), 0);
        QVERIFY(w->capturing());
    }

    void keysAreListedNewestFirstAndDoNothingElse()
    {
        auto w = open();
        KeyProbe probe;
        // The OK button is chosen as the target because it would react to several of these keys:
        // Space presses it, Tab moves the focus away from it, and Return or Esc may close a
        // dialog.
        QWidget* focus = child<QPushButton>(*w, "btnOk");
        focus->setFocus();
        focus->installEventFilter(&probe);
        QTest::keyClick(focus, Qt::Key_F1);
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Escape);
        QTest::keyClick(focus, Qt::Key_Tab);
        QTest::keyClick(focus, Qt::Key_Space);
        QCOMPARE(list(*w).rowCount(), 5);
        // The last key pressed comes first, so row 0 is Space and row 4 is F1. The Hex column is
        // the Dec value in upper case without padding: 57 is 39 and 15 is a plain F.
        QCOMPARE(line(list(*w), 0), (QStringList{"Space", "57", "39"}));
        QCOMPARE(line(list(*w), 1), (QStringList{"TAB", "15", "F"}));
        QCOMPARE(line(list(*w), 2), (QStringList{"ESC", "1", "1"}));
        QCOMPARE(line(list(*w), 3), (QStringList{"Enter", "28", "1C"}));
        QCOMPARE(line(list(*w), 4), (QStringList{"F1", "59", "3B"}));
        // No shortcut ran, no control saw a key, Esc and Enter and Space closed nothing.
        QCOMPARE(helpShortcuts, 0);
        QCOMPARE(probe.presses, 0);
        QVERIFY(w->isVisible());
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    void everyPressCountsAndUnknownKeysAreSwallowed()
    {
        auto w = open();
        KeyProbe probe;
        QWidget* focus = child<QPushButton>(*w, "btnOk");
        focus->setFocus();
        focus->installEventFilter(&probe);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(focus, Qt::Key_A);
        // The last argument marks the event as auto-repeat. It is counted like a fresh press, so
        // three clicks and one repeat make four rows.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);  // held down
        QApplication::sendEvent(focus, &repeat);
        QCOMPARE(list(*w).rowCount(), 4);
        QCOMPARE(line(list(*w), 0), (QStringList{"a", "30", "1E"}));
        for (Qt::Key unknown : {Qt::Key_Super_L, Qt::Key_VolumeUp, Qt::Key_F13})
            QTest::keyClick(focus, unknown);
        // The three zeros are the native scan code, virtual key and modifiers, so there is nothing
        // left to identify the key by. It must add no row, yet still not reach the button.
        QKeyEvent nameless(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, 0, 0);
        QApplication::sendEvent(focus, &nameless);
        QCOMPARE(list(*w).rowCount(), 4);
        QCOMPARE(probe.presses, 0);
    }

    // Each press is checked in row 0, where the newest entry stands, so the earlier rows do not
    // matter. The two Slash presses differ in the keypad flag alone, and that flag decides between
    // 54 and 53.
    void theKeypad()
    {
        auto w = open();
        QWidget* focus = child<QPushButton>(*w, "btnOk");
        QTest::keyClick(focus, Qt::Key_5, Qt::KeypadModifier);      // Num Lock on
        QCOMPARE(line(list(*w), 0), (QStringList{"5", "6", "6"}));
        QTest::keyClick(focus, Qt::Key_Clear, Qt::KeypadModifier);  // Num Lock off
        QCOMPARE(line(list(*w), 0), (QStringList{"Num5", "76", "4C"}));
        QTest::keyClick(focus, Qt::Key_Slash, Qt::KeypadModifier);
        QCOMPARE(line(list(*w), 0), (QStringList{"/", "54", "36"}));
        QTest::keyClick(focus, Qt::Key_Slash);
        QCOMPARE(line(list(*w), 0), (QStringList{"/", "53", "35"}));
    }

    void keysWithShiftCtrlOrAltGoTheirOrdinaryWay()
    {
        auto w = open();
        KeyProbe probe;
        QWidget* focus = child<QPushButton>(*w, "btnOk");
        focus->setFocus();
        focus->installEventFilter(&probe);
        // QTest presses Shift first: the modifier alone is listed, the key with it is not.
        QTest::keyClick(focus, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(probe.presses, 1);
        QCOMPARE(list(*w).rowCount(), 1);
        QCOMPARE(line(list(*w), 0), (QStringList{"Left Shift", "42", "2A"}));
        // Ctrl and Alt are listed when they go down, as Shift was, while F1 and Tab pass on to the
        // button. That brings the probe to 3.
        QTest::keyClick(focus, Qt::Key_F1, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Tab, Qt::AltModifier);
        // QTest sends no separate press for this modifier, so no row is added and Alt stays on
        // top. The key itself reaches the button as the fourth press.
        QTest::keyClick(focus, Qt::Key_At, Qt::GroupSwitchModifier);  // AltGr+Q on a German keyboard
        QCOMPARE(probe.presses, 4);
        QCOMPARE(line(list(*w), 0), (QStringList{"Alt*", "56", "38"}));
        QCOMPARE(line(list(*w), 1), (QStringList{"Left Ctrl", "29", "1D"}));
    }

    void leavingTheProgramReleasesTheKeysAndComingBackCatchesThemAgain()
    {
        auto w = open();
        QVERIFY(w->capturing());
        // The signal is emitted by hand to play a switch to another program. No window really
        // loses activation, so the test does not depend on the desktop it runs on.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!w->capturing());
        KeyProbe probe;
        QWidget* focus = child<QPushButton>(*w, "btnOk");
        focus->installEventFilter(&probe);
        QTest::keyClick(focus, Qt::Key_F2);
        QCOMPARE(probe.presses, 1);
        QCOMPARE(list(*w).rowCount(), 0);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(w->capturing());
        QTest::keyClick(focus, Qt::Key_F2);
        // Still 1 from the press made while the keys were released: the second F2 went to the list
        // instead of the button.
        QCOMPARE(probe.presses, 1);
        QCOMPARE(line(list(*w), 0), (QStringList{"F2", "60", "3C"}));
    }

    void closingReleasesTheKeys()
    {
        auto w = open();
        child<QPushButton>(*w, "btnOk")->click();
        QVERIFY(!w->isVisible());
        QVERIFY(!w->capturing());
        // A state change after the close catches nothing again.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!w->capturing());
        KeyProbe probe;
        field->installEventFilter(&probe);
        owner.activateWindow();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(field->text(), QString("x"));
        QCOMPARE(list(*w).rowCount(), 0);

        // Through the frame, and a window that goes away while catching.
        w = open();
        w->close();
        QVERIFY(!w->capturing());
        w = open();
        // Destroys the window while it is visible and catching, without a close first. The
        // destructor has to release the keys by itself, or the next press would not reach the
        // field.
        w.reset();
        QTest::keyClick(field, Qt::Key_Y);
        // The field still holds the x typed above, so the y is appended to it.
        QCOMPARE(field->text(), QString("xy"));
        QCOMPARE(probe.presses, 2);
    }
};

QTEST_MAIN(TestTfrmScanCode)
#include "tst_TfrmScanCode.moc"
