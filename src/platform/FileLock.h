#pragma once
// An advisory lock (flock(2), exclusive) on a lock file of its own, which guards a file that
// is replaced by renaming: a lock on the replaced file itself would guard nothing. The lock
// is taken per open file, so it also keeps out a second FileLock on the same path in the same
// process, and the system drops it when the process ends, also by a crash.

#include "platform/FileDescriptor.h"

#include <string>
#include <utility>

namespace vt {

class FileLock {
public:
    explicit FileLock(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool held() const { return fd_.valid(); }

    // Waits until the lock is free and takes it, creating the lock file (mode 0600) when it is
    // missing; its folder must exist. Returns 0, or the errno of the failure. Taking a lock
    // held already does nothing.
    int lock();
    // Gives the lock back; nothing when it is not held.
    void unlock() { fd_.reset(); }

private:
    std::string path_;
    FileDescriptor fd_;
};

// Gives a lock back when the scope ends, whichever way it ends.
class UnlockLater {
public:
    explicit UnlockLater(FileLock& lock) : lock_(lock) {}
    UnlockLater(const UnlockLater&) = delete;
    UnlockLater& operator=(const UnlockLater&) = delete;
    ~UnlockLater() { lock_.unlock(); }

private:
    FileLock& lock_;
};

} // namespace vt
