// The debugging panels' models over a session fed with gdb's records.

#include "debugger/DebugSession.h"
#include "debugger/QtDebugModels.h"
#include "localisation/MessageTexts.h"

#include "support/ShownText.h"

#include <QBrush>
#include <QHelpEvent>
#include <QTableView>
#include <QSignalSpy>
#include <QtTest>

using namespace vt;

namespace {

// The token of the last taken command that starts with text.
long long tokenOf(DebugSession& s, const std::string& text)
{
    for (const std::string& c : s.takeCommands()) {
        const size_t start = c.find_first_not_of("0123456789");
        if (c.compare(start, text.size(), text) == 0)
            return std::stoll(c.substr(0, start));
    }
    return -1;
}

void stopWith(DebugSession& s, const std::string& values, const std::string& changed)
{
    s.feed("*stopped,reason=\"end-stepping-range\",frame={addr=\"0x401060\",func=\"f\",args=[],file=\"a.asm\","
           "fullname=\"/a.asm\",line=\"7\"},thread-id=\"1\"");
    const auto commands = s.takeCommands();
    for (const std::string& c : commands) {
        const size_t start = c.find_first_not_of("0123456789");
        const std::string token = c.substr(0, start);
        if (c.compare(start, 28, "-data-list-changed-registers") == 0)
            s.feed(token + "^done,changed-registers=[" + changed + "]");
        else if (c.compare(start, 26, "-data-list-register-values") == 0)
            s.feed(token + "^done,register-values=[" + values + "]");
    }
}

} // namespace

