// The build record: a build that ended with the program puts its file back at the next start,
// and a second copy never builds a file that one copy is building.

#include "toolchain/BuildRecord.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

struct BuildRecordTest : ::testing::Test {
    TempFolder dir;
    std::string app = dir.path().string() + "/app/";
    std::string file = dir / "src/prog.asm";
    MessageTexts texts;

    void SetUp() override
    {
        std::filesystem::create_directories(app);
        writeBytes(file, "old bytes\n");
    }

    // A process that starts a build of file, moves it aside, writes the editor's text in
    // its place and ends there, as a killed program does.
    void buildAndDie(const std::string& name)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            BuildRecord record;
            std::string notice;
            if (record.begin(app, name, texts, notice) != BuildRecord::Begin::Held)
                ::_exit(2);
            struct stat st {};
            ::lstat(name.c_str(), &st);
            if (record.note(st) != 0 || ::rename(name.c_str(), (name + "~").c_str()) != 0)
                ::_exit(3);
            writeBytes(name, "editor text\n");
            ::_exit(0);  // no destructor: the record stays behind
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
};

TEST_F(BuildRecordTest, NextStartPutsTheFileBackAndSaysSo)
{
    buildAndDie(file);
    const std::vector<std::string> messages = RecoverInterruptedBuilds(app, texts);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The program ended during a build of " + file), std::string::npos);
    EXPECT_EQ(readBytes(file), "old bytes\n");
    EXPECT_FALSE(std::filesystem::exists(file + "~"));
    EXPECT_TRUE(std::filesystem::is_empty(app + "Builds"));
    // Done once: a second start finds nothing.
    EXPECT_TRUE(RecoverInterruptedBuilds(app, texts).empty());
}

TEST_F(BuildRecordTest, FileMissingUnderItsNameIsPutBackToo)
{
    buildAndDie(file);
    std::filesystem::remove(file);  // killed before the editor's text was written
    EXPECT_EQ(RecoverInterruptedBuilds(app, texts).size(), 1u);
    EXPECT_EQ(readBytes(file), "old bytes\n");
}

TEST_F(BuildRecordTest, ATildeFileThatIsNotTheMovedFileIsLeftAlone)
{
    buildAndDie(file);
    // The build's backup was put back meanwhile and an editor wrote its own "~" file.
    std::filesystem::rename(file + "~", file);
    writeBytes(file + "~", "someone's backup\n");
    EXPECT_TRUE(RecoverInterruptedBuilds(app, texts).empty());
    EXPECT_EQ(readBytes(file), "old bytes\n");
    EXPECT_EQ(readBytes(file + "~"), "someone's backup\n");
    EXPECT_TRUE(std::filesystem::is_empty(app + "Builds"));
}

TEST_F(BuildRecordTest, DamagedRecordsAreDroppedWithoutTouchingFiles)
{
    writeBytes(file + "~", "a backup\n");
    for (const char* bytes : {"", "12 34", "x y\n/etc/passwd", "1 2\nrelative/name", "1 2 3\n/a"})
        writeBytes(app + "Builds/" + std::to_string(std::hash<std::string>{}(bytes)) + ".build", bytes);
    EXPECT_TRUE(RecoverInterruptedBuilds(app, texts).empty());
    EXPECT_EQ(readBytes(file), "old bytes\n");
    EXPECT_EQ(readBytes(file + "~"), "a backup\n");
    EXPECT_TRUE(std::filesystem::is_empty(app + "Builds"));
}

TEST_F(BuildRecordTest, ASecondBuildOfTheSameFileIsBusyUnderAnyOfItsNames)
{
    std::filesystem::create_directory_symlink(dir.path() / "src", dir.path() / "link");
    BuildRecord first;
    std::string notice;
    ASSERT_EQ(first.begin(app, file, texts, notice), BuildRecord::Begin::Held);
    BuildRecord second;
    EXPECT_EQ(second.begin(app, dir / "link/prog.asm", texts, notice), BuildRecord::Begin::Busy);
    EXPECT_EQ(second.begin(app, dir / "src/./prog.asm", texts, notice), BuildRecord::Begin::Busy);
    // A held record is a running build: the start of another copy leaves it.
    EXPECT_TRUE(RecoverInterruptedBuilds(app, texts).empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app + "Builds"), {}), 1);
    BuildRecord other;
    EXPECT_EQ(other.begin(app, dir / "src/other.asm", texts, notice), BuildRecord::Begin::Held);
}

TEST_F(BuildRecordTest, TheNextBuildOfTheFilePutsItBackFirst)
{
    buildAndDie(file);
    BuildRecord record;
    std::string notice;
    ASSERT_EQ(record.begin(app, file, texts, notice), BuildRecord::Begin::Held);
    EXPECT_NE(notice.find("has been put back"), std::string::npos) << notice;
    EXPECT_EQ(readBytes(file), "old bytes\n");
    EXPECT_FALSE(std::filesystem::exists(file + "~"));
}

TEST_F(BuildRecordTest, WithoutAWritableProgramFolderTheBuildGoesOnUnguarded)
{
    writeBytes(app + "Builds", "a file where the folder should be");
    BuildRecord record;
    std::string notice;
    EXPECT_EQ(record.begin(app, file, texts, notice), BuildRecord::Begin::Unavailable);
    struct stat st {};
    EXPECT_EQ(record.note(st), EBADF);
}

} // namespace
} // namespace vt
