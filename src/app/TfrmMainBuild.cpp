/*
 * Connects the main window's commands to the build, debugger and run-window objects. Build
 * commands go through runCommand, and afterwards closeIfAskedMeanwhile carries out a close request
 * that was put off in closeAfterCommand_. The debug and run-in-window commands first build, then
 * start their target only if the build succeeded and no close is waiting. Marks come from two
 * sources, the build's messages and the check while typing, and the build's take precedence.
 */
#include "app/QtStatusBar.h"
#include "app/TfrmMain.h"
#include "debugger/QtDebugWindow.h"
#include "document/Document.h"
#include "document/QtCodeEditor.h"
#include "outline/StructureTables.h"
#include "platform/qt/QtText.h"
#include "platform/PosixLimitedChild.h"
#include "toolchain/QtBackgroundCheck.h"
#include "toolchain/QtBuildCommands.h"
#include "toolchain/QtBuildMarks.h"
#include "toolchain/QtCheckMarks.h"
#include "settings/SettingsSteps.h"
#include "toolchain/QtListingGutter.h"
#include "toolchain/QtMessagesPanel.h"
#include "toolchain/QtRunInWindow.h"
#include "toolchain/TfrmPresets.h"

#include <QAction>
#include <QApplication>

// The main window's compiler schemes and build commands: the first start's offer of a
// scheme, the selector, Build, Run, Debug and Reset, what the status bar says while a tool
// runs, the marks the messages leave, and the checks while typing.

