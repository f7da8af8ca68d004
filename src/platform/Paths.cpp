#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

int MakeFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.value();
    // This is also false when the query itself fails, so that case ends as ENOTDIR too.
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

std::string PathFrom(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty() || std::filesystem::path(path).is_absolute())
        return path;
    return PathIn(folder, path);
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // Steps are removed by text alone, without following links: "/a/link/../b" becomes "/a/b"
    // wherever link leads.
    return error || path.empty() ? path : absolute.lexically_normal().string();
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir == '/')
        return account->pw_dir;
    return "/";
}

std::string ShortPathName(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 ? path : std::string();
}

std::string CommandInterpreter() { return "/bin/sh"; }

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // For "/a" the slash is at 0, and cutting there would give an empty string instead of the
    // root.
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string FindProgram(const std::string& name, const std::string& searchPath)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return isExecutableFile(name) ? name : std::string();
    if (searchPath.empty())
        return {};
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = searchPath.find(':', from);
        const std::string folder = searchPath.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (isExecutableFile(candidate))
            return candidate;
        if (colon == std::string::npos)
            return {};
        from = colon + 1;
    }
}

std::string FindProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    return FindProgram(name, path ? path : "/usr/bin:/bin");
}

} // namespace vt
