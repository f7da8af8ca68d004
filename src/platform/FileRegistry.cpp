#include "platform/FileRegistry.h"

#include "platform/FileBytes.h"
#include "platform/FileLock.h"
#include "platform/FileStamp.h"
#include "platform/Paths.h"
#include "platform/RegText.h"
#include "platform/TemporaryFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <iostream>
#include <string_view>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

std::string systemReason(int error) { return std::strerror(error); }

// Creates the folder and the missing folders above it, private to the user as a
// configuration folder should be. Returns 0 or the errno of the failure.
int makeFolders(const std::string& folder)
{
    struct stat st{};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const std::string parent = FolderOf(folder);
    if (parent != folder) {
        if (int error = makeFolders(parent))
            return error;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// Reads the whole file through the reader of user files: a regular file of at most
// kMaxRegistryFileSize bytes. Returns 0, an errno, kNotRegularFile or kFileTooLarge; the stamp
// is that of the opened file, so it matches the bytes even when the file is replaced meanwhile.
int readWholeFile(const std::string& path, std::string& bytes, FileStamp& stamp)
{
    struct stat st{};
    const int error = ReadUserFile(path, bytes, kMaxRegistryFileSize, &st);
    if (error == 0)
        stamp = FileStamp::of(st);
    return error;
}

// Why a file that could not be read is not used, for the message.
std::string unreadable(int error)
{
    if (error == kNotRegularFile)
        return "it is not a regular file";
    if (error == kFileTooLarge)
        return "it is larger than " + std::to_string(Megabytes(kMaxRegistryFileSize)) + " MB";
    return "it cannot be read: " + systemReason(error);
}

bool isEmpty(const MemoryRegistry& tree)
{
    for (RegRoot root : {RegRoot::CurrentUser, RegRoot::ClassesRoot})
        if (!tree.rootKey(root).values().empty() || !tree.rootKey(root).subkeys().empty())
            return false;
    return true;
}

} // namespace

// ---- State --------------------------------------------------------------------------------

struct FileRegistry::State {
    State(const std::string& file, const Reporter& reporter)
        : path(file), fileLock(file + ".lock"), reporter(reporter)
    {
    }

    std::string path;
    FileLock fileLock;
    Reporter reporter;

    std::unique_ptr<MemoryRegistry> tree = std::make_unique<MemoryRegistry>();
    bool seenValid = false;  // false: the tree must be read from the file before it is used
    FileStamp seen;          // the file the tree was read from or last written
    std::string seenBytes;   // that file's bytes, to check a file whose stamp may hide a change

    int depth = 0;
    bool dirty = false;
    std::string lockError;  // why the running update holds no lock

    // Set while a bad file could not be moved aside: writing would destroy it.
    std::string blocked;
    bool badReported = false;
    FileStamp badStamp;

    void report(const std::string& message) const
    {
        if (reporter)
            reporter(message);
        else
            std::cerr << message << '\n';
    }

    std::string writeFailure(int error) const
    {
        return "The settings could not be saved to " + path + ": " + systemReason(error) + ".";
    }

    // Takes the lock, with the folder the lock file lives in.
    void lock()
    {
        if (fileLock.held())
            return;
        if (int error = makeFolders(FolderOf(path)))
            throw RegistryError(writeFailure(error));
        if (int error = fileLock.lock())
            throw RegistryError(writeFailure(error));
    }

    // Brings the tree up to the file on disk. Inside an update the lock keeps other writers
    // out and the tree may hold changes not yet written, so it is left alone.
    void refresh()
    {
        if (depth > 0)
            return;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (refreshOnce())
                return;
        }
    }

    // Returns false when the file changed while it was being handled, so it is read again.
    bool refreshOnce()
    {
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0) {
            const int error = errno;
            if (error == ENOENT || error == ENOTDIR) {
                if (!(seenValid && !seen.exists)) {
                    tree->clear();
                    seen = FileStamp{};
                    seenBytes.clear();
                    seenValid = true;
                }
                blocked.clear();
                return true;
            }
            return handleBad(FileStamp{}, "it cannot be examined: " + systemReason(error));
        }
        const FileStamp current = FileStamp::of(st);
        if (seenValid && current == seen && (!blocked.empty() || !current.mayHideChange()))
            return true;

        std::string bytes;
        FileStamp readStamp;
        if (int error = readWholeFile(path, bytes, readStamp))
            return handleBad(current, unreadable(error));
        if (seenValid && seen.exists && bytes == seenBytes) {
            seen = readStamp;
            return true;
        }
        auto fresh = std::make_unique<MemoryRegistry>();
        if (std::string problem = ParseRegText(bytes, *fresh); !problem.empty())
            return handleBad(readStamp, "it is not a registry file: " + problem);
        tree = std::move(fresh);
        seen = readStamp;
        seenBytes = std::move(bytes);
        seenValid = true;
        blocked.clear();
        return true;
    }

    // Moves a file that cannot be used aside, so that the next write does not destroy what
    // the user may still want, and tells the user once.
    bool handleBad(const FileStamp& stamp, const std::string& why)
    {
        std::optional<UnlockLater> unlockLater;
        if (!fileLock.held()) {
            unlockLater.emplace(fileLock);
            try {
                lock();
            } catch (const RegistryError&) {
                // Without the lock the file is still moved; only another copy could race us.
            }
        }

        // Another copy may have moved or replaced the file meanwhile.
        struct stat st{};
        if (stamp.exists && (::stat(path.c_str(), &st) != 0 || !(FileStamp::of(st) == stamp)))
            return false;

        tree->clear();
        const bool alreadyTold = badReported && badStamp == stamp;
        const auto movedAside = [&](const std::string& target) {
            report("The settings file " + path + " could not be used because " + why + ". It was moved to " + target
                   + ", and the settings start empty.");
            seen = FileStamp{};
            seenBytes.clear();
            seenValid = true;
            blocked.clear();
            badReported = false;
            return true;
        };
        std::string moveError;
        for (int n = 0; n < 1000; ++n) {
            const std::string target = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
            if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
                return movedAside(target);
            if (errno == EEXIST)
                continue;
            if (errno == EINVAL || errno == ENOSYS) {
                // A file system that cannot refuse to replace: look first, under the lock.
                struct stat existing{};
                if (::lstat(target.c_str(), &existing) == 0)
                    continue;
                if (::rename(path.c_str(), target.c_str()) == 0)
                    return movedAside(target);
            }
            moveError = systemReason(errno);
            break;
        }
        if (moveError.empty())
            moveError = "no free name for it";
        blocked = "The settings file " + path + " could not be used because " + why
                + ", and it could not be moved aside (" + moveError
                + "). The settings are kept in memory only and are not saved, so that the file is not overwritten.";
        if (!alreadyTold)
            report(blocked);
        badReported = true;
        badStamp = stamp;
        seen = stamp;
        seenBytes.clear();
        seenValid = true;
        return true;
    }

    // Writes the tree to a new file beside the old one and renames it over the old one.
    void writeFile()
    {
        if (!blocked.empty())
            throw RegistryError(blocked);
        std::string text = FormatRegText(*tree);
        if (seenValid && (seen.exists ? text == seenBytes : isEmpty(*tree)))
            return;  // nothing changed: no new file, and no file where there was none

        // A file the next start would refuse to read is not written.
        if (text.size() > kMaxRegistryFileSize)
            throw RegistryError("The settings could not be saved to " + path + ": they would take more than "
                                + std::to_string(Megabytes(kMaxRegistryFileSize)) + " MB.");
        const std::string folder = FolderOf(path);
        if (int error = makeFolders(folder))
            throw RegistryError(writeFailure(error));
        // Through a symbolic link the file it points to is written; the link stays.
        if (int error = ReplaceFile(path, text, 0600))
            throw RegistryError(writeFailure(error));

        struct stat st{};
        if (::stat(path.c_str(), &st) == 0) {
            seen = FileStamp::of(st);
            seenBytes = std::move(text);
            seenValid = true;
        } else {
            seenValid = false;
        }
    }

    // Applies one change: at once to the file, or to the tree while an update gathers changes.
    template <class Change>
    void change(Change&& apply)
    {
        if (depth > 0) {
            apply(*tree);
            dirty = true;
            return;
        }
        lock();
        UnlockLater unlockLater(fileLock);
        refresh();
        if (!blocked.empty())
            throw RegistryError(blocked);
        apply(*tree);
        try {
            writeFile();
        } catch (...) {
            // The tree holds a change the file does not: read the file again next time.
            seenValid = false;
            throw;
        }
    }

    const MemoryRegistry& current()
    {
        refresh();
        return *tree;
    }
};

