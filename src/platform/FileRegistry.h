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

#include "platform/MemoryRegistry.h"

#include <functional>
#include <string>

namespace vt {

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
