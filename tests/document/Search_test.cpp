// Finding and replacing over the document's bytes: scope, direction, case folding in the
// document's code page, whole words, and where the caret ends.

#include "FakeSearchTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace vt;
using vt::test::FakeSearchTarget;

namespace {

// Takes pointers to the bool members of SearchOptions, so a row names just the flags it turns on
// and the others keep their defaults: opts({&O::replace, &O::backwards}) sets two flags on a fresh
// object. Because members are named and not listed by position, the rows stay right when the
// struct gains or reorders a flag.
SearchOptions opts(std::initializer_list<bool SearchOptions::*> flags)
{
    SearchOptions o;
    for (auto f : flags)
        o.*f = true;
    return o;
}

struct FindCase {
    const char* name;
    std::string text;
    // Byte offsets given to place() before the search. Equal values mean a bare caret, different
    // ones a selection, which matters to the selectedOnly rows.
    std::size_t anchor, caret;
    std::string search;
    SearchOptions options;
    std::optional<TextRange> expected; // anchor/caret order as selected
    bool wrapped = false;              // found beyond the other end
};

class FindTable : public testing::TestWithParam<FindCase> {};

// The search text is passed as the replacement too, but no row sets the replace flag, so only
// selecting is exercised. The selections list must hold what the search itself selected: a miss
// has to leave it empty and a hit has to add exactly one entry, so the check relies on place()
// adding nothing there.
TEST_P(FindTable, SelectsTheOccurrence)
{
    const FindCase& c = GetParam();
    FakeSearchTarget doc(c.text);
    doc.place(c.anchor, c.caret);
    const SearchResult r = searchReplace(doc, c.search, c.search, c.options);
    if (!c.expected) {
        EXPECT_EQ(r.found, 0u);
        EXPECT_TRUE(doc.selections.empty());
        return;
    }
    EXPECT_EQ(r.found, 1u);
    EXPECT_EQ(r.wrapped, c.wrapped);
    ASSERT_EQ(doc.selections.size(), 1u);
    EXPECT_EQ(doc.selections[0], *c.expected);
}

using O = SearchOptions;
// "mov ax, Bx\r\nmov bx, ax\r\n": positions 0..11 line 1, 12.. line 2.
const std::string kTwo = "mov ax, Bx\r\nmov bx, ax\r\n";

// A forward hit must start at or after the caret and a backward hit must end at or before it. With
// the caret at 1 the "mov" at 0 has already begun, so the one at 12 is taken; backwards from 14
// the "mov" at [12, 15) ends too late, so the one at 0 is taken. Backward hits are expected as {3,
// 0}, the caret ending at the low side. In the last row the selection [1, 11) cuts into the first
// "mov" and ends before the second, so even wrapping finds nothing.
INSTANTIATE_TEST_SUITE_P(Rows, FindTable, testing::Values(
    FindCase{"FromCaretForward", kTwo, 1, 1, "mov", {}, TextRange{12, 15}},
    FindCase{"FromStart", kTwo, 0, 0, "mov", {}, TextRange{0, 3}},
    FindCase{"EntireScopeIgnoresCaret", kTwo, 20, 20, "mov", opts({&O::entireScope}), TextRange{0, 3}},
    FindCase{"BackwardsEndsBeforeCaret", kTwo, 14, 14, "mov", opts({&O::backwards}), TextRange{3, 0}},
    FindCase{"BackwardsEntireScopeFromEnd", kTwo, 0, 0, "ax", opts({&O::backwards, &O::entireScope}), TextRange{22, 20}},
    FindCase{"CaseFoldedByDefault", kTwo, 0, 0, "bx", {}, TextRange{8, 10}},
    FindCase{"MatchCase", kTwo, 0, 0, "Bx", opts({&O::matchCase}), TextRange{8, 10}},
    FindCase{"MatchCaseMisses", kTwo, 0, 0, "BX", opts({&O::matchCase}), std::nullopt},
    FindCase{"WholeWordSkipsInsideWords", "movx mov", 0, 0, "mov", opts({&O::wholeWord}), TextRange{5, 8}},
    FindCase{"WholeWordUnderscoreIsWordChar", "_mov mov_ mov", 0, 0, "mov", opts({&O::wholeWord}), TextRange{10, 13}},
    FindCase{"SelectedOnlyWhateverTheOrigin", kTwo, 12, 22, "mov", opts({&O::selectedOnly}), TextRange{12, 15}},
    FindCase{"SelectedOnlyMissesOutside", kTwo, 16, 22, "mov", opts({&O::selectedOnly, &O::entireScope}), std::nullopt},
    FindCase{"EmptySelectionMeansWholeText", kTwo, 5, 5, "mov", opts({&O::selectedOnly}), TextRange{12, 15}},
    FindCase{"LookingLikeARegexIsPlainText", "a.*b [x] a+b", 0, 0, "[x]", {}, TextRange{5, 8}},
    FindCase{"NothingAfterTheLastOne", kTwo, 13, 13, "mov", {}, std::nullopt},
    FindCase{"EmptySearchFindsNothing", kTwo, 0, 0, "", {}, std::nullopt},
    FindCase{"WrapGoesOnFromTheStart", kTwo, 13, 13, "mov", opts({&O::wrapAround}), TextRange{0, 3}, true},
    FindCase{"WrapBackwardsGoesOnFromTheEnd", kTwo, 2, 2, "ax", opts({&O::wrapAround, &O::backwards}), TextRange{22, 20}, true},
    FindCase{"WrapNotNeededFindsTheNext", kTwo, 1, 1, "mov", opts({&O::wrapAround}), TextRange{12, 15}},
    // The occurrence the caret stands in is the last one the wrapped search meets.
    FindCase{"WrapMeetsTheOccurrenceAroundTheCaret", "mov ax", 1, 1, "mov", opts({&O::wrapAround}), TextRange{0, 3}, true},
    FindCase{"WrapFindsNothingThatIsNowhere", kTwo, 13, 13, "zz", opts({&O::wrapAround}), std::nullopt},
    FindCase{"WrapStaysInsideTheSelection", kTwo, 1, 11, "mov", opts({&O::wrapAround, &O::selectedOnly}), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A UTF-8 document, searched from its start.
struct Utf8Case {
    const char* name;
    std::string text;
    std::string search;
    SearchOptions options;
    // Offsets count bytes, not characters: a Cyrillic letter takes two, an em dash three and a
    // Deseret letter four.
    std::optional<TextRange> expected;
    // GoogleTest finds this friend by argument-dependent lookup and uses it to describe a failing
    // parameter. Without it the whole struct would be dumped as raw bytes.
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8FindTable : public testing::TestWithParam<Utf8Case> {};

// The caret is not placed, so the rows rely on a new target starting with its caret at 0. A miss
// is judged by the count alone, because there is no new selection to compare.
TEST_P(Utf8FindTable, SelectsTheOccurrence)
{
    const Utf8Case& c = GetParam();
    FakeSearchTarget doc(c.text, TextEncoding::Utf8);
    const SearchResult r = searchReplace(doc, c.search, "", c.options);
    if (!c.expected) {
        EXPECT_EQ(r.found, 0u);
        return;
    }
    EXPECT_EQ(r.found, 1u);
    EXPECT_EQ(doc.selection(), *c.expected);
}

const SearchOptions kWhole = opts({&O::wholeWord});

// In the Polish row "x " takes two bytes, then three two-byte letters and the one-byte D take
// seven, giving [2, 9). In AfterAShorterFold the Kelvin sign takes three bytes but folds to a
// one-byte k, so the folded offset 2 of the next letter has to be mapped back to 4 in the text.
// The combining mark row skips the first letter because the mark after it continues the word, and
// takes the bare letter at 5.
INSTANTIATE_TEST_SUITE_P(Rows, Utf8FindTable, testing::Values(
    // Ignoring case folds the letters of every script, not only the Russian ones.
    Utf8Case{"Polish", "x \u0141\u00D3D\u0179", "\u0142\u00F3d\u017A", {}, TextRange{2, 9}},
    Utf8Case{"PolishTheOtherWay", "x \u0142\u00F3d\u017A", "\u0141\u00D3D\u0179", {}, TextRange{2, 9}},
    Utf8Case{"Kazakh", "\u04D8\u0411\u0415\u04A2", "\u04D9\u0431\u0435\u04A3", {}, TextRange{0, 8}},
    Utf8Case{"Greek", "; \u03A3\u039F\u03A6\u0399\u0391", "\u03C3\u03BF\u03C6\u03B9\u03B1", {}, TextRange{2, 12}},
    Utf8Case{"Armenian", "\u0540\u0531\u0545", "\u0570\u0561\u0575", {}, TextRange{0, 6}},
    Utf8Case{"DeseretFourBytes", "a \U00010400", "\U00010428", {}, TextRange{2, 6}},
    Utf8Case{"MatchCaseKeepsThemApart", "\u0141\u00D3D\u0179", "\u0142\u00F3d\u017A", opts({&O::matchCase}), std::nullopt},
    // A fold of another length: the occurrence is the text's own bytes, also after one.
    Utf8Case{"KelvinSignForK", "1 \u212A", "k", {}, TextRange{2, 5}},
    Utf8Case{"AfterAShorterFold", "\u212A \u0141", "\u0142", {}, TextRange{4, 6}},
    // Whole words: only letters, digits and "_" make a word; quotes and dashes do not.
    Utf8Case{"GuillemetsAroundAWord", "\u00AB\u0441\u043B\u043E\u0432\u043E\u00BB", "\u0441\u043B\u043E\u0432\u043E", kWhole, TextRange{2, 12}},
    Utf8Case{"EmDashBetweenWords", "mov\u2014ax", "mov", kWhole, TextRange{0, 3}},
    Utf8Case{"EmDashBeforeAWord", "mov\u2014ax", "ax", kWhole, TextRange{6, 8}},
    Utf8Case{"CyrillicLetterAfterIsInsideAWord", "\u0441\u043B\u043E\u0432\u043E\u0430 \u0441\u043B\u043E\u0432\u043E", "\u0441\u043B\u043E\u0432\u043E", kWhole, TextRange{13, 23}},
    Utf8Case{"CombiningMarkBelongsToItsLetter", "\u0438\u0306 \u0438", "\u0438", kWhole, TextRange{5, 7}},
    Utf8Case{"DigitsOfOtherScripts", "x\u0663 x", "x", kWhole, TextRange{4, 5}},
    Utf8Case{"NoWholeWordAnywhere", "\u00E9mov mov\u00E9", "mov", kWhole, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The guillemets take two bytes each, so the word fills [5, 15) and offset 9 falls between two of
// its letters. At the very end the character before the caret is the closing quote and nothing
// follows, so the result is empty. Offset 6 in the other text is just after the three-byte dash,
// where the word to the right is taken.
TEST(Search, WordAtTheCaretInUtf8StopsAtPunctuation)
{
    const std::string quoted = "db \u00AB\u0441\u043B\u043E\u0432\u043E\u00BB";
    EXPECT_EQ(wordAround(quoted, 9, TextEncoding::Utf8), "\u0441\u043B\u043E\u0432\u043E");
    EXPECT_EQ(wordAround(quoted, quoted.size(), TextEncoding::Utf8), "");
    EXPECT_EQ(wordAround("mov\u2014ax", 1, TextEncoding::Utf8), "mov");
    EXPECT_EQ(wordAround("mov\u2014ax", 6, TextEncoding::Utf8), "ax");
}

TEST(Replace, AllOfAFoldOfAnotherLengthLeavesTheCaretAfterTheLast)
{
    // "ẞ" is three bytes, its lower case "ß" two.
    FakeSearchTarget doc("a\u1E9Eb\u00DFc", TextEncoding::Utf8);
    const SearchResult r = searchReplace(doc, "\u00DF", "ss", opts({&O::replace, &O::replaceAll}));
    EXPECT_EQ(r.replaced, 2u);
    EXPECT_EQ(doc.text(), "assbssc");
    // The matches were [1, 4) and [5, 7) in the old text. The first replacement shortens the text
    // by one byte, so the second lands on [4, 6) and the caret after it is 6. Counting with the
    // length of the pattern and not with the bytes matched would put it elsewhere.
    EXPECT_EQ(doc.caret(), 6u);
}

// Both loops end only because each hit moves the caret past the occurrence in the search
// direction, and a miss reports zero. The last forward miss leaves the caret at 8, where the
// backward walk begins and first takes [6, 8). selection() gives the low end as start even after a
// backward hit, so both lists can be compared directly.
TEST(Search, RepeatedFindWalksThroughEveryOccurrenceBothWaysAndStops)
{
    FakeSearchTarget doc("ab ab ab");
    std::vector<std::size_t> starts;
    while (searchReplace(doc, "ab", "", {}).found)
        starts.push_back(doc.selection().start);
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 3, 6}));

    // Backwards starts at the caret, which stands past the last occurrence found.
    starts.clear();
    const SearchOptions back = opts({&O::backwards});
    while (searchReplace(doc, "ab", "", back).found)
        starts.push_back(doc.selection().start);
    EXPECT_EQ(starts, (std::vector<std::size_t>{6, 3, 0}));
}

// Upper and lower case lie at different distances in each encoding, so the fold has to follow the
// document's encoding and not a fixed offset. The UTF-8 sample ends in a letter stored apart from
// the main alphabet, and its hit [2, 8) covers three letters of two bytes.
TEST(Search, CyrillicFoldsInTheDocumentsCodePage)
{
    // "ПРИВЕТ мир" in code page 1251, in 866, and in UTF-8; searched for in lower case.
    const std::string win = "\xCF\xD0\xC8\xC2\xC5\xD2 \xEC\xE8\xF0";
    const std::string winLower = "\xEF\xF0\xE8\xE2\xE5\xF2";
    const std::string dos = "\x8F\x90\x88\x82\x85\x92";
    const std::string dosLower = "\xAF\xE0\xA8\xA2\xA5\xE2";
    const std::string utf = "x \xD0\x9F\xD0\xA0\xD0\x81";           // "x ПРЁ"
    const std::string utfLower = "\xD0\xBF\xD1\x80\xD1\x91";         // "прё"

    FakeSearchTarget w(win, TextEncoding::Windows1251);
    EXPECT_EQ(searchReplace(w, winLower, "", {}).found, 1u);
    EXPECT_EQ(w.selection(), (TextRange{0, 6}));
    FakeSearchTarget d(dos, TextEncoding::Dos866);
    EXPECT_EQ(searchReplace(d, dosLower, "", {}).found, 1u);
    FakeSearchTarget u(utf, TextEncoding::Utf8);
    EXPECT_EQ(searchReplace(u, utfLower, "", {}).found, 1u);
    EXPECT_EQ(u.selection(), (TextRange{2, 8}));

    // The same bytes read in the other code page are other letters: no fold across pages.
    FakeSearchTarget wrongPage(dos, TextEncoding::Windows1251);
    EXPECT_EQ(searchReplace(wrongPage, dosLower, "", {}).found, 0u);
    // Match case keeps the cases apart.
    FakeSearchTarget exact(win);
    EXPECT_EQ(searchReplace(exact, winLower, "", opts({&O::matchCase})).found, 0u);
}

// The Cyrillic letter takes offset 0, so the first "mov" at 1 is inside a word and the one at 5 is
// chosen. In the wordAround sample the word runs over [4, 8), two Cyrillic letters, an underscore
// and a digit, and stops at the comma. Offset 2 in the last sample has a space before it and a
// comma after it, so there is no word to give.
TEST(Search, CyrillicLettersAreWordCharacters)
{
    // "дmov mov" in 1251: the first "mov" follows a Cyrillic letter.
    FakeSearchTarget doc("\xE4mov mov");
    searchReplace(doc, "mov", "", opts({&O::wholeWord}));
    EXPECT_EQ(doc.selection(), (TextRange{5, 8}));
    EXPECT_EQ(wordAround("mov \xE4\xE0_1, ax", 6, TextEncoding::Windows1251), "\xE4\xE0_1");
    EXPECT_EQ(wordAround("mov ax", 3, TextEncoding::Windows1251), "mov"); // caret just past a word
    EXPECT_EQ(wordAround("a , b", 2, TextEncoding::Windows1251), "");
}

// The caret at 3 is the end of the inserted "eax", so the second call starts there and reaches the
// "ax" now at 4. Had it stayed at the start, the "ax" inside the replacement would be matched
// again. Each call makes its own undo step, hence two.
TEST(Replace, OneOccurrenceLeavesTheCaretAfterItSoTheNextCallReplacesTheNext)
{
    FakeSearchTarget doc("ax ax ax");
    const SearchOptions o = opts({&O::replace});
    EXPECT_EQ(searchReplace(doc, "ax", "eax", o).replaced, 1u);
    EXPECT_EQ(doc.text(), "eax ax ax");
    EXPECT_EQ(doc.caret(), 3u);
    searchReplace(doc, "ax", "eax", o);
    EXPECT_EQ(doc.text(), "eax eax ax");
    EXPECT_EQ(doc.undoSteps, 2);
}

// Forwards the caret goes after the inserted text, at 6, so the "foo" inside "foobar" is behind
// it. Backwards it must go to the start instead: replacing [4, 7) leaves it at 4, and the next hit
// has to end by 4, which only the "foo" at 0 does. In both directions the third call finds
// nothing, showing that the replacement is not taken up again.
TEST(Replace, ReplacementHoldingTheSearchTextIsNotFoundAgainEitherWay)
{
    FakeSearchTarget fwd("foo foo");
    const SearchOptions o = opts({&O::replace});
    searchReplace(fwd, "foo", "foobar", o);
    searchReplace(fwd, "foo", "foobar", o);
    EXPECT_EQ(fwd.text(), "foobar foobar");
    EXPECT_EQ(searchReplace(fwd, "foo", "foobar", o).found, 0u);

    FakeSearchTarget back("foo foo");
    back.place(7, 7);
    const SearchOptions b = opts({&O::replace, &O::backwards});
    searchReplace(back, "foo", "foobar", b);
    EXPECT_EQ(back.caret(), 4u);
    searchReplace(back, "foo", "foobar", b);
    EXPECT_EQ(back.text(), "foobar foobar");
    EXPECT_EQ(searchReplace(back, "foo", "foobar", b).found, 0u);
}

struct AllCase {
    const char* name;
    std::string text;
    std::size_t anchor, caret;
    SearchOptions options;
    std::string expected;
    std::size_t count;
    // Checked only when count is not zero, so the value in a row without replacements has no
    // effect.
    std::size_t caretAfter;
};

class ReplaceAllTable : public testing::TestWithParam<AllCase> {};

// The replace flags are added here, so the rows carry only scope, direction and matching flags.
// However many occurrences are replaced, a single undo step is expected.
TEST_P(ReplaceAllTable, ReplacesTheScopeInOneUndoStep)
{
    const AllCase& c = GetParam();
    FakeSearchTarget doc(c.text);
    doc.place(c.anchor, c.caret);
    SearchOptions o = c.options;
    o.replace = o.replaceAll = true;
    const SearchResult r = searchReplace(doc, "ax", "eax", o);
    EXPECT_EQ(r.replaced, c.count);
    EXPECT_EQ(doc.text(), c.expected);
    if (c.count) {
        EXPECT_EQ(doc.undoSteps, 1);
        EXPECT_EQ(doc.caret(), c.caretAfter);
    }
}

// In the first row the caret at 3 leaves out the first occurrence; the other two grow by a byte
// each and the text ends at 10, where the caret stops. Backwards the caret ends at the start of
// the leftmost replacement, 0. The selection [2, 6) holds only the occurrence at [3, 5), as the
// next one begins at its end.
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceAllTable, testing::Values(
    AllCase{"FromCaretToEnd", "ax ax ax", 3, 3, {}, "ax eax eax", 2, 10},
    AllCase{"BackwardsFromCaretToStart", "ax ax ax", 5, 5, opts({&O::backwards}), "eax eax ax", 2, 0},
    AllCase{"EntireScope", "ax ax ax", 5, 5, opts({&O::entireScope}), "eax eax eax", 3, 11},
    AllCase{"SelectionOnly", "ax ax ax", 2, 6, opts({&O::selectedOnly}), "ax eax ax", 1, 6},
    AllCase{"WholeWords", "ax max ax_ ax", 0, 0, opts({&O::wholeWord}), "eax max ax_ eax", 2, 15},
    AllCase{"NoneLeft", "bx", 0, 0, {}, "bx", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Replace, PromptAsksWithTheOccurrenceSelectedAndFollowsTheAnswers)
{
    FakeSearchTarget doc("ax ax ax ax ax");
    std::vector<std::string> shown;
    std::vector<ReplaceAnswer> answers{ReplaceAnswer::No, ReplaceAnswer::Yes, ReplaceAnswer::All};
    // The callback reads the document while the search is still running, so the occurrence must
    // already be selected, at its current offset, when the question is put. After the Yes at 3 the
    // text is one byte longer, so the third occurrence is asked about at 7 and not at 6.
    const ReplaceQuestion ask = [&] {
        shown.push_back(doc.selectedText() + "@" + std::to_string(doc.selection().start));
        const ReplaceAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    const SearchResult r = searchReplace(doc, "ax", "eax", opts({&O::replace, &O::replaceAll, &O::prompt}), ask);
    // Asked three times (at the shifted positions); All replaces the rest without asking.
    EXPECT_EQ(shown, (std::vector<std::string>{"ax@0", "ax@3", "ax@7"}));
    EXPECT_EQ(doc.text(), "ax eax eax eax eax");
    EXPECT_EQ(r.replaced, 4u);
    // The skipped first occurrence counts as found but not as replaced, which is why the two
    // totals differ by one.
    EXPECT_EQ(r.found, 5u);
    EXPECT_EQ(doc.undoSteps, 1);
    EXPECT_EQ(doc.caret(), doc.text().size());
}

// Cancel ends the walk at the second question without undoing the first replacement. In the second
// part each answer is No, so the counts part: found is 2 while replaced stays 0, and a caller can
// tell declined occurrences from a text that is not there.
TEST(Replace, PromptCancelKeepsWhatWasReplacedAndNoToAllStillCountsAsFound)
{
    FakeSearchTarget doc("ax ax ax");
    int asked = 0;
    const SearchOptions o = opts({&O::replace, &O::replaceAll, &O::prompt});
    searchReplace(doc, "ax", "bx", o, [&] { return ++asked == 1 ? ReplaceAnswer::Yes : ReplaceAnswer::Cancel; });
    EXPECT_EQ(doc.text(), "bx ax ax");
    EXPECT_EQ(asked, 2);

    FakeSearchTarget no("ax ax");
    const SearchResult r = searchReplace(no, "ax", "bx", o, [] { return ReplaceAnswer::No; });
    EXPECT_EQ(no.text(), "ax ax");
    EXPECT_EQ(r.found, 2u); // the user saw them: no "not found"
    EXPECT_EQ(r.replaced, 0u);
}

// Without replaceAll the first Yes ends the walk, leaving the caret after "bx" at 2. A No does not
// end it, as the rows of WrapWalkTable that decline each occurrence show.
TEST(Replace, PromptWithoutReplaceAllStopsAfterTheFirstYes)
{
    FakeSearchTarget doc("ax ax ax");
    const SearchResult r = searchReplace(doc, "ax", "bx", opts({&O::replace, &O::prompt}),
                                         [] { return ReplaceAnswer::Yes; });
    EXPECT_EQ(doc.text(), "bx ax ax");
    EXPECT_EQ(r.replaced, 1u);
    EXPECT_EQ(doc.caret(), 2u);
}

// Going backwards, each replacement lies after the occurrences still to come, so the questions
// come at the original offsets 6, 3 and 0 although every "eax" is a byte longer.
TEST(Replace, PromptBackwardsAsksFromTheEnd)
{
    FakeSearchTarget doc("ax ax ax");
    doc.place(8, 8);
    std::vector<std::size_t> at;
    searchReplace(doc, "ax", "eax", opts({&O::replace, &O::replaceAll, &O::prompt, &O::backwards}), [&] {
        at.push_back(doc.selection().start);
        return ReplaceAnswer::Yes;
    });
    EXPECT_EQ(at, (std::vector<std::size_t>{6, 3, 0}));
    EXPECT_EQ(doc.text(), "eax eax eax");
}

// A walk with wrap around: the occurrences from the caret to the end (the start, backwards),
// then those from the other end up to the first one met, each once.
struct WrapWalkCase {
    const char* name;
    std::string text;
    std::size_t caret;
    const char* search;
    const char* with;
    SearchOptions options;
    // The same answer is given to each question of the walk. Rows without the prompt flag expect
    // no question, so there it has no effect.
    ReplaceAnswer answer;
    std::string events;   // "q@N" a question with the occurrence at N selected, "wrap" the notice
    std::string expected; // the text after
    std::size_t caretAfter;
    friend void PrintTo(const WrapWalkCase& c, std::ostream* os) { *os << c.name; }
};

class WrapWalkTable : public testing::TestWithParam<WrapWalkCase> {};

// Questions and the wrap notice go into one string, so their order is checked as well as their
// number. The result's wrapped flag must agree with whether the notice came. One undo step is
// expected in all rows, including those where each answer is No and the text is unchanged.
TEST_P(WrapWalkTable, MeetsEveryOccurrenceOnceAndTellsTheWrap)
{
    const WrapWalkCase& c = GetParam();
    FakeSearchTarget doc(c.text);
    doc.place(c.caret, c.caret);
    std::string events;
    const auto note = [&](const std::string& e) { events += (events.empty() ? "" : " ") + e; };
    const ReplaceQuestion ask = [&] {
        EXPECT_EQ(doc.selectedText(), c.search);
        note("q@" + std::to_string(doc.selection().start));
        return c.answer;
    };
    SearchOptions o = c.options;
    o.replace = o.wrapAround = true;
    const SearchResult r = searchReplace(doc, c.search, c.with, o, ask, [&] { note("wrap"); });
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(doc.text(), c.expected);
    EXPECT_EQ(doc.caret(), c.caretAfter);
    EXPECT_EQ(r.wrapped, c.events.find("wrap") != std::string::npos);
    EXPECT_EQ(doc.undoSteps, 1);
}

// "ax ax ax ax": occurrences at 0, 3, 6 and 9; the caret at 4 stands inside the second.
const std::string kFour = "ax ax ax ax";
// These sets leave out replace and wrapAround because the test body turns both on for every row.
const SearchOptions kAll = opts({&O::replaceAll});
const SearchOptions kAllBack = opts({&O::replaceAll, &O::backwards});
const SearchOptions kAsk = opts({&O::prompt});
const SearchOptions kAskBack = opts({&O::prompt, &O::backwards});
const SearchOptions kAskAll = opts({&O::prompt, &O::replaceAll});
const SearchOptions kAskAllBack = opts({&O::prompt, &O::replaceAll, &O::backwards});

// With the caret at 4, the forward walk takes 6 and then 9, which has moved to 10. After the wrap
// it takes 0 and then 3, moved to 4, and ends with the caret at 7. The occurrence the caret stood
// in therefore comes last. In "aaa" from caret 1 the hit is [1, 3); the one at 0 shares a byte
// with it and is dropped, so no wrap is told either.
INSTANTIATE_TEST_SUITE_P(Rows, WrapWalkTable, testing::Values(
    // Each replacement moves the ones after it by one byte; the wrapped part lies before.
    WrapWalkCase{"AskAllForwards", kFour, 4, "ax", "eax", kAskAll, ReplaceAnswer::Yes, "q@6 q@10 wrap q@0 q@4", "eax eax eax eax", 7},
    WrapWalkCase{"AskAllBackwards", kFour, 4, "ax", "eax", kAskAllBack, ReplaceAnswer::Yes, "q@0 wrap q@10 q@7 q@4", "eax eax eax eax", 4},
    WrapWalkCase{"AllForwards", kFour, 4, "ax", "eax", kAll, ReplaceAnswer::Yes, "wrap", "eax eax eax eax", 7},
    WrapWalkCase{"AllBackwards", kFour, 4, "ax", "eax", kAllBack, ReplaceAnswer::Yes, "wrap", "eax eax eax eax", 4},
    // Skipping every one ends back where the walk began, having asked about each once.
    WrapWalkCase{"AskNoToEachForwards", kFour, 4, "ax", "eax", kAsk, ReplaceAnswer::No, "q@6 q@9 wrap q@0 q@3", kFour, 5},
    WrapWalkCase{"AskNoToEachBackwards", kFour, 4, "ax", "eax", kAskBack, ReplaceAnswer::No, "q@0 wrap q@9 q@6 q@3", kFour, 3},
    WrapWalkCase{"AskTheOnlyOneOnce", "ax", 2, "ax", "eax", kAsk, ReplaceAnswer::No, "wrap q@0", "ax", 2},
    WrapWalkCase{"OneReplacementWraps", "ax bx", 3, "ax", "eax", {}, ReplaceAnswer::Yes, "wrap", "eax bx", 3},
    // An occurrence overlapping the first one met is not met again.
    WrapWalkCase{"OverlapForwards", "aaa", 1, "aa", "X", kAskAll, ReplaceAnswer::Yes, "q@1", "aX", 2},
    WrapWalkCase{"OverlapBackwards", "aaa", 2, "aa", "X", kAskAllBack, ReplaceAnswer::Yes, "q@0", "Xa", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlapCase {
    // Printed with a failed check and not used as a test name, so spaces and commas are allowed
    // here.
    const char* name;
    std::string text;
    SearchOptions options;
    std::string expected;
};

// Backwards, a replacement meets the occurrences that repeated backward searches meet.
TEST(Replace, SelfOverlappingTextBackwardsTakesWhatBackwardFindTakes)
{
    // From the caret at 3 the nearest "aa" ending there is [1, 3). A left-to-right scan would pick
    // [0, 2) instead, so this fixes which occurrence the replacements below must take.
    FakeSearchTarget find("aaa");
    find.place(3, 3);
    searchReplace(find, "aa", "", opts({&O::backwards}));
    EXPECT_EQ(find.selection(), (TextRange{1, 3}));

    // For "aaaaa" the walk from the end takes [3, 5), then [1, 3), and leaves the first letter:
    // "aXX". Taking the occurrences from the left and replacing them in reverse would give "XXa".
    // The rows with and without the prompt must agree.
    const OverlapCase rows[] = {
        {"prompt, one", "aaa", opts({&O::replace, &O::prompt}), "aX"},
        {"no prompt, one", "aaa", opts({&O::replace}), "aX"},
        {"prompt, all", "aaaaa", opts({&O::replace, &O::replaceAll, &O::prompt}), "aXX"},
        {"no prompt, all", "aaaaa", opts({&O::replace, &O::replaceAll}), "aXX"},
    };
    for (const OverlapCase& row : rows) {
        FakeSearchTarget doc(row.text);
        doc.place(row.text.size(), row.text.size());
        SearchOptions o = row.options;
        o.backwards = true;
        std::vector<std::size_t> asked;
        searchReplace(doc, "aa", "X", o, [&] {
            asked.push_back(doc.selection().start);
            return ReplaceAnswer::Yes;
        });
        EXPECT_EQ(doc.text(), row.expected) << row.name;
        if (o.prompt) {
            ASSERT_FALSE(asked.empty()) << row.name;
            // The first question must be about the occurrence that ends at the end of the text:
            // offset 1 for three letters, 3 for five.
            EXPECT_EQ(asked.front(), row.text.size() - 2) << row.name;
        }
    }
}

// The long pattern fills all but the first and last byte of its text, giving [1, 10001), and is
// then tried on a text shorter than itself. In "aaaaa" the forward walk takes [0, 2) and [2, 4)
// without overlap, so two replacements leave one letter over.
TEST(Search, LongPatternsAndSelfOverlaps)
{
    const std::string longText(10000, 'a');
    FakeSearchTarget doc("x" + longText + "y");
    EXPECT_EQ(searchReplace(doc, longText, "", {}).found, 1u);
    EXPECT_EQ(doc.selection(), (TextRange{1, 10001}));
    FakeSearchTarget shortDoc("aaa");
    EXPECT_EQ(searchReplace(shortDoc, longText, "", {}).found, 0u);

    FakeSearchTarget overlap("aaaaa");
    SearchOptions all = opts({&O::replace, &O::replaceAll, &O::entireScope});
    EXPECT_EQ(searchReplace(overlap, "aa", "b", all).replaced, 2u);
    EXPECT_EQ(overlap.text(), "bba");
}

// The finder as it was before it folded a window at a time: the whole range folded into one
// copy and searched there.
class WholeFoldFinder {
public:
    // The pattern is folded once here, so the searches compare folded bytes with folded bytes.
    // There is no match-case mode.
    WholeFoldFinder(std::string_view pattern, bool wholeWord, TextEncoding encoding)
        : pattern_(foldCase(pattern, encoding)), wholeWord_(wholeWord), encoding_(encoding)
    {
    }
    // An accepted match is stepped over whole, so results do not overlap. After a rejected one the
    // search moves on by one byte only, because a valid match may overlap it: for the whole words
    // "a a" in "xa a a", the candidate at 1 is refused and the one at 3 would be missed by a full
    // step.
    std::vector<TextRange> all(std::string_view text, TextRange range, bool firstOnly = false) const
    {
        std::vector<TextRange> found;
        if (!usable(text, range))
            return found;
        const FoldedText folded = fold(text, range);
        const std::string& bytes = folded.bytes;
        for (std::size_t at = bytes.find(pattern_); at != std::string::npos;) {
            const TextRange m = match(folded, range, at);
            if (whole(text, m)) {
                found.push_back(m);
                if (firstOnly)
                    break;
                at = bytes.find(pattern_, at + pattern_.size());
            } else {
                at = bytes.find(pattern_, at + 1);
            }
        }
        return found;
    }
    // Walks from the right and keeps at most the given number of matches, those nearest the end,
    // then reverses them into text order. For "aa" in "aaaaa" it takes 3, then 1, and returns [1,
    // 3), [3, 5).
    std::vector<TextRange> backwards(std::string_view text, TextRange range, std::size_t most) const
    {
        std::vector<TextRange> found;
        if (!usable(text, range))
            return found;
        const FoldedText folded = fold(text, range);
        const std::size_t n = pattern_.size();
        for (std::size_t at = folded.bytes.rfind(pattern_); at != std::string::npos && found.size() < most;) {
            const TextRange m = match(folded, range, at);
            std::size_t before;
            if (whole(text, m)) {
                found.push_back(m);
                // The next match has to end by the start of this one. With fewer than n bytes in
                // front there is no room for it, and the unsigned at - n would wrap to a huge
                // position and start again from the end.
                if (at < n)
                    break;
                before = at - n;
            } else {
                if (at == 0)
                    break;
                // A refused candidate blocks nothing, so the next one may overlap it and only has
                // to start a byte earlier.
                before = at - 1;
            }
            at = folded.bytes.rfind(pattern_, before);
        }
        std::reverse(found.begin(), found.end());
        return found;
    }

private:
    bool usable(std::string_view text, TextRange range) const
    {
        // An empty pattern matches at every position and has length zero, so the loop in all()
        // would not advance. The range test also keeps the length subtraction in fold() from going
        // below zero.
        return !pattern_.empty() && range.end <= text.size() && range.start < range.end;
    }
    FoldedText fold(std::string_view text, TextRange range) const
    {
        return foldCaseMapped(text.substr(range.start, range.end - range.start), encoding_);
    }
    TextRange match(const FoldedText& folded, TextRange range, std::size_t at) const
    {
        // Offsets in the folded copy count from the start of the range and may differ from those
        // in the text where a fold changes length. Both ends are mapped separately: a one-byte
        // folded k can stand for three bytes of text.
        return {range.start + folded.textPosition(at), range.start + folded.textPosition(at + pattern_.size())};
    }
    bool whole(std::string_view text, TextRange m) const
    {
        // Neighbours are looked up in the full text, not in the range, so a match touching the
        // edge of the range is still refused when a word character lies just outside it.
        return !wholeWord_ || (!wordCharacterBefore(text, m.start, encoding_) && !wordCharacterAt(text, m.end, encoding_));
    }
    std::string pattern_;
    bool wholeWord_;
    TextEncoding encoding_;
};

// Keeps failure messages readable when the text holds control bytes or broken UTF-8: a carriage
// return comes out as \x0D. The conversion to unsigned char matters where char is signed, since a
// byte such as 0xE2 would otherwise be negative and print as a longer number.
std::string printable(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += b >= 0x20 && b < 0x7F ? std::string(1, c) : std::string(hex);
    }
    return out;
}

// Ignoring case, the text is folded a window at a time. On random texts, with windows of a
// few bytes (so that occurrences and folds of another length cross their edges), every kind
// of search finds what a search in one folded copy of the whole range finds.
TEST(Search, FoldedWindowsFindWhatOneFoldedCopyFinds)
{
    // UTF-8 pieces: letters of both cases, folds of other lengths (Kelvin sign, capital sharp
    // s, A with stroke, I with dot), Cyrillic, bytes that are no UTF-8 (a stray continuation,
    // a sequence cut short) and word breaks.
    const std::vector<std::string> utf8Pieces = {"a", "A", "k", "K", "\u212A", "\u00DF", "\u1E9E", "\u023A", "\u2C65",
                                                 "\u0130", "i", "\u0416", "\u0436", " ", "_", "\x80", "\xE2\x84", "\r\n"};
    // The fixed seed and the plain remainder make each run try the same cases, as the engine's
    // sequence is set by the standard while the library's distributions are not. Adding, removing
    // or reordering a pick() call changes the cases that follow.
    std::mt19937 random(20240);
    // Gives 0 to n - 1, so n must not be zero. That is why the calls below add one to the text
    // size or first check that the text is not empty.
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (int round = 0; round < 3000; ++round) {
        const TextEncoding encoding = round % 3 == 0 ? TextEncoding::Windows1251
                                      : round % 3 == 1 ? TextEncoding::Dos866
                                                       : TextEncoding::Utf8;
        std::string text;
        const std::size_t pieces = pick(40);
        for (std::size_t i = 0; i < pieces; ++i) {
            if (encoding == TextEncoding::Utf8)
                text += utf8Pieces[pick(utf8Pieces.size())];
            else
                text += "aAkK \xC0\xE0\x80\xA0\xF0\xFF_"[pick(13)];
        }
        // Mostly a piece of the text itself, in another case now and then, so there is
        // something to find.
        std::string pattern;
        if (!text.empty() && pick(4) != 0) {
            const std::size_t from = pick(text.size());
            // The length is 1 to 6 bytes and does not run past the end of the text. The cut is
            // made by bytes, so in UTF-8 a pattern may begin or end inside a character.
            pattern = text.substr(from, 1 + pick(std::min<std::size_t>(6, text.size() - from)));
            // Half of these patterns get their ASCII letters raised by subtracting 32; other bytes
            // stay as they are, leaving the non-ASCII folds to differences already in the text.
            if (pick(2))
                std::transform(pattern.begin(), pattern.end(), pattern.begin(),
                               [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
        } else {
            pattern = encoding == TextEncoding::Utf8 ? utf8Pieces[pick(utf8Pieces.size())] : std::string(1, "kA\xC0"[pick(3)]);
        }
        const std::size_t a = pick(text.size() + 1), b = pick(text.size() + 1);
        // The two random ends are put in order, and they may be equal. For an empty range both
        // finders have to return nothing.
        const TextRange range{std::min(a, b), std::max(a, b)};
        const bool wholeWord = pick(3) == 0;
        // Windows of 1 to 9 bytes are often smaller than the pattern or a single character, so
        // matches regularly cross their edges.
        const std::size_t window = 1 + pick(9);
        const std::size_t most = 1 + pick(4);

        const TextFinder finder(pattern, false, wholeWord, encoding, window);
        const WholeFoldFinder oracle(pattern, wholeWord, encoding);
        // Attached to each failed check in this round, so a failure can be rebuilt from its
        // message without running the rounds before it.
        SCOPED_TRACE("text \"" + printable(text) + "\" pattern \"" + printable(pattern) + "\" range "
                     + std::to_string(range.start) + "-" + std::to_string(range.end) + " window " + std::to_string(window)
                     + (wholeWord ? " whole word" : ""));
        const std::vector<TextRange> all = oracle.all(text, range);
        const std::vector<TextRange> first = oracle.all(text, range, true);
        // The largest size_t value stands for no limit on the number of matches.
        const std::vector<TextRange> backwards = oracle.backwards(text, range, std::size_t(-1));
        const std::vector<TextRange> some = oracle.backwards(text, range, most);
        EXPECT_EQ(finder.findAll(text, range), all);
        EXPECT_EQ(finder.findFirst(text, range),
                  first.empty() ? std::nullopt : std::optional<TextRange>(first.front()));
        EXPECT_EQ(finder.findAllBackwards(text, range), backwards);
        // The limited result must be the tail of the unlimited one, still in text order. With
        // matches at 0, 3 and 6 and a limit of 2, those at 3 and 6 are expected.
        EXPECT_EQ(finder.findAllBackwards(text, range, most), some);
        // Compared with the last match of the backward walk and not of the forward one, since the
        // two can differ on overlapping text: for "aa" in "aaa" the forward walk ends with [0, 2),
        // the backward one begins with [1, 3).
        EXPECT_EQ(finder.findLast(text, range),
                  backwards.empty() ? std::nullopt : std::optional<TextRange>(backwards.back()));
    }
}

} // namespace
