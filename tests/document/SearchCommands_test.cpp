// The search commands over a scripted pair of dialogs: what Find, Replace and Find Next store
// and repeat, the dialogs' option mapping, the history rule and Go to Line's integers.

#include "FakeSearchTarget.h"

#include "document/GotoLine.h"
#include "document/SearchCommands.h"
#include "document/SearchHistory.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vt;
using vt::test::FakeSearchTarget;

namespace {

class ScriptedDialogs : public SearchDialogs {
public:
    std::optional<FindRequest> runFind(const std::string& word) override
    {
        findWords.push_back(word);
        return next(finds);
    }
    std::optional<ReplaceRequest> runReplace(const std::string& word) override
    {
        replaceWords.push_back(word);
        return next(replaces);
    }
    void showNotFound(const std::string& text) override { notFound.push_back(text); }
    ReplaceAnswer askReplace(const std::string&) override { return answer; }
    bool acceptQuestionMarks(const std::string& text) override
    {
        lossy.push_back(text);
        return acceptLossy;
    }
    void showStatus(SearchStatus status, std::size_t replaced) override { statuses.push_back({status, replaced}); }
    // What the status bar shows after the command: the last status told.
    std::pair<SearchStatus, std::size_t> status() const
    {
        return statuses.empty() ? std::pair{SearchStatus::None, std::size_t(0)} : statuses.back();
    }

    std::deque<std::optional<FindRequest>> finds;
    std::deque<std::optional<ReplaceRequest>> replaces;
    std::vector<std::string> findWords, replaceWords, notFound, lossy;
    std::vector<std::pair<SearchStatus, std::size_t>> statuses;
    bool acceptLossy = true;
    ReplaceAnswer answer = ReplaceAnswer::Yes;

private:
    template <class T> static std::optional<T> next(std::deque<std::optional<T>>& q)
    {
        if (q.empty())
            return std::nullopt;
        auto r = q.front();
        q.pop_front();
        return r;
    }
};

TEST(SearchOptionsMapping, DialogChoicesBecomeTheEightFlags)
{
    FindChoices all{true, true, true, true, true};
    // The dialog has five choices and the options eight flags; a Find leaves the last three, which
    // belong to replacing, at false.
    SearchOptions f = findOptions(all);
    EXPECT_EQ(f, (SearchOptions{true, true, true, true, true, false, false, false}));
    EXPECT_EQ(findOptions({}), SearchOptions{});

    SearchOptions r = replaceOptions({}, true, ReplaceResult::Replace);
    EXPECT_EQ(r, (SearchOptions{false, false, false, false, false, true, false, true}));
    // The two structs do not list their fields in the same order: the fourth choice arrives as the
    // third flag. Of the last three flags, the sixth is set for both kinds of replace, the seventh
    // for ReplaceAll, and the eighth follows the second argument.
    r = replaceOptions({false, true, false, true, false}, false, ReplaceResult::ReplaceAll);
    EXPECT_EQ(r, (SearchOptions{false, true, true, false, false, true, true, false}));
}

TEST(SearchCommands, FindOffersTheWordAtTheCaretAndReportsWhatItMisses)
{
    FakeSearchTarget doc("start: mov ax, 1");
    // Inside "start", so the whole word is offered although the caret is past its first letters.
    doc.place(2, 2);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    dialogs.finds.push_back(FindRequest{"zzz", {}});
    commands.find();
    EXPECT_EQ(dialogs.findWords, std::vector<std::string>{"start"});
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"zzz"});
    EXPECT_EQ(commands.lastSearch(), "zzz");
    // A Find stores its text as the last replacement too. Both are kept even when nothing was
    // found, so Find Next can repeat the search.
    EXPECT_EQ(commands.lastReplace(), "zzz");

    // Cancel and an empty text change nothing.
    dialogs.finds.push_back(std::nullopt);
    dialogs.finds.push_back(FindRequest{"", {}});
    // These two runs use up the Cancel and the empty text; neither reports a miss or overwrites
    // the stored text.
    commands.find();
    commands.find();
    EXPECT_EQ(commands.lastSearch(), "zzz");
    EXPECT_EQ(dialogs.notFound.size(), 1u);
}

