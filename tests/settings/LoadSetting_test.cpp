/*
 * Checks how stored settings reach the window and the program's model, and what happens when
 * values are missing, unusable or cannot be written. The fixture tests put values into an
 * in-memory registry, run the load against a recording host, and then compare the model, the
 * host's fields and its list of commands. The order of the commands matters as much as the values,
 * because a later window command can undo an earlier one. The plain tests at the end need no host:
 * they cover the options dialog's settings and the line end, checking and completion settings,
 * which are also stored and read back.
 */
#include "settings/SettingsSteps.h"

#include "FailingRegistry.h"
#include "FakeSettingsHost.h"
#include "platform/MemoryRegistry.h"
#include "settings/TextForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vt {
namespace {

// A section name becomes a key below this one, so "Main" is found under Settings\Main. Paths and
// Recent lie beside Settings, out of reach of the set helper, and tests write them through the
// registry directly.
constexpr const char* kSettings = "Software\\Tellurix\\Veltrano\\Settings";
constexpr const char* kPaths = "Software\\Tellurix\\Veltrano\\Paths";
constexpr const char* kRecent = "Software\\Tellurix\\Veltrano\\Recent";

// GoogleTest builds a new fixture for each test, but loads inside one test share the same store,
// host and model. A loop over cases therefore has to reset whatever the cases before it could have
// left behind.
class LoadSettingTest : public ::testing::Test {
protected:
    // Has to stay declared before store, which is built from it: members are initialised in the
    // order of their declaration.
    MemoryRegistry registry;
    SettingsStore store{registry};
    test::FakeSettingsHost host;
    AppModel model;

