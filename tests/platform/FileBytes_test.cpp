#include "platform/FileBytes.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Through symbolic links a save reaches the file the link points to, and the link stays.
TEST_F(ReplaceFileTest, WritesTheFileALinkPointsTo)
{
    test::writeBytes(temp / "real/target.txt", "old");
    const struct {
        const char* name;
        std::string link;    // the link's text
        std::string target;  // the file that must get the bytes
    } rows[] = {
        {"relative", "real/target.txt", temp / "real/target.txt"},
        {"absolute", temp / "real/target.txt", temp / "real/target.txt"},
        {"dangling", "real/new.txt", temp / "real/new.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string link = temp / "link.txt";
        fs::remove(link);
        fs::create_symlink(row.link, link);
        ASSERT_EQ(ReplaceFile(link, std::string("new ") + row.name, 0644), 0);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), row.link);
        EXPECT_EQ(test::readBytes(row.target), std::string("new ") + row.name);
    }
    // A link to a link: the last one's file.
    fs::create_symlink("link.txt", temp / "second.txt");
    ASSERT_EQ(ReplaceFile(temp / "second.txt", "chain", 0644), 0);
    EXPECT_TRUE(fs::is_symlink(temp / "second.txt"));
    EXPECT_EQ(test::readBytes(temp / "real/new.txt"), "chain");
    // A circle of links is an error, not a hang.
    fs::create_symlink("loop2", temp / "loop1");
    fs::create_symlink("loop1", temp / "loop2");
    EXPECT_EQ(ReplaceFile(temp / "loop1", "x", 0644), ELOOP);
}

TEST_F(ReplaceFileTest, AHardLinkedFileIsWrittenInPlaceForEveryName)
{
    const std::string first = temp / "a.txt";
    test::writeBytes(first, "old bytes");
    fs::create_hard_link(first, temp / "b.txt");
    struct stat before {};
    ::stat(first.c_str(), &before);

    ASSERT_EQ(ReplaceFile(first, "new", 0644), 0);
    EXPECT_EQ(test::readBytes(temp / "b.txt"), "new");
    struct stat after {};
    ::stat(first.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries(), 2u);
}

TEST_F(ReplaceFileTest, AnInPlaceWriteThatFailsPutsTheOldBytesBack)
{
    const std::string first = temp / "a.txt";
    test::writeBytes(first, "old bytes");
    fs::create_hard_link(first, temp / "b.txt");
    {
        test::FileSizeLimit limit(100);
        EXPECT_EQ(ReplaceFile(first, std::string(4096, 'n'), 0644), EFBIG);
    }
    EXPECT_EQ(test::readBytes(temp / "b.txt"), "old bytes");
}

// The reader of user files: only regular files, never more than the limit.
TEST(ReadUserFile, RefusesWhatIsNoRegularFileAndWhatIsLargerThanTheLimit)
{
    test::TempFolder temp;
    test::writeBytes(temp / "ten", "0123456789");
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp / "zero");
    const struct {
        std::string path;
        std::uint64_t limit;
        int expected;
    } rows[] = {
        {temp / "ten", 10, 0},
        {temp / "ten", 9, kFileTooLarge},
        {temp / "missing", 10, ENOENT},
        {temp.path().string(), 10, EISDIR},
        {temp / "pipe", 10, kNotRegularFile},
        {temp / "zero", 10, kNotRegularFile},
        // A file that claims no size but goes on (as files in /proc do) stops at the limit.
        {"/proc/self/maps", 8, kFileTooLarge},
    };
    for (const auto& row : rows) {
        std::string bytes = "stale";
        struct stat st {};
        EXPECT_EQ(ReadUserFile(row.path, bytes, row.limit, &st), row.expected) << row.path << " " << row.limit;
        EXPECT_EQ(bytes, row.expected == 0 ? "0123456789" : "") << row.path;
    }
    struct stat st {};
    std::string bytes;
    ASSERT_EQ(ReadUserFile(temp / "ten", bytes, 4, &st), kFileTooLarge);
    EXPECT_EQ(st.st_size, 10);
    EXPECT_EQ(ReadFailureReason(kFileTooLarge, std::uint64_t(16) << 20), "Larger than 16 MB");
    EXPECT_EQ(ReadFailureReason(kNotRegularFile, 0), "Not a regular file");
}

// Runs body in a child process that cannot write the folder (as an unprivileged user when
// the tests run as the superuser, whom permissions do not stop) and returns its exit status.
int runWithoutWriteAccess(const fs::path& folder, const std::function<int()>& body)
{
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const int status = test::RunUnprivileged(body);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    return status;
}

TEST_F(ReplaceFileTest, AWritableFileInAFolderThatCannotBeWrittenIsWrittenInPlace)
{
    const fs::path folder = temp.path() / "locked";
    const std::string file = (folder / "prog.asm").string();
    test::writeBytes(file, "old");
    fs::permissions(file, fs::perms::all);
    // The superuser's temporary folder may be closed to others: let the child reach it.
    fs::permissions(temp.path(), fs::perms::others_exec, fs::perm_options::add);

    EXPECT_EQ(runWithoutWriteAccess(folder, [&] { return ReplaceFile(file, "new text", 0644); }), 0);
    EXPECT_EQ(test::readBytes(file), "new text");
    // A file that is not there cannot be made in such a folder.
    EXPECT_EQ(runWithoutWriteAccess(folder, [&] { return ReplaceFile((folder / "other").string(), "x", 0644); }),
              EACCES);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace
} // namespace vt