TEST(SearchCommands, FindNextBeforeAnySearchOpensFind)
{
    FakeSearchTarget doc("mov");
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    // With no stored text there is nothing to repeat. The queue is empty, so the opened dialog is
    // cancelled at once.
    commands.findNext();
    EXPECT_EQ(dialogs.findWords.size(), 1u);
}

TEST(SearchCommands, FindNextContinuesFromTheCaretAfterAnEntireScopeFind)
{
    FakeSearchTarget doc("ax bx ax bx ax");
    doc.place(9, 9);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    FindChoices entire;
    // Makes the first search start at 0 and not at the caret, which is at 9.
    entire.entireScope = true;
    dialogs.finds.push_back(FindRequest{"ax", entire});
    commands.find();
    EXPECT_EQ(doc.selection(), (TextRange{0, 2}));
    // Has to clear entireScope, or each call would find {0, 2} again. From the caret at 2 the next
    // matches are {6, 8} and {12, 14}, and the third call reports a miss.
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));
    EXPECT_FALSE(commands.options().entireScope);
    commands.findNext();
    commands.findNext();
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"ax"});
}

TEST(SearchCommands, FindNextGoesOnInsideTheSelectionTheSearchRanIn)
{
    // Occurrences at 0, 3, 6, 9 and 12; the selection [2, 11) holds those at 3, 6 and 9.
    FindChoices inSelection;
    inSelection.selectedText = true;
    FindChoices backInSelection = inSelection;
    backInSelection.backward = true;
    for (const auto& [choices, expected] : {std::pair{inSelection, std::vector<std::size_t>{3, 6, 9}},
                                            std::pair{backInSelection, std::vector<std::size_t>{9, 6, 3}}}) {
        FakeSearchTarget doc("ax ax ax ax ax");
        doc.place(2, 11);
        ScriptedDialogs dialogs;
        SearchCommands commands(doc, dialogs);
        dialogs.finds.push_back(FindRequest{"ax", choices});
        commands.find();
        std::vector<std::size_t> found{doc.selection().start};
        commands.findNext();
        found.push_back(doc.selection().start);
        commands.findNext();
        found.push_back(doc.selection().start);
        EXPECT_EQ(found, expected);
        // Nothing left inside the selection: the occurrences outside it stay unfound.
        commands.findNext();
        EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"ax"});
        EXPECT_EQ(doc.selection().start, expected.back());
    }
}

TEST(SearchCommands, FindNextAfterAReplaceInTheSelectionKeepsToItsMovedEnd)
{
    FakeSearchTarget doc("ax ax ax ax ax");
    doc.place(2, 11);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    FindChoices inSelection;
    inSelection.selectedText = true;
    dialogs.replaces.push_back(ReplaceRequest{"ax", "eax", inSelection, false, ReplaceResult::Replace});
    commands.replace();
    EXPECT_EQ(doc.text(), "ax eax ax ax ax");
    commands.findNext();
    commands.findNext();
    EXPECT_EQ(doc.text(), "ax eax eax eax ax");
    commands.findNext();
    EXPECT_EQ(doc.text(), "ax eax eax eax ax");
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"ax"});

    // Once the user has changed the text, the kept selection no longer stands: Find Next
    // searches as the options say, here the whole text from the caret.
    dialogs.finds.push_back(FindRequest{"ax", inSelection});
    doc.place(2, 6);
    commands.find();
    EXPECT_EQ(doc.selection(), (TextRange{4, 6}));
    doc.type(0, ";");
    doc.place(5, 5);
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{5, 7}));
}

TEST(SearchCommands, FindNextRepeatsAReplaceAndAReplaceAll)
{
    FakeSearchTarget doc("ax ax ax ax");
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    dialogs.replaces.push_back(ReplaceRequest{"ax", "bx", {}, true, ReplaceResult::Replace});
    commands.replace();
    EXPECT_EQ(doc.text(), "bx ax ax ax");
    // Repeats the replacement and not just the search: the stored options still ask for it, the
    // answer is Yes again, and the second "ax" changes.
    commands.findNext();
    EXPECT_EQ(doc.text(), "bx bx ax ax");

    dialogs.replaces.push_back(ReplaceRequest{"bx", "cx", {}, false, ReplaceResult::ReplaceAll});
    // Replace All starts at the caret when the whole scope is not chosen, so the "bx" at 0 stays
    // and the one at 3 becomes "cx".
    doc.place(3, 3);
    commands.replace();
    EXPECT_EQ(doc.text(), "bx cx ax ax");
    EXPECT_TRUE(commands.options().replaceAll);
}

