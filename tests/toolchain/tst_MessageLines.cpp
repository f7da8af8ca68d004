// The model of the messages list: texts kept as one block of bytes, shown as UTF-8, and each
// row's fields kept beside them.

#include "toolchain/QtMessageList.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vt;

// Checks MessageLines, the list's Qt model, together with QtMessageList, the front that writes to
// it. Each test builds a fresh pair, appends batches or sets the elapsed time through the list,
// then reads the result back from the model or the list. The tests hold apart two views of a row:
// the message as stored, and the line as shown, which may carry the time in brackets. They also
// cover the signals that attached views depend on, the text made for copying and the numbers that
// group messages.
class TestMessageLines : public QObject {
    Q_OBJECT

    static QStringList shown(const MessageLines& model)
    {
        // Reads through data() with its default display role, so the lines include the time suffix
        // a view would show.
        QStringList lines;
        for (int i = 0; i < model.rowCount(); ++i)
            lines << model.index(i, 0).data().toString();
        return lines;
    }
    static ToolMessage placed(std::string text, std::string file, std::optional<int> line, std::uint32_t message)
    {
        ToolMessage m;
        m.tool = MessageTool::Assembler;
        m.text = std::move(text);
        m.namesPlace = true;
        m.file = std::move(file);
        m.line = line;
        m.column = 9;
        m.ofDocument = true;
        m.severity = Severity::Warning;
        m.message = message;
        return m;
    }

private slots:
    void batchesAppendInOrderAndTheLastLineShowsTheTime()
    {
        MessageLines model;
        QtMessageList list(model);
        QVERIFY(list.empty());
        // A time set while the list is empty must not create a row to hold it.
        list.setElapsed(12);
        QCOMPARE(model.rowCount(), 0);

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        list.appendProgramLines({"[Asm] a.asm(3) : error", ""});
        list.append({});
        list.appendProgramLines({"[Link] Grüße"});
        // Three appends give two signals: a batch of two lines is announced once, and the empty
        // batch not at all.
        QCOMPARE(inserted.count(), 2);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        list.setElapsed(95);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown(model), (QStringList{"[Asm] a.asm(3) : error", "", "[Link] Grüße  [95]"}));
        // The time is kept in elapsedMs and joined on only for display, so the stored text stays
        // without "  [95]".
        QCOMPARE(model.message(2).text, std::string("[Link] Grüße"));
        QCOMPARE(model.message(2).elapsedMs, std::optional<long long>(95));
        // A line appended after the build (the debugger's) keeps the time where it was.
        list.appendProgramLines({"[Debug] later"});
        QCOMPARE(model.line(2), std::string("[Link] Grüße  [95]"));
        QCOMPARE(model.line(3), std::string("[Debug] later"));
        QCOMPARE(model.line(1), std::string());
        // Row 7 does not exist, yet line() gives the same empty string as for the blank row 1;
        // only the invalid data() below tells them apart.
        QCOMPARE(model.line(7), std::string());
        QVERIFY(!model.index(7, 0).data().isValid());

        list.clear();
        QVERIFY(list.empty());
        list.appendProgramLines({"again"});
        QCOMPARE(shown(model), QStringList{"again"});
        // Clearing drops the time too, or the new row 0 could show the old build's.
        QVERIFY(!model.message(0).elapsedMs);
    }

    // What Copy gives: the rows in the list's order, each once, as shown, a line feed between.
    void shownRowsJoinsTheSpansInTheListsOrder_data()
    {
        QTest::addColumn<QList<QPoint>>("spans");  // x: one end, y: the other
        QTest::addColumn<QString>("text");
        QTest::newRow("one row") << QList<QPoint>{{2, 2}} << "Грюн";
        QTest::newRow("all, the time after the last") << QList<QPoint>{{0, 3}} << "a\n\nГрюн\nd  [7]";
        QTest::newRow("out of order") << QList<QPoint>{{3, 3}, {0, 0}} << "a\nd  [7]";
        // {2, 0} means rows 0 to 2, and {1, 2} lies inside it, so rows 1 and 2 must not appear
        // twice.
        QTest::newRow("overlapping, ends reversed") << QList<QPoint>{{2, 0}, {1, 2}} << "a\n\nГрюн";
        QTest::newRow("touching") << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}} << "a\n\nГрюн";
        // {2, 9} is cut to rows 2 and 3, while {-4, -1} touches no row and adds nothing, not even
        // a line feed.
        QTest::newRow("beyond the rows") << QList<QPoint>{{2, 9}, {-4, -1}} << "Грюн\nd  [7]";
        QTest::newRow("none") << QList<QPoint>{} << "";
    }
    void shownRowsJoinsTheSpansInTheListsOrder()
    {
        QFETCH(QList<QPoint>, spans);
        QFETCH(QString, text);
        MessageLines model;
        QtMessageList list(model);
        list.appendProgramLines({"a", "", "Грюн", "d"});
        // The time belongs to row 3, so just the spans that reach "d" end in "  [7]".
        list.setElapsed(7);
        std::vector<std::pair<int, int>> pairs;
        for (const QPoint& span : spans)
            pairs.emplace_back(span.x(), span.y());
        QCOMPARE(QString::fromStdString(model.shownRows(pairs)), text);
    }

    void everyFieldComesBackAndMessageNumbersStayApart()
    {
        MessageLines model;
        QtMessageList list(model);
        list.append({placed("one", "./a (1).asm", 0, 1), placed("two", "./a (1).asm", std::nullopt, 1),
                     placed("three", "inc.inc", -3, 2)});
        // A second log numbers its messages from 1 again: the list moves them past the first's.
        list.append({placed("four", "./a (1).asm", 7, 1), ProgramMessage("five")});
        const ToolMessage one = list.at(0);
        QCOMPARE(one.text, std::string("one"));
        QCOMPARE(one.tool, MessageTool::Assembler);
        QVERIFY(one.namesPlace && one.ofDocument);
        QCOMPARE(one.file, std::string("./a (1).asm"));
        QCOMPARE(one.line, std::optional<int>(0));  // line 0 is a line, not none
        QCOMPARE(one.column, 9);
        QCOMPARE(one.severity, Severity::Warning);
        QVERIFY(!list.at(1).line);
        QCOMPARE(list.at(2).line, std::optional<int>(-3));
        QCOMPARE(list.at(2).file, std::string("inc.inc"));
        QCOMPARE(list.at(0).message, list.at(1).message);
        QVERIFY(list.at(2).message != list.at(0).message);
        // "four" came in with number 1, like "one", and must now differ from both groups of the
        // first batch.
        QVERIFY(list.at(3).message != list.at(0).message && list.at(3).message != list.at(2).message);
        const ToolMessage five = list.at(4);
        // A program line keeps 0 even when its batch is renumbered.
        QCOMPARE(five.message, 0u);
        QVERIFY(!five.namesPlace && five.file.empty() && !five.line);
        QCOMPARE(five.tool, MessageTool::Program);
    }
};

QTEST_MAIN(TestMessageLines)
#include "tst_MessageLines.moc"
