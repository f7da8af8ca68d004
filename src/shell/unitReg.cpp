/*
 * Decides when the association is offered and carries out the user's choices. The flag in the
 * settings store and the platform's association are separate states, read and written
 * independently. Failures to write the flag go to the notices, failures of the association to the
 * prompter.
 */
#include "shell/unitReg.h"

#include "settings/SettingsKeys.h"

namespace vt {

namespace {

bool mayAsk(const SettingsStore& store)
{
    // Only a stored SmallFlagOff silences the prompt; any other value, or a RegistryError, leaves
    // it on.
    try {
        return store.ReadSetting(setting::ShowAssociateDialog.section, setting::ShowAssociateDialog.name)
               != setting::SmallFlagOff;
    } catch (const RegistryError&) {
        return true;
    }
}

bool storeMayAsk(AssociationContext& context, bool ask)
{
    try {
        context.store.WriteSetting(setting::ShowAssociateDialog.section, setting::ShowAssociateDialog.name,
                                   ask ? setting::SmallFlagOn : setting::SmallFlagOff);
        context.notices.writeSucceeded();
        return true;
    } catch (const RegistryError& e) {
        context.notices.writeFailed(e.what());
        return false;
    }
}

bool told(AssociationContext& context, const std::string& text, const std::string& reason)
{
    // An empty reason means success: nothing is shown, and false says there was no failure.
    if (reason.empty())
        return false;
    std::string message = text;
    // Only the first "%s" is filled in; a text without one is shown unchanged, without the reason.
    if (const auto at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, reason);
    context.prompter.message(message, "Veltrano", MsgIcon::Error, MsgButtons::Ok);
    return true;
}

} // namespace

bool ShouldOfferAssociation(AssociationContext& context)
{
    // With the flag off, the association is not even checked.
    return mayAsk(context.store) && !context.association.Check(kAsmExtension);
}

void DontAskClicked(AssociationContext& context, bool checked) { storeMayAsk(context, !checked); }

void AcceptAssociationPrompt(AssociationContext& context)
{
    told(context, context.texts.associationSetFailed, context.association.Set(kAsmExtension));
}

EnvironmentChoices ReadEnvironmentChoices(AssociationContext& context)
{
    return {context.association.Check(kAsmExtension), mayAsk(context.store)};
}

bool ApplyEnvironmentChoices(AssociationContext& context, const EnvironmentChoices& choices)
{
    bool done = storeMayAsk(context, choices.checkOnStart);
    // done stands last in each && so that Set or Remove runs even after a failed store. If the
    // store fails and Set succeeds, true && false still gives false.
    if (choices.associate)
        done = !told(context, context.texts.associationSetFailed, context.association.Set(kAsmExtension)) && done;
    else
        done = !told(context, context.texts.associationRemoveFailed, context.association.Remove(kAsmExtension)) && done;
    return done;
}

} // namespace vt
