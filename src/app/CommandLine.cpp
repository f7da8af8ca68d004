#include "app/CommandLine.h"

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
