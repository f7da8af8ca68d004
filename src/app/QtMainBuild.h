#pragma once
// The main window's build commands: Build, Run, Debug, Run in Window, Debug in Window, Stop,
// Reset and F4, run through the build sequence with the current compiler scheme; the host the
// build reports to (the busy pointer, the activity in the status bar, the marks the messages
// leave, the listing); the first start's offer of a scheme; and a close request that came
// while a command waited for a tool.

#include "debugger/DataDeclaration.h"
#include "toolchain/BuildSequence.h"
#include "toolchain/Presets.h"
#include "ui/TfrmDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace vt {

class Document;
class MessageList;
class Processes;
class Prompter;
class QtBackgroundCheck;
class QtBuildCommands;
class QtBuildMarks;
class QtCheckMarks;
class QtDebugWindow;
class QtListingGutter;
class QtRunInWindow;
class QtStatusBar;
class SettingsNotices;
class SettingsStore;
struct AppModel;

// The parts the commands use; every reference outlives the commands.
struct MainBuildParts {
    QWidget& window;  // closed after a command when a close request came meanwhile
    QtBuildCommands& commands;
    Document& document;
    MessageList& messages;
    QtBuildMarks& marks;
    QtCheckMarks& checkMarks;  // F4 steps through them while no build marks stand
    QtListingGutter& listing;
    QtStatusBar& status;
    QtDebugWindow& debug;
    QtRunInWindow& run;
    QtBackgroundCheck& check;
    Processes& processes;
    Prompter& prompter;
    AppModel& model;
    SettingsStore& store;
    SettingsNotices& notices;
    std::string programFolder;
    ProgramFinder findProgram;
    std::function<DialogServices()> dialogServices;
    // The data labels the watches start with, and whether instructions read as NASM's and
    // FASM's (else GNU as's), for Debug in Window.
    std::function<std::vector<std::pair<std::string, DataShape>>()> dataLabels;
    std::function<bool()> intelSyntax;
};

class QtMainBuild final : public BuildHost {
public:
    explicit QtMainBuild(MainBuildParts parts);
    ~QtMainBuild() override;

    void build();
    void run();
    void debug();
    // Builds as Run does, then debugs the program in the window (src/debugger).
    void debugInWindow();
    // Builds as Run does, then runs the program in the Program panel without waiting for it.
    void runInWindow();
    // Stop: ends the program running in the window, or interrupts the one being debugged.
    void stop();
    // Reset ends the tool waited for, debugging and the program running in the window.
    void reset();
    // F4 and Shift+F4: the next or previous marked message, selected and jumped to.
    void nextMessage(bool forward);

    // A close request while a command waits for a tool: the tool ends as Reset ends it, and
    // the window closes once the build has put the file back.
    void closeAfterCommand();
    // On a first start: the presets whose tools are installed; the one chosen becomes the
    // stored and current compiler scheme.
    void offerFirstScheme();

    Builder& builder() { return *builder_; }

    // BuildHost.
    std::string sourceFileName() const override;
    // The build's copy is put back at once: it needs no flush to the disk.
    void writeSource(const std::string& path) override;
    void setBusy(bool busy) override;
    void showActivity(BuildActivity activity) override;
    // The build's messages mark their lines in the editor.
    void messagesReady() override;
    // A program running in the window, and a debugging session, end before the program is
    // built again.
    void buildStarts() override;
    // The last build's listing, shown in the editor's listing margin.
    void listingReady(Listing listing) override;

private:
    template <class F> void command(F&& f);
    void closeIfAskedMeanwhile();

    MainBuildParts p_;
    std::unique_ptr<Builder> builder_;
    bool closeAfterCommand_ = false;
};

} // namespace vt