    void set(const char* section, const char* name, const std::string& text) { store.WriteSetting(section, name, text); }
    // Runs the load with its default scope, which includes the window part; the test for
    // LoadScope::KeepWindow calls LoadSetting itself.
    LoadReport load() { return LoadSetting(store, host, model); }
    // The calls between two others (both excluded), or to the end.
    std::vector<std::string> callsBetween(const std::string& after, const std::string& before = {}) const
    {
        // Takes the first match of after and searches for before from there on. If after is
        // missing, the expectation fails and the result is empty; if before is missing, the result
        // runs to the end of the list.
        auto from = std::find(host.calls.begin(), host.calls.end(), after);
        EXPECT_NE(from, host.calls.end()) << after;
        auto to = before.empty() ? host.calls.end() : std::find(from, host.calls.end(), before);
        return {from == host.calls.end() ? from : from + 1, to};
    }
};

TEST_F(LoadSettingTest, EmptyStoreGivesTheDefaultsAndMarksTheFirstStart)
{
    // These four start with something other than the default, so the checks below pass only if the
    // load really puts the defaults in.
    model.buildOptions.deleteLogs = false;
    model.logFilter.enabled = false;
    model.languageName = "German";
    host.mode = SelectionMode::Column;

    load();

    EXPECT_EQ(host.selBackground, colours::clSilver);
    EXPECT_EQ(host.selForeground, colours::clBlack);
    EXPECT_TRUE(model.buildOptions.deleteLogs);
    EXPECT_TRUE(model.logFilter.enabled);
    EXPECT_EQ(model.logFilter.keywords, (std::vector<std::string>{"*Warni", "*Error", "Fatal"}));
    EXPECT_EQ(host.edgeColumn, 80);
    EXPECT_EQ(host.edgeColour, colours::clSilver);
    EXPECT_EQ(host.tabWidth, 3);
    EXPECT_EQ(model.buildOptions.hideWindow, 0);
    // The recent list is handed over once even when it is empty, which clears whatever list the
    // window had.
    EXPECT_EQ(host.count("setRecentFiles"), 1);
    EXPECT_TRUE(host.recent.empty());
    EXPECT_EQ(model.languageName, "English");
    EXPECT_EQ(model.encoding.ansi.name, "Courier New");
    EXPECT_EQ(model.encoding.ansi.size, 11);
    EXPECT_EQ(model.encoding.ascii.name, "Terminal");
    EXPECT_EQ(model.encoding.ascii.size, 14);
    EXPECT_EQ(model.encoding.current, InputEncoding::Ansi);
    EXPECT_EQ(host.editorFont.name, "Courier New");
    EXPECT_EQ(model.highlightScheme, "Default.hgl");
    EXPECT_EQ(host.mode, SelectionMode::Normal);

    // Four missing geometry values and the first start each run the defaults: a normal
    // window of the default size.
    EXPECT_EQ(host.count("windowDefaults"), 5);
    EXPECT_FALSE(host.maximized);
    EXPECT_EQ(host.rect, (WindowRect{640, 290, 640, 500}));

    // The encoding word is shown, then cleared for a language other than Russian.
    EXPECT_EQ(callsBetween("setStatusText 2 WIN", "setStatusText 2 "),
              (std::vector<std::string>{"setStatusText 3 Courier New:11", "setSelectionMode", "windowDefaults"}));
    EXPECT_EQ(host.status[2], "");

    // Reading created nothing; only the first-start mark was written.
    EXPECT_EQ(registry.subKeys(RegRoot::CurrentUser, kSettings), std::vector<std::string>{"Main"});
    EXPECT_EQ(registry.valueNames(RegRoot::CurrentUser, std::string(kSettings) + "\\Main"),
              std::vector<std::string>{"FirstLaunch"});
    EXPECT_EQ(store.ReadSetting("Main", "FirstLaunch"), "1");
    // A load that finds no Paths key must not create one, because a key without CurrentPath means
    // something else: it empties the open folder.
    EXPECT_FALSE(registry.keyExists(RegRoot::CurrentUser, kPaths));
}

// Section names, value names and colour names are stored in mixed case on purpose. Encoding,
// selection mode and language are written exactly, since the load compares those texts letter by
// letter.
TEST_F(LoadSettingTest, FullStoreIsAppliedInOrderWhateverTheLetterCase)
{
    set("Color", "SelectColorB", "clYellow");
    set("COLOR", "selectcolorf", "$00123456");
    set("Main", "DelLog", "0");
    set("Main", "Filter", "False");
    set("Keywords", "0", "error");
    set("Keywords", "1", "warning");
    set("Main", "EdgePosition", "100");
    set("Main", "TabStops", "8");
    set("Main", "EdgeColor", "clred");
    set("Main", "HidePrWindow", "1");
    set("Windows", "Messages", "0");
    set("Windows", "ObjectTree", "-1");
    set("position", "X", "5");
    set("position", "Y", "6");
    set("Position", "width", "700");
    set("Position", "HEIGHT", "600");
    set("Main", "Lng", "Russian");
    set("Font", "WFontName", "Lucida Console");
    set("Font", "WFontSize", "12");
    set("Font", "DFontName", "Fixedsys");
    set("Font", "DFontSize", "16");
    set("Main", "CurrentEncoding", "DOS");
    set("Main", "Syntax", "Contrast.hgl");
    set("Selection", "Mode", "smLine");
    set("Position", "LogSize", "120");
    set("Position", "StructSize", "200");
    set("Main", "FirstLaunch", "1");
    registry.createKey(RegRoot::CurrentUser, kRecent);
    // Expected to leave two files in the list: the empty MRU2 is skipped without ending the list,
    // mru3 is found despite its lower case, and MRU6 is not picked up.
    registry.writeText(RegRoot::CurrentUser, kRecent, "MRU1", "/src/a.asm");
    registry.writeText(RegRoot::CurrentUser, kRecent, "MRU2", "");
    registry.writeText(RegRoot::CurrentUser, kRecent, "mru3", "/src/c.asm");
    registry.writeText(RegRoot::CurrentUser, kRecent, "MRU6", "/src/beyond.asm");
    registry.createKey(RegRoot::CurrentUser, kPaths);
    registry.writeText(RegRoot::CurrentUser, kPaths, "CurrentPath", "/home/user/src");

    load();

    // The whole list is compared, so an extra command fails the test too. There is one toggle
    // because Messages is "0" while ObjectTree is "-1", which counts as on. windowDefaults is
    // absent because all four geometry values and FirstLaunch are stored, and the "DOS" panel is
    // not cleared because the language is Russian.
    const std::vector<std::string> expected{
        "setSelectionBackground clYellow",
        "setSelectionForeground $00123456",
        "setEdgeColumn 100",
        "setTabWidth 8",
        "setEdgeColour clRed",
        "toggleMessagesPanel",
        "setRecentFiles",
        "setWindowLeft 5",
        "setWindowTop 6",
        "setWindowWidth 700",
        "setWindowHeight 600",
        "setEditorAndLogFont Lucida Console 12",
        "selectEncoding DOS Fixedsys 16",
        "setStatusText 2 DOS",
        "setStatusText 3 Fixedsys:16",
        "setSelectionMode",
        "setLogPanelHeight 120",
        "setObjectTreeWidth 200",
    };
    EXPECT_EQ(host.calls, expected);
    EXPECT_FALSE(model.buildOptions.deleteLogs);
    EXPECT_FALSE(model.logFilter.enabled);
    // Stored keywords take the place of the three default ones and are not added to them.
    EXPECT_EQ(model.logFilter.keywords, (std::vector<std::string>{"error", "warning"}));
    EXPECT_EQ(model.buildOptions.hideWindow, 1);
    EXPECT_EQ(host.recent, (std::vector<std::string>{"/src/a.asm", "/src/c.asm"}));
    EXPECT_EQ(model.languageName, "Russian");
    EXPECT_EQ(model.encoding.current, InputEncoding::Ascii);
    EXPECT_EQ(model.openFolder, "/home/user/src");
    EXPECT_EQ(model.highlightScheme, "Contrast.hgl");
    EXPECT_EQ(host.mode, SelectionMode::Line);
    EXPECT_EQ(host.status[2], "DOS");
}

// Number 2 is missing, so reading ends after "second" and "fourth" is never reached. Whoever
// writes the keywords has to number them from 0 without gaps.
TEST_F(LoadSettingTest, KeywordsStopAtTheFirstMissingNumber)
{
    set("Keywords", "0", "first");
    set("Keywords", "1", "second");
    set("Keywords", "3", "fourth");
    // An old entry in memory shows that the load replaces the list and does not append to it.
    model.logFilter.keywords = {"old"};
    load();
    EXPECT_EQ(model.logFilter.keywords, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoadSettingTest, EmptyOrXyzLanguageCountsAsNotStored)
{
    for (const char* stored : {"", "xyz"}) {
        set("Main", "lng", stored);
        // Set again for each text, because the load before it has already changed the name to
        // "English".
        model.languageName = "German";
        load();
        EXPECT_EQ(model.languageName, "English") << '"' << stored << '"';
    }
}

TEST_F(LoadSettingTest, MissingDefaultFontsFallBackButAStoredFontIsTakenAsStored)
{
    // With no fonts installed, neither Courier New nor Terminal is found and both encodings take
    // the host's fixed pitch fallback.
    host.fonts.clear();
    load();
    EXPECT_EQ(model.encoding.ansi.name, "DejaVu Sans Mono");
    EXPECT_EQ(model.encoding.ascii.name, "DejaVu Sans Mono");

    set("Font", "WFontName", "Not Installed Mono");
    // The font list is still empty here, so the stored name can only come through if the load does
    // not ask whether that font is installed.
    load();
    EXPECT_EQ(model.encoding.ansi.name, "Not Installed Mono");
}

// The store holds values that would hide both panels, maximize the window, replace the recent
// files and change the language in a full load. With KeepWindow none of that may happen, while
// settings such as the edge column are still applied.
TEST_F(LoadSettingTest, AfterOptionsOkTheWindowPartIsKept)
{
    set("Windows", "Messages", "0");
    set("Windows", "ObjectTree", "0");
    set("Position", "x", "0");
    set("Position", "y", "0");
    set("Position", "Width", "1920");
    set("Position", "Height", "1080");
    set("Main", "lng", "German");
    set("Main", "FirstLaunch", "1");
    registry.createKey(RegRoot::CurrentUser, kRecent);
    registry.writeText(RegRoot::CurrentUser, kRecent, "MRU1", "/src/a.asm");
    host.recent = {"/kept.asm"};
    const WindowRect before = host.rect;
    // The language in memory differs from the stored "German", so the later checks show which of
    // the two was used, both for the name and for the encoding panel.
    model.languageName = "Russian";

    (void)LoadSetting(store, host, model, LoadScope::KeepWindow);

    for (const char* untouched : {"toggleMessagesPanel", "toggleObjectTree", "setRecentFiles", "windowDefaults",
                                  "maximizeWindow"})
        EXPECT_EQ(host.count(untouched), 0) << untouched;
    EXPECT_EQ(host.rect, before);
    EXPECT_EQ(host.recent, std::vector<std::string>{"/kept.asm"});
    EXPECT_EQ(model.languageName, "Russian");
    EXPECT_EQ(host.status[2], "WIN");  // kept: the language in memory is Russian
    EXPECT_EQ(host.edgeColumn, 80);    // the rest still runs
}

// One row of the geometry test: the Position values to store, the exact window commands they
// should cause, and whether the window ends up maximized.
struct GeometryCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    std::vector<std::string> calls;  // between setRecentFiles and setEditorAndLogFont
    bool maximized;
};

TEST_F(LoadSettingTest, GeometryRunsDefaultsForEachMissingValueAndMaximizesTheWholeScreen)
{
    // A missing value runs windowDefaults at its own place in the order x, y, width, height, and
    // so undoes what was set before it. In "only the width", 800 is set third and the missing
    // height then brings the width back to 640. Maximizing needs position 0,0 and the full 1920 x
    // 1080; one pixel of difference gives a normal window.
    const GeometryCase cases[] = {
        {"whole screen at 0,0",
         {{"x", "0"}, {"y", "0"}, {"Width", "1920"}, {"Height", "1080"}},
         {"setWindowLeft 0", "setWindowTop 0", "setWindowWidth 1920", "setWindowHeight 1080", "windowDefaults",
          "maximizeWindow"},
         true},
        {"one pixel short",
         {{"x", "0"}, {"y", "0"}, {"Width", "1920"}, {"Height", "1079"}},
         {"setWindowLeft 0", "setWindowTop 0", "setWindowWidth 1920", "setWindowHeight 1079"},
         false},
        {"moved by one pixel",
         {{"x", "1"}, {"y", "0"}, {"Width", "1920"}, {"Height", "1080"}},
         {"setWindowLeft 1", "setWindowTop 0", "setWindowWidth 1920", "setWindowHeight 1080"},
         false},
        {"only the width",
         {{"Width", "800"}},
         {"windowDefaults", "windowDefaults", "setWindowWidth 800", "windowDefaults"},
         false},
    };
    for (const auto& c : cases) {
        // Each case gets an empty store and a new host. FirstLaunch is stored next because the
        // first start runs windowDefaults near the end of the load, which would clear the
        // maximized flag that the first case expects.
        registry.clear();
        host = test::FakeSettingsHost{};
        set("Main", "FirstLaunch", "1");
        for (const auto& [name, value] : c.stored)
            set("Position", name, value);
        load();
        // Both markers are commands that every case produces: the recent list comes just before
        // the geometry, and the default font, Courier New 11, just after it.
        EXPECT_EQ(callsBetween("setRecentFiles", "setEditorAndLogFont Courier New 11"), c.calls) << c.name;
        EXPECT_EQ(host.maximized, c.maximized) << c.name;
        // A maximized window restores to the default size.
        if (c.maximized) {
            // The stored 0, 0, 1920, 1080 is set first, then windowDefaults puts 640, 290, 640,
            // 500 in its place, and maximizeWindow leaves that untouched.
            EXPECT_EQ(host.rect, (WindowRect{640, 290, 640, 500})) << c.name;
        }
    }
}

TEST_F(LoadSettingTest, PanelsAreHiddenOnlyByAStoredOffFlag)
{
    // The number is how many toggles the text should cause. "0" and "False" hide a panel; any
    // other text here, the empty one included, leaves it shown.
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"False", 1}, {"-1", 0}, {"1", 0}, {"True", 0}, {"", 0}};
    for (const auto& [text, toggles] : cases) {
        // The calls are cleared but the panel state is not. "0" hides the panels and "False" flips
        // them back, still with one toggle each, so the load toggles without looking at the
        // current state and only the count can be compared.
        host.calls.clear();
        set("Windows", "Messages", text);
        set("Windows", "ObjectTree", text);
        load();
        EXPECT_EQ(host.count("toggleMessagesPanel"), toggles) << text;
        EXPECT_EQ(host.count("toggleObjectTree"), toggles) << text;
    }
}

