#include "toolchain/CompilerSchemes.h"

#include "platform/MemoryRegistry.h"
#include "platform/RegText.h"
#include "settings/FailingRegistry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vt {
namespace {

constexpr const char* kPaths = "Software\\Tellurix\\Veltrano\\Paths";
constexpr RegRoot kUser = RegRoot::CurrentUser;

// A scheme whose ten fields all say where they came from; the fields that are stored only
// when set (the outline's choice) are left empty, as most schemes have them.
TSlots scheme(const std::string& tag)
{
    TSlots s;
    for (int f = 0; f < TSlots::kFieldCount; ++f)
        if (TSlots::kFields[std::size_t(f)].kept == Kept::Always)
            FieldAt(s, f) = tag + "." + TSlots::kFields[std::size_t(f)].name;
    return s;
}

SlotTable tableOf(const std::vector<std::string>& tags)
{
    SlotTable table;
    for (const std::string& tag : tags)
        table.append(scheme(tag));
    return table;
}

// Cuts S_Name at its first dot to get the tag back: "zero.S_Name" gives "zero". A tag must
// therefore contain no dot itself.
std::vector<std::string> namesOf(const SlotTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.count(); ++i)
        names.push_back(table.at(i).S_Name.substr(0, table.at(i).S_Name.find('.')));
    return names;
}

class LoadSlotsTest : public ::testing::Test {
protected:
    MemoryRegistry registry;
    // Starts with an entry that no test stores, so a load that adds to the table or leaves it
    // alone is noticed.
    SlotTable table = tableOf({"stale"});

    void store(const std::string& subkey, const TSlots& s)
    {
        const std::string path = std::string(kPaths) + "\\" + subkey;
        registry.createKey(kUser, path);
        for (int f = 0; f < TSlots::kFieldCount; ++f)
            registry.writeText(kUser, path, TSlots::kFields[std::size_t(f)].name, FieldAt(s, f));
    }
};

TEST_F(LoadSlotsTest, TwelveSchemesLoadInNumericOrderAndCurrentCompilerSelects)
{
    // The store lists "10" and "11" before "2"; the table must not.
    for (int i = 0; i < 12; ++i)
        store(std::to_string(i), scheme("s" + std::to_string(i)));
    registry.writeDword(kUser, kPaths, "CurrentCompiler", 10);

    const LoadedSlots loaded = LoadSlots(registry, table);
    EXPECT_EQ(loaded.outcome, LoadedSlots::Outcome::Loaded);
    EXPECT_EQ(loaded.current, 10);
    ASSERT_EQ(table.count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(table.at(i), scheme("s" + std::to_string(i))) << i;
    // Reading one past the last entry is allowed and gives an empty scheme.
    EXPECT_EQ(table.at(12), TSlots{});
}

TEST_F(LoadSlotsTest, NoKeyOrNoSubkeysLeaveTheTableEmpty)
{
    EXPECT_EQ(LoadSlots(registry, table).outcome, LoadedSlots::Outcome::NoPathsKey);
    // The stale entry is gone even though there was no key to read.
    EXPECT_EQ(table, SlotTable{});

    table = tableOf({"stale"});
    registry.createKey(kUser, kPaths);
    // The stored 0 would name the first scheme, but without schemes the result is -1.
    registry.writeDword(kUser, kPaths, "CurrentCompiler", 0);
    const LoadedSlots loaded = LoadSlots(registry, table);
    EXPECT_EQ(loaded.outcome, LoadedSlots::Outcome::NoSchemes);
    EXPECT_EQ(loaded.current, -1);
    EXPECT_EQ(table, SlotTable{});
}

TEST_F(LoadSlotsTest, CurrentCompilerThatCannotBeReadSelectsTheFirst)
{
    struct Case {
        const char* name;
        std::optional<std::uint32_t> number;
        std::optional<std::string> text;
        int expected;
    };
    // A missing value or one of the wrong type falls back to 0. A number is passed on unchecked:
    // 0xFFFFFFFF becomes -1 as a signed int, and 5 stays 5 with three schemes, so the caller must
    // test the range.
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, 0},
        {"stored as text", std::nullopt, std::string("2"), 0},
        {"minus one", 0xFFFFFFFFu, std::nullopt, -1},
        // Beyond the count: the caller finds no valid position and selects none.
        {"five of three", 5u, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        // Removes the previous case's CurrentCompiler, which would otherwise hide the fallback.
        // The table is left filled on purpose of the count check: it must be 3 again, not 6.
        registry.clear();
        for (int i = 0; i < 3; ++i)
            store(std::to_string(i), scheme("s" + std::to_string(i)));
        if (c.number)
            registry.writeDword(kUser, kPaths, "CurrentCompiler", *c.number);
        if (c.text)
            registry.writeText(kUser, kPaths, "CurrentCompiler", *c.text);
        const LoadedSlots loaded = LoadSlots(registry, table);
        EXPECT_EQ(loaded.current, c.expected) << c.name;
        EXPECT_EQ(table.count(), 3) << c.name;
    }
}