namespace vt {

SlotTable& TfrmMain::schemeTable() { return build_->schemes(); }
const TSlots* TfrmMain::currentScheme() const { return build_->currentScheme(); }
void TfrmMain::LoadSlots() { build_->LoadSlots(registry_); }
void TfrmMain::UpdateSlotsList() { build_->UpdateSlotsList(); }
void TfrmMain::applyCommandRule() { build_->applyCommandRule(); }
int TfrmMain::currentSchemeIndex() const { return build_->currentIndex(); }

void TfrmMain::offerFirstScheme()
{
    if (!firstStart_)
        return;
    // Cleared before the dialog opens, so the offer is made at most once, even when it is declined
    // or no preset is installed.
    firstStart_ = false;
    const std::vector<Preset> presets = InstalledPresets(ListPresets(programFolder_ + "presets/"), findProgram_);
    if (presets.empty())
        return;  // F9 says how to add a scheme
    TfrmPresets dialog(presets, dialogServices(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    const Preset& preset = presets[std::size_t(*dialog.chosen())];
    // The scheme serves this run even when the store cannot take it.
    SlotTable& table = schemeTable();
    // The chosen preset replaces the whole table, so its scheme is at index 0, which is selected
    // once the list has been updated.
    table.clear();
    table.append(preset.scheme);
    UpdateSlotsList();
    build_->select(0);
    model_.logFilter.keywords = preset.keywords;
    try {
        ImportFirstPreset(store_, preset);
        notices_.writeSucceeded();
    } catch (const RegistryError& e) {
        notices_.writeFailed(e.what());
    }
}

void TfrmMain::createBackgroundCheck()
{
    checkMarks_ = new QtCheckMarks(*reCode_);
    // The callbacks read the scheme, file name and line count when they are called, so a check
    // works on the state of that moment and not on the one at creation.
    check_ = new QtBackgroundCheck(
        {[this] { return CheckSource{currentScheme(), document_->fileName(), programFolder_, reCode_->lineCount()}; },
         [this](const std::string& path) { document_->WriteSourceFile(path, Flush::Scratch); },
         [this](const std::string& text) { status_->showCheck(toQ(text)); },
         [this](const CheckResult& result) { checkMarks_->show(result); }},
        std::make_unique<PosixLimitedChild>(), model_.texts, this);
}

void TfrmMain::createListingGutter()
{
    listingGutter_ = new QtListingGutter(*reCode_, model_.texts);
    listingGutter_->selectionSizeChanged = [this](const QString& text) { status_->showListingSize(text); };
    // The action mShowListing must already exist in the window, as the result of the lookup is
    // dereferenced. A failure to store the choice is passed to the notices, so it does not escape
    // from the callback.
    listingGutter_->attach(*findChild<QAction*>("mShowListing"), LoadListingShown(store_), [this](bool shown) {
        try {
            StoreListingShown(store_, shown);
        } catch (const RegistryError& e) {
            notices_.writeFailed(e.what());
        }
    });
}

void TfrmMain::listingReady(Listing listing) { listingGutter_->take(listing, document_->rolledBlocks()); }

void TfrmMain::setBusy(bool busy)
{
    // No check runs beside a build: F9 stops a running one first.
    check_->hold(busy);
    // Qt keeps override cursors on a stack, so each call with true needs one with false, or the
    // wait cursor stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmMain::showActivity(BuildActivity activity)
{
    switch (activity) {
    case BuildActivity::Idle:
        status_->showActivity({});
        break;
    case BuildActivity::Assembling:
        status_->showActivity(QString::fromStdString(model_.texts.assembling));
        break;
    case BuildActivity::Linking:
        status_->showActivity(QString::fromStdString(model_.texts.linking));
        break;
    case BuildActivity::Running:
        status_->showActivity(QString::fromStdString(model_.texts.running));
        break;
    }
}

void TfrmMain::messagesReady()
{
    // A build's messages are the authority: the check's marks go; the next edit brings a check.
    checkMarks_->clear();
    buildMarks_->markMessages();
}

void TfrmMain::mNextMessageClick(bool forward)
{
    // With build marks present the check's marks are not stepped at all. Without them the check's
    // marks are tried first, and the build marks get the step when that returns false.
    if (buildMarks_->count() > 0 || !checkMarks_->step(forward))
        buildMarks_->step(forward);
}

void TfrmMain::mBuildClick()
{
    runCommand([this] { build_->Build(); });
    closeIfAskedMeanwhile();
}

void TfrmMain::mRunCompileClick()
{
    runCommand([this] { build_->Run(); });
    closeIfAskedMeanwhile();
}

void TfrmMain::mDebugClick()
{
    runCommand([this] { build_->Debug(); });
    closeIfAskedMeanwhile();
}

void TfrmMain::mDebugInWindowClick()
{
    // The old debugging session ends before the build, even if that build then fails.
    debugWindow_->end();
    DebugTarget target;
    bool built = false;
    runCommand([&] { built = build_->BuildForDebugging(target.program, target.folder, target.debugger); });
    const std::string& file = document_->fileName();
    // Keeps what follows the last slash: "src/x.asm" gives "x.asm". Without a slash rfind returns
    // npos, and adding 1 wraps to 0, so the whole name is kept.
    target.sourceName = file.substr(file.rfind('/') + 1);
    if (built)
        target.dataLabels = DataLabels();
    // Only the Gas dialect turns Intel syntax off.
    target.intelSyntax = dialect_ != Dialect::Gas;
    if (built && !closeAfterCommand_)
        debugWindow_->start(target);
    closeIfAskedMeanwhile();
}

std::vector<std::pair<std::string, DataShape>> TfrmMain::DataLabels() const
{
    const StructureTables& tables = structure_.current();
    const bool gas = dialect_ == Dialect::Gas;
    // A constant by its defining line in the Constants table; one defined by others too.
    std::function<std::optional<std::int64_t>(std::string_view)> constant;
    // Counts the nested lookups in progress. The function object is declared before the lambda is
    // assigned, so that the lambda can pass itself to the evaluator for constants defined by other
    // constants.
    int depth = 0;
    constant = [&](std::string_view name) -> std::optional<std::int64_t> {
        const CategoryTable& constants = tables[Category::Constants];
        for (int i = 1; i <= constants.count(); ++i) {
            const strct& e = constants.entry(i);
            // Lookups run at depths 0 to 8, so a tenth nested one finds nothing. This ends a
            // circular definition such as A defined by B and B by A.
            if (e.Name != name || depth > 8)
                continue;
            // Table lines count from 1, editor lines from 0. The text is kept in a named string
            // because the value is only a view and must not outlive what it refers to.
            const QString line = editor()->lineText(e.Line - 1);
            const std::string text = line.toStdString();
            const std::string_view value = ConstantDefinition(text, name);
            // The first entry with the name decides: if its line yields no value, later entries of
            // the same name are not tried.
            if (value.empty())
                return std::nullopt;
            ++depth;
            const std::optional<std::int64_t> result = EvaluateInteger(value, gas, constant);
            --depth;
            return result;
        }
        return std::nullopt;
    };
    std::vector<std::pair<std::string, DataShape>> labels;
    const CategoryTable& variables = tables[Category::Variables];
    for (int i = 1; i <= variables.count(); ++i) {
        const strct& e = variables.entry(i);
        // Fields of a structure are no labels of the program's memory.
        if (e.Depth != 0)
            continue;
        // The shape is read from the current text of the declaring line. A variable whose shape
        // cannot be told is left out of the labels.
        const std::string line = editor()->lineText(e.Line - 1).toStdString();
        if (const std::optional<DataShape> shape = ShapeOfDeclaration(e.Kind, line, constant))
            labels.emplace_back(e.Name, *shape);
    }
    return labels;
}

void TfrmMain::mRunInWindowClick()
{
    // One program at a time: the one still running goes only when the user says so.
    if (runWindow_->running()) {
        // Any answer but Yes returns before anything is touched, so the running program and a
        // debugging session both go on.
        if (prompter_.message(model_.texts.runWindowStillRunning, kAppCaption, MsgIcon::Question, MsgButtons::YesNo)
            != MsgAnswer::Yes)
            return;
        runWindow_->stop();
    }
    debugWindow_->end();
    std::vector<std::string> command;
    bool built = false;
    runCommand([&] { built = build_->BuildForRunning(command); });
    if (built && !closeAfterCommand_)
        runWindow_->start(command);
    closeIfAskedMeanwhile();
}

void TfrmMain::mDebugStopClick()
{
    // The program in the run window is stopped first. With a debugging session open as well, a
    // second click is needed to reach it.
    if (runWindow_->running())
        runWindow_->stop();
    else
        debugWindow_->stop();
}

void TfrmMain::buildStarts()
{
    if (runWindow_->running())
        runWindow_->stop();
}

// Reset ends debugging and the program running in the window too.
void TfrmMain::mDestroyAppClick()
{
    build_->Reset();
    debugWindow_->end();
    runWindow_->stop();
}

void TfrmMain::closeIfAskedMeanwhile()
{
    if (!closeAfterCommand_)
        return;
    // Cleared before close(), so that a close the user then cancels is not asked for again after
    // the next command.
    closeAfterCommand_ = false;
    close();
}

} // namespace vt
