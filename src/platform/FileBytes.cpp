#include "platform/FileBytes.h"
#include "platform/FileBytesCommon.h"
#include "platform/FileDescriptor.h"

#include "platform/Paths.h"
#include "platform/TemporaryFiles.h"

#include <cerrno>
#include <cstdio>  // renameat2
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

int ReadAll(int fd, std::string& bytes, std::uint64_t limit)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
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
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer. It changes
    // nothing for a regular file.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotRegularFile;
    return ReadOpenedFile(fd.get(), st, bytes, limit, opened);
}

int WriteAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

// Writes data over the start of the file.
int writeFromStart(int fd, std::string_view data)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 ? WriteAll(fd, data) : errno;
}

// Renames temp to path unless something is at path already.
int renameNoReplace(const std::string& temp, const std::string& path)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without that rename: a hard link fails as well when path exists.
    if (::link(temp.c_str(), path.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Nor hard links (some network and FUSE file systems): test, then rename.
    if (PathExists(path))
        return EEXIST;
    return ::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
}

void syncFolder(const std::string& folder)
{
    // Makes the rename itself durable; a failure here still leaves a complete file.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The data in a new file beside path, renamed over it.
int writeBesideAndRename(const std::string& path, std::string_view data, mode_t mode, Existing existing, Flush flush,
                         bool mayBeUnnamed = true)
{
    const std::string folder = FolderOf(path);
    RemoveStaleTemporaryFilesOf(path);

    // The new bytes go to a file without a name first, which gets one only once it is whole:
    // a write that never ends leaves nothing beside the file. Where the file system cannot do
    // that, a named temporary file is used. Either way the file is locked before its name
    // appears, and until the rename, so that no sweep takes it for a killed write's.
    std::string temp;
    FileDescriptor fd(mayBeUnnamed ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1);
    const bool unnamed = fd.valid();
    if (unnamed)
        ::flock(fd.get(), LOCK_EX);
    else if (const int error = CreateTemporaryFile(path, temp, fd))
        return error;
    int error = ::fchmod(fd.get(), mode) != 0 ? errno : 0;
    if (error == 0)
        error = WriteAll(fd.get(), data);
    if (error == 0 && flush == Flush::Durable && ::fsync(fd.get()) != 0)
        error = errno;
    if (error == 0 && unnamed)
        error = NameTemporaryFile(fd.get(), path, temp);
    // A second descriptor keeps the lock while the first is closed (which reports a delayed
    // write error) and the file renamed.
    FileDescriptor lock(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (error == 0 && !lock.valid())
        error = errno;
    if (const int closed = fd.close(); closed != 0 && error == 0)
        error = closed;
    if (error == 0) {
        // A temporary name that is gone (removed by hand, or by a program that ignores the
        // lock) fails the rename: the write is never reported done.
        if (existing == Existing::Keep)
            error = renameNoReplace(temp, path);
        else if (::rename(temp.c_str(), path.c_str()) != 0)
            error = errno;
    }
    if (error != 0) {
        if (!temp.empty())
            ::unlink(temp.c_str());
        lock.reset();
        // Without /proc the unnamed file cannot be named: write it the other way.
        if (unnamed && error == ENOENT && temp.empty())
            return writeBesideAndRename(path, data, mode, existing, flush, false);
        return error;
    }
    lock.reset();
    if (flush == Flush::Durable)
        syncFolder(folder);
    return 0;
}

// Rewrites the regular file at path in place. The old bytes are read first and the room for
// the new ones is reserved, so that a full disk shows before anything is overwritten; a write
// that fails all the same puts the old bytes back.
int rewriteInPlace(const std::string& path, std::string_view data, Flush flush)
{
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    std::string old;
    if (const int error = ReadAll(fd.get(), old))
        return error;
    if (data.size() > old.size()) {
        const off_t extra = static_cast<off_t>(data.size() - old.size());
        if (::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old.size()), extra) != 0
            && errno != EOPNOTSUPP && errno != ENOSYS)
            return errno;
    }
    int error = writeFromStart(fd.get(), data);
    if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(data.size())) != 0)
        error = errno;
    if (error == 0 && flush == Flush::Durable && ::fsync(fd.get()) != 0)
        error = errno;
    if (error != 0) {
        // Best effort: the bytes that were there before are the ones to keep.
        writeFromStart(fd.get(), old);
        [[maybe_unused]] const int ignored = ::ftruncate(fd.get(), static_cast<off_t>(old.size()));
        ::fsync(fd.get());
        return error;
    }
    return fd.close();
}

} // namespace

int ResolveLinks(const std::string& path, std::string& target)
{
    target = path;
    // As many links as the kernel follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;  // nothing there: the file is made at this name
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::error_code ec;
        const std::string link = std::filesystem::read_symlink(target, ec).string();
        if (ec)
            return ec.value();
        target = !link.empty() && link.front() == '/' ? link : PathIn(FolderOf(target), link);
    }
    return ELOOP;
}

int ReplaceFile(const std::string& path, std::string_view data, mode_t mode, Existing existing, Flush flush)
{
    if (existing == Existing::Keep)
        return writeBesideAndRename(path, data, mode, existing, flush);

    std::string target;
    if (const int error = ResolveLinks(path, target))
        return error;
    struct stat st {};
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return EISDIR;
    const bool regular = exists && S_ISREG(st.st_mode);
    // A rename would give this name a file of its own and leave the other names the old bytes.
    if (regular && st.st_nlink > 1)
        return rewriteInPlace(target, data, flush);
    const int error = writeBesideAndRename(target, data, mode, existing, flush);
    // The folder refused the new file (or the rename, in a folder with the sticky bit), but
    // the file itself may still be writable.
    if ((error == EACCES || error == EPERM) && regular)
        return rewriteInPlace(target, data, flush);
    return error;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace vt