TEST(SearchCommands, FindOffersASelectionWithinOneLineElseTheWordAtTheCaret)
{
    // "mov [bx+si], ax\r\nadd ax, \xE4\xE0" (the last word "да" in code page 1251).
    FakeSearchTarget doc("mov [bx+si], ax\r\nadd ax, \xE4\xE0");
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    const std::pair<TextRange, const char*> rows[] = {
        {{4, 11}, "[bx+si]"},                 // a selection within one line, signs and all
        {{25, 27}, "\xD0\xB4\xD0\xB0"},      // decoded from the document's code page
        {{13, 20}, "add"},                    // across a line break: the word at the caret
        {{15, 15}, "ax"},                     // nothing selected
    };
    for (const auto& [selection, expected] : rows) {
        doc.place(selection.start, selection.end);
        commands.find();
        commands.replace();
        EXPECT_EQ(dialogs.findWords.back(), expected);
        EXPECT_EQ(dialogs.replaceWords.back(), expected);
    }
}

TEST(SearchCommands, FindPreviousGoesTheOtherWayFromTheFoundOccurrence)
{
    // Occurrences at 0, 3, 6 and 9.
    FakeSearchTarget doc("ax ax ax ax");
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    // Before any search it opens Find.
    commands.findPrevious();
    ASSERT_EQ(dialogs.findWords.size(), 1u);

    dialogs.finds.push_back(FindRequest{"ax", {}});
    commands.find();
    commands.findNext();
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));
    // Turning back does not find the selected occurrence again; the direction stays forwards.
    commands.findPrevious();
    EXPECT_EQ(doc.selection(), (TextRange{3, 5}));
    EXPECT_EQ(doc.caret(), 3u);
    EXPECT_FALSE(commands.options().backwards);
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));
    commands.findPrevious();
    commands.findPrevious();
    commands.findPrevious();
    EXPECT_EQ(doc.selection(), (TextRange{0, 2}));
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"ax"});
    // "Not found" left it selected: turning again still leaves from beyond it.
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{3, 5}));

    // A caret the user moved counts again: the occurrence before it.
    doc.place(10, 10);
    commands.findPrevious();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));

    // After a backward Find, it goes forwards; after a Replace it replaces, the other way.
    FindChoices backward;
    backward.backward = true;
    dialogs.finds.push_back(FindRequest{"ax", backward});
    doc.place(11, 11);
    commands.find();
    EXPECT_EQ(doc.selection(), (TextRange{9, 11}));
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));
    commands.findPrevious();
    EXPECT_EQ(doc.selection(), (TextRange{9, 11}));
    dialogs.replaces.push_back(ReplaceRequest{"ax", "bx", {}, false, ReplaceResult::Replace});
    doc.place(5, 5);
    commands.replace();
    EXPECT_EQ(doc.text(), "ax ax bx ax");
    commands.findPrevious();
    EXPECT_EQ(doc.text(), "ax bx bx ax");
    EXPECT_FALSE(commands.options().backwards);
}

using Status = std::pair<SearchStatus, std::size_t>;
const Status kNone{SearchStatus::None, 0};
const Status kAtEnd{SearchStatus::WrappedAtEnd, 0};
const Status kAtStart{SearchStatus::WrappedAtStart, 0};

