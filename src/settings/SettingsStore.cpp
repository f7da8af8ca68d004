#include "settings/SettingsStore.h"

#include "settings/SettingsKeys.h"

#include <cstdint>

namespace vt {

namespace {

std::string sectionPath(const std::string& section) { return SettingsStore::keyPath("Settings\\" + section); }

} // namespace

std::string SettingsStore::keyPath(const std::string& sub)
{
    return sub.empty() ? std::string(kRoot) : std::string(kRoot) + "\\" + sub;
}

std::string SettingsStore::ReadSetting(const std::string& section, const std::string& name) const
{
    // Reading never creates the key, so a first start leaves the store as it found it.
    const std::string path = sectionPath(section);
    // The key is tested before the value, and readText runs only when both exist.
    if (!registry_.keyExists(RegRoot::CurrentUser, path)
        || !registry_.valueExists(RegRoot::CurrentUser, path, name))
        return kNotStored;
    std::string text = registry_.readText(RegRoot::CurrentUser, path, name);
    return text.empty() ? std::string(kNotStored) : text;
}

void SettingsStore::WriteSetting(const std::string& section, const std::string& name, const std::string& text)
{
    const std::string path = sectionPath(section);
    // Reading leaves a missing key missing, so the first write has to create it.
    registry_.createKey(RegRoot::CurrentUser, path);
    registry_.writeText(RegRoot::CurrentUser, path, name, text);
}

bool SettingsStore::empty() const
{
    const std::string root = keyPath("");
    return !registry_.keyExists(RegRoot::CurrentUser, root)
           || (registry_.subKeys(RegRoot::CurrentUser, root).empty()
               && registry_.valueNames(RegRoot::CurrentUser, root).empty());
}

void StoreCurrentCompiler(Registry& registry, int position)
{
    const std::string paths = SettingsStore::keyPath(setting::PathsKey);
    registry.createKey(RegRoot::CurrentUser, paths);
    registry.writeDword(RegRoot::CurrentUser, paths, setting::CurrentCompiler, static_cast<std::uint32_t>(position));
}

} // namespace vt
