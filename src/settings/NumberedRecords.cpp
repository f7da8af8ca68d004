#include "settings/NumberedRecords.h"

#include "platform/NumberedKeys.h"
#include "platform/Registry.h"
#include "settings/SettingsStore.h"

namespace vt {

StoredList ReadNumberedRecords(const Registry& registry, const std::string& key, std::span<const char* const> names,
                               int limit, const std::function<void(std::vector<std::string>&& texts)>& take)
{
    const std::string path = SettingsStore::keyPath(key);
    if (!registry.keyExists(RegRoot::CurrentUser, path))
        return StoredList::NoKey;
    const std::vector<std::string> keys = NumberedSubKeys(registry, RegRoot::CurrentUser, path);
    if (keys.empty())
        return StoredList::NoRecords;
    for (std::size_t i = 0; i < keys.size() && i < std::size_t(limit); ++i) {
        const std::string record = path + "\\" + keys[i];
        std::vector<std::string> texts;
        texts.reserve(names.size());
        for (const char* name : names)
            texts.push_back(TextOrEmpty(registry, RegRoot::CurrentUser, record, name));
        take(std::move(texts));
    }
    return StoredList::Read;
}

void WriteNumberedRecords(Registry& registry, const std::string& key, std::span<const char* const> names, int count,
                          const std::function<const std::string&(int record, int field)>& text,
                          std::span<const Kept> kept)
{
    RegistryUpdate update(registry);
    const std::string path = SettingsStore::keyPath(key);
    if (registry.keyExists(RegRoot::CurrentUser, path))
        registry.deleteKey(RegRoot::CurrentUser, path);
    registry.createKey(RegRoot::CurrentUser, path);
    for (int i = 0; i < count; ++i) {
        const std::string record = path + "\\" + std::to_string(i);
        registry.createKey(RegRoot::CurrentUser, record);
        for (std::size_t f = 0; f < names.size(); ++f) {
            const std::string& value = text(i, int(f));
            if (value.empty() && f < kept.size() && kept[f] == Kept::WhenSet)
                continue;
            registry.writeText(RegRoot::CurrentUser, record, names[f], value);
        }
    }
    // Without the commit a store that cannot be written would pass unnoticed.
    update.commit();
}

} // namespace vt
