/*
 * Checks on real files how a source file is moved to a backup name, put back, and copied back in
 * place. The calls return 0 on success and an error number otherwise, so each test looks at both
 * the result and what is left on disk. PutBack also takes a callback, which runs between a failed
 * try and the second one; the tests use it to count pauses or to clear the obstacle.
 */
#include "platform/SourceBackup.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace vt {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(SourceBackup, AsideAndBackKeepTheBytesAndReplaceAStaleBackup)
{
    TempFolder dir;
    const std::string file = dir / "prog.asm", backup = dir / "prog.asm~";
    writeBytes(file, "mine\n");
    writeBytes(backup, "stale");
    ASSERT_EQ(MoveAside(file, backup), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(readBytes(backup), "mine\n");
    writeBytes(file, "the build's copy");
    int pauses = 0;
    ASSERT_EQ(PutBack(backup, file, [&] { ++pauses; }), 0);
    EXPECT_EQ(readBytes(file), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(backup));
    // The build's copy was replaced at the first try, so there was no failure to pause for.
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(MoveAside(dir / "none", backup), ENOENT);
}

TEST(SourceBackup, AFailedRenameIsTriedOnceMoreAfterThePause)
{
    // A folder in the file's place refuses the rename until the pause takes it away.
    TempFolder dir;
    const std::string file = dir / "prog.asm", backup = dir / "prog.asm~";
    writeBytes(backup, "mine\n");
    std::filesystem::create_directories(std::filesystem::path(file) / "inside");
    int pauses = 0;
    EXPECT_EQ(PutBack(backup, file,
                      [&] {
                          ++pauses;
                          std::filesystem::remove_all(file);
                      }),
              0);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(readBytes(file), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST(SourceBackup, WhatCannotBePutBackKeepsTheBackupAndSaysWhy)
{
    TempFolder dir;
    const std::string file = dir / "prog.asm", backup = dir / "prog.asm~";
    writeBytes(backup, "mine\n");
    std::filesystem::create_directories(std::filesystem::path(file) / "inside");
    // This pause changes nothing, so the second try meets the same folder and its error is
    // returned.
    EXPECT_NE(PutBack(backup, file, [] {}), 0);
    EXPECT_EQ(readBytes(backup), "mine\n");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(file) / "inside"));
}

TEST(SourceBackup, TheCopyInPlaceTakesBytesAndModeButNeverFollowsALink)
{
    TempFolder dir;
    const std::string file = dir / "prog.asm", backup = dir / "prog.asm~";
    writeBytes(backup, "old bytes\n");
    ::chmod(backup.c_str(), 0640);
    // Longer than the backup, 24 bytes against 10: without truncation the last 14 would stay
    // behind the restored text.
    writeBytes(file, "the build's longer copy\n");
    ASSERT_EQ(CopyInPlace(backup, file), 0);
    EXPECT_EQ(readBytes(file), "old bytes\n");
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    writeBytes(dir / "elsewhere", "untouched");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(dir / "elsewhere", file);
    // The link must be refused, since writing through it would change the file it points to.
    EXPECT_NE(CopyInPlace(backup, file), 0);
    EXPECT_EQ(readBytes(dir / "elsewhere"), "untouched");
}

} // namespace
} // namespace vt
