// The prompter with the real dialogs, offscreen: message boxes that show outside texts as
// they stand, names typed into the Open dialog, the program picker that lists programs only
// and the folder picker, both owned by the dialog that asks.

#include "platform/qt/QtPrompter.h"

#include "support/ShownText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <filesystem>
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

    // The folders and the files that may be run, nothing else; the picker starts at the
    // program named and belongs to the modal dialog that asks.
    void programPickerListsFoldersAndProgramsOnly()
    {
        QTemporaryDir dir;
        namespace fs = std::filesystem;
        for (const char* name : {"nasm", "notes.txt", "run.sh"})
            std::ofstream(dir.filePath(name).toStdString()) << "x";
        for (const char* name : {"nasm", "run.sh"})
            fs::permissions(dir.filePath(name).toStdString(), fs::perms::owner_exec, fs::perm_options::add);
        QVERIFY(QDir(dir.path()).mkdir("bin"));

        // As the program's dialogs are: modal to the window they belong to.
        QWidget mainWindow;
        mainWindow.show();
        QDialog asking(&mainWindow);
        asking.setWindowModality(Qt::WindowModal);
        asking.show();
        QVERIFY(QTest::qWaitForWindowExposed(&asking));
        QStringList listed;
        QString filter;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            owner = dialog->parentWidget();
            filter = dialog->selectedNameFilter();
            auto* view = dialog->findChild<QListView*>("listView");
            QVERIFY(view);
            // The folder is read in the background.
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
            QTest::qWait(50);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            listed.sort();
            static_cast<QDialog*>(dialog)->accept();
        });
        QtPrompter prompter(&mainWindow);
        const auto picked = prompter.programFileName("Programs (*)", dir.filePath("nasm").toStdString());
        QCOMPARE(listed, QStringList({"bin", "nasm", "run.sh"}));
        QCOMPARE(filter, QString("Programs (*)"));
        QCOMPARE(owner, &asking);
        QVERIFY(picked.has_value());
        QCOMPARE(QString::fromStdString(*picked), dir.filePath("nasm"));
    }

    void folderPickerIsTitledAndStartsAtTheFolderGiven()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("work"));
        const QString work = dir.filePath("work");
        QString title;
        QString started;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            started = dialog->directory().absolutePath();
            static_cast<QDialog*>(dialog)->accept();
        });
        QtPrompter prompter;
        const auto picked = prompter.folderName("Choose Directory", work.toStdString());
        QCOMPARE(title, QString("Choose Directory"));
        QCOMPARE(started, work);
        QVERIFY(picked.has_value());
        QCOMPARE(QString::fromStdString(*picked), work);

        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QVERIFY(!prompter.folderName("Choose Directory", work.toStdString()).has_value());
    }
};

QTEST_MAIN(TestQtPrompter)
#include "tst_QtPrompter.moc"
