#pragma once
// Stand-ins for the desktop services of the main window: lock keys, help, links.

#include "ui/HelpTopics.h"
#include "app/QtDesktop.h"
#include "app/QtMainSession.h"
#include "app/TfrmMain.h"
#include "platform/KeyboardLocks.h"
#include "platform/Shell.h"

#include <string>
#include <vector>

namespace vt::test {

struct FakeLocks : KeyboardLocks {
    LockState state;
    LockState read() override { return state; }
};

struct FakeHelp : HelpViewer {
    std::vector<std::string> pages;
    void showPage(const std::string& path) override { pages.push_back(path); }
};

struct FakeShell : Shell {
    std::vector<std::string> urls;
    bool openUrl(const std::string& url) override
    {
        urls.push_back(url);
        return true;
    }
};

// The three together, handed to a main window in place of the desktop's own; processes and
// fonts are the real ones.
struct FakeDesktop {
    FakeLocks locks;
    FakeHelp help;
    FakeShell shell;
    QtDesktop real;

    FakeDesktop() { SetApplicationStyle(); }

    MainContext context(Registry& registry, Prompter& prompter, std::string folder, std::vector<std::string> args = {})
    {
        MainContext c = real.context(registry, prompter, std::move(folder), std::move(args));
        return {c.registry, c.prompter, std::move(c.programFolder), std::move(c.arguments), locks, shell,
                c.processes, c.launcher, c.fonts, c.childWait, &help};
    }
};

} // namespace vt::test
