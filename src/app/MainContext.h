#pragma once
// What the main session is started with: where settings live, who answers questions, the
// program folder, the command line, and the desktop's services, all built by the caller.

#include "ui/HelpTopics.h"
#include "platform/FontList.h"
#include "platform/KeyboardLocks.h"
#include "platform/Launcher.h"
#include "platform/Process.h"
#include "platform/Prompter.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "toolchain/Presets.h"

#include <string>
#include <vector>

namespace vt {

class FileAssociation;
class QtChildWait;

// programFolder ends with a '/'; arguments are the command line's words after the program's
// name. childWait, when given, is the wait of processes: its Reset key and the close requests
// during a wait reach the main window. Without a help viewer the first help request opens a
// help window of the program's own.
struct MainContext {
    Registry& registry;
    Prompter& prompter;
    std::string programFolder;
    std::vector<std::string> arguments;
    KeyboardLocks& keyboard;
    Shell& shell;
    Processes& processes;
    // Starts the user's tools, which the program does not wait for.
    Launcher& launcher;
    const FontList& fonts;
    QtChildWait* childWait = nullptr;
    HelpViewer* help = nullptr;
    // The desktop's file association; without one the start-up prompt never appears and the
    // Options dialog's Environment page changes nothing.
    FileAssociation* association = nullptr;
    // Where the first start looks for the presets' tools; empty: through PATH.
    ProgramFinder findProgram = {};
};

} // namespace vt