TEST_F(LoadSettingTest, SelectionModeEncodingAndStatusWordFollowExactTexts)
{
    struct Case {
        const char* mode;
        SelectionMode expected;
    };
    // "smcolumn" gives Normal: the mode texts are compared with their exact letter case, unlike
    // the names of sections and values.
    for (const Case& c : {Case{"smColumn", SelectionMode::Column}, Case{"smLine", SelectionMode::Line},
                          Case{"smNormal", SelectionMode::Normal}, Case{"smcolumn", SelectionMode::Normal},
                          Case{"", SelectionMode::Normal}}) {
        set("Selection", "Mode", c.mode);
        load();
        EXPECT_EQ(host.mode, c.expected) << c.mode;
    }

    set("Main", "CurrentEncoding", "dos");
    // "dos" in lower case is not recognised and leaves the encoding at Ansi.
    load();
    EXPECT_EQ(model.encoding.current, InputEncoding::Ansi);

    set("Main", "CurrentEncoding", "DOS");
    set("Main", "lng", "russian");
    // "DOS" now matches, so panel 3 shows the default font of that encoding, Terminal:14.
    // "russian" in lower case does not count as Russian, so the encoding word in panel 2 is
    // cleared.
    load();
    EXPECT_EQ(model.encoding.current, InputEncoding::Ascii);
    EXPECT_EQ(host.status[3], "Terminal:14");
    EXPECT_EQ(host.status[2], "");
    set("Main", "lng", "Russian");
    load();
    EXPECT_EQ(host.status[2], "DOS");
}

