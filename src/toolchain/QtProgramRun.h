#pragma once
// Run in Window: the built program on a terminal of its own, shown in the Program panel. The
// window never waits for it: its output is read when a socket notifier says it is there, a
// portion at a time, and its end is heard the same way. Lines typed into the panel reach it;
// stop ends it with everything it started.

#include "platform/TerminalProgram.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace vt {

class QtProgramPanel;

class QtProgramRun : public QObject {
    Q_OBJECT
public:
    // panel shows the output and gives the typed lines; it must outlive this object.
    explicit QtProgramRun(QtProgramPanel& panel, QObject* parent = nullptr);
    // A program that still runs is ended, without the ended signal.
    ~QtProgramRun() override;

    bool running() const { return program_ && program_->running(); }
    // Starts command (the program's path, then its arguments) in folder (empty: the current
    // one) after clearing the panel. False with the reason when it cannot start.
    bool start(const std::vector<std::string>& command, const std::string& folder, std::string& error);
    // Ends the program with everything it started; ended follows at once.
    void stop();

signals:
    // The program has ended (with the exit status number, or by the signal number) and its
    // last output is in the panel.
    void ended(bool signalled, int number, qint64 milliseconds);

private:
    // Reads one portion of the output; false when there was none.
    bool readOutput();
    void checkEnd();
    void finish(const ProgramEnd& end);

    QtProgramPanel& panel_;
    std::unique_ptr<TerminalProgram> program_;
    QSocketNotifier* output_ = nullptr;
    QSocketNotifier* end_ = nullptr;
    QTimer* poll_ = nullptr;  // where the system gives no descriptor for the end
    QElapsedTimer clock_;
};

} // namespace vt
