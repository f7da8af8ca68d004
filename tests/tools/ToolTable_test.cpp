/*
 * Checks how the tool table is stored in the registry, edited and turned into menu entries. The
 * load tests plant keys by hand in a MemoryRegistry and compare what LoadTools makes of them; the
 * save tests run SaveTools and look at the keys, or load them into a second table and compare the
 * two. A golden file pins the stored form in both directions. The last two tests need no registry
 * and work on the table alone.
 */
#include "platform/MemoryRegistry.h"
#include "platform/RegText.h"
#include "settings/FailingRegistry.h"
#include "support/TempFolder.h"
#include "tools/ToolTable.h"
#include "ui/RecordList.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr RegRoot kUser = RegRoot::CurrentUser;
const std::string kTools = "Software\\Tellurix\\Veltrano\\Tools";

// The name goes into all three fields, so tool("a") is {"a", "/usr/bin/a", "-x a"} and a
// comparison also notices fields that were mixed up.
TTools tool(const std::string& name) { return {name, "/usr/bin/" + name, "-x " + name}; }

ToolTable tableOf(std::initializer_list<const char*> names)
{
    ToolTable table;
    for (const char* n : names)
        table.append(tool(n));
    return table;
}

// Writes the values tool(name) would hold, without going through SaveTools, so that the load tests
// do not depend on the saving code. Keep the two in step: the tests compare loaded records with
// tool().
void storeTool(MemoryRegistry& registry, const std::string& key, const std::string& name)
{
    const std::string path = kTools + "\\" + key;
    registry.createKey(kUser, path);
    registry.writeText(kUser, path, "T_Name", name);
    registry.writeText(kUser, path, "T_Path", "/usr/bin/" + name);
    registry.writeText(kUser, path, "T_Param", "-x " + name);
}

TEST(LoadTools, ReadsSubkeysInNumericOrderAndClosesGaps)
{
    MemoryRegistry registry;
    storeTool(registry, "10", "ten");
    // As text "10" would sort before "2". By number the keys 0, 2 and 10 land at positions 0, 1
    // and 2, and the key that is no number follows them.
    storeTool(registry, "2", "two");
    storeTool(registry, "0", "zero");
    storeTool(registry, "notanumber", "odd");
    // Loading replaces what the table held, so this entry must be gone afterwards.
    ToolTable table = tableOf({"stale"});
    LoadTools(registry, table);
    EXPECT_EQ(table.names(), (std::vector<std::string>{"zero", "two", "ten", "odd"}));
    EXPECT_EQ(table.at(1), tool("two"));
    // Four tools were loaded, so position 4 is past the end and reads as an empty record.
    EXPECT_EQ(table.at(4), TTools{});
}

TEST(LoadTools, MissingOrEmptyKeyLeavesTheTableEmpty)
{
    MemoryRegistry registry;
    ToolTable table = tableOf({"a", "b"});
    LoadTools(registry, table);
    EXPECT_EQ(table, ToolTable{});
    registry.createKey(kUser, kTools);
    table = tableOf({"a"});
    LoadTools(registry, table);
    EXPECT_EQ(table, ToolTable{});
}

TEST(LoadTools, MissingAndNonTextValuesReadAsEmpty)
{
    MemoryRegistry registry;
    registry.createKey(kUser, kTools + "\\0");
    // T_Name exists but is a number, and T_Param is missing: both read as empty, and the tool
    // still counts.
    registry.writeDword(kUser, kTools + "\\0", "T_Name", 7);
    registry.writeText(kUser, kTools + "\\0", "t_path", "/bin/true");  // names match in any case
    ToolTable table;
    LoadTools(registry, table);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.at(0), (TTools{"", "/bin/true", ""}));
}

TEST(LoadTools, TakesTheFirst256Subkeys)
{
    MemoryRegistry registry;
    for (int i = 0; i < 300; ++i)
        storeTool(registry, std::to_string(i), "t" + std::to_string(i));
    ToolTable table;
    LoadTools(registry, table);
    EXPECT_EQ(table.count(), 256);
    // In text order position 255 would hold t59, so this also proves that the keys are sorted by
    // number before the cut.
    EXPECT_EQ(table.at(255).T_Name, "t255");
}