TEST_F(LoadSettingTest, HideWindowFlagPanelSizesAndOpenFolderChangeOnlyWhenStored)
{
    // None of these four has a stored value for the first load, which must leave them as they are.
    // Other settings, such as the tab width, get a default in the same situation.
    model.buildOptions.hideWindow = 1;
    model.openFolder = "/before";
    host.logHeight = 33;
    host.treeWidth = 44;
    load();
    EXPECT_EQ(model.buildOptions.hideWindow, 1);
    EXPECT_EQ(model.openFolder, "/before");  // no key Paths
    EXPECT_EQ(host.logHeight, 33);
    EXPECT_EQ(host.treeWidth, 44);

    set("Main", "HidePrWindow", "0");
    set("Position", "LogSize", "120");
    set("Position", "StructSize", "$C8");
    // Creates the key without a CurrentPath value. A missing key leaves the open folder alone, but
    // a key without the value sets it to an empty text, as the check below expects.
    registry.createKey(RegRoot::CurrentUser, kPaths);
    load();
    EXPECT_EQ(model.buildOptions.hideWindow, 0);
    EXPECT_EQ(model.openFolder, "");  // the key without CurrentPath
    EXPECT_EQ(host.logHeight, 120);
    // The stored "$C8" is hexadecimal: 12 * 16 + 8 = 200.
    EXPECT_EQ(host.treeWidth, 200);
}

