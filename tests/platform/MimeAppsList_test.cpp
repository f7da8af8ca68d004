/*
 * Checks the editing of mimeapps.list text, the freedesktop file that maps MIME types to desktop
 * entries. The functions take the whole text as a string and return a new one, so no file is
 * touched. A table of cases runs set, then remove on the result, and compares the text exactly;
 * that way comments, spacing, line ends and foreign entries are shown to survive. Separate tests
 * cover what removal leaves alone and which lines count as naming an application.
 */
#include "platform/MimeAppsList.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr const char* kType = "text/x-asm";
constexpr const char* kOurs = "veltrano.desktop";

struct EditCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* before;
    const char* afterSet;
    // Set and then Remove give back before exactly.
    bool roundTrip;
};

// The rows with false cannot demand the old text back. Either setting had to end an unfinished
// last line first, or our entry was there before, so removal takes more than setting added:
// "a;veltrano;b" becomes "veltrano;a;b" and then "a;b". In the "Empty" row removal must also drop
// the group that setting created.
const EditCase kEditCases[] = {
    {"Empty", "", "[Default Applications]\ntext/x-asm=veltrano.desktop;\n", true},
    {"AnotherProgramsDefault", "[Default Applications]\ntext/x-asm=geany.desktop;\n",
     "[Default Applications]\ntext/x-asm=veltrano.desktop;geany.desktop;\n", true},
    {"OddSpacingCommentsAndCrLf",
     "# my defaults\r\n  [Default Applications]  \r\ntext/plain = gedit.desktop\r\n TEXT/X-ASM =  geany.desktop ; "
     "kate.desktop\r\n\r\n[Added Associations]\r\ntext/x-asm=geany.desktop;\r\n",
     "# my defaults\r\n  [Default Applications]  \r\ntext/plain = gedit.desktop\r\n TEXT/X-ASM =  "
     "veltrano.desktop;geany.desktop ; kate.desktop\r\n\r\n[Added Associations]\r\ntext/x-asm=geany.desktop;\r\n",
     true},
    // The new line goes after the group's last line with content, not after its blank lines.
    {"GroupWithoutTheType", "[Default Applications]\ntext/plain=gedit.desktop\n\n[Added Associations]\nx/y=a;",
     "[Default Applications]\ntext/plain=gedit.desktop\ntext/x-asm=veltrano.desktop;\n\n[Added Associations]\nx/y=a;",
     true},
    {"CommentedOutLineIsNoSetting", "[Default Applications]\n#text/x-asm=geany.desktop;\n",
     "[Default Applications]\n#text/x-asm=geany.desktop;\ntext/x-asm=veltrano.desktop;\n", true},
    // Of two lines for the type the later counts, also across a repeated group.
    {"DuplicateGroupsAndLines",
     "[Default Applications]\ntext/x-asm=a.desktop;\n[Other]\nk=v\n[Default Applications]\ntext/x-asm=b.desktop;\n",
     "[Default Applications]\ntext/x-asm=a.desktop;\n[Other]\nk=v\n[Default Applications]\ntext/x-asm=veltrano."
     "desktop;b.desktop;\n",
     true},
    {"GroupAppendedToAFileWithoutLastLineEnd", "[Added Associations]\nx/y=a;",
     "[Added Associations]\nx/y=a;\n[Default Applications]\ntext/x-asm=veltrano.desktop;\n", false},
    {"OursAlreadyFirst", "[Default Applications]\ntext/x-asm=veltrano.desktop;a.desktop;\n",
     "[Default Applications]\ntext/x-asm=veltrano.desktop;a.desktop;\n", false},
    {"OursMovedToTheFront", "[Default Applications]\ntext/x-asm=a.desktop;veltrano.desktop;b.desktop\n",
     "[Default Applications]\ntext/x-asm=veltrano.desktop;a.desktop;b.desktop\n", false},
};

class MimeAppsEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(MimeAppsEdit, SetPutsUsFirstAndRemoveKeepsEverythingElse)
{
    const EditCase& c = GetParam();
    const std::string set = WithDefaultApplication(c.before, kType, kOurs);
    EXPECT_EQ(set, c.afterSet);
    // Stops the test here if the list is empty, because calling front() on an empty vector is
    // undefined.
    ASSERT_FALSE(DefaultApplications(set, kType).empty());
    EXPECT_EQ(DefaultApplications(set, kType).front(), kOurs);

    const std::string removed = WithoutApplication(set, kType, kOurs);
    if (c.roundTrip) {
        EXPECT_EQ(removed, c.before);
    }
    // Holds for every row, also those that give back another text: whatever else is left, our
    // entry is no longer among the defaults.
    const auto left = DefaultApplications(removed, kType);
    EXPECT_EQ(std::find(left.begin(), left.end(), kOurs), left.end());
}

INSTANTIATE_TEST_SUITE_P(Table, MimeAppsEdit, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MimeAppsList, RemoveTakesOnlyOurEntriesOfTheType)
{
    const std::string before = "[Default Applications]\n"
                               "text/x-asm=a.desktop;veltrano.desktop\n"
                               "text/plain=veltrano.desktop;\n"
                               "# text/x-asm=veltrano.desktop;\n"
                               "[Added Associations]\n"
                               "text/x-asm=veltrano.desktop;\n"
                               "[Removed Associations]\n"
                               "text/x-asm=veltrano.desktop;\n"
                               "[Added Associations]\n"
                               "text/x-asm = veltrano.desktop; b.desktop;\n";
    // Our entry goes from the default and added groups, while the removed group, the other type
    // and the commented line stay. The first added group loses its only line and vanishes with its
    // header. The second keeps the spaces around its equals sign, and the first line gains no
    // semicolon that it lacked.
    EXPECT_EQ(WithoutApplication(before, kType, kOurs), "[Default Applications]\n"
                                                        "text/x-asm=a.desktop\n"
                                                        "text/plain=veltrano.desktop;\n"
                                                        "# text/x-asm=veltrano.desktop;\n"
                                                        "[Removed Associations]\n"
                                                        "text/x-asm=veltrano.desktop;\n"
                                                        "[Added Associations]\n"
                                                        "text/x-asm = b.desktop;\n");
    // Nothing of ours: the text stays as it is, and a group that was empty before stays.
    const std::string foreign = "[Default Applications]\n[Added Associations]\ntext/x-asm=a.desktop\n";
    EXPECT_EQ(WithoutApplication(foreign, kType, kOurs), foreign);
}

TEST(MimeAppsList, WhatCountsAsNamed)
{
    const std::string text = "[Default Applications]\n"
                             "text/x-asm=first.desktop;\n"
                             "text/x-asmx=other.desktop;\n"
                             "[Default Applications]\n"
                             "text/x-asm= last.desktop ; veltrano.desktop ;;\n"
                             "[Added Associations]\n"
                             "text/x-asm=added.desktop;\n";
    // The later line wins outright and is not merged with "first.desktop". Blanks around entries
    // are trimmed, the empty entries between semicolons are dropped, and "text/x-asmx" does not
    // match although it begins with the type.
    EXPECT_EQ(DefaultApplications(text, kType), (std::vector<std::string>{"last.desktop", "veltrano.desktop"}));
    EXPECT_TRUE(DefaultApplications("[Added Associations]\ntext/x-asm=a.desktop;\n", kType).empty());
    EXPECT_TRUE(DefaultApplications("text/x-asm=a.desktop;\n", kType).empty());  // outside any group

    // Looks wider than DefaultApplications: an added association is enough here, while a removed
    // one or a list without entries is not.
    EXPECT_TRUE(NamesAnyApplication("[Added Associations]\ntext/x-asm=a.desktop;\n", kType));
    EXPECT_FALSE(NamesAnyApplication("[Removed Associations]\ntext/x-asm=a.desktop;\n", kType));
    EXPECT_FALSE(NamesAnyApplication("[Default Applications]\ntext/x-asm=;\n", kType));
}

} // namespace
} // namespace vt