TEST(SearchCommands, WrapAroundGoesOnFromTheOtherEndAndSaysSo)
{
    FakeSearchTarget doc("ax bx ax");
    doc.place(7, 7);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    FindChoices wrap;
    wrap.wrapAround = true;
    dialogs.finds.push_back(FindRequest{"ax", wrap});
    commands.find();
    EXPECT_EQ(doc.selection(), (TextRange{0, 2}));
    EXPECT_EQ(dialogs.status(), kAtEnd);
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));
    EXPECT_EQ(dialogs.status(), kNone);  // the last search's note goes
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{0, 2}));
    EXPECT_EQ(dialogs.status(), kAtEnd);
    commands.findPrevious();
    EXPECT_EQ(doc.selection(), (TextRange{6, 8}));
    EXPECT_EQ(dialogs.status(), kAtStart);
    EXPECT_TRUE(dialogs.notFound.empty());

    // The only occurrence is found again and again; a text that is nowhere is not found.
    FakeSearchTarget one("mov ax");
    SearchCommands onlyOne(one, dialogs);
    dialogs.finds.push_back(FindRequest{"ax", wrap});
    onlyOne.find();
    for (int i = 0; i < 3; ++i) {
        onlyOne.findNext();
        EXPECT_EQ(one.selection(), (TextRange{4, 6}));
        EXPECT_EQ(dialogs.status(), kAtEnd);
    }
    dialogs.finds.push_back(FindRequest{"zz", wrap});
    onlyOne.find();
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"zz"});
    EXPECT_EQ(dialogs.status(), kNone);

    // Off, the end of the text is the end of the search.
    dialogs.finds.push_back(FindRequest{"ax", {}});
    onlyOne.find();
    onlyOne.findNext();
    EXPECT_EQ(dialogs.notFound.back(), "ax");
}

TEST(SearchCommands, WrapAroundInSelectedTextWrapsInsideTheSelection)
{
    // Occurrences at 0, 3, 6, 9 and 12; the selection [2, 11) holds those at 3, 6 and 9.
    FakeSearchTarget doc("ax ax ax ax ax");
    doc.place(2, 11);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    FindChoices choices;
    choices.selectedText = choices.wrapAround = true;
    dialogs.finds.push_back(FindRequest{"ax", choices});
    commands.find();
    commands.findNext();
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{9, 11}));
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{3, 5}));
    EXPECT_EQ(dialogs.status(), kAtEnd);
    commands.findPrevious();
    EXPECT_EQ(doc.selection(), (TextRange{9, 11}));
    EXPECT_EQ(dialogs.status(), kAtStart);

    // The prompting Replace and F3 after it: a skipped occurrence is met again after the
    // wrap, and nothing outside the selection is.
    dialogs.replaces.push_back(ReplaceRequest{"ax", "bx", choices, true, ReplaceResult::Replace});
    doc.place(2, 11);
    commands.replace();
    commands.findNext();
    EXPECT_EQ(doc.text(), "ax bx bx ax ax");
    dialogs.answer = ReplaceAnswer::No;
    commands.findNext();
    EXPECT_EQ(doc.caret(), 11u);
    dialogs.answer = ReplaceAnswer::Yes;
    commands.findNext();
    EXPECT_EQ(dialogs.status(), kAtEnd);
    EXPECT_EQ(doc.text(), "ax bx bx bx ax");
    commands.findNext();
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"ax"});
    EXPECT_EQ(doc.text(), "ax bx bx bx ax");
}

TEST(SearchCommands, ReplaceAllTellsHowManyItReplaced)
{
    FakeSearchTarget doc("ax ax ax");
    doc.place(4, 4);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    dialogs.replaces.push_back(ReplaceRequest{"ax", "bx", {}, false, ReplaceResult::ReplaceAll});
    commands.replace();
    EXPECT_EQ(doc.text(), "ax ax bx");
    EXPECT_EQ(dialogs.status(), (Status{SearchStatus::Replaced, 1}));
    // None left: "not found", no count.
    commands.findNext();
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{"ax"});
    EXPECT_EQ(dialogs.status(), kNone);

    // Wrapping round from the caret takes the ones before it too; asked and declined, they
    // count as found but not replaced.
    FindChoices wrap;
    wrap.wrapAround = true;
    doc.place(4, 4);
    dialogs.answer = ReplaceAnswer::No;
    dialogs.replaces.push_back(ReplaceRequest{"ax", "cx", wrap, true, ReplaceResult::ReplaceAll});
    commands.replace();
    EXPECT_EQ(dialogs.status(), (Status{SearchStatus::Replaced, 0}));
    EXPECT_EQ(dialogs.notFound.size(), 1u);
    dialogs.answer = ReplaceAnswer::Yes;
    commands.findNext();
    EXPECT_EQ(doc.text(), "cx cx bx");
    EXPECT_EQ(dialogs.status(), (Status{SearchStatus::Replaced, 2}));
    // A single replacement tells no count.
    dialogs.replaces.push_back(ReplaceRequest{"cx", "dx", {}, false, ReplaceResult::Replace});
    doc.place(0, 0);
    commands.replace();
    EXPECT_EQ(doc.text(), "dx cx bx");
    EXPECT_EQ(dialogs.status(), kNone);
}

