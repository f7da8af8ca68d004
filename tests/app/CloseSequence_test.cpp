/*
 * Tests the sequence that runs when the main window is asked to close: which steps the host is
 * given, in which order, and whether the window then closes or stays. A fake host appends one word
 * per step to a single list, so a step that is out of order, repeated or left out shows up when
 * the lists are compared. A scripted prompter supplies the answers and keeps the questions for
 * checking. A table covers the answers to the save question; separate tests cover the unmodified
 * document and the write that fails.
 */
#include "app/CloseSequence.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace vt;
using vt::test::ScriptedPrompter;

namespace {

// Records the order of the steps; File_Save behaves as the document's state says.
struct FakeCloseHost : CloseHost {
    std::vector<std::string> steps;
    bool modified = false;
    bool untitled = false;
    bool saveAsCancelled = false;
    bool writeFails = false;

    void storeToolbarLayout() override { steps.push_back("layout"); }
    void saveSettings() override { steps.push_back("settings"); }
    bool documentModified() const override { return modified; }
    SaveOutcome fileSave() override
    {
        // Recorded before any failure or cancellation, so an attempted save stays in the list even
        // when nothing was saved.
        steps.push_back(untitled ? "saveas" : "save");
        // Thrown before modified is cleared, so the document still counts as modified after a
        // failed write.
        if (writeFails)
            throw std::runtime_error("Cannot write file \"/x.asm\": No space left on device");
        // The cancel flag counts only together with untitled; a named document is saved without
        // regard to it.
        if (untitled && saveAsCancelled)
            return SaveOutcome::Cancelled;
        modified = false;
        return SaveOutcome::Saved;
    }
};

TEST(CloseSequence, UnmodifiedClosesWithoutAskingAfterStoringLayoutAndSettings)
{
    FakeCloseHost host;
    ScriptedPrompter prompter;
    EXPECT_EQ(RunCloseSequence(host, prompter, MessageTexts{}), CloseOutcome::Close);
    // The layout and the settings are stored even though the document needs no saving.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"layout", "settings"}));
    EXPECT_TRUE(prompter.asked.empty());
}

struct AnswerCase {
    const char* name;
    bool untitled;
    MsgAnswer answer;
    bool saveAsCancelled;
    bool closes;
    std::vector<std::string> steps;
};

class CloseAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(CloseAnswers, ObeysTheAnswer)
{
    const AnswerCase& c = GetParam();
    FakeCloseHost host;
    host.modified = true;
    host.untitled = c.untitled;
    host.saveAsCancelled = c.saveAsCancelled;
    ScriptedPrompter prompter;
    prompter.answers = {c.answer};

    EXPECT_EQ(RunCloseSequence(host, prompter, MessageTexts{}) == CloseOutcome::Close, c.closes);
    EXPECT_EQ(host.steps, c.steps);
    // Must stop the test on failure, since the lines below index the first question.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Text was modified. Save?");
    EXPECT_EQ(prompter.asked[0].caption, "Veltrano");
    EXPECT_EQ(prompter.asked[0].icon, MsgIcon::Warning);
    EXPECT_EQ(prompter.asked[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(prompter.asked[0].owner, MsgOwner::MainWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloseAnswers,
    testing::Values(
        AnswerCase{"cancel_keeps_window_but_settings_are_stored", false, MsgAnswer::Cancel, false, false,
                   {"layout", "settings"}},
        AnswerCase{"no_closes_without_saving", false, MsgAnswer::No, false, true, {"layout", "settings"}},
        AnswerCase{"yes_saves_named_document", false, MsgAnswer::Yes, false, true, {"layout", "settings", "save"}},
        AnswerCase{"yes_untitled_save_as_done", true, MsgAnswer::Yes, false, true, {"layout", "settings", "saveas"}},
        AnswerCase{"yes_untitled_save_as_cancelled_keeps_window", true, MsgAnswer::Yes, true, false,
                   {"layout", "settings", "saveas"}}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(CloseSequence, WriteErrorIsShownAndKeepsTheWindowOpen)
{
    FakeCloseHost host;
    host.modified = true;
    host.writeFails = true;
    ScriptedPrompter prompter;
    prompter.answers = {MsgAnswer::Yes};

    EXPECT_EQ(RunCloseSequence(host, prompter, MessageTexts{}), CloseOutcome::Stay);
    // The first entry is the save question and the second the error message, which carries the
    // text of the exception unchanged.
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text, "Cannot write file \"/x.asm\": No space left on device");
    EXPECT_TRUE(host.modified);
}

} // namespace
