#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace vt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolders[] = {"lng", "masks", "presets", "help"};
// Where an installation puts the data folders, from the folder above the executable's.
constexpr const char* kInstalledData = "share/veltrano";

std::string withSlash(const fs::path& folder)
{
    std::string text = folder.string();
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

// Copies one data folder, first under a temporary name so that a half copy is never taken
// for a complete one.
void copyDataFolder(const fs::path& from, const fs::path& to)
{
    const fs::path partial = to.string() + ".partial-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove_all(partial, ec);
    fs::copy(from, partial, fs::copy_options::recursive, ec);
    if (!ec)
        fs::rename(partial, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        // Another copy of the program may have filled it at the same moment.
        if (fs::exists(to, ignored))
            return;
        throw std::runtime_error("The program data " + from.string() + " cannot be copied to " + to.string() + ": "
                                 + ec.message() + ".");
    }
}

} // namespace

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
    std::error_code ec;
    fs::create_directories(own, ec);
    if (ec || !fs::is_directory(own))
        throw std::runtime_error("The program folder " + own.string() + " cannot be created: "
                                 + (ec ? ec.message() : std::string("a file of that name is in the way")) + ".");
    for (const char* name : kDataFolders) {
        const fs::path from = installed / name;
        const fs::path to = own / name;
        std::error_code probe;
        if (fs::exists(from, probe) && !fs::exists(to, probe))
            copyDataFolder(from, to);
    }
    choice.folder = withSlash(own);
    choice.perUser = true;
    choice.installedData = withSlash(installed);
    return choice;
}

} // namespace vt
