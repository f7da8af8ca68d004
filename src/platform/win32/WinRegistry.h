#pragma once
// The settings store and the file-type keys in the real Windows registry (the Reg*W
// functions). Texts are REG_SZ values, numbers REG_DWORD; the program's bytes are UTF-8 in
// the registry's UTF-16, and bytes that are no UTF-8 go in as the lone surrogates
// U+DC80..U+DCFF, so every text comes back byte for byte.

#include "platform/Registry.h"

#include <string>
#include <string_view>

namespace vt {

class WinRegistry : public Registry {
public:
    bool keyExists(RegRoot root, const std::string& path) const override;
    void createKey(RegRoot root, const std::string& path) override;
    void deleteKey(RegRoot root, const std::string& path) override;
    std::vector<std::string> subKeys(RegRoot root, const std::string& path) const override;
    std::vector<std::string> valueNames(RegRoot root, const std::string& path) const override;
    bool valueExists(RegRoot root, const std::string& path, const std::string& name) const override;
    RegType valueType(RegRoot root, const std::string& path, const std::string& name) const override;
    std::string readText(RegRoot root, const std::string& path, const std::string& name) const override;
    std::uint32_t readDword(RegRoot root, const std::string& path, const std::string& name) const override;
    void writeText(RegRoot root, const std::string& path, const std::string& name, const std::string& value) override;
    void writeDword(RegRoot root, const std::string& path, const std::string& name, std::uint32_t value) override;
    void deleteValue(RegRoot root, const std::string& path, const std::string& name) override;
};

// The registry's form of the program's bytes, and back (exact for any bytes).
std::wstring RegistryText(std::string_view bytes);
std::string RegistryBytes(std::wstring_view text);

} // namespace vt
