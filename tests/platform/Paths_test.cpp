/*
 * Checks the path helpers: the joining and splitting tests work on strings alone, the others on
 * real files in a temporary folder.
 */
#include "platform/Paths.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

class PathsTest : public testing::Test {
protected:
    test::TempFolder temp;
};

TEST_F(PathsTest, RemoveAndExistence)
{
    const std::string path = temp / "a.hgl";
    EXPECT_EQ(RemoveFile(path), 0);  // nothing there is no failure
    test::writeBytes(path, "x");
    EXPECT_TRUE(PathExists(path));
    EXPECT_EQ(RemoveFile(path), 0);
    EXPECT_FALSE(PathExists(path));
    // An empty folder must be refused too, which the C library's remove() would delete on POSIX
    // systems.
    fs::create_directory(path);
    EXPECT_NE(RemoveFile(path), 0);
}

TEST(PathParts, JoinAndSplit)
{
    EXPECT_EQ(PathIn("/p/Schemes/", "a.hgl"), "/p/Schemes/a.hgl");
    EXPECT_EQ(PathIn("/p/Schemes", "a.hgl"), "/p/Schemes/a.hgl");
    EXPECT_EQ(FolderOf("/p/a.asm"), "/p");
    // Cutting at the last slash would leave nothing here, so the root keeps its slash; a bare name
    // gives "." instead.
    EXPECT_EQ(FolderOf("/a.asm"), "/");
    EXPECT_EQ(FolderOf("a.asm"), ".");
    EXPECT_EQ(FileNameOf("/p/a.asm"), "a.asm");
    EXPECT_EQ(FileNameOf("a.asm"), "a.asm");
}

TEST_F(PathsTest, RegularFilesOnly)
{
    const std::string file = temp / "f.asm";
    test::writeBytes(file, "x");
    EXPECT_TRUE(IsRegularFile(file));
    EXPECT_FALSE(IsRegularFile(temp.path().string()));
    EXPECT_FALSE(IsRegularFile(temp / "none"));
    EXPECT_FALSE(IsRegularFile(""));
}

} // namespace
} // namespace vt
