/*
 * Pins down how ProfileFile reads and writes INI-style settings by feeding it literal text and
 * checking what comes back. The first tests go one way, from parse() to sectionNames(), keyNames()
 * and readString(). The later ones close the circle: the text() of a parsed or edited profile is
 * parsed again and compared, and at the end it passes through save() and load() on a real file.
 * The tests build their own profiles and share no state, so their order does not matter.
 */
#include "platform/ProfileFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace vt {
namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

TEST(ProfileFileTest, ValuesLoseBlanksAndOnePairOfQuotes)
{
    const struct {
        const char* name;
        std::string written;  // what follows "Key=" in the file
        std::string read;
    } rows[] = {
        {"plain", "Default.hgl", "Default.hgl"},
        {"blanks at both ends", " \t -1 \t ", "-1"},
        {"blanks inside stay", "a  b", "a  b"},
        {"double quotes", "\"Courier New\"", "Courier New"},
        {"quotes inside blanks", "  \" spaced \"  ", " spaced "},
        {"single quotes", "'x'", "x"},
        {"only one pair", "\"\"twice\"\"", "\"twice\""},
        {"quotes that do not match", "\"half'", "\"half'"},
        {"one quote alone", "\"", "\""},
        {"quote at one end", "\"open", "\"open"},
        {"empty quotes", "\"\"", ""},
        {"empty", "", ""},
        {"equals sign in the value", "a=b", "a=b"},
        {"semicolon in the value", "x ; y", "x ; y"},
    };
    for (const auto& row : rows) {
        // Outer blanks go before the quotes are looked at, and what the quotes enclose is left
        // alone, so the blanks around the word spaced survive inside their quotes. The fallback
        // differs from every expected value, which shows that an empty value still counts as
        // present.
        const ProfileFile profile = ProfileFile::parse("[S]\r\nKey=" + row.written + "\r\n");
        EXPECT_EQ(profile.readString("S", "Key", "fallback"), row.read) << row.name;
    }
}

TEST(ProfileFileTest, NamesMatchWithoutCaseAndMissingOnesGiveTheFallback)
{
    const ProfileFile profile = ProfileFile::parse("[Settings\\Main]\nDelLog=-1\n");
    EXPECT_EQ(profile.readString("SETTINGS\\main", "dellog", "x"), "-1");
    EXPECT_EQ(profile.readString("Settings\\Main", "Syntax", "Syntax"), "Syntax");
    // DelLog exists, but in the other section: a lookup does not fall through from one section to
    // another.
    EXPECT_EQ(profile.readString("Settings\\Font", "DelLog", "none"), "none");
    // Names come back as spelled in the text, whatever case the caller asks with.
    EXPECT_EQ(profile.keyNames("settings\\MAIN"), Names{"DelLog"});
    EXPECT_TRUE(profile.keyNames("Settings\\Font").empty());
}

TEST(ProfileFileTest, EveryKindOfLineEndGivesTheSameProfile)
{
    const std::string lines[] = {"; exported", "[Settings\\Main]", "DelLog=-1", "Syntax = Default.hgl", "[Paths\\0]",
                                 "S_Name=nasm"};
    // The last entry is a pair in reverse order. Even when taken as two line ends it only adds
    // empty lines, which carry nothing.
    for (const std::string end : {"\r\n", "\n", "\r", "\n\r"}) {
        std::string text;
        for (const auto& line : lines)
            text += line + end;
        for (const bool finalEnd : {true, false}) {
            // Cuts off the last line end, one or two bytes, so the final line has to be read
            // without one.
            const std::string input = finalEnd ? text : text.substr(0, text.size() - end.size());
            const ProfileFile profile = ProfileFile::parse(input);
            SCOPED_TRACE(::testing::PrintToString(input));
            EXPECT_EQ(profile.sectionNames(), (Names{"Settings\\Main", "Paths\\0"}));
            EXPECT_EQ(profile.keyNames("Settings\\Main"), (Names{"DelLog", "Syntax"}));
            EXPECT_EQ(profile.readString("Settings\\Main", "Syntax", ""), "Default.hgl");
            EXPECT_EQ(profile.readString("Paths\\0", "S_Name", ""), "nasm");
        }
    }
}

