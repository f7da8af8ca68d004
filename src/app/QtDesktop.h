#pragma once
// The desktop's own services for the main window, built once by main() (and by tests that
// want the real ones), and the application's look.

#include "app/MainContext.h"
#include "platform/PosixLauncher.h"
#include "platform/PosixProcesses.h"
#include "platform/qt/QtChildWait.h"
#include "platform/qt/QtFontList.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/X11KeyboardLocks.h"

namespace vt {

struct QtDesktop {
    X11KeyboardLocks keyboard;
    QtShell shell;
    QtChildWait childWait;
    PosixProcesses processes{childWait};
    PosixLauncher launcher;
    QtFontList fonts;

    MainContext context(Registry& registry, Prompter& prompter, std::string folder,
                        std::vector<std::string> arguments = {})
    {
        return {registry, prompter, std::move(folder), std::move(arguments), keyboard, shell, processes, launcher,
                fonts, &childWait};
    }
};

// The platform look of menus, toolbars and docks.
void SetApplicationStyle();

} // namespace vt
