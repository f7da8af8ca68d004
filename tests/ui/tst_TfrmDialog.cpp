// The dialog base: the caption applier at every show, F1 and its help context.

#include "ui/TfrmDialog.h"

#include "ui/QtHelpWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {

// Counts the key presses that reach any widget of one window.
class KeyCounter : public QObject {
public:
    explicit KeyCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~KeyCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress && widget && (widget == &window_ || window_.isAncestorOf(widget)))
            ++presses;
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

using namespace vt;

class TestTfrmDialog : public QObject {
    Q_OBJECT

private slots:
    // Every show, so a dialog kept for the run takes a language picked since it was last shown.
    void captionsAreAppliedAtEveryShowWithTheControlsInPlace()
    {
        int applied = 0;
        QString caption = "&Ладно";
        DialogServices services;
        services.applyCaptions = [&applied, &caption](QWidget& window) {
            ++applied;
            if (auto* button = window.findChild<QPushButton*>("btnOK"))
                button->setText(caption);
        };
        TfrmDialog dialog(services, std::nullopt);
        auto* ok = new QPushButton("&OK", &dialog);
        ok->setObjectName("btnOK");
        QCOMPARE(applied, 0);

        dialog.show();
        QCOMPARE(applied, 1);
        QCOMPARE(ok->text(), QString("&Ладно"));
        dialog.hide();
        caption = "&Gut";
        dialog.show();
        QCOMPARE(applied, 2);
        QCOMPARE(ok->text(), QString("&Gut"));
    }

    void f1OpensTheHelpContextOnlyWhenThereIsOne()
    {
        std::vector<int> contexts;
        DialogServices services{[&contexts](int context) { contexts.push_back(context); }, {}};
        TfrmDialog withHelp(services, 8);
        auto* field = new QLineEdit(&withHelp);
        withHelp.show();
        QTest::keyClick(field, Qt::Key_F1);
        QTest::keyClick(field, Qt::Key_F1, Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(contexts, (std::vector<int>{8, 8}));

        TfrmDialog without(services, std::nullopt);
        without.show();
        QTest::keyClick(&without, Qt::Key_F1);
        QCOMPARE(contexts.size(), std::size_t(2));
        QVERIFY(without.isVisible());
    }

    void helpStaysUsableWhileADialogIsOpen()
    {
        // F1 in a dialog opens the help window; it must take keys (scrolling) and clicks
        // while the dialog still waits for its answer.
        QWidget main;
        main.show();
        QtHelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        TfrmDialog dialog(DialogServices{}, std::nullopt, &main);
        KeyCounter keys(help);
        bool mainBlocked = false;
        QTimer::singleShot(0, &dialog, [&] {
            help.browser()->setFocus();
            QTest::keyClick(help.windowHandle(), Qt::Key_PageDown);
            // The window the dialog belongs to still waits for it.
            KeyCounter mainKeys(main);
            QTest::keyClick(main.windowHandle(), Qt::Key_PageDown);
            mainBlocked = mainKeys.presses == 0;
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(keys.presses > 0);
        QVERIFY(mainBlocked);
    }
};

QTEST_MAIN(TestTfrmDialog)
#include "tst_TfrmDialog.moc"
