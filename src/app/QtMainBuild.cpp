/*
 * Carries the build, run and debug commands from the menu to the tools and takes the build's
 * reports back. Each command that builds goes through RunCommand, and the Builder made in the
 * constructor reports to this object as its host. The paths share closeAfterCommand_: a close
 * request during a command sets it, a program just built is then not started in the window, and
 * closeIfAskedMeanwhile uses the flag up once the command has returned.
 */
#include "app/QtMainBuild.h"

#include "app/QtStatusBar.h"
#include "debugger/QtDebugWindow.h"
#include "document/Document.h"
#include "platform/AppCaption.h"
#include "settings/AppModel.h"
#include "settings/SettingsNotices.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtBuildCommands.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtCheckMarks.h"
#include "toolchain/QtListingGutter.h"
#include "toolchain/QtRunInWindow.h"
#include "toolchain/TfrmPresets.h"
#include "ui/RunCommand.h"

#include <QApplication>
#include <QWidget>

namespace vt {

QtMainBuild::QtMainBuild(MainBuildParts parts) : p_(std::move(parts))
{
    builder_ = std::make_unique<Builder>(BuildServices{*this, p_.messages, p_.processes, p_.prompter, p_.model.texts,
                                                       p_.model.logFilter, p_.model.buildOptions, p_.programFolder});
    p_.commands.setBuilder(*builder_);
}

QtMainBuild::~QtMainBuild() = default;

template <class F> void QtMainBuild::command(F&& f)
{
    RunCommand(p_.prompter, p_.model.texts, std::forward<F>(f));
    closeIfAskedMeanwhile();
}

void QtMainBuild::build()
{
    command([this] { p_.commands.Build(); });
}

void QtMainBuild::run()
{
    command([this] { p_.commands.Run(); });
}

void QtMainBuild::debug()
{
    command([this] { p_.commands.Debug(); });
}

void QtMainBuild::debugInWindow()
{
    // The old session ends before the build, so it is gone even when the build fails.
    p_.debug.end();
    DebugTarget target;
    bool built = false;
    RunCommand(p_.prompter, p_.model.texts,
               [&] { built = p_.commands.BuildForDebugging(target.program, target.folder, target.debugger); });
    const std::string& file = p_.document.fileName();
    // "/src/a.asm" has its last slash at 4, so the name starts at 5: "a.asm". Without a slash
    // rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    target.sourceName = file.substr(file.rfind('/') + 1);
    if (built)
        target.dataLabels = p_.dataLabels();
    target.intelSyntax = p_.intelSyntax();
    if (built && !closeAfterCommand_)
        p_.debug.start(target);
    closeIfAskedMeanwhile();
}

void QtMainBuild::runInWindow()
{
    // One program at a time: the one still running goes only when the user says so.
    if (p_.run.running()) {
        // Any answer but Yes leaves both the running program and a debugging session as they are.
        if (p_.prompter.message(p_.model.texts.runWindowStillRunning, kAppCaption, MsgIcon::Question, MsgButtons::YesNo)
            != MsgAnswer::Yes)
            return;
        p_.run.stop();
    }
    p_.debug.end();
    std::vector<std::string> argv;
    std::string folder;
    // Stays false when the build throws before it returns a result, so nothing is started then.
    bool built = false;
    RunCommand(p_.prompter, p_.model.texts, [&] { built = p_.commands.BuildForRunning(argv, folder); });
    if (built && !closeAfterCommand_)
        p_.run.start(argv, folder);
    closeIfAskedMeanwhile();
}

void QtMainBuild::stop()
{
    if (p_.run.running())
        p_.run.stop();
    else
        p_.debug.stop();
}

void QtMainBuild::reset()
{
    p_.commands.Reset();
    p_.debug.end();
    p_.run.stop();
}

void QtMainBuild::nextMessage(bool forward)
{
    // Build marks come first: with three of them the check's marks are not stepped. With none, the
    // check's marks step, and marks.step is called only if they report false.
    if (p_.marks.count() > 0 || !p_.checkMarks.step(forward))
        p_.marks.step(forward);
}

void QtMainBuild::closeAfterCommand()
{
    // Set before the tool is stopped, so the flag already stands when the waiting command returns.
    closeAfterCommand_ = true;
    p_.commands.Stop();
}

void QtMainBuild::closeIfAskedMeanwhile()
{
    if (!closeAfterCommand_)
        return;
    // Cleared before closing: if the window refuses to close, the next command must not try again.
    closeAfterCommand_ = false;
    p_.window.close();
}

void QtMainBuild::offerFirstScheme()
{
    // The folder name is appended as it is, so programFolder has to end with a slash.
    const std::vector<Preset> presets = InstalledPresets(ListPresets(p_.programFolder + "presets/"), p_.findProgram);
    if (presets.empty())
        return;  // F9 says how to add a scheme
    TfrmPresets dialog(presets, p_.dialogServices(), &p_.window);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    // The choice is an index into the filtered list the dialog was given, not into all presets in
    // the folder.
    const Preset& preset = presets[std::size_t(*dialog.chosen())];
    // The scheme serves this run even when the store cannot take it.
    SlotTable& table = p_.commands.schemes();
    table.clear();
    table.append(preset.scheme);
    p_.commands.UpdateSlotsList();
    // The table was just emptied, so the new scheme is its only row, at index 0.
    p_.commands.select(0);
    p_.model.logFilter.keywords = preset.keywords;
    try {
        ImportFirstPreset(p_.store, preset);
        p_.notices.writeSucceeded();
    } catch (const RegistryError& e) {
        p_.notices.writeFailed(e.what());
    }
}

// ---- BuildHost --------------------------------------------------------------------

std::string QtMainBuild::sourceFileName() const { return p_.document.fileName(); }

void QtMainBuild::writeSource(const std::string& path) { p_.document.WriteSourceFile(path, Flush::Scratch); }

void QtMainBuild::setBusy(bool busy)
{
    // No check runs beside a build: F9 stops a running one first.
    p_.check.hold(busy);
    // Qt stacks override cursors: each call with true needs one with false, or the wait pointer
    // stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtMainBuild::showActivity(BuildActivity activity)
{
    const MessageTexts& texts = p_.model.texts;
    switch (activity) {
    case BuildActivity::Idle: p_.status.showActivity({}); break;
    case BuildActivity::Assembling: p_.status.showActivity(QString::fromStdString(texts.assembling)); break;
    case BuildActivity::Linking: p_.status.showActivity(QString::fromStdString(texts.linking)); break;
    case BuildActivity::Running: p_.status.showActivity(QString::fromStdString(texts.running)); break;
    }
}

void QtMainBuild::messagesReady()
{
    // A build's messages are the authority: the check's marks go; the next edit brings a check.
    p_.checkMarks.clear();
    p_.marks.markMessages(p_.document.rolledBlocks());
}

void QtMainBuild::listingReady(Listing listing) { p_.listing.take(listing, p_.document.rolledBlocks()); }

void QtMainBuild::buildStarts()
{
    if (p_.run.running())
        p_.run.stop();
    // The linker would replace the program gdb has open: the session ends first, and its
    // layout goes with it.
    if (p_.debug.active())
        p_.debug.end();
}

} // namespace vt