TEST(ProfileFileTest, ToleratesLooseLines)
{
    const ProfileFile profile = ProfileFile::parse("Orphan=before any section\n"
                                                   "   [ Main ]   \n"
                                                   "\t  Indented = yes\n"
                                                   "no equals sign here\n"
                                                   "; Comment=not a key\n"
                                                   "  ;Also=not a key\n"
                                                   "=no name\n"
                                                   "   \t\n"
                                                   "[Odd]Name]\n"
                                                   "[unclosed\n"
                                                   "k=v\n");
    // The name runs to the last closing bracket of the line, so Odd]Name keeps its inner one,
    // while blanks just inside the brackets are dropped.
    EXPECT_EQ(profile.sectionNames(), (Names{"Main", "Odd]Name"}));
    // Orphan has no section to belong to. Lines without an equals sign, without a name or opening
    // with a semicolon are dropped without an error.
    EXPECT_EQ(profile.keyNames("Main"), Names{"Indented"});
    EXPECT_EQ(profile.readString("Main", "Indented", ""), "yes");
    // A line that opens with a bracket but never closes it is an ordinary line.
    EXPECT_EQ(profile.keyNames("Odd]Name"), Names{"k"});
}

TEST(ProfileFileTest, DuplicateSectionsReadAsOneAndTheFirstKeyWins)
{
    const ProfileFile profile = ProfileFile::parse("[Main]\nA=1\nB=2\n[Other]\nA=9\n[MAIN]\nb=3\nC=4\n");
    EXPECT_EQ(profile.sectionNames(), (Names{"Main", "Other"}));
    // The parts are merged in the order of the text. The later b=3 adds no name because it matches
    // B without case.
    EXPECT_EQ(profile.keyNames("main"), (Names{"A", "B", "C"}));
    EXPECT_EQ(profile.readString("Main", "B", ""), "2");
    EXPECT_EQ(profile.readString("Main", "C", ""), "4");
    EXPECT_EQ(profile.readString("Other", "A", ""), "9");
}

TEST(ProfileFileTest, ValuesAreCutToTheirBuffer)
{
    const std::string longest(ProfileFile::kValueLimit, 'v');
    // Long holds three characters over the limit inside its quotes. Were it cut first, the closing
    // quote would be lost, the pair would no longer match and the opening quote would stay in the
    // value.
    const ProfileFile profile = ProfileFile::parse("[S]\nFits=" + longest + "\nLong=\"" + longest + "xyz\"\n");
    EXPECT_EQ(profile.readString("S", "Fits", ""), longest);
    // The quotes go first, then the value is cut.
    EXPECT_EQ(profile.readString("S", "Long", ""), longest);
}

// Names whose list (each with its zero, one more zero at the end) takes exactly `bytes`.
Names namesTaking(std::size_t bytes)
{
    Names names;
    // Starts at one for the extra zero that ends the whole list.
    std::size_t used = 1;
    for (int i = 0; used < bytes; ++i) {
        const std::size_t room = bytes - used - 1;
        std::string name = "n" + std::to_string(i) + "_";
        name.resize(std::min<std::size_t>(room, 40), 'x');
        // With 50 bytes the first room is 48: the name takes 40, and the 8 left over become a
        // second name of 7 and its zero. With 49 the room is 47, and the 7 left over are too few,
        // so the single name grows to 47. A next room of at least 7 keeps the number and
        // underscore whole up to five digits, so names stay distinct and are not merged as
        // duplicates.
        if (room - name.size() > 0 && room - name.size() < 8)
            name.resize(room, 'x');  // no room left for one more name
        used += name.size() + 1;
        names.push_back(name);
    }
    return names;
}

TEST(ProfileFileTest, NameListsTakeOnlyWholeNamesThatFitTheirBuffer)
{
    for (const std::size_t extra : {0, 1}) {
        Names names = namesTaking(ProfileFile::kNameListLimit);
        names.back() += std::string(extra, 'x');  // one byte too many for the last name
        std::string sections, keys = "[Keys]\n";
        for (const auto& name : names) {
            sections += "[" + name + "]\n";
            keys += name + "=1\n";
        }
        Names expected = names;
        if (extra)
            expected.pop_back();
        // Sections and keys obey the same limit. A name that is one byte too long is left out
        // whole, not shortened.
        EXPECT_EQ(ProfileFile::parse(sections).sectionNames(), expected) << "extra " << extra;
        EXPECT_EQ(ProfileFile::parse(keys).keyNames("Keys"), expected) << "extra " << extra;
    }
}

