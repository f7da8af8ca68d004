#include "platform/FileRegistry.h"

#include "platform/AsciiCase.h"
#include "platform/FileBytes.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string_view>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

std::string systemReason(int error) { return std::strerror(error); }

// What identifies one version of the file on disk. A rename gives a new inode, and a rewrite
// in place changes size or times.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const struct stat& st)
    {
        FileStamp s;
        s.exists = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.modified = st.st_mtim;
        s.changed = st.st_ctim;
        return s;
    }

    bool operator==(const FileStamp& o) const
    {
        if (exists != o.exists)
            return false;
        if (!exists)
            return true;
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec
            && changed.tv_nsec == o.changed.tv_nsec;
    }

    // File times advance in coarse ticks and inode numbers are reused, so a file changed
    // within the last moments may carry the stamp of the version before it. Such a file is
    // checked by its bytes.
    bool mayHideChange() const
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return modified.tv_sec + 2 >= now.tv_sec || changed.tv_sec + 2 >= now.tv_sec;
    }
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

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

// ---- Text form ------------------------------------------------------------------------
//
// Names and texts are written in quotes with \\ for a backslash and \" for a quote. Every
// other byte that would not survive as UTF-8 text of one line (control characters, DEL and
// bytes that are not part of a valid UTF-8 sequence) is written as \xHH. Key names cannot
// hold a backslash, so in the section lines such bytes, and '%' itself, are written %HH.

// The length of the valid UTF-8 sequence of two or more bytes at s[i], or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The two escaped forms share one walk: text is kept where it is valid UTF-8 without control
// characters; other bytes become an escape of two hexadecimal digits.
struct EscapeForm {
    const char* hexPrefix;  // "\\x" inside quotes, "%" in key names
    bool escapeQuoteAndBackslash;
    bool escapePercent;
};
constexpr EscapeForm kQuotedText{"\\x", true, false};
constexpr EscapeForm kKeyName{"%", false, true};

void appendEscaped(std::string& out, std::string_view s, const EscapeForm& form)
{
    static constexpr char digits[] = "0123456789abcdef";
    const auto appendHex = [&](unsigned char c) {
        out += form.hexPrefix;
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (form.escapeQuoteAndBackslash && (c == '\\' || c == '"')) {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            if (isControl(c) || (form.escapePercent && c == '%'))
                appendHex(c);
            else
                out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = utf8Sequence(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            appendHex(c);
            ++i;
        }
    }
}

void appendQuoted(std::string& out, std::string_view s)
{
    out += '"';
    appendEscaped(out, s, kQuotedText);
    out += '"';
}

// Reads a quoted string at line[pos]; pos ends after the closing quote. False when malformed.
bool readQuoted(std::string_view line, std::size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"')
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        const char e = line[pos++];
        if (e == '\\' || e == '"') {
            out += e;
        } else if (e == 'x' && pos + 1 < line.size() && hexDigit(line[pos]) >= 0 && hexDigit(line[pos + 1]) >= 0) {
            out += static_cast<char>(hexDigit(line[pos]) * 16 + hexDigit(line[pos + 1]));
            pos += 2;
        } else {
            return false;
        }
    }
    return false;
}

bool readKeyName(std::string_view part, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            out += part[i];
            continue;
        }
        if (i + 2 >= part.size())
            return false;
        const int hi = hexDigit(part[i + 1]);
        const int lo = hexDigit(part[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return !out.empty();
}

void appendValues(std::string& out, const MemoryRegistry::Key& key)
{
    for (const auto& value : key.values()) {
        if (value.name.empty())
            out += '@';
        else
            appendQuoted(out, value.name);
        out += '=';
        if (const auto* text = std::get_if<std::string>(&value.data)) {
            appendQuoted(out, *text);
        } else {
            char number[20];
            std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(std::get<std::uint32_t>(value.data)));
            out += number;
        }
        out += '\n';
    }
}

// Writes a root and every key below it, parents before children, without recursion: a tree
// of any depth costs no stack.
void appendTree(std::string& out, const MemoryRegistry::Key& root, const std::string& rootName)
{
    struct Pending {
        const MemoryRegistry::Key* key;
        std::string fullName;
    };
    std::vector<Pending> pending{{&root, rootName}};
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        const MemoryRegistry::Key& key = *next.key;
        // Every key is written, also one without values; the roots only when they hold values.
        if (&key != &root || !key.values().empty()) {
            out += '[';
            out += next.fullName;
            out += "]\n";
            appendValues(out, key);
            out += '\n';
        }
        // Children go on the stack last first, so they come out in their order.
        const auto& subkeys = key.subkeys();
        for (auto it = subkeys.rbegin(); it != subkeys.rend(); ++it) {
            std::string name = next.fullName;
            name += '\\';
            appendEscaped(name, it->second->name, kKeyName);
            pending.push_back({it->second.get(), std::move(name)});
        }
    }
}

std::string serialize(const MemoryRegistry& tree)
{
    std::string out(kHeader);
    out += "\n\n";
    for (RegRoot root : {RegRoot::CurrentUser, RegRoot::ClassesRoot})
        appendTree(out, tree.rootKey(root), MemoryRegistry::rootName(root));
    return out;
}

bool isEmpty(const MemoryRegistry& tree)
{
    for (RegRoot root : {RegRoot::CurrentUser, RegRoot::ClassesRoot})
        if (!tree.rootKey(root).values().empty() || !tree.rootKey(root).subkeys().empty())
            return false;
    return true;
}

// Checks that the text is UTF-8 without control characters other than tab and line ends,
// which is what a binary file or a file in another encoding fails.
std::string checkText(std::string_view text)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            ++line;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return "line " + std::to_string(line) + " holds a control character";
            ++i;
        } else if (std::size_t n = utf8Sequence(text, i)) {
            i += n;
        } else {
            return "line " + std::to_string(line) + " is not UTF-8 text";
        }
    }
    return {};
}

