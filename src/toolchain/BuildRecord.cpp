#include "toolchain/BuildRecord.h"

#include "platform/FileBytes.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/PosixCalls.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace vt {

namespace {

constexpr const char* kRecordFolder = "Builds";
constexpr const char* kRecordSuffix = ".build";
// A record holds two numbers and a path.
constexpr std::uint64_t kMaxRecordSize = 64 * 1024;

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// One name for one file, however its folder is reached (through links, with "." steps), so
// that two copies that opened it under different names still meet on one record.
std::string canonicalName(const std::string& file)
{
    char* folder = ::realpath(FolderOf(file).c_str(), nullptr);
    if (!folder)
        return file;
    std::string name = PathIn(folder, FileNameOf(file));
    std::free(folder);
    return name;
}

std::string recordFolder(const std::string& programFolder) { return PathIn(programFolder, kRecordFolder); }

std::string recordPath(const std::string& programFolder, const std::string& file)
{
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 "%s", fnv1a(canonicalName(file)), kRecordSuffix);
    return PathIn(recordFolder(programFolder), name);
}

// Opens the record at path (creating it when create is set) and takes its lock without
// waiting. Returns the descriptor, or -1 with errno: EWOULDBLOCK while another process holds
// it, ENOENT when there is none and create is not set. created tells whether this call made
// the file.
int lockRecord(const std::string& path, bool create, bool& created)
{
    created = false;
    // A holder removes its record before it drops the lock, so a record opened just before
    // that is no longer the one at path once its lock is ours: then open again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0 && errno == ENOENT && create) {
            fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno == EEXIST)
                continue;
            created = fd >= 0;
        }
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::lstat(path.c_str(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
        created = false;
        if (!create) {
            errno = ENOENT;
            return -1;
        }
    }
    errno = EAGAIN;
    return -1;
}

// The file a record names and the identity of what was moved aside.
struct Noted {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string file;
};

std::optional<Noted> readRecord(int fd)
{
    std::string bytes;
    if (::lseek(fd, 0, SEEK_SET) != 0 || ReadAll(fd, bytes, kMaxRecordSize) != 0)
        return std::nullopt;
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string::npos)
        return std::nullopt;
    Noted noted;
    int used = 0;
    const std::string first = bytes.substr(0, lineEnd);
    if (std::sscanf(first.c_str(), "%" SCNu64 " %" SCNu64 "%n", &noted.device, &noted.inode, &used) != 2
        || static_cast<std::size_t>(used) != first.size())
        return std::nullopt;
    noted.file = bytes.substr(lineEnd + 1);
    if (noted.file.empty() || noted.file.front() != '/')
        return std::nullopt;
    return noted;
}

// Puts back the file a locked record names, when its "~" is still what was moved aside.
// Returns what the user is to be told, or nothing when there was nothing to put back.
std::optional<std::string> putBackNoted(int fd, const MessageTexts& texts)
{
    const std::optional<Noted> noted = readRecord(fd);
    if (!noted)
        return std::nullopt;  // the program ended while writing the record: nothing was moved yet
    const std::string backup = noted->file + "~";
    struct stat st {};
    if (::lstat(backup.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != noted->device
        || st.st_ino != noted->inode)
        return std::nullopt;  // put back already, or never moved; another "~" is not ours
    // The build's copy of the editor's text, if it got that far, gives way.
    if (::rename(backup.c_str(), noted->file.c_str()) == 0)
        return WithFirst(texts.buildRestored, noted->file);
    std::string text = WithFirst(WithFirst(texts.putBackFailed, noted->file), std::strerror(errno));
    return text + "\n" + WithFirst(texts.putBackKept, backup);
}

} // namespace

BuildRecord::~BuildRecord()
{
    if (fd_ < 0)
        return;
    // Removed before the lock drops, so that whoever takes the lock next sees it is gone.
    ::unlink(path_.c_str());
    ::close(fd_);
}

BuildRecord::Begin BuildRecord::begin(const std::string& programFolder, const std::string& file,
                                      const MessageTexts& texts, std::string& notice)
{
    notice.clear();
    if (MakeFolder(recordFolder(programFolder)) != 0)
        return Begin::Unavailable;
    path_ = recordPath(programFolder, file);
    bool created = false;
    fd_ = lockRecord(path_, true, created);
    if (fd_ < 0)
        return errno == EWOULDBLOCK ? Begin::Busy : Begin::Unavailable;
    file_ = file;
    created_ = created;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
        // A copy that ended during a build of this file after this program had started.
        notice = putBackNoted(fd_, texts).value_or(std::string());
        // Dealt with; should emptying fail, note() fails the same way.
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, 0);
    }
    return Begin::Held;
}

int BuildRecord::note(const struct stat& moved)
{
    if (fd_ < 0)
        return EBADF;
    const std::string text = std::to_string(static_cast<std::uint64_t>(moved.st_dev)) + " "
                           + std::to_string(static_cast<std::uint64_t>(moved.st_ino)) + "\n" + file_;
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
        return errno;
    if (const int error = WriteAll(fd_, text))
        return error;
    if (::fsync(fd_) != 0)
        return errno;
    if (created_) {
        // The record's name must be on the disk too, before the file moves.
        const int folder = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        created_ = false;
    }
    return 0;
}

std::vector<std::string> RecoverInterruptedBuilds(const std::string& programFolder, const MessageTexts& texts)
{
    std::vector<std::string> messages;
    const std::string folder = recordFolder(programFolder);
    for (const std::string& name : ListFiles(folder, kRecordSuffix)) {
        const std::string path = PathIn(folder, name);
        bool created = false;
        const int fd = lockRecord(path, false, created);
        if (fd < 0)
            continue;  // a running copy's build, or gone meanwhile
        if (std::optional<std::string> message = putBackNoted(fd, texts))
            messages.push_back(std::move(*message));
        ::unlink(path.c_str());
        ::close(fd);
    }
    return messages;
}

} // namespace vt