TEST(ProfileFileTest, BinaryBytesAreKeptAndNeverCrash)
{
    // The s suffix keeps the full length of the literal; as a plain C string it would end at the
    // first zero byte.
    const ProfileFile profile = ProfileFile::parse("[Bin\0ary]\nNul=a\0b\nHigh=\xFF\xFE\x80\n"s);
    EXPECT_EQ(profile.sectionNames(), Names{"Bin\0ary"s});
    EXPECT_EQ(profile.readString("Bin\0ary"s, "Nul", ""), "a\0b"s);
    EXPECT_EQ(profile.readString("Bin\0ary"s, "High", ""), "\xFF\xFE\x80");

    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
    const char interesting[] = "[]=;\r\n \t\"'";
    for (int round = 0; round < 300; ++round) {
        std::string text(static_cast<std::size_t>(byte(random)) * 4, '\0');
        // About half the bytes come from the ten characters that matter to the parser, the rest
        // are arbitrary. The index ends at 9, so the terminating zero of the array is not picked
        // from there.
        for (auto& c : text)
            c = static_cast<char>(pick(random) < 5 ? interesting[pick(random)] : byte(random));
        // Whatever was read, the written form reads back the same.
        const ProfileFile profile = ProfileFile::parse(text);
        const ProfileFile again = ProfileFile::parse(profile.text());
        ASSERT_EQ(again.sectionNames(), profile.sectionNames()) << ::testing::PrintToString(text);
        for (const auto& section : profile.sectionNames()) {
            ASSERT_EQ(again.keyNames(section), profile.keyNames(section));
            // The two fallbacks differ on purpose: a key missing from both profiles would
            // otherwise compare equal.
            for (const auto& key : profile.keyNames(section))
                ASSERT_EQ(again.readString(section, key, "?"), profile.readString(section, key, "!"));
        }
        ASSERT_EQ(again.text(), profile.text());
    }
}

TEST(ProfileFileTest, WriteStringReplacesInPlaceOrAppends)
{
    ProfileFile profile = ProfileFile::parse("[Main]\nA=1\nB=2\n[Other]\nX=0\n[main]\nC=3\n");
    profile.writeString("MAIN", "b", "two");     // replaced where it stands
    profile.writeString("main", "C", "three");   // found in the second section of that name
    profile.writeString("Main", "D", "4");       // appended to the first section of that name
    profile.writeString("New\\One", "K", " v "); // a new section at the end
    // Lines end in CR LF although the input had LF, and an empty line precedes each section but
    // the first. The spelling already in the text wins: B stays although the caller passed b.
    EXPECT_EQ(profile.text(), "[Main]\r\nA=1\r\nB=two\r\nD=4\r\n"
                              "\r\n[Other]\r\nX=0\r\n"
                              "\r\n[main]\r\nC=three\r\n"
                              "\r\n[New\\One]\r\nK= v \r\n");

    const ProfileFile again = ProfileFile::parse(profile.text());
    EXPECT_EQ(again.readString("main", "b", ""), "two");
    EXPECT_EQ(again.readString("main", "c", ""), "three");
    // The blanks around v were written as given, but reading strips them because no quotes protect
    // them.
    EXPECT_EQ(again.readString("New\\One", "K", ""), "v");
    EXPECT_EQ(again.sectionNames(), (Names{"Main", "Other", "New\\One"}));
}

TEST(ProfileFileTest, WriteStringRefusesWhatWouldReadBackAsOtherLines)
{
    ProfileFile profile;
    EXPECT_THROW(profile.writeString("S", "K", "one\r\n[Injected]\r\nx=1"), ProfileError);
    EXPECT_THROW(profile.writeString("S", "K", "cr\ronly"), ProfileError);
    EXPECT_THROW(profile.writeString("S\nT", "K", "v"), ProfileError);
    // Each of these would read back as something else: a=b splits at its equals sign, the next two
    // become a comment and a section, and a blank name counts as none.
    for (const char* key : {"a=b", ";comment", "[bracket]", "", "  ", "new\nline"})
        EXPECT_THROW(profile.writeString("S", key, "v"), ProfileError) << key;
    // A refused write leaves no trace, not even the new section S.
    EXPECT_EQ(profile.text(), "");
}

TEST(ProfileFileTest, SaveAndLoad)
{
    test::TempFolder temp;
    const std::string path = temp / "settings.ini";
    // A file that does not exist loads as an empty profile, unlike the folder at the end of this
    // test, which throws.
    EXPECT_TRUE(ProfileFile::load(path).sectionNames().empty());

    test::writeBytes(path, std::string(10000, 'z'));  // an older, longer file is replaced whole
    ProfileFile profile;
    profile.writeString("Settings\\Main", "DelLog", "-1");
    profile.writeString("Settings\\Keywords", "0", "*Warni");
    profile.save(path);
    EXPECT_EQ(test::readBytes(path), profile.text());
    const ProfileFile loaded = ProfileFile::load(path);
    EXPECT_EQ(loaded.readString("settings\\keywords", "0", ""), "*Warni");
    EXPECT_EQ(loaded.text(), profile.text());

    // A folder given as the file name, as when the file name was left out.
    try {
        profile.save(temp.path().string() + "/");
        ADD_FAILURE() << "saving to a folder did not fail";
    } catch (const ProfileError& e) {
        // The message has to name the path, so the user can tell which file could not be saved.
        EXPECT_NE(std::string(e.what()).find(temp.path().string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(ProfileFile::load(temp.path().string()), ProfileError);
}

} // namespace
} // namespace vt
