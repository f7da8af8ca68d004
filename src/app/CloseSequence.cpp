/*
 * Maps a close request to Close or Stay. Cancel, a cancelled save and a save that throws keep the
 * window; an unmodified document closes without a question.
 */
#include "app/CloseSequence.h"

#include "platform/AppCaption.h"

#include <exception>

namespace vt {

CloseOutcome RunCloseSequence(CloseHost& host, Prompter& prompter, const MessageTexts& texts)
{
    host.storeToolbarLayout();
    host.saveSettings();
    if (!host.documentModified())
        return CloseOutcome::Close;
    switch (prompter.message(texts.fileWasChanged, kAppCaption, MsgIcon::Warning, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Cancel:
        return CloseOutcome::Stay;
    case MsgAnswer::No:
        return CloseOutcome::Close;
    // Yes lands here, and so would any unexpected answer, which then leads to saving instead of
    // dropping the changes.
    default:
        try {
            return host.fileSave() == SaveOutcome::Saved ? CloseOutcome::Close : CloseOutcome::Stay;
        } catch (const std::exception& e) {
            // A document that could not be written must not be lost with the window.
            prompter.message(e.what(), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
            return CloseOutcome::Stay;
        }
    }
}

} // namespace vt
