#pragma once
// The rules of the file association that the windows forward to: whether the start-up prompt
// appears, what its check box and OK do, and the two check boxes of the Options dialog's
// Environment page. The association itself is the platform's (FileAssociation).

#include "localisation/MessageTexts.h"
#include "platform/FileAssociation.h"
#include "platform/Prompter.h"
#include "settings/SettingsNotices.h"
#include "settings/SettingsStore.h"
#include "ui/OptionsChoices.h"  // EnvironmentChoices

namespace vt {

// The program associates this one extension.
inline constexpr const char* kAsmExtension = "asm";

// What the rules reach: the store for ShowAssociateDialog, the association, and where a
// failure is told (a store that cannot be written is told once through the notices).
struct AssociationContext {
    SettingsStore& store;
    FileAssociation& association;
    Prompter& prompter;
    const MessageTexts& texts;
    SettingsNotices& notices;
};

// Whether the start-up prompt is shown: not when ShowAssociateDialog is "0", nor when the
// association is in place. A value that cannot be read counts as absent.
bool ShouldOfferAssociation(AssociationContext& context);

// A click on "Don't show this message next start" stores ShowAssociateDialog at once: "0"
// when the box is now checked, "1" when it is now clear.
void DontAskClicked(AssociationContext& context, bool checked);

// OK of the prompt: sets the association; a failure is told in one message. Cancel has no
// rule: it changes nothing, and the stored state of the check box stands.
void AcceptAssociationPrompt(AssociationContext& context);

// At opening: associate when the association is in place, checkOnStart unless
// ShowAssociateDialog is "0".
EnvironmentChoices ReadEnvironmentChoices(AssociationContext& context);

// The first two steps of the dialog's OK: ShowAssociateDialog ("1" or "0"), then Set when
// associate is on and Remove when it is off. A failure of either is told and the OK goes on
// with its other steps, so the user's other changes are not lost; false then.
bool ApplyEnvironmentChoices(AssociationContext& context, const EnvironmentChoices& choices);

} // namespace vt
