/*
 * Tests of the list of highlight schemes, which is read from a folder of .hgl files, edited in
 * memory and saved back. Each test works in its own Schemes folder inside a temporary one, fills
 * it with files or builds a list by hand, and then compares the entries or the files left on the
 * disk. Removing an entry just marks it; the file goes when the list is saved. A save walks the
 * entries in list order and goes past one that fails, then throws SchemeWriteError.
 */
#include "highlight/SchemeList.h"

#include "highlight/BuiltinSchemes.h"
#include "highlight/HglFile.h"
#include "support/PosixOnly.h"
#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/sysmacros.h>
#endif
#include <filesystem>
#include <set>

namespace vt {
namespace {

namespace fs = std::filesystem;

class SchemeListTest : public testing::Test {
protected:
    // The member initialisers below have run by now, so folder holds its path and temp has made
    // the parent that create_directory needs.
    SchemeListTest() { fs::create_directory(folder); }

    // The set frees the checks from the order in which the folder is read, but it also folds
    // entries of equal names into one. Removed entries are included, since entries() keeps them.
    std::set<std::string> namesOf(const SchemeList& list) const
    {
        std::set<std::string> names;
        for (const auto& e : list.entries())
            names.insert(e.name);
        return names;
    }

    // Takes the direct contents of the folder, subfolders included, so a stray file left behind by
    // a save makes a comparison fail.
    std::set<std::string> filesInFolder() const
    {
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(folder))
            files.insert(e.path().filename().string());
        return files;
    }