// Replace reports an empty search text as not found, while Find drops it without a message.
TEST(SearchCommands, ReplaceWithAnEmptyTextSaysNotFound)
{
    FakeSearchTarget doc("ax");
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    dialogs.replaces.push_back(ReplaceRequest{"", "bx", {}, false, ReplaceResult::Replace});
    commands.replace();
    EXPECT_EQ(dialogs.notFound, std::vector<std::string>{""});
}

TEST(SearchCommands, TextsCrossIntoTheDocumentsCodePage)
{
    // "мир" typed in the dialog (UTF-8) finds its code page 1251 bytes; the word at the caret
    // comes back as UTF-8.
    FakeSearchTarget doc("db '\xEC\xE8\xF0'");
    doc.place(5, 5);
    ScriptedDialogs dialogs;
    SearchCommands commands(doc, dialogs);
    // Upper case against lower case in the document: without the case choice the two match, also
    // for letters outside ASCII.
    dialogs.finds.push_back(FindRequest{"\xD0\x9C\xD0\x98\xD0\xA0", {}}); // "МИР"
    doc.place(5, 5);
    commands.find();
    EXPECT_EQ(dialogs.findWords, std::vector<std::string>{"\xD0\xBC\xD0\xB8\xD1\x80"});
    // The word covers bytes 4 to 6, so the repeated search has to begin before it to find {4, 7}.
    doc.place(0, 0);
    commands.findNext();
    EXPECT_EQ(doc.selection(), (TextRange{4, 7}));

    // A character the code page has no byte for is not in the document; in a replacement it
    // is written as "?" only when the user agrees.
    dialogs.finds.push_back(FindRequest{"\xE2\x9C\x93", {}});
    commands.find();
    // The message shows the text as typed, in UTF-8, since it could not be turned into document
    // bytes at all.
    EXPECT_EQ(dialogs.notFound.back(), "\xE2\x9C\x93");
    dialogs.acceptLossy = false;
    dialogs.replaces.push_back(ReplaceRequest{"db", "\xE2\x9C\x93", {}, false, ReplaceResult::ReplaceAll});
    doc.place(0, 0);
    commands.replace();
    EXPECT_EQ(doc.text(), "db '\xEC\xE8\xF0'");
    dialogs.acceptLossy = true;
    // The refused request was stored all the same, so Find Next repeats the Replace All, asks
    // about the "?" again and this time writes it.
    commands.findNext();
    EXPECT_EQ(doc.text(), "? '\xEC\xE8\xF0'");
}

TEST(SearchCommands, NotFoundMessageTakesTheText)
{
    EXPECT_EQ(formatNotFound("String \"%s\" not found.", "abc"), "String \"abc\" not found.");
    // The text is put in once and not read as a format itself, so a search for "%s" is reported as
    // typed.
    EXPECT_EQ(formatNotFound("String \"%s\" not found.", "%s"), "String \"%s\" not found.");
}

TEST(SearchCommands, LongTextsAreCutForMessagesNeverInsideACharacter)
{
    EXPECT_EQ(shortenForMessage("short", 10), "short");
    // The limit counts bytes of the text; the three dots come on top, giving 123 here.
    EXPECT_EQ(shortenForMessage(std::string(10000, 'a'), 120), std::string(120, 'a') + "...");
    // "\u043f" is two bytes: a cut between them moves back before it.
    EXPECT_EQ(shortenForMessage("ab\u043f\u043f", 3), "ab...");
    EXPECT_EQ(shortenForMessage("ab\u043f\u043f", 4), "ab\u043f...");
}

