#pragma once
// What the user is told about the settings store, without telling the same thing twice: a
// store that cannot be written is reported once, however many writes fail after it, until a
// write succeeds again. While the session ends (SIGTERM at logout) nothing may wait for an
// answer, or the program would outlive the session: the messages then go to standard error.

#include "localisation/MessageTexts.h"
#include "platform/Prompter.h"

#include <string>

namespace vt {

class SettingsNotices {
public:
    SettingsNotices(Prompter& prompter, const MessageTexts& texts) : prompter_(prompter), texts_(texts) {}

    // A warning about the settings (values that could not be used), shown as it comes.
    void warn(const std::string& text);
    // "Settings write error. Settings not saved!" with the reason, unless already told.
    void writeFailed(const std::string& reason);
    void writeSucceeded() { writeFailureTold_ = false; }

    void setSessionEnding(bool ending) { sessionEnding_ = ending; }

private:
    void show(const std::string& text, MsgIcon icon);

    Prompter& prompter_;
    const MessageTexts& texts_;
    bool writeFailureTold_ = false;
    bool sessionEnding_ = false;
};

} // namespace vt
