// Reading the shipped tool-chain presets and adding one to the scheme table.

#include "toolchain/Presets.h"

#include "platform/MemoryRegistry.h"
#include "platform/ProfileFile.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTransfer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>

namespace vt {
namespace {

using test::TempFolder;

// Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the end of
// the statement, so the file is complete on disk before the next call reads it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(PresetImport, EveryShippedPresetIsListedWithItsSchemeAndKeywords)
{
    const std::vector<Preset> presets = ListPresets(std::string(VELTRANO_SOURCE_DIR) + "/presets/");
    std::vector<std::string> files;
    for (const Preset& p : presets) {
        files.push_back(p.fileName);
        EXPECT_FALSE(p.scheme.S_Asm.empty()) << p.fileName;
        EXPECT_FALSE(p.scheme.F_FinLink.empty()) << p.fileName;
        EXPECT_FALSE(p.keywords.empty()) << p.fileName;
    }
    // The order is part of the check: the list comes sorted by file name, and later tests rely on
    // index 3 being nasm-x86-64.ini. A preset added to the folder has to be added here and may
    // shift that index.
    EXPECT_EQ(files, (std::vector<std::string>{"fasm-x86-64.ini", "gas-x86-64.ini", "nasm-x86-32.ini",
                                               "nasm-x86-64.ini", "yasm-x86-64.ini"}));
    EXPECT_EQ(presets[3].scheme.S_Name, "NASM x86-64 (ld, gdb)");
    // The listing hands parameters over as written, with the <SN> placeholders not yet replaced.
    EXPECT_EQ(presets[3].scheme.P_Link, "./<SN>.o -o ./<SN>");
    EXPECT_EQ(presets[3].keywords.front(), "error");
}

TEST(PresetImport, FilesThatAreNoPresetAreLeftOut)
{
    TempFolder dir;
    const std::string folder = dir.path().string() + "/";
    write(folder + "good.ini", "[Paths\\0]\nS_Name=Mine\nS_Asm=/usr/bin/nasm\n");
    write(folder + "noname.ini", "[Paths\\0]\nS_Asm=/usr/bin/nasm\n");
    // The first numbered section has no S_Name, so reading goes on to [PATHS\12]. This also shows
    // that the section name is matched whatever its case and that the number may have more than
    // one digit.
    write(folder + "otherslot.ini", "[Settings\\Main]\nx=1\n[paths\\7]\nS_Asm=/a\n[PATHS\\12]\nS_Name=Second\n");
    // Neither "x" nor an empty suffix is a number, so the S_Name in these sections does not count.
    write(folder + "notaslot.ini", "[Paths\\x]\nS_Name=Odd\n[Paths\\]\nS_Name=Odd\n");
    write(folder + "notes.txt", "[Paths\\0]\nS_Name=Not an ini\n");
    write(folder + "upper.INI", "[Paths\\0]\nS_Name=Upper\n");  // "*.ini" whatever the case
    write(folder + ".ini", "[Paths\\0]\nS_Name=Hidden\n");       // a hidden file of no name
    // The length 5 is needed: without it the string would end at the leading NUL and the file
    // would be empty.
    write(folder + "binary.ini", std::string("\0\xff\xfe[\n", 5));
    // A folder whose name fits "*.ini" must not be read as a file.
    std::filesystem::create_directory(folder + "folder.ini");
#ifndef _WIN32
    ::mkfifo((folder + "pipe.ini").c_str(), 0600);  // must not block the listing
#endif

    const std::vector<Preset> presets = ListPresets(folder);
    // Only good.ini, otherslot.ini and upper.INI remain, in that order. The assertion stops the
    // test here, because the lines below index the list.
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0].scheme.S_Name, "Mine");
    // A preset without keywords is still a preset; its list is just empty.
    EXPECT_TRUE(presets[0].keywords.empty());
    EXPECT_EQ(presets[1].scheme.S_Name, "Second");
    EXPECT_EQ(presets[1].scheme.S_Asm, "");  // from its own section, not from [paths\7]
    EXPECT_EQ(presets[2].scheme.S_Name, "Upper");
    EXPECT_TRUE(ListPresets(folder + "missing/").empty());
    EXPECT_FALSE(ReadPreset(folder + "missing.ini"));
}

