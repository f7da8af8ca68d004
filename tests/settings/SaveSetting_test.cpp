/*
 * Saves a prepared host and model through SaveSetting and checks the stored result, either value
 * by value or by loading it back into a fresh host and model. Writes pass from the store through a
 * FailingRegistry, which can fail on demand, into the MemoryRegistry below it; tests look at that
 * lower one to see exact names and types. Failures are told through SettingsNotices, and the
 * scripted prompter keeps what was asked.
 */
#include "settings/SettingsSteps.h"

#include "FailingRegistry.h"
#include "FakeSettingsHost.h"
#include "support/ScriptedPrompter.h"
#include "platform/MemoryRegistry.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr const char* kSettings = "Software\\Tellurix\\Veltrano\\Settings";
constexpr const char* kPaths = "Software\\Tellurix\\Veltrano\\Paths";
constexpr const char* kRecent = "Software\\Tellurix\\Veltrano\\Recent";

class SaveSettingTest : public ::testing::Test {
protected:
    // Each object is built on ones declared above it, so the order matters: memory, registry,
    // store, and notices after both prompter and model.
    MemoryRegistry memory;
    test::FailingRegistry registry{memory};
    SettingsStore store{registry};
    test::FakeSettingsHost host;
    AppModel model;
    test::ScriptedPrompter prompter;
    SettingsNotices notices{prompter, model.texts};

    SaveSettingTest()
    {
        host.schemeIndex = -1;
        host.messagesShown = false;
        host.treeShown = true;
        host.recent = {"/src/new.asm", "/src/old.asm"};
        host.background = colours::clCream;
        host.selBackground = colours::clNavy;
        // This colour has no name, so it is stored as a dollar sign and eight hexadecimal digits,
        // $00123456.
        host.selForeground = 0x00123456;
        host.rect = {15, 25, 800, 600};
        host.logHeight = 90;
        host.treeWidth = 180;
        model.buildOptions.hideWindow = 1;
        model.buildOptions.deleteLogs = false;
        model.languageName = "Russian";
        model.encoding.current = InputEncoding::Ascii;
        model.encoding.ansi = {"Lucida Console", 12, colours::clWindowText};
        model.encoding.ascii = {"Terminal", 14, colours::clMaroon};
    }

    bool save() { return SaveSetting(store, host, model, notices); }
    // Gives xyz for a value that is not stored and ignores the letter case of names, so lng finds
    // Lng. Spelling is therefore checked on the raw names in memory.
    std::string get(const char* section, const char* name) const { return store.ReadSetting(section, name); }
};

TEST_F(SaveSettingTest, WritesEveryValueInItsTextForm)
{
    // A longer list from before loses its extra entries.
    memory.createKey(RegRoot::CurrentUser, kRecent);
    for (const char* name : {"MRU1", "MRU2", "MRU3", "MRU4", "MRU5"})
        memory.writeText(RegRoot::CurrentUser, kRecent, name, "/gone.asm");

    ASSERT_TRUE(save());
    EXPECT_TRUE(prompter.asked.empty());

    EXPECT_EQ(memory.valueType(RegRoot::CurrentUser, kPaths, "CurrentCompiler"), RegType::Dword);
    // The fixture's schemeIndex of -1, seen as 32 unsigned bits.
    EXPECT_EQ(memory.readDword(RegRoot::CurrentUser, kPaths, "CurrentCompiler"), 0xFFFFFFFFu);
    EXPECT_EQ(get("Main", "HidePrWindow"), "1");
    EXPECT_EQ(get("Main", "lng"), "Russian");
    EXPECT_EQ(get("Windows", "Messages"), "0");
    // True has two stored forms: a panel flag is written as -1, HidePrWindow as 1.
    EXPECT_EQ(get("Windows", "ObjectTree"), "-1");
    EXPECT_EQ(memory.valueNames(RegRoot::CurrentUser, kRecent), (std::vector<std::string>{"MRU1", "MRU2"}));
    EXPECT_EQ(memory.readText(RegRoot::CurrentUser, kRecent, "MRU1"), "/src/new.asm");
    EXPECT_EQ(memory.readText(RegRoot::CurrentUser, kRecent, "MRU2"), "/src/old.asm");
    EXPECT_EQ(get("Main", "CurrentEncoding"), "DOS");
    EXPECT_EQ(get("Main", "CurrentEncd"), "DOS");
    EXPECT_EQ(get("Color", "BckgColor"), "clCream");
    EXPECT_EQ(get("Color", "SelectColorB"), "clNavy");
    EXPECT_EQ(get("Color", "SelectColorF"), "$00123456");
    EXPECT_EQ(get("Position", "x"), "15");
    EXPECT_EQ(get("Position", "y"), "25");
    EXPECT_EQ(get("Position", "Width"), "800");
    EXPECT_EQ(get("Position", "Height"), "600");
    EXPECT_EQ(get("Position", "LogSize"), "90");
    EXPECT_EQ(get("Position", "StructSize"), "180");
    EXPECT_EQ(get("Font", "WFontName"), "Lucida Console");
    EXPECT_EQ(get("Font", "WFontSize"), "12");
    EXPECT_EQ(get("Font", "WFontColor"), "clWindowText");
    EXPECT_EQ(get("Font", "DFontName"), "Terminal");
    EXPECT_EQ(get("Font", "DFontSize"), "14");
    EXPECT_EQ(get("Font", "DFontColor"), "clMaroon");
    EXPECT_EQ(get("Main", "DelLog"), "0");
    EXPECT_EQ(get("Main", "StayOnTop"), "0");

    // The names are spelled as the program always has: "Lng", and the colour key "color"
    // because the background is its first value.
    EXPECT_EQ(memory.subKeys(RegRoot::CurrentUser, kSettings),
              (std::vector<std::string>{"color", "Font", "Main", "Position", "Windows"}));
    // Values are listed in the order they were written, but subkeys are sorted without regard to
    // case: Main is the first of them to be written, yet is listed third.
    const auto main = memory.valueNames(RegRoot::CurrentUser, std::string(kSettings) + "\\Main");
    EXPECT_EQ(main, (std::vector<std::string>{"HidePrWindow", "Lng", "CurrentEncoding", "CurrentEncd", "DelLog",
                                              "StayOnTop"}));

    // One update around the whole step: one write of a file store.
    EXPECT_FALSE(registry.wroteOutsideUpdate);
    EXPECT_EQ(registry.outermostEnds, 1);
}