TEST_F(LoadSlotsTest, MissingOrNumericFieldsReadEmpty)
{
    const std::string path = std::string(kPaths) + "\\0";
    registry.createKey(kUser, path);
    registry.writeText(kUser, path, "s_name", "Nasm");  // names match without regard to case
    // A number where text is expected is not converted to "7"; the field stays empty, like the
    // ones that are missing.
    registry.writeDword(kUser, path, "P_Asm", 7);

    LoadSlots(registry, table);
    ASSERT_EQ(table.count(), 1);
    TSlots expected;
    expected.S_Name = "Nasm";
    EXPECT_EQ(table.at(0), expected);
}

TEST_F(LoadSlotsTest, AtMost101AndNamesThatAreNoNumberLast)
{
    // Subkeys 0 to 102 are two more than the table holds, so 101 and 102 are dropped and position
    // 100 is the last one filled.
    for (int i = 0; i < 103; ++i)
        store(std::to_string(i), scheme("s" + std::to_string(i)));
    LoadSlots(registry, table);
    EXPECT_EQ(table.count(), SlotTable::kCapacity);
    EXPECT_EQ(table.at(100), scheme("s100"));

    registry.clear();
    store("b", scheme("b"));
    store("1", scheme("one"));
    store("a", scheme("a"));
    store("0", scheme("zero"));
    store("-1", scheme("minus"));
    LoadSlots(registry, table);
    // "0" and "1" come first by value. "-1" does not count as a number and is sorted as text with
    // the others, where the minus sign comes before the letters.
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"zero", "one", "minus", "a", "b"}));
}

