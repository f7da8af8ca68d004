#include "highlight/SchemeFiles.h"

#include "platform/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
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

} // namespace

int WriteFileWhole(const std::string& path, std::string_view bytes, Existing existing)
{
    // A short temporary name, so that a long file name does not make it too long.
    const std::string folder = folderOf(path);
    std::string temp = folder + "/.hgl-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fchmod(fd, NewFileMode()) != 0 ? errno : 0;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0) {
        if (existing == Existing::Keep)
            error = renameNoReplace(temp, path);
        else if (::rename(temp.c_str(), path.c_str()) != 0)
            error = errno;
    }
    // After a rename the temporary file is gone; after a failure it is removed here.
    if (error != 0)
        ::unlink(temp.c_str());
    return error;
}

int MakeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.value();
    return std::filesystem::is_directory(folder, ec) ? 0 : ENOTDIR;
}

int RemoveFile(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

std::string PathIn(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace vt
