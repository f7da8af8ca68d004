// The Program panel's rows: terminal line ends, lines longer than a row, UTF-8 at the cut,
// tabs, the caps, and the dry run a view announces its changes by.

#include "ui/ProgramOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vt;

namespace {

std::vector<std::string> Rows(const ProgramOutput& out)
{
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < out.rowCount(); ++r)
        rows.emplace_back(out.row(r));
    return rows;
}

struct RowsCase {
    const char* name;
    std::vector<std::string> pieces;  // appended one after the other
    std::size_t rowBytes;
    std::vector<std::string> rows;
};

class ProgramOutputRows : public testing::TestWithParam<RowsCase> {};

} // namespace

TEST_P(ProgramOutputRows, AsATerminalShowsThem)
{
    const RowsCase& c = GetParam();
    ProgramOutput out({c.rowBytes, 1000, 100000});
    for (const std::string& piece : c.pieces)
        out.append(piece);
    EXPECT_EQ(Rows(out), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOutputRows,
    testing::Values(
        // What the terminal sends for "one\ntwo\n": no empty row after the last line feed.
        RowsCase{"CrLf", {"one\r\ntwo\r\n"}, 80, {"one", "two"}},
        RowsCase{"EmptyLines", {"a\r\n\r\n\r\nb"}, 80, {"a", "", "", "b"}},
        RowsCase{"PiecesJoin", {"ab", "c\r", "\nd", "e"}, 80, {"abc", "de"}},
        RowsCase{"LongLineGoesOn", {"abcdefghij\r\nk"}, 4, {"abcd", "efgh", "ij", "k"}},
        RowsCase{"LongLineInPieces", {"ab", "cdef", "g", "hij"}, 4, {"abcd", "efgh", "ij"}},
        RowsCase{"ExactlyFullRowThenLineFeed", {"abcd\r\nef"}, 4, {"abcd", "ef"}},
        // "Ж" (D0 96) begun at the end of a full row stays whole, also across two writes.
        RowsCase{"Utf8AtTheCut", {"abc\xD0\x96", "d"}, 4, {"abc\xD0\x96", "d"}},
        RowsCase{"Utf8SplitAcrossWrites", {"abc\xD0", "\x96" "de"}, 4, {"abc\xD0\x96", "de"}},
        RowsCase{"Utf8AfterAFullRow", {"abcd\xD0\x96"}, 4, {"abcd", "\xD0\x96"}},
        // Bytes that are no UTF-8 at all are not held back without end.
        RowsCase{"StrayContinuationBytes", {"ab\x80\x80\x80\x80\x80\x80"}, 2, {"ab\x80\x80\x80", "\x80\x80\x80"}},
        RowsCase{"Tabs", {"a\tb\r\n\tc\r\nabcdefgh\ti"}, 80, {"a       b", "        c", "abcdefgh        i"}},
        RowsCase{"TabsCountCharacters", {"\xD0\x96\tx"}, 80, {"\xD0\x96       x"}},
        RowsCase{"TabAcrossTheCut", {"abcdef\tg"}, 4, {"abcd", "ef  ", "    ", "g"}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

TEST(ProgramOutput, TheOldestRowsGoBeyondTheCaps)
{
    ProgramOutput byRows({80, 16, 100000});
    for (int i = 0; i < 100; ++i) {
        byRows.append(std::to_string(i) + "\r\n");
        byRows.dropFront(byRows.rowsOverCaps());
        ASSERT_LE(byRows.rowCount(), 16u);
    }
    EXPECT_EQ(byRows.row(byRows.rowCount() - 1), "99");
    EXPECT_GE(byRows.rowCount(), 14u);  // an eighth of room at the most

    // 10 KB without a line break, into rows of 100 and a whole of 1000 bytes: the newest stays.
    ProgramOutput byBytes({100, 1000, 1000});
    std::string written;
    for (int i = 0; i < 1000; ++i) {
        const std::string piece(10, char('a' + i % 26));
        written += piece;
        byBytes.append(piece);
        byBytes.dropFront(byBytes.rowsOverCaps());
        ASSERT_LE(byBytes.bytes(), 1000u);
    }
    std::string held;
    for (const std::string& r : Rows(byBytes))
        held += r;
    EXPECT_GE(held.size(), 800u);
    EXPECT_EQ(held, written.substr(written.size() - held.size()));
    EXPECT_EQ(byBytes.longestRow(), 100u);

    byBytes.clear();
    EXPECT_EQ(byBytes.rowCount(), 0u);
    byBytes.append("x");
    EXPECT_EQ(Rows(byBytes), std::vector<std::string>{"x"});
}

// The view announces rows before they exist: the dry run must say what the append then does,
// wherever the writes happen to be cut.
TEST(ProgramOutput, TheDryRunForetellsEveryAppend)
{
    const std::string stream = "ab\r\n\r\ncdefghij\tk\xD0\x96l\r\nmnop\rq\n\n\t\tr\xE2\x9C\x93";
    for (std::size_t cut = 1; cut <= 7; ++cut) {
        ProgramOutput out({5, 1000, 100000});
        for (std::size_t at = 0; at < stream.size(); at += cut) {
            const std::string piece = stream.substr(at, cut);
            const std::size_t rowsBefore = out.rowCount();
            const std::string lastBefore = rowsBefore ? std::string(out.row(rowsBefore - 1)) : std::string();
            const ProgramOutput::Growth growth = out.growthBy(piece);
            out.append(piece);
            ASSERT_EQ(out.rowCount(), rowsBefore + growth.addedRows) << "cut " << cut << " at " << at;
            ASSERT_EQ(rowsBefore > 0 && out.row(rowsBefore - 1) != lastBefore, growth.lastRowGrows)
                << "cut " << cut << " at " << at;
        }
        ProgramOutput whole({5, 1000, 100000});
        whole.append(stream);
        EXPECT_EQ(Rows(out), Rows(whole)) << "cut " << cut;
    }
}
