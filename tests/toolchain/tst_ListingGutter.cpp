// The listing margin with the real tools: F9 on the shipped templates with the shipped
// presets shows beside each line the bytes objdump finds for its instructions; the entries
// follow their lines while keys edit the text, grey when their own line changes and after a
// failed build; View > Listing and its setting; the selection's size in the status bar.

#include "app/TfrmMain.h"

#include "document/Document.h"
#include "document/RolledBlocks.h"

#include "document/QtCodeEditor.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/NasmScheme.h"
#include "support/QtFind.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownText.h"
#include "support/TempFolder.h"
#include "toolchain/Presets.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtCheckMarks.h"
#include "toolchain/QtListingGutter.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vt;
using vt::test::child;

namespace {

const std::string kPaths = SettingsStore::keyPath("Paths");

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void storeScheme(Registry& r, const TSlots& scheme)
{
    r.createKey(RegRoot::CurrentUser, kPaths + "\\0");
    test::WriteSchemeFields(r, kPaths + "\\0", scheme);
}

// The instructions objdump -d finds in .text: address -> bytes as "B8 3C 00 00 00"; and the
// first byte of each field the linker fills in (-r), 4 bytes each in these programs.
struct Disassembly {
    std::map<quint64, QStringList> code;
    std::set<quint64> relocations;
    bool relocated(quint64 at) const
    {
        const auto it = relocations.upper_bound(at);
        return it != relocations.begin() && at < *std::prev(it) + 4;
    }
};

Disassembly disassembly(const std::string& object)
{
    QProcess objdump;
    objdump.start("/usr/bin/objdump", {"-dr", "--insn-width=16", "-j", ".text", QString::fromStdString(object)});
    objdump.waitForFinished();
    Disassembly d;
    const QRegularExpression row(R"(^\s*([0-9a-f]+):\t((?:[0-9a-f]{2} )+)\s*\t)");
    const QRegularExpression relocation(R"(^\s*([0-9a-f]+): R_X86_64_(?:PC)?32S?\s)");
    for (const QString& line : QString::fromLocal8Bit(objdump.readAllStandardOutput()).split('\n')) {
        if (const QRegularExpressionMatch m = row.match(line); m.hasMatch())
            d.code[m.captured(1).toULongLong(nullptr, 16)] = m.captured(2).trimmed().toUpper().split(' ');
        else if (const QRegularExpressionMatch r = relocation.match(line); r.hasMatch())
            d.relocations.insert(r.captured(1).toULongLong(nullptr, 16));
    }
    return d;
}

} // namespace

class TestListingGutter : public QObject {
    Q_OBJECT

    test::TempFolder temp;
    MemoryRegistry registry;
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    std::filesystem::path oldFolder = std::filesystem::current_path();

