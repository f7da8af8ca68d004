// Collapse and Uncollapse, Roll, UnRoll and the expansion of rolled blocks in written text.

#include "FakeLineBuffer.h"

#include "document/LineComments.h"
#include "document/RolledBlocks.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace vt;
using vt::test::FakeLineBuffer;
using Lines = std::vector<std::string>;

namespace {

// Commenting puts the semicolon at the very start of the line, while uncommenting takes out the
// first semicolon that has nothing but blanks or control characters before it. Text in front, as
// in "mov ax, 1 ; note", makes it a trailing comment, which gives nullopt and not an unchanged
// string.
TEST(LineComments, CommentAndUncommentOneLine)
{
    struct Row { const char* line; const char* commented; std::optional<std::string> uncommented; };
    const Row rows[] = {
        {"mov ax, bx", ";mov ax, bx", std::nullopt},
        {"", ";", std::nullopt},
        {";x", ";;x", "x"},
        {"  ;mov ax, bx", ";  ;mov ax, bx", "  mov ax, bx"},
        {";;x", ";;;x", ";x"},
        {"   ", ";   ", std::nullopt},
        {"\t\x01 ; x \t", ";\t\x01 ; x \t", "\t\x01  x \t"},
        {"mov ax, 1 ; note", ";mov ax, 1 ; note", std::nullopt},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(commentedLine(r.line), r.commented) << r.line;
        EXPECT_EQ(uncommentedLine(r.line), r.uncommented) << r.line;
    }
}

TEST(LineComments, RangeChangesOnlyItsLinesInOneChange)
{
    FakeLineBuffer buf({"a", "b", ";c", "d"});
    // Ranges are 0-based and include their last line, so {1, 2} covers "b" and ";c".
    commentLines(buf, {1, 2});
    EXPECT_EQ(buf.lines(), (Lines{"a", ";b", ";;c", "d"}));
    // Lines without a leading semicolon may lie in the range: "a" and "d" stay as they are, and
    // ";;c" loses one semicolon, not both.
    uncommentLines(buf, {0, 3});
    EXPECT_EQ(buf.lines(), (Lines{"a", "b", ";c", "d"}));
    EXPECT_EQ(buf.changes, 2);
    // Nothing to uncomment: no change at all; a range past the end is cut.
    uncommentLines(buf, {0, 1});
    commentLines(buf, {3, 9});
    EXPECT_EQ(buf.changes, 3);
    EXPECT_EQ(buf.lines().back(), ";d");
}

// Answers the name question from a queue. Once the queue is empty the answer is nullopt, the same
// as Cancel, so a naming loop that asks more often than the test planned ends instead of running
// on.
class Questions : public RollQuestions {
public:
    explicit Questions(std::deque<std::optional<std::string>> names)
        : names_(std::move(names))
    {
    }
    std::optional<std::string> askBlockName() override
    {
        ++asked;
        if (names_.empty())
            return std::nullopt;
        auto n = names_.front();
        names_.pop_front();
        return n;
    }
    void tell(const std::string& message) override { told.push_back(message); }
    int asked = 0;
    std::vector<std::string> told;

private:
    std::deque<std::optional<std::string>> names_;
};

Lines sevenLines() { return {"l1", "l2", "l3", "l4", "l5", "l6", "l7"}; }

const MessageTexts kBuiltIn;

TEST(RolledBlocks, RollPutsOneMarkerLineInPlaceOfTheRange)
{
    RolledBlocks blocks;
    FakeLineBuffer buf(sevenLines());
    Questions q({"blk"});
    ASSERT_TRUE(rollLines(blocks, buf, {2, 4}, q, kBuiltIn));
    EXPECT_EQ(buf.lines(), (Lines{"l1", "l2", "^blk^", "l6", "l7"}));
    ASSERT_EQ(blocks.blocks().size(), 1u);
    EXPECT_EQ(blocks.blocks()[0].text, "l3\r\nl4\r\nl5");

    // Written text holds the lines as they were; the editor keeps its marker.
    EXPECT_EQ(blocks.expand("l1\r\nl2\r\n^blk^\r\nl6\r\nl7\r\n"), "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n");
    EXPECT_EQ(buf.lines()[2], "^blk^");

    ASSERT_TRUE(unrollLine(blocks, buf, 2));
    EXPECT_EQ(buf.lines(), sevenLines());
    EXPECT_TRUE(blocks.blocks().empty());
}

// Collapse, Uncollapse, Roll and UnRoll change the lines they act on and never the breaks
// between them: a file with mixed line ends keeps every break where it was.
TEST(LineCommands, TheBreaksOfTheLinesStayAsTheyWere)
{
    const std::string text = "a\nb\r\nc\rd\ne";
    FakeLineBuffer buf = FakeLineBuffer::fromText(text);
    commentLines(buf, {0, 4});
    EXPECT_EQ(buf.text(), ";a\n;b\r\n;c\r;d\n;e");
    uncommentLines(buf, {0, 4});
    EXPECT_EQ(buf.text(), text);

    RolledBlocks blocks;
    Questions q({"blk"});
    ASSERT_TRUE(rollLines(blocks, buf, {1, 3}, q, kBuiltIn));
    // The marker ends as the last rolled line did; the written text is the file's, byte for byte.
    EXPECT_EQ(buf.text(), "a\n^blk^\ne");
    EXPECT_EQ(blocks.expand(buf.text()), text);
    ASSERT_TRUE(unrollLine(blocks, buf, 1));
    EXPECT_EQ(buf.text(), text);

    // Text after a marker becomes a line of its own, with the buffer's own break (LF here).
    Questions again({"two"});
    ASSERT_TRUE(rollLines(blocks, buf, {1, 2}, again, kBuiltIn));
    EXPECT_EQ(buf.text(), "a\n^two^\rd\ne");
    buf.replaceLines(1, 1, {"x^two^ ; note"});
    ASSERT_TRUE(unrollLine(blocks, buf, 1));
    EXPECT_EQ(buf.text(), "a\nxb\r\nc\n ; note\rd\ne");
}

TEST(RolledBlocks, NameQuestionLoopsOnEveryRefusalOfTheName)
{
    RolledBlocks blocks;
    FakeLineBuffer buf({"^blk^ x", "a", "b", "c"});
    Questions first({"blk"});
    ASSERT_TRUE(rollLines(blocks, buf, {3, 3}, first, kBuiltIn));

    // Duplicate, a caret, 256 characters, the lines' own marker: each asks again.
    Questions q({"blk", "a^b", std::string(256, 'n'), "own", "ok"});
    FakeLineBuffer other({"x ^own^", "y"});
    ASSERT_TRUE(rollLines(blocks, other, {0, 1}, q, kBuiltIn));
    EXPECT_EQ(q.told, (std::vector<std::string>{
        "This name of block, already exist!", "The name of a rolled block cannot hold \"^\".",
        "The name of a rolled block can have at most 255 characters.",
        "The lines hold the marker of this very name. Choose another name."}));
    EXPECT_EQ(other.lines(), (Lines{"^ok^"}));

    // A name of 255 characters is fine.
    Questions longName({std::string(255, 'n')});
    FakeLineBuffer third({"z"});
    EXPECT_TRUE(rollLines(blocks, third, {0, 0}, longName, kBuiltIn));
}

TEST(RolledBlocks, LinesHoldingAMarkerAreNotRolledButCaretsAloneAre)
{
    RolledBlocks blocks;
    FakeLineBuffer buf({"a", "b"});
    Questions q1({"blk"});
    rollLines(blocks, buf, {1, 1}, q1, kBuiltIn);

    FakeLineBuffer withMarker({"x", "call ^blk^ now", "y"});
    Questions q2({"other"});
    EXPECT_FALSE(rollLines(blocks, withMarker, {0, 2}, q2, kBuiltIn));
    EXPECT_EQ(q2.told, std::vector<std::string>{"Rolled block alrady exist in text.!"});
    EXPECT_EQ(withMarker.changes, 0);
    EXPECT_EQ(q2.asked, 1);
    // In the language's words.
    MessageTexts language;
    language.rollMarkerInLines = "These lines hold a rolled block already.";
    Questions q4({"other"});
    EXPECT_FALSE(rollLines(blocks, withMarker, {0, 2}, q4, language));
    EXPECT_EQ(q4.told, std::vector<std::string>{language.rollMarkerInLines});

    FakeLineBuffer carets({"db '^^'", "x ^ y ^ z"});
    Questions q3({"c"});
    EXPECT_TRUE(rollLines(blocks, carets, {0, 1}, q3, kBuiltIn));
    EXPECT_EQ(blocks.expand("^c^"), "db '^^'\r\nx ^ y ^ z");
}

TEST(RolledBlocks, CancelOrEmptyNameChangesNothing)
{
    RolledBlocks blocks;
    FakeLineBuffer buf({"a"});
    Questions cancel({std::nullopt});
    Questions empty({""});
    EXPECT_FALSE(rollLines(blocks, buf, {0, 0}, cancel, kBuiltIn));
    EXPECT_FALSE(rollLines(blocks, buf, {0, 0}, empty, kBuiltIn));
    EXPECT_EQ(buf.changes, 0);
    EXPECT_TRUE(blocks.blocks().empty());
}

// Text before the marker joins the first line of the block and text after it gets a line of its
// own, so "  x^blk^" gives "  xone" and "two". An empty name does not lead on to a later marker:
// "^^blk^" stays although "^blk^" stands inside it.
TEST(RolledBlocks, UnrollSplitsAroundTheMarker)
{
    struct Row { const char* name; std::string line; Lines expected; };
    const Row rows[] = {
        {"Alone", "^blk^", {"one", "two"}},
        {"TextAfterIsALineOfItsOwn", "^blk^ ; note", {"one", "two", " ; note"}},
        {"TextBeforeJoinsTheFirstLine", "  x^blk^", {"  xone", "two"}},
        {"NoSecondCaret", "^blk", {"^blk"}},
        {"UnknownName", "^other^", {"^other^"}},
        {"EmptyName", "^^blk^", {"^^blk^"}},
    };
    for (const Row& r : rows) {
        RolledBlocks blocks;
        blocks.roll("blk", {"one", "two"});
        FakeLineBuffer buf({r.line});
        const bool changed = unrollLine(blocks, buf, 0);
        EXPECT_EQ(buf.lines(), r.expected) << r.name;
        // The return value has to agree with what happened to the buffer, and the table entry may
        // go just when the marker was replaced.
        EXPECT_EQ(changed, buf.lines() != Lines{r.line}) << r.name;
        EXPECT_EQ(blocks.blocks().empty(), changed) << r.name;
    }
}

TEST(RolledBlocks, SlotsStayContiguousAndTheTableHasAnEnd)
{
    RolledBlocks blocks;
    blocks.roll("A", {"a"});
    blocks.roll("B", {"b"});
    ASSERT_TRUE(blocks.unroll("^A^"));
    blocks.roll("C", {"c"});
    ASSERT_EQ(blocks.blocks().size(), 2u);
    EXPECT_EQ(blocks.blocks()[0].name, "B");
    EXPECT_EQ(blocks.blocks()[1].name, "C");
    EXPECT_EQ(blocks.expand("^B^^C^"), "bc");

    for (std::size_t i = blocks.blocks().size(); i < RolledBlocks::kSlots; ++i)
        blocks.roll("n" + std::to_string(i), {"x"});
    FakeLineBuffer buf({"x"});
    Questions q({"last"});
    EXPECT_FALSE(rollLines(blocks, buf, {0, 0}, q, kBuiltIn));
    EXPECT_EQ(q.asked, 0);
    EXPECT_EQ(q.told, std::vector<std::string>{"All 1000 rolled blocks are in use. Unroll one before rolling another."});
}

TEST(RolledBlocks, ExpansionTable)
{
    RolledBlocks blocks;
    // roll() on the table takes names and lines as given; the checks on names and markers belong
    // to rollLines. That is how these rows get a nested marker and a name with a caret.
    blocks.roll("inner", {"i1", "i2"});
    blocks.roll("outer", {"o1 ^inner^", "o2"}); // the marker came into the lines before inner was rolled... or by typing
    blocks.roll("a^b", {"caret name"});        // put straight into the table: a marker spanning carets
    struct Row { const char* name; std::string text; std::string expected; };
    // An opening caret is tried with each later caret that is near enough. In "^a^b^" the name "a"
    // is unknown but "a^b" is a block. In "^x^inner^" no name fits the first caret, so it is
    // written as text and the search goes on from the next one. A name can have 255 characters, so
    // 256 letters put the closing caret out of reach.
    const Row rows[] = {
        {"NoMarkers", "mov ax, bx\r\n", "mov ax, bx\r\n"},
        {"DoubleCaretStays", "db '^^'\r\n", "db '^^'\r\n"},
        {"Nested", "^outer^\r\n", "o1 i1\r\ni2\r\no2\r\n"},
        {"TwiceGivesTwice", "^inner^\r\n^inner^\r\n", "i1\r\ni2\r\ni1\r\ni2\r\n"},
        {"InsideALine", "x^inner^y", "xi1\r\ni2y"},
        {"EditedNameStays", "^inner2^", "^inner2^"},
        {"LaterCaretCloses", "^x^inner^", "^xi1\r\ni2"},
        {"NameWithCaret", "^a^b^", "caret name"},
        {"CaretTooFar", "^" + std::string(256, 'q') + "^inner^", "^" + std::string(256, 'q') + "i1\r\ni2"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(blocks.expand(r.text), r.expected) << r.name;
}

TEST(RolledBlocks, MarkersFormedWhereExpandedLinesMeetTheTextAroundThemAreExpandedToo)
{
    RolledBlocks blocks;
    blocks.roll("X", {"Q^"});
    blocks.roll("Q", {"QQQ"});
    blocks.roll("A", {"x^"});
    blocks.roll("B", {"Q^y"});
    blocks.roll("E", {""});
    struct Row { const char* name; std::string text; std::string expected; };
    const Row rows[] = {
        {"OpenedBeforeTheLines", "^^X^", "QQQ"},
        {"ClosedAfterTheLines", "^X^Q^\r\n", "QQQQ\r\n"},
        {"AcrossTwoExpansions", "^A^^B^", "xQQQy"},
        {"AnEmptyBlockJoinsItsNeighbours", "^^E^Q^", "QQQ"},
        {"OutOfReachStays", "^" + std::string(255, 'q') + "^X^", "^" + std::string(255, 'q') + "Q^"},
    };
    for (const Row& r : rows) {
        const std::string written = blocks.expand(r.text);
        EXPECT_EQ(written, r.expected) << r.name;
        // A scan of the result replaces nothing more.
        EXPECT_EQ(blocks.expand(written), written) << r.name;
    }
}

TEST(RolledBlocks, MarkersThatFormThemselvesAgainWithoutEndStopWithTheMessage)
{
    // "A^^A" forms ^A^ with the text around it every time it is expanded here: the text grows
    // by three characters a round, for ever.
    RolledBlocks blocks;
    blocks.roll("A", {"A^^A"});
    EXPECT_THROW(blocks.expand("^^A^A^", 1 << 20), std::length_error);
}

TEST(RolledBlocks, ABlockHoldingItsOwnMarkerExpandsOnce)
{
    // Roll refuses such a block; should one get into the table all the same, writing ends.
    RolledBlocks blocks;
    // While a block is being expanded, its own marker counts as plain text; following it would not
    // end.
    blocks.roll("self", {"x ^self^ y"});
    EXPECT_EQ(blocks.expand("^self^\r\n"), "x ^self^ y\r\n");
}

TEST(RolledBlocks, BlocksMultiplyingOneAnotherStopWithAMessageInsteadOfFillingMemory)
{
    // Each block was rolled before the next one existed, so Roll let its markers through:
    // ^b0^ stands for 2^40 copies of "x".
    RolledBlocks blocks;
    for (int i = 0; i < 40; ++i)
        blocks.roll("b" + std::to_string(i), {"^b" + std::to_string(i + 1) + "^^b" + std::to_string(i + 1) + "^"});
    blocks.roll("b40", {"x"});
    // Each step down the chain doubles: b38 holds two b39, and each of these holds two b40, which
    // makes four "x".
    EXPECT_EQ(blocks.expand("^b38^", 100), "xxxx");
    try {
        // A limit of 2^20 bytes, which the message gives as 1 MB. The error has to come while
        // expanding, since the full result would not fit in memory.
        blocks.expand("^b0^", std::size_t(1) << 20);
        FAIL() << "no error";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "The rolled blocks expand to more than 1 MB. Nothing was written.");
    }
}

TEST(RolledBlocks, TheLimitHoldsForTheTextAroundMarkersToo)
{
    // Found by fuzzing: only the blocks were measured, not the text after a marker (in a
    // block or in the file), so a result could exceed the limit.
    RolledBlocks blocks;
    blocks.roll("b", {std::string(10, 'y')});
    blocks.roll("a", {"^b^" + std::string(10, 'z')});
    struct Row { const char* name; std::string text; };
    // Each row expands to 20 bytes: ten from block b and ten of plain text, placed inside a block,
    // after a marker or before one.
    const Row rows[] = {
        {"AfterAMarkerInABlock", "^a^"},
        {"AfterAMarkerInTheText", "^b^" + std::string(10, 'q')},
        {"BeforeAMarkerInTheText", std::string(10, 'q') + "^b^"},
    };
    for (const Row& r : rows) {
        EXPECT_THROW(blocks.expand(r.text, 15), std::length_error) << r.name;
        // The limit itself is still allowed: 20 bytes pass with a limit of 20, while 15 throws.
        EXPECT_EQ(blocks.expand(r.text, 20).size(), 20u) << r.name;
    }
}

TEST(RolledBlocks, BlocksMultiplyingEmptyBlocksStopToo)
{
    // ^b0^ stands for 2^40 markers of an empty block: no byte is written, yet expanding them
    // all would never end.
    RolledBlocks blocks;
    for (int i = 0; i < 40; ++i)
        blocks.roll("b" + std::to_string(i), {"^b" + std::to_string(i + 1) + "^^b" + std::to_string(i + 1) + "^"});
    blocks.roll("b40", {""});
    // 2^5, or 32, empty blocks stay well under the limit and give an empty string. The chain from
    // b0 has to fail though it writes nothing, so a count of output bytes alone would not stop it.
    EXPECT_EQ(blocks.expand("^b35^", 1 << 20), "");
    EXPECT_THROW(blocks.expand("^b0^", 1 << 20), std::length_error);
}

} // namespace