TEST(SaveTools, ReplacesTheKeyAndRenumbersAfterADelete)
{
    MemoryRegistry registry;
    storeTool(registry, "7", "old");
    ToolTable table = tableOf({"a", "b", "c"});
    // Leaves a and c, which must be stored as 0 and 1: the key is the position in the table.
    table.remove(1);
    SaveTools(registry, table);
    EXPECT_EQ(registry.subKeys(kUser, kTools), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(registry.valueNames(kUser, kTools + "\\1"), (std::vector<std::string>{"T_Name", "T_Path", "T_Param"}));
    ToolTable loaded;
    LoadTools(registry, loaded);
    EXPECT_EQ(loaded, table);

    // Saving an empty table removes the subkeys but keeps the Tools key itself.
    SaveTools(registry, ToolTable{});
    EXPECT_TRUE(registry.keyExists(kUser, kTools));
    EXPECT_TRUE(registry.subKeys(kUser, kTools).empty());
}

TEST(SaveTools, KeepsLongAndOddTextsWhole)
{
    MemoryRegistry registry;
    ToolTable table;
    table.append({std::string(1000, 'T'), "/opt/my tools/run \"x\"", "<SN> $(rm -rf ~) 'a b'"});
    SaveTools(registry, table);
    ToolTable loaded;
    LoadTools(registry, loaded);
    EXPECT_EQ(loaded, table);
}

// The tools as the store holds them, to the byte. The file was written before the table and
// its store were shared with the compiler schemes: settings files on disk rely on every key
// and value name in it, so what SaveTools writes must stay the same, and the file must load
// into the same table.
ToolTable goldenTools()
{
    ToolTable table = tableOf({"hexdump"});
    table.append({"", "/opt/my tools/run \"x\"", "<SN> $(rm -rf ~) 'a b' C:\\dos"});
    table.append({"\xD0\x9E\xD1\x82\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xBA\xD0\xB0 100%", "", ""});
    return table;
}

TEST(SaveTools, WritesTheGoldenKeysAndLoadsThemBack)
{
    const std::string golden = test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/tools/fixtures/tools.reg");
    ASSERT_FALSE(golden.empty());

    MemoryRegistry registry;
    // The golden text covers the whole registry, so a key left over from before the save would
    // show up as a difference.
    storeTool(registry, "12", "gone");
    SaveTools(registry, goldenTools());
    EXPECT_EQ(FormatRegText(registry), golden);

    MemoryRegistry stored;
    ASSERT_EQ(ParseRegText(golden, stored), "");
    ToolTable loaded;
    LoadTools(stored, loaded);
    EXPECT_EQ(loaded, goldenTools());
}

TEST(SaveTools, AFailedWriteOfTheStoreIsReported)
{
    MemoryRegistry memory;
    test::FailingRegistry registry(memory);
    // The error comes when the update is ended, so SaveTools must let it through to its caller.
    registry.failOnEndUpdate = true;
    EXPECT_THROW(SaveTools(registry, tableOf({"a"})), RegistryError);
}

TEST(ToolTable, ApplyEditAppendsOrReplacesTheOpenedTool)
{
    ToolTable table = tableOf({"a", "b"});
    EXPECT_TRUE(ApplyEdit(table, EditMode::Replace, 1, tool("B")));
    // Append does not use the position: 0 is passed, yet the tool lands at the end.
    EXPECT_TRUE(ApplyEdit(table, EditMode::Append, 0, TTools{}));  // an empty title is accepted
    EXPECT_FALSE(ApplyEdit(table, EditMode::Replace, 5, tool("x")));
    EXPECT_EQ(table.names(), (std::vector<std::string>{"a", "B", ""}));
}

TEST(ToolMenuEntries, OnePerToolHiddenWithoutTitleLongTitlesCut)
{
    ToolTable table = tableOf({"Hex view", "", "last"});
    std::string longTitle(99, 'x');
    longTitle += "\xD0\x96\xD0\x96";  // a cut must not split the two-byte letter at bytes 99 and 100
    table.append({longTitle, "/bin/true", ""});
    const std::vector<ToolMenuEntry> entries = ToolMenuEntries(table);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (ToolMenuEntry{"Hex view", 0, true}));
    // The untitled tool is hidden but still takes position 1, so the entry after it keeps its
    // table position 2.
    EXPECT_EQ(entries[1], (ToolMenuEntry{"", 1, false}));
    EXPECT_EQ(entries[2], (ToolMenuEntry{"last", 2, true}));
    // The title has 99 + 2 + 2 = 103 bytes; the letter that would be split is dropped whole, which
    // leaves 99 bytes and the dots.
    EXPECT_EQ(entries[3].caption, std::string(99, 'x') + "...");
    EXPECT_EQ(entries[3].position, 3);
    EXPECT_TRUE(ToolMenuEntries(ToolTable{}).empty());
}

} // namespace
} // namespace vt
