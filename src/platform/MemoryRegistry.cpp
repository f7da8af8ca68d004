#include "platform/MemoryRegistry.h"

#include "platform/AsciiCase.h"

#include <algorithm>

namespace vt {

namespace {

std::string fullName(RegRoot root, const std::string& path)
{
    return path.empty() ? MemoryRegistry::rootName(root) : MemoryRegistry::rootName(root) + "\\" + path;
}

} // namespace

MemoryRegistry::Key* MemoryRegistry::Key::find(const std::string& child) const
{
    for (const auto& k : subkeys)
        if (iequals(k->name, child))
            return k.get();
    return nullptr;
}

MemoryRegistry::Key* MemoryRegistry::Key::findOrCreate(const std::string& child)
{
    if (Key* k = find(child))
        return k;
    auto key = std::make_unique<Key>();
    key->name = child;
    auto at = std::lower_bound(subkeys.begin(), subkeys.end(), child,
                               [](const std::unique_ptr<Key>& k, const std::string& n) { return iless(k->name, n); });
    return subkeys.insert(at, std::move(key))->get();
}

MemoryRegistry::Value* MemoryRegistry::Key::findValue(const std::string& valueName)
{
    for (auto& v : values)
        if (iequals(v.name, valueName))
            return &v;
    return nullptr;
}

const MemoryRegistry::Value* MemoryRegistry::Key::findValue(const std::string& valueName) const
{
    return const_cast<Key*>(this)->findValue(valueName);
}

std::unique_ptr<MemoryRegistry::Key> MemoryRegistry::Key::clone() const
{
    auto copy = std::make_unique<Key>();
    copy->name = name;
    copy->values = values;
    for (const auto& k : subkeys)
        copy->subkeys.push_back(k->clone());
    return copy;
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

std::vector<std::string> MemoryRegistry::splitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(std::move(part));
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
    currentUser_.values.clear();
    currentUser_.subkeys.clear();
    classesRoot_.values.clear();
    classesRoot_.subkeys.clear();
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

void MemoryRegistry::createKey(RegRoot root, const std::string& path)
{
    Key* key = &rootKey(root);
    for (const auto& part : splitPath(path))
        key = key->findOrCreate(part);
}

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
    auto& list = parent->subkeys;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Key>& k) { return iequals(k->name, last); }),
               list.end());
}

std::vector<std::string> MemoryRegistry::subKeys(RegRoot root, const std::string& path) const
{
    std::vector<std::string> names;
    for (const auto& k : existingKey(root, path).subkeys)
        names.push_back(k->name);
    return names;
}

std::vector<std::string> MemoryRegistry::valueNames(RegRoot root, const std::string& path) const
{
    std::vector<std::string> names;
    for (const auto& v : existingKey(root, path).values)
        names.push_back(v.name);
    return names;
}

bool MemoryRegistry::valueExists(RegRoot root, const std::string& path, const std::string& name) const
{
    const Key* key = findKey(root, path);
    return key && key->findValue(name);
}

RegType MemoryRegistry::valueType(RegRoot root, const std::string& path, const std::string& name) const
{
    return std::holds_alternative<std::string>(existingValue(root, path, name).data) ? RegType::Text
                                                                                     : RegType::Dword;
}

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

void MemoryRegistry::writeText(RegRoot root, const std::string& path, const std::string& name,
                               const std::string& value)
{
    Key& key = existingKey(root, path);
    if (Value* v = key.findValue(name))
        v->data = value;
    else
        key.values.push_back({name, value});
}

void MemoryRegistry::writeDword(RegRoot root, const std::string& path, const std::string& name,
                                std::uint32_t value)
{
    Key& key = existingKey(root, path);
    if (Value* v = key.findValue(name))
        v->data = value;
    else
        key.values.push_back({name, value});
}

void MemoryRegistry::deleteValue(RegRoot root, const std::string& path, const std::string& name)
{
    const Key* found = findKey(root, path);
    if (!found)
        return;
    auto& values = const_cast<Key*>(found)->values;
    values.erase(std::remove_if(values.begin(), values.end(), [&](const Value& v) { return iequals(v.name, name); }),
                 values.end());
}

} // namespace vt
