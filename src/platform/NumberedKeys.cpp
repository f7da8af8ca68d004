/*
 * Reads lists and text values from a registry, tolerating missing ones. NumberedSubKeys fetches
 * the names and sorts them by what decimalName makes of each.
 */
#include "platform/NumberedKeys.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vt {

namespace {

std::optional<unsigned long> decimalName(const std::string& name)
{
    unsigned long value = 0;
    const char* end = name.data() + name.size();
    // Parsing stops at the first character that is no digit, so ptr must reach the end: "12a" is
    // no number, nor is one too large for unsigned long.
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::vector<std::string> NumberedSubKeys(const Registry& registry, RegRoot root, const std::string& path)
{
    if (!registry.keyExists(root, path))
        return {};
    std::vector<std::string> keys = registry.subKeys(root, path);
    // A stable sort keeps the store's order among names without a number and among equal ones such
    // as "1" and "01".
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        const auto na = decimalName(a);
        const auto nb = decimalName(b);
        if (na && nb)
            return *na < *nb;
        return na.has_value() && !nb.has_value();
    });
    return keys;
}

std::string TextOrEmpty(const Registry& registry, RegRoot root, const std::string& path, const std::string& name)
{
    if (registry.valueExists(root, path, name) && registry.valueType(root, path, name) == RegType::Text)
        return registry.readText(root, path, name);
    return {};
}

} // namespace vt
