#include "platform/TemporaryFiles.h"
#include "platform/TemporaryFilesCommon.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes name (relative to the folder dir) when it is a regular file whose flock can be taken:
// the write that held it has ended without renaming it.
bool removeIfStale(int dir, const char* name)
{
    struct stat named {};
    if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return false;
    FileDescriptor fd(::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !sameFile(named, opened))
        return false;
    // A live write holds the lock. Where locks cannot be taken at all, nothing is removed.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // Still the file that was locked under that name.
    if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(named, opened))
        return false;
    return ::unlinkat(dir, name, 0) == 0;
}

// The first write into a folder in this process sweeps it; later ones look only at their own
// names, so that saving in a folder of many files stays fast (reading 100,000 names takes a
// tenth of a second).
void sweepOnce(const std::string& folder)
{
    // A folder is known by its device, inode and birth time: a new folder may get the inode
    // of one that was removed.
    struct statx st {};
    if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_INO | STATX_BTIME, &st) != 0)
        return;
    using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint64_t, std::int64_t, std::uint32_t>;
    const bool born = (st.stx_mask & STATX_BTIME) != 0;
    const Key key{st.stx_dev_major, st.stx_dev_minor, st.stx_ino, born ? st.stx_btime.tv_sec : 0,
                  born ? st.stx_btime.tv_nsec : 0};
    static std::mutex mutex;
    static std::set<Key> swept;
    {
        const std::lock_guard<std::mutex> hold(mutex);
        if (!swept.insert(key).second)
            return;
    }
    RemoveStaleTemporaryFiles(folder);
}

} // namespace

int RemoveStaleTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir))
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && IsTemporaryName(entry->d_name))
            removed += removeIfStale(::dirfd(dir), entry->d_name);
    ::closedir(dir);
    return removed;
}

void RemoveStaleTemporaryFilesOf(const std::string& path)
{
    sweepOnce(FolderOf(path));
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt)
        removeIfStale(AT_FDCWD, TemporaryName(path, attempt).c_str());
}

int CreateTemporaryFile(const std::string& path, std::string& name, FileDescriptor& fd)
{
    for (int attempt = 0; attempt < kTemporaryNames + kRandomTemporaryNames; ++attempt) {
        name = TemporaryCandidate(path, attempt);
        FileDescriptor created(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!created.valid()) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            name.clear();
            return error;
        }
        // A sweep between the creation and the lock may take the file for a killed write's and
        // remove it: the write then takes another name.
        ::flock(created.get(), LOCK_EX);
        struct stat st {};
        if (::fstat(created.get(), &st) != 0) {
            const int error = errno;
            ::unlink(name.c_str());
            name.clear();
            return error;
        }
        if (st.st_nlink == 0)
            continue;
        fd = std::move(created);
        return 0;
    }
    name.clear();
    return EEXIST;
}

int NameTemporaryFile(int fd, const std::string& path, std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kTemporaryNames + kRandomTemporaryNames; ++attempt) {
        name = TemporaryCandidate(path, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) {
            const int error = errno;
            name.clear();
            return error;
        }
    }
    name.clear();
    return EEXIST;
}

} // namespace vt
