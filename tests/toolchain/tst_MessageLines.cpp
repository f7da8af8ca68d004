// The model of the messages list: lines kept as one block of bytes, shown as UTF-8.

#include "toolchain/QtMessageList.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vt;

class TestMessageLines : public QObject {
    Q_OBJECT

    static QStringList shown(const MessageLines& model)
    {
        QStringList lines;
        for (int i = 0; i < model.rowCount(); ++i)
            lines << model.index(i, 0).data().toString();
        return lines;
    }

private slots:
    // Each append call is one batch and gives at most one rowsInserted signal, while appendToLast
    // changes the last row in place.
    void batchesAppendInOrderAndTheLastLineGrows()
    {
        MessageLines model;
        QtMessageList list(model);
        QVERIFY(list.empty());
        // With no rows there is no last line to extend, so the text is dropped instead of starting
        // a row.
        list.appendToLast("nothing to grow");
        QCOMPARE(model.rowCount(), 0);

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        list.append({"[Asm] a.asm(3) : error", ""});
        list.append({});
        list.append({"[Link] Grüße"});
        // Three appends, two signals: the batch of two lines counts once and the empty batch
        // announces nothing.
        QCOMPARE(inserted.count(), 2);
        list.appendToLast(" (2 more)");
        QCOMPARE(shown(model), (QStringList{"[Asm] a.asm(3) : error", "", "[Link] Grüße (2 more)"}));
        QCOMPARE(model.line(1), std::string());
        // Row 7 lies past the three rows. line() answers with the same empty string as for the
        // blank row 1, so only data() tells the two apart.
        QCOMPARE(model.line(7), std::string());
        QVERIFY(!model.index(7, 0).data().isValid());

        list.clear();
        QVERIFY(list.empty());
        list.append({"again"});
        QCOMPARE(shown(model), QStringList{"again"});
    }
};

QTEST_MAIN(TestMessageLines)
#include "tst_MessageLines.moc"
