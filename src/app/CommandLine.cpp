/*
 * Turns the arguments into a start action and builds the texts for the user, all by plain string
 * work that never touches the disk. ParseCommandLine passes a file name on unchecked, so a caller
 * that joins it to the program folder must ask InsideProgramFolder first.
 */
#include "app/CommandLine.h"

#include <algorithm>

namespace vt {

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine cl;
    if (args.empty())
        return cl;
    const std::string& first = args[0];
    const std::string second = args.size() > 1 ? args[1] : std::string();
    if (first == "/s")
        return {StartAction::ExportSettings, second};
    if (first == "/?")
        return {StartAction::ShowUsage, {}};
    if (first == "/l")
        return {StartAction::ImportSettings, second};
    return {StartAction::OpenOrNew, first};
}

bool InsideProgramFolder(const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return false;
    std::size_t start = 0;
    // Compares whole parts, so "a/.." is refused at its second part (start 2, end 4) while "a..b"
    // passes. The last part ends at the name's size, which puts start one past it and ends the
    // loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::string OutsideProgramFolderMessage(const std::string& option, const std::string& name,
                                        const std::string& programFolder)
{
    return "The file after " + option + " must lie in the program folder " + programFolder
         + "; \"" + name + "\" leaves it. Give a name inside that folder, without \"..\".";
}

std::string UsageText()
{
    const char* lines[] = {
        "Veltrano.exe  [/?] [FileName] [/s FileName] [/l FileName] [/c]",
        "",
        "[/?] - Help of parameters.",
        "[FileName] - Open Source File.",
        "[/s FileName] - Export setting from registry to file.",
        "[/l FileName] - Import setting from file to registry.",
    };
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\n\r";
    }
    return text;
}

} // namespace vt
