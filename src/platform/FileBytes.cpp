#include "platform/FileBytes.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>  // renameat2
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

int ReadAll(int fd, std::string& bytes)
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
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

int ReadFileBytes(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error == 0) {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        error = ReadAll(fd, bytes);
    }
    ::close(fd);
    return error;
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

} // namespace

int ReplaceFile(const std::string& path, std::string_view data, mode_t mode, Existing existing, Flush flush)
{
    const std::string folder = FolderOf(path);
    // A short temporary name, so that a long file name does not make it too long.
    std::string temp = folder + "/.vt-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (error == 0)
        error = WriteAll(fd, data);
    if (error == 0 && flush == Flush::Durable && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0) {
        if (existing == Existing::Keep)
            error = renameNoReplace(temp, path);
        else if (::rename(temp.c_str(), path.c_str()) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here still leaves a complete file.
    if (flush == Flush::Scratch)
        return 0;
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace vt
