/*
 * Checks the small helpers for scheme files: RemoveFile returns 0 if nothing stands at the path
 * afterwards, PathExists tells whether something does, and PathIn joins a folder and a file name.
 */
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
    test::TempFolder temp;
};

TEST_F(SchemeFiles, RemoveAndExistence)
{
    const std::string path = temp / "a.hgl";
    EXPECT_EQ(RemoveFile(path), 0);  // nothing there is no failure
    test::writeBytes(path, "x");
    EXPECT_TRUE(PathExists(path));
    EXPECT_EQ(RemoveFile(path), 0);
    EXPECT_FALSE(PathExists(path));
    fs::create_directory(path);
    // Even an empty folder must be refused.
    EXPECT_NE(RemoveFile(path), 0);
}

TEST(PathIn, JoinsWithOneSlash)
{
    EXPECT_EQ(PathIn("/p/Schemes/", "a.hgl"), "/p/Schemes/a.hgl");
    EXPECT_EQ(PathIn("/p/Schemes", "a.hgl"), "/p/Schemes/a.hgl");
}

} // namespace
} // namespace vt
