// The Win32 twin of platform/TemporaryFiles.cpp. A write holds its temporary file open without
// sharing it for deletion from its creation to the rename, so the system itself refuses to
// remove a live write's file: a temporary file that can be deleted is one a killed write left.
#include "platform/TemporaryFiles.h"
#include "platform/TemporaryFilesCommon.h"

#include "platform/Paths.h"
#include "platform/win32/WinText.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <set>
#include <string_view>

namespace vt {

using win32::Widen;

namespace {

// Only a regular file, never a link or a folder; a live write's file refuses the deletion.
bool removeIfStale(const std::string& path)
{
    const std::wstring wide = Widen(path);
    const DWORD a = ::GetFileAttributesW(wide.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    return ::DeleteFileW(wide.c_str()) != 0;
}

void sweepOnce(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(AbsolutePath(folder)).second)
            return;
    }
    RemoveStaleTemporaryFiles(folder);
}

} // namespace

int RemoveStaleTemporaryFiles(const std::string& folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW(Widen(PathIn(folder, ".vt-*")).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        const std::string name = win32::Narrow(found.cFileName);
        if (IsTemporaryName(name))
            removed += removeIfStale(PathIn(folder, name));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return removed;
}

void RemoveStaleTemporaryFilesOf(const std::string& path)
{
    sweepOnce(FolderOf(path));
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt)
        removeIfStale(TemporaryName(path, attempt));
}

int CreateTemporaryFile(const std::string& path, std::string& name, FileDescriptor& fd)
{
    for (int attempt = 0; attempt < kTemporaryNames + kRandomTemporaryNames; ++attempt) {
        name = TemporaryCandidate(path, attempt);
        // No FILE_SHARE_DELETE: nobody removes or renames it while it is being written.
        const HANDLE handle = ::CreateFileW(Widen(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                            FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            name.clear();
            return win32::ErrnoOf(error);
        }
        const int crt = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
        if (crt < 0) {
            ::CloseHandle(handle);
            ::DeleteFileW(Widen(name).c_str());
            name.clear();
            return EMFILE;
        }
        fd.reset(crt);
        return 0;
    }
    name.clear();
    return EEXIST;
}

int NameTemporaryFile(int, const std::string&, std::string& name)
{
    // Windows has no unnamed files to give a name later.
    name.clear();
    return ENOSYS;
}

} // namespace vt
