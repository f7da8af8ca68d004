#pragma once
// What the command line asks of start-up. Only the first argument decides; the second is
// used by "/s" and "/l"; the rest is ignored. Comparisons are exact: "/S" is a file name.

#include <string>
#include <vector>

namespace vt {

enum class StartAction {
    ExportSettings,  // "/s" file: write the store to program folder + file, then end
    ShowUsage,       // "/?": show the usage text, then start as usual
    ImportSettings,  // "/l" file: read program folder + file into the store, then end
    OpenOrNew,       // a file name (opened when it exists) or nothing
};

struct CommandLine {
    StartAction action = StartAction::OpenOrNew;
    std::string argument;  // the file of "/s" and "/l" (may be empty), or the first argument
};

// args are the arguments after the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Whether the name after "/s" or "/l" stays inside the program folder it is joined to: not
// an absolute path and no ".." among its parts. A name that leaves the folder would write or
// read a file the user did not mean without asking.
bool InsideProgramFolder(const std::string& name);

// Why such a name is refused, for the message box.
std::string OutsideProgramFolderMessage(const std::string& option, const std::string& name,
                                        const std::string& programFolder);

// The usage text; every line ends with LF then CR, and an empty line follows the first.
std::string UsageText();

} // namespace vt