    std::string folder() const { return temp.path().string() + "/"; }
    std::unique_ptr<TfrmMain> start(const TSlots& scheme)
    {
        storeScheme(registry, scheme);
        auto w = std::make_unique<TfrmMain>(desktop.context(registry, prompter, folder()));
        // Room for every byte the margin shows (a narrow window shows fewer).
        w->resize(1280, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("no window");
        return w;
    }
    static TSlots preset(const char* name)
    {
        const auto p = ReadPreset(std::string(VELTRANO_SOURCE_DIR) + "/presets/" + name);
        if (!p)
            qFatal("no preset %s", name);
        return p->scheme;
    }
    static void type(QWidget* editor, const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(editor, c.toLatin1());
    }
    // What the margin shows on every line, as text, greyed or not; the gutter says the same.
    static std::map<int, std::pair<QString, bool>> margin(TfrmMain& w)
    {
        std::map<int, std::pair<QString, bool>> rows;
        QtCodeEditor* e = w.editor();
        for (int line = 1; line <= e->lineCount(); ++line) {
            const QString text = e->marginText(line);
            if (text != w.listingGutter().text(line) || e->marginTextDimmed(line) != w.listingGutter().greyed(line))
                qFatal("line %d shows %s, the gutter has %s", line, qPrintable(text),
                       qPrintable(w.listingGutter().text(line)));
            if (!text.isEmpty())
                rows[line] = {text, e->marginTextDimmed(line)};
        }
        return rows;
    }

    const char* kProgram = "%macro leave 1\n"   // 1
                           "  mov eax, 60\n"
                           "  mov edi, %1\n"
                           "  syscall\n"
                           "%endmacro\n"          // 5
                           "section .text\n"
                           "global _start\n"
                           "_start:\n"
                           "  mov eax, 60\n"      // 9: B8 3C 00 00 00
                           "  xor edi, edi\n"     // 10: 31 FF
                           "  leave 3\n"          // 11: 12 bytes
                           "  syscall\n";         // 12: 0F 05

private slots:
    void init() { registry.clear(); }
    void cleanup() { std::filesystem::current_path(oldFolder); }

    void theTemplatesShowTheBytesObjdumpFinds_data()
    {
        QTest::addColumn<QString>("presetName");
        QTest::addColumn<QString>("mask");
        QTest::newRow("nasm") << "nasm-x86-64.ini" << "NASM x86-64 Linux.msk";
        QTest::newRow("gas") << "gas-x86-64.ini" << "GNU as x86-64 Linux.msk";
    }

    void theTemplatesShowTheBytesObjdumpFinds()
    {
        QFETCH(QString, presetName);
        QFETCH(QString, mask);
        auto w = start(preset(qPrintable(presetName)));
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument(readFile(std::string(VELTRANO_SOURCE_DIR) + "/masks/" + mask.toStdString()));
        QVERIFY(margin(*w).empty());
        QCOMPARE(editor->textMarginWidth(), 0);
        QTest::keyClick(editor, Qt::Key_F9);
        QVERIFY(editor->textMarginWidth() > 0);

        const Disassembly object = disassembly(folder() + "App.o");
        std::map<quint64, QStringList> code = object.code;
        QVERIFY(code.size() > 5);
        QVERIFY(!object.relocations.empty());
        // Each line of code: its address starts an instruction and its bytes are objdump's,
        // the first six with "+" after a longer one; a macro call its expansion's size. The
        // fields the linker fills in hold the assembler's value: nasm's is the offset of the
        // symbol, which an x86-64 object keeps beside the field and objdump shows as 00.
        const QRegularExpression bytesRow(R"(^([0-9A-F]{8})  ((?:[0-9A-F]{2} ?)+)(\+?)$)");
        const QRegularExpression sizeRow(R"(^([0-9A-F]{8})  (\d+) bytes$)");
        int macros = 0;
        for (const auto& [line, row] : margin(*w)) {
            QVERIFY(!row.second);
            if (!w->listingGutter().tip(line).startsWith("Section .text,"))
                continue;
            const QString where = QString("line %1: %2").arg(line).arg(row.first);
            if (const QRegularExpressionMatch m = sizeRow.match(row.first); m.hasMatch()) {
                ++macros;
                auto insn = code.find(m.captured(1).toULongLong(nullptr, 16));
                QVERIFY2(insn != code.end(), qPrintable(where));
                for (qsizetype left = m.captured(2).toLongLong(); left > 0; insn = code.erase(insn)) {
                    QVERIFY2(insn != code.end() && insn->second.size() <= left, qPrintable(where));
                    left -= insn->second.size();
                }
                continue;
            }
            const QRegularExpressionMatch m = bytesRow.match(row.first);
            QVERIFY2(m.hasMatch(), qPrintable(where));
            const auto insn = code.find(m.captured(1).toULongLong(nullptr, 16));
            QVERIFY2(insn != code.end(), qPrintable(where));
            const QStringList shown = m.captured(2).split(' ');
            QCOMPARE(shown.size(), std::min<qsizetype>(insn->second.size(), 6));
            QCOMPARE(m.captured(3) == "+", insn->second.size() > 6);
            for (qsizetype i = 0; i < shown.size(); ++i)
                if (!object.relocated(insn->first + quint64(i)))
                    QVERIFY2(shown[i] == insn->second[i], qPrintable(where + " byte " + QString::number(i)));
            // The tooltip holds every byte, the linker's fields in nasm's marks.
            const QString tip = w->listingGutter().tip(line);
            QStringList all = insn->second;
            const QStringList tipBytes = tip.section('\n', 1, 1).remove('(').remove(')').remove('[').remove(']').split(' ');
            QCOMPARE(tipBytes.size(), all.size());
            for (qsizetype i = 0; i < all.size(); ++i)
                if (!object.relocated(insn->first + quint64(i)))
                    QVERIFY2(tipBytes[i] == all[i], qPrintable(where + " tip byte " + QString::number(i)));
            code.erase(insn);
        }
        // Every instruction stands beside a line.
        QVERIFY2(code.empty(), qPrintable(QString("%1 left, at %2").arg(code.size()).arg(code.empty() ? 0 : code.begin()->first, 0, 16)));
        QVERIFY(macros > 0);
    }

    void theEntriesFollowEditsAndGreyTheirOwnLine()
    {
        auto w = start(preset("nasm-x86-64.ini"));
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument(kProgram);
        QTest::keyClick(editor, Qt::Key_F9);
        using Rows = std::map<int, std::pair<QString, bool>>;
        QCOMPARE(margin(*w), (Rows{{9, {"00000000  B8 3C 00 00 00", false}},
                                   {10, {"00000005  31 FF", false}},
                                   {11, {"00000007  12 bytes", false}},
                                   {12, {"00000013  0F 05", false}}}));
        // The macro's tooltip lists its expanded lines, as the listing has them.
        QVERIFY2(w->listingGutter().tip(11).contains("0000000C  BF 03 00 00 00              <1>  mov edi, %1"), qPrintable(w->listingGutter().tip(11)));

        // A new line above: every entry one line down, none greyed.
        editor->setCursorPosition(7, 0);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(margin(*w), (Rows{{10, {"00000000  B8 3C 00 00 00", false}},
                                   {11, {"00000005  31 FF", false}},
                                   {12, {"00000007  12 bytes", false}},
                                   {13, {"00000013  0F 05", false}}}));
        // Typing into a line greys its entry only.
        editor->setCursorPosition(10, 14);
        type(editor, " ; x");
        QCOMPARE(margin(*w), (Rows{{10, {"00000000  B8 3C 00 00 00", false}},
                                   {11, {"00000005  31 FF", true}},
                                   {12, {"00000007  12 bytes", false}},
                                   {13, {"00000013  0F 05", false}}}));
        // Typed back to what it was, it stays grey; Backspace at a line's start joins two
        // entries' lines into one, greyed.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(editor, Qt::Key_Backspace);
        editor->setCursorPosition(12, 0);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(margin(*w), (Rows{{10, {"00000000  B8 3C 00 00 00", false}},
                                   {11, {"00000005  31 FF", true}},
                                   {12, {"00000007  12 bytes", true}}}));
        QCOMPARE(editor->lineRangeBytes(11, 1), std::string_view("  leave 3  syscall"));

        // A failed build (the joined line is no instruction) keeps the entries, greyed; the
        // next good one shows the text's.
        QTest::keyClick(editor, Qt::Key_F9);
        QCOMPARE(margin(*w), (Rows{{10, {"00000000  B8 3C 00 00 00", true}},
                                   {11, {"00000005  31 FF", true}},
                                   {12, {"00000007  12 bytes", true}}}));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->lineRangeBytes(12, 1), std::string_view("  syscall"));
        QTest::keyClick(editor, Qt::Key_F9);
        QCOMPARE(margin(*w), (Rows{{10, {"00000000  B8 3C 00 00 00", false}},
                                   {11, {"00000005  31 FF", false}},
                                   {12, {"00000007  12 bytes", false}},
                                   {13, {"00000013  0F 05", false}}}));

        // New takes the entries away with the text they were for.
        editor->replaceDocument("  nop\n");
        QVERIFY(margin(*w).empty());
    }

