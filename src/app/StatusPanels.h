#pragma once
// The texts and states of the status panels that the 80 ms refresh keeps up to date.

#include "localisation/MessageTexts.h"
#include "platform/KeyboardLocks.h"

#include <string>

namespace vt {

struct CaretState {
    int column = 1;  // from 1
    int line = 1;    // from 1
    int lineCount = 1;
    bool overwrite = false;
    bool modified = false;
};

struct StatusPanels {
    std::string caret;      // panel 0
    std::string lineCount;  // panel 1
    std::string caps;       // panel 5, enabled while Caps Lock is on
    bool capsOn = false;
    std::string num;        // panel 6, enabled while Num Lock is on
    bool numOn = false;
    std::string insertMode; // panel 7
    std::string modified;   // panel 8

    bool operator==(const StatusPanels&) const = default;
};

// The words are the language's: word 1 (`row`) stands before the caret's column and word 2
// (`col`) before its line, and panel 1 shows the line count after word 2, or after the
// language's own word for it (`lineCount`).
StatusPanels MakeStatusPanels(const MessageTexts& words, const CaretState& caret, const LockState& locks);

} // namespace vt
