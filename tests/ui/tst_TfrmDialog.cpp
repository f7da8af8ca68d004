// The dialog base: the caption applier at the first show, F1 and its help context.

#include "ui/TfrmDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vt;

class TestTfrmDialog : public QObject {
    Q_OBJECT

private slots:
    void captionsAreAppliedOnceWhenFirstShownWithTheControlsInPlace()
    {
        int applied = 0;
        DialogServices services;
        services.applyCaptions = [&applied](QWidget& window) {
            ++applied;
            if (auto* button = window.findChild<QPushButton*>("btnOK"))
                button->setText("&Ладно");
        };
        TfrmDialog dialog(services, std::nullopt);
        auto* ok = new QPushButton("&OK", &dialog);
        ok->setObjectName("btnOK");
        QCOMPARE(applied, 0);

        dialog.show();
        dialog.hide();
        dialog.show();
        QCOMPARE(applied, 1);
        QCOMPARE(ok->text(), QString("&Ладно"));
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
};

QTEST_MAIN(TestTfrmDialog)
#include "tst_TfrmDialog.moc"
