#pragma once
// Build, Run, Debug and Reset with the current compiler scheme. The build writes the editor's
// text to the document's file for the length of the build, runs the assembler and then the
// linker, judges each step by its output file, and puts the file on disk back as it was.

#include "settings/BuildOptions.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/Listing.h"
#include "settings/LogFilter.h"
#include "toolchain/Macros.h"
#include "toolchain/ToolMessage.h"

#include <string>
#include <vector>

namespace vt {

class MessageList;
class Processes;
class Prompter;
struct MessageTexts;

// What a command waits for, for the window to show.
enum class BuildActivity { Idle, Assembling, Linking, Running };

// What the build needs of the document and the window.
class BuildHost {
public:
    virtual ~BuildHost() = default;
    // The full path of the document; for an untitled one App.asm in the program folder.
    virtual std::string sourceFileName() const = 0;
    // Writes the editor's whole text to path, unchanged in the editor. Throws on a write error.
    virtual void writeSource(const std::string& path) = 0;
    // The busy cursor for the whole application while the build runs.
    virtual void setBusy(bool busy) = 0;
    // What runs now; Idle once the command waits for nothing.
    virtual void showActivity(BuildActivity) {}
    // The messages list was cleared at the start of a build, or holds all of its messages.
    virtual void messagesReady() {}
    // The build is about to write the source and run the tools: a program of an earlier build
    // that still runs in the window is ended first, since the linker cannot replace it.
    virtual void buildStarts() {}
    // Once per build, after its messages: the listing its assembler wrote, mapped to the
    // document's lines; empty when the scheme names no listing file, the assembler step
    // failed or left no listing. Its lines are those of the text the build wrote.
    virtual void listingReady(Listing) {}
};

struct BuildServices {
    BuildHost& host;
    MessageList& messages;
    Processes& processes;
    Prompter& prompter;
    const MessageTexts& texts;
    const LogFilter& filter;
    const BuildOptions& options;
    std::string programFolder;  // with a trailing '/'
};

class Builder {
public:
    enum class Outcome {
        NoScheme,     // nothing was done
        WriteFailed,  // "Disk write error." was shown; no tool ran
        Built         // the steps ran; the output files tell how far they got
    };

    explicit Builder(BuildServices services) : s_(std::move(services)) {}

    // scheme is the current compiler scheme, or null when there is none.
    Outcome Build(const TSlots* scheme);
    // Builds, then runs the linked program in a console and waits for it.
    void Run(const TSlots* scheme);
    // Builds as Run does, for debugging in the window: true with the linked program, the work
    // folder (empty: the current one) and the scheme's debugger when the build left a program.
    bool BuildForDebugging(const TSlots* scheme, std::string& program, std::string& folder, std::string& debugger);
    // Builds as Run does, for running in the window: true with the program's command (run in
    // the current folder, the one the build left) when the build left a program.
    bool BuildForRunning(const TSlots* scheme, std::vector<std::string>& command, std::string& folder);
    // Starts the debugger on the linked program, without building and without waiting.
    void Debug(const TSlots* scheme);
    // Ends the tool or program being waited for.
    void Reset();
    // The work folder of the last build or Debug (empty when its scheme named none that
    // exists): the user's tools start there too.
    const std::string& lastWorkFolder() const { return work_; }
    // Ends it as Reset does, and the command that waited for it starts nothing more: the
    // build only reads what the ended tool left and puts the file back. For a window that is
    // closing; the next command runs as usual.
    void Stop();

    void WahWahAsm(const TSlots& scheme);
    void WahWahLink(const TSlots& scheme);

    const MacroTable& macros() const { return macros_; }
    std::string backupName(const std::string& file) const { return file + "~"; }

private:
    void message(const std::string& text);
    // After a build: true when it left the linked program; otherwise the messages list, below
    // the build's own lines, says that there is none.
    bool builtProgram(const TSlots& scheme);
    // One tool step: run the tool when its program exists, judge it by its output file, read
    // its log. The fields are the scheme's, not yet expanded.
    struct Step {
        const std::string& program;
        const std::string& parameters;
        const std::string& output;
        ShellLine commandLine;    // for the interpreter
        const char* log;          // in the program folder
        const char* prefix;
        MessageTool tool;
        BuildActivity activity;
        const std::string& okText;
        const std::string& failText;
    };
    void runStep(const Step& step);
    // The backup takes the document file's name again; a failure is reported.
    void putBack(const std::string& file, const std::string& backup);
    // The scheme's work folder, expanded, when it names a folder; the tools start there.
    std::string workFolder(const TSlots& scheme);
    // A file field of the scheme, expanded, as the tools in the work folder read it.
    std::string expanded(const std::string& field);

    BuildServices s_;
    MacroTable macros_;
    bool stopping_ = false;
    std::string work_;
};

} // namespace vt
