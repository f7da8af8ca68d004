#pragma once
// gdb as a child process behind the platform's PipedChild: its machine-interface output is
// read when a QSocketNotifier says it is there, so the window never waits for gdb. The
// debugged program's input and output go through a pseudo-terminal shown in a panel.

#include "debugger/DebugSession.h"
#include "platform/PipedChild.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace vt {

class QtDebugger : public QObject {
    Q_OBJECT
public:
    explicit QtDebugger(QObject* parent = nullptr);
    ~QtDebugger() override;

    // Starts gdb in folder on program with breakpoints at lines of the source file sourceName.
    // False with the reason when gdb or the terminal cannot be had.
    // intelSyntax: how gdb writes instructions (NASM's and FASM's programs: Intel's).
    bool start(const std::string& gdb, const std::string& program, const std::string& folder,
               const std::string& sourceName, const std::vector<int>& lines, std::string& error,
               bool intelSyntax = true);
    // Ends gdb and the program; nothing when no session runs.
    void end();
    bool active() const { return child_ != nullptr; }

    DebugSession& session() { return *session_; }
    const DebugSession& session() const { return *session_; }

    // The session's commands; each writes what it produced to gdb at once.
    void continueRun() { act([this] { session_->continueRun(); }); }
    void stepInto() { act([this] { session_->stepInto(); }); }
    void stepOver() { act([this] { session_->stepOver(); }); }
    void runToLine(int line) { act([this, line] { session_->runToLine(line); }); }
    void interrupt() { act([this] { session_->interrupt(); }); }
    void toggleBreakpoint(int line) { act([this, line] { session_->toggleBreakpoint(line); }); }
    void setMemoryAddress(const std::string& e) { act([this, e] { session_->setMemoryAddress(e); }); }
    void stepInstruction() { act([this] { session_->stepInstruction(); }); }
    void nextInstruction() { act([this] { session_->nextInstruction(); }); }
    void stepOut() { act([this] { session_->stepOut(); }); }
    void growMemory(bool down) { act([this, down] { session_->growMemory(down); }); }
    void writeMemory(std::uint64_t address, unsigned char byte)
    {
        act([this, address, byte] { session_->writeMemory(address, byte); });
    }
    void setRegisterGroups(unsigned groups) { act([this, groups] { session_->setRegisterGroups(groups); }); }
    void addWatch(const std::string& e, std::optional<DataShape> shape = std::nullopt,
                  WatchFormat format = WatchFormat::Natural)
    {
        act([this, e, shape, format] { session_->addWatch(e, shape, format); });
    }
    void removeWatch(int id) { act([this, id] { session_->removeWatch(id); }); }
    void setWatchFormat(int id, WatchFormat format) { act([this, id, format] { session_->setWatchFormat(id, format); }); }
    // Typed input for the program.
    void sendInput(const QByteArray& text);

signals:
    // What changed (DebugChange bits), once per batch of gdb's output.
    void changed(unsigned what);
    // The program wrote to its terminal.
    void programOutput(const QByteArray& text);

private:
    template <class F>
    void act(F f)
    {
        if (!child_)
            return;
        f();
        flush();
    }
    void flush();
    void readGdb();
    // Reads one portion of the program's output; false when there was none.
    bool readTerminal();

    std::unique_ptr<DebugSession> session_;
    std::unique_ptr<PipedChild> child_;
    std::unique_ptr<PseudoTerminal> terminal_;
    QSocketNotifier* gdbNotifier_ = nullptr;
    QSocketNotifier* terminalNotifier_ = nullptr;
    std::string pending_;  // a line gdb has not ended yet
};

} // namespace vt