class TestDebugModels : public QObject {
    Q_OBJECT

private slots:
    void registersHexDecimalFlagsAndChanges()
    {
        DebugSession s("a.asm");
        MessageTexts texts;
        QtRegistersModel model(s, texts);
        s.start("/p", {}, "");
        const long long names = tokenOf(s, "-data-list-register-names");
        s.feed(std::to_string(names) + "^done,register-names=[\"rax\",\"rbx\",\"rcx\",\"rdx\",\"rsi\",\"rdi\",\"rbp\","
                                       "\"rsp\",\"r8\",\"r9\",\"r10\",\"r11\",\"r12\",\"r13\",\"r14\",\"r15\",\"rip\","
                                       "\"eflags\",\"cs\",\"st0\"]");
        model.refresh();
        QCOMPARE(model.rowCount(), 18);
        QCOMPARE(model.headerData(QtRegistersModel::Decimal, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Decimal"));

        stopWith(s, "{number=\"0\",value=\"0x1\"},{number=\"1\",value=\"0xffffffffffffffff\"},"
                    "{number=\"17\",value=\"0x246\"}", "\"0\",\"1\",\"17\"");
        QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
        model.refresh();
        QCOMPARE(dataChanged.count(), 1);
        const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model.data(model.index(row, column), role);
        };
        QCOMPARE(cell(0, QtRegistersModel::Name).toString(), QString("rax"));
        QCOMPARE(cell(0, QtRegistersModel::Hex).toString(), QString("0x1"));
        QCOMPARE(cell(0, QtRegistersModel::Decimal).toString(), QString("1"));
        QCOMPARE(cell(1, QtRegistersModel::Decimal).toString(), QString("18446744073709551615 (-1)"));
        QCOMPARE(cell(17, QtRegistersModel::Name).toString(), QString("eflags"));
        QCOMPARE(cell(17, QtRegistersModel::Decimal).toString(), QString("PF ZF IF"));
        QVERIFY(!cell(0, QtRegistersModel::Hex, Qt::BackgroundRole).isValid());  // the first stop

        stopWith(s, "{number=\"0\",value=\"0xd\"},{number=\"1\",value=\"0xffffffffffffffff\"},"
                    "{number=\"17\",value=\"0x202\"}", "\"0\",\"17\"");
        model.refresh();
        QCOMPARE(cell(0, QtRegistersModel::Decimal).toString(), QString("13"));
        QVERIFY(cell(0, QtRegistersModel::Hex, Qt::BackgroundRole).value<QBrush>() != QBrush());
        QVERIFY(!cell(1, QtRegistersModel::Hex, Qt::BackgroundRole).isValid());
        QCOMPARE(cell(17, QtRegistersModel::Decimal).toString(), QString("IF"));
        QVERIFY(!cell(5, QtRegistersModel::Decimal).isValid());  // never read
    }

    // The pointer over a cell shows gdb's text as it stands.
    void aRegistersTooltipShowsItsTextAsItStands()
    {
        DebugSession s("a.asm");
        MessageTexts texts;
        QtRegistersModel model(s, texts);
        s.start("/p", {}, "");
        const long long names = tokenOf(s, "-data-list-register-names");
        s.feed(std::to_string(names) + "^done,register-names=[\"rax\",\"rbx\"]");
        stopWith(s, "{number=\"0\",value=\"<b>x</b>\"},{number=\"1\",value=\"<img src=\\\"/dev/zero\\\">\"}",
                 "\"0\",\"1\"");
        model.refresh();
        QTableView view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int row = 0; row < 2; ++row) {
            const QString& value = test::HostileTexts()[std::size_t(row)];
            const QModelIndex cell = model.index(row, QtRegistersModel::Hex);
            QCOMPARE(model.data(cell, Qt::DisplayRole).toString(), value);
            const QPoint at = view.visualRect(cell).center();
            QHelpEvent hover(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
            QApplication::sendEvent(view.viewport(), &hover);
            QCOMPARE(test::ShownToolTip(), value);
            QToolTip::hideText();
        }
    }

    void memoryRowsOfSixteenBytes()
    {
        DebugSession s("a.asm");
        MessageTexts texts;
        QtMemoryModel model(s, texts);
        s.start("/p", {}, "");
        s.takeCommands();
        stopWith(s, "", "");
        s.setMemoryAddress("message");
        const long long token = tokenOf(s, "-data-read-memory-bytes &message");
        QVERIFY(token > 0);
        s.feed(std::to_string(token) + "^done,memory=[{begin=\"0x0000000000402000\",offset=\"0x0\",end=\"0x402014\","
                                       "contents=\"48656c6c6f2c20776f726c6400204000000a0d7f\"}]");
        model.refresh();
        QCOMPARE(model.rowCount(), 2);
        const auto cell = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole).toString(); };
        QCOMPARE(cell(0, QtMemoryModel::Address), QString("0000000000402000"));
        QCOMPARE(cell(1, QtMemoryModel::Address), QString("0000000000402010"));
        QString row0;
        for (int c = QtMemoryModel::FirstByte; c < QtMemoryModel::Characters; ++c)
            row0 += cell(0, c) + ' ';
        QCOMPARE(row0, QString("48 65 6c 6c 6f 2c 20 77 6f 72 6c 64 00 20 40 00 "));
        QCOMPARE(cell(0, QtMemoryModel::Characters), QString("Hello, world. @."));
        QCOMPARE(cell(1, QtMemoryModel::FirstByte + 3), QString("7f"));
        QCOMPARE(cell(1, QtMemoryModel::FirstByte + 4), QString());
        QCOMPARE(cell(1, QtMemoryModel::Characters), QString("...."));
        // Each byte has its address; past the end none, and none to type over.
        QCOMPARE(model.addressOf(model.index(1, QtMemoryModel::FirstByte + 3)), std::optional<std::uint64_t>(0x402013));
        QVERIFY(!model.addressOf(model.index(1, QtMemoryModel::FirstByte + 4)));
        QVERIFY(!(model.flags(model.index(1, QtMemoryModel::FirstByte + 4)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, QtMemoryModel::FirstByte)) & Qt::ItemIsEditable);
    }
};

QTEST_MAIN(TestDebugModels)
#include "tst_DebugModels.moc"
