// The prompter with the real dialogs, offscreen: message boxes that show outside texts as
// they stand, names typed into the Open dialog.

#include "platform/qt/QtPrompter.h"

#include "support/ShownText.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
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
        // A file without an extension stays reachable by its name.
        QTest::newRow("file named without extension") << "Makefile" << "Makefile";
    }

    void openDialogAddsTheDefaultExtensionWhenTheTypedNameIsNoFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        for (const char* name : {"prog.asm", "Makefile", "Makefile.asm"})
            std::ofstream(dir.filePath(name).toStdString()) << "x";

        // Types the name and presses Enter; a message box the dialog shows ("File not found")
        // is noted and closed, and the dialog cancelled.
        QString refused;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            edit->setText(typed);
            QTimer::singleShot(200, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refused = box->text();
                    box->accept();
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
