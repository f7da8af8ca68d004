/*
 * Checks the rules behind the association prompt and the Environment page without opening a
 * window. The functions under test share one context of settings store, association, prompter,
 * texts and notices; the tests call them in the order a user's clicks would and then look at the
 * stored text, the recorded association calls and the messages shown. The store writes through a
 * registry that can be told to fail, which sits on top of the in-memory one.
 */
#include "shell/unitReg.h"

#include "platform/MemoryRegistry.h"
#include "settings/FailingRegistry.h"
#include "settings/SettingsKeys.h"
#include "support/RecordingAssociation.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <optional>

namespace vt {
namespace {

class AssociationRules : public testing::Test {
protected:
    // Turns the marker for an absent value into an empty optional, so that a test can tell
    // "nothing stored" from a stored text.
    std::optional<std::string> stored() const
    {
        const std::string value = store.ReadSetting("Main", "ShowAssociateDialog");
        return isStored(value) ? std::optional(value) : std::nullopt;
    }
    void storeAsk(const std::string& value) { store.WriteSetting("Main", "ShowAssociateDialog", value); }

    MemoryRegistry memory;
    // Each object here refers to ones declared before it: registry to memory, store to registry,
    // context to the rest. The order of declaration must stay.
    test::FailingRegistry registry{memory};
    SettingsStore store{registry};
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    SettingsNotices notices{prompter, texts};
    test::RecordingAssociation association;
    AssociationContext context{store, association, prompter, texts, notices};
};

TEST_F(AssociationRules, ThePromptAppearsUntilAssociatedOrToldNotToAsk)
{
    struct Row {
        std::optional<std::string> stored;
        bool associated;
        bool offered;
    };
    for (const Row& row : std::initializer_list<Row>{{std::nullopt, false, true},
                                                      {"1", false, true},
                                                      {"-1", false, true},
                                                      {"0", false, false},
                                                      {std::nullopt, true, false},
                                                      {"0", true, false}}) {
        SCOPED_TRACE(row.stored.value_or("absent") + (row.associated ? ", associated" : ""));
        // Each row has to begin without a stored value, or the text of the row before would pass
        // for its own.
        memory.deleteKey(RegRoot::CurrentUser, SettingsStore::keyPath("Settings"));
        if (row.stored)
            storeAsk(*row.stored);
        association.associated = row.associated;
        // Only an existing association or a stored 0 stops the offer; -1 counts as yes just as 1
        // does.
        EXPECT_EQ(ShouldOfferAssociation(context), row.offered);
    }
    // A number where text belongs cannot be read: it counts as absent.
    registry.createKey(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Main"));
    // The text 0 would forbid the prompt. The number 0 does not, because the failed read is
    // treated like a missing value.
    registry.writeDword(RegRoot::CurrentUser, SettingsStore::keyPath("Settings\\Main"), "ShowAssociateDialog", 0);
    association.associated = false;
    EXPECT_TRUE(ShouldOfferAssociation(context));
}

TEST_F(AssociationRules, DontAskThenCancelEndsThePrompts)
{
    ASSERT_TRUE(ShouldOfferAssociation(context));
    // The argument is the state of the box, and the stored text is its opposite: true stores 0,
    // false stores 1.
    DontAskClicked(context, true);
    EXPECT_EQ(stored(), "0");
    // Cancel has nothing to do: the next start asks no more.
    EXPECT_FALSE(ShouldOfferAssociation(context));
    // Two questions led to one check: once 0 is stored, the answer is no without looking at the
    // association.
    EXPECT_EQ(association.calls, (std::vector<std::string>{"Check asm"}));
}

TEST_F(AssociationRules, CheckedThenClearedThenOkAssociatesAndStoresOne)
{
    DontAskClicked(context, true);
    DontAskClicked(context, false);
    EXPECT_EQ(stored(), "1");
    AcceptAssociationPrompt(context);
    // Compared before the next question is put, which would add a check to the list.
    EXPECT_EQ(association.calls, (std::vector<std::string>{"Set asm"}));
    EXPECT_TRUE(prompter.asked.empty());
    // The stored 1 alone would allow another prompt; the association just made is what ends it.
    EXPECT_FALSE(ShouldOfferAssociation(context));
}

TEST_F(AssociationRules, FailuresAreToldOnceEach)
{
    association.failure = "/home/u/.config/mimeapps.list cannot be written: Permission denied.";
    AcceptAssociationPrompt(context);
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The reason given by the association follows the program's own sentence after a blank, so it
    // has to be a full sentence itself.
    EXPECT_EQ(prompter.asked[0].text, "The .asm files could not be associated with Veltrano. "
                                      "/home/u/.config/mimeapps.list cannot be written: Permission denied.");
    EXPECT_EQ(prompter.asked[0].caption, "Veltrano");
    EXPECT_EQ(prompter.asked[0].icon, MsgIcon::Error);

    // A store that cannot be written is told through the settings notices; the next click
    // that gets through stores its state.
    registry.failOnWrite = registry.writes + 1;
    // The failing write is set to be the next one, whatever the count so far. Later writes succeed
    // again, so the same click repeated stores 0 and adds no third message.
    DontAskClicked(context, true);
    ASSERT_EQ(prompter.asked.size(), 2u);
    // Only the start is compared, as the message may go on with details of the error.
    EXPECT_EQ(prompter.asked[1].text.rfind(texts.settingWriteError, 0), 0u);
    DontAskClicked(context, true);
    EXPECT_EQ(stored(), "0");
    EXPECT_EQ(prompter.asked.size(), 2u);
}

TEST_F(AssociationRules, TheEnvironmentPageOpensWithTheStateOfTheMoment)
{
    EXPECT_FALSE(ReadEnvironmentChoices(context).associate);
    EXPECT_TRUE(ReadEnvironmentChoices(context).checkOnStart);  // absent counts as checked
    // The choices are read anew on each call, so a change made after the first reading shows at
    // once.
    association.associated = true;
    storeAsk("0");
    EXPECT_TRUE(ReadEnvironmentChoices(context).associate);
    EXPECT_FALSE(ReadEnvironmentChoices(context).checkOnStart);
}

TEST_F(AssociationRules, TheEnvironmentPageStoresThenSetsOrRemoves)
{
    struct Row {
        EnvironmentChoices choices;
        const char* stored;
        const char* call;
    };
    // The two choices are independent: checkOnStart decides the stored text and associate the
    // call. Each row makes exactly one call, with no check before it.
    for (const Row& row : {Row{{true, true}, "1", "Set asm"}, Row{{true, false}, "0", "Set asm"},
                           Row{{false, true}, "1", "Remove asm"}, Row{{false, false}, "0", "Remove asm"}}) {
        association.calls.clear();
        EXPECT_TRUE(ApplyEnvironmentChoices(context, row.choices));
        EXPECT_EQ(stored(), row.stored);
        EXPECT_EQ(association.calls, (std::vector<std::string>{row.call}));
        EXPECT_EQ(association.associated, row.choices.associate);
    }
    EXPECT_TRUE(prompter.asked.empty());

    // Remove that fails is told; the setting is stored all the same.
    association.associated = true;
    association.failure = "The file cannot be removed.";
    // The result is false as soon as the association fails, even though the setting was saved, so
    // false does not mean that nothing changed.
    EXPECT_FALSE(ApplyEnvironmentChoices(context, {false, false}));
    EXPECT_EQ(stored(), "0");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "The association of .asm files with Veltrano could not be removed. The file cannot be removed.");
}

} // namespace
} // namespace vt