TEST(SearchHistory, TenEntriesNewestFirstDuplicatesIgnoringCaseStayPut)
{
    SearchHistory h;
    EXPECT_TRUE(h.entries().empty());
    h.add("start");
    // The first add brings the list to its full ten entries, the unused ones being empty strings.
    ASSERT_EQ(h.entries().size(), 10u);
    EXPECT_EQ(h.entries()[0], "start");
    EXPECT_EQ(h.entries()[1], "");
    EXPECT_EQ(h.entries()[9], "");

    h.add("foo");
    h.add("START"); // already there: unchanged, not moved
    EXPECT_EQ(h.entries()[0], "foo");
    EXPECT_EQ(h.entries()[1], "start");
    h.add("\xD0\x9C\xD0\x98\xD0\xA0");  // "МИР"
    h.add("\xD0\xBC\xD0\xB8\xD1\x80");  // "мир": the same word
    EXPECT_EQ(h.entries()[0], "\xD0\x9C\xD0\x98\xD0\xA0");
    EXPECT_EQ(h.entries()[1], "foo");

    // Twelve adds into ten places push out w0 and w1 along with all earlier words, so w2 is the
    // oldest left.
    for (int i = 0; i < 12; ++i)
        h.add("w" + std::to_string(i));
    EXPECT_EQ(h.entries().size(), 10u);
    EXPECT_EQ(h.entries()[0], "w11");
    EXPECT_EQ(h.entries()[9], "w2");
}

TEST(SearchHistory, AnEmptyTextIsAnEntryOnlyOnce)
{
    // The unused entries are empty, so an empty text is already there once the list exists.
    SearchHistory h;
    h.add("");
    EXPECT_EQ(h.entries().size(), 10u);
    h.add("a");
    h.add("");
    EXPECT_EQ(h.entries()[0], "a");
}

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

// Decimal text has to fit a signed 32-bit value, while hex may use all 32 bits and wraps:
// "$FFFFFFFF" is -1, but "2147483648" fails. The prefixes are $, x and 0x, and a sign goes before
// them, so "-$10" is -16 and "$-5" fails. Leading spaces are skipped; a leading tab or a trailing
// space is an error.
TEST(GotoLine, RunTimeLibraryIntegers)
{
    const IntCase rows[] = {
        {"12", 12}, {"$10", 16}, {"0x1F", 31}, {"0X1f", 31}, {"x10", 16}, {"X10", 16},
        {"  7", 7}, {"+5", 5}, {"-5", -5}, {"-$10", -16}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"$FFFFFFFF", -1}, {"$7FFFFFFF", 2147483647},
        {"2147483648", std::nullopt}, {"99999999999", std::nullopt}, {"$100000000", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt}, {"-", std::nullopt},
        {"7 ", std::nullopt}, {"1a", std::nullopt}, {"a", std::nullopt}, {"\t7", std::nullopt}, {"- 5", std::nullopt},
        {"$-5", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const IntCase& row : rows)
        EXPECT_EQ(parseRtlInteger(row.text), row.value) << '"' << row.text << '"';
}

class FakeCaret : public GotoLineTarget {
public:
    int caretColumn() const override { return column; }
    void moveCaret(std::int32_t l, int c) override
    {
        line = std::min(l, lines);
        column = c;
    }
    std::int32_t line = 1;
    int column = 7;
    std::int32_t lines = 20;
};

TEST(GotoLine, EveryChangeMovesTheCaretAndBadTextGoesToLineOne)
{
    FakeCaret caret;
    struct Step { const char* text; std::int32_t line; bool reset; };
    const Step steps[] = {
        {"1", 1, false}, {"12", 12, false}, {"$10", 16, false}, {"99", 20, false}, {"-5", 1, false},
        {"12q", 1, true}, {"99999999999", 1, true}, {"$100000000", 1, true}, {"0", 1, false},
        // The beginning of an integer stays as typed and goes to line 1.
        {"", 1, false}, {"  ", 1, false}, {"-", 1, false}, {"+", 1, false}, {" -$", 1, false}, {"$", 1, false},
        {"x", 1, false}, {"0x", 1, false}, {"-0X", 1, false},
        // What no further key can mend is set back.
        {"$-", 1, true}, {"- ", 1, true}, {"0x-", 1, true}, {"\t", 1, true}, {"7 ", 1, true}, {"$g", 1, true},
    };
    for (const Step& s : steps) {
        const GotoLineStep step = applyGotoLine(s.text, caret);
        EXPECT_EQ(caret.line, s.line) << s.text;
        EXPECT_EQ(step.resetText, s.reset) << s.text;
        EXPECT_EQ(caret.column, 7) << s.text;
    }
}

} // namespace
