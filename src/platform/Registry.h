#pragma once
// A key tree in the manner of the Windows registry, the home of the settings store.
//
// Paths are key names joined by backslashes and are relative to a root
// ("Software\\Tellurix\\Veltrano\\Settings\\Main"); an empty path is the root itself.
// Key and value names match without regard to letter case (Latin letters). Subkeys list in
// case-insensitive alphabetical order, values in the order they were first created.
// Values are text or 32-bit numbers; reading one as the other type fails.
//
// Failures (a key that cannot be opened or created, a missing value, a value of the other
// type, a store that cannot be written) throw RegistryError with a text fit for the user.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt {

enum class RegRoot { CurrentUser, ClassesRoot };

enum class RegType { Text, Dword };

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    virtual ~Registry() = default;

    virtual bool keyExists(RegRoot root, const std::string& path) const = 0;
    // Creates the key and every missing key above it.
    virtual void createKey(RegRoot root, const std::string& path) = 0;
    // Deletes the key with all its subkeys and values; a missing key is no error, an empty
    // path (the root itself) throws.
    virtual void deleteKey(RegRoot root, const std::string& path) = 0;

    // Names as stored (their own letter case). A missing key throws.
    virtual std::vector<std::string> subKeys(RegRoot root, const std::string& path) const = 0;
    virtual std::vector<std::string> valueNames(RegRoot root, const std::string& path) const = 0;

    virtual bool valueExists(RegRoot root, const std::string& path, const std::string& name) const = 0;
    // The type of an existing value; throws when the key or value is missing.
    virtual RegType valueType(RegRoot root, const std::string& path, const std::string& name) const = 0;
    virtual std::string readText(RegRoot root, const std::string& path, const std::string& name) const = 0;
    virtual std::uint32_t readDword(RegRoot root, const std::string& path, const std::string& name) const = 0;

    // Writing needs an existing key, as opening a key for writing does; the value is created
    // or replaced (also when it held the other type).
    virtual void writeText(RegRoot root, const std::string& path, const std::string& name,
                           const std::string& value) = 0;
    virtual void writeDword(RegRoot root, const std::string& path, const std::string& name,
                            std::uint32_t value) = 0;
    // Deleting a missing value is no error.
    virtual void deleteValue(RegRoot root, const std::string& path, const std::string& name) = 0;

    // A store kept in a file may gather the changes between beginUpdate and endUpdate and
    // write them once. Updates nest; endUpdate of the outermost one writes and may throw.
    virtual void beginUpdate() {}
    virtual void endUpdate() {}
};

// Gathers the changes of one sequence (for example the settings save step) into one write.
// commit() writes and reports failure by throwing; when the guard is left by an exception,
// what was changed until then is still written, and a failure of that write is swallowed
// (the exception already on its way tells the caller).
class RegistryUpdate {
public:
    explicit RegistryUpdate(Registry& registry) : registry_(registry) { registry_.beginUpdate(); }
    RegistryUpdate(const RegistryUpdate&) = delete;
    RegistryUpdate& operator=(const RegistryUpdate&) = delete;
    ~RegistryUpdate()
    {
        if (!done_) {
            try {
                registry_.endUpdate();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        done_ = true;
        registry_.endUpdate();
    }

private:
    Registry& registry_;
    bool done_ = false;
};

} // namespace vt