TEST(SaveSlots, ReplacesTheWholeKeyAndRoundTrips)
{
    MemoryRegistry registry;
    const std::string old = std::string(kPaths) + "\\7";
    registry.createKey(kUser, old);
    registry.writeText(kUser, old, "S_Name", "gone");
    registry.writeText(kUser, kPaths, "CurrentPath", "/home");
    registry.writeDword(kUser, kPaths, "CurrentCompiler", 1);

    const SlotTable table = tableOf({"a", "b"});
    SaveSlots(registry, table);
    EXPECT_EQ(registry.subKeys(kUser, kPaths), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(registry.valueNames(kUser, kPaths).empty());
    const std::vector<std::string> fieldOrder{"S_Name", "S_Asm",   "S_Link", "S_Debug",  "P_Asm",    "P_Link",
                                              "P_Debug", "WDir",  "F_FinAsm", "F_FinLink", "F_Listing"};
    EXPECT_EQ(registry.valueNames(kUser, std::string(kPaths) + "\\1"), fieldOrder);

    SlotTable loaded;
    LoadSlots(registry, loaded);
    EXPECT_EQ(loaded, table);

    // The last scheme deleted: Paths stays, without subkeys.
    SaveSlots(registry, SlotTable{});
    EXPECT_TRUE(registry.keyExists(kUser, kPaths));
    EXPECT_TRUE(registry.subKeys(kUser, kPaths).empty());
    EXPECT_EQ(LoadSlots(registry, loaded).outcome, LoadedSlots::Outcome::NoSchemes);
}

// The schemes as the store holds them, to the byte. The file was written before the table
// and its store were shared with the tools: settings files on disk rely on every key and
// value name in it, so what SaveSlots writes must stay the same, and the file must load
// into the same table.
SlotTable goldenSchemes()
{
    SlotTable table;
    table.append(scheme("nasm"));
    TSlots odd;  // empty fields, quotes, backslashes, a per cent sign and Cyrillic text
    odd.S_Name = "FASM \"my\" 50% \xD0\xA1\xD0\xB1\xD0\xBE\xD1\x80\xD0\xBA\xD0\xB0";
    odd.S_Asm = "/opt/fasm dir/fasm";
    odd.P_Asm = "<SN>.asm \"<SP>out dir\\<SN>\"";
    odd.F_FinLink = "<SP><SN>";
    table.append(odd);
    table.append(TSlots{});
    return table;
}

TEST(SaveSlots, WritesTheGoldenKeysAndLoadsThemBack)
{
    const std::string golden = test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/schemes.reg");
    ASSERT_FALSE(golden.empty());

    MemoryRegistry registry;
    registry.createKey(kUser, std::string(kPaths) + "\\9");
    registry.writeText(kUser, kPaths, "CurrentPath", "/home");
    SaveSlots(registry, goldenSchemes());
    EXPECT_EQ(FormatRegText(registry), golden);

    MemoryRegistry stored;
    ASSERT_EQ(ParseRegText(golden, stored), "");
    SlotTable loaded;
    EXPECT_EQ(LoadSlots(stored, loaded).outcome, LoadedSlots::Outcome::Loaded);
    EXPECT_EQ(loaded, goldenSchemes());
}

// Stores written before the listing field lack its value: they load as they did, the field
// empty, and the next save adds it.
TEST(LoadSlots, AStoreWithoutTheListingFieldLoadsUnchanged)
{
    std::string old = test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/schemes.reg");
    for (std::size_t at; (at = old.find("\"F_Listing\"")) != std::string::npos;)
        old.erase(at, old.find('\n', at) + 1 - at);
    ASSERT_EQ(old.find("F_Listing"), std::string::npos);
    MemoryRegistry stored;
    ASSERT_EQ(ParseRegText(old, stored), "");
    SlotTable loaded;
    EXPECT_EQ(LoadSlots(stored, loaded).outcome, LoadedSlots::Outcome::Loaded);
    SlotTable expected = goldenSchemes();
    TSlots first = expected.at(0);
    first.F_Listing.clear();
    expected.replace(0, first);
    EXPECT_EQ(loaded, expected);
}

// A scheme whose outline the user chose keeps the choice under S_Outline, after the other values; the
// others are stored as before (the golden file above, which has no such value, loads with
// every choice automatic).
TEST(SaveSlots, TheOutlineChoiceIsStoredOnlyWhereMade)
{
    const std::string golden =
        test::readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/schemes-outline.reg");
    ASSERT_FALSE(golden.empty());
    SlotTable table;
    for (int i = 0; i < goldenSchemes().count(); ++i) {
        TSlots s = goldenSchemes().at(i);
        if (i == 1)
            s.S_Outline = "fasm";
        table.append(s);
    }

    MemoryRegistry registry;
    SaveSlots(registry, table);
    EXPECT_EQ(FormatRegText(registry), golden);

    MemoryRegistry stored;
    ASSERT_EQ(ParseRegText(golden, stored), "");
    SlotTable loaded;
    LoadSlots(stored, loaded);
    EXPECT_EQ(loaded, table);
    EXPECT_EQ(loaded.at(1).S_Outline, "fasm");
    EXPECT_EQ(loaded.at(0).S_Outline, "");
}

TEST(SaveSlots, IsOneUpdateAndAFailedWriteOfTheStoreIsReported)
{
    MemoryRegistry memory;
    // Wraps the memory registry and records how writes are grouped into updates.
    test::FailingRegistry registry(memory);
    SaveSlots(registry, tableOf({"a", "b"}));
    EXPECT_FALSE(registry.wroteOutsideUpdate);
    // One outermost end means that deleting the old key and writing both schemes belong to the
    // same update.
    EXPECT_EQ(registry.outermostEnds, 1);

    // The error appears only when the update is closed, after the single writes went through; it
    // must still reach the caller.
    registry.failOnEndUpdate = true;
    EXPECT_THROW(SaveSlots(registry, tableOf({"a"})), RegistryError);
}

TEST(CommandRule, NeedsEntriesAndAValidSelection)
{
    struct Case {
        int entries, selected;
        bool enabled;
    };
    // Enabled means 0 <= selected < entries. With three entries 2 passes and 3 does not, and an
    // unchecked stored selection such as 5 is caught here too.
    for (const Case& c : {Case{0, -1, false}, Case{0, 0, false}, Case{3, -1, false}, Case{3, 0, true},
                          Case{3, 2, true}, Case{3, 3, false}, Case{3, 5, false}})
        EXPECT_EQ(CommandRule(c.entries, c.selected), c.enabled) << c.entries << " entries, selected " << c.selected;
}

} // namespace
} // namespace vt
