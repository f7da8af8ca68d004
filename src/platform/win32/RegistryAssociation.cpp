#include "platform/win32/RegistryAssociation.h"
#include "platform/win32/WinText.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>

namespace vt {

namespace {

constexpr auto HKCR = RegRoot::ClassesRoot;

// The key's default (unnamed) value when it is a text; nothing otherwise.
std::optional<std::string> defaultText(const Registry& registry, const std::string& key)
{
    if (!registry.keyExists(HKCR, key) || !registry.valueExists(HKCR, key, "")
        || registry.valueType(HKCR, key, "") != RegType::Text)
        return std::nullopt;
    return registry.readText(HKCR, key, "");
}

// Explorer reads the association again.
void tellTheShell() { ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

} // namespace

bool RegistryAssociation::Check(const std::string& extension)
{
    // Only the two keys count, as the check has always looked; key names fold case, so
    // "Veltrano.asm" is the key "Veltrano.Asm".
    return registry_.keyExists(HKCR, "." + extension) && registry_.keyExists(HKCR, "Veltrano." + extension);
}

std::string RegistryAssociation::Set(const std::string& extension)
{
    const std::string ext = "." + extension;
    const std::string progId = kProgId;
    // What to give back when a later step fails.
    const bool extensionExisted = registry_.keyExists(HKCR, ext);
    std::optional<std::string> before;
    const bool progIdExisted = registry_.keyExists(HKCR, progId);
    try {
        before = defaultText(registry_, ext);
        registry_.createKey(HKCR, ext);
        registry_.writeText(HKCR, ext, "", progId);
        registry_.createKey(HKCR, progId + "\\DefaultIcon");
        registry_.writeText(HKCR, progId + "\\DefaultIcon", "", executable_ + ",1");
        registry_.createKey(HKCR, progId + "\\Shell\\Open\\Command");
        registry_.writeText(HKCR, progId + "\\Shell\\Open\\Command", "", executable_ + " \"%1\"");
    } catch (const RegistryError& e) {
        try {
            if (!extensionExisted)
                registry_.deleteKey(HKCR, ext);
            else if (before)
                registry_.writeText(HKCR, ext, "", *before);
            if (!progIdExisted)
                registry_.deleteKey(HKCR, progId);
        } catch (const RegistryError&) {
        }
        return e.what();
    }
    tellTheShell();
    return {};
}

std::string RegistryAssociation::Remove(const std::string& extension)
{
    const std::string ext = "." + extension;
    try {
        registry_.deleteKey(HKCR, "Veltrano." + extension);
        // The extension's key is the program's own only while it names the program; then it
        // goes when nothing else is in it, else only its default value goes.
        if (defaultText(registry_, ext) == std::optional<std::string>(kProgId)) {
            if (registry_.subKeys(HKCR, ext).empty() && registry_.valueNames(HKCR, ext).size() == 1)
                registry_.deleteKey(HKCR, ext);
            else
                registry_.deleteValue(HKCR, ext, "");
        }
    } catch (const RegistryError& e) {
        return e.what();
    }
    tellTheShell();
    return {};
}

std::string RunningExecutable()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return win32::Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace vt
