// Case folding and word characters against Python's own Unicode data (the fixture
// fixtures/unicode-oracle.txt and the script beside it that writes it), for every character.

#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace vt;

namespace {

struct Oracle {
    std::map<char32_t, char32_t> lower;
    std::set<char32_t> several;
    std::vector<std::pair<char32_t, char32_t>> words, others;
    std::map<unsigned, unsigned> cp1251, cp866;
};

const Oracle& oracle()
{
    static const Oracle o = [] {
        Oracle o;
        std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/document/fixtures/unicode-oracle.txt");
        EXPECT_TRUE(in) << "the fixture is missing";
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string kind;
            unsigned a = 0, b = 0;
            fields >> kind >> std::hex >> a >> b;
            if (kind == "lower")
                o.lower[a] = b;
            else if (kind == "several")
                o.several.insert(a);
            else if (kind == "word")
                o.words.emplace_back(a, b);
            else if (kind == "other")
                o.others.emplace_back(a, b);
            else if (kind == "cp1251")
                o.cp1251[a] = b;
            else if (kind == "cp866")
                o.cp866[a] = b;
        }
        return o;
    }();
    return o;
}

std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

std::string hex(char32_t c)
{
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << unsigned(c);
    return s.str();
}

// Collects what differs and reports the first few, so that one wrong table fails readably.
struct Mismatches {
    std::vector<std::string> seen;
    void add(const std::string& what) { seen.push_back(what); }
    void check(const char* what) const
    {
        std::string first;
        for (std::size_t i = 0; i < seen.size() && i < 20; ++i)
            first += seen[i] + " ";
        EXPECT_TRUE(seen.empty()) << seen.size() << " " << what << ", first: " << first;
    }
};

TEST(TextEncoding, Utf8FoldsEveryLetterThatHasASimpleLowerCase)
{
    const Oracle& o = oracle();
    ASSERT_GT(o.lower.size(), 1000u);
    Mismatches wrong;
    std::string all, allFolded;
    // Every assigned character: a capital folds to its lower case, anything else stays.
    for (const auto& list : {o.words, o.others}) {
        for (const auto& [first, last] : list) {
            for (char32_t c = first; c <= last; ++c) {
                if ((c >= 0xD800 && c <= 0xDFFF) || o.several.count(c))
                    continue;
                const auto it = o.lower.find(c);
                const std::string expected = utf8(it == o.lower.end() ? c : it->second);
                // Between two letters, so that a fold that spills over its neighbours shows.
                const std::string folded = foldCase("a" + utf8(c) + "b", TextEncoding::Utf8);
                if (folded != "a" + expected + "b")
                    wrong.add(hex(c));
                all += utf8(c);
                allFolded += expected;
            }
        }
    }
    wrong.check("characters fold wrongly");
    // All of them in one text, so that the runs of ASCII and the folds of another length
    // meet the characters around them.
    EXPECT_TRUE(foldCase(all, TextEncoding::Utf8) == allFolded);
}

TEST(TextEncoding, WordCharactersAreTheLettersMarksAndDigitsOfEveryScript)
{
    const Oracle& o = oracle();
    ASSERT_FALSE(o.words.empty());
    Mismatches wrong;
    for (const auto& [list, word] : {std::pair{o.words, true}, std::pair{o.others, false}}) {
        for (const auto& [first, last] : list) {
            for (char32_t c = first; c <= last; ++c) {
                // The underscore is the search's own word character.
                if (isWordCharacter(c) != (word || c == U'_'))
                    wrong.add(hex(c));
            }
        }
    }
    wrong.check("characters classed wrongly");
}

TEST(TextEncoding, SingleBytePagesFoldTheirOwnLettersAsBefore)
{
    const Oracle& o = oracle();
    for (const auto& [encoding, table] : {std::pair{TextEncoding::Windows1251, o.cp1251}, std::pair{TextEncoding::Dos866, o.cp866}}) {
        ASSERT_GT(table.size(), 60u);
        std::string all, allFolded;
        for (unsigned b = 0; b < 256; ++b) {
            const auto it = table.find(b);
            const char expected = char(it == table.end() ? b : it->second);
            EXPECT_EQ(foldCase(std::string(1, char(b)), encoding), std::string(1, expected))
                << "byte " << b << (encoding == TextEncoding::Dos866 ? " in 866" : " in 1251");
            all += char(b);
            allFolded += expected;
        }
        EXPECT_EQ(foldCase(all + all, encoding), allFolded + allFolded);
    }
}

TEST(TextEncoding, FoldsOfAnotherLengthMapBackToTheText)
{
    // The Kelvin sign (3 bytes) folds to "k" (1 byte), "ẞ" (3) to "ß" (2), "Ⱥ" (2) to "ⱥ" (3).
    const std::string text = "a\u212A b\u1E9E c\u023A d";
    const FoldedText folded = foldCaseMapped(text, TextEncoding::Utf8);
    EXPECT_EQ(folded.bytes, "ak b\u00DF c\u2C65 d");
    const std::size_t k = folded.bytes.find('k'), b = folded.bytes.find('b'), c = folded.bytes.find('c'),
                      d = folded.bytes.find('d');
    EXPECT_EQ(folded.textPosition(k), text.find("\u212A"));
    EXPECT_EQ(folded.textPosition(k + 1), text.find(' '));
    EXPECT_EQ(folded.textPosition(b), text.find('b'));
    EXPECT_EQ(folded.textPosition(c), text.find('c'));
    EXPECT_EQ(folded.textPosition(d), text.find('d'));
    EXPECT_EQ(folded.textPosition(folded.bytes.size()), text.size());
    // Single-byte texts and UTF-8 without such letters keep their positions.
    EXPECT_TRUE(foldCaseMapped("\xC0\xC1 ABC", TextEncoding::Windows1251).shifts.empty());
    EXPECT_TRUE(foldCaseMapped("\u0141\u00D3D\u0179", TextEncoding::Utf8).shifts.empty());
    // A history entry typed again in another case, whatever the lengths.
    EXPECT_TRUE(equalsIgnoringCase("\u212Aey", "key", TextEncoding::Utf8));
}

} // namespace