// A value that cannot be used costs only itself: it keeps its default, is named with its key
// and section, and everything stored around it still loads.
TEST_F(LoadSettingTest, ABadValueCostsOnlyItsOwnDefault)
{
    // The check functions use the fixture's host and model when they are called, not when the row
    // is built. Assigning new objects to host and model in the loop therefore does not leave them
    // looking at old state.
    const struct {
        const char* section;
        const char* name;
        const char* text;    // nullptr: stored as a number value
        const char* reason;  // what the report says
        std::function<void()> check;  // the setting has its default
    } rows[] = {
        {"Color", "SelectColorB", "silver", "'silver' is not a valid colour value",
         [&] { EXPECT_EQ(host.selBackground, colours::clSilver); }},
        {"Main", "TabStops", "eight", "'eight' is not a valid integer value", [&] { EXPECT_EQ(host.tabWidth, 3); }},
        {"Main", "EdgeColor", nullptr, "Invalid data type for 'EdgeColor'",
         [&] { EXPECT_EQ(host.edgeColour, colours::clSilver); }},
        {"Main", "HidePrWindow", "yes", "'yes' is not a valid integer value",
         [&] { EXPECT_EQ(model.buildOptions.hideWindow, 0); }},
        {"Windows", "Messages", "hidden", "'hidden' is not a valid Boolean value",
         [&] { EXPECT_TRUE(host.messagesShown); }},
        {"Position", "y", "top", "'top' is not a valid integer value",
         [&] { EXPECT_EQ(host.count("windowDefaults"), 1); }},
        {"Font", "WFontSize", "11pt", "'11pt' is not a valid integer value",
         [&] { EXPECT_EQ(model.encoding.ansi.size, 11); }},
        {"Position", "StructSize", "wide", "'wide' is not a valid integer value",
         [&] { EXPECT_EQ(host.treeWidth, 150); }},
        {"Main", "lng", nullptr, "Invalid data type for 'lng'", [&] { EXPECT_EQ(model.languageName, "English"); }},
    };
    for (const auto& row : rows) {
        // Adds the value's name to any failure message from this pass, since the checks below are
        // the same for every row.
        SCOPED_TRACE(row.name);
        // Store, host and model all start afresh, so a value that keeps its default cannot have it
        // from an earlier row.
        registry.clear();
        host = test::FakeSettingsHost{};
        model = AppModel{};
        // Values before and after the bad one in the order of the step, and outside Settings.
        set("Color", "SelectColorF", "clRed");
        set("Main", "EdgePosition", "90");
        set("Main", "FirstLaunch", "1");
        set("Position", "x", "7");
        set("Position", "y", "8");
        set("Position", "Width", "600");
        set("Position", "Height", "400");
        set("Font", "DFontSize", "20");
        set("Selection", "Mode", "smColumn");
        registry.createKey(RegRoot::CurrentUser, kRecent);
        registry.writeText(RegRoot::CurrentUser, kRecent, "MRU1", "/src/a.asm");
        // A row may overwrite one of the values stored above: "top" takes the place of the "8" for
        // y. The other three geometry values stay usable, which is why that row expects exactly
        // one windowDefaults.
        if (row.text) {
            set(row.section, row.name, row.text);
        } else {
            // The set helper stores text, so a value of the wrong type has to be written to the
            // registry directly, below a key that may not exist yet.
            const std::string key = std::string(kSettings) + "\\" + row.section;
            registry.createKey(RegRoot::CurrentUser, key);
            registry.writeDword(RegRoot::CurrentUser, key, row.name, 1);
        }

        const LoadReport report = load();
        // Stops the test if the count is wrong, because the next lines read element 0.
        ASSERT_EQ(report.badValues.size(), 1u);
        EXPECT_EQ(report.badValues[0].section, std::string("Settings\\") + row.section);
        EXPECT_EQ(report.badValues[0].name, row.name);
        EXPECT_EQ(report.badValues[0].reason, row.reason);
        EXPECT_TRUE(report.writeFailure.empty());
        row.check();
        EXPECT_EQ(host.selForeground, colours::clRed);
        EXPECT_EQ(host.edgeColumn, 90);
        // The commands are counted instead of reading rect, because in the row with the bad y the
        // windowDefaults that follows setWindowLeft 7 puts the left edge back to 640.
        EXPECT_EQ(host.count("setWindowLeft 7"), 1);
        EXPECT_EQ(host.count("setWindowHeight 400"), 1);
        EXPECT_EQ(model.encoding.ascii.size, 20);
        EXPECT_EQ(host.mode, SelectionMode::Column);
        EXPECT_EQ(host.recent, std::vector<std::string>{"/src/a.asm"});
    }
}

