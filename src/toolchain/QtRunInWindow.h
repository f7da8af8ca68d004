#pragma once
// Run in Window in the main window: the program of the last build in the Program panel,
// while the editor stays in use. Stop (Ctrl+F6) and Reset (Shift+F10) end it; its end is a
// line of the messages list; the status bar says that it runs.

#include "toolchain/QtProgramRun.h"

#include <QObject>

#include <functional>
#include <string>

class QDockWidget;
class QMainWindow;
class QShortcut;

namespace vt {

class QtProgramPanel;
struct MessageTexts;

class QtRunInWindow : public QObject {
public:
    struct Hooks {
        std::function<void(const std::string&)> message;  // a line for the messages list
        std::function<void(const std::string&)> status;   // the status line ("" clears)
    };
    // dock holds panel, the Program panel the debugger uses too.
    QtRunInWindow(QMainWindow& window, QDockWidget& dock, QtProgramPanel& panel, const MessageTexts& texts, Hooks hooks);

    bool running() const { return run_.running(); }
    // Shows the Program panel and starts command in folder (empty: the current one); a
    // program that cannot start is told in the messages list.
    bool start(const std::vector<std::string>& command, const std::string& folder);
    // Ends the program with everything it started; its end is told as any end is.
    void stop() { run_.stop(); }
    QtProgramRun& run() { return run_; }

private:
    // The Program panel in the window's layout: beside the messages where the window is wide
    // enough for both, else a tab of theirs; where the user put it while it is shown.
    void showPanel();
    void onEnded(bool signalled, int number, qint64 milliseconds);

    QMainWindow& window_;
    QDockWidget& dock_;
    const MessageTexts& texts_;
    Hooks hooks_;
    QtProgramRun run_;
    QShortcut* reset_ = nullptr;
};

} // namespace vt
