/*
 * Wraps folder creation, deletion, path joining and an existence test for the scheme code, without
 * throwing on file system errors.
 */
#include "highlight/SchemeFiles.h"

#include "platform/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

int MakeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.value();
    // A path that is not a folder gives ENOTDIR even if creation reported no error.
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
    // lstat does not follow links, so a dangling link counts as existing.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace vt