TEST_F(LoadSettingTest, BadValuesOutsideSettingsAndSeveralAtOnceAreAllNamed)
{
    registry.createKey(RegRoot::CurrentUser, kRecent);
    // A number where a file name belongs is reported and skipped; MRU2 is still read and becomes
    // the first file in the list.
    registry.writeDword(RegRoot::CurrentUser, kRecent, "MRU1", 5);
    registry.writeText(RegRoot::CurrentUser, kRecent, "MRU2", "/src/b.asm");
    registry.createKey(RegRoot::CurrentUser, kPaths);
    registry.writeDword(RegRoot::CurrentUser, kPaths, "CurrentPath", 1);
    set("Main", "TabStops", "eight");
    set("Font", "WFontSize", "big");

    const LoadReport report = load();
    EXPECT_EQ(host.recent, std::vector<std::string>{"/src/b.asm"});
    EXPECT_EQ(model.openFolder, "");
    // The lines follow the order in which the load meets the values, not the order in which they
    // were stored above: TabStops, the recent files, the font, then the open folder. Recent and
    // Paths are named without "Settings" in front because they lie beside that key.
    EXPECT_EQ(BadValuesMessage(report.badValues),
              "These settings could not be used; each keeps its default:"
              "\r\n'eight' is not a valid integer value (TabStops in Settings\\Main)"
              "\r\nInvalid data type for 'MRU1' (MRU1 in Recent)"
              "\r\n'big' is not a valid integer value (WFontSize in Settings\\Font)"
              "\r\nInvalid data type for 'CurrentPath' (CurrentPath in Paths)");
    // With nothing to report the heading is left out as well, so a caller can test the message for
    // being empty.
    EXPECT_EQ(BadValuesMessage({}), "");
}