    // The build writes a rolled block's lines in place of its marker; their entries stand
    // beside the marker, and the lines below it keep theirs.
    void aRolledBlocksLinesStandBesideItsMarker()
    {
        auto w = start(preset("nasm-x86-64.ini"));
        RolledBlocks& blocks = w->document().rolledBlocks();
        blocks.roll("pair", {"  mov eax, 60", "  xor edi, edi"}, {"\n"});
        std::string text = kProgram;
        text.replace(text.find("  mov eax, 60\n  xor"), std::strlen("  mov eax, 60\n  xor edi, edi"), "^pair^");
        w->editor()->replaceDocument(text);
        QTest::keyClick(w->editor(), Qt::Key_F9);
        using Rows = std::map<int, std::pair<QString, bool>>;
        QCOMPARE(margin(*w), (Rows{{9, {"00000000  7 bytes", false}},
                                   {10, {"00000007  12 bytes", false}},
                                   {11, {"00000013  0F 05", false}}}));
        const QString tip = w->listingGutter().tip(9);
        QVERIFY2(tip.contains("00000000  B8 3C 00 00 00") && tip.contains("  mov eax, 60")
                     && tip.contains("00000005  31 FF") && tip.contains("  xor edi, edi"),
                 qPrintable(tip));
        blocks.unroll("^pair^");
    }

