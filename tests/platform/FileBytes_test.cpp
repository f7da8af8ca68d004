#include "platform/FileBytes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public testing::Test {
protected:
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()));
    }
    test::TempFolder temp;
};

TEST_F(ReplaceFileTest, KeepLeavesAnExistingFileAndNoTemporaryFile)
{
    const std::string path = temp / "a.txt";
    EXPECT_EQ(ReplaceFile(path, "first", 0644, Existing::Keep), 0);
    EXPECT_EQ(ReplaceFile(path, "second", 0644, Existing::Keep), EEXIST);
    EXPECT_EQ(test::readBytes(path), "first");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, ReplaceWritesOverAndFailsCleanlyOnAFolder)
{
    const std::string path = temp / "a.txt";
    EXPECT_EQ(ReplaceFile(path, "first", 0644, Existing::Replace), 0);
    EXPECT_EQ(ReplaceFile(path, "second", 0644, Existing::Replace), 0);
    EXPECT_EQ(test::readBytes(path), "second");
    test::writeBytes(temp / "b.txt/inside", "x");
    EXPECT_NE(ReplaceFile(temp / "b.txt", "third", 0644, Existing::Replace), 0);
    EXPECT_EQ(entries(), 2u);
}

TEST_F(ReplaceFileTest, ALongNameNeedsNoLongerTemporaryName)
{
    // 250 characters and ".txt" are within the file system's 255; a temporary name made by
    // adding to the file name would not be.
    const std::string name = std::string(250, 'n') + ".txt";
    EXPECT_EQ(ReplaceFile(temp / name, "x", 0644, Existing::Replace), 0);
    EXPECT_EQ(test::readBytes(temp / name), "x");
}

} // namespace
} // namespace vt
