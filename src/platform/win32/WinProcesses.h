#pragma once
// Child processes on Windows: cmd.exe runs the lines (the system's own, by its full path,
// with /d /v:off /s /c: no AutoRun commands, no delayed expansion, the line taken whole; /k
// keeps a console open); CreateProcessW starts programs directly. Each child runs in a job
// object, so that Reset ends it with everything it started.

#include "platform/Process.h"

#include <string>
#include <vector>

namespace vt {

class WinProcesses : public Processes {
public:
    // wait keeps the caller alive during a wait (polled every 50 ms); without one a wait
    // simply blocks. It must outlive this object.
    explicit WinProcesses(ChildWait* wait = nullptr) : wait_(wait) {}
    ~WinProcesses() override;

    bool runHiddenAndWait(const ShellLine& line) override;
    bool runDirectAndWait(const std::vector<std::string>& argv, const std::string& outputFile,
                          const std::string& folder = {}) override;
    bool runShownAndWait(const ShellLine& line, Console console) override;
    bool startShown(const ShellLine& line) override;
    void reset() override;
    void pause(int ms) override;

    // The command line that runs a line with cmd.exe: /c ends after it, /k stays open.
    static std::wstring InterpreterCommandLine(const std::string& line, Console console);

private:
    enum class Window { Hidden, Shown };
    // Starts the program with commandLine in folder (empty: the current one); waits when
    // asked. False when it could not start.
    bool start(const std::wstring& application, const std::wstring& commandLine, Window window, bool wait,
               const ShellValues& values, const std::string& folder, const std::string& outputFile = {});

    ChildWait* wait_;
    void* job_ = nullptr;  // the job of the child being waited for
};

} // namespace vt
