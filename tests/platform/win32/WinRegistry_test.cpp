// The settings store and the file-type keys in the real registry (under Wine: its own
// registry, in the test run's private prefix).
#include "platform/win32/WinRegistry.h"

#include "settings/SettingsStore.h"
#include "settings/SettingsTransfer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vt {
namespace {

using Names = std::vector<std::string>;
constexpr auto HKCU = RegRoot::CurrentUser;
constexpr auto HKCR = RegRoot::ClassesRoot;

// A key of its own for each test, removed afterwards.
class WinRegistryTest : public ::testing::Test {
protected:
    WinRegistry reg;
    // Named after the running test, so no two tests of this fixture share a key; in
    // SubkeysListAlphabeticallyWithoutCase it is
    // Software\VeltranoTests\SubkeysListAlphabeticallyWithoutCase. GoogleTest sets the current
    // test before it builds the fixture, so the name is already there for this initializer.
    const std::string root = "Software\\VeltranoTests\\" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override
    {
        // A run cut short before TearDown leaves its key behind, and old values would upset the
        // listings. On a first run there is nothing to delete, which is no error. The key is then
        // made anew because writing a value needs an existing key.
        reg.deleteKey(HKCU, root);
        reg.createKey(HKCU, root);
    }
    void TearDown() override { reg.deleteKey(HKCU, root); }
    std::string at(const std::string& sub) const { return root + "\\" + sub; }
};

TEST_F(WinRegistryTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    reg.createKey(HKCU, at("Settings\\Position"));
    // Must open the key made above, not add a second one: the listing below expects a single name
    // in its first spelling.
    reg.createKey(HKCU, at("SETTINGS\\position"));
    reg.writeText(HKCU, at("Settings\\Position"), "Width", "800");
    reg.writeText(HKCU, at("settings\\POSITION"), "WIDTH", "640");
    EXPECT_EQ(reg.subKeys(HKCU, at("settings")), Names{"Position"});
    EXPECT_EQ(reg.valueNames(HKCU, at("Settings\\Position")), Names{"Width"});
    EXPECT_EQ(reg.readText(HKCU, at("Settings\\position"), "width"), "640");
    EXPECT_TRUE(reg.valueExists(HKCU, at("SETTINGS\\POSITION"), "wIdTh"));
}

TEST_F(WinRegistryTest, SubkeysListAlphabeticallyWithoutCase)
{
    // Mixed on purpose: "10" comes before "2" because names compare as text, not as numbers, and
    // "b" stands between "A" and "B2", which an order by character code would not give.
    for (const char* name : {"b", "Tools", "A", "paths", "B2", "10", "2"})
        reg.createKey(HKCU, at(name));
    EXPECT_EQ(reg.subKeys(HKCU, root), (Names{"10", "2", "A", "b", "B2", "paths", "Tools"}));
    // Replacing a value keeps it, also with the other type.
    reg.writeText(HKCU, root, "a", "1");
    // Same value under another case and type: the list still holds one name, spelled "a" as first
    // written, while the type becomes Dword.
    reg.writeDword(HKCU, root, "A", 2);
    EXPECT_EQ(reg.valueNames(HKCU, root), Names{"a"});
    EXPECT_EQ(reg.valueType(HKCU, root, "a"), RegType::Dword);
}

TEST_F(WinRegistryTest, ValuesListInCreationOrderAsWindowsKeepsThem)
{
    for (const char* name : {"z", "a", "M", "b"})
        reg.writeText(HKCU, root, name, "1");
    // Only the fully sorted order skips the test; any order other than that or the order of
    // creation fails it.
    const Names listed = reg.valueNames(HKCU, root);
    // Windows lists values in the order they were made; Wine's registry keeps them sorted.
    if (listed == Names{"a", "b", "M", "z"})
        GTEST_SKIP() << "Wine lists values alphabetically";
    EXPECT_EQ(listed, (Names{"z", "a", "M", "b"}));
}

TEST_F(WinRegistryTest, ReadingTheOtherTypeOrWhatIsMissingThrows)
{
    // Both values are 5, so the throws below can come only from the stored type: a text of digits
    // is not converted to a number, nor a number to text.
    reg.writeText(HKCU, root, "Text", "5");
    reg.writeDword(HKCU, root, "Number", 5);
    EXPECT_EQ(reg.readDword(HKCU, root, "Number"), 5u);
    EXPECT_THROW(reg.readText(HKCU, root, "Number"), RegistryError);
    EXPECT_THROW(reg.readDword(HKCU, root, "Text"), RegistryError);
    EXPECT_THROW(reg.readText(HKCU, root, "None"), RegistryError);
    EXPECT_THROW(reg.readText(HKCU, at("NoKey"), "Text"), RegistryError);
    EXPECT_THROW(reg.subKeys(HKCU, at("NoKey")), RegistryError);
    EXPECT_THROW(reg.writeText(HKCU, at("NoKey"), "x", "y"), RegistryError);  // writing needs the key
    EXPECT_FALSE(reg.valueExists(HKCU, at("NoKey"), "Text"));
    EXPECT_FALSE(reg.keyExists(HKCU, at("NoKey")));
    reg.deleteValue(HKCU, at("NoKey"), "Text");  // nothing to delete: no error
    reg.deleteValue(HKCU, root, "None");
    // A value of a type the program never writes is neither.
    const std::wstring key = RegistryText(root);
    const BYTE bytes[] = {1, 2, 3};
    // Written through the Windows API directly, with the key path turned into wide text first.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Binary", REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    EXPECT_THROW(reg.valueType(HKCU, root, "Binary"), RegistryError);
    EXPECT_THROW(reg.readText(HKCU, root, "Binary"), RegistryError);
    // EXPECT_THROW does not show the message, so the same read is repeated here. That it throws at
    // all is already checked above; this block checks that the message names the root and the full
    // key path.
    try {
        reg.readText(HKCU, at("NoKey"), "Text");
    } catch (const RegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("HKEY_CURRENT_USER\\" + at("NoKey")), std::string::npos) << e.what();
    }
}

