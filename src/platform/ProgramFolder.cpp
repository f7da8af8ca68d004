#include "platform/ProgramFolder.h"
#include "platform/ProgramFolderCommon.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace vt {

namespace fs = std::filesystem;

namespace {

// Where an installation puts the data folders, from the folder above the executable's.
constexpr const char* kInstalledData = "share/veltrano";

std::string withSlash(const fs::path& folder)
{
    std::string text = ProgramPathText(folder);
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

fs::path executableFolder(const std::string& executablePath)
{
    std::error_code ec;
    fs::path exe = fs::absolute(executablePath, ec);
    if (ec)
        exe = executablePath;
    return exe.lexically_normal().parent_path();
}

fs::path perUserFolder()
{
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "veltrano";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    return fs::path(home) / ".local" / "share" / "veltrano";
}

} // namespace

std::string ProgramPathText(const fs::path& path) { return path.string(); }

ProgramFolderChoice ChooseProgramFolder(const std::string& executablePath)
{
    const fs::path folder = executableFolder(executablePath);
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    return ChooseProgramFolder(executablePath, writable ? FolderAccess::Writable : FolderAccess::ReadOnly);
}

ProgramFolderChoice ChooseProgramFolder(const std::string& executablePath, FolderAccess executableFolderAccess)
{
    const fs::path exeFolder = executableFolder(executablePath);
    // An installed copy keeps its data apart from the executable, and its bin folder is
    // never the program folder, even for a user who may write there (~/.local/bin, or
    // /usr/bin for the superuser).
    std::error_code probe;
    const fs::path shared = exeFolder.parent_path() / kInstalledData;
    const bool installedCopy = exeFolder.filename() == "bin" && fs::is_directory(shared, probe);
    const fs::path installed = installedCopy ? shared.lexically_normal() : exeFolder;
    ProgramFolderChoice choice;
    if (executableFolderAccess == FolderAccess::Writable && !installedCopy) {
        choice.folder = withSlash(installed);
        return choice;
    }

    const fs::path own = perUserFolder();
    FillPerUserFolder(installed, own, static_cast<unsigned long>(::getpid()));
    choice.folder = withSlash(own);
    choice.perUser = true;
    choice.installedData = withSlash(installed);
    return choice;
}

} // namespace vt
