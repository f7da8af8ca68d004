#include "platform/FileBytes.h"
#include "platform/TemporaryFiles.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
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

namespace vt {
namespace {

// Another process holding the flock of a file, as a write under way does, until it goes.
class LockHolder {
public:
    explicit LockHolder(const std::string& path)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &locked, 1);
            char c;
            ::close(release_[1]);
            [[maybe_unused]] const ssize_t waited = ::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char locked = 'n';
        if (::read(ready[0], &locked, 1) != 1 || locked != 'y')
            throw std::runtime_error("the lock was not taken");
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        ::close(release_[1]);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

TEST(StaleTemporaryFiles, OnlyUnlockedTemporaryFilesOfTheirOwnFormAreRemoved)
{
    test::TempFolder temp;
    test::writeBytes(temp / "outside", "a file a link points to");
    std::filesystem::create_directory(temp / "dir");
    test::writeBytes(temp / "dir/.vt-inside", "in a folder below");
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        bool removed;
    } cases[] = {
        {".vt-abcdef", [](const std::string& p) { test::writeBytes(p, "killed"); }, true},
        {".vt-AB12yz", [](const std::string& p) { test::writeBytes(p, ""); }, true},
        {".vt-live01", [](const std::string& p) { test::writeBytes(p, "live"); }, false},  // locked below
        {".vt-abcde", [](const std::string& p) { test::writeBytes(p, "5"); }, false},
        {".vt-abcdefg", [](const std::string& p) { test::writeBytes(p, "7"); }, false},
        {".vt-abc.ef", [](const std::string& p) { test::writeBytes(p, "dot"); }, false},
        {"x.vt-abcdef", [](const std::string& p) { test::writeBytes(p, "prefix"); }, false},
        {".VT-abcdef", [](const std::string& p) { test::writeBytes(p, "case"); }, false},
        {"prog.asm", [](const std::string& p) { test::writeBytes(p, "source"); }, false},
        {".vt-folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
        {".vt-link01", [&](const std::string& p) { std::filesystem::create_symlink(temp / "outside", p); }, false},
        {".vt-dangle", [](const std::string& p) { std::filesystem::create_symlink("nowhere", p); }, false},
        {".vt-fifo01", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, false},
    };
    for (const auto& c : cases)
        c.make(temp / c.name);
    int expected = 0;
    {
        LockHolder live(temp / ".vt-live01");
        for (const auto& c : cases)
            expected += c.removed;
        EXPECT_EQ(RemoveStaleTemporaryFiles(temp.path()), expected);
    }
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(temp / c.name)), !c.removed) << c.name;
    // Nothing through the link, nothing in a folder below.
    EXPECT_EQ(test::readBytes(temp / "outside"), "a file a link points to");
    EXPECT_TRUE(std::filesystem::exists(temp / "dir/.vt-inside"));
}


// A write killed between naming its new file and the rename leaves that name, unlocked. The
// first write into a folder clears the folder; every write clears what killed writes of the
// same file left, and keeps what live ones hold.
TEST(StaleTemporaryFiles, AWriteRemovesWhatKilledWritesLeft)
{
    test::TempFolder temp;
    const std::string path = temp / "prog.asm";
    test::writeBytes(temp / ".vt-qwerty", "left by a write of another file");
    ASSERT_EQ(ReplaceFile(path, "one", 0644), 0);
    EXPECT_FALSE(std::filesystem::exists(temp / ".vt-qwerty"));

    std::set<std::string> names;
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt)
        names.insert(TemporaryName(path, attempt));
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kTemporaryNames));
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt)
        test::writeBytes(TemporaryName(path, attempt), "killed");
    // A live write of the same file holds the first name: this write takes another.
    LockHolder live(TemporaryName(path, 0));
    ASSERT_EQ(ReplaceFile(path, "two", 0644), 0);
    EXPECT_EQ(test::readBytes(path), "two");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        left.push_back(entry.path().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{path, TemporaryName(path, 0)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

} // namespace
} // namespace vt
