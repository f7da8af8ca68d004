/*
 * Fills in for POSIX stat, fstat and flock with Win32 calls. Both stat functions let the C runtime
 * fill the struct first, then FillIdentity overwrites inode, device and link count from a handle;
 * if that query fails, the runtime's values stay and the call still succeeds. The header's fstat
 * macro is undone here, or FstatWithIdentity would call itself.
 */
#include "platform/win32/PosixCalls.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#undef fstat

namespace vt::win32 {

void FillIdentity(void* handle, struct stat* st)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        return;
    // stat's fields are narrow here (st_ino has 16 bits): the 64-bit index is spread over both.
    const unsigned long long index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    st->st_ino = static_cast<decltype(st->st_ino)>(index & 0xFFFF);
    // Index 0x52A3B gives st_ino 0x2A3B, and the remaining 5 is XORed into the volume serial.
    st->st_dev = static_cast<decltype(st->st_dev)>(info.dwVolumeSerialNumber ^ static_cast<DWORD>(index >> 16));
    st->st_nlink = static_cast<decltype(st->st_nlink)>(info.nNumberOfLinks);
}

int StatWithIdentity(const char* path, struct stat* st)
{
    if (::stat(path, st) != 0)
        return -1;
    // Zero access suffices for querying; backup semantics admit folders, and the reparse flag
    // opens a link itself, not its target.
    const HANDLE h = ::CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                   nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        FillIdentity(h, st);
        ::CloseHandle(h);
    }
    return 0;
}

int FstatWithIdentity(int fd, struct stat* st)
{
    if (::fstat(fd, st) != 0)
        return -1;
    FillIdentity(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), st);
    return 0;
}

int Flock(int fd, int operation)
{
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    // Zeroed, it starts the range at offset 0; unlocking must name the same range as locking.
    OVERLAPPED at{};
    if (operation & LOCK_UN)
        return ::UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &at) ? 0 : (errno = EINVAL, -1);
    DWORD flags = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (operation & LOCK_NB)
        flags |= LOCKFILE_FAIL_IMMEDIATELY;
    if (::LockFileEx(h, flags, 0, MAXDWORD, MAXDWORD, &at))
        return 0;
    const DWORD error = ::GetLastError();
    errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : ErrnoOf(error);
    return -1;
}

} // namespace vt::win32
