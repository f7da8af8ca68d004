#include "app/StartUp.h"

#include "platform/MemoryRegistry.h"
#include "settings/SettingsStore.h"
#include "toolchain/CompilerSchemes.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

using namespace vt;
using vt::test::ScriptedPrompter;

namespace {

// Records the steps in order; one named step can be made to throw.
struct FakeStartUpHost : StartUpHost {
    std::vector<std::string> steps;
    std::string failing;

    void step(const std::string& name)
    {
        steps.push_back(name);
        if (name == failing)
            throw std::runtime_error(name + " failed");
    }
    void setDefaultEncodingFonts() override { step("fonts"); }
    void fillBookmarkMenus() override { step("bookmarks"); }
    void newDocument() override { step("new"); }
    void loadSettings() override { step("settings"); }
    void loadSlots() override { step("slots"); }
    void applyLanguageFile() override { step("language"); }
    void handleCommandLine() override { step("commandLine"); }
    void buildLanguageMenu() override { step("languageMenu"); }
    void restoreToolbarLayout() override { step("layout"); }
    void installHighlightSchemes() override { step("schemes"); }
    void syncToolbarCheck() override { step("toolbarCheck"); }
    void fitIntoScreen() override { step("fit"); }
    void startStatusRefresh() override { step("status"); }
    void reportError(const std::string& message) override { steps.push_back("error: " + message); }
    void applyPendingPanelSizes() override { step("panelSizes"); }
    void focusEditor() override { step("focus"); }
    void requestRebuild() override { step("rebuild"); }
    void loadTools() override { step("tools"); }
    void createHiddenDialogs() override { step("dialogs"); }
    void makeOffersLater() override { step("offers"); }
};

using Steps = std::vector<std::string>;

TEST(StartUp, RunsTheCreationStepsInOrder)
{
    FakeStartUpHost host;
    const StartUpProgress progress = RunStartUp(host);
    EXPECT_EQ(host.steps, (Steps{"fonts", "bookmarks", "new", "settings", "slots", "language", "commandLine",
                                 "languageMenu", "layout", "schemes", "toolbarCheck", "fit", "status"}));
    EXPECT_TRUE(progress.settingsLoaded && progress.slotsLoaded && progress.commandLineHandled
                && progress.layoutRestored);
}

// A failing step is reported, skips the rest of the loading steps, and leaves the parts it
// kept from loading marked as not loaded; the window is still fitted and refreshed.
TEST(StartUp, AFailingStepSkipsTheRestAndMarksWhatWasNotLoaded)
{
    struct Case {
        std::string failing;
        std::string lastLoadingStep;
        StartUpProgress progress;
    };
    // A failing "commandLine" leaves the same flags as a failing "layout": the first three set and
    // the last clear. A failing "schemes" comes after the parts that are tracked, so its four
    // flags are set.
    const Case cases[] = {
        {"settings", "settings", {false, false, false, false}},
        {"slots", "slots", {true, false, false, false}},
        {"commandLine", "commandLine", {true, true, true, false}},
        {"layout", "layout", {true, true, true, false}},
        {"schemes", "schemes", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        FakeStartUpHost host;
        host.failing = c.failing;
        const StartUpProgress p = RunStartUp(host);
        EXPECT_EQ(p.settingsLoaded, c.progress.settingsLoaded);
        EXPECT_EQ(p.slotsLoaded, c.progress.slotsLoaded);
        EXPECT_EQ(p.commandLineHandled, c.progress.commandLineHandled);
        EXPECT_EQ(p.layoutRestored, c.progress.layoutRestored);
        const auto at = std::find(host.steps.begin(), host.steps.end(), c.lastLoadingStep);
        // Must stop the test on failure, since at + 1 below is valid only when the step was found.
        ASSERT_NE(at, host.steps.end());
        // The whole tail is compared, so a loading step that still ran after the failure would
        // show. For "slots" the tail is "error: slots failed", "fit", "status".
        EXPECT_EQ(Steps(at + 1, host.steps.end()), (Steps{"error: " + c.failing + " failed", "fit", "status"}));
    }
}

TEST(StartUp, TheFirstShowAddsTheHiddenDialogsAndTheOffers)
{
    FakeStartUpHost first;
    RunShowSteps(first, true);
    EXPECT_EQ(first.steps, (Steps{"panelSizes", "focus", "rebuild", "tools", "dialogs", "offers"}));
    FakeStartUpHost again;
    RunShowSteps(again, false);
    EXPECT_EQ(again.steps, (Steps{"panelSizes", "focus", "rebuild", "tools"}));
}

class CommandLineRun : public testing::Test {
protected:
    // Declared before folder because members are initialised in order of declaration and folder is
    // built from its path.
    test::TempFolder temp;
    std::string folder = temp.path().string() + "/";
    MemoryRegistry registry;
    ScriptedPrompter prompter;
    std::vector<std::string> opened;

    // True means that the program is to end without going on to the editor. Names passed to the
    // opener add up in opened over several calls in one test.
    bool run(std::vector<std::string> args)
    {
        return RunCommandLine(args, {registry, prompter, folder, "Veltrano"},
                              [this](const std::string& file) { opened.push_back(file); });
    }
};

TEST_F(CommandLineRun, AFileNameIsOpenedAndTheProgramGoesOn)
{
    EXPECT_FALSE(run({"my prog.asm"}));
    EXPECT_FALSE(run({}));
    // Without arguments the opener is still called, with an empty name.
    EXPECT_EQ(opened, (std::vector<std::string>{"my prog.asm", ""}));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(CommandLineRun, ExportWritesInsideTheProgramFolderAndEnds)
{
    // Puts a value in the registry before the export is run.
    SettingsStore(registry).WriteSetting("Main", "TabStops", "8");
    EXPECT_TRUE(run({"/s", "settings.ini"}));
    EXPECT_TRUE(std::filesystem::exists(folder + "settings.ini"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(CommandLineRun, NamesLeavingTheProgramFolderAreRefusedAndTheProgramEnds)
{
    for (const char* option : {"/s", "/l"}) {
        // A fresh prompter for each option, so the count of one question below covers this run
        // alone.
        prompter = ScriptedPrompter{};
        EXPECT_TRUE(run({option, "../outside.ini"}));
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_NE(prompter.asked[0].text.find("leaves it"), std::string::npos);
    }
    // Looks beside the temporary folder, where "../outside.ini" would have been written by the
    // export.
    EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "outside.ini"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(CommandLineRun, UsageIsShownAndTheProgramGoesOnWithoutOpening)
{
    // Showing the usage does not end the program, yet no file is opened, not even the empty name.
    EXPECT_FALSE(run({"/?"}));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].caption, "Information");
    EXPECT_TRUE(opened.empty());
    // This predicate agrees with the results of run(): import ends without the editor, usage does
    // not.
    EXPECT_TRUE(EndsWithoutEditor({"/l", "x.ini"}));
    EXPECT_FALSE(EndsWithoutEditor({"/?"}));
}

// "/l" of a preset makes its scheme the one the toolbar shows next; it is found where the
// scheme table loads it, after the schemes stored before it. A settings export with several
// schemes leaves the current one alone.
TEST_F(CommandLineRun, ImportingAPresetMakesItsSchemeTheCurrentOne)
{
    std::filesystem::copy(std::string(VELTRANO_SOURCE_DIR) + "/presets", folder + "presets");
    const std::string paths = SettingsStore::keyPath("Paths");
    for (const char* own : {"0", "1"}) {
        registry.createKey(RegRoot::CurrentUser, paths + "\\" + own);
        registry.writeText(RegRoot::CurrentUser, paths + "\\" + own, "S_Name", std::string("mine ") + own);
    }
    StoreCurrentCompiler(registry, 0);
    const auto current = [this] {
        SlotTable table;
        const LoadedSlots loaded = LoadSlots(registry, table);
        return table.valid(loaded.current) ? table.at(loaded.current).S_Name : "none";
    };

    EXPECT_TRUE(run({"/l", "presets/gas-x86-64.ini"}));  // [Paths\2]
    EXPECT_EQ(current(), "GNU as x86-64 (ld, gdb)");
    EXPECT_TRUE(run({"/l", "presets/yasm-x86-64.ini"}));  // [Paths\4], loaded fourth
    EXPECT_EQ(current(), "YASM x86-64 (ld, gdb)");

    test::writeBytes(folder + "export.ini", "[Paths\\0]\nS_Name=mine 0\n[Paths\\1]\nS_Name=mine 1\n");
    EXPECT_TRUE(run({"/l", "export.ini"}));
    EXPECT_EQ(current(), "YASM x86-64 (ld, gdb)");
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
