/*
 * Keeps two trees of keys in memory, one per root, and serves reads and writes by walking a
 * backslash-separated path down from the root key. Each key holds its values in a vector, in the
 * order they were added, and its subkeys in a map sorted without regard to ASCII case. Listing
 * keys or values, reading a value and writing one go through existingKey, which throws
 * RegistryError for a missing key, so createKey must come before the first write. Existence checks
 * answer false for a missing key, and deletions below a root ignore it.
 */
#include "platform/MemoryRegistry.h"

#include "platform/AsciiCase.h"


namespace vt {

namespace {

// An empty path names the root itself, so no backslash is added after it.
std::string fullName(RegRoot root, const std::string& path)
{
    return path.empty() ? MemoryRegistry::rootName(root) : MemoryRegistry::rootName(root) + "\\" + path;
}

} // namespace

bool MemoryRegistry::NameLess::operator()(std::string_view a, std::string_view b) const { return iless(a, b); }

MemoryRegistry::Key* MemoryRegistry::Key::find(std::string_view child) const
{
    const auto it = subkeys_.find(child);
    return it == subkeys_.end() ? nullptr : it->second.get();
}

// A new key keeps the spelling given here; asking later for the same name in another case returns
// that key and leaves its spelling alone.
MemoryRegistry::Key& MemoryRegistry::Key::findOrCreate(const std::string& child)
{
    // A file lists keys in their order, so a new key usually goes last: one comparison then.
    if (!subkeys_.empty() && NameLess{}(subkeys_.rbegin()->first, child)) {
        auto key = std::make_unique<Key>();
        key->name = child;
        // The comparison above showed that child sorts after the last key, so it cannot exist yet
        // and the end is its exact place.
        return *subkeys_.emplace_hint(subkeys_.end(), child, std::move(key))->second;
    }
    // For a name not in the map this adds an empty pointer, which tells a new key from an existing
    // one.
    auto& slot = subkeys_[child];
    if (!slot) {
        slot = std::make_unique<Key>();
        slot->name = child;
    }
    return *slot;
}

void MemoryRegistry::Key::erase(std::string_view child)
{
    if (const auto it = subkeys_.find(child); it != subkeys_.end())
        subkeys_.erase(it);
}

// Keys with few values (nearly all) are searched directly; the index pays from here on.
constexpr std::size_t kIndexFrom = 8;

// Returns values_.size() when the name is not found; callers test for that. An empty index means
// that none is in use, so the vector itself is searched.
std::size_t MemoryRegistry::Key::valuePosition(std::string_view valueName) const
{
    if (valueIndex_.empty()) {
        for (std::size_t i = 0; i < values_.size(); ++i)
            if (iequals(values_[i].name, valueName))
                return i;
        return values_.size();
    }
    const auto it = valueIndex_.find(toLowerAscii(valueName));
    return it == valueIndex_.end() ? values_.size() : it->second;
}

// The pointer goes into the vector, so it holds only until a value is added to this key or erased
// from it.
const MemoryRegistry::Value* MemoryRegistry::Key::findValue(std::string_view valueName) const
{
    const std::size_t at = valuePosition(valueName);
    return at < values_.size() ? &values_[at] : nullptr;
}

// An existing value keeps its position and the spelling of its name; only its data, and with it
// possibly its type, is replaced.
void MemoryRegistry::Key::setValue(const std::string& valueName, std::variant<std::string, std::uint32_t> data)
{
    if (const std::size_t at = valuePosition(valueName); at < values_.size()) {
        values_[at].data = std::move(data);
        return;
    }
    values_.push_back({valueName, std::move(data)});
    if (!valueIndex_.empty()) {
        // The ninth value is the first to exceed kIndexFrom, and it builds the index for all nine.
        // From then on each new value is added to it, and the index stays in use even if erasing
        // brings the count below nine.
        valueIndex_.emplace(toLowerAscii(valueName), values_.size() - 1);
    } else if (values_.size() > kIndexFrom) {
        for (std::size_t i = 0; i < values_.size(); ++i)
            valueIndex_.emplace(toLowerAscii(values_[i].name), i);
    }
}

void MemoryRegistry::Key::eraseValue(std::string_view valueName)
{
    const std::size_t at = valuePosition(valueName);
    if (at == values_.size())
        return;
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
    if (valueIndex_.empty())
        return;
    valueIndex_.erase(toLowerAscii(valueName));
    // Erasing moves the later values down by one, and the index must follow. With a, b and c at 0,
    // 1 and 2, erasing b leaves c at 1.
    for (auto& [name, position] : valueIndex_)
        if (position > at)
            --position;
}

// The name is kept, because the root keys get theirs only in the constructor and are cleared for
// reuse.
void MemoryRegistry::Key::clear()
{
    values_.clear();
    valueIndex_.clear();
    subkeys_.clear();
}

MemoryRegistry::MemoryRegistry()
{
    currentUser_.name = rootName(RegRoot::CurrentUser);
    classesRoot_.name = rootName(RegRoot::ClassesRoot);
}

std::string MemoryRegistry::rootName(RegRoot root)
{
    return root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_CLASSES_ROOT";
}

// Empty parts are dropped, so "\A\\B\" gives A and B just as "A\B" does. An empty path gives no
// parts, which the lookups take as the root key.
std::vector<std::string> MemoryRegistry::splitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(std::move(part));
            // Needed after the move above, which leaves part with unspecified contents.
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

const MemoryRegistry::Key& MemoryRegistry::rootKey(RegRoot root) const
{
    return root == RegRoot::CurrentUser ? currentUser_ : classesRoot_;
}

MemoryRegistry::Key& MemoryRegistry::rootKey(RegRoot root)
{
    return root == RegRoot::CurrentUser ? currentUser_ : classesRoot_;
}

void MemoryRegistry::clear()
{
    currentUser_.clear();
    classesRoot_.clear();
}

const MemoryRegistry::Key* MemoryRegistry::findKey(RegRoot root, const std::string& path) const
{
    const Key* key = &rootKey(root);
    for (const auto& part : splitPath(path)) {
        key = key->find(part);
        if (!key)
            return nullptr;
    }
    return key;
}

MemoryRegistry::Key& MemoryRegistry::existingKey(RegRoot root, const std::string& path) const
{
    const Key* key = findKey(root, path);
    if (!key)
        throw RegistryError("Registry key " + fullName(root, path) + " does not exist.");
    // The cast lets const reads and the write methods share one lookup, so the const methods must
    // not change the key they get.
    return const_cast<Key&>(*key);
}

const MemoryRegistry::Value& MemoryRegistry::existingValue(RegRoot root, const std::string& path,
                                                           const std::string& name) const
{
    const Value* value = existingKey(root, path).findValue(name);
    if (!value)
        throw RegistryError("Registry value \"" + name + "\" of " + fullName(root, path) + " does not exist.");
    return *value;
}

bool MemoryRegistry::keyExists(RegRoot root, const std::string& path) const { return findKey(root, path) != nullptr; }

// Creates every missing key along the path, not just the last one.
MemoryRegistry::Key& MemoryRegistry::keyAt(RegRoot root, const std::string& path)
{
    Key* key = &rootKey(root);
    for (const auto& part : splitPath(path))
        key = &key->findOrCreate(part);
    return *key;
}

void MemoryRegistry::createKey(RegRoot root, const std::string& path) { keyAt(root, path); }

// Removes the key with everything below it. A missing key, or a missing one on the way to it, is
// no error.
void MemoryRegistry::deleteKey(RegRoot root, const std::string& path)
{
    auto parts = splitPath(path);
    // An empty path would take every key of the root with it; no caller means that.
    if (parts.empty())
        throw RegistryError("The root key " + rootName(root) + " cannot be deleted.");
    const std::string last = parts.back();
    parts.pop_back();
    Key* parent = &rootKey(root);
    for (const auto& part : parts) {
        parent = parent->find(part);
        if (!parent)
            return;
    }
    parent->erase(last);
}

std::vector<std::string> MemoryRegistry::subKeys(RegRoot root, const std::string& path) const
{
    std::vector<std::string> names;
    // The names come in the map's sorted order, not in the order of creation.
    for (const auto& [name, key] : existingKey(root, path).subkeys())
        names.push_back(key->name);
    return names;
}

std::vector<std::string> MemoryRegistry::valueNames(RegRoot root, const std::string& path) const
{
    std::vector<std::string> names;
    for (const auto& v : existingKey(root, path).values())
        names.push_back(v.name);
    return names;
}

bool MemoryRegistry::valueExists(RegRoot root, const std::string& path, const std::string& name) const
{
    const Key* key = findKey(root, path);
    return key && key->findValue(name);
}

// Throws for a missing key or value; valueExists tests for both without throwing.
RegType MemoryRegistry::valueType(RegRoot root, const std::string& path, const std::string& name) const
{
    return std::holds_alternative<std::string>(existingValue(root, path, name).data) ? RegType::Text
                                                                                     : RegType::Dword;
}

// Numbers are not converted to text: a value of the other type throws, as it does in readDword.
std::string MemoryRegistry::readText(RegRoot root, const std::string& path, const std::string& name) const
{
    const Value& v = existingValue(root, path, name);
    if (const auto* text = std::get_if<std::string>(&v.data))
        return *text;
    throw RegistryError("Invalid data type for '" + name + "'");
}

std::uint32_t MemoryRegistry::readDword(RegRoot root, const std::string& path, const std::string& name) const
{
    const Value& v = existingValue(root, path, name);
    if (const auto* number = std::get_if<std::uint32_t>(&v.data))
        return *number;
    throw RegistryError("Invalid data type for '" + name + "'");
}

// The key must exist, but the value need not. Writing text over a number turns the value into
// text.
void MemoryRegistry::writeText(RegRoot root, const std::string& path, const std::string& name,
                               const std::string& value)
{
    existingKey(root, path).setValue(name, value);
}

void MemoryRegistry::writeDword(RegRoot root, const std::string& path, const std::string& name,
                                std::uint32_t value)
{
    existingKey(root, path).setValue(name, value);
}

// Does nothing when the key or the value is missing, unlike the write methods, which throw for a
// missing key.
void MemoryRegistry::deleteValue(RegRoot root, const std::string& path, const std::string& name)
{
    if (const Key* found = findKey(root, path))
        const_cast<Key*>(found)->eraseValue(name);
}

} // namespace vt
