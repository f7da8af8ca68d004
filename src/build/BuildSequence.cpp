#include "build/BuildSequence.h"

#include "build/CommandLines.h"
#include "build/MessagesLog.h"
#include "localisation/MessageTexts.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Prompter.h"

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

constexpr const char* kCaption = "Veltrano";

// Leaves the busy cursor however the build ends.
struct BusyCursor {
    BuildHost& host;
    explicit BusyCursor(BuildHost& h) : host(h) { host.setBusy(true); }
    ~BusyCursor() { host.setBusy(false); }
};

} // namespace

void Builder::message(const std::string& text) { s_.prompter.message(text, kCaption, MsgIcon::Error, MsgButtons::Ok); }

Builder::Outcome Builder::Build(const TSlots* scheme)
{
    // 1
    if (!scheme)
        return Outcome::NoScheme;
    // 2
    std::optional<BusyCursor> busy(s_.host);
    const auto started = std::chrono::steady_clock::now();
    // 3, 4
    s_.messages.clear();
    const std::string asmLog = s_.programFolder + "asm.log";
    const std::string linkLog = s_.programFolder + "link.log";
    RemoveFile(linkLog);
    RemoveFile(asmLog);

    // 5. Move the file aside. When it is there but cannot be moved, the text is not written
    //    over it: the file on disk would be lost, with no backup to put back.
    const std::string file = s_.host.sourceFileName();
    const std::string backup = backupName(file);
    bool backedUp = false;
    bool writable = true;
    const bool fileWasThere = PathExists(file);
    struct stat st {};
    if (::lstat(backup.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        ::unlink(backup.c_str());
    if (fileWasThere) {
        if (::rename(file.c_str(), backup.c_str()) == 0)
            backedUp = true;
        else
            writable = false;
    }

    // 6, 7
    if (writable) {
        try {
            s_.host.writeSource(file);
        } catch (const std::exception&) {
            writable = false;
        }
        writable = writable && IsRegularFile(file);
    }
    Outcome outcome = Outcome::WriteFailed;
    if (!writable) {
        message(s_.texts.diskWorkError);
    } else {
        // 8. Old outputs never count as this build's success.
        macros_.FillMacroTable(file, s_.programFolder);
        RemoveFile(macros_.ExpandMacros(scheme->F_FinLink));
        RemoveFile(macros_.ExpandMacros(scheme->F_FinAsm));
        // 9, 10
        WahWahAsm(*scheme);
        if (IsRegularFile(macros_.ExpandMacros(scheme->F_FinAsm)))
            WahWahLink(*scheme);
        outcome = Outcome::Built;
    }

    // 11
    if (s_.options.deleteLogs) {
        RemoveFile(linkLog);
        RemoveFile(asmLog);
    }
    // 12
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    if (!s_.messages.empty())
        s_.messages.appendToLast("  [" + std::to_string(elapsed) + "]");
    // 13
    busy.reset();
    // 14. Put the file back: the backup takes its name again; a file that was not there
    //     before goes again. When the file could not be moved aside it is still the user's.
    if (backedUp)
        ::rename(backup.c_str(), file.c_str());
    else if (!fileWasThere)
        RemoveFile(file);
    return outcome;
}

void Builder::runStep(const Step& step)
{
    const std::string program = macros_.ExpandMacros(step.program);
    const bool found = IsRegularFile(program);
    if (found) {
        // The interpreter would only split plain parameters at blanks: the tool then starts
        // itself, one process less. When it cannot start that way the interpreter tries and
        // writes why into the log.
        const auto argv = DirectToolCommand(step.program, step.parameters, macros_);
        if (!argv || !s_.processes.runDirectAndWait(*argv, s_.programFolder + step.log))
            s_.processes.runHiddenAndWait(step.commandLine);
    }
    if (IsRegularFile(macros_.ExpandMacros(step.output))) {
        s_.messages.append({step.okText});
    } else {
        s_.messages.append({step.failText});
        if (!found)
            s_.messages.append({program + " " + s_.texts.notFound});
    }
    ProcessLog(s_.programFolder + step.log, step.prefix, s_.filter, s_.messages, s_.prompter, s_.texts);
}

void Builder::WahWahAsm(const TSlots& scheme)
{
    // A work folder that is empty or missing leaves the current folder.
    const std::string workFolder = macros_.ExpandMacros(scheme.WDir);
    if (!workFolder.empty())
        (void)::chdir(workFolder.c_str());
    runStep({scheme.S_Asm, scheme.P_Asm, scheme.F_FinAsm, AssemblerCommandLine(scheme, macros_, s_.programFolder),
             "asm.log", "[Asm]", s_.texts.assembleOk, s_.texts.assembleFail});
}

void Builder::WahWahLink(const TSlots& scheme)
{
    RemoveFile(macros_.ExpandMacros(scheme.F_FinLink));
    runStep({scheme.S_Link, scheme.P_Link, scheme.F_FinLink, LinkerCommandLine(scheme, macros_, s_.programFolder),
             "link.log", "[Link]", s_.texts.linkOk, s_.texts.linkFail});
}

void Builder::Run(const TSlots* scheme)
{
    const Outcome built = Build(scheme);
    if (built != Outcome::Built)
        return;
    const std::string program = macros_.ExpandMacros(scheme->F_FinLink);
    if (!IsRegularFile(program)) {
        message(s_.texts.executableFileNotFound);
        return;
    }
    const ShellCommand command = RunCommandLine(*scheme, macros_, s_.options.hideWindow);
    if (!s_.processes.runShownAndWait(command.line, command.keepOpen))
        message(s_.texts.noTerminal);
}

void Builder::Debug(const TSlots* scheme)
{
    if (!scheme)
        return;
    macros_.FillMacroTable(s_.host.sourceFileName(), s_.programFolder);
    const ShellCommand command = DebugCommandLine(*scheme, macros_);
    if (!IsRegularFile(macros_.ExpandMacros(scheme->F_FinLink))) {
        message(s_.texts.debugFileNotFound);
        return;
    }
    if (!s_.processes.startShown(command.line))
        message(s_.texts.noTerminal);
}

void Builder::Reset() { s_.processes.reset(); }

} // namespace vt
