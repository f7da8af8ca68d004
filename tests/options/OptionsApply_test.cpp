/*
 * Checks ApplyOptions by running it against a fake host that turns each call into one line of
 * text, values included, and comparing the lines with an expected list. Order and arguments are
 * thus tested together. someChoices builds the input and kAllSteps is the text that input must
 * give, so a change to one needs a matching change to the other. The other tests alter one choice
 * or make named steps fail, then state how the list or the reported failures differ.
 */
#include "options/OptionsApply.h"

#include "highlight/SchemeList.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vt;

namespace {

// Records every step with the values it was given; named steps can fail.
struct FakeApplyHost : OptionsApplyHost {
    std::vector<std::string> steps;
    // What saveSettings returns when the "save" step does not throw. A false return and a throw
    // are two separate ways for a save to fail, and both are tested.
    bool saveSucceeds = true;
    std::vector<std::string> throwAt;
    std::vector<std::string> storeFailAt;  // these throw as a store that cannot be written does
    // Kept apart from steps, so that a reported store failure does not disturb the comparison of
    // the order.
    std::vector<std::string> storeFailures;

    // The name is recorded before anything is thrown, so a failing step still shows in steps and a
    // run with failures can be compared with the full list. A name matches only as the whole text
    // with its values: "hgl 2" fails that step, "hgl" would not.
    void step(const std::string& name)
    {
        steps.push_back(name);
        for (const std::string& t : throwAt)
            if (name == t)
                throw std::runtime_error("cannot do " + name);
        // Looked at second, so a name put in both lists throws the plain runtime_error.
        for (const std::string& t : storeFailAt)
            if (name == t)
                throw RegistryError("cannot store " + name);
    }
    void storeFailed(const std::string& reason) override { storeFailures.push_back(reason); }
    void storeTools() override { step("tools"); }
    void commitSchemes(const HglChoices& hgl) override
    {
        // No selection is written as "-", which keeps it distinct from position 0.
        step("hgl " + (hgl.selected ? std::to_string(*hgl.selected) : std::string("-")));
    }
    void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) override
    {
        // A comma follows each keyword, the last one too: "*Error" and "Fatal" give
        // "*Error,Fatal,".
        std::string joined;
        for (const std::string& k : keywords)
            joined += k + ",";
        step("messages del=" + std::to_string(deleteLogs) + " filter=" + std::to_string(filter) + " " + joined);
    }
    void applyEnvironment(const EnvironmentChoices& c) override
    {
        step("environment associate=" + std::to_string(c.associate) + " ask=" + std::to_string(c.checkOnStart));
    }
    void setSelectionColours(Colour background, Colour foreground) override
    {
        step("selection " + std::to_string(background) + "/" + std::to_string(foreground));
    }
    void storeKeywords() override { step("store keywords"); }
    void storeSelectionMode(const std::string& mode) override { step("mode " + mode); }
    void storeFilter() override { step("store filter"); }
    void takeFont(InputEncoding encoding, const FontSpec& font) override
    {
        step(std::string(encodingName(encoding)) + " font " + font.name + ":" + std::to_string(font.size));
    }
    void storeSchemes() override { step("store schemes"); }
    void refreshSchemeSelector() override { step("selector"); }
    void selectScheme(int position) override { step("select " + std::to_string(position)); }
    void takeHideWindow(int hideWindow) override { step("hide=" + std::to_string(hideWindow)); }
    bool saveSettings() override
    {
        step("save");
        return saveSucceeds;
    }
    void loadSettings() override { step("load"); }
    void setTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) override
    {
        step("editor tab=" + std::to_string(tabWidth) + " edge=" + std::to_string(edgeColumn) + " "
             + std::to_string(edgeColour));
    }
    // The colour is left out of this text; it is checked in the "editor" step, which gets it as
    // well.
    void storeTabsAndEdge(int tabWidth, int edgeColumn, Colour) override
    {
        step("store tab=" + std::to_string(tabWidth) + " edge=" + std::to_string(edgeColumn));
    }
    void takeLineEnds(bool keep, bool newFilesCrLf) override
    {
        step("keep=" + std::to_string(keep) + " crlf=" + std::to_string(newFilesCrLf));
    }
    void takeCheckOptions(bool enabled, int pauseMs) override
    {
        step("check=" + std::to_string(enabled) + " pause=" + std::to_string(pauseMs));
    }
    void takeCompletion(bool on) override { step("completion=" + std::to_string(on)); }
};

// The choices hold its address, so it lives at namespace scope and outlasts them.
const SchemeList kSchemes;

OptionsChoices someChoices()
{
    OptionsChoices choices;
    choices.environment = {.associate = true, .checkOnStart = false};
    choices.compilation = {.deleteLogs = false, .filter = true, .keywords = {"*Error", "Fatal"}, .hideWindow = 1};
    EditChoices edit;
    edit.selectionBackground = 255;
    edit.selectionForeground = 0;
    edit.selectionMode = "smColumn";
    edit.tabWidth = 8;
    edit.edgeColumn = 120;
    edit.edgeColour = 128;
    edit.ansiFont = FontSpec{"Mono", 12};
    edit.asciiFont = std::nullopt;  // no selection in its list: the font stays
    edit.keepLineEnds = false;
    edit.newFilesCrLf = true;
    edit.checkWhileTyping = false;
    edit.checkPauseMs = 1500;
    edit.completion = false;
    choices.edit = edit;
    choices.hgl = {&kSchemes, 2};
    return choices;
}

