#pragma once
// The per-user settings store: text values in the sections below Settings, read with the
// "xyz" rule (a missing key, a missing value and an empty value all read as "xyz").

#include "platform/Registry.h"

#include <string>

namespace vt {

inline constexpr const char* kNotStored = "xyz";
inline bool isStored(const std::string& text) { return text != kNotStored; }

class SettingsStore {
public:
    // The root of every key of the program below HKEY_CURRENT_USER.
    static constexpr const char* kRoot = "Software\\Tellurix\\Veltrano";

    explicit SettingsStore(Registry& registry) : registry_(registry) {}

    // Settings\<section>\<name> as text, or "xyz" when nothing (or an empty text, or "xyz") is stored.
    // A value stored as a number throws RegistryError.
    std::string ReadSetting(const std::string& section, const std::string& name) const;
    // Creates Settings\<section> where missing and writes the text; throws RegistryError on failure.
    void WriteSetting(const std::string& section, const std::string& name, const std::string& text);

    // kRoot + "\\" + sub, or kRoot itself for an empty sub.
    static std::string keyPath(const std::string& sub);

    // Whether the program has nothing stored at all: no key and no value below kRoot, as
    // before its first start.
    bool empty() const;

    Registry& registry() const { return registry_; }

private:
    Registry& registry_;
};

// Writes CurrentCompiler into Paths (creating the key): the selector's position, -1 for none,
// as the registry's 32-bit number. The only writer of that value. Throws RegistryError.
void StoreCurrentCompiler(Registry& registry, int position);

} // namespace vt
