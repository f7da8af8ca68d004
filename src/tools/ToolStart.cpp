#include "tools/ToolStart.h"

#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "tools/ToolCommand.h"

#include <filesystem>

namespace vt {

namespace {

// Replaces the %s placeholders of text in order.
std::string fill(std::string text, std::initializer_list<std::string> values)
{
    std::size_t from = 0;
    for (const std::string& v : values) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, v);
        from = at + v.size();
    }
    return text;
}

bool existsOnDisk(const std::string& path)
{
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

std::string StartTool(const ToolTable& table, int position, Launcher& launcher, const MessageTexts& texts,
                      std::function<bool(const std::string&)> fileExists, const std::string& folder)
{
    // A menu entry may outlive its tool (deleted on the Tools page, not yet stored): it then
    // starts the empty record at its position, which names no program.
    const TTools tool = position >= 0 && position < ToolTable::kCapacity ? table.at(position) : TTools{};
    const std::string title = tool.T_Name.empty() ? tool.T_Path : tool.T_Name;
    const auto exists = [&](const std::string& path) {
        const std::string at = PathFrom(folder, path);
        return fileExists ? fileExists(at) : existsOnDisk(at);
    };
    const ToolArgv command = ToolArguments(tool.T_Path, tool.T_Param, exists);
    switch (command.fault) {
    case ToolArgv::Fault::NoProgram: return fill(texts.toolNoProgram, {title});
    case ToolArgv::Fault::UnbalancedPath: return fill(texts.toolUnbalancedPath, {title});
    case ToolArgv::Fault::UnbalancedParameters: return fill(texts.toolUnbalancedParameters, {title});
    case ToolArgv::Fault::None: break;
    }
    const std::string why = launcher.start(command.argv, folder);
    if (why.empty())
        return {};
    return fill(texts.toolCannotStart, {title, why});
}

} // namespace vt
