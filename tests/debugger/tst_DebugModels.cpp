// The debugging panels' models over a session fed with gdb's records.

#include "debugger/DebugSession.h"
#include "debugger/MiReplay.h"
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
    // The loop returns at the first command in the batch that matches. The temporary vector from
    // takeCommands lives until the loop ends, so the reference c stays valid.
    for (const std::string& c : s.takeCommands()) {
        // A command is a decimal token followed by the text of the MI command. For
        // "12-data-list-register-names" start is 2, and the token is the first two characters, 12.
        // A matching command must carry a token, because std::stoll throws on an empty string.
        const size_t start = c.find_first_not_of("0123456789");
        // Only the first text.size() characters are compared, so a command matches whatever
        // arguments follow its name.
        if (c.compare(start, text.size(), text) == 0)
            return std::stoll(c.substr(0, start));
    }
    // No match gives -1, which cannot be mistaken for a token, since those are read from digits
    // alone.
    return -1;
}

// Plays gdb's part for one stop: it feeds the stop record, then answers the two register queries
// the session issues for it. The values and changed arguments are the insides of MI lists, so both
// may be empty. Other commands in the batch get no answer.
void stopWith(DebugSession& s, const std::string& values, const std::string& changed)
{
    s.feed("*stopped,reason=\"end-stepping-range\",frame={addr=\"0x401060\",func=\"f\",args=[],file=\"a.asm\","
           "fullname=\"/a.asm\",line=\"7\"},thread-id=\"1\"");
    // The batch is taken before the first answer is fed. Whatever the session queues because of an
    // answer is left for the test to take.
    const auto commands = s.takeCommands();
    for (const std::string& c : commands) {
        const size_t start = c.find_first_not_of("0123456789");
        // The answer must repeat the command's token, since that is how a result record is matched
        // to its command.
        const std::string token = c.substr(0, start);
        // The counts 28 and 26 are the lengths of the two command names. They have to change
        // together with the strings, or the compare never matches.
        if (c.compare(start, 28, "-data-list-changed-registers") == 0)
            s.feed(token + "^done,changed-registers=[" + changed + "]");
        else if (c.compare(start, 26, "-data-list-register-values") == 0)
            s.feed(token + "^done,register-values=[" + values + "]");
    }
}

// A session on fixtures/frame.asm stopped in its routine, from gdb's captured answers.
struct FrameSession {
    // The replay holds the recorded answers. The constructor plays it up to the first stop, and
    // tests that go on from there name the later section they need.
    vt::test::MiReplay gdb{"frame.mi"};
    DebugSession s{"frame.asm"};
    MessageTexts texts;
    FrameSession()
    {
        // The syntax and the watches are set before start. The watches go in by the order of
        // FrameLabels, and the row numbers in the watch test depend on that order.
        s.setIntelSyntax(true);
        for (const auto& [name, shape] : vt::test::FrameLabels())
            s.addWatch(name, shape);
        s.start("./frame", {47}, "");
        gdb.play(s);
    }
};

// A cell without data gives an invalid QVariant, which turns into an empty string. A compare with
// QString() therefore accepts both no data and empty text.
QString text(const QAbstractItemModel& m, int row, int column)
{
    return m.data(m.index(row, column), Qt::DisplayRole).toString();
}

// A cell counts as highlighted when the model returns any background at all, whatever its colour.
bool highlighted(const QAbstractItemModel& m, int row, int column)
{
    return m.data(m.index(row, column), Qt::BackgroundRole).isValid();
}

} // namespace

