/*
 * Shows settings messages in a box, or prints them to standard error while the session ends.
 */
#include "settings/SettingsNotices.h"
#include "platform/AppCaption.h"

#include <iostream>

namespace vt {

void SettingsNotices::warn(const std::string& text) { show(text, MsgIcon::Warning); }

void SettingsNotices::writeFailed(const std::string& reason)
{
    if (writeFailureTold_)
        return;
    // Set before show(), so another failure while the box is open adds no second one.
    writeFailureTold_ = true;
    show(reason.empty() ? texts_.settingWriteError : texts_.settingWriteError + "\r\n" + reason, MsgIcon::None);
}

void SettingsNotices::show(const std::string& text, MsgIcon icon)
{
    if (sessionEnding_)
        std::cerr << "Veltrano: " << text << '\n';
    else
        prompter_.message(text, kAppCaption, icon, MsgButtons::Ok);
}

} // namespace vt
