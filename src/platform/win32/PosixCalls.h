#pragma once
// POSIX file calls over the C runtime and the Win32 API, for the logic files that make them
// (without <windows.h>, whose macros would rename the program's own functions).
// Files open in binary mode and are not inherited by child processes (O_CLOEXEC); a file's
// identity (st_dev, st_ino) comes from its volume and file index, as the C runtime's stat
// leaves both zero; locks are LockFileEx locks on the whole file.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <stdlib.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC (_O_BINARY | _O_NOINHERIT)
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0
#endif
#ifndef S_ISLNK
#define S_ISLNK(m) 0
#endif

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

namespace vt::win32 {
// The volume serial and file index of an open handle folded into stat's identity fields.
void FillIdentity(void* handle, struct stat* st);
int StatWithIdentity(const char* path, struct stat* st);
int FstatWithIdentity(int fd, struct stat* st);
int Flock(int fd, int operation);
} // namespace vt::win32

// The C runtime's fstat leaves the identity out; the logic compares it with lstat's.
#define fstat(fd, st) vt::win32::FstatWithIdentity(fd, st)

inline int lstat(const char* path, struct stat* st) { return vt::win32::StatWithIdentity(path, st); }
inline int fsync(int fd) { return ::_commit(fd); }
inline int fchmod(int fd, unsigned mode)
{
    // Only the write bits mean anything on Windows, and a handle open for writing keeps them.
    (void)fd;
    (void)mode;
    return 0;
}
inline int flock(int fd, int operation) { return vt::win32::Flock(fd, operation); }
inline char* realpath(const char* path, char* resolved) { return ::_fullpath(resolved, path, 260); }
