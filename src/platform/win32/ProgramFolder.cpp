// The Win32 twin of platform/ProgramFolder.cpp: the executable's folder when the user may write
// there, else %LOCALAPPDATA%\Veltrano\, filled with the data folders found beside the
// executable. Folders end with "\".
#include "platform/ProgramFolder.h"
#include "platform/ProgramFolderCommon.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace vt {

namespace fs = std::filesystem;

namespace {

// Gives "C:\Tools\" for "C:\Tools", while a root such as "C:\" keeps its single slash, so callers
// can append a file name directly.
std::string withSlash(const fs::path& folder)
{
    std::string text = ProgramPathText(folder);
    if (text.empty() || (text.back() != '\\' && text.back() != '/'))
        text += '\\';
    return text;
}

fs::path executableFolder(const std::string& executablePath)
{
    std::error_code ec;
    // A relative path is resolved against the current folder, so the answer depends on that folder
    // at the time of the call. If resolving fails, the path is used as given.
    fs::path exe = fs::absolute(fs::path(win32::Widen(executablePath)), ec);
    if (ec)
        exe = fs::path(win32::Widen(executablePath));
    return exe.lexically_normal().parent_path();
}

fs::path perUserFolder()
{
    // A variable that is set but empty counts as unset; otherwise the result would be a relative
    // folder.
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local)
        return fs::path(local) / L"Veltrano";
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && *profile)
        return fs::path(profile) / L"AppData" / L"Local" / L"Veltrano";
    throw std::runtime_error("No folder for the program's own files: LOCALAPPDATA is not set.");
}

bool writableFolder(const fs::path& folder)
{
    // A file created and removed again: the folder's security, not its attributes, decides.
    const fs::path probe = folder / (L".vt-probe-" + std::to_wstring(::GetCurrentProcessId()));
    // CREATE_NEW never opens or empties an existing file, and closing the handle deletes the
    // probe. The process id in its name keeps two running copies of the program from colliding.
    const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

} // namespace

std::string ProgramPathText(const fs::path& path) { return win32::Narrow(path.native()); }

ProgramFolderChoice ChooseProgramFolder(const std::string& executablePath)
{
    const fs::path folder = executableFolder(executablePath);
    return ChooseProgramFolder(executablePath, writableFolder(folder) ? FolderAccess::Writable : FolderAccess::ReadOnly);
}

// Takes the access as an argument, so the choice itself does no probing. Only the read-only branch
// touches the per-user folder, and it throws when neither environment variable gives one.
ProgramFolderChoice ChooseProgramFolder(const std::string& executablePath, FolderAccess executableFolderAccess)
{
    const fs::path installed = executableFolder(executablePath);
    ProgramFolderChoice choice;
    if (executableFolderAccess == FolderAccess::Writable) {
        choice.folder = withSlash(installed);
        return choice;
    }
    const fs::path own = perUserFolder();
    // The folder is filled before the choice is returned, so the caller receives it with that step
    // already done.
    FillPerUserFolder(installed, own, ::GetCurrentProcessId());
    choice.folder = withSlash(own);
    choice.perUser = true;
    choice.installedData = withSlash(installed);
    return choice;
}

} // namespace vt
