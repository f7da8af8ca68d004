/*
 * Keeps each bar's layout as text values in its own registry key under the current user. Storing
 * rewrites the key of each given bar within one update; loading starts from the defaults and
 * replaces only what can be read. The side and the floating state are separate values, so a
 * floating bar still remembers its side.
 */
#include "app/ToolbarLayout.h"

#include "platform/AsciiCase.h"
#include "settings/SettingsStore.h"

#include <charconv>

namespace vt {

namespace {

// Indexed by DockSide, so both orders must match: DockSide::Left is 2 and gives "Left".
constexpr const char* kSides[] = {"Top", "Bottom", "Left", "Right"};

std::string barKey(const std::string& name) { return SettingsStore::keyPath("Toolbars\\" + name); }

// A value of another type counts as missing.
std::optional<std::string> readText(const Registry& registry, const std::string& key, const std::string& name)
{
    if (!registry.valueExists(RegRoot::CurrentUser, key, name)
        || registry.valueType(RegRoot::CurrentUser, key, name) != RegType::Text)
        return std::nullopt;
    return registry.readText(RegRoot::CurrentUser, key, name);
}

void readInt(const Registry& registry, const std::string& key, const std::string& name, int& out)
{
    // The whole text must be a number in int's range: "12" is taken, while "12px" or an empty text
    // leaves the default.
    if (auto text = readText(registry, key, name)) {
        int v = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
        if (ec == std::errc() && end == text->data() + text->size())
            out = v;
    }
}

} // namespace

void StoreToolbarLayout(Registry& registry, const std::vector<BarLayout>& bars)
{
    RegistryUpdate update(registry);
    for (const auto& bar : bars) {
        const std::string key = barKey(bar.name);
        // Deleting first also removes values that are no longer written.
        registry.deleteKey(RegRoot::CurrentUser, key);
        registry.createKey(RegRoot::CurrentUser, key);
        auto put = [&](const char* name, const std::string& value) {
            registry.writeText(RegRoot::CurrentUser, key, name, value);
        };
        put("Rev", "2000");
        put("Visible", bar.visible ? "1" : "0");
        // A bar floating with side Left stores an empty DockedTo and "Left" as LastDock.
        put("DockedTo", bar.floating ? "" : kSides[static_cast<int>(bar.dockedTo)]);
        put("LastDock", kSides[static_cast<int>(bar.dockedTo)]);
        put("DockRow", std::to_string(bar.dockRow));
        put("FloatLeft", std::to_string(bar.floatLeft));
        put("FloatTop", std::to_string(bar.floatTop));
    }
    update.commit();
}

std::optional<BarLayout> LoadBarLayout(const Registry& registry, const std::string& name)
{
    const std::string key = barKey(name);
    if (!registry.keyExists(RegRoot::CurrentUser, key))
        return std::nullopt;
    BarLayout bar;
    bar.name = name;
    if (auto visible = readText(registry, key, "Visible"))
        bar.visible = *visible != "0";
    // An unknown side name matches nothing and keeps Top.
    if (auto side = readText(registry, key, "LastDock"))
        for (int i = 0; i < 4; ++i)
            if (iequals(*side, kSides[i]))
                bar.dockedTo = static_cast<DockSide>(i);
    if (auto docked = readText(registry, key, "DockedTo"))
        bar.floating = docked->empty();
    readInt(registry, key, "DockRow", bar.dockRow);
    readInt(registry, key, "FloatLeft", bar.floatLeft);
    readInt(registry, key, "FloatTop", bar.floatTop);
    return bar;
}

} // namespace vt
