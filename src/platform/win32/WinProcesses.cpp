/*
 * Runs command lines through cmd.exe, or a program directly, and optionally waits for the end. The
 * public run functions all go through start(), which builds the environment, creates the child
 * suspended, puts it in a job object and only then lets it run. During a wait job_ holds that job,
 * so that reset(), called meanwhile, can end the child together with what it started. A true
 * result means that the process was started; its exit code is not looked at.
 */
#include "platform/win32/WinProcesses.h"

#include "platform/Paths.h"
#include "platform/win32/CmdLine.h"
#include "platform/win32/WinText.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <map>

namespace vt {

using win32::Widen;

namespace {

// Case-insensitive names, as Windows' environment has them.
struct NoCase {
    // As the map's ordering this makes "Path" and "PATH" one key, so a later value replaces the
    // earlier one instead of adding a second variable.
    bool operator()(const std::wstring& a, const std::wstring& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
            return std::towupper(x) < std::towupper(y);
        });
    }
};

// This process's environment with the line's values added, without the names the cmd.exe
// quoting must keep out; sorted, as CreateProcessW wants it.
std::wstring environmentBlock(const ShellValues& values)
{
    std::map<std::wstring, std::wstring, NoCase> vars;
    std::vector<std::wstring> drives;  // "=C:=C:\work": cmd.exe's own, kept first
    if (wchar_t* env = ::GetEnvironmentStringsW()) {
        for (const wchar_t* p = env; *p; p += std::wcslen(p) + 1) {
            const std::wstring entry(p);
            // The search starts at the second character because the drive entries begin with "="
            // themselves: in "=C:=C:\work" it finds the "=" at index 3.
            const std::size_t eq = entry.find(L'=', 1);
            if (eq == std::wstring::npos)
                continue;
            if (entry[0] == L'=') {
                drives.push_back(entry);
                continue;
            }
            const std::wstring name = entry.substr(0, eq);
            // The filter applies to inherited names only; the line's own values are added
            // afterwards and also win over inherited ones.
            if (!win32::UnsafeForCmd(name))
                vars[name] = entry.substr(eq + 1);
        }
        ::FreeEnvironmentStringsW(env);
    }
    for (const auto& [name, value] : values)
        vars[Widen(name)] = Widen(value);
    std::wstring block;
    for (const auto& d : drives)
        block += d + L'\0';
    for (const auto& [name, value] : vars)
        block += name + L'=' + value + L'\0';
    // Each entry already ends with a zero; this extra one marks the end of the block.
    block += L'\0';
    return block;
}

std::wstring interpreter() { return Widen(CommandInterpreter()); }

} // namespace

WinProcesses::~WinProcesses() = default;

// The line "a b.exe" x, quotes included, becomes cmd.exe /d /v:off /s /c ""a b.exe" x", from which
// /s removes just the outer pair.
std::wstring WinProcesses::InterpreterCommandLine(const std::string& line, Console console)
{
    // /s with the whole line in one more pair of quotes: cmd.exe takes off exactly those two,
    // whatever the line holds.
    return L"cmd.exe /d /v:off /s " + std::wstring(console == Console::KeepOpen ? L"/k" : L"/c") + L" \""
         + Widen(line) + L"\"";
}

