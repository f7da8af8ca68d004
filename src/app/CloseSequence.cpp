#include "app/CloseSequence.h"

#include <exception>

namespace vt {

bool RunCloseSequence(CloseHost& host, Prompter& prompter, const MessageTexts& texts)
{
    host.storeToolbarLayout();
    host.closePermission() = true;
    host.saveSettings();
    if (host.documentModified()) {
        switch (prompter.message(texts.fileWasChanged, "Veltrano", MsgIcon::Warning, MsgButtons::YesNoCancel)) {
        case MsgAnswer::Cancel:
            host.closePermission() = false;
            break;
        case MsgAnswer::No:
            host.closePermission() = true;
            break;
        default:
            try {
                host.fileSave();
            } catch (const std::exception& e) {
                // A document that could not be written must not be lost with the window.
                prompter.message(e.what(), "Veltrano", MsgIcon::Error, MsgButtons::Ok);
                host.closePermission() = false;
            }
            break;
        }
    }
    return host.closePermission();
}

} // namespace vt