    // Declared before folder, whose initialiser uses it.
    test::TempFolder temp;
    // Keeps its closing slash, because the tests form paths by plain joining, as in folder +
    // "my.dark.hgl".
    const std::string folder = temp / "Schemes/";
};

TEST_F(SchemeListTest, ListsHglFilesNamedAfterThemLoadedOverTheDefaults)
{
    InstallBuiltinSchemes(folder);
    test::writeBytes(folder + "my.dark.hgl", "[Space]\nBackground=0\n");
    test::writeBytes(folder + "notes.txt", "[Space]\nBackground=0\n");
    test::writeBytes(folder + "upper.HGL", "");  // a save would write upper.hgl beside it
    test::writeBytes(folder + ".hgl", "");       // a hidden file of no name
    fs::create_directory(folder + "folder.hgl");
    const SchemeList list = SchemeList::Read(folder);
    EXPECT_EQ(namesOf(list), (std::set<std::string>{"Classic", "Default", "Contrast", "NoHighligth", "my.dark"}));
    for (const auto& e : list.entries()) {
        // Starts from the defaults and puts the file's values over them, so whatever a file leaves
        // out must come back as the default and not as zero.
        HighlightScheme expected;
        if (e.name == "my.dark")
            expected[TokenKind::Space].background = 0;
        else
            ApplyHglText(BuiltinSchemeBytes(e.name), expected);
        EXPECT_EQ(e.scheme, expected) << e.name;
        EXPECT_FALSE(e.removed);
    }
}

TEST_F(SchemeListTest, AMissingFolderGivesAnEmptyList)
{
    EXPECT_TRUE(SchemeList::Read(temp / "none").entries().empty());
}

TEST_F(SchemeListTest, HoldsAtMost255Entries)
{
    // 300 files are more than the list takes: reading stops at 255 entries without an error, and
    // from then on add() returns no index.
    for (int i = 0; i < 300; ++i)
        test::writeBytes(folder + "s" + std::to_string(i) + ".hgl", "");
    SchemeList list = SchemeList::Read(folder);
    EXPECT_EQ(list.entries().size(), 255u);
    EXPECT_FALSE(list.add("more"));
    // A removed entry keeps its place, so removing makes no room.
    list.remove(0);
    EXPECT_FALSE(list.add("more"));
}

TEST_F(SchemeListTest, FindsTheCurrentSchemeByNameWithoutRegardToCase)
{
    SchemeList list;
    list.add("Classic");
    list.add("default");
    list.add("Default");
    // Index 2 matches the case exactly, yet index 1 is found: the first entry that matches without
    // regard to case wins. Once that one is removed, the search goes on to index 2.
    EXPECT_EQ(list.find("Default.hgl"), 1u);
    EXPECT_EQ(list.find("CLASSIC.HGL"), 0u);
    EXPECT_EQ(list.find("Contrast.hgl"), std::nullopt);
    list.remove(1);
    EXPECT_EQ(list.find("Default.hgl"), 2u);
    // shown() gives places in the full list, not new numbers, so the gap left by entry 1 stays
    // visible.
    EXPECT_EQ(list.shown(), (std::vector<std::size_t>{0, 2}));
}

TEST_F(SchemeListTest, AddCutsLongNamesSoThatTheirFilesCanBeWrittenAndRefusesEmptyOnes)
{
    VT_NOT_ON_WINDOWS_YET("non-ASCII file names: the C runtime takes them in the ANSI code page");
    SchemeList list;
    EXPECT_EQ(list.add(""), std::nullopt);
    std::string cyrillic;
    for (int i = 0; i < 200; ++i)
        cyrillic += "\xd0\x96"; // Ж: two bytes
    struct Row {
        std::string typed, kept;
    };
    // With ".hgl" a name of 251 bytes makes a file name of 255, the usual limit of POSIX file
    // systems. The cut falls between letters: after "ab" there is room for 124 letters, 2 + 248 =
    // 250 bytes, as the next one would take bytes 251 and 252.
    const Row rows[] = {
        {std::string(300, 'n'), std::string(251, 'n')},
        {std::string(255, 'm'), std::string(251, 'm')},
        {std::string(251, 'f'), std::string(251, 'f')},
        {cyrillic, cyrillic.substr(0, 250)},                  // 125 letters, none cut in half
        {"a" + cyrillic, "a" + cyrillic.substr(0, 250)},      // 251 bytes end a letter
        {"ab" + cyrillic, "ab" + cyrillic.substr(0, 248)},    // the letter across byte 251 goes
    };
    for (const Row& r : rows) {
        const auto i = list.add(r.typed);
        ASSERT_TRUE(i);
        EXPECT_EQ(list.entry(*i).name, r.kept) << r.typed.size();
        EXPECT_EQ(list.entry(*i).scheme, HighlightScheme{});
    }
    // Every one of them is written: none is lost at OK.
    list.save(folder);
    for (const Row& r : rows)
        EXPECT_TRUE(fs::exists(folder + r.kept + ".hgl")) << r.typed.size();
}

TEST_F(SchemeListTest, SaveDeletesRemovedFilesAndRewritesTheOthersFromScratch)
{
    InstallBuiltinSchemes(folder);
    // The note and the unknown key Extra are there to be lost: a save writes the text of the
    // scheme, not the old file with changes.
    test::writeBytes(folder + "Mine.hgl", "; my notes\n[Comment]\nStyle=1\nExtra=1\n");
    test::writeBytes(folder + "Gone.hgl", "");
    SchemeList list = SchemeList::Read(folder);
    // Removing inside the loop is possible because the entry keeps its place and the later indexes
    // do not shift.
    for (std::size_t i = 0; i < list.entries().size(); ++i)
        if (list.entry(i).name == "Gone")
            list.remove(i);
    const auto added = list.add("New");
    list.entry(*added).scheme[TokenKind::Number].foreground = 255;
    list.save(folder);

    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Classic.hgl", "Default.hgl", "Contrast.hgl", "NoHighligth.hgl",
                                                      "Mine.hgl", "New.hgl"}));
    HighlightScheme mine;
    mine[TokenKind::Comment].style = kBold;
    EXPECT_EQ(test::readBytes(folder + "Mine.hgl"), HglText(mine));
    EXPECT_EQ(test::readBytes(folder + "New.hgl"), HglText(list.entry(*added).scheme));
    // Reading a built-in scheme and saving it unedited gives back the same bytes.
    EXPECT_EQ(test::readBytes(folder + "Classic.hgl"), BuiltinSchemeBytes("Classic"));
}

TEST_F(SchemeListTest, EntriesOfOneNameAreSavedInListOrder)
{
    SchemeList written;
    written.add("Twin");
    written.add("Twin");
    // Makes the two twins differ, so that the file tells which of them was written last.
    written.entry(1).scheme[TokenKind::Space].background = 0;
    written.save(folder);
    HighlightScheme last;
    last[TokenKind::Space].background = 0;
    EXPECT_EQ(test::readBytes(folder + "Twin.hgl"), HglText(last));

    // Written, then removed again by the later entry.
    SchemeList removedLast;
    removedLast.add("Twin");
    removedLast.add("Twin");
    removedLast.add("Other");
    removedLast.remove(1);
    removedLast.save(folder);
    EXPECT_FALSE(fs::exists(folder + "Twin.hgl"));
}

