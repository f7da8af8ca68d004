#include "toolchain/CheckCommand.h"

#include "platform/Paths.h"
#include "toolchain/CommandLines.h"
#include "toolchain/Macros.h"

#include <algorithm>

namespace vt {

namespace {

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The folders a build finds include files in: the work folder it runs in (the current one
// when the work folder names none), then the document's folder.
std::vector<std::string> includeFolders(const CheckInput& input, const MacroTable& real)
{
    std::string work = real.ExpandMacros(input.scheme.WDir);
    if (work.empty() || !IsFolder(work))
        work = input.currentFolder;
    std::vector<std::string> folders;
    for (std::string folder : {AbsolutePath(work), FolderPart(input.documentFile)}) {
        folder = withSlash(folder);
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

} // namespace

std::optional<CheckedAssembler> KnownAssembler(const std::string& programPath)
{
    const std::string name = FileNameOf(programPath);
    if (name == "nasm")
        return CheckedAssembler::Nasm;
    if (name == "yasm")
        return CheckedAssembler::Yasm;
    if (name == "as")
        return CheckedAssembler::GnuAs;
    if (name == "fasm")
        return CheckedAssembler::Fasm;
    return std::nullopt;
}

std::optional<CheckCommand> MakeCheckCommand(const CheckInput& input)
{
    const TSlots& scheme = input.scheme;
    for (const char* token : {"<SN>", "<SP>", "<SSN>", "<SSP>"})
        if (scheme.S_Asm.find(token) != std::string::npos)
            return std::nullopt;
    MacroTable real;
    real.FillMacroTable(input.documentFile, input.programFolder);
    const std::string program = real.ExpandMacros(scheme.S_Asm);
    const std::optional<CheckedAssembler> assembler = KnownAssembler(program);
    if (!assembler || program.front() != '/' || !IsRegularFile(program))
        return std::nullopt;

    CheckCommand command;
    command.assembler = *assembler;
    command.folder = input.privateFolder;
    command.copy = input.privateFolder + FileNameOf(input.documentFile);
    // Every macro points into the private folder; the name stays the document's, so the
    // tool's messages name it as a build's do.
    MacroTable check;
    const std::string stem = FileStem(input.documentFile);
    check.set(0, "<SSN>", stem);
    check.set(1, "<SSP>", input.privateFolder);
    check.set(2, "<SAP>", input.privateFolder);
    check.set(3, "<AP>", input.privateFolder);
    check.set(4, "<SP>", input.privateFolder);
    check.set(5, "<SN>", stem);

    // nasm, yasm and GNU as take -I; fasm reads INCLUDE, a list separated by ";", which
    // therefore cannot hold a folder whose name has one.
    const std::vector<std::string> folders = includeFolders(input, real);
    std::vector<std::string> includeWords;
    std::string shellIncludes;
    if (*assembler == CheckedAssembler::Fasm) {
        std::string list;
        for (const std::string& folder : folders)
            if (folder.find(';') == std::string::npos)
                list += (list.empty() ? "" : ";") + folder;
        if (input.includeVariable && !input.includeVariable->empty())
            list += (list.empty() ? "" : ";") + *input.includeVariable;
        command.environment.emplace_back("INCLUDE", list);
    } else {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            includeWords.push_back("-I");
            includeWords.push_back(folders[i]);
            shellIncludes += " -I " + ShellReference("VELTRANO_INCLUDE" + std::to_string(i + 1), folders[i],
                                                     command.shellValues);
        }
    }

    // The include options go first: parameters may end in a comment or another command.
    if (auto argv = DirectToolCommand(program, scheme.P_Asm, check)) {
        argv->insert(argv->begin() + 1, includeWords.begin(), includeWords.end());
        command.direct = std::move(*argv);
    }
    std::string line = ShellReference("VELTRANO_TOOL", program, command.shellValues) + shellIncludes;
    line += " " + check.ExpandForShell(scheme.P_Asm, command.shellValues);
    command.shell = {ShellName(), "-c", line};
    return command;
}

} // namespace vt