TEST(PresetImport, ImportAppendsOnceAndNeverOverwrites)
{
    Preset preset;
    preset.scheme.S_Name = "NASM";
    preset.scheme.S_Asm = "/usr/bin/nasm";
    SlotTable table;
    TSlots mine;
    mine.S_Name = "NASM";  // same name, other tools: the user's own stays
    mine.S_Asm = "/opt/nasm";
    table.append(mine);

    // The result is the scheme's position in the table: the user's own is at 0, so the preset
    // lands at 1.
    EXPECT_EQ(ImportPresetScheme(table, preset), 1);
    EXPECT_EQ(ImportPresetScheme(table, preset), 1);  // the same scheme again is found, not added
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.at(0), mine);

    SlotTable full;
    // The names "0", "1" and so on keep the fillers different from the preset, so the import
    // cannot find an equal scheme and has to give up for lack of room.
    while (!full.full()) {
        TSlots s;
        s.S_Name = std::to_string(full.count());
        full.append(s);
    }
    EXPECT_FALSE(ImportPresetScheme(full, preset));
    EXPECT_EQ(full.count(), SlotTable::kCapacity);
}

// A PATH lookup that knows only the programs it is given, by bare name.
ProgramFinder finderOf(std::map<std::string, std::string> programs)
{
    // The finder owns its map, so it may outlive the caller's argument. A program it does not know
    // gives an empty string, which stands for "not found".
    return [programs = std::move(programs)](const std::string& name) {
        const auto found = programs.find(name);
        return found == programs.end() ? std::string() : found->second;
    };
}

std::vector<std::string> namesOf(const std::vector<Preset>& presets)
{
    std::vector<std::string> names;
    for (const Preset& p : presets)
        names.push_back(p.fileName);
    return names;
}

// The keys are bare program names, as the finder is asked for them. The cases below take one tool
// away at a time.
const std::map<std::string, std::string> kEveryTool = {
    {"nasm", "/usr/bin/nasm"}, {"yasm", "/usr/bin/yasm"}, {"fasm", "/usr/bin/fasm"},     {"as", "/usr/bin/as"},
    {"ld", "/usr/bin/ld"},     {"gdb", "/usr/bin/gdb"},   {"install", "/usr/bin/install"}};

// The map is taken by value, so erasing leaves the caller's map whole.
std::map<std::string, std::string> without(std::map<std::string, std::string> tools, const std::string& name)
{
    tools.erase(name);
    return tools;
}

