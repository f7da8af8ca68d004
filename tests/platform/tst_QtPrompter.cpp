// The prompter with the real dialogs, offscreen: message boxes that show outside texts as
// they stand, names typed into the Open dialog.

#include "platform/qt/QtPrompter.h"

#include "support/ShownText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace vt;

class TestQtPrompter : public QObject {
    Q_OBJECT

private slots:
    // A tool's title, a searched text, a folder name or a language's message: the box shows
    // them as they stand, and its caption too.
    void messageBoxesShowTheirTextAsItStands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        for (const QString& hostile : test::HostileTexts())
            QTest::newRow(qPrintable(hostile)) << "The tool \"" + hostile + "\" could not be started: x." << "Veltrano";
        QTest::newRow("tags first") << "<b>x</b> not found" << "Veltrano";
        QTest::newRow("marks in the caption") << "String \"a\" not found." << "Veltrano [*] <b>x</b>";
    }

    void messageBoxesShowTheirTextAsItStands()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QString shown;
        QString shownCaption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            shown = test::ShownText(*label);
            shownCaption = test::ShownTitle(*box);
            box->accept();
        });
        QtPrompter prompter;
        prompter.message(text.toStdString(), caption.toStdString(), MsgIcon::Error, MsgButtons::Ok,
                         MsgOwner::Application);
        QCOMPARE(shown, text);
        QCOMPARE(shownCaption, caption);
    }

    void openDialogAddsTheDefaultExtensionWhenTheTypedNameIsNoFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("name without extension") << "prog" << "prog.asm";
        QTest::newRow("name with extension") << "prog.asm" << "prog.asm";
        QTest::newRow("relative name in a folder") << "sub/f2" << "sub/f2.asm";
        QTest::newRow("full name") << "<dir>/sub/f2" << "sub/f2.asm";
        // A file without an extension stays reachable by its name.
        QTest::newRow("file named without extension") << "Makefile" << "Makefile";
    }

    // The name typed key by key into the dialog's own line edit, then Enter, as a user does.
    void openDialogAddsTheDefaultExtensionWhenTheTypedNameIsNoFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        for (const char* name : {"prog.asm", "Makefile", "Makefile.asm", "sub/f2.asm"})
            std::ofstream(dir.filePath(name).toStdString()) << "x";
        typed.replace("<dir>", dir.path());

        // A message box the dialog shows ("File not found") is noted and closed, and a dialog
        // still open cancelled.
        QString refused;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            // The user types into the focused field of the active dialog.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            edit->setFocus();
            QVERIFY(edit->hasFocus());
            QTest::keyClicks(edit, typed);
            QCOMPARE(edit->text(), typed);
            QTimer::singleShot(200, [&, dialog = QPointer<QFileDialog>(dialog)] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refused = box->text();
                    box->accept();
                }
                // Still open (a folder entered, a name refused): closed, so the test ends.
                if (dialog && dialog->isVisible()) {
                    refused += " still open in " + dialog->directory().path();
                    dialog->reject();
                }
            });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QtPrompter prompter;
        const auto name = prompter.openFileName("Open", "Assembler source (*.asm)|*.asm|All Files(*.*)|*.*",
                                                dir.path().toStdString(), ".asm");
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QVERIFY(name.has_value());
        QCOMPARE(QString::fromStdString(*name), dir.filePath(opened));
    }
};

QTEST_MAIN(TestQtPrompter)
#include "tst_QtPrompter.moc"
