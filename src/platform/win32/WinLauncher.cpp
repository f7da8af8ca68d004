#include "platform/win32/WinLauncher.h"

#include "platform/Paths.h"
#include "platform/win32/CmdLine.h"
#include "platform/win32/WinText.h"

#include <windows.h>

namespace vt {

std::string WinLauncher::start(const std::vector<std::string>& argv, const std::string& folder)
{
    if (argv.empty() || argv[0].empty())
        return "No program";
    // A bare name is looked up in PATH (with PATHEXT's extensions); CreateProcessW itself
    // would look in the current folder and the program's own first.
    const bool bare = argv[0].find_first_of("\\/:") == std::string::npos;
    const std::string program = bare ? FindProgramOnPath(argv[0]) : FindProgram(PathFrom(folder, argv[0]), "");
    if (program.empty())
        return win32::ErrorText(ERROR_FILE_NOT_FOUND);
    std::vector<std::string> words = argv;
    words[0] = program;
    std::wstring line = win32::Widen(win32::ArgvCommandLine(words));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(win32::Widen(program).c_str(), line.data(), nullptr, nullptr, FALSE,
                          CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP, nullptr,
                          folder.empty() ? nullptr : win32::Widen(folder).c_str(), &startup, &process))
        return win32::ErrorText(::GetLastError());
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return {};
}

} // namespace vt
