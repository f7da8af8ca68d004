// The Win32 twin of platform/FileLock.cpp: LockFileEx on the lock file, which the system
// releases when the handle closes, also when the process ends.
#include "platform/FileLock.h"
#include "platform/win32/WinText.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>

namespace vt {

int FileLock::lock()
{
    if (held())
        return 0;
    const HANDLE handle = ::CreateFileW(win32::Widen(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return win32::ErrnoOf(::GetLastError());
    OVERLAPPED at{};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        return win32::ErrnoOf(error);
    }
    const int crt = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (crt < 0) {
        ::CloseHandle(handle);
        return EMFILE;
    }
    fd_.reset(crt);
    return 0;
}

} // namespace vt
