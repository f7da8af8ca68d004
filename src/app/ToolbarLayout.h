#pragma once
// The layout record of the toolbars and dockable panels, kept under the key Toolbars with
// one subkey per bar named after it (MainMenu, MainToolbar, TBObjectTree, TBlbLog).

#include "platform/Registry.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

enum class DockSide { Top, Bottom, Left, Right };

struct BarLayout {
    std::string name;
    bool visible = true;
    DockSide dockedTo = DockSide::Top;
    bool floating = false;
    int floatLeft = 0;
    int floatTop = 0;
    int dockRow = 0;  // order of the bar among the bars of its side
    bool operator==(const BarLayout&) const = default;
};

// Replaces the record of each bar given (other bars' records stay).
void StoreToolbarLayout(Registry& registry, const std::vector<BarLayout>& bars);

// The stored record of one bar, or nothing when none is stored. Values that are missing or
// do not convert keep the defaults of BarLayout, so a damaged record never stops start-up.
std::optional<BarLayout> LoadBarLayout(const Registry& registry, const std::string& name);

} // namespace vt
