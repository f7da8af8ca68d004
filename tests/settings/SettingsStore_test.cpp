/*
 * Checks how a section and a name become a text value below the program's registry key, and which
 * stored texts count as a setting. A test writes through the store and looks at the same in-memory
 * registry from behind it, or plants a key there and reads it through the store. An absent value
 * reads as the marker text xyz instead of raising an error.
 */
#include "settings/SettingsStore.h"

#include "platform/MemoryRegistry.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr const char* kMain = "Software\\Tellurix\\Veltrano\\Settings\\Main";

class SettingsStoreTest : public ::testing::Test {
protected:
    MemoryRegistry registry;
    SettingsStore store{registry};
};

TEST_F(SettingsStoreTest, WritesBelowTheProgramsKeyAndReadsWithoutRegardToCase)
{
    store.WriteSetting("Main", "DelLog", "-1");
    EXPECT_EQ(registry.readText(RegRoot::CurrentUser, kMain, "DelLog"), "-1");
    EXPECT_EQ(store.ReadSetting("main", "dellog"), "-1");
    EXPECT_EQ(store.ReadSetting("MAIN", "DELLOG"), "-1");

    // Another spelling writes the same value, not a second one.
    store.WriteSetting("MAIN", "dELlOG", "0");
    // The listed name keeps the spelling of the first write, although the second one said dELlOG.
    EXPECT_EQ(registry.valueNames(RegRoot::CurrentUser, kMain), std::vector<std::string>{"DelLog"});
    EXPECT_EQ(store.ReadSetting("Main", "DelLog"), "0");
}

TEST_F(SettingsStoreTest, NothingStoredReadsAsXyzAndCreatesNothing)
{
    EXPECT_EQ(store.ReadSetting("Main", "lng"), "xyz");
    EXPECT_FALSE(registry.keyExists(RegRoot::CurrentUser, "Software"));

    registry.createKey(RegRoot::CurrentUser, kMain);
    EXPECT_EQ(store.ReadSetting("Main", "lng"), "xyz");
}

TEST_F(SettingsStoreTest, EmptyAndXyzTextsCountAsNotStored)
{
    store.WriteSetting("Main", "lng", "");
    EXPECT_EQ(store.ReadSetting("Main", "lng"), "xyz");
    EXPECT_FALSE(isStored(store.ReadSetting("Main", "lng")));
    store.WriteSetting("Main", "lng", "xyz");
    EXPECT_FALSE(isStored(store.ReadSetting("Main", "lng")));
    store.WriteSetting("Main", "lng", " ");
    EXPECT_EQ(store.ReadSetting("Main", "lng"), " ");
    // The marker is compared with regard to case, so XYZ is a stored text like others, as is the
    // single blank above.
    store.WriteSetting("Main", "lng", "XYZ");
    EXPECT_TRUE(isStored(store.ReadSetting("Main", "lng")));
}

TEST_F(SettingsStoreTest, ValueStoredAsNumberFailsToRead)
{
    registry.createKey(RegRoot::CurrentUser, kMain);
    registry.writeDword(RegRoot::CurrentUser, kMain, "TabStops", 3);
    // A number is neither turned into text nor taken for absent, so a caller has to expect the
    // error.
    EXPECT_THROW(store.ReadSetting("Main", "TabStops"), RegistryError);
    // Writing replaces it with text.
    store.WriteSetting("Main", "TabStops", "4");
    EXPECT_EQ(store.ReadSetting("Main", "TabStops"), "4");
}

TEST(SettingsStoreKeyPath, JoinsBelowTheRoot)
{
    // An empty section gives the root itself, without a backslash at its end.
    EXPECT_EQ(SettingsStore::keyPath(""), "Software\\Tellurix\\Veltrano");
    EXPECT_EQ(SettingsStore::keyPath("Paths"), "Software\\Tellurix\\Veltrano\\Paths");
}

} // namespace
} // namespace vt