// A store that cannot be written does not stop the load: the first-start mark is missed and
// reported, and everything is still applied.
TEST_F(LoadSettingTest, AStoreThatCannotBeWrittenStillLoads)
{
    // Wraps the fixture's registry, so both stores see the same values. The set call below goes
    // through the ordinary store and is not counted; the first write to fail is the load's own
    // first-start mark.
    test::FailingRegistry failing(registry);
    failing.failOnWrite = 1;
    SettingsStore failingStore(failing);
    set("Main", "TabStops", "5");
    const LoadReport report = LoadSetting(failingStore, host, model);
    EXPECT_EQ(report.writeFailure, "Write number 1 failed.");
    EXPECT_EQ(host.tabWidth, 5);
    EXPECT_EQ(host.status[2], "");  // the last step ran
}

TEST(LoadOptionsSettings, ModeChoiceFromTheStoreAndTheRestFromMemory)
{
    MemoryRegistry registry;
    SettingsStore store(registry);
    AppModel model;
    model.buildOptions.deleteLogs = false;
    // The flag is a number and not a Boolean; 2 shows that a nonzero value is not enough to check
    // the box.
    model.buildOptions.hideWindow = 2;
    model.highlightScheme = "Classic.hgl";

    // With no mode stored the choice is "Normal". The stored smLine and smColumn appear in the
    // dialog under other words, "Horizontal" and "Vertical".
    EXPECT_EQ(LoadOptionsSettings(store, model).selectionMode, "Normal");
    store.WriteSetting("Selection", "Mode", "smLine");
    EXPECT_EQ(LoadOptionsSettings(store, model).selectionMode, "Horizontal");
    store.WriteSetting("Selection", "Mode", "smColumn");
    const OptionsSettings s = LoadOptionsSettings(store, model);
    EXPECT_EQ(s.selectionMode, "Vertical");
    // Nothing is stored for this setting or for the highlight scheme, so both values can only have
    // come from the model.
    EXPECT_FALSE(s.deleteLogs);
    EXPECT_EQ(s.highlightScheme, "Classic.hgl");
    EXPECT_FALSE(s.hideWindow);  // only exactly 1 checks the box
    model.buildOptions.hideWindow = 1;
    EXPECT_TRUE(LoadOptionsSettings(store, model).hideWindow);
}

// What a store holds for the line ends, and what it comes to. A store from before
// NewLineEnds with KeepLineEnds "0" wrote every file with CR LF, and still does.
TEST(LineEndSettings, NewStoresKeepAndGiveLfOldStoresGoOnAsTheyDid)
{
    // An empty optional means that the value is not written at all, which the load treats
    // differently from a text it does not know.
    struct Row {
        const char* name;
        std::optional<std::string> keep;
        std::optional<std::string> newLineEnds;
        bool keeps;
        bool crlf;
    };
    // Without NewLineEnds the old flag decides: "0" gives CR LF, "1" or nothing gives LF. A stored
    // "LF" or "CRLF" overrides that, so "0" with "LF" neither keeps line ends nor writes CR LF.
    // Unknown texts end up like a new store.
    const Row rows[] = {
        {"new_store", std::nullopt, std::nullopt, true, false},
        {"old_store_kept", "1", std::nullopt, true, false},
        {"old_store_not_kept", "0", std::nullopt, false, true},
        {"not_kept_with_lf", "0", "LF", false, false},
        {"kept_with_crlf", "1", "CRLF", true, true},
        {"unknown_texts", "yes", "CR", true, false},
    };
    for (const Row& r : rows) {
        MemoryRegistry registry;
        SettingsStore store(registry);
        if (r.keep)
            store.WriteSetting("Main", "KeepLineEnds", *r.keep);
        if (r.newLineEnds)
            store.WriteSetting("Main", "NewLineEnds", *r.newLineEnds);
        const LineEndSettings s = LoadLineEndSettings(store);
        EXPECT_EQ(s.keep, r.keeps) << r.name;
        EXPECT_EQ(s.newFilesCrLf, r.crlf) << r.name;
        // What is stored reads back as it was taken.
        StoreLineEndSettings(store, s);
        // Both settings have to survive the round trip together. Not keeping line ends but writing
        // LF differs from an old store only by the stored "LF"; without it, the flag "0" would be
        // read as CR LF.
        const LineEndSettings again = LoadLineEndSettings(store);
        EXPECT_EQ(again.keep, s.keep) << r.name;
        EXPECT_EQ(again.newFilesCrLf, s.newFilesCrLf) << r.name;
    }
    // A number where the text belongs counts as nothing stored.
    MemoryRegistry registry;
    SettingsStore store(registry);
    registry.createKey(RegRoot::CurrentUser, std::string(kSettings) + "\\Main");
    // The number 0 must not be taken for the text "0", which would turn keeping off.
    registry.writeDword(RegRoot::CurrentUser, std::string(kSettings) + "\\Main", "KeepLineEnds", 0);
    EXPECT_TRUE(LoadLineEndSettings(store).keep);
}

