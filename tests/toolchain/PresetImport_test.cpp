// Reading the shipped tool-chain presets and adding one to the scheme table.

#include "toolchain/Presets.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace vt {
namespace {

using test::TempFolder;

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
    EXPECT_EQ(files, (std::vector<std::string>{"fasm-x86-64.ini", "gas-x86-64.ini", "nasm-x86-32.ini",
                                               "nasm-x86-64.ini", "yasm-x86-64.ini"}));
    EXPECT_EQ(presets[3].scheme.S_Name, "NASM x86-64 (ld, gdb)");
    EXPECT_EQ(presets[3].scheme.P_Link, "./<SN>.o -o ./<SN>");
    EXPECT_EQ(presets[3].keywords.front(), "error");
}

TEST(PresetImport, FilesThatAreNoPresetAreLeftOut)
{
    TempFolder dir;
    const std::string folder = dir.path().string() + "/";
    write(folder + "good.ini", "[Paths\\0]\nS_Name=Mine\nS_Asm=/usr/bin/nasm\n");
    write(folder + "noname.ini", "[Paths\\0]\nS_Asm=/usr/bin/nasm\n");
    write(folder + "otherslot.ini", "[Settings\\Main]\nx=1\n[paths\\7]\nS_Asm=/a\n[PATHS\\12]\nS_Name=Second\n");
    write(folder + "notaslot.ini", "[Paths\\x]\nS_Name=Odd\n[Paths\\]\nS_Name=Odd\n");
    write(folder + "notes.txt", "[Paths\\0]\nS_Name=Not an ini\n");
    write(folder + "binary.ini", std::string("\0\xff\xfe[\n", 5));
    ::mkdir((folder + "folder.ini").c_str(), 0700);
    ::mkfifo((folder + "pipe.ini").c_str(), 0600);  // must not block the listing

    const std::vector<Preset> presets = ListPresets(folder);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].scheme.S_Name, "Mine");
    EXPECT_TRUE(presets[0].keywords.empty());
    EXPECT_EQ(presets[1].scheme.S_Name, "Second");
    EXPECT_EQ(presets[1].scheme.S_Asm, "");  // from its own section, not from [paths\7]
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

    EXPECT_EQ(ImportPresetScheme(table, preset), 1);
    EXPECT_EQ(ImportPresetScheme(table, preset), 1);  // the same scheme again is found, not added
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.at(0), mine);

    SlotTable full;
    while (!full.full()) {
        TSlots s;
        s.S_Name = std::to_string(full.count());
        full.append(s);
    }
    EXPECT_FALSE(ImportPresetScheme(full, preset));
    EXPECT_EQ(full.count(), SlotTable::kCapacity);
}

} // namespace
} // namespace vt
