#pragma once
// Marks a test of behaviour that only POSIX systems have (FIFOs, device files, symbolic links
// to them, file modes, the superuser): on Windows it reports itself skipped with the reason.
// VT_NOT_ON_WINDOWS_YET marks what the Windows build lacks so far, in the same way.
// The few POSIX calls such bodies make are declared there as calls that fail, so that the
// bodies still compile; they are never reached.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <cerrno>
#include <sys/types.h>

#define VT_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << (reason)
// What the Windows build does not do yet (the README's Windows section lists it).
#define VT_NOT_ON_WINDOWS_YET(reason) GTEST_SKIP() << "Not on Windows yet: " << (reason)

inline int mkfifo(const char*, int)
{
    errno = ENOSYS;
    return -1;
}
inline int mknod(const char*, int, int)
{
    errno = ENOSYS;
    return -1;
}
inline int makedev(int, int) { return 0; }
inline unsigned geteuid() { return 1; }
#else
#define VT_POSIX_ONLY(reason) static_cast<void>(0)
#define VT_NOT_ON_WINDOWS_YET(reason) static_cast<void>(0)
#endif