// The checks while typing: on with a pause of 700 ms unless the store says otherwise.
TEST(CheckSettings, StoredValuesReadBackAndUnusableOnesKeepTheDefault)
{
    struct Row {
        const char* name;
        std::optional<std::string> on;
        std::optional<std::string> pause;
        bool enabled;
        int pauseMs;
    };
    // A pause that is a number but out of range is moved to the nearest limit, 5 to 100 and 999999
    // to 10000, while a text that is no number gives the default 700. The pause is read even when
    // checking is off, so 1500 is there when it is turned on again.
    const Row rows[] = {
        {"nothing stored", std::nullopt, std::nullopt, true, 700},
        {"off", "0", "1500", false, 1500},
        {"on", "-1", "250", true, 250},
        {"False", "False", std::nullopt, false, 700},
        {"not a flag or a number", "maybe", "soon", true, 700},
        {"too short a pause", std::nullopt, "5", true, 100},
        {"too long a pause", std::nullopt, "999999", true, 10000},
    };
    for (const Row& r : rows) {
        MemoryRegistry registry;
        SettingsStore store(registry);
        if (r.on)
            store.WriteSetting("Main", "CheckWhileTyping", *r.on);
        if (r.pause)
            store.WriteSetting("Main", "CheckPause", *r.pause);
        const CheckSettings s = LoadCheckSettings(store);
        EXPECT_EQ(s.enabled, r.enabled) << r.name;
        EXPECT_EQ(s.pauseMs, r.pauseMs) << r.name;
    }
    MemoryRegistry registry;
    SettingsStore store(registry);
    // Both values are stored as text, the flag as "0", so they can be read back by the same code
    // that reads hand-made rows above.
    StoreCheckSettings(store, {false, 1200});
    EXPECT_EQ(store.ReadSetting("Main", "CheckWhileTyping"), "0");
    EXPECT_EQ(store.ReadSetting("Main", "CheckPause"), "1200");
    const CheckSettings again = LoadCheckSettings(store);
    EXPECT_FALSE(again.enabled);
    EXPECT_EQ(again.pauseMs, 1200);
}

// Completion is on unless the store says "0", and what is stored reads back.
TEST(CompletionSetting, OnUnlessTurnedOff)
{
    struct Row {
        std::optional<std::string> stored;
        bool on;
    };
    // Only the exact "0" turns completion off; an unknown text such as "yes" leaves it on.
    for (const Row& r : {Row{std::nullopt, true}, Row{"0", false}, Row{"1", true}, Row{"yes", true}}) {
        MemoryRegistry registry;
        SettingsStore store(registry);
        if (r.stored)
            store.WriteSetting("Main", "Completion", *r.stored);
        EXPECT_EQ(LoadCompletionSetting(store), r.on) << r.stored.value_or("nothing");
        // Stores the opposite of what was loaded, so a store that ignored the write would be
        // noticed. For the row "0", completion loads as off, on is stored, and the value must then
        // read "1".
        StoreCompletionSetting(store, !r.on);
        EXPECT_EQ(LoadCompletionSetting(store), !r.on);
        EXPECT_EQ(store.ReadSetting("Main", "Completion"), r.on ? "0" : "1");
    }
    MemoryRegistry registry;
    SettingsStore store(registry);
    registry.createKey(RegRoot::CurrentUser, std::string(kSettings) + "\\Main");
    // As with the line ends, a number value counts as nothing stored, so completion stays on even
    // though the number is 0.
    registry.writeDword(RegRoot::CurrentUser, std::string(kSettings) + "\\Main", "Completion", 0);
    EXPECT_TRUE(LoadCompletionSetting(store));
}

} // namespace
} // namespace vt
