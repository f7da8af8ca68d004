#include "toolchain/BuildSequence.h"
#include "platform/AppCaption.h"

#include "toolchain/BuildRecord.h"
#include "toolchain/CommandLines.h"
#include "toolchain/ListingFile.h"
#include "toolchain/MessagesLog.h"
#include "localisation/MessageTexts.h"
#include "platform/FileBytes.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Prompter.h"
#include "platform/PosixCalls.h"
#include "platform/SourceBackup.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace vt {

namespace {

constexpr const char* kCaption = kAppCaption;

// Leaves the busy cursor and the activity however the build ends.
struct BusyCursor {
    BuildHost& host;
    explicit BusyCursor(BuildHost& h) : host(h) { host.setBusy(true); }
    ~BusyCursor()
    {
        host.showActivity(BuildActivity::Idle);
        host.setBusy(false);
    }
};

} // namespace

void Builder::message(const std::string& text) { s_.prompter.message(text, kCaption, MsgIcon::Error, MsgButtons::Ok); }

Builder::Outcome Builder::Build(const TSlots* scheme)
{
    // No scheme chosen: nothing to build, and the messages list says how to get one, as a
    // first start would otherwise leave F9 doing nothing visible.
    if (!scheme) {
        s_.messages.clear();
        s_.messages.appendProgramLines({s_.texts.noSchemeChosen, s_.texts.noSchemeHowTo});
        return Outcome::NoScheme;
    }
    stopping_ = false;
    // Another copy building this file would take the backup for its own and lose it. The
    // record also lets the next start put the file back should this program end mid-build.
    const std::string file = s_.host.sourceFileName();
    BuildRecord record;
    std::string notice;
    const BuildRecord::Begin guard = record.begin(s_.programFolder, file, s_.texts, notice);
    if (!notice.empty())
        message(notice);
    if (guard == BuildRecord::Begin::Busy) {
        message(WithFirst(s_.texts.buildBusy, file));
        return Outcome::WriteFailed;
    }
    // The busy pointer and the clock for the time the build took.
    std::optional<BusyCursor> busy(s_.host);
    const auto started = std::chrono::steady_clock::now();
    // A fresh messages list, and no log of an earlier build.
    s_.messages.clear();
    s_.host.messagesReady();
    s_.host.buildStarts();
    const std::string asmLog = s_.programFolder + "asm.log";
    const std::string linkLog = s_.programFolder + "link.log";
    RemoveFile(linkLog);
    RemoveFile(asmLog);

    // Move the file aside. When it is there but cannot be moved, the text is not written
    // over it: the file on disk would be lost, with no backup to put back.
    const std::string backup = backupName(file);
    bool backedUp = false;
    bool writable = true;
    struct stat original {};
    const bool fileWasThere = ::lstat(file.c_str(), &original) == 0;
    if (fileWasThere) {
        record.note(original);
        backedUp = MoveAside(file, backup) == 0;
        writable = backedUp;
    }

    // The editor's text under the file's name, for the tools to read.
    if (writable) {
        try {
            s_.host.writeSource(file);
        } catch (const std::exception&) {
            writable = false;
        }
        writable = writable && IsRegularFile(file);
    }
    Outcome outcome = Outcome::WriteFailed;
    Listing listing;
    if (!writable) {
        message(s_.texts.diskWorkError);
    } else {
        // Old outputs never count as this build's success.
        macros_.FillMacroTable(file, s_.programFolder);
        work_ = workFolder(*scheme);
        macros_.setWorkFolder(work_);
        RemoveFile(expanded(scheme->F_FinLink));
        RemoveFile(expanded(scheme->F_FinAsm));
        if (!scheme->F_Listing.empty())
            RemoveFile(expanded(scheme->F_Listing));
        // Assemble; read the listing and link only when the assembler made its output.
        WahWahAsm(*scheme);
        if (!stopping_ && IsRegularFile(expanded(scheme->F_FinAsm))) {
            if (!scheme->F_Listing.empty())
                listing = ReadListingFile(expanded(scheme->F_Listing), file);
            WahWahLink(*scheme);
        }
        outcome = Outcome::Built;
    }

    // The logs go when the user asked for it.
    if (s_.options.deleteLogs) {
        RemoveFile(linkLog);
        RemoveFile(asmLog);
    }
    // The last message shows how long the build took, in milliseconds.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    s_.messages.setElapsed(elapsed);
    s_.host.messagesReady();
    s_.host.listingReady(std::move(listing));
    // The pointer is normal again before any message about the put-back.
    busy.reset();
    // Put the file back: the backup takes its name again; a file that was not there
    // before goes again. When the file could not be moved aside it is still the user's.
    if (backedUp)
        putBack(file, backup);
    else if (!fileWasThere)
        RemoveFile(file);
    return outcome;
}

void Builder::putBack(const std::string& file, const std::string& backup)
{
    // The moment before the one more try passes as a child's wait does: the windows repaint.
    const int error = PutBack(backup, file, [this] { s_.processes.pause(100); });
    if (error == 0)
        return;
    std::string text = WithFirst(s_.texts.putBackFailed, file);
    text = WithFirst(std::move(text), std::strerror(error));
    if (PathExists(backup))
        text += "\n" + WithFirst(s_.texts.putBackKept, backup);
    message(text);
}

