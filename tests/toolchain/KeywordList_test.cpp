/*
 * Tests the list of keywords, which stays sorted and free of duplicates, both without regard to
 * the case of Latin letters. Adding reports whether the word was taken, and a separate static
 * check tells whether a text may be added at all.
 */
#include "toolchain/KeywordList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

using Words = std::vector<std::string>;

TEST(KeywordList, KeepsItsEntriesSortedWithoutRegardToCase)
{
    // '*' sorts before the letters, so the starred words come first; within each group "beta"
    // precedes "Error" because case is folded.
    const KeywordList list({"fatal", "*Warni", "Error", "*error", "beta"});
    EXPECT_EQ(list.entries(), (Words{"*error", "*Warni", "beta", "Error", "fatal"}));
}

TEST(KeywordList, AddTakesTheTextAsTypedUnlessEmptyOrListedInAnyCase)
{
    struct Case {
        const char* name;
        std::string text;
        bool added;
        Words after;
    };
    const Words start{"*Error", "*Warni", "Fatal"};
    // Blanks are neither trimmed nor ignored: " Fatal " is not a duplicate of "Fatal" and sorts to
    // the front, since a blank precedes '*'.
    const Case cases[] = {
        {"new word goes to its place", "note", true, {"*Error", "*Warni", "Fatal", "note"}},
        {"before the others", "!bang", true, {"!bang", "*Error", "*Warni", "Fatal"}},
        {"listed in another case", "fatal", false, start},
        {"listed exactly", "*Warni", false, start},
        {"empty", "", false, start},
        {"blanks at the ends are kept", " Fatal ", true, {" Fatal ", "*Error", "*Warni", "Fatal"}},
        // Only the Latin letters fold: a Cyrillic word in another case is a new word.
        {"national letters", "\xCE\xF8\xE8\xE1\xEA\xE0", true, {"*Error", "*Warni", "Fatal", "\xCE\xF8\xE8\xE1\xEA\xE0"}},
    };
    for (const Case& c : cases) {
        KeywordList list(start);
        EXPECT_EQ(list.add(c.text), c.added) << c.name;
        EXPECT_EQ(list.entries(), c.after) << c.name;
    }

    // The two words differ only in their first byte, 0xCE against 0xEE, and both are kept.
    KeywordList cyrillic({"\xCE\xF8\xE8\xE1\xEA\xE0"});
    EXPECT_TRUE(cyrillic.add("\xEE\xF8\xE8\xE1\xEA\xE0"));
    EXPECT_EQ(cyrillic.entries().size(), 2u);
}

TEST(KeywordList, RemoveAndDefaults)
{
    KeywordList list({"a", "b", "c"});
    list.removeAt(1);
    EXPECT_EQ(list.entries(), (Words{"a", "c"}));
    // With two entries left, -1 and 2 are both out of range and are ignored.
    list.removeAt(-1);
    list.removeAt(2);
    EXPECT_EQ(list.entries(), (Words{"a", "c"}));

    // Replaces the list instead of merging: "a" and "c" are gone afterwards.
    list.setDefaults();
    EXPECT_EQ(list.entries(), (Words{"*Error", "*Warni", "Fatal"}));
    KeywordList empty;
    empty.setDefaults();
    EXPECT_EQ(empty.entries(), list.entries());
}

TEST(KeywordList, AddIsAllowedForTextBesidesBlanksAtTheEnds)
{
    struct Case {
        const char* text;
        bool allowed;
    };
    // Tab and carriage return count as blanks, while a byte above 127 counts as text.
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"\t \r", false}, Case{" x ", true},
                          Case{"*", true}, Case{"\xE0", true}})
        EXPECT_EQ(KeywordList::addAllowed(c.text), c.allowed) << '"' << c.text << '"';
}

} // namespace
} // namespace vt
