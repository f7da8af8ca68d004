#include "highlight/SchemeFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

class SchemeFiles : public testing::Test {
protected:
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator())); }
    test::TempFolder temp;
};

TEST_F(SchemeFiles, KeepLeavesAnExistingFileAndNoTemporaryFile)
{
    const std::string path = temp / "a.hgl";
    EXPECT_EQ(WriteFileWhole(path, "first", Existing::Keep), 0);
    EXPECT_EQ(WriteFileWhole(path, "second", Existing::Keep), EEXIST);
    EXPECT_EQ(test::readBytes(path), "first");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SchemeFiles, ReplaceWritesOverAndFailsCleanlyOnAFolder)
{
    const std::string path = temp / "a.hgl";
    EXPECT_EQ(WriteFileWhole(path, "first", Existing::Replace), 0);
    EXPECT_EQ(WriteFileWhole(path, "second", Existing::Replace), 0);
    EXPECT_EQ(test::readBytes(path), "second");
    test::writeBytes(temp / "b.hgl/inside", "x");
    EXPECT_NE(WriteFileWhole(temp / "b.hgl", "third", Existing::Replace), 0);
    EXPECT_EQ(entries(), 2u);
}

TEST_F(SchemeFiles, ALongNameNeedsNoLongerTemporaryName)
{
    // 250 characters and ".hgl" are within the file system's 255; a temporary name made by
    // adding to the file name would not be.
    const std::string name = std::string(250, 'n') + ".hgl";
    EXPECT_EQ(WriteFileWhole(temp / name, "x", Existing::Replace), 0);
    EXPECT_EQ(test::readBytes(temp / name), "x");
}

TEST_F(SchemeFiles, RemoveAndExistence)
{
    const std::string path = temp / "a.hgl";
    EXPECT_EQ(RemoveFile(path), 0);  // nothing there is no failure
    test::writeBytes(path, "x");
    EXPECT_TRUE(PathExists(path));
    EXPECT_EQ(RemoveFile(path), 0);
    EXPECT_FALSE(PathExists(path));
    fs::create_directory(path);
    EXPECT_NE(RemoveFile(path), 0);
}

TEST(PathIn, JoinsWithOneSlash)
{
    EXPECT_EQ(PathIn("/p/Schemes/", "a.hgl"), "/p/Schemes/a.hgl");
    EXPECT_EQ(PathIn("/p/Schemes", "a.hgl"), "/p/Schemes/a.hgl");
}

} // namespace
} // namespace vt
