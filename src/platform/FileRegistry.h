#pragma once
// The registry kept in one text file in the ".reg" format of the Windows registry editor:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Tellurix\Veltrano\Settings\Main]
//   "DelLog"="-1"
//   "CurrentCompiler"=dword:00000000
//
// Every change replaces the file at once (written beside it, then renamed over it) under an
// advisory lock, so a crash never leaves half a file and two running copies never lose each
// other's writes; a read first re-reads the file when another process changed it. The file
// is created with mode 0600. A file that cannot be read or parsed is reported once through
// the reporter and renamed aside with a ".bad" suffix; it is never overwritten silently.
//
// One process keeps one FileRegistry per file: the lock guards against other processes, so
// a second object on the same file in the same process would wait for the first one's
// update to end (for ever, on the same thread).
//
// The text form is that of platform/RegText.h.
//
// Files. The lock is an flock(2) on "<file>.lock" beside the file (the file itself is replaced
// by each write, so it cannot carry the lock). A change outside an update takes the lock,
// re-reads the file if it changed, applies the change and writes; an update (beginUpdate to the
// outermost endUpdate) holds the lock throughout and writes once at its end. The file is read
// again when its inode, size or times differ from the last ones seen, or when it changed so
// recently that its times may not show it, in which case its bytes are compared. A missing file
// is an empty store, and nothing is written until something changes. A bad file is moved to
// "<file>.bad", or "<file>.bad.1", ".bad.2" ... when that name is taken; when it cannot be
// moved, the store works in memory and every write throws RegistryError, so the file stays as
// it is. A failed write throws RegistryError with the system's reason, leaves the old file as
// it was, and the store reads the file again. The file is first read by the constructor, so a
// bad file is reported then. The reporter may be empty: messages then go to standard error.
//
// Limits. Only a regular file is read (a pipe or a device at the path is a bad file), of at
// most kMaxRegistryFileSize bytes, with keys at most kMaxKeyDepth names below a root; a file
// beyond them is a bad file as above. A store that would make a larger file is not written
// (RegistryError). When the path is a symbolic link (a settings file kept with other dotfiles),
// every write goes to the file it points to, also a missing one, and the link stays; a bad
// file behind a link is left where it is, and the link itself is moved aside.

#include "platform/MemoryRegistry.h"
#include "platform/RegText.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vt {

// A real store is a few kilobytes large; a larger file is treated as damaged.
inline constexpr std::uint64_t kMaxRegistryFileSize = std::uint64_t(16) << 20;  // bytes

class FileRegistry : public Registry {
public:
    using Reporter = std::function<void(const std::string& message)>;

    // The file named by VELTRANO_REGISTRY, else $XDG_CONFIG_HOME/Tellurix/Veltrano/registry.reg
    // (with ~/.config when XDG_CONFIG_HOME is not set).
    static std::string defaultPath();

    explicit FileRegistry(std::string path, Reporter reporter = {});
    ~FileRegistry() override;

    const std::string& path() const { return path_; }

    bool keyExists(RegRoot root, const std::string& path) const override;
    void createKey(RegRoot root, const std::string& path) override;
    void deleteKey(RegRoot root, const std::string& path) override;
    std::vector<std::string> subKeys(RegRoot root, const std::string& path) const override;
    std::vector<std::string> valueNames(RegRoot root, const std::string& path) const override;
    bool valueExists(RegRoot root, const std::string& path, const std::string& name) const override;
    RegType valueType(RegRoot root, const std::string& path, const std::string& name) const override;
    std::string readText(RegRoot root, const std::string& path, const std::string& name) const override;
    std::uint32_t readDword(RegRoot root, const std::string& path, const std::string& name) const override;
    void writeText(RegRoot root, const std::string& path, const std::string& name,
                   const std::string& value) override;
    void writeDword(RegRoot root, const std::string& path, const std::string& name,
                    std::uint32_t value) override;
    void deleteValue(RegRoot root, const std::string& path, const std::string& name) override;
    void beginUpdate() override;
    void endUpdate() override;

private:
    std::string path_;
    Reporter reporter_;
    // The in-memory tree, the file's identity when last read or written, the lock and the
    // update depth live in the implementation.
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vt
