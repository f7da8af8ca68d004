#include "platform/win32/WinRegistry.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#include <memory>

namespace vt {

std::wstring RegistryText(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = p[i];
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
        valid = valid
            && !((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF
                 || (cp >= 0xD800 && cp <= 0xDFFF));
        if (!valid) {
            out += wchar_t(0xDC00 + c);  // c >= 0x80 here: ASCII is always valid
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += wchar_t(0xD800 + (cp >> 10));
            out += wchar_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += wchar_t(cp);
        }
        i += len;
    }
    return out;
}

std::string RegistryBytes(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC80 && cp <= 0xDCFF) {
            out += char(cp - 0xDC00);  // a byte that was no UTF-8
            continue;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate written by someone else
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

HKEY rootKey(RegRoot root) { return root == RegRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT; }

std::string rootName(RegRoot root) { return root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_CLASSES_ROOT"; }

std::string fullName(RegRoot root, const std::string& path) { return path.empty() ? rootName(root) : rootName(root) + "\\" + path; }

[[noreturn]] void fail(const std::string& what, LSTATUS status)
{
    throw RegistryError(what + ": " + win32::ErrorText(static_cast<unsigned long>(status)) + ".");
}

struct KeyCloser {
    void operator()(HKEY key) const { ::RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// The key opened with the rights asked for; nothing when it is missing, a throw for any other
// failure.
Key openKey(RegRoot root, const std::string& path, REGSAM rights, bool missingThrows = true)
{
    HKEY key = nullptr;
    const LSTATUS status = ::RegOpenKeyExW(rootKey(root), RegistryText(path).c_str(), 0, rights, &key);
    if (status == ERROR_SUCCESS)
        return Key(key);
    if (status == ERROR_FILE_NOT_FOUND && !missingThrows)
        return Key();
    fail("The registry key " + fullName(root, path) + " cannot be opened", status);
}

// The value's type and size in bytes; false when it is missing.
bool queryValue(HKEY key, const std::wstring& name, DWORD& type, DWORD& size, const std::string& where)
{
    const LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return false;
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
        fail("The registry value " + where + " cannot be read", status);
    return true;
}

std::string valueWhere(RegRoot root, const std::string& path, const std::string& name)
{
    return fullName(root, path) + "\\" + name;
}

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

} // namespace

bool WinRegistry::keyExists(RegRoot root, const std::string& path) const
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(rootKey(root), RegistryText(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

void WinRegistry::createKey(RegRoot root, const std::string& path)
{
    HKEY key = nullptr;
    const LSTATUS status = ::RegCreateKeyExW(rootKey(root), RegistryText(path).c_str(), 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        fail("The registry key " + fullName(root, path) + " cannot be created", status);
    ::RegCloseKey(key);
}

void WinRegistry::deleteKey(RegRoot root, const std::string& path)
{
    if (path.empty())
        throw RegistryError("The registry root " + rootName(root) + " cannot be deleted.");
    const LSTATUS status = ::RegDeleteTreeW(rootKey(root), RegistryText(path).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        fail("The registry key " + fullName(root, path) + " cannot be deleted", status);
}

std::vector<std::string> WinRegistry::subKeys(RegRoot root, const std::string& path) const
{
    const Key key = openKey(root, path, KEY_READ);
    std::vector<std::string> names;
    // Key names have at most 255 characters.
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        const LSTATUS status = ::RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            fail("The subkeys of " + fullName(root, path) + " cannot be listed", status);
        names.push_back(RegistryBytes(std::wstring_view(name, length)));
    }
    return names;
}

std::vector<std::string> WinRegistry::valueNames(RegRoot root, const std::string& path) const
{
    const Key key = openKey(root, path, KEY_READ);
    DWORD longest = 0;
    if (const LSTATUS status = ::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, &longest, nullptr, nullptr, nullptr);
        status != ERROR_SUCCESS)
        fail("The values of " + fullName(root, path) + " cannot be listed", status);
    std::vector<std::string> names;
    std::wstring name(longest + 1, L'\0');
    for (DWORD i = 0;; ++i) {
        DWORD length = DWORD(name.size());
        const LSTATUS status =
            ::RegEnumValueW(key.get(), i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            fail("The values of " + fullName(root, path) + " cannot be listed", status);
        names.push_back(RegistryBytes(std::wstring_view(name.data(), length)));
    }
    return names;
}

bool WinRegistry::valueExists(RegRoot root, const std::string& path, const std::string& name) const
{
    const Key key = openKey(root, path, KEY_QUERY_VALUE, false);
    DWORD type = 0, size = 0;
    return key && queryValue(key.get(), RegistryText(name), type, size, valueWhere(root, path, name));
}

RegType WinRegistry::valueType(RegRoot root, const std::string& path, const std::string& name) const
{
    const Key key = openKey(root, path, KEY_QUERY_VALUE);
    DWORD type = 0, size = 0;
    if (!queryValue(key.get(), RegistryText(name), type, size, valueWhere(root, path, name)))
        throw RegistryError("The registry value " + valueWhere(root, path, name) + " does not exist.");
    if (isText(type))
        return RegType::Text;
    if (type == REG_DWORD)
        return RegType::Dword;
    throw RegistryError("The registry value " + valueWhere(root, path, name) + " is neither a text nor a number.");
}

std::string WinRegistry::readText(RegRoot root, const std::string& path, const std::string& name) const
{
    const Key key = openKey(root, path, KEY_QUERY_VALUE);
    const std::wstring wide = RegistryText(name);
    const std::string where = valueWhere(root, path, name);
    for (;;) {
        DWORD type = 0, size = 0;
        if (!queryValue(key.get(), wide, type, size, where))
            throw RegistryError("The registry value " + where + " does not exist.");
        if (!isText(type))
            throw RegistryError("The registry value " + where + " is not a text.");
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = size;
        const LSTATUS status =
            ::RegQueryValueExW(key.get(), wide.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
        if (status == ERROR_MORE_DATA)
            continue;  // it grew meanwhile
        if (status != ERROR_SUCCESS)
            fail("The registry value " + where + " cannot be read", status);
        text.resize(got / sizeof(wchar_t));
        // The stored terminating zero is no part of the text; zeros before it are.
        if (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return RegistryBytes(text);
    }
}

std::uint32_t WinRegistry::readDword(RegRoot root, const std::string& path, const std::string& name) const
{
    const Key key = openKey(root, path, KEY_QUERY_VALUE);
    const std::string where = valueWhere(root, path, name);
    DWORD type = 0, value = 0, size = sizeof value;
    const LSTATUS status = ::RegQueryValueExW(key.get(), RegistryText(name).c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(&value), &size);
    if (status == ERROR_FILE_NOT_FOUND)
        throw RegistryError("The registry value " + where + " does not exist.");
    if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && type != REG_DWORD))
        throw RegistryError("The registry value " + where + " is not a number.");
    if (status != ERROR_SUCCESS)
        fail("The registry value " + where + " cannot be read", status);
    return value;
}

void WinRegistry::writeText(RegRoot root, const std::string& path, const std::string& name, const std::string& value)
{
    const Key key = openKey(root, path, KEY_SET_VALUE);
    const std::wstring text = RegistryText(value);
    const LSTATUS status = ::RegSetValueExW(key.get(), RegistryText(name).c_str(), 0, REG_SZ,
                                            reinterpret_cast<const BYTE*>(text.c_str()),
                                            DWORD((text.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS)
        fail("The registry value " + valueWhere(root, path, name) + " cannot be written", status);
}

void WinRegistry::writeDword(RegRoot root, const std::string& path, const std::string& name, std::uint32_t value)
{
    const Key key = openKey(root, path, KEY_SET_VALUE);
    const DWORD number = value;
    const LSTATUS status = ::RegSetValueExW(key.get(), RegistryText(name).c_str(), 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&number), sizeof number);
    if (status != ERROR_SUCCESS)
        fail("The registry value " + valueWhere(root, path, name) + " cannot be written", status);
}

void WinRegistry::deleteValue(RegRoot root, const std::string& path, const std::string& name)
{
    const Key key = openKey(root, path, KEY_SET_VALUE, false);
    if (!key)
        return;
    const LSTATUS status = ::RegDeleteValueW(key.get(), RegistryText(name).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        fail("The registry value " + valueWhere(root, path, name) + " cannot be deleted", status);
}

} // namespace vt