std::string Builder::workFolder(const TSlots& scheme)
{
    // A work folder that is empty or missing leaves the tools in this program's current one.
    const std::string folder = macros_.ExpandMacros(scheme.WDir);
    return !folder.empty() && IsFolder(folder) ? folder : std::string();
}

std::string Builder::expanded(const std::string& field) { return PathFrom(work_, macros_.ExpandMacros(field)); }

void Builder::runStep(const Step& step)
{
    const std::string program = macros_.ExpandMacros(step.program);
    const bool found = IsRegularFile(PathFrom(work_, program));
    if (found && !stopping_) {
        s_.host.showActivity(step.activity);
        // The interpreter would only split plain parameters at blanks: the tool then starts
        // itself, one process less. When it cannot start that way the interpreter tries and
        // writes why into the log.
        const auto argv = DirectToolCommand(step.program, step.parameters, macros_);
        if (!argv || !s_.processes.runDirectAndWait(*argv, s_.programFolder + step.log, work_)) {
            ShellLine line = step.commandLine;
            line.folder = work_;
            s_.processes.runHiddenAndWait(line);
        }
    }
    if (IsRegularFile(expanded(step.output))) {
        s_.messages.appendProgramLines({step.okText});
    } else {
        s_.messages.appendProgramLines({step.failText});
        if (!found)
            s_.messages.appendProgramLines({program + " " + s_.texts.notFound});
    }
    ProcessLog(s_.programFolder + step.log, {step.tool, step.prefix, s_.host.sourceFileName()}, s_.filter, s_.messages,
               s_.prompter, s_.texts);
}

void Builder::WahWahAsm(const TSlots& scheme)
{
    runStep({scheme.S_Asm, scheme.P_Asm, scheme.F_FinAsm, AssemblerCommandLine(scheme, macros_, s_.programFolder),
             "asm.log", "[Asm]", MessageTool::Assembler, BuildActivity::Assembling, s_.texts.assembleOk, s_.texts.assembleFail});
}

void Builder::WahWahLink(const TSlots& scheme)
{
    RemoveFile(expanded(scheme.F_FinLink));
    runStep({scheme.S_Link, scheme.P_Link, scheme.F_FinLink, LinkerCommandLine(scheme, macros_, s_.programFolder),
             "link.log", "[Link]", MessageTool::Linker, BuildActivity::Linking, s_.texts.linkOk, s_.texts.linkFail});
}

bool Builder::builtProgram(const TSlots& scheme)
{
    if (IsRegularFile(expanded(scheme.F_FinLink)))
        return true;
    // The build's FAILED banner has told why; a box would only repeat it.
    s_.messages.appendProgramLines({s_.texts.executableFileNotFound});
    return false;
}

void Builder::Run(const TSlots* scheme)
{
    const Outcome built = Build(scheme);
    if (built != Outcome::Built || stopping_ || !builtProgram(*scheme))
        return;
    ShellCommand command = RunCommandLine(*scheme, macros_, s_.options.hideWindow,
                                          {s_.texts.runExitStatus, s_.texts.runSignal, s_.texts.runPressKey});
    command.line.folder = work_;
    bool started = false;
    {
        const BusyCursor busy(s_.host);
        s_.host.showActivity(BuildActivity::Running);
        started = s_.processes.runShownAndWait(command.line, command.keepOpen ? Console::KeepOpen : Console::Close);
    }
    if (!started)
        message(s_.texts.noTerminal);
}

bool Builder::BuildForDebugging(const TSlots* scheme, std::string& program, std::string& folder, std::string& debugger)
{
    if (Build(scheme) != Outcome::Built || stopping_ || !builtProgram(*scheme))
        return false;
    program = macros_.ExpandMacros(scheme->F_FinLink);
    folder = macros_.ExpandMacros(scheme->WDir);
    debugger = macros_.ExpandMacros(scheme->S_Debug);
    if (debugger.empty())
        debugger = "gdb";
    return true;
}

bool Builder::BuildForRunning(const TSlots* scheme, std::vector<std::string>& command, std::string& folder)
{
    if (Build(scheme) != Outcome::Built || stopping_ || !builtProgram(*scheme))
        return false;
    command = RunInWindowCommand(*scheme, macros_);
    folder = work_;
    return true;
}

void Builder::Debug(const TSlots* scheme)
{
    if (!scheme) {
        s_.messages.clear();
        s_.messages.appendProgramLines({s_.texts.noSchemeChosen, s_.texts.noSchemeHowTo});
        return;
    }
    macros_.FillMacroTable(s_.host.sourceFileName(), s_.programFolder);
    work_ = workFolder(*scheme);
    macros_.setWorkFolder(work_);
    ShellCommand command = DebugCommandLine(*scheme, macros_);
    command.line.folder = work_;
    if (!IsRegularFile(expanded(scheme->F_FinLink))) {
        message(s_.texts.debugFileNotFound);
        return;
    }
    if (!s_.processes.startShown(command.line))
        message(s_.texts.noTerminal);
}

void Builder::Reset() { s_.processes.reset(); }

void Builder::Stop()
{
    stopping_ = true;
    s_.processes.reset();
}

} // namespace vt
