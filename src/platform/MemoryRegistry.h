#pragma once
// The registry held in memory: the store of the tests, and the tree that the file store
// reads into and writes out.

#include "platform/Registry.h"

#include <map>
#include <memory>
#include <variant>

namespace vt {

class MemoryRegistry : public Registry {
public:
    struct Value {
        std::string name;
        std::variant<std::string, std::uint32_t> data;
    };
    struct Key {
        std::string name;
        std::vector<Value> values;                  // creation order
        std::vector<std::unique_ptr<Key>> subkeys;  // case-insensitive alphabetical order

        Key* find(const std::string& child) const;
        Key* findOrCreate(const std::string& child);
        Value* findValue(const std::string& valueName);
        const Value* findValue(const std::string& valueName) const;
        std::unique_ptr<Key> clone() const;
    };

    MemoryRegistry();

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

    // The whole tree of a root, for the file store.
    const Key& rootKey(RegRoot root) const;
    Key& rootKey(RegRoot root);
    void clear();

    static std::string rootName(RegRoot root);  // "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT"
    static std::vector<std::string> splitPath(const std::string& path);

private:
    const Key* findKey(RegRoot root, const std::string& path) const;
    Key& existingKey(RegRoot root, const std::string& path) const;
    const Value& existingValue(RegRoot root, const std::string& path, const std::string& name) const;

    Key currentUser_;
    Key classesRoot_;
};

} // namespace vt