bool WinProcesses::start(const std::wstring& application, const std::wstring& commandLine, Window window, bool wait,
                         const ShellValues& values, const std::string& folder, const std::string& outputFile)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = window == Window::Hidden ? SW_HIDE : SW_SHOWNORMAL;
    // The environment block is wide text, which CreateProcessW accepts only with the Unicode flag.
    // Suspended creation leaves time to assign the job before the child can start anything.
    DWORD flags = CREATE_UNICODE_ENVIRONMENT | CREATE_DEFAULT_ERROR_MODE | CREATE_SUSPENDED;
    flags |= window == Window::Hidden ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE;

    // Standard output and standard error into the file, standard input empty (NUL).
    HANDLE output = INVALID_HANDLE_VALUE, input = INVALID_HANDLE_VALUE;
    const bool redirect = !outputFile.empty();
    if (redirect) {
        // The child can use these handles only if they are inheritable and CreateProcessW is told
        // to inherit, which is why redirect is passed there too.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        output = ::CreateFileW(Widen(outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        input = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                              nullptr);
        if (output == INVALID_HANDLE_VALUE || input == INVALID_HANDLE_VALUE) {
            if (output != INVALID_HANDLE_VALUE)
                ::CloseHandle(output);
            if (input != INVALID_HANDLE_VALUE)
                ::CloseHandle(input);
            return false;
        }
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = output;
        // Sharing one handle means sharing one file position, so errors and normal output follow
        // each other instead of overwriting.
        startup.hStdError = output;
    }
    std::wstring environment = environmentBlock(values);
    std::wstring mutableLine = commandLine;  // CreateProcessW may write into it
    const std::wstring wideFolder = Widen(folder);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(application.c_str(), mutableLine.data(), nullptr, nullptr, redirect, flags,
                                          environment.data(), folder.empty() ? nullptr : wideFolder.c_str(), &startup,
                                          &process);
    // The child has its own inherited copies by now; these are closed whether or not it started.
    if (redirect) {
        ::CloseHandle(output);
        ::CloseHandle(input);
    }
    if (!started)
        return false;
    // The job takes the child before it runs, so that everything it starts is in it too.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    // If no job can be made the child still runs, but reset() then has nothing to end.
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        // A child that is not waited for (startShown) outlives the job's handle.
        limits.BasicLimitInformation.LimitFlags = wait ? JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE : 0;
        ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        ::AssignProcessToJobObject(job, process.hProcess);
    }
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    if (wait) {
        job_ = job;
        // With wait_ set, the process is polled without blocking and waitReadable gets up to 50 ms
        // between looks; without it, the thread blocks until the child ends.
        while (::WaitForSingleObject(process.hProcess, wait_ ? 0 : INFINITE) == WAIT_TIMEOUT)
            wait_->waitReadable(-1, 50);
        job_ = nullptr;
    }
    ::CloseHandle(process.hProcess);
    // After a wait this closes the job's last handle, which ends whatever the child left running
    // in it.
    if (job)
        ::CloseHandle(job);
    return true;
}

bool WinProcesses::runHiddenAndWait(const ShellLine& line)
{
    return start(interpreter(), InterpreterCommandLine(line.text, Console::Close), Window::Hidden, true, line.values,
                 line.folder);
}

bool WinProcesses::runDirectAndWait(const std::vector<std::string>& argv, const std::string& outputFile,
                                    const std::string& folder)
{
    // The program must be given as the path of a regular file; no search through PATH takes place
    // here.
    if (argv.empty() || !IsRegularFile(argv[0]))
        return false;
    return start(Widen(argv[0]), Widen(win32::ArgvCommandLine(argv)), Window::Hidden, true, {}, folder, outputFile);
}

// With Console::KeepOpen the interpreter stays after the line is done, so the wait lasts until
// that console is closed.
bool WinProcesses::runShownAndWait(const ShellLine& line, Console console)
{
    return start(interpreter(), InterpreterCommandLine(line.text, console), Window::Shown, true, line.values,
                 line.folder);
}

bool WinProcesses::startShown(const ShellLine& line)
{
    return start(interpreter(), InterpreterCommandLine(line.text, Console::Close), Window::Shown, false, line.values,
                 line.folder);
}

void WinProcesses::pause(int ms)
{
    // Pauses through wait_ when there is one, just as the loop in start() does, rather than
    // putting the thread to sleep.
    if (wait_)
        wait_->waitReadable(-1, ms);
    else
        ::Sleep(DWORD(ms));
}

void WinProcesses::reset()
{
    // Does nothing unless a wait is under way. The terminated processes get exit code 1, and the
    // loop in start() then sees the child as ended and cleans up.
    if (job_)
        ::TerminateJobObject(static_cast<HANDLE>(job_), 1);
}

} // namespace vt
