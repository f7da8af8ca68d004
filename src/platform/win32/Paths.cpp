// The Win32 twin of platform/Paths.cpp. Paths are UTF-8; both "\" and "/" separate folders,
// and names are joined with "\".
#include "platform/Paths.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vt {

using win32::Widen;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

DWORD attributesOf(const std::string& path)
{
    return path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(Widen(path).c_str());
}

} // namespace

int MakeFolder(const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path p(Widen(folder));
    std::filesystem::create_directories(p, ec);
    if (ec)
        return ec.value();
    return std::filesystem::is_directory(p, ec) ? 0 : ENOTDIR;
}

int RemoveFile(const std::string& path)
{
    if (::DeleteFileW(Widen(path).c_str()))
        return 0;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : win32::ErrnoOf(error);
}

std::string PathIn(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    // "/" as on POSIX: every Win32 file function takes it.
    if (!path.empty() && !isSeparator(path.back()) && path.back() != ':')
        path += '/';
    path += name;
    return path;
}

std::string PathFrom(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty() || std::filesystem::path(path).is_absolute())
        return path;
    return PathIn(folder, path);
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    const std::wstring wide = Widen(path);
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return path;
    std::wstring full(n, L'\0');
    const DWORD written = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    if (written == 0 || written >= n)
        return path;
    full.resize(written);
    return win32::Narrow(full);
}

bool PathExists(const std::string& path) { return attributesOf(path) != INVALID_FILE_ATTRIBUTES; }

bool IsRegularFile(const std::string& path)
{
    const DWORD a = attributesOf(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool IsFolder(const std::string& path)
{
    const DWORD a = attributesOf(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string HomeFolder()
{
    // HOME where a POSIX-minded user (MSYS, Cygwin) set it to a full path.
    if (const char* home = std::getenv("HOME"); home && ((home[0] && home[1] == ':') || home[0] == '\\'))
        return home;
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && *profile)
        return win32::Narrow(profile);
    return "C:\\";
}

std::string FolderOf(const std::string& path)
{
    const auto slash = lastSeparator(path);
    if (slash == std::string::npos)
        return ".";
    // "C:\" and "\" keep their separator: they are the root.
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

namespace {

// PATHEXT's extensions (".COM;.EXE;.BAT;.CMD" when it is not set).
std::vector<std::string> programExtensions()
{
    const char* env = std::getenv("PATHEXT");
    const std::string list = env && *env ? env : ".COM;.EXE;.BAT;.CMD";
    std::vector<std::string> extensions;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t semicolon = list.find(';', from);
        const std::string e = list.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
        if (!e.empty())
            extensions.push_back(e);
        if (semicolon == std::string::npos)
            break;
        from = semicolon + 1;
    }
    return extensions;
}

bool hasExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && (lastSeparator(name) == std::string::npos || dot > lastSeparator(name));
}

// The file itself when it has an extension, else the first with one of PATHEXT's.
std::string programFile(const std::string& candidate)
{
    if (hasExtension(candidate))
        return IsRegularFile(candidate) ? candidate : std::string();
    for (const auto& e : programExtensions())
        if (IsRegularFile(candidate + e))
            return candidate + e;
    return {};
}

} // namespace

std::string FindProgram(const std::string& name, const std::string& searchPath)
{
    if (name.empty())
        return {};
    if (name.find_first_of("\\/:") != std::string::npos)
        return programFile(name);
    std::size_t from = 0;
    while (from <= searchPath.size() && !searchPath.empty()) {
        const std::size_t semicolon = searchPath.find(';', from);
        const std::string folder =
            searchPath.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
        if (!folder.empty())
            if (std::string found = programFile(PathIn(folder, name)); !found.empty())
                return found;
        if (semicolon == std::string::npos)
            break;
        from = semicolon + 1;
    }
    return {};
}

std::string FindProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    return FindProgram(name, path ? path : "C:\\windows\\system32;C:\\windows");
}

} // namespace vt

namespace vt {

std::string ShortPathName(const std::string& path)
{
    if (path.empty())
        return {};
    const std::wstring wide = Widen(path);
    wchar_t buffer[MAX_PATH];
    // The buffer of 260 characters the program has always used; a longer short form fails.
    const DWORD n = ::GetShortPathNameW(wide.c_str(), buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return {};
    return win32::Narrow(std::wstring_view(buffer, n));
}

std::string CommandInterpreter()
{
    // The system's own cmd.exe by its full path: a cmd.exe in the current folder (a project's
    // work folder) is never the one that runs.
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return "cmd.exe";
    return win32::Narrow(std::wstring_view(folder, n)) + "\\cmd.exe";
}

} // namespace vt