// ---- FileRegistry -------------------------------------------------------------------------

std::string FileRegistry::defaultPath()
{
    if (const char* own = std::getenv("VELTRANO_REGISTRY"); own && *own)
        return own;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else {
        std::string home;
        if (const char* h = std::getenv("HOME"); h && *h) {
            home = h;
        } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            home = pw->pw_dir;
        }
        config = home + "/.config";
    }
    while (config.size() > 1 && config.back() == '/')
        config.pop_back();
    return config + "/Tellurix/Veltrano/registry.reg";
}

FileRegistry::FileRegistry(std::string path, Reporter reporter)
    : path_(std::move(path)), reporter_(std::move(reporter)), state_(std::make_unique<State>(path_, reporter_))
{
    // A start clears what writes killed in this folder left (the file itself is always whole).
    if (std::string target; ResolveLinks(path_, target) == 0)
        RemoveStaleTemporaryFiles(FolderOf(target));
    state_->refresh();
}

FileRegistry::~FileRegistry()
{
    // An update left open must not lose its changes.
    if (state_->depth > 0 && state_->dirty) {
        try {
            if (!state_->lockError.empty())
                throw RegistryError(state_->lockError);
            state_->writeFile();
        } catch (const RegistryError& e) {
            state_->report(e.what());
        }
    }
}