TEST_F(WinRegistryTest, DeleteKeyTakesItsSubkeysAndNothingElse)
{
    reg.createKey(HKCU, at("Paths\\0"));
    reg.createKey(HKCU, at("Paths\\1\\Deep"));
    reg.writeText(HKCU, at("Paths\\0"), "S_Name", "nasm");
    reg.createKey(HKCU, at("Tools"));
    reg.deleteKey(HKCU, at("paths"));
    EXPECT_FALSE(reg.keyExists(HKCU, at("Paths")));
    EXPECT_TRUE(reg.keyExists(HKCU, at("Tools")));
    reg.deleteKey(HKCU, at("Paths"));  // gone already: no error
    // An empty path would mean the whole root, so it is refused with an error instead of being
    // treated as a key to delete.
    EXPECT_THROW(reg.deleteKey(HKCU, ""), RegistryError);
}

TEST_F(WinRegistryTest, EveryTextComesBackByteForByteAndUtf8IsRealText)
{
    std::string everyByte;
    // Starts at 1 because the zero byte has its own row, the last one, built with an explicit
    // length so that the text does not end at the zero.
    for (int b = 1; b < 256; ++b)
        everyByte += char(b);
    const std::string rows[] = {
        "",
        "Courier New",
        everyByte,                                    // bytes that are no UTF-8 among them
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Привет
        "\xF0\x9F\x98\x80 emoji",
        "\xC0\xE0 code page 1251",
        "\xED\xA0\x80 an encoded surrogate",
        std::string("a\0b", 3),
    };
    for (const std::string& text : rows) {
        // Every row overwrites the same value, so a short text after a long one also shows that
        // nothing of the old text remains.
        reg.writeText(HKCU, root, "V", text);
        EXPECT_EQ(reg.readText(HKCU, root, "V"), text) << testing::PrintToString(text);
    }
    // What another program reads: Привет as Unicode text.
    reg.writeText(HKCU, root, "Word", rows[3]);
    wchar_t buffer[32] = {};
    DWORD size = sizeof buffer;
    // Read without WinRegistry, since a wrong encoding used alike for writing and reading would
    // pass the loop above. The size is in bytes: the six letters and the closing zero need 14 of
    // the buffer's 64.
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, RegistryText(root).c_str(), L"Word", RRF_RT_REG_SZ, nullptr, buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"\u041f\u0440\u0438\u0432\u0435\u0442");
    // Names take the same form.
    reg.writeText(HKCU, root, rows[3], "named");
    EXPECT_TRUE(reg.valueExists(HKCU, root, rows[3]));
}

// The store's "xyz" rule and the export and import over the real registry.
TEST(WinRegistrySettings, StoreExportAndImportGoThroughTheRealRegistry)
{
    WinRegistry reg;
    const std::string root = SettingsStore::kRoot;
    // This is the store's own root, not a key per test: whatever settings the registry holds there
    // are deleted here and again at the end.
    reg.deleteKey(HKCU, root);
    SettingsStore store(reg);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.ReadSetting("Main", "lng"), kNotStored);
    store.WriteSetting("Main", "lng", "");
    EXPECT_EQ(store.ReadSetting("Main", "lng"), kNotStored);  // empty counts as not stored
    store.WriteSetting("Main", "Lng", "Russian");
    store.WriteSetting("Font", "WFontName", "Courier New");
    EXPECT_EQ(store.ReadSetting("MAIN", "lng"), "Russian");
    reg.createKey(HKCU, root + "\\Paths\\0");
    reg.writeText(HKCU, root + "\\Paths\\0", "S_Name", "nasm & ld");
    reg.writeDword(HKCU, root + "\\Paths", "CurrentCompiler", 0);

    test::TempFolder temp;
    const std::string file = temp / "settings.ini";
    ExportSettings(reg, file);
    // With the tree gone, what is read after the import can come only from the file. The store
    // made earlier must notice the deletion too, so it may not answer from values it has already
    // seen.
    reg.deleteKey(HKCU, root);
    EXPECT_TRUE(store.empty());
    ImportSettings(reg, file);
    EXPECT_EQ(store.ReadSetting("Main", "Lng"), "Russian");
    EXPECT_EQ(store.ReadSetting("Font", "WFontName"), "Courier New");
    EXPECT_EQ(reg.readText(HKCU, root + "\\Paths\\0", "S_Name"), "nasm & ld");
    EXPECT_FALSE(reg.valueExists(HKCU, root + "\\Paths", "CurrentCompiler"));  // first-level values stay out
    reg.deleteKey(HKCU, root);
}

TEST(WinRegistryRoots, ClassesRootIsASeparateTree)
{
    WinRegistry reg;
    // HKEY_CLASSES_ROOT shows the Software\Classes keys of the machine and the user merged, so a
    // key made there does not appear at the top of the current user's tree.
    reg.createKey(HKCR, "VeltranoTests.Root");
    EXPECT_TRUE(reg.keyExists(HKCR, "VeltranoTests.Root"));
    EXPECT_FALSE(reg.keyExists(HKCU, "VeltranoTests.Root"));
    // No fixture cleans up here. The checks above are EXPECTs, which let the test go on after a
    // failure, so this still runs.
    reg.deleteKey(HKCR, "VeltranoTests.Root");
    EXPECT_FALSE(reg.keyExists(HKCR, "VeltranoTests.Root"));
}

} // namespace
} // namespace vt
