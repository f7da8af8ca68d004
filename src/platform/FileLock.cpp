/*
 * Takes the lock on a local descriptor, trying again when a signal interrupts the wait.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace vt {

int FileLock::lock()
{
    if (held())
        return 0;
    FileDescriptor fd(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid())
        return errno;
    while (::flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    // Stored only once locked, so held() stays false after a failure.
    fd_ = std::move(fd);
    return 0;
}

} // namespace vt