// QtTest runs each private slot as a test of its own. Each builds its own session and models, so
// no state passes from one test to the next. The models do not follow the session by themselves
// here: a test feeds the session, calls refresh, then reads the cells.
class TestDebugModels : public QObject {
    Q_OBJECT

private slots:
    void registersHexDecimalFlagsAndChanges()
    {
        DebugSession s("a.asm");
        MessageTexts texts;
        QtRegistersModel model(s, texts);
        s.start("/p", {}, "");
        // The names query is among the commands that start leaves in the queue, so its token has
        // to be fetched before stopWith takes the next batch.
        const long long names = tokenOf(s, "-data-list-register-names");
        s.feed(std::to_string(names) + "^done,register-names=[\"rax\",\"rbx\",\"rcx\",\"rdx\",\"rsi\",\"rdi\",\"rbp\","
                                       "\"rsp\",\"r8\",\"r9\",\"r10\",\"r11\",\"r12\",\"r13\",\"r14\",\"r15\",\"rip\","
                                       "\"eflags\",\"cs\",\"st0\"]");
        model.refresh();
        // Twenty names were fed, but this page shows rax to rip, which are 17, and eflags. The
        // names cs and st0 get no row here.
        QCOMPARE(model.rowCount(), 18);
        QCOMPARE(model.headerData(QtRegistersModel::Decimal, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Decimal"));

        stopWith(s, "{number=\"0\",value=\"0x1\"},{number=\"1\",value=\"0xffffffffffffffff\"},"
                    "{number=\"17\",value=\"0x246\"}", "\"0\",\"1\",\"17\"");
        // The spy is made after the stop and just before refresh, so it counts the signals of that
        // refresh alone: one dataChanged for the whole update, not one for each register.
        QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
        model.refresh();
        QCOMPARE(dataChanged.count(), 1);
        const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model.data(model.index(row, column), role);
        };
        QCOMPARE(cell(0, QtRegistersModel::Name).toString(), QString("rax"));
        QCOMPARE(cell(0, QtRegistersModel::Hex).toString(), QString("0x1"));
        QCOMPARE(cell(0, QtRegistersModel::Decimal).toString(), QString("1"));
        // With the top bit set the value is shown unsigned, then signed in brackets. The small
        // value 1 in row 0 has no second reading.
        QCOMPARE(cell(1, QtRegistersModel::Decimal).toString(), QString("18446744073709551615 (-1)"));
        QCOMPARE(cell(17, QtRegistersModel::Name).toString(), QString("eflags"));
        // 0x246 is 0x200 + 0x40 + 0x4 + 0x2, which is IF, ZF, PF and the reserved bit 1. The
        // reserved bit has no name in the text.
        QCOMPARE(cell(17, QtRegistersModel::Decimal).toString(), QString("PF ZF IF"));
        // gdb listed register 0 as changed, yet the first stop has no earlier one to compare with,
        // so nothing is highlighted.
        QVERIFY(!cell(0, QtRegistersModel::Hex, Qt::BackgroundRole).isValid());  // the first stop

        // This time register 1 is left out of the changed list, and eflags loses PF and ZF: 0x202
        // is IF and the reserved bit.
        stopWith(s, "{number=\"0\",value=\"0xd\"},{number=\"1\",value=\"0xffffffffffffffff\"},"
                    "{number=\"17\",value=\"0x202\"}", "\"0\",\"17\"");
        model.refresh();
        QCOMPARE(cell(0, QtRegistersModel::Decimal).toString(), QString("13"));
        QVERIFY(cell(0, QtRegistersModel::Hex, Qt::BackgroundRole).value<QBrush>() != QBrush());
        QVERIFY(!cell(1, QtRegistersModel::Hex, Qt::BackgroundRole).isValid());
        QCOMPARE(cell(17, QtRegistersModel::Decimal).toString(), QString("IF"));
        // Row 5 is rdi, which neither stop gave a value, so the cell must have no data rather than
        // a zero.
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
        // In the record the inner quotes are escaped with a backslash, as MI strings require, and
        // the C++ literal escapes both again. The model must show the text with the escapes
        // resolved.
        stopWith(s, "{number=\"0\",value=\"<b>x</b>\"},{number=\"1\",value=\"<img src=\\\"/dev/zero\\\">\"}",
                 "\"0\",\"1\"");
        model.refresh();
        QTableView view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The two register values above have to equal the first two entries of HostileTexts, in
        // that order.
        for (int row = 0; row < 2; ++row) {
            const QString& value = test::HostileTexts()[std::size_t(row)];
            const QModelIndex cell = model.index(row, QtRegistersModel::Hex);
            QCOMPARE(model.data(cell, Qt::DisplayRole).toString(), value);
            const QPoint at = view.visualRect(cell).center();
            // The help event goes straight to the viewport, so the test need not move the pointer
            // or wait for the hover delay. The event carries both the viewport position, which
            // finds the cell, and the global one.
            QHelpEvent hover(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
            QApplication::sendEvent(view.viewport(), &hover);
            QCOMPARE(test::ShownToolTip(), value);
            // The tip is dismissed so that the next row is checked on a tip of its own.
            QToolTip::hideText();
        }
    }

    void memoryRowsOfSixteenBytes()
    {
        DebugSession s("a.asm");
        MessageTexts texts;
        QtMemoryModel model(s, texts);
        s.start("/p", {}, "");
        // The commands from start are dropped, so stopWith takes only what the stop itself adds.
        s.takeCommands();
        stopWith(s, "", "");
        s.setMemoryAddress("message");
        // A plain label is read at its address: "message" has become "&message" in the command. A
        // token above 0 also proves that the read was queued as soon as the address was set.
        const long long token = tokenOf(s, "-data-read-memory-bytes &message");
        QVERIFY(token > 0);
        // The contents are 20 bytes, matching 0x402000 to 0x402014 with the end excluded. They
        // fill one row of 16 and leave 4 for the second.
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
        // Bytes without a printable character become dots. The end of the row, 64 00 20 40 00,
        // reads as "d", dot, space, "@" and dot.
        QCOMPARE(cell(0, QtMemoryModel::Characters), QString("Hello, world. @."));
        QCOMPARE(cell(1, QtMemoryModel::FirstByte + 3), QString("7f"));
        // The second row starts at 0x402010 and its last byte is at offset 3, so offset 4 is the
        // first cell without a byte.
        QCOMPARE(cell(1, QtMemoryModel::FirstByte + 4), QString());
        QCOMPARE(cell(1, QtMemoryModel::Characters), QString("...."));
        // Each byte has its address; past the end none, and none to type over.
        QCOMPARE(model.addressOf(model.index(1, QtMemoryModel::FirstByte + 3)), std::optional<std::uint64_t>(0x402013));
        QVERIFY(!model.addressOf(model.index(1, QtMemoryModel::FirstByte + 4)));
        QVERIFY(!(model.flags(model.index(1, QtMemoryModel::FirstByte + 4)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, QtMemoryModel::FirstByte)) & Qt::ItemIsEditable);
    }

    // The stack from rsp up: rsp's and rbp's rows marked, the symbols the values point into,
    // the rows that changed at the next stop highlighted.
    void stackAndCallStackFromGdbsAnswers()
    {
        FrameSession f;
        QtStackModel stack(f.s, f.texts);
        QtFramesModel frames(f.s, f.texts);
        stack.refresh();
        frames.refresh();
        QCOMPARE(stack.rowCount(), 32);
        QCOMPARE(text(stack, 0, QtStackModel::Mark), QString("rsp"));
        QCOMPARE(text(stack, 0, QtStackModel::Address), QString("00007fffffffe4c8"));
        // Row 2 is rsp + 16, two slots of 8 bytes above the top, and that is the address rbp
        // holds.
        QCOMPARE(stack.framePointerRow(), 2);
        QCOMPARE(text(stack, 2, QtStackModel::Mark), QString("rbp"));
        QVERIFY(stack.data(stack.index(2, QtStackModel::Value), Qt::FontRole).value<QFont>().bold());
        // The slot above the one rbp points to holds the return address. 0x401013 is 19 bytes,
        // 0x13, into _start, and frame 1 below shows the same address.
        QCOMPARE(text(stack, 3, QtStackModel::Value), QString("0000000000401013"));
        QCOMPARE(text(stack, 3, QtStackModel::PointsTo), QString("_start+19"));
        QCOMPARE(text(stack, 4, QtStackModel::PointsTo), QString("buffer+8"));
        QVERIFY(!highlighted(stack, 1, QtStackModel::Value));
        QCOMPARE(frames.rowCount(), 2);
        QCOMPARE(text(frames, 0, QtFramesModel::Function), QString("square"));
        QCOMPARE(text(frames, 0, QtFramesModel::Line), QString("47"));
        QCOMPARE(text(frames, 1, QtFramesModel::Level), QString("#1"));
        QCOMPARE(text(frames, 1, QtFramesModel::Address), QString("0000000000401013"));

        // Step Out: the routine's frame went, the stack is four slots shorter from the top.
        f.s.stepOut();
        f.gdb.play(f.s, "finished");
        stack.refresh();
        frames.refresh();
        QCOMPARE(frames.rowCount(), 1);
        // What stood in row 4 is now in row 0, because rsp rose by 4 slots of 8 bytes. A row
        // therefore stands for a different address than before, and changes cannot be judged by
        // row number.
        QCOMPARE(text(stack, 0, QtStackModel::PointsTo), QString("buffer+8"));
        QCOMPARE(text(stack, 0, QtStackModel::Mark), QString("rsp"));
        QCOMPARE(stack.framePointerRow(), -1);  // rbp is 0 in _start
        // The slot at the old rsp + 32 held the same pointer: not highlighted; none other changed.
        for (int row = 0; row < stack.rowCount(); ++row)
            QVERIFY(!highlighted(stack, row, QtStackModel::Value));
    }

    // The routine's instructions with their source lines between them, the current one marked.
    void disassemblyWithSourceLines()
    {
        FrameSession f;
        QtDisassemblyModel model(f.s, f.texts);
        model.sourceLine = [](int line) { return QString("line %1\n").arg(line); };
        model.refresh();
        QVERIFY(model.isSourceRow(0));
        QCOMPARE(text(model, 0, QtDisassemblyModel::Address), QString("43  line 43"));
        QCOMPARE(text(model, 0, QtDisassemblyModel::Instruction), QString());
        QVERIFY(!model.isSourceRow(1));
        QCOMPARE(text(model, 1, QtDisassemblyModel::Address), QString("0000000000401048 <square+0>"));
        QCOMPARE(text(model, 1, QtDisassemblyModel::Bytes), QString("55"));
        QCOMPARE(text(model, 1, QtDisassemblyModel::Instruction), QString("push   rbp"));
        const int current = model.currentRow();
        // The current row cannot be 0, because a source line stands above the first instruction.
        QVERIFY(current > 0);
        QVERIFY(text(model, current, QtDisassemblyModel::Address).startsWith("0000000000401054"));
        QVERIFY(model.isSourceRow(current - 1));
        QCOMPARE(text(model, current - 1, QtDisassemblyModel::Address), QString("47  line 47"));
        QVERIFY(highlighted(model, current, QtDisassemblyModel::Instruction));
        QVERIFY(!highlighted(model, 1, QtDisassemblyModel::Instruction));
        // Instructions and source lines alternate here, one instruction a line.
        int instructions = 0;
        // Counting the rows that are not source lines shows that no instruction was dropped or
        // doubled when the lines were put between them.
        for (int row = 0; row < model.rowCount(); ++row)
            instructions += model.isSourceRow(row) ? 0 : 1;
        QCOMPARE(instructions, int(f.s.disassembly().size()));
    }

    // The data labels' watches, an expression and a failed one; the changed ones highlighted.
    void watchesFromGdbsAnswers()
    {
        FrameSession f;
        QtWatchesModel model(f.s, f.texts);
        // This watch is added after the fixture's labels, so it takes the last row, 7. It is there
        // to fail.
        f.s.addWatch("nosuch");
        f.gdb.play(f.s, "square");
        model.refresh();
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(text(model, 0, QtWatchesModel::Expression), QString("count"));
        QCOMPARE(text(model, 0, QtWatchesModel::Value), QString("3"));
        QCOMPARE(text(model, 0, QtWatchesModel::Address), QString("0000000000402000"));
        // The string is shown in quotes, with its line break and closing zero byte written as
        // escapes, so the value stays on one line.
        QCOMPARE(text(model, 3, QtWatchesModel::Value), QString("\"Frame\\n\\0\""));
        QCOMPARE(text(model, 7, QtWatchesModel::Value), QString("No symbol \"nosuch\" in current context."));
        // A failed watch keeps gdb's message as its value and is told apart by a foreground
        // colour, which a good value does not have.
        QVERIFY(model.data(model.index(7, QtWatchesModel::Value), Qt::ForegroundRole).isValid());
        QVERIFY(!model.data(model.index(0, QtWatchesModel::Value), Qt::ForegroundRole).isValid());
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(!highlighted(model, row, QtWatchesModel::Value));
        f.s.stepOut();
        f.gdb.play(f.s, "finished");
        // Two stops pass without a refresh between them, and the change in total must still be
        // highlighted when the model catches up.
        f.s.stepOver();
        f.gdb.play(f.s, "macro");
        model.refresh();
        // total was written by the caller after the return.
        QCOMPARE(text(model, 6, QtWatchesModel::Expression), QString("total"));
        QCOMPARE(text(model, 6, QtWatchesModel::Value), QString("9"));
        QVERIFY(highlighted(model, 6, QtWatchesModel::Value));
        QVERIFY(!highlighted(model, 0, QtWatchesModel::Value));
    }

    // A vector register in the lanes picked; the x87 stack as numbers; pages only for what
    // the processor has.
    void vectorAndX87Pages()
    {
        FrameSession f;
        f.s.stepOut();
        f.gdb.play(f.s, "finished");
        f.s.stepOver();
        f.gdb.play(f.s, "macro");
        // For these four steps only the step commands get their recorded answers. The fifth step
        // is played in full, so the registers are read at the last stop.
        for (int step = 0; step < 4; ++step) {
            f.s.stepOver();
            f.gdb.playOnly(f.s, "-exec-next", "vectors");
        }
        f.s.stepOver();
        f.gdb.play(f.s, "vectors");
        QtRegistersModel sse(f.s, f.texts, RegisterGroup::Sse);
        QtRegistersModel x87(f.s, f.texts, RegisterGroup::X87);
        // One group is asked for at a time and its answers are played before the next. The SSE
        // values must outlast the switch to X87, since both models are refreshed only afterwards.
        for (const RegisterGroup g : {RegisterGroup::Sse, RegisterGroup::X87}) {
            f.s.setRegisterGroups(groupBit(g));
            f.gdb.play(f.s, "vectors");
        }
        sse.refresh();
        x87.refresh();
        // The SSE page has just the name and the value, without a decimal column, as the lane
        // format decides how the value is written.
        QCOMPARE(sse.columnCount(), 2);
        QCOMPARE(sse.rowCount(), 17);  // xmm0 to xmm15 and mxcsr
        QCOMPARE(text(sse, 0, QtRegistersModel::Name), QString("xmm0"));
        // The double 6.5 is 0x401a000000000000. In lanes of 32 bits with the lowest first, its low
        // half, 00000000, comes before 401a0000.
        QCOMPARE(text(sse, 0, QtRegistersModel::Hex), QString("00000000 401a0000 00000000 00000000"));
        // A new format applies to the values already read. No refresh is called between these
        // checks.
        sse.setVectorFormat(VectorFormat::Doubles);
        QCOMPARE(text(sse, 0, QtRegistersModel::Hex), QString("6.5 0"));
        sse.setVectorFormat(VectorFormat::Bytes);
        // The bytes too run from the lowest up, so the double's top bytes 40 1a appear as "1a 40"
        // in places 6 and 7.
        QCOMPARE(text(sse, 0, QtRegistersModel::Hex), QString("00 00 00 00 00 00 1a 40 00 00 00 00 00 00 00 00"));
        QCOMPARE(text(sse, 16, QtRegistersModel::Name), QString("mxcsr"));
        QCOMPARE(text(x87, 0, QtRegistersModel::Name), QString("st0"));
        QCOMPARE(text(x87, 0, QtRegistersModel::Decimal), QString("3.25"));
        // The raw 80 bits of 3.25, which is 1.625 * 2: the exponent field is 0x4000 and the
        // significand starts with binary 1101, the d.
        QCOMPARE(text(x87, 0, QtRegistersModel::Hex), QString("0x4000d000000000000000"));
    }
};

// The macro supplies main with the application object that the view in the tooltip test needs. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDebugModels)
#include "tst_DebugModels.moc"
