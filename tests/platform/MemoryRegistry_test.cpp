/*
 * Checks the in-memory registry through its public calls alone: each test builds its own
 * MemoryRegistry, fills it and reads back what names, order, types and deletions have become.
 * Writes need an existing key, so the tests create keys first and then put values in them. Lookups
 * mostly use another spelling than the creation did, which shows that letter case picks no
 * different key or value. Misuse, such as reading a missing key or the wrong type, is expected to
 * end in RegistryError.
 */
#include "platform/MemoryRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vt {
namespace {

using Names = std::vector<std::string>;
constexpr auto HKCU = RegRoot::CurrentUser;

TEST(MemoryRegistryTest, KeyAndValueNamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    MemoryRegistry reg;
    reg.createKey(HKCU, "Software\\Tellurix\\Veltrano\\Settings\\Position");
    reg.createKey(HKCU, "SOFTWARE\\tellurix\\VELTRANO\\settings\\position");
    reg.writeText(HKCU, "Software\\Tellurix\\Veltrano\\Settings\\Position", "Width", "800");
    reg.writeText(HKCU, "software\\TELLURIX\\veltrano\\SETTINGS\\POSITION", "WIDTH", "640");

    // One name comes back although the key was created twice: the second createKey found the first
    // key by its folded path and left its spelling alone. The same holds for the value, where
    // "WIDTH" replaces the data of "Width" but not its name.
    EXPECT_EQ(reg.subKeys(HKCU, "software\\tellurix\\veltrano\\settings"), Names{"Position"});
    EXPECT_EQ(reg.valueNames(HKCU, "Software\\Tellurix\\Veltrano\\Settings\\Position"), Names{"Width"});
    EXPECT_EQ(reg.readText(HKCU, "Software\\Tellurix\\Veltrano\\Settings\\position", "width"), "640");
    EXPECT_TRUE(reg.valueExists(HKCU, "SOFTWARE\\TELLURIX\\VELTRANO\\SETTINGS\\POSITION", "wIdTh"));
    // Only the Latin letters fold: these two bytes of code page 1251 are different names.
    reg.writeText(HKCU, "Software", "\xC0", "upper");
    EXPECT_FALSE(reg.valueExists(HKCU, "Software", "\xE0"));
}

TEST(MemoryRegistryTest, SubkeysListAlphabeticallyAndValuesInCreationOrder)
{
    MemoryRegistry reg;
    for (const char* name : {"b", "Tools", "A", "paths", "B2", "10", "2"})
        reg.createKey(HKCU, std::string("Root\\") + name);
    // The order is that of text with case folded, not of numbers or bytes: "10" precedes "2"
    // because '1' sorts before '2', and "b" precedes "B2" as its prefix. A plain byte comparison
    // would put "B2" and "Tools" before "b".
    EXPECT_EQ(reg.subKeys(HKCU, "Root"), (Names{"10", "2", "A", "b", "B2", "paths", "Tools"}));

    reg.writeText(HKCU, "Root", "z", "1");
    reg.writeDword(HKCU, "Root", "a", 2);
    reg.writeText(HKCU, "Root", "M", "3");
    reg.writeText(HKCU, "Root", "A", "replaced");  // replacing keeps the place, even with the other type
    EXPECT_EQ(reg.valueNames(HKCU, "Root"), (Names{"z", "a", "M"}));
    EXPECT_EQ(reg.readText(HKCU, "Root", "a"), "replaced");
}

// Past a few values a key keeps an index of them; the rules stay the same on both sides of it.
TEST(MemoryRegistryTest, AKeyWithManyValuesKeepsOrderCaseAndDeletions)
{
    MemoryRegistry reg;
    reg.createKey(HKCU, "Root");
    Names expected;
    for (int i = 0; i < 40; ++i) {
        reg.writeText(HKCU, "Root", "Value" + std::to_string(i), std::to_string(i));
        expected.push_back("Value" + std::to_string(i));
    }
    // Replaces the data of Value3 in its old place, so the expected list is left unchanged here.
    reg.writeText(HKCU, "Root", "VALUE3", "three");
    EXPECT_EQ(reg.readText(HKCU, "Root", "value3"), "three");
    // Takes the first, a middle and the last value, since each shifts the remaining positions
    // differently. Value21, for example, moves from position 21 to 19 once Value0 and Value20 are
    // gone, and the reads below must still find the right data.
    for (const int gone : {0, 20, 39}) {
        reg.deleteValue(HKCU, "Root", "value" + std::to_string(gone));
        expected.erase(std::find(expected.begin(), expected.end(), "Value" + std::to_string(gone)));
    }
    EXPECT_EQ(reg.valueNames(HKCU, "Root"), expected);
    EXPECT_FALSE(reg.valueExists(HKCU, "Root", "Value20"));
    EXPECT_EQ(reg.readText(HKCU, "Root", "VALUE21"), "21");
    // A deleted name leaves no trace: written again, it goes to the end of the order and takes the
    // new spelling, "value20" instead of "Value20".
    reg.writeText(HKCU, "Root", "value20", "back");
    expected.push_back("value20");
    EXPECT_EQ(reg.valueNames(HKCU, "Root"), expected);
    EXPECT_EQ(reg.readText(HKCU, "Root", "Value38"), "38");
}

TEST(MemoryRegistryTest, ReadingTheOtherTypeThrows)
{
    MemoryRegistry reg;
    reg.createKey(HKCU, "Paths");
    reg.writeDword(HKCU, "Paths", "CurrentCompiler", 3);
    reg.writeText(HKCU, "Paths", "CurrentPath", "/home");

    EXPECT_EQ(reg.valueType(HKCU, "Paths", "CurrentCompiler"), RegType::Dword);
    EXPECT_EQ(reg.readDword(HKCU, "Paths", "currentcompiler"), 3u);
    // A value is not converted on reading: a number does not come back as text, nor text as a
    // number.
    EXPECT_THROW(reg.readText(HKCU, "Paths", "CurrentCompiler"), RegistryError);
    EXPECT_THROW(reg.readDword(HKCU, "Paths", "CurrentPath"), RegistryError);
}

TEST(MemoryRegistryTest, MissingKeysAndValues)
{
    MemoryRegistry reg;
    EXPECT_FALSE(reg.keyExists(HKCU, "Nope"));
    EXPECT_FALSE(reg.valueExists(HKCU, "Nope", "x"));
    EXPECT_THROW(reg.subKeys(HKCU, "Nope"), RegistryError);
    EXPECT_THROW(reg.valueNames(HKCU, "Nope"), RegistryError);
    EXPECT_THROW(reg.valueType(HKCU, "", "x"), RegistryError);
    EXPECT_THROW(reg.readText(HKCU, "", "x"), RegistryError);
    // Writing needs the key, as opening it for writing does.
    EXPECT_THROW(reg.writeText(HKCU, "Nope", "x", "1"), RegistryError);
    EXPECT_THROW(reg.writeDword(HKCU, "Nope", "x", 1), RegistryError);
    // The failed writes above must not have created the key on their way.
    EXPECT_FALSE(reg.keyExists(HKCU, "Nope"));
    // Deleting what is not there is no error.
    EXPECT_NO_THROW(reg.deleteKey(HKCU, "Nope\\Deeper"));
    EXPECT_NO_THROW(reg.deleteValue(HKCU, "Nope", "x"));
}

TEST(MemoryRegistryTest, DeleteKeyTakesItsSubkeysAndValuesAndNothingElse)
{
    MemoryRegistry reg;
    // One call creates the whole chain of parents as well. The write to V\Paths below relies on
    // that, because no call creates that key by itself.
    reg.createKey(HKCU, "V\\Paths\\0\\Deep");
    reg.createKey(HKCU, "V\\Paths\\1");
    reg.createKey(HKCU, "V\\Tools\\0");
    reg.writeText(HKCU, "V\\Paths\\0\\Deep", "S_Name", "nasm");
    reg.writeDword(HKCU, "V\\Paths", "CurrentCompiler", 0);
    reg.writeText(HKCU, "V\\Tools\\0", "T_Name", "calc");

    reg.deleteKey(HKCU, "v\\PATHS");
    EXPECT_FALSE(reg.keyExists(HKCU, "V\\Paths"));
    EXPECT_FALSE(reg.keyExists(HKCU, "V\\Paths\\0\\Deep"));
    EXPECT_EQ(reg.subKeys(HKCU, "V"), Names{"Tools"});
    EXPECT_EQ(reg.readText(HKCU, "V\\Tools\\0", "T_Name"), "calc");

    // The root itself is never deleted by a path that names no key.
    EXPECT_THROW(reg.deleteKey(HKCU, ""), RegistryError);
    EXPECT_THROW(reg.deleteKey(HKCU, "\\"), RegistryError);
    // The two refused calls must leave the tree whole, not throw after deleting part of it.
    EXPECT_TRUE(reg.keyExists(HKCU, "V\\Tools\\0"));

    // A key created again starts empty.
    reg.createKey(HKCU, "V\\Paths");
    EXPECT_TRUE(reg.valueNames(HKCU, "V\\Paths").empty());
    EXPECT_TRUE(reg.subKeys(HKCU, "V\\Paths").empty());
}

TEST(MemoryRegistryTest, RootsAreSeparateTrees)
{
    MemoryRegistry reg;
    reg.createKey(RegRoot::ClassesRoot, ".asm");
    reg.writeText(RegRoot::ClassesRoot, ".asm", "", "Veltrano.Asm");
    EXPECT_FALSE(reg.keyExists(HKCU, ".asm"));
    EXPECT_EQ(reg.readText(RegRoot::ClassesRoot, ".ASM", ""), "Veltrano.Asm");
    // Clearing empties the registry object itself, which stays usable: asking for the key
    // afterwards gives false, not an error.
    reg.clear();
    EXPECT_FALSE(reg.keyExists(RegRoot::ClassesRoot, ".asm"));
}

} // namespace
} // namespace vt
