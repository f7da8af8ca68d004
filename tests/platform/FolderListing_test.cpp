/*
 * Checks which names count as having an extension and which folder entries a listing returns. The
 * name cases never touch the disk; the listing cases fill a temporary folder first and compare
 * plain names, sorted on both sides because the order of a listing is not part of what is tested.
 */
#include "platform/FolderListing.h"

#include "support/PosixOnly.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace vt;

TEST(HasExtension, MatchesTheEndWithoutRegardToCaseAfterAName)
{
    // ".msk" fails because no name stands before the extension, and "a.msk " because the trailing
    // space makes the end differ.
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"a.msk", true},    {"Intro.MSK", true}, {"x.Msk", true},   {"a.b.msk", true},
        {".msk", false},    {"msk", false},      {"a.mskx", false}, {"a.ms", false},
        {"amsk", false},    {"", false},         {"a.msk ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasExtension(c.name, ".msk"), c.matches) << c.name;
}

TEST(ListFiles, ListsOnlyRegularFilesWithTheExtension)
{
    namespace fs = std::filesystem;
    test::TempFolder folder;
    for (const char* name : {"a.msk", "B.MSK", ".msk", "c.mskx", "d.txt"})
        test::writeBytes(folder / name, "x");
    fs::create_directory(folder / "folder.msk");
    std::vector<std::string> expected = {"B.MSK", "a.msk"};
#ifndef _WIN32
    // A link counts by what it leads to: link.msk reaches a regular file and is expected, while
    // the dangling link and the link to a folder are not.
    fs::create_symlink(folder / "a.msk", folder / "link.msk");
    fs::create_symlink(folder / "gone", folder / "dangling.msk");
    fs::create_directory_symlink(folder / "folder.msk", folder / "folderlink.msk");
    ASSERT_EQ(::mkfifo((folder / "pipe.msk").c_str(), 0600), 0);
    expected.push_back("link.msk");
#endif
    std::vector<std::string> names = ListFiles(folder.path().string(), ".msk");
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(ListFiles, AFolderThatCannotBeListedGivesNone)
{
    test::TempFolder folder;
    test::writeBytes(folder / "file.msk", "x");
    EXPECT_TRUE(ListFiles(folder / "missing", ".msk").empty());
    EXPECT_TRUE(ListFiles(folder / "file.msk", ".msk").empty());
}
