#pragma once
// Debugging in the main window: the Run menu's debugging commands, the editor's breakpoints
// and stop line, the panels and the status line, over one gdb session. The editor is
// read-only while a session lasts; a new text for the editor (New, Open, a template) ends it.

#include "debugger/QtDebugMarks.h"
#include "debugger/QtDebugger.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QMainWindow;
class QShortcut;

namespace vt {

class QtCodeEditor;
class QtDebugLayout;
class QtDebugPanels;
struct MessageTexts;

// What a build left to debug.
struct DebugTarget {
    std::string debugger;    // gdb's path (or name)
    std::string program;     // the linked program
    std::string folder;      // the work folder
    std::string sourceName;  // the source file's name as the assembler was given it
    // The source's data labels (the object tree's variables) with what their declarations
    // say of them: watched from the start.
    std::vector<std::pair<std::string, DataShape>> dataLabels;
    bool intelSyntax = true; // instructions as NASM and FASM write them; false: GNU as's
};

class QtDebugWindow : public QObject {
public:
    struct Hooks {
        std::function<void(const std::string&)> message;  // a line for the messages list
        std::function<void(const std::string&)> status;   // the status line ("" clears)
        // The width of a column of the editor's text in pixels (unset: the window's font).
        std::function<int()> columnWidth = {};
        // Before the session's layout is taken (true) and after the layout from before it
        // came back (false).
        std::function<void(bool)> layout = {};
    };
    QtDebugWindow(QMainWindow& window, QtCodeEditor& editor, const MessageTexts& texts, Hooks hooks);
    ~QtDebugWindow() override;

    bool active() const { return debugger_.active(); }
    // Starts a session on a built program; false (and a message) when gdb cannot be started.
    bool start(const DebugTarget& target);
    // Ends the session: gdb and the program go, the editor can be edited again.
    void end();

    // The Run menu's commands; they do nothing without a session, except the breakpoint.
    void toggleBreakpointAtCaret();
    void continueRun() { debugger_.continueRun(); }
    void stepInto() { debugger_.stepInto(); }
    void stepOver() { debugger_.stepOver(); }
    void stepInstruction() { debugger_.stepInstruction(); }
    void nextInstruction() { debugger_.nextInstruction(); }
    void stepOut() { debugger_.stepOut(); }
    void runToCaret();
    void stop() { debugger_.interrupt(); }

    QtDebugger& debugger() { return debugger_; }
    // The breakpoints and the stop line in the editor.
    QtDebugMarks& marks() { return marks_; }
    QtDebugPanels& panels() { return *panels_; }
    QtDebugLayout& layout() { return *layout_; }

private:
    void toggleBreakpoint(int line);
    void onChanged(unsigned what);
    void showState();
    // The stepping commands while stopped, Stop while the program runs.
    void enableCommands();
    std::string lineText(int line) const;

    QMainWindow& window_;
    QtCodeEditor& editor_;
    QtDebugMarks marks_;
    const MessageTexts& texts_;
    Hooks hooks_;
    QtDebugger debugger_;
    QtDebugPanels* panels_ = nullptr;
    std::unique_ptr<QtDebugLayout> layout_;
    QShortcut* reset_ = nullptr;
    bool ending_ = false;
    // The watches of the last session, for the next one on the same program.
    struct KeptWatch {
        std::string expression;
        std::optional<DataShape> shape;
        WatchFormat format;
    };
    std::string source_;
    std::string watchedProgram_;
    std::vector<KeptWatch> keptWatches_;
};

} // namespace vt
