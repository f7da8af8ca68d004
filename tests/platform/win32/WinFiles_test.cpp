// The Win32 twins of the file functions: replacing a file whole, reading only what is a
// file, locks, and the search for programs.
#include "platform/FileBytes.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/TemporaryFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>
#undef ReplaceFile  // windows.h's name for ReplaceFileW

#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(WinFileBytes, ReplaceWritesTheWholeFileAndLeavesNothingBeside)
{
    test::TempFolder temp;
    const std::string path = temp / "prog.asm";
    EXPECT_EQ(ReplaceFile(path, "new file", 0644), 0);
    EXPECT_EQ(test::readBytes(path), "new file");
    // The length is given because a string built from the literal alone would end at the \0, after
    // "c". The literal is split because "e" is a hex digit and would be read as part of \x1a.
    const std::string bytes("a\r\nb\nc\0d\x1a" "end", 11);  // no text-mode translation, no end at ^Z
    EXPECT_EQ(ReplaceFile(path, bytes, 0644), 0);
    EXPECT_EQ(test::readBytes(path), bytes);
    EXPECT_EQ(ReplaceFile(path, "kept?", 0644, Existing::Keep), EEXIST);
    EXPECT_EQ(test::readBytes(path), bytes);
    // Two replacements and one refusal later, the folder holds prog.asm alone, so no temporary
    // file outlived its call.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(ReplaceFile(temp.path().string(), "x", 0644), EISDIR);
}

TEST(WinFileBytes, AReplacementThatFailsLeavesTheOldFile)
{
    test::TempFolder temp;
    const std::string path = temp / "locked.asm";
    test::writeBytes(path, "old");
    // Another program holds the file open without sharing it.
    const HANDLE other = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    // Share mode 0 refuses every other open of the file, for deletion too, so the new bytes cannot
    // take its name while that handle is open.
    EXPECT_NE(ReplaceFile(path, "new", 0644), 0);
    ::CloseHandle(other);
    // Read only after the handle is closed, as the share mode would have refused this open as
    // well.
    EXPECT_EQ(test::readBytes(path), "old");
    for (const auto& e : fs::directory_iterator(temp.path()))
        EXPECT_EQ(e.path().filename(), "locked.asm");  // no temporary left
}

TEST(WinFileBytes, OnlyFilesAreRead)
{
    test::TempFolder temp;
    test::writeBytes(temp / "ten", "0123456789");
    std::string bytes;
    EXPECT_EQ(ReadUserFile(temp / "ten", bytes, 100), 0);
    EXPECT_EQ(bytes, "0123456789");
    // The limit is inclusive of the file's size only from 10 up: ten bytes against a limit of 9
    // are refused rather than cut.
    EXPECT_EQ(ReadUserFile(temp / "ten", bytes, 9), kFileTooLarge);
    EXPECT_EQ(ReadUserFile(temp / "none", bytes, 100), ENOENT);
    EXPECT_EQ(ReadUserFile(temp.path().string(), bytes, 100), EISDIR);
    // Devices never end and pipes may never answer.
    const char* pipe = "\\\\.\\pipe\\veltrano-test";
    // The pipe's name exists only while this handle is open, so it is closed after the loop.
    // Nothing is ever written to the pipe, so a plain read of it could wait forever.
    const HANDLE server = ::CreateNamedPipeA(pipe, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    for (const char* device : {"NUL", "\\\\.\\NUL", pipe})
        EXPECT_EQ(ReadUserFile(device, bytes, 100), kNotRegularFile) << device;
    ::CloseHandle(server);
    EXPECT_EQ(ReadFailureReason(kNotRegularFile, 100), "Not a regular file");
}

TEST(WinTemporaryFiles, WhatAKilledWriteLeftIsRemovedAndALiveWriteIsNot)
{
    test::TempFolder temp;
    const std::string path = temp / "settings.reg";
    // Made by hand under a name that a write for this path would use, with no handle left open, as
    // after a killed process.
    test::writeBytes(TemporaryName(path, 0), "left by a killed write");
    std::string name;
    FileDescriptor live;
    ASSERT_EQ(CreateTemporaryFile(temp / "other", name, live), 0);
    EXPECT_EQ(RemoveStaleTemporaryFiles(temp.path().string()), 1);
    EXPECT_FALSE(fs::exists(TemporaryName(path, 0)));
    EXPECT_TRUE(fs::exists(name));  // held open by its write: the system refuses the deletion
    // Closing the descriptor ends the protection: the same file now counts as left over, and the
    // next sweep removes it.
    live.reset();
    EXPECT_EQ(RemoveStaleTemporaryFiles(temp.path().string()), 1);
}

TEST(WinFileLock, KeepsOutEveryOtherHolderUntilItIsGivenBack)
{
    test::TempFolder temp;
    FileLock lock(temp / "store.lock");
    ASSERT_EQ(lock.lock(), 0);
    EXPECT_TRUE(lock.held());
    // Another handle (another process would have one) cannot take it meanwhile.
    const auto tryOther = [&] {
        // All sharing is allowed here, so that the open does not conflict with other handles and
        // the lock alone decides the result. OPEN_EXISTING relies on lock() having created the
        // file.
        const HANDLE h = ::CreateFileA((temp / "store.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                       nullptr);
        OVERLAPPED at{};
        // Failing immediately keeps the test from blocking on a lock held by its own process. The
        // range starts at offset 0 and has the largest length, so it overlaps a lock on any byte
        // of this small file.
        const bool got = ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at);
        ::CloseHandle(h);
        return got;
    };
    EXPECT_FALSE(tryOther());
    lock.unlock();
    EXPECT_TRUE(tryOther());
    // The folder does not exist, so the lock file cannot be created and lock() returns an error
    // instead of 0.
    EXPECT_NE(FileLock(temp / "no folder/x.lock").lock(), 0);
}

TEST(WinPaths, ProgramsAreFoundWithTheirExtensionsAlongSemicolons)
{
    test::TempFolder temp;
    fs::create_directories(temp / "a");
    fs::create_directories(temp / "b c");
    test::writeBytes(temp / "b c/nasm.exe", "");
    test::writeBytes(temp / "a/tool.cmd", "");
    // The empty entry between the two semicolons must not end the search: nasm.exe lies in the
    // folder after it, whose name also has a space.
    const std::string path = (temp / "a") + ";;" + (temp / "b c");
    EXPECT_EQ(fs::path(FindProgram("nasm", path)), fs::path(temp / "b c/nasm.exe"));
    EXPECT_EQ(fs::path(FindProgram("nasm.exe", path)), fs::path(temp / "b c/nasm.exe"));
    EXPECT_EQ(fs::path(FindProgram("tool", path)), fs::path(temp / "a/tool.cmd"));
    EXPECT_EQ(FindProgram("missing", path), "");
    // A name that already has a folder is found without any search list, and still gets its
    // extension.
    EXPECT_EQ(fs::path(FindProgram(temp / "b c/nasm", "")), fs::path(temp / "b c/nasm.exe"));
    EXPECT_EQ(PathIn("C:\\x", "y"), "C:\\x/y");
    EXPECT_EQ(PathIn("C:\\x\\", "y"), "C:\\x\\y");
    EXPECT_EQ(FolderOf("C:\\x\\y.asm"), "C:\\x");
    // The root keeps its backslash, since "C:" alone means the current folder of that drive.
    EXPECT_EQ(FolderOf("C:\\y.asm"), "C:\\");
    EXPECT_EQ(FileNameOf("C:\\x/y.asm"), "y.asm");
}

} // namespace
} // namespace vt
