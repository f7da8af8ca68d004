/*
 * Tests the path helpers in two ways: joining and splitting are pure text work on fixed strings,
 * while removal, file kind and program search run against files made in a temporary folder. The
 * search test builds several folders that each hold an entry of the same name, so the result shows
 * which folder won and why the others were passed over.
 */
#include "platform/Paths.h"

#include "support/PosixOnly.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

class PathsTest : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so no test sees files made by another.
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
    // The same path now names an empty folder, which RemoveFile must refuse with a nonzero result.
    fs::create_directory(path);
    EXPECT_NE(RemoveFile(path), 0);
}

TEST(PathParts, JoinAndSplit)
{
    EXPECT_EQ(PathIn("/p/Schemes/", "a.hgl"), "/p/Schemes/a.hgl");
    EXPECT_EQ(PathIn("/p/Schemes", "a.hgl"), "/p/Schemes/a.hgl");
    EXPECT_EQ(FolderOf("/p/a.asm"), "/p");
    // The root keeps its slash, since cutting at the last slash would leave nothing; a bare name
    // gives "." for the current folder.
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

// The lookup the first start's presets and the terminal choice rely on: the first folder of
// the search path that holds a runnable file of that name wins; folders and files without the
// execute bit do not count.
TEST_F(PathsTest, FindProgramSearchesThePathAsTheShellDoes)
{
    VT_POSIX_ONLY("PATH's colons and execute bits; Windows' search is in win32/WinPaths_test");
    // The mode is set last: the file has to exist first, and the runnable mode has no write bit.
    const auto program = [this](const std::string& path, fs::perms mode) {
        fs::create_directories(fs::path(temp / path).parent_path());
        test::writeBytes(temp / path, "#!/bin/sh\n");
        fs::permissions(temp / path, mode);
    };
    const fs::perms runnable = fs::perms::owner_read | fs::perms::owner_exec;
    program("a/nasm", runnable);
    program("b/nasm", runnable);
    program("plain/nasm", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(temp / "folder/nasm");
    const std::string a = temp / "a", b = temp / "b", plain = temp / "plain", folder = temp / "folder";

    struct Case {
        const char* what;
        std::string name, path, found;
    };
    const Case cases[] = {
        {"the first folder that has it", "nasm", a + ":" + b, a + "/nasm"},
        {"in the order given", "nasm", b + ":" + a, b + "/nasm"},
        {"a file without the execute bit is passed over", "nasm", plain + ":" + b, b + "/nasm"},
        {"a folder of that name is passed over", "nasm", folder + ":" + a, a + "/nasm"},
        {"nowhere", "yasm", a + ":" + b, ""},
        {"an empty search path", "nasm", "", ""},
        {"a name with a slash stands as it is", a + "/nasm", plain, a + "/nasm"},
        {"a path that cannot be run", plain + "/nasm", a, ""},
        {"no name", "", a, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindProgram(c.name, c.path), c.found) << c.what;

    // An empty entry is the current folder, as for the shell.
    const fs::path before = fs::current_path();
    // The entry plain is passed over because its nasm has no execute bit, so the empty entry
    // between the two colons is tried before a, and b is where it leads.
    fs::current_path(b);
    EXPECT_EQ(FindProgram("nasm", plain + "::" + a), "./nasm");
    // The current folder belongs to the whole process, so later tests would otherwise start in b.
    fs::current_path(before);
}

} // namespace
} // namespace vt