bool FileRegistry::keyExists(RegRoot root, const std::string& path) const
{
    return state_->current().keyExists(root, path);
}

void FileRegistry::createKey(RegRoot root, const std::string& path)
{
    state_->change([&](MemoryRegistry& tree) { tree.createKey(root, path); });
}

void FileRegistry::deleteKey(RegRoot root, const std::string& path)
{
    state_->change([&](MemoryRegistry& tree) { tree.deleteKey(root, path); });
}

std::vector<std::string> FileRegistry::subKeys(RegRoot root, const std::string& path) const
{
    return state_->current().subKeys(root, path);
}

std::vector<std::string> FileRegistry::valueNames(RegRoot root, const std::string& path) const
{
    return state_->current().valueNames(root, path);
}

bool FileRegistry::valueExists(RegRoot root, const std::string& path, const std::string& name) const
{
    return state_->current().valueExists(root, path, name);
}

RegType FileRegistry::valueType(RegRoot root, const std::string& path, const std::string& name) const
{
    return state_->current().valueType(root, path, name);
}

std::string FileRegistry::readText(RegRoot root, const std::string& path, const std::string& name) const
{
    return state_->current().readText(root, path, name);
}

std::uint32_t FileRegistry::readDword(RegRoot root, const std::string& path, const std::string& name) const
{
    return state_->current().readDword(root, path, name);
}

void FileRegistry::writeText(RegRoot root, const std::string& path, const std::string& name,
                             const std::string& value)
{
    state_->change([&](MemoryRegistry& tree) { tree.writeText(root, path, name, value); });
}

void FileRegistry::writeDword(RegRoot root, const std::string& path, const std::string& name, std::uint32_t value)
{
    state_->change([&](MemoryRegistry& tree) { tree.writeDword(root, path, name, value); });
}

void FileRegistry::deleteValue(RegRoot root, const std::string& path, const std::string& name)
{
    state_->change([&](MemoryRegistry& tree) { tree.deleteValue(root, path, name); });
}

void FileRegistry::beginUpdate()
{
    State& s = *state_;
    if (s.depth == 0) {
        // The lock is held for the whole update, so what is read in it stays true until the
        // changes are written. When it cannot be taken, the write at the end fails the same way.
        s.lockError.clear();
        try {
            s.lock();
        } catch (const RegistryError& e) {
            s.lockError = e.what();
        }
        s.refresh();
        s.dirty = false;
    }
    ++s.depth;
}

void FileRegistry::endUpdate()
{
    State& s = *state_;
    if (s.depth == 0 || --s.depth > 0)
        return;
    UnlockLater unlockLater(s.fileLock);
    if (!s.dirty)
        return;
    s.dirty = false;
    try {
        if (!s.lockError.empty())
            throw RegistryError(s.lockError);
        s.writeFile();
    } catch (...) {
        s.seenValid = false;
        throw;
    }
}

} // namespace vt