// There is no "select" line because someChoices does not set currentScheme, and no "DOS font" line
// because asciiFont is empty. The editor steps come after "load".
const std::vector<std::string> kAllSteps{
    "environment associate=1 ask=0",
    "tools",
    "hgl 2",
    "messages del=0 filter=1 *Error,Fatal,",
    "selection 255/0",
    "store keywords",
    "mode smColumn",
    "store filter",
    "WIN font Mono:12",
    "store schemes",
    "selector",
    "hide=1",
    "save",
    "load",
    "editor tab=8 edge=120 128",
    "store tab=8 edge=120",
    "keep=0 crlf=1",
    "check=0 pause=1500",
    "completion=0",
};

} // namespace

TEST(OptionsApply, RunsEveryStepInItsOrder)
{
    FakeApplyHost host;
    EXPECT_TRUE(ApplyOptions(host, someChoices()).empty());
    EXPECT_EQ(host.steps, kAllSteps);
}

TEST(OptionsApply, AnImportedSchemeIsSelectedOnceTheSelectorListsIt)
{
    FakeApplyHost host;
    OptionsChoices choices = someChoices();
    choices.currentScheme = 2;
    ApplyOptions(host, choices);
    std::vector<std::string> expected = kAllSteps;
    // The new line goes one place past "selector", that is between "selector" and "hide=1".
    // Selecting before the refresh would ask for a position the selector does not list yet.
    expected.insert(std::find(expected.begin(), expected.end(), "selector") + 1, "select 2");
    EXPECT_EQ(host.steps, expected);
}

TEST(OptionsApply, BothFontsWhenBothListsHaveASelection)
{
    FakeApplyHost host;
    OptionsChoices choices = someChoices();
    choices.edit->asciiFont = FontSpec{"Terminal", 14};
    ApplyOptions(host, choices);
    const auto at = std::find(host.steps.begin(), host.steps.end(), "WIN font Mono:12");
    // Stops the test when the first font is absent, since at + 1 would then step past the end of
    // the list.
    ASSERT_NE(at, host.steps.end());
    EXPECT_EQ(*(at + 1), "DOS font Terminal:14");
}

TEST(OptionsApply, ASaveThatFailsLoadsNothingButTheEditorStepsStillRun)
{
    // Loading after a failed save would put the old stored settings over what OK just took.
    FakeApplyHost host;
    host.saveSucceeds = false;
    ApplyOptions(host, someChoices());
    EXPECT_EQ(std::count(host.steps.begin(), host.steps.end(), "load"), 0);
    // The last step of the full list is still the last one here, which shows that the run went on
    // past the skipped load.
    EXPECT_EQ(host.steps.back(), "completion=0");
}

TEST(OptionsApply, AFailingStepIsReportedAndTheStepsAfterItStillRun)
{
    // A scheme file that cannot be written must not cost the user the rest of OK.
    FakeApplyHost host;
    host.throwAt = {"hgl 2", "store keywords"};
    const std::vector<std::string> failures = ApplyOptions(host, someChoices());
    // Failures come back in the order of the steps, each with the text of its exception.
    EXPECT_EQ(failures, (std::vector<std::string>{"cannot do hgl 2", "cannot do store keywords"}));
    EXPECT_EQ(host.steps, kAllSteps);
}

// A full disk fails every step that stores: those failures go to the host, which tells the
// user once, and only the others come back for the message of OK.
TEST(OptionsApply, StoreFailuresGoToTheHostApartFromTheOthers)
{
    FakeApplyHost host;
    host.throwAt = {"hgl 2"};
    host.storeFailAt = {"tools", "store keywords", "store filter"};
    const std::vector<std::string> failures = ApplyOptions(host, someChoices());
    EXPECT_EQ(failures, std::vector<std::string>{"cannot do hgl 2"});
    // The doubled word is right: "cannot store " is put before the step's own name, "store
    // keywords".
    EXPECT_EQ(host.storeFailures,
              (std::vector<std::string>{"cannot store tools", "cannot store store keywords", "cannot store store filter"}));
    EXPECT_EQ(host.steps, kAllSteps);
}

TEST(OptionsApply, ASaveStepThatThrowsSkipsOnlyTheLoad)
{
    FakeApplyHost host;
    host.throwAt = {"save"};
    // The throw is the one failure reported. Since no success came back from the save, the load is
    // skipped just as after a false return.
    EXPECT_EQ(ApplyOptions(host, someChoices()).size(), 1u);
    EXPECT_EQ(std::count(host.steps.begin(), host.steps.end(), "load"), 0);
    EXPECT_EQ(host.steps.back(), "completion=0");
}

TEST(OptionsApply, WithoutTheEditAndHglPagesOnlyTheOtherStepsRun)
{
    FakeApplyHost host;
    OptionsChoices choices = someChoices();
    choices.edit.reset();
    // An empty hgl drops its step altogether, so not even "hgl -" is expected. Without edit, the
    // selection, mode and font lines go, as does everything after "load"; storing keywords, filter
    // and schemes does not depend on either page.
    choices.hgl = {};
    ApplyOptions(host, choices);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"environment associate=1 ask=0", "tools",
                                                    "messages del=0 filter=1 *Error,Fatal,",
                                                    "store keywords", "store filter", "store schemes", "selector",
                                                    "hide=1", "save", "load"}));
}