TEST(FirstStartPresets, OnlyThoseWhoseAssemblerAndLinkerAreFoundNasmFirst)
{
    const std::vector<Preset> shipped = ListPresets(std::string(VELTRANO_SOURCE_DIR) + "/presets/");
    struct Case {
        const char* what;
        std::map<std::string, std::string> tools;
        std::vector<std::string> offered;
    };
    // The offer reorders the listing: fasm, gas, nasm-32, nasm-64, yasm becomes nasm-64, nasm-32,
    // fasm, gas, yasm. The nasm presets come first with the 64-bit one leading, and the rest keep
    // their file name order.
    const Case cases[] = {
        {"every tool", kEveryTool,
         {"nasm-x86-64.ini", "nasm-x86-32.ini", "fasm-x86-64.ini", "gas-x86-64.ini", "yasm-x86-64.ini"}},
        {"no ld: only fasm, which links with install", without(kEveryTool, "ld"), {"fasm-x86-64.ini"}},
        {"no nasm", without(kEveryTool, "nasm"), {"fasm-x86-64.ini", "gas-x86-64.ini", "yasm-x86-64.ini"}},
        {"no debugger: building needs none", without(kEveryTool, "gdb"),
         {"nasm-x86-64.ini", "nasm-x86-32.ini", "fasm-x86-64.ini", "gas-x86-64.ini", "yasm-x86-64.ini"}},
        {"nothing installed", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(InstalledPresets(shipped, finderOf(c.tools))), c.offered) << c.what;
}

TEST(FirstStartPresets, TheToolsAreTakenFromWhereTheyAreFound)
{
    const std::vector<Preset> shipped = ListPresets(std::string(VELTRANO_SOURCE_DIR) + "/presets/");
    std::map<std::string, std::string> tools = {{"nasm", "/usr/local/bin/nasm"}, {"ld", "/opt/binutils/bin/ld"}};
    const std::vector<Preset> offered = InstalledPresets(shipped, finderOf(tools));
    // nasm and ld alone are enough for two presets; fasm, gas and yasm drop out because their
    // assemblers are not found.
    ASSERT_EQ(namesOf(offered), (std::vector<std::string>{"nasm-x86-64.ini", "nasm-x86-32.ini"}));
    EXPECT_EQ(offered[0].scheme.S_Asm, "/usr/local/bin/nasm");
    EXPECT_EQ(offered[0].scheme.S_Link, "/opt/binutils/bin/ld");
    EXPECT_EQ(offered[0].scheme.S_Debug, "/usr/bin/gdb");  // not found: as the preset has it
    // shipped[3] and offered[0] are the same preset, before and after the reordering. Only the
    // tool paths may differ.
    EXPECT_EQ(offered[0].scheme.P_Asm, shipped[3].scheme.P_Asm);
    EXPECT_EQ(offered[0].keywords, shipped[3].keywords);

    // A preset that names no tool is never offered, whatever the lookup finds.
    Preset bare;
    bare.fileName = "bare.ini";
    bare.scheme.S_Name = "Bare";
    // This lookup finds a program for whatever name it gets, so only the empty tool fields can
    // keep the preset out.
    EXPECT_TRUE(InstalledPresets({bare}, [](const std::string&) { return std::string("/bin/sh"); }).empty());
}

// What the first start writes equals "/l" of the same preset on an empty store, and its scheme
// is the current one.
TEST(FirstStartPresets, TheImportIsWhatSlashLWritesWithTheSchemeCurrent)
{
    const std::string file = std::string(VELTRANO_SOURCE_DIR) + "/presets/gas-x86-64.ini";
    const std::optional<Preset> preset = ReadPreset(file);
    ASSERT_TRUE(preset);

    MemoryRegistry first;
    SettingsStore store(first);
    ImportFirstPreset(store, *preset);
    MemoryRegistry slashL;
    const ProfileFile profile = ProfileFile::load(file);
    // These two calls do in two steps what ImportFirstPreset does in one: store the file's values,
    // then make its scheme the current one.
    ImportProfile(slashL, profile);
    SelectImportedScheme(slashL, profile);

    // Beside the scheme (numbered from 0 here, as the program stores schemes), the same values.
    const std::optional<ProfileFile> a = SettingsProfile(first), b = SettingsProfile(slashL);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->sectionNames(), (std::vector<std::string>{"Paths\\0", "Settings\\Keywords"}));
    // The profile import leaves the scheme under number 2 although 0 and 1 are free, so the two
    // stores differ in this section name.
    EXPECT_EQ(b->sectionNames(), (std::vector<std::string>{"Paths\\2", "Settings\\Keywords"}));
    EXPECT_EQ(a->keyNames("Settings\\Keywords").size(), preset->keywords.size());
    for (const std::string& key : b->keyNames("Settings\\Keywords"))
        EXPECT_EQ(a->readString("Settings\\Keywords", key, "missing"), b->readString("Settings\\Keywords", key, ""));
    // Numbers in the store are not positions in the table: Paths\2 is loaded as entry 0, so both
    // stores give the same table and the same current scheme.
    for (MemoryRegistry* r : {&first, &slashL}) {
        SlotTable table;
        const LoadedSlots loaded = LoadSlots(*r, table);
        ASSERT_EQ(table.count(), 1);
        EXPECT_EQ(loaded.current, 0);
        EXPECT_EQ(table.at(0), preset->scheme);
    }
}

} // namespace
} // namespace vt