// A hideWindow of 2 is stored as 0 and so would load back as 0; only 0 and 1 survive a save and a
// load.
TEST_F(SaveSettingTest, SmallFlagIsOneOnlyForExactlyOneAndAnEmptyRecentListClearsTheKey)
{
    memory.createKey(RegRoot::CurrentUser, kRecent);
    memory.writeText(RegRoot::CurrentUser, kRecent, "MRU1", "/gone.asm");
    model.buildOptions.hideWindow = 2;
    host.recent.clear();
    ASSERT_TRUE(save());
    EXPECT_EQ(get("Main", "HidePrWindow"), "0");
    EXPECT_TRUE(memory.valueNames(RegRoot::CurrentUser, kRecent).empty());
}

TEST_F(SaveSettingTest, RecentListKeepsItsFiveNewestFiles)
{
    // The first entry is the newest: /1.asm becomes MRU1, /5.asm becomes MRU5, and /6.asm is
    // dropped from the end.
    host.recent = {"/1.asm", "/2.asm", "/3.asm", "/4.asm", "/5.asm", "/6.asm"};
    ASSERT_TRUE(save());
    EXPECT_EQ(memory.valueNames(RegRoot::CurrentUser, kRecent),
              (std::vector<std::string>{"MRU1", "MRU2", "MRU3", "MRU4", "MRU5"}));
    EXPECT_EQ(memory.readText(RegRoot::CurrentUser, kRecent, "MRU5"), "/5.asm");
}

// Being maximized is stored as a geometry, not as a flag: 0, 0, 1920, 1080 takes the place of the
// fixture's 15, 25, 800, 600, and LoadSetting maximizes on exactly these numbers. The former size
// is not kept, so the window restores to the default one.
TEST_F(SaveSettingTest, MaximizedWindowIsStoredAsTheWholeScreenAndComesBackMaximized)
{
    host.maximized = true;
    ASSERT_TRUE(save());
    EXPECT_EQ(get("Position", "Width"), "1920");
    EXPECT_EQ(get("Position", "Height"), "1080");
    EXPECT_EQ(get("Position", "x"), "0");
    EXPECT_EQ(get("Position", "y"), "0");

    store.WriteSetting("Main", "FirstLaunch", "1");  // not the first start
    // A new host and model, so nothing can carry over except through the store.
    test::FakeSettingsHost next;
    AppModel nextModel;
    (void)LoadSetting(store, next, nextModel);
    EXPECT_TRUE(next.maximized);
    EXPECT_EQ(next.rect, (WindowRect{640, 290, 640, 500}));
}

