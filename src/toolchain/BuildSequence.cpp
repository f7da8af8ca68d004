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

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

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

// Puts the backup's bytes and mode into the regular file at path, in place: for a folder that
// no longer lets the backup be renamed. 0 or the errno of the failure.
int copyInPlace(const std::string& backup, const std::string& path)
{
    const int from = ::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat st {};
    std::string bytes;
    int error = ::fstat(from, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : ReadAll(from, bytes);
    ::close(from);
    if (error != 0)
        return error;
    // Never through a link a tool may have put there.
    const int to = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (to < 0)
        return errno;
    struct stat target {};
    if (::fstat(to, &target) != 0)
        error = errno;
    else if (!S_ISREG(target.st_mode))
        error = EISDIR;
    else if (::ftruncate(to, 0) != 0)
        error = errno;
    else
        error = WriteAll(to, bytes);
    if (error == 0 && ::fchmod(to, st.st_mode & 07777) != 0)
        error = errno;
    if (::close(to) != 0 && error == 0)
        error = errno;
    return error;
}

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
    struct stat st {};
    if (::lstat(backup.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        ::unlink(backup.c_str());
    if (fileWasThere) {
        record.note(original);
        if (::rename(file.c_str(), backup.c_str()) == 0)
            backedUp = true;
        else
            writable = false;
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
        RemoveFile(macros_.ExpandMacros(scheme->F_FinLink));
        RemoveFile(macros_.ExpandMacros(scheme->F_FinAsm));
        if (!scheme->F_Listing.empty())
            RemoveFile(macros_.ExpandMacros(scheme->F_Listing));
        // Assemble; read the listing and link only when the assembler made its output.
        WahWahAsm(*scheme);
        if (!stopping_ && IsRegularFile(macros_.ExpandMacros(scheme->F_FinAsm))) {
            if (!scheme->F_Listing.empty())
                listing = ReadListingFile(macros_.ExpandMacros(scheme->F_Listing), file);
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
    // The rename replaces the build's copy in one step. A failure may pass (a network
    // folder, a scanner holding the file): one more try after a moment.
    int error = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::rename(backup.c_str(), file.c_str()) == 0)
            return;
        error = errno;
        if (attempt == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A folder that no longer lets names change (made read-only meanwhile) may still let the
    // file be written: the old bytes go back into it, and only the backup stays behind.
    if (copyInPlace(backup, file) == 0) {
        ::unlink(backup.c_str());
        return;
    }
    std::string text = WithFirst(s_.texts.putBackFailed, file);
    text = WithFirst(std::move(text), std::strerror(error));
    if (PathExists(backup))
        text += "\n" + WithFirst(s_.texts.putBackKept, backup);
    message(text);
}

void Builder::runStep(const Step& step)
{
    const std::string program = macros_.ExpandMacros(step.program);
    const bool found = IsRegularFile(program);
    if (found && !stopping_) {
        s_.host.showActivity(step.activity);
        // The interpreter would only split plain parameters at blanks: the tool then starts
        // itself, one process less. When it cannot start that way the interpreter tries and
        // writes why into the log.
        const auto argv = DirectToolCommand(step.program, step.parameters, macros_);
        if (!argv || !s_.processes.runDirectAndWait(*argv, s_.programFolder + step.log))
            s_.processes.runHiddenAndWait(step.commandLine);
    }
    if (IsRegularFile(macros_.ExpandMacros(step.output))) {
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
    // A work folder that is empty or missing leaves the current folder.
    const std::string workFolder = macros_.ExpandMacros(scheme.WDir);
    if (!workFolder.empty())
        (void)::chdir(workFolder.c_str());
    runStep({scheme.S_Asm, scheme.P_Asm, scheme.F_FinAsm, AssemblerCommandLine(scheme, macros_, s_.programFolder),
             "asm.log", "[Asm]", MessageTool::Assembler, BuildActivity::Assembling, s_.texts.assembleOk, s_.texts.assembleFail});
}

void Builder::WahWahLink(const TSlots& scheme)
{
    RemoveFile(macros_.ExpandMacros(scheme.F_FinLink));
    runStep({scheme.S_Link, scheme.P_Link, scheme.F_FinLink, LinkerCommandLine(scheme, macros_, s_.programFolder),
             "link.log", "[Link]", MessageTool::Linker, BuildActivity::Linking, s_.texts.linkOk, s_.texts.linkFail});
}

bool Builder::builtProgram(const TSlots& scheme)
{
    if (IsRegularFile(macros_.ExpandMacros(scheme.F_FinLink)))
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
    const ShellCommand command =
        RunCommandLine(*scheme, macros_, s_.options.hideWindow,
                       {s_.texts.runExitStatus, s_.texts.runSignal, s_.texts.runPressKey});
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

bool Builder::BuildForRunning(const TSlots* scheme, std::vector<std::string>& command)
{
    if (Build(scheme) != Outcome::Built || stopping_ || !builtProgram(*scheme))
        return false;
    command = RunInWindowCommand(*scheme, macros_);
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
    const ShellCommand command = DebugCommandLine(*scheme, macros_);
    if (!IsRegularFile(macros_.ExpandMacros(scheme->F_FinLink))) {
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
