/*
 * Makes the running program the current user's default application for a file extension, and
 * undoes that. Set reads and checks first, then writes the MIME package, the desktop entry and
 * mimeapps.list in that order, taking back the earlier files when a later write fails. Remove goes
 * the other way, from the list to the package. Both hand the desktop tools to the runner only
 * after their file changes have succeeded, and report failure as a text, with an empty string for
 * success. Check only reads.
 */
#include "platform/XdgAssociation.h"

#include "platform/AsciiCase.h"
#include "platform/DesktopEntry.h"
#include "platform/FileBytes.h"
#include "platform/FolderListing.h"
#include "platform/MimeAppsList.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Through it the tools inherit this process's
// environment, the XDG variables included.
extern char** environ;

namespace vt {

namespace {

// Far above any real mimeapps.list, desktop entry or MIME package (the largest, the
// system's freedesktop.org.xml, has 2.4 MB).
constexpr std::uint64_t kReadLimit = std::uint64_t(64) << 20;

// An unset or empty HOME falls back to the user database, then to the root, so the result is never
// empty.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

// An absolute folder from the environment, else the fallback.
std::string absoluteOr(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    return value && *value == '/' ? std::string(value) : fallback;
}

// The extension becomes part of a file name, a MIME type and an XML text, so only 1 to 32 ASCII
// letters and digits pass: "cpp" does, "c++", "tar.gz" and "a/b" do not.
bool validExtension(const std::string& extension)
{
    return !extension.empty() && extension.size() <= 32
           && std::all_of(extension.begin(), extension.end(), [](char c) {
                  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
              });
}

// Lower case lets "ABC" and "abc" share one type, text/x-abc.
std::string mimeTypeOf(const std::string& extension) { return "text/x-" + toLowerAscii(extension); }

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0x80 in this place matches no case and gives 0, which is
        // refused. 0xC0 and 0xC1 could only start overlong forms of ASCII, so they are refused as
        // well.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2))
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string failure(const std::string& path, const std::string& what, int error)
{
    return path + " " + what + ": " + ReadFailureReason(error, kReadLimit) + ".";
}

// The text of a file that may be missing (then empty).
std::string readOptional(const std::string& path, std::string& text)
{
    text.clear();
    const int error = ReadUserFile(path, text, kReadLimit);
    // A missing file counts as an empty one, so the first association can start from nothing. The
    // returned string is the error, not the text.
    if (error == ENOENT)
        return {};
    return error == 0 ? std::string() : failure(path, "cannot be read", error);
}

// A file the user has made read-only is left so, though its folder would let a rename
// replace it.
int writable(const std::string& path)
{
    // The permission that counts is that of the file behind a link, so links are resolved first. A
    // target that does not exist yet passes; creating it is left to the write.
    std::string target;
    if (const int error = ResolveLinks(path, target))
        return error;
    if (PathExists(target) && ::access(target.c_str(), W_OK) != 0)
        return errno;
    return 0;
}

// The mode a replaced file keeps; a new one gets the usual mode of new files.
mode_t modeFor(const std::string& path)
{
    struct stat st {};
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type, which
    // st_mode also holds.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : NewFileMode();
}

// The folder comes first, since a new user may have no applications or mime/packages folder yet.
// Returns an empty string on success, like the callers.
std::string writeFile(const std::string& path, const std::string& text)
{
    if (const int error = MakeFolder(FolderOf(path)))
        return failure(FolderOf(path), "cannot be created", error);
    if (const int error = writable(path))
        return failure(path, "cannot be written", error);
    if (const int error = ReplaceFile(path, text, modeFor(path)))
        return failure(path, "cannot be written", error);
    return {};
}

} // namespace

XdgFolders XdgFolders::FromEnvironment()
{
    XdgFolders folders;
    const std::string home = homeFolder();
    folders.dataHome = absoluteOr("XDG_DATA_HOME", PathIn(home, ".local/share"));
    folders.configHome = absoluteOr("XDG_CONFIG_HOME", PathIn(home, ".config"));
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) {
        std::string_view rest = dirs;
        // Splits at the colons and keeps the absolute folders in their order: "/a::b:/c" gives /a
        // and /c. Without a further colon, substr takes the whole remainder and the loop ends.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view dir = rest.substr(0, colon);
            if (!dir.empty() && dir.front() == '/')
                folders.dataDirs.emplace_back(dir);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // Also reached when the variable is set but names no absolute folder.
    if (folders.dataDirs.empty())
        folders.dataDirs = {"/usr/local/share", "/usr/share"};
    return folders;
}

void RunDesktopTool(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return;
    std::vector<char*> args;
    // posix_spawnp wants pointers to non-const char. They point into argv's strings, which outlive
    // the call, and the list must end with a null pointer.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The tool reads nothing and its messages are dropped. The actions run in order, so descriptor
    // 1 must be opened before 2 is made a copy of it.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t child = -1;
    // A tool that is not installed does not start: the desktop then reads the files as they are.
    if (::posix_spawnp(&child, args[0], &files, nullptr, args.data(), environ) == 0) {
        int status = 0;
        // A signal can interrupt the wait, which is then taken up again; giving up would return
        // before the tool is done and leave a zombie. The exit status is not looked at.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&files);
}

XdgAssociation::XdgAssociation(XdgFolders folders, std::string executable, DesktopToolRunner runTool)
    : folders_(std::move(folders)), executable_(std::move(executable)), runTool_(std::move(runTool))
{
}

std::string XdgAssociation::desktopEntryPath() const
{
    return PathIn(PathIn(folders_.dataHome, "applications"), kDesktopId);
}

std::string XdgAssociation::mimeAppsPath() const { return PathIn(folders_.configHome, "mimeapps.list"); }

std::string XdgAssociation::mimePackagePath(const std::string& extension) const
{
    return PathIn(PathIn(folders_.dataHome, "mime/packages"), "veltrano-" + toLowerAscii(extension) + ".xml");
}

// Searches the packages as text, without parsing the XML. The quotes on both sides matter: without
// the closing one, text/x-c would be found inside "text/x-cpp". A package that cannot be read
// counts as not defining the type.
bool XdgAssociation::typeDefinedElsewhere(const std::string& mimeType, const std::string& ourPackage) const
{
    std::vector<std::string> roots{folders_.dataHome};
    roots.insert(roots.end(), folders_.dataDirs.begin(), folders_.dataDirs.end());
    const std::string quoted = "\"" + mimeType + "\"";
    const std::string singleQuoted = "'" + mimeType + "'";
    for (const std::string& root : roots) {
        const std::string packages = PathIn(root, "mime/packages");
        for (const std::string& name : ListFiles(packages, ".xml")) {
            const std::string path = PathIn(packages, name);
            if (path == ourPackage)
                continue;
            std::string text;
            if (ReadUserFile(path, text, kReadLimit) == 0
                && (text.find(quoted) != std::string::npos || text.find(singleQuoted) != std::string::npos))
                return true;
        }
    }
    return false;
}

// True takes both the desktop entry and its id among the type's defaults; a list that cannot be
// read gives false.
bool XdgAssociation::Check(const std::string& extension)
{
    if (!validExtension(extension) || !IsRegularFile(desktopEntryPath()))
        return false;
    std::string list;
    if (!readOptional(mimeAppsPath(), list).empty())
        return false;
    const std::vector<std::string> defaults = DefaultApplications(list, mimeTypeOf(extension));
    return std::find(defaults.begin(), defaults.end(), kDesktopId) != defaults.end();
}

std::string XdgAssociation::Set(const std::string& extension)
{
    if (!validExtension(extension))
        return "\"" + extension + "\" is not a file extension.";
    if (executable_.empty() || executable_.front() != '/' || !isUtf8(executable_))
        return "The program's path " + executable_ + " cannot be named in a desktop entry: it must be a full path "
               "in UTF-8.";
    const std::string mimeType = mimeTypeOf(extension);

    // Everything that can fail before a change is tried first.
    std::string list;
    if (std::string error = readOptional(mimeAppsPath(), list); !error.empty())
        return error;
    // Worked out in memory only. An unchanged list needs no write, so a read-only one is then no
    // obstacle.
    const std::string updated = WithDefaultApplication(list, mimeType, kDesktopId);
    if (const int error = updated != list ? writable(mimeAppsPath()) : 0)
        return failure(mimeAppsPath(), "cannot be written", error);

    const std::string package = mimePackagePath(extension);
    // True only when this call creates the package, so undo never removes one that was there
    // before.
    const bool defineType = !IsRegularFile(package) && !typeDefinedElsewhere(mimeType, package);
    if (defineType)
        if (std::string error = writeFile(package, MimeTypePackage(mimeType, toLowerAscii(extension))); !error.empty())
            return error;

    const std::string entry = desktopEntryPath();
    std::string previousEntry;
    // The old text is kept to restore the entry, and to see whether it needs writing at all.
    const bool hadEntry = IsRegularFile(entry) && ReadUserFile(entry, previousEntry, kReadLimit) == 0;
    const std::string entryText = AssociationDesktopEntry(executable_, mimeType);
    // What this call wrote is taken back when a later step fails.
    auto undo = [&](bool entryWritten) {
        if (entryWritten) {
            if (hadEntry)
                ReplaceFile(entry, previousEntry, modeFor(entry));
            else
                RemoveFile(entry);
        }
        if (defineType)
            RemoveFile(package);
    };
    // Repeating a Set that changes nothing writes no entry and so does not run the database tool
    // again.
    const bool writeEntry = !hadEntry || previousEntry != entryText;
    if (writeEntry)
        if (std::string error = writeFile(entry, entryText); !error.empty()) {
            // The entry was not replaced, so only the package is taken back.
            undo(false);
            return error;
        }
    // The list comes last because it points the type at the entry, which should exist by then. No
    // write follows it, so undo need not cover the list.
    if (updated != list)
        if (std::string error = writeFile(mimeAppsPath(), updated); !error.empty()) {
            undo(writeEntry);
            return error;
        }

    if (defineType)
        runTool_({"update-mime-database", PathIn(folders_.dataHome, "mime")});
    if (writeEntry)
        runTool_({"update-desktop-database", FolderOf(entry)});
    return {};
}

// Nothing is rolled back here: a failure returns at once and keeps the steps already done. A
// repeated call finds the list already changed, skips that write and goes on with the files.
std::string XdgAssociation::Remove(const std::string& extension)
{
    if (!validExtension(extension))
        return "\"" + extension + "\" is not a file extension.";
    const std::string mimeType = mimeTypeOf(extension);

    std::string list;
    if (std::string error = readOptional(mimeAppsPath(), list); !error.empty())
        return error;
    const std::string updated = WithoutApplication(list, mimeType, kDesktopId);
    if (updated != list)
        if (std::string error = writeFile(mimeAppsPath(), updated); !error.empty())
            return error;

    const std::string entry = desktopEntryPath();
    // Asked before the removal, since afterwards nothing would tell whether the tool has to run.
    const bool hadEntry = PathExists(entry);
    if (const int error = RemoveFile(entry))
        return failure(entry, "cannot be removed", error);

    // Our definition of the type goes once no application is named for it any more.
    const std::string package = mimePackagePath(extension);
    // Looks at the updated list, where our own id is already gone for this type. If another
    // application is still named for the type, the package stays, as that association depends on
    // it.
    const bool removeType = PathExists(package) && !NamesAnyApplication(updated, mimeType);
    if (removeType)
        if (const int error = RemoveFile(package))
            return failure(package, "cannot be removed", error);

    if (removeType)
        runTool_({"update-mime-database", PathIn(folders_.dataHome, "mime")});
    if (hadEntry)
        runTool_({"update-desktop-database", FolderOf(entry)});
    return {};
}

} // namespace vt