// Parses the file's text into tree. Returns an empty text or what is wrong.
std::string parse(std::string_view text, MemoryRegistry& tree)
{
    if (text.empty())
        return {};  // an empty file holds nothing to keep: it is an empty store
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (std::string problem = checkText(text); !problem.empty())
        return problem;

    MemoryRegistry::Key* key = nullptr;  // the key the value lines belong to
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    std::string name, data, part;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Words for an error, made only when one is found.
        const auto where = [lineNumber] { return "line " + std::to_string(lineNumber); };

        if (lineNumber == 1) {
            if (line != kHeader)
                return "the first line is not \"" + std::string(kHeader) + "\"";
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == ';')
            continue;

        if (line.front() == '[') {
            if (line.back() != ']')
                return where() + " has no closing bracket";
            const std::string_view inner = line.substr(1, line.size() - 2);
            const std::string_view rootText = inner.substr(0, inner.find('\\'));
            if (iequals(rootText, MemoryRegistry::rootName(RegRoot::CurrentUser)))
                key = &tree.rootKey(RegRoot::CurrentUser);
            else if (iequals(rootText, MemoryRegistry::rootName(RegRoot::ClassesRoot)))
                key = &tree.rootKey(RegRoot::ClassesRoot);
            else
                return where() + " names an unknown root key";
            std::size_t depth = 0;
            const auto descend = [&](const std::string& name) {
                if (++depth > kMaxKeyDepth)
                    return false;
                key = &key->findOrCreate(name);
                return true;
            };
            std::size_t pos = rootText.size();
            while (pos < inner.size()) {
                ++pos;  // the backslash
                const std::size_t next = std::min(inner.find('\\', pos), inner.size());
                if (!readKeyName(inner.substr(pos, next - pos), part))
                    return where() + " has an empty or malformed key name";
                // An escaped backslash separates keys, as it does in a path.
                bool deepEnough = true;
                if (part.find('\\') == std::string::npos) {
                    deepEnough = descend(part);
                } else {
                    for (const std::string& piece : MemoryRegistry::splitPath(part))
                        if (!(deepEnough = descend(piece)))
                            break;
                }
                if (!deepEnough)
                    return where() + " nests keys deeper than " + std::to_string(kMaxKeyDepth) + " levels";
                pos = next;
            }
            continue;
        }

        if (!key)
            return where() + " holds a value outside any key";
        std::size_t pos = 0;
        if (line.front() == '@') {
            name.clear();
            pos = 1;
        } else if (!readQuoted(line, pos, name)) {
            return where() + " is not understood";
        }
        if (pos >= line.size() || line[pos] != '=')
            return where() + " has no '=' after the value name";
        ++pos;
        if (readQuoted(line, pos, data)) {
            if (pos != line.size())
                return where() + " has text after the value";
            key->setValue(name, data);
            continue;
        }
        const std::string_view rest = line.substr(pos);
        if (rest.size() > 6 && rest.size() <= 14 && iequals(rest.substr(0, 6), "dword:")) {
            std::uint32_t number = 0;
            bool ok = true;
            for (char c : rest.substr(6)) {
                const int d = hexDigit(c);
                if (d < 0)
                    ok = false;
                number = number * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
            }
            if (ok) {
                key->setValue(name, number);
                continue;
            }
        }
        return where() + " has a value that is neither text nor dword";
    }
    return {};
}

} // namespace

// ---- State --------------------------------------------------------------------------------

struct FileRegistry::State {
    std::string path;
    std::string lockPath;
    Reporter reporter;

    std::unique_ptr<MemoryRegistry> tree = std::make_unique<MemoryRegistry>();
    bool seenValid = false;  // false: the tree must be read from the file before it is used
    FileStamp seen;          // the file the tree was read from or last written
    std::string seenBytes;   // that file's bytes, to check a file whose stamp may hide a change

    int lockFd = -1;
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

    // Takes the advisory lock. It lives on a file of its own because the data file is
    // replaced by every write, and a lock on a replaced file would guard nothing.
    void lock()
    {
        if (lockFd >= 0)
            return;
        if (int error = makeFolders(FolderOf(path)))
            throw RegistryError(writeFailure(error));
        FileDescriptor fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (fd.get() < 0)
            throw RegistryError(writeFailure(errno));
        while (::flock(fd.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                throw RegistryError(writeFailure(errno));
        }
        lockFd = fd.release();
    }

    void unlock()
    {
        if (lockFd >= 0)
            ::close(lockFd);
        lockFd = -1;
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
        if (std::string problem = parse(bytes, *fresh); !problem.empty())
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
        const bool hadLock = lockFd >= 0;
        if (!hadLock) {
            try {
                lock();
            } catch (const RegistryError&) {
                // Without the lock the file is still moved; only another copy could race us.
            }
        }
        struct UnlockLater {
            State& state;
            bool own;
            ~UnlockLater()
            {
                if (own)
                    state.unlock();
            }
        } unlockLater{*this, !hadLock};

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
        std::string text = serialize(*tree);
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
        struct UnlockLater {
            State& state;
            ~UnlockLater() { state.unlock(); }
        } unlockLater{*this};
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
    : path_(std::move(path)), reporter_(std::move(reporter)), state_(std::make_unique<State>())
{
    state_->path = path_;
    state_->lockPath = path_ + ".lock";
    state_->reporter = reporter_;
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
    state_->unlock();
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
    struct UnlockLater {
        State& state;
        ~UnlockLater() { state.unlock(); }
    } unlockLater{s};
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