TEST_F(SchemeListTest, SaveDoesNothingWhenEveryEntryIsRemoved)
{
    InstallBuiltinSchemes(folder);
    SchemeList list = SchemeList::Read(folder);
    for (std::size_t i = 0; i < list.entries().size(); ++i)
        list.remove(i);
    list.save(folder);
    // The four built-in files are still there although each entry was marked as removed.
    EXPECT_EQ(filesInFolder().size(), 4u);
}

TEST_F(SchemeListTest, AFailingEntryDoesNotStopTheOthersAndIsReported)
{
    SchemeList list;
    // Joined to the folder, this name would lead to a file beside Schemes, and the next one into a
    // subfolder that does not exist.
    list.add("../outside");
    list.add("sub/inside");
    list.add("Good");
    try {
        list.save(folder);
        FAIL() << "no error";
    } catch (const SchemeWriteError& e) {
        // Two entries fail, and the error names the first of them.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder + "../outside.hgl");
    }
    EXPECT_TRUE(fs::exists(folder + "Good.hgl"));
    EXPECT_FALSE(fs::exists(temp / "outside.hgl"));
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"Good.hgl"}));
}

TEST_F(SchemeListTest, FilesTheProgramDoesNotReadAreNeitherListedNorWrittenOver)
{
    VT_POSIX_ONLY("FIFOs, device nodes and links to them");
    InstallBuiltinSchemes(folder);
    // A valid scheme with comments, over the reading limit.
    std::string big = std::string(BuiltinSchemeBytes("Classic"));
    // Stops at the first length above the limit, so the file is too big by less than one added
    // line.
    while (big.size() <= kMaxHglFileSize)
        big += "; a note kept by the user, never to be lost\r\n";
    test::writeBytes(folder + "Big.hgl", big);
    // Opening a FIFO for reading waits until somebody writes to it, so a reader that did not look
    // at the file type first would hang here.
    ASSERT_EQ(mkfifo((folder + "x.hgl").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    fs::create_symlink(temp / "fifo", folder + "Pipe.hgl");
    // A device node of our own where the system lets us make one (as root): /dev/zero's.
    const bool device = mknod((temp / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
    // Where mknod is refused there is no Zero.hgl beforehand, and the checks on it below are left
    // out.
    if (device)
        fs::create_symlink(temp / "zero", folder + "Zero.hgl");

    SchemeList list = SchemeList::Read(folder);
    EXPECT_EQ(namesOf(list), (std::set<std::string>{"Classic", "Default", "Contrast", "NoHighligth"}));
    // The unread files have no entries, so this save has nothing to do with them and must not
    // throw.
    list.save(folder);  // OK with nothing edited
    // New entries of those names are refused, the others written.
    for (const char* name : {"Big", "x", "Pipe", "Zero", "Fresh"})
        list.add(name);
    EXPECT_THROW(list.save(folder), SchemeWriteError);
    // Removing them deletes nothing either.
    const std::set<std::string> unread = {"Big", "x", "Pipe", "Zero"};
    // Marks the refused names as removed, which asks the next save to delete their files; it has
    // to refuse that too.
    for (std::size_t i = 0; i < list.entries().size(); ++i)
        if (unread.count(list.entry(i).name))
            list.remove(i);
    EXPECT_THROW(list.save(folder), SchemeWriteError);

    // Compared inside EXPECT_TRUE, so that a failure does not print both big texts.
    EXPECT_TRUE(test::readBytes(folder + "Big.hgl") == big) << "Big.hgl was written over";
    EXPECT_TRUE(fs::is_fifo(folder + "x.hgl"));
    EXPECT_TRUE(fs::is_symlink(folder + "Pipe.hgl"));
    EXPECT_TRUE(fs::is_fifo(temp / "fifo"));
    if (device) {
        EXPECT_TRUE(fs::is_symlink(folder + "Zero.hgl"));
        EXPECT_TRUE(fs::is_character_file(temp / "zero"));
    }
    EXPECT_TRUE(fs::is_regular_file(folder + "Fresh.hgl"));
    EXPECT_EQ(test::readBytes(folder + "Classic.hgl"), BuiltinSchemeBytes("Classic"));
    HighlightScheme scheme;
    // The single-file function refuses by itself, without the list around it.
    EXPECT_THROW(SaveSchemeFile(scheme, folder + "Big.hgl"), SchemeWriteError);
    EXPECT_TRUE(test::readBytes(folder + "Big.hgl") == big) << "Big.hgl was written over";
}

} // namespace
} // namespace vt
