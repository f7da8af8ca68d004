#include "platform/SourceBackup.h"

#include "platform/FileBytes.h"
#include "platform/PosixCalls.h"

#include <cerrno>
#include <cstdio>

namespace vt {

int MoveAside(const std::string& file, const std::string& backup)
{
    struct stat st {};
    if (::lstat(backup.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        ::unlink(backup.c_str());
    return ::rename(file.c_str(), backup.c_str()) == 0 ? 0 : errno;
}

int PutBack(const std::string& backup, const std::string& file, const std::function<void()>& pause)
{
    int error = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::rename(backup.c_str(), file.c_str()) == 0)
            return 0;
        error = errno;
        if (attempt == 0 && pause)
            pause();
    }
    if (CopyInPlace(backup, file) == 0) {
        ::unlink(backup.c_str());
        return 0;
    }
    return error;
}

int CopyInPlace(const std::string& backup, const std::string& path)
{
    const int from = ::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat st {};
    std::string bytes;
    int error = ::fstat(from, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : ReadAll(from, bytes);
    ::close(from);
    if (error != 0)
        return error;
    // Never through a link a tool may have put there.
    const int to = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (to < 0)
        return errno;
    struct stat target {};
    if (::fstat(to, &target) != 0)
        error = errno;
    else if (!S_ISREG(target.st_mode))
        error = EISDIR;
    else if (::ftruncate(to, 0) != 0)
        error = errno;
    else
        error = WriteAll(to, bytes);
    if (error == 0 && ::fchmod(to, st.st_mode & 07777) != 0)
        error = errno;
    if (::close(to) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace vt
