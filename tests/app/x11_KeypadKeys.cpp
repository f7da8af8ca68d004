// Keys as an X server delivers them, under Xvfb: a key event carrying the server's own keycode
// goes through Qt's X11 key mapping, which the offscreen tests never reach. Ctrl+Num /
// (Uncollapse) on the keypad, and the slash key of the main keyboard beside it.

#include "app/QtMainSession.h"
#include "app/TfrmMain.h"

#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "support/X11Keys.h"

#include <QtTest>

#include <X11/keysym.h>

#include <memory>

using namespace vt;
using vt::test::sendKey;

class TestKeypadKeys : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run with QT_QPA_PLATFORM=xcb)");
    }

    void ctrlNumSlashUncollapsesAndTheMainSlashDoesNot()
    {
        TfrmMain w(desktop.context(registry, prompter, temp.path().string() + "/"));
        QtCodeEditor& e = *w.editor();
        e.replaceDocument(";a\r\n;b\r\n");
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        e.setFocus();
        e.setSelection(0, 0, 1, 1);

        // The slash of the main keyboard with Ctrl is not the command.
        sendKey(w, XK_slash, ControlMask);
        QTest::qWait(200);
        QCOMPARE(QByteArray::fromStdString(e.documentText()), QByteArray(";a\r\n;b\r\n"));

        sendKey(w, XK_KP_Divide, ControlMask);
        QTRY_COMPARE(QByteArray::fromStdString(e.documentText()), QByteArray("a\r\nb\r\n"));
    }
};

QTEST_MAIN(TestKeypadKeys)
#include "x11_KeypadKeys.moc"
