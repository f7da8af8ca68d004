/*
 * Ties one gdb session to the editor, the panels, the window layout, the Run menu's actions and
 * the status line. start() launches the debugger, locks the editor and brings in the debugging
 * layout, and end() undoes this in turn. In between, the debugger's changed signal leads to
 * onChanged(), which reports the session's messages, refreshes the panels and lets showState()
 * follow the new state. showState() itself calls end() once the program has exited or gdb has
 * died. The flag ending_ keeps changes signalled during the shutdown from reaching the panels or
 * showState().
 */
#include "debugger/QtDebugWindow.h"

#include "debugger/QtDebugLayout.h"
#include "debugger/QtDebugPanels.h"
#include "debugger/SourceMacros.h"
#include "document/QtCodeEditor.h"
#include "localisation/MessageTexts.h"

#include <QAction>
#include <QDockWidget>

#include <algorithm>
#include <QMainWindow>
#include <QShortcut>

namespace vt {

// debugger_ is a member and also a QObject child of this object. Members are destroyed before the
// QObject base, and a dying child leaves its parent's list, so it is not deleted twice.
QtDebugWindow::QtDebugWindow(QMainWindow& window, QtCodeEditor& editor, const MessageTexts& texts, Hooks hooks)
    : QObject(&window), window_(window), editor_(editor), marks_(editor), texts_(texts), hooks_(std::move(hooks)), debugger_(this)
{
    panels_ = new QtDebugPanels(window, debugger_, texts);
    // The panels must exist first, as the layout works on their docks. The parameter hooks has
    // been moved from by now, so only hooks_ may be used here.
    layout_ = std::make_unique<QtDebugLayout>(window, panels_->docks(), hooks_.columnWidth);
    connect(&debugger_, &QtDebugger::changed, this, [this](unsigned what) { onChanged(what); });
    connect(&debugger_, &QtDebugger::programOutput, this,
            [this](const QByteArray& bytes) { panels_->appendProgramOutput(bytes); });
    panels_->showLine = [this](int line) { editor_.gotoLineKeepColumn(line); };
    panels_->disassembly().sourceLine = [this](int line) { return editor_.lineText(line - 1); };
    connect(&editor_, &QtCodeEditor::markMarginClicked, this, [this](int line) { toggleBreakpoint(line); });
    connect(&editor_, &QtCodeEditor::replacingDocument, this, [this] { end(); });
    // Reset's item is hidden (its key is heard while a tool is waited for): the key ends a
    // session on its own, and only while there is one, so the wait for a tool still hears it.
    reset_ = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    reset_->setEnabled(false);
    connect(reset_, &QShortcut::activated, this, [this] { end(); });
}

QtDebugWindow::~QtDebugWindow()
{
    // Quietly: the window is going.
    ending_ = true;
    // Ending may emit changed, which still arrives at onChanged(); with ending_ set it stops short
    // of the panels.
    debugger_.end();
}

bool QtDebugWindow::start(const DebugTarget& target)
{
    // A running session goes first, which also saves its watches, so starting the same program
    // again gets them back below.
    end();
    std::string error;
    panels_->clearProgramOutput();
    // A failure returns before the editor is locked or the layout changed, so there is nothing to
    // undo.
    if (!debugger_.start(target.debugger, target.program, target.folder, target.sourceName, marks_.breakpointLines(),
                         error, target.intelSyntax)) {
        hooks_.message(WithFirst(WithFirst(texts_.debugNoGdb, target.debugger), error));
        return false;
    }
    editor_.setReadOnly(true);
    // The text stays as it is while the session lasts.
    source_ = editor_.text().toStdString();
    reset_->setEnabled(true);
    if (hooks_.layout)
        hooks_.layout(true);
    layout_->enter();
    // The watches of the last session of this program, then the data labels not among them.
    if (watchedProgram_ != target.program)
        keptWatches_.clear();
    watchedProgram_ = target.program;
    // Names already restored, so that a data label is not watched twice. With "count" kept and the
    // labels "count" and "total", only "total" is added, and "count" keeps its chosen format.
    std::vector<std::string> watched;
    for (const KeptWatch& w : keptWatches_) {
        debugger_.addWatch(w.expression, w.shape, w.format);
        watched.push_back(w.expression);
    }
    for (const auto& [name, shape] : target.dataLabels)
        if (std::find(watched.begin(), watched.end(), name) == watched.end())
            debugger_.addWatch(name, shape);
    panels_->refresh(ChangedRegisters | ChangedMemory | ChangedWatches | ChangedStack | ChangedFrames |
                     ChangedDisassembly);
    showState();
    return true;
}

void QtDebugWindow::end()
{
    // Without this check a second call would overwrite the kept watches and leave a layout that
    // was not entered. After gdb dies by itself the debugger still counts as active, so the call
    // from showState() gets past it.
    if (!debugger_.active())
        return;
    keptWatches_.clear();
    // Copied now because the next start replaces the session's contents with a new DebugSession.
    for (const DebugWatch& w : debugger_.session().watches())
        keptWatches_.push_back({w.expression, w.shape, w.format});
    ending_ = true;
    debugger_.end();
    ending_ = false;
    marks_.showStopLine(0);
    editor_.setReadOnly(false);
    reset_->setEnabled(false);
    // Must follow debugger_.end(): with no active session the state counts as NotStarted, which
    // disables the commands.
    enableCommands();
    // The values of a program that is gone go with it, and the window's layout comes back.
    panels_->refresh(debugger_.session().clearValues());
    layout_->leave();
    if (hooks_.layout)
        hooks_.layout(false);
    hooks_.status({});
    hooks_.message(texts_.debugEnded);
}

void QtDebugWindow::toggleBreakpointAtCaret()
{
    toggleBreakpoint(editor_.caretLine());
}

void QtDebugWindow::toggleBreakpoint(int line)
{
    // The mark changes with or without a session. Without one the debugger ignores its call, and
    // start() later passes on the marked lines.
    marks_.toggleBreakpoint(line);
    debugger_.toggleBreakpoint(line);
}

void QtDebugWindow::runToCaret()
{
    debugger_.runToLine(editor_.caretLine());
}

std::string QtDebugWindow::lineText(int line) const { return std::to_string(line); }

void QtDebugWindow::onChanged(unsigned what)
{
    DebugSession& s = debugger_.session();
    // Messages are taken before ending_ is looked at, so those that arrive during the shutdown are
    // still reported.
    for (const DebugMessage& m : s.takeMessages()) {
        switch (m.kind) {
        case DebugMessage::GdbError:
            hooks_.message(WithFirst(texts_.debugGdbError, m.detail));
            break;
        case DebugMessage::BreakpointMoved:
            hooks_.message(WithFirst(WithFirst(texts_.debugBreakpointMoved, lineText(m.line)), lineText(m.movedTo)));
            // The mark goes where gdb stops.
            if (marks_.hasBreakpoint(m.line) && !marks_.hasBreakpoint(m.movedTo)) {
                // Only the marks move; the session is not told. The check on the new line matters
                // because toggling a line already marked would clear it.
                marks_.toggleBreakpoint(m.line);
                marks_.toggleBreakpoint(m.movedTo);
            }
            break;
        case DebugMessage::BreakpointRefused:
            if (m.detail.find("No symbol table") != std::string::npos ||
                m.detail.find("No line") != std::string::npos || m.detail.find("No source file") != std::string::npos)
                hooks_.message(WithFirst(texts_.debugNoLineInformation, lineText(m.line)));
            else
                hooks_.message(WithFirst(WithFirst(texts_.debugBreakpointRefused, lineText(m.line)), m.detail));
            // Toggling an unmarked line would set a mark, hence the check.
            if (marks_.hasBreakpoint(m.line))
                marks_.toggleBreakpoint(m.line);
            break;
        case DebugMessage::NoLineInformation:
            hooks_.message(WithFirst(texts_.debugStoppedWithoutLines, m.detail));
            break;
        case DebugMessage::Signal: {
            const std::string where = m.line ? WithFirst(texts_.debugSignalLine, lineText(m.line)) : m.address;
            hooks_.message(WithFirst(WithFirst(WithFirst(WithFirst(texts_.debugSignal, m.detail), m.meaning), where),
                                     m.instruction.empty() ? m.address : m.instruction));
            break;
        }
        case DebugMessage::ExitedBySignal:
            hooks_.message(WithFirst(WithFirst(texts_.debugExitedBySignal, m.detail), m.meaning));
            break;
        }
    }
    // Taken and dropped: the console text is not shown here.
    s.takeConsole();
    if (ending_)
        return;
    panels_->refresh(what);
    if (what & ChangedState)
        showState();
}

void QtDebugWindow::enableCommands()
{
    // The session object outlives gdb, so its state counts only while the debugger is active.
    const DebugState state = debugger_.active() ? debugger_.session().state() : DebugState::NotStarted;
    const bool stopped = state == DebugState::Stopped;
    for (const char* name : {"mDebugContinue", "mDebugStepInto", "mDebugStepOver", "mDebugStepOut",
                             "mDebugStepInstruction", "mDebugNextInstruction", "mDebugRunToCaret"})
        if (auto* action = window_.findChild<QAction*>(name))
            action->setEnabled(stopped);
    if (auto* action = window_.findChild<QAction*>("mDebugStop"))
        action->setEnabled(debugger_.active() && state == DebugState::Running);
}

void QtDebugWindow::showState()
{
    enableCommands();
    const DebugSession& s = debugger_.session();
    const StopPlace& at = s.stop();
    switch (s.state()) {
    // Right after start() gdb has not answered yet, and this is shown as running too.
    case DebugState::NotStarted:
    case DebugState::Running:
        marks_.showStopLine(0);
        hooks_.status(texts_.debugStatusRunning);
        break;
    case DebugState::Stopped:
        marks_.showStopLine(at.line);
        // A stop by SIGINT, which is how gdb reports an interrupt, falls through to the ordinary
        // stopped texts.
        if (!at.signalName.empty() && at.signalName != "SIGINT")
            hooks_.status(WithFirst(WithFirst(WithFirst(texts_.debugStatusSignal, at.signalName), at.signalMeaning),
                                    at.line ? lineText(at.line) : at.address));
        else if (const std::string macro = at.line ? MacroAtLine(source_, at.line) : std::string();
                 !macro.empty())
            hooks_.status(WithFirst(WithFirst(texts_.debugStatusInMacro, lineText(at.line)), macro));
        else if (at.line)
            hooks_.status(WithFirst(texts_.debugStatusStopped, lineText(at.line)));
        else
            hooks_.status(WithFirst(texts_.debugStatusStoppedAt, at.address));
        // Without a source line the instructions show where the program is.
        if (!at.line)
            panels_->docks()[QtDebugPanels::DisassemblyDock]->raise();
        break;
    case DebugState::Exited:
        // A program ended by a signal was told of by its message.
        if (at.reason != "not-started" && at.reason != "exited-signalled")
            hooks_.message(WithFirst(texts_.debugExited, std::to_string(at.exitCode)));
        // Comes after the message because at refers into the session, whose values end() clears.
        end();
        break;
    case DebugState::GdbDied:
        hooks_.message(texts_.debugGdbDied);
        end();
        break;
    }
}

} // namespace vt
