#include "options/OptionsApply.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vt;

namespace {

// Records every step with the values it was given; a named step can fail.
struct FakeApplyHost : OptionsApplyHost {
    std::vector<std::string> steps;
    bool saveSucceeds = true;
    std::string throwAt;

    void step(const std::string& name)
    {
        steps.push_back(name);
        if (name == throwAt)
            throw std::runtime_error("Cannot write the settings file");
    }
    void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) override
    {
        std::string joined;
        for (const std::string& k : keywords)
            joined += k + ",";
        step("messages del=" + std::to_string(deleteLogs) + " filter=" + std::to_string(filter) + " " + joined);
    }
    void applyEnvironment(const EnvironmentChoices& c) override
    {
        step("environment associate=" + std::to_string(c.associate) + " ask=" + std::to_string(c.checkOnStart));
    }
    void storeKeywordsAndFilter() override { step("store keywords+filter"); }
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
};

OptionsChoices someChoices()
{
    OptionsChoices choices;
    choices.environment = {.associate = true, .checkOnStart = false};
    choices.compilation = {.deleteLogs = false, .filter = true, .keywords = {"*Error", "Fatal"}, .hideWindow = 1};
    return choices;
}

} // namespace

TEST(OptionsApply, RunsThePagesStepsThenSavesAndLoads)
{
    FakeApplyHost host;
    ApplyOptions(host, someChoices());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"environment associate=1 ask=0", "messages del=0 filter=1 *Error,Fatal,", "store keywords+filter",
                                                    "store schemes", "selector", "hide=1", "save", "load"}));
}

TEST(OptionsApply, AnImportedSchemeIsSelectedOnceTheSelectorListsIt)
{
    FakeApplyHost host;
    OptionsChoices choices = someChoices();
    choices.currentScheme = 2;
    ApplyOptions(host, choices);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"environment associate=1 ask=0", "messages del=0 filter=1 *Error,Fatal,", "store keywords+filter",
                                                    "store schemes", "selector", "select 2", "hide=1", "save",
                                                    "load"}));
}

TEST(OptionsApply, ASaveThatFailsLoadsNothing)
{
    // Loading after a failed save would put the old stored settings over what OK just took.
    FakeApplyHost host;
    host.saveSucceeds = false;
    ApplyOptions(host, someChoices());
    ASSERT_FALSE(host.steps.empty());
    EXPECT_EQ(host.steps.back(), "save");
}

TEST(OptionsApply, AStepThatThrowsEndsTheSequenceThere)
{
    FakeApplyHost host;
    host.throwAt = "store keywords+filter";
    EXPECT_THROW(ApplyOptions(host, someChoices()), std::runtime_error);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"environment associate=1 ask=0", "messages del=0 filter=1 *Error,Fatal,", "store keywords+filter"}));
}
