#pragma once
// What happens when the main window is asked to close: the layout and the settings are
// stored on every request, then a modified document is offered for saving, and the answer
// decides whether the window closes.

#include "localisation/MessageTexts.h"
#include "platform/Prompter.h"

namespace vt {

enum class SaveOutcome { Saved, Cancelled };
enum class CloseOutcome { Close, Stay };

class CloseHost {
public:
    virtual ~CloseHost() = default;
    virtual void storeToolbarLayout() = 0;
    // The settings save step; it reports its own failures.
    virtual void saveSettings() = 0;
    virtual bool documentModified() const = 0;
    // Save; for the untitled document Save As, whose dialog may be cancelled. A write error
    // throws with the system's text.
    virtual SaveOutcome fileSave() = 0;
};

// Runs the close sequence and tells whether the window closes or stays.
CloseOutcome RunCloseSequence(CloseHost& host, Prompter& prompter, const MessageTexts& texts);

} // namespace vt
