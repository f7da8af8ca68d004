#pragma once
// The registry held in memory: the store of the tests, and the tree that the file store
// reads into and writes out.

#include "platform/Registry.h"

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace vt {

class MemoryRegistry : public Registry {
public:
    struct Value {
        std::string name;
        std::variant<std::string, std::uint32_t> data;
    };

    // Key names in case-insensitive alphabetical order; names equal apart from case are one.
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    // One key. Its subkeys and values are indexed by name, so that finding one costs the same
    // in a key of five values as in a key of a hundred thousand, and reading a large store
    // takes time in proportion to its size.
    class Key {
    public:
        using Subkeys = std::map<std::string, std::unique_ptr<Key>, NameLess>;

        std::string name;

        Key* find(std::string_view child) const;
        Key& findOrCreate(const std::string& child);
        void erase(std::string_view child);
        const Subkeys& subkeys() const { return subkeys_; }

        const Value* findValue(std::string_view valueName) const;
        // Replaces the data of the value of that name, or appends a new value.
        void setValue(const std::string& valueName, std::variant<std::string, std::uint32_t> data);
        void eraseValue(std::string_view valueName);
        const std::vector<Value>& values() const { return values_; }  // creation order

        void clear();

    private:
        // The value's position, or values_.size() when there is none.
        std::size_t valuePosition(std::string_view valueName) const;

        std::vector<Value> values_;
        // Lower-case name -> position; empty while the key has only a few values.
        std::unordered_map<std::string, std::size_t> valueIndex_;
        Subkeys subkeys_;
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

    // The key at path, made with every missing key above it: what the file store fills while
    // it reads, without walking the path again for every value.
    Key& keyAt(RegRoot root, const std::string& path);

private:
    const Key* findKey(RegRoot root, const std::string& path) const;
    Key& existingKey(RegRoot root, const std::string& path) const;
    const Value& existingValue(RegRoot root, const std::string& path, const std::string& name) const;

    Key currentUser_;
    Key classesRoot_;
};

} // namespace vt
