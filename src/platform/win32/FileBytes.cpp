// The Win32 twin of platform/FileBytes.cpp. A replacement is written to a temporary file
// beside the file, flushed, and put in place with ReplaceFileW (which keeps the old file's
// attributes and security) or, for a new file, MoveFileExW. Windows names no file by a
// symbolic link in the programs' usual paths, so links are not followed here.
#include "platform/FileBytes.h"
#include "platform/FileBytesCommon.h"
#include "platform/FileDescriptor.h"

#include "platform/Paths.h"
#include "platform/TemporaryFiles.h"
#include "platform/win32/WinText.h"

#include <windows.h>
#undef ReplaceFile  // windows.h's name for ReplaceFileW
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

namespace vt {

using win32::Widen;

int ReadAll(int fd, std::string& bytes, std::uint64_t limit)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const int n = ::_read(fd, buffer, sizeof buffer);
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        if (static_cast<std::uint64_t>(n) > limit - bytes.size())
            return kFileTooLarge;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

int ReadUserFile(const std::string& path, std::string& bytes, std::uint64_t limit, struct stat* opened)
{
    bytes.clear();
    if (IsFolder(path))
        return EISDIR;
    // Opened for reading with every kind of sharing, as a reader must not disturb a writer.
    const HANDLE handle = ::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return win32::ErrnoOf(::GetLastError());
    // A pipe, a console or a device (NUL, COM1) is never read.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return kNotRegularFile;
    }
    const int crt = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (crt < 0) {
        ::CloseHandle(handle);
        return EMFILE;
    }
    FileDescriptor fd(crt);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return errno;
    return ReadOpenedFile(fd.get(), st, bytes, limit, opened);
}

int WriteAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const unsigned chunk = unsigned(std::min<std::size_t>(data.size() - done, 1u << 30));
        const int n = ::_write(fd, data.data() + done, chunk);
        if (n < 0)
            return errno;
        done += std::size_t(n);
    }
    return 0;
}

int ReplaceFile(const std::string& path, std::string_view data, mode_t mode, Existing existing, Flush flush)
{
    if (IsFolder(path))
        return EISDIR;
    if (existing == Existing::Keep && PathExists(path))
        return EEXIST;
    RemoveStaleTemporaryFilesOf(path);
    std::string temp;
    FileDescriptor fd;
    if (const int error = CreateTemporaryFile(path, temp, fd); error != 0)
        return error;
    int error = WriteAll(fd.get(), data);
    if (error == 0 && flush == Flush::Durable
        && !::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(fd.get()))))
        error = win32::ErrnoOf(::GetLastError());
    if (const int closed = fd.close(); error == 0)
        error = closed;
    const std::wstring from = Widen(temp), to = Widen(path);
    if (error == 0) {
        // The new file is read-only when the mode gives nobody the right to write.
        if (!(mode & 0222))
            ::SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_READONLY);
        const DWORD through = flush == Flush::Durable ? MOVEFILE_WRITE_THROUGH : 0;
        bool done = false;
        // A file another program holds open without sharing its deletion cannot be replaced:
        // found out before ReplaceFileW, whose failure may leave a backup of its own beside
        // it (Wine's does).
        const HANDLE probe = PathExists(path) ? ::CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)
                                              : nullptr;
        if (probe == INVALID_HANDLE_VALUE) {
            // done stays false: the error of the probe is the one reported
        } else if (existing == Existing::Replace && probe) {
            ::CloseHandle(probe);
            done = ::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                || ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | through);
        } else {
            if (probe)
                ::CloseHandle(probe);
            done = ::MoveFileExW(from.c_str(), to.c_str(), through);
        }
        if (!done) {
            const DWORD code = ::GetLastError();
            error = existing == Existing::Keep && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
                ? EEXIST
                : win32::ErrnoOf(code);
        }
    }
    if (error != 0)
        ::DeleteFileW(from.c_str());
    return error;
}

int ResolveLinks(const std::string& path, std::string& target)
{
    target = path;
    return 0;
}

mode_t NewFileMode() { return 0666; }

} // namespace vt
