/*
 * Tests that toolbar positions survive a round trip through an in-memory registry, that storing
 * replaces the old record, and that damaged values fall back to defaults one by one.
 */
#include "app/ToolbarLayout.h"

#include "platform/MemoryRegistry.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

const std::string kKey = "Software\\Tellurix\\Veltrano\\Toolbars\\TBlbLog";

TEST(ToolbarLayout, StoredBarsComeBackAsStored)
{
    MemoryRegistry registry;
    const BarLayout tree{"TBObjectTree", false, DockSide::Right, true, 120, -40, 0};
    const BarLayout log{"TBlbLog", true, DockSide::Bottom, false, 0, 0, 0};
    StoreToolbarLayout(registry, {tree, log});

    EXPECT_EQ(LoadBarLayout(registry, "TBObjectTree"), tree);
    auto anyCase = LoadBarLayout(registry, "tblblog");
    ASSERT_TRUE(anyCase.has_value());
    // The lookup ignores case, but the spelling of the name that comes back is not tested here, so
    // it is replaced before the rest is compared.
    anyCase->name = log.name;
    EXPECT_EQ(anyCase, log);
    EXPECT_FALSE(LoadBarLayout(registry, "MainToolbar").has_value());
    // The record is text throughout, so it travels through the settings export.
    EXPECT_EQ(registry.readText(RegRoot::CurrentUser, kKey, "Rev"), "2000");
    EXPECT_EQ(registry.readText(RegRoot::CurrentUser, kKey, "Visible"), "1");
}

TEST(ToolbarLayout, StoringReplacesTheOldRecord)
{
    MemoryRegistry registry;
    registry.createKey(RegRoot::CurrentUser, kKey);
    registry.writeText(RegRoot::CurrentUser, kKey, "Stale", "x");
    StoreToolbarLayout(registry, {{"TBlbLog", true, DockSide::Bottom, false, 0, 0, 0}});
    // Storing must clear the key first; writing over the old values would leave "Stale" behind.
    EXPECT_FALSE(registry.valueExists(RegRoot::CurrentUser, kKey, "Stale"));
}

TEST(ToolbarLayout, DamagedValuesKeepDefaults)
{
    MemoryRegistry registry;
    registry.createKey(RegRoot::CurrentUser, kKey);
    // The one good value in the record: it must still be read although those beside it are
    // damaged.
    registry.writeText(RegRoot::CurrentUser, kKey, "Visible", "0");
    // Not read as 12: a number with trailing characters counts as damaged as a whole.
    registry.writeText(RegRoot::CurrentUser, kKey, "FloatLeft", "12abc");
    // A number of the wrong registry type is ignored, since the record is text.
    registry.writeDword(RegRoot::CurrentUser, kKey, "FloatTop", 7);
    registry.writeText(RegRoot::CurrentUser, kKey, "LastDock", "nowhere");

    const auto bar = LoadBarLayout(registry, "TBlbLog");
    ASSERT_TRUE(bar.has_value());
    EXPECT_FALSE(bar->visible);
    EXPECT_EQ(bar->floatLeft, 0);
    EXPECT_EQ(bar->floatTop, 0);
    EXPECT_EQ(bar->dockedTo, DockSide::Top);
    EXPECT_FALSE(bar->floating);
}

} // namespace