    // The tools count the lines of the text the build wrote, the block expanded: a message on
    // a line below a rolled block marks, and its double click goes to, the editor's own line,
    // as the check's mark does; beyond the last line nothing is marked.
    void aMessageBelowARolledBlockNamesTheEditorsLine()
    {
        // The filter keeps the tools' error lines.
        const std::string keywords = SettingsStore::keyPath("Settings\\Keywords");
        registry.createKey(RegRoot::CurrentUser, keywords);
        registry.writeText(RegRoot::CurrentUser, keywords, "0", "error");
        auto w = start(preset("nasm-x86-64.ini"));
        RolledBlocks& blocks = w->document().rolledBlocks();
        blocks.roll("pair", {"  mov eax, 60", "  xor edi, edi"}, {"\n"});
        std::string text = kProgram;
        text.replace(text.find("  mov eax, 60\n  xor"), std::strlen("  mov eax, 60\n  xor edi, edi"), "^pair^");
        text += "  bogus eax\n";  // line 12 of the editor, 13 of the written text
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument(text);
        QTest::keyClick(editor, Qt::Key_F9);
        QCOMPARE(w->buildMarks().count(), 1);
        QCOMPARE(w->buildMarks().line(0), 12);

        editor->gotoLine(1);
        auto* view = child<QListView>(*w, "lbLog");
        int row = -1;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (view->model()->index(r, 0).data().toString().contains("error"))
                row = r;
        QVERIFY(row >= 0);
        const QRect place = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(editor->caretLine(), 12);

        // The messages list cleared, the check marks the same line; fixed, it marks none.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Space);
        child<QAction>(*w, "mlogClear")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(w->checkMarks().count(), 1, 10000);
        QCOMPARE(w->checkMarks().line(0), 12);
        blocks.unroll("^pair^");
    }

    // The pointer on the margin shows the tooltip as plain text: a macro's line says what the
    // listing says, tags and entities as they stand.
    void theTooltipShowsTheListingsTextAsItStands()
    {
        auto w = start(preset("nasm-x86-64.ini"));
        QtCodeEditor* editor = w->editor();
        std::string text = kProgram;
        text.replace(text.find("  syscall\n%endmacro"), std::strlen("  syscall"), "  syscall\n  db '<b>x</b> &lt; <img src=\"/dev/zero\">'");
        editor->replaceDocument(text);
        QTest::keyClick(editor, Qt::Key_F9);
        const QString tip = w->listingGutter().tip(12);
        QVERIFY2(tip.contains("<1>  db '<b>x</b> &lt; <img src=\"/dev/zero\">'"), qPrintable(tip));
        editor->gotoLine(12);
        // Over the margin of the call, line 12, left of the text.
        QPoint at(editor->lineNumberWidth() + 20, 0);
        for (; at.y() < editor->viewport()->height() && editor->placeAt(at).line != 12; ++at.ry()) {
        }
        QCOMPARE(editor->placeAt(at).line, 12);
        QHelpEvent hover(QEvent::ToolTip, at, editor->viewport()->mapToGlobal(at));
        QApplication::sendEvent(editor->viewport(), &hover);
        QCOMPARE(test::ShownToolTip(), tip);
        QToolTip::hideText();
    }