// A setting added to both steps needs a line here and a fixture value that differs from its
// default; with the default, the check would pass even if nothing were loaded. The background and
// the font colours are saved but not compared.
TEST_F(SaveSettingTest, WhatIsSavedLoadsBackTheSame)
{
    ASSERT_TRUE(save());
    store.WriteSetting("Main", "FirstLaunch", "1");  // not the first start
    test::FakeSettingsHost next;
    AppModel loaded;
    (void)LoadSetting(store, next, loaded);
    EXPECT_EQ(next.selBackground, host.selBackground);
    EXPECT_EQ(next.selForeground, host.selForeground);
    EXPECT_EQ(next.messagesShown, host.messagesShown);
    EXPECT_EQ(next.treeShown, host.treeShown);
    EXPECT_EQ(next.recent, host.recent);
    EXPECT_EQ(next.rect, host.rect);
    EXPECT_EQ(next.logHeight, host.logHeight);
    EXPECT_EQ(next.treeWidth, host.treeWidth);
    EXPECT_EQ(loaded.buildOptions.deleteLogs, model.buildOptions.deleteLogs);
    EXPECT_EQ(loaded.buildOptions.hideWindow, model.buildOptions.hideWindow);
    EXPECT_EQ(loaded.languageName, model.languageName);
    EXPECT_EQ(loaded.encoding.current, model.encoding.current);
    EXPECT_EQ(loaded.encoding.ansi.name, model.encoding.ansi.name);
    EXPECT_EQ(loaded.encoding.ansi.size, model.encoding.ansi.size);
    EXPECT_EQ(loaded.encoding.ascii.name, model.encoding.ascii.name);
    EXPECT_EQ(loaded.encoding.ascii.size, model.encoding.ascii.size);
}

// Nothing is rolled back: the three writes before the failure stay, and the steps after it are
// skipped. The test depends on the order of writes in SaveSetting, so a write added before
// Messages shifts the number to fail on.
TEST_F(SaveSettingTest, FailureSkipsTheRestKeepsEarlierWritesAndShowsTheMessageOnce)
{
    // Write 1 is CurrentCompiler, 2 HidePrWindow, 3 Lng, 4 Messages.
    registry.failOnWrite = 4;
    EXPECT_FALSE(save());

    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Settings write error. Settings not saved!\r\nWrite number 4 failed.");
    EXPECT_EQ(prompter.asked[0].caption, "Veltrano");
    EXPECT_EQ(prompter.asked[0].icon, MsgIcon::None);
    EXPECT_EQ(prompter.asked[0].buttons, MsgButtons::Ok);

    EXPECT_EQ(memory.readDword(RegRoot::CurrentUser, kPaths, "CurrentCompiler"), 0xFFFFFFFFu);
    EXPECT_EQ(get("Main", "HidePrWindow"), "1");
    EXPECT_EQ(get("Main", "Lng"), "Russian");
    // xyz means not stored. DelLog and the recent list come later than the failing write, so they
    // are missing as well.
    EXPECT_EQ(get("Windows", "Messages"), "xyz");
    EXPECT_EQ(get("Main", "DelLog"), "xyz");
    EXPECT_FALSE(memory.keyExists(RegRoot::CurrentUser, kRecent));
    EXPECT_EQ(registry.outermostEnds, 1);  // what was written is still written out
}

TEST_F(SaveSettingTest, FailingToWriteTheStoreOutIsReportedAndTheMessageComesFromTheLanguage)
{
    // The single writes succeed here; the failure comes only when the update is closed, and save()
    // must still return false.
    registry.failOnEndUpdate = true;
    // Changed after notices was built, so notices has to look up the text when it shows a message
    // and not keep a copy from its construction.
    model.texts.settingWriteError = "Ошибка записи";
    EXPECT_FALSE(save());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Ошибка записи\r\nThe store cannot be written.");
    EXPECT_EQ(registry.outermostEnds, 1);
}

// One store that cannot be written is one message, however often the program tries; after a
// write that works, a new failure is told again. While the session ends nothing waits for an
// answer: the message goes to standard error.
TEST_F(SaveSettingTest, AStoreThatCannotBeWrittenIsToldOnceAndNeverBlocksTheSessionsEnd)
{
    registry.failOnEndUpdate = true;
    EXPECT_FALSE(save());
    EXPECT_FALSE(save());
    // A different reason from another caller is silent too: what counts is that a failure has been
    // told, not its text.
    notices.writeFailed("from the load step");
    EXPECT_EQ(prompter.asked.size(), 1u);

    registry.failOnEndUpdate = false;
    // The successful save makes the next failure a new one. Without it, the last failure would
    // bring no prompt simply because one was already shown, and the unchanged count would say
    // nothing about the session's end.
    EXPECT_TRUE(save());
    registry.failOnEndUpdate = true;
    notices.setSessionEnding(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save());
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(written.find("Settings write error. Settings not saved!"), std::string::npos) << written;
}

} // namespace
} // namespace vt