    void theSelectionTellsTheBytesOfItsLines()
    {
        auto w = start(preset("nasm-x86-64.ini"));
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument(kProgram);
        QLabel* panel = child<QLabel>(*w, "StatusListing");
        QTest::keyClick(editor, Qt::Key_F9);
        QVERIFY(!panel->isVisible());
        // From the start of line 8 down to the start of line 11: lines 8 to 10.
        editor->setCursorPosition(7, 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
        // The editor tells the caret's moves once it has drawn them.
        QTRY_COMPARE(panel->text(), QString("7 bytes in 3 lines"));
        QVERIFY(panel->isVisible());
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        QTRY_COMPARE(panel->text(), QString("19 bytes in 4 lines"));
        QTest::keyClick(editor, Qt::Key_Right);
        QTRY_VERIFY(!panel->isVisible());
    }

    void viewListingHidesTheMarginAndIsStored()
    {
        auto w = start(preset("nasm-x86-64.ini"));
        QtCodeEditor* editor = w->editor();
        editor->replaceDocument(kProgram);
        auto* action = child<QAction>(*w, "mShowListing");
        QVERIFY(action->isChecked());
        QTest::keyClick(editor, Qt::Key_F9);
        QVERIFY(editor->textMarginWidth() > 0);
        action->trigger();
        QCOMPARE(editor->textMarginWidth(), 0);
        QVERIFY(editor->marginText(9).isEmpty());
        QCOMPARE(registry.readText(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Main"), "ShowListing"),
                 std::string("0"));
        w.reset();

        w = start(preset("nasm-x86-64.ini"));
        QVERIFY(!child<QAction>(*w, "mShowListing")->isChecked());
        w->editor()->replaceDocument(kProgram);
        QTest::keyClick(w->editor(), Qt::Key_F9);
        QCOMPARE(w->editor()->textMarginWidth(), 0);
        child<QAction>(*w, "mShowListing")->trigger();
        QCOMPARE(w->editor()->marginText(9), QString("00000000  B8 3C 00 00 00"));

        // A narrow window: fewer bytes, and "+" says there are more; where even that is too
        // wide, the addresses have the digits the largest needs, at least four, macro rows too.
        const int wide = w->editor()->textMarginWidth();
        w->resize(500, 400);
        QTRY_VERIFY(w->editor()->textMarginWidth() < wide);
        const QString narrow = w->editor()->marginText(9);
        QVERIFY2(narrow.startsWith("0000  B8 ") && narrow.endsWith('+') && narrow.size() < 20, qPrintable(narrow));
        QCOMPARE(w->listingGutter().text(9), narrow);
        QCOMPARE(w->editor()->marginText(11), QString("0007  12 bytes"));
        // An address of five digits gives them all their five.
        w->editor()->replaceDocument(std::string(kProgram) + "section .bss\nbuffer resb 0x12340\nlast resb 1\n");
        QTest::keyClick(w->editor(), Qt::Key_F9);
        QTRY_COMPARE(w->editor()->marginText(15), QString("12340  <res 1h>"));
        QVERIFY2(w->editor()->marginText(9).startsWith("00000  B8 "), qPrintable(w->editor()->marginText(9)));
        QCOMPARE(w->editor()->marginText(11), QString("00007  12 bytes"));
        // Wide again: every row as it was.
        w->resize(1280, 800);
        QTRY_COMPARE(w->editor()->marginText(9), QString("00000000  B8 3C 00 00 00"));
        QCOMPARE(w->editor()->marginText(11), QString("00000007  12 bytes"));
        QCOMPARE(w->editor()->marginText(15), QString("00012340  <res 1h>"));
        QCOMPARE(w->editor()->textMarginWidth(), wide);
    }
};

QTEST_MAIN(TestListingGutter)
#include "tst_ListingGutter.moc"
