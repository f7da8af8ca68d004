// The build, Run and Debug with the real nasm and ld in a temporary program folder.

#include "toolchain/BuildSequence.h"
#include "toolchain/BuildRecord.h"

#include "FakeMessageList.h"
#include "toolchain/MessagesLog.h"
#include "document/SourceFile.h"
#include "localisation/MessageTexts.h"
#include "platform/PosixProcesses.h"
#include "platform/ScopedEnv.h"
#include "support/NasmScheme.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <regex>
#include <thread>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

using test::FakeMessageList;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// Writes six bytes, the five letters and the newline 10, to standard output and ends with rdi
// zeroed, so with status 0. The tests compare the built program's output with "hello\n", and the
// terminal test looks for that exit status.
const char* const kHello =
    "section .data\n"
    "msg: db \"hello\", 10\n"
    "section .text\n"
    "global _start\n"
    "_start:\n"
    "  mov rax, 1\n  mov rdi, 1\n  lea rsi, [rel msg]\n  mov rdx, 6\n  syscall\n"
    "  mov rax, 60\n  xor rdi, rdi\n  syscall\n";

// Takes the editor's place: it hands the builder a file name and a text that need not match what
// is on disk. That difference lets a test tell whether the tools saw the editor's text and whether
// the disk file came back afterwards.
class FakeHost : public BuildHost {
public:
    std::string file;
    std::string text = kHello;
    bool failWrite = false;
    // Counts the calls of setBusy, not the changes of state, so a build that switched busy off
    // twice would show up as three.
    int busyChanges = 0;
    bool busy = false;

    std::string sourceFileName() const override { return file; }
    void writeSource(const std::string& path) override
    {
        // Throws before the path is touched, so a failing write leaves neither a new file nor half
        // of one under the source's name.
        if (failWrite)
            throw FileError("Cannot write file " + path);
        WriteSourceFile(path, text);
    }
    void setBusy(bool on) override
    {
        busy = on;
        ++busyChanges;
    }
};

// Does something from inside the first wait, as Shift+F10 or a close request does while a
// tool runs.
class HookedWait : public ChildWait {
public:
    // Runs inside the builder's own wait and on the same thread, so whatever it calls, such as
    // Stop or reset, reaches the builder in the middle of a tool's run.
    std::function<void()> atFirstWait;
    // Counts over the whole life of the object and is not set back between builds: a hook that is
    // to fire must be set before the first build of a test.
    int waits = 0;
    void waitReadable(int fd, int timeoutMs) override
    {
        // The count goes up before the hook is called, so a wait started from within the hook is
        // number 2 and cannot call the hook again.
        if (++waits == 1 && atFirstWait)
            atFirstWait();
        // The real wait still follows the hook; without it the caller would spin instead of
        // sleeping until the tool has output or the time is up.
        blocking.waitReadable(fd, timeoutMs);
    }
    BlockingWait blocking;
};

// Holds a builder with real processes but a fake host, list and prompter. Members are made in the
// order they are declared, so wait must stay above processes, and all that goes into BuildServices
// above builder.
struct BuildTest : ::testing::Test {
    TempFolder dir;
    std::string app = dir.path().string() + "/app/";
    std::string src = dir.path().string() + "/src/";
    FakeHost host;
    FakeMessageList list;
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    // With the filter on, a tool's line has to contain one of these words to be listed. Tests that
    // look for other output, such as "Permission denied", switch it off.
    LogFilter filter{true, {"error", "warning", "fatal", "undefined reference"}};
    BuildOptions options;
    HookedWait wait;
    PosixProcesses processes{wait};
    Builder builder{BuildServices{host, list, processes, prompter, texts, filter, options, app}};
    TSlots scheme;
    // Read when the fixture is made, before a test body can change the folder. The current folder
    // belongs to the whole process, so without the return in TearDown a change would carry over
    // into the next test.
    std::filesystem::path oldFolder = std::filesystem::current_path();

    void SetUp() override
    {
        std::filesystem::create_directories(app);
        std::filesystem::create_directories(src);
        // Only the name is set; no such file exists yet. A test that needs an old file on disk
        // writes it itself, and the others expect the name to be free again after the build.
        host.file = src + "prog.asm";
        scheme = test::NasmScheme();
        scheme.S_Debug = "/usr/bin/gdb";
        scheme.P_Debug = "-q";
    }
    void TearDown() override { std::filesystem::current_path(oldFolder); }

    // The output of a program, run directly.
    static std::string output(const std::string& program)
    {
        TempFolder out;
        // A wait of its own, so running the finished program neither counts in the fixture's waits
        // nor sets off its hook.
        BlockingWait w;
        PosixProcesses p(w);
        // The paths go in as the variables P and O and are quoted in the command, so names with
        // quotes, semicolons or dollar signs stay plain file names here too.
        p.runHiddenAndWait({"\"$P\" >\"$O\"", {{"P", program}, {"O", out / "o"}}});
        return readBytes(out / "o");
    }

    // True when line is before followed by exactly two spaces and a number in brackets, as in
    // "[Veltrano] Linking ... SUCCESSFULLY  [12]". The number differs from run to run, so a plain
    // comparison of the whole line would not do.
    static bool elapsedAtEnd(const std::string& line, const std::string& before)
    {
        // substr throws when its start lies beyond the end. For a line of 5 characters and a
        // before of 30 the start becomes 5, rest is empty, and the comparison below answers false.
        const std::string rest = line.substr(std::min(line.size(), before.size()));
        return line.compare(0, before.size(), before) == 0 && std::regex_match(rest, std::regex(R"(  \[\d+\])"));
    }
};

TEST_F(BuildTest, ASuccessfulBuildLeavesTheProgramAndTheFileAsItWas)
{
    // This text is not assembly that could give the expected program, so "hello" further down
    // proves that the editor's text was built, while the file must end with this text again.
    writeBytes(host.file, "old text on disk\n");
    ::chmod(host.file.c_str(), 0640);
    writeBytes(host.file + "~", "an old backup");
    EXPECT_EQ(builder.Build(&scheme), Builder::Outcome::Built);
    ASSERT_EQ(list.lines.size(), 2u) << list.lines[0];
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    // The elapsed time stands on the last line of the list alone, which is why the first banner is
    // compared whole and this one through elapsedAtEnd.
    EXPECT_TRUE(elapsedAtEnd(list.lines[1], "[Veltrano] Linking ... SUCCESSFULLY")) << list.lines[1];
    EXPECT_EQ(output(src + "prog"), "hello\n");
    EXPECT_EQ(readBytes(host.file), "old text on disk\n");
    struct stat st {};
    ::stat(host.file.c_str(), &st);
    // The mask drops the file type bits. A file newly written under the name would have default
    // permissions; 0640 shows that the old one's were kept.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(host.file + "~"));  // the old backup went
    EXPECT_FALSE(std::filesystem::exists(app + "asm.log"));
    // The tools ran in the work folder; the program's own folder never changes.
    EXPECT_EQ(std::filesystem::current_path(), oldFolder);
    EXPECT_FALSE(host.busy);
    // One call to switch busy on and one to switch it off.
    EXPECT_EQ(host.busyChanges, 2);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(BuildTest, AnAssemblerErrorShowsBannerAndJumpableLine)
{
    // movx is no instruction and stands on the fourth line of this text, which is the 4 expected
    // both in the listed line and in the message's line field.
    host.text = "section .text\nglobal _start\n_start:\n  movx eax, 1\n";
    builder.Build(&scheme);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... FAILED");
    EXPECT_TRUE(elapsedAtEnd(list.lines[1], "[Asm] prog.asm(4) : error: parser: instruction expected"))
        << list.lines[1];
    EXPECT_EQ(list.messages[1].line, 4);
    // The error belongs to the document being edited, so the list can jump to it, although the
    // file that nasm read is gone by then.
    EXPECT_TRUE(list.messages[1].ofDocument);
    EXPECT_FALSE(std::filesystem::exists(src + "prog.asm"));  // it was not there before
}

TEST_F(BuildTest, AnOldOutputNeverCountsAsSuccess)
{
    // Leftovers of an earlier build. If they were still there after the failed assembly, the check
    // for an output would find them, and Run could start a program that does not match the text.
    writeBytes(src + "prog.o", "stale");
    writeBytes(src + "prog", "stale");
    host.text = "  movx eax, 1\n";
    builder.Run(&scheme);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... FAILED");
    EXPECT_FALSE(std::filesystem::exists(src + "prog.o"));
    EXPECT_FALSE(std::filesystem::exists(src + "prog"));
    // The FAILED banner has said why: the list, not a box, adds that there is no program.
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(list.lines.back(), "Executable file not found!");
}

TEST_F(BuildTest, MissingToolsAreNamed)
{
    scheme.S_Asm = "/nowhere/nasm";
    builder.Build(&scheme);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... FAILED");
    EXPECT_TRUE(elapsedAtEnd(list.lines[1], "/nowhere/nasm  not found")) << list.lines[1];

    scheme.S_Asm = "/usr/bin/nasm";
    // <AP> is replaced by the program folder, where no ld exists. The assembler is right again by
    // now, so the failure moves on to the linker.
    scheme.S_Link = "<AP>ld";
    builder.Build(&scheme);
    // Three lines and not five: the second build starts with an empty list instead of adding to
    // the two lines of the first.
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.lines[1], "[Veltrano] Linking ... FAILED");
    EXPECT_TRUE(elapsedAtEnd(list.lines[2], app + "ld  not found")) << list.lines[2];
}

TEST_F(BuildTest, TheUntitledDocumentBuildsAsAppAndGoesAgain)
{
    // The source lies in the program folder itself. As no file of that name was there before, the
    // build has to remove the one it wrote and leave just the program.
    host.file = app + "App.asm";
    ASSERT_EQ(builder.Build(&scheme), Builder::Outcome::Built);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    EXPECT_EQ(output(app + "App"), "hello\n");
    EXPECT_FALSE(std::filesystem::exists(app + "App.asm"));
}

TEST_F(BuildTest, ALinkerErrorPassesTheFilter)
{
    // extern lets nasm accept the unknown name, so the object file is made and the error first
    // appears in ld.
    host.text = "section .text\nextern foo\nglobal _start\n_start:\n  call foo\n";
    builder.Build(&scheme);
    // At least three, because ld may spread its report over several lines; the last one must be
    // the line with the missing name.
    ASSERT_GE(list.lines.size(), 3u);
    EXPECT_EQ(list.lines[1], "[Veltrano] Linking ... FAILED");
    EXPECT_NE(list.lines.back().find("[Link] "), std::string::npos);
    EXPECT_NE(list.lines.back().find("undefined reference to `foo'"), std::string::npos);
}

TEST_F(BuildTest, SourceNamesThatMeanSomethingToTheShellBuild)
{
    // A space, a lone quote, a variable, a command separator and letters outside ASCII. The tools
    // work in src, so a name run as a command would leave the file pwned there.
    for (const std::string name : {"my prog", "it's", "a$HOME", "x;touch pwned", "Привет"}) {
        host.file = src + name + ".asm";
        list.clear();
        builder.Build(&scheme);
        ASSERT_EQ(list.lines.size(), 2u) << name << ": " << list.lines[0];
        EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY") << name;
        EXPECT_EQ(output(src + name), "hello\n") << name;
        EXPECT_FALSE(std::filesystem::exists(src + "pwned"));
        EXPECT_FALSE(std::filesystem::exists(host.file)) << name;
    }
}

TEST_F(BuildTest, ParametersWithShellSyntaxGoThroughTheShell)
{
    host.file = src + "it's here.asm";
    // The name holds both a quote and a space and is put once between double and once between
    // single quotes; pasted in as it is, its quote would close the single ones. $NOTHING needs a
    // real shell, which drops the unset variable.
    scheme.P_Asm = "-f elf64 \"<SN>.asm\" -o '<SN>'.o $NOTHING";
    builder.Build(&scheme);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    EXPECT_EQ(output(src + "it's here"), "hello\n");
}

TEST_F(BuildTest, ProgramsThatCannotStartThemselvesAreLeftToTheShell)
{
    // "Permission denied" contains none of the filter's words, so the line checked at the end
    // would be held back with the filter on.
    filter.enabled = false;
    // A script without "#!": the shell runs it; a file without the execute bit: the shell says why.
    writeBytes(dir / "plain-script", "echo \"assembled $*\" > \"$2\"\n");
    ::chmod((dir / "plain-script").c_str(), 0755);
    scheme.S_Asm = dir / "plain-script";
    // The script writes to its second argument, so <SP><SN>.o makes it produce the very object
    // file the build looks for. The line it writes there shows what both arguments were replaced
    // by.
    scheme.P_Asm = "<SN>.asm <SP><SN>.o";
    builder.Build(&scheme);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    EXPECT_EQ(readBytes(src + "prog.o"), "assembled prog.asm " + src + "prog.o\n");

    ::chmod((dir / "plain-script").c_str(), 0644);
    builder.Build(&scheme);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... FAILED");
    EXPECT_NE(list.lines[1].find("Permission denied"), std::string::npos) << list.lines[1];
}

// Every template with every name: the tool gets the name as the template means it, and
// nothing in a name is ever run, whatever context the template opens around it.
TEST_F(BuildTest, NoSourceNameIsEverRunAsShellText)
{
    const std::string tool = dir / "args-tool";
    // Writes each argument in brackets on a line of its own to a file beside the tool, so an
    // argument split at a space or a newline can be told from a whole one.
    writeBytes(tool, "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$0.args\"\n");
    ::chmod(tool.c_str(), 0755);
    scheme.S_Asm = tool;
    // The tool makes no output of this name, so the step counts as failed; the test looks only at
    // the arguments and at whether pwned appeared.
    scheme.F_FinAsm = "never-made";
    // The arguments the tool gets, % standing for the name; none where the template is a
    // shell error for some names (arithmetic, a here-string /bin/sh does not know).
    const struct {
        const char* parameters;
        // For "'<SN>'.o \"x <SN>\"" and the name my prog, "[%.o]\n[x %]" becomes "[my prog.o]\n[x
        // my prog]". With nullptr just the absence of pwned is checked.
        const char* arguments;
    } templates[] = {
        {"<SN>.asm", "[%.asm]"},
        {"\"$(basename <SN>).o\"", "[%.o]"},
        {"\"`basename <SN>`.o\"", "[%.o]"},
        {"$(printf %s <SN> | od -An -c | tr -d ' \\n' | wc -c)", nullptr},
        {"${NOTHING:-<SN>}.o \"${NOTHING:-<SN>}\".o", "[%.o]\n[%.o]"},
        {"'<SN>'.o \"x <SN>\"", "[%.o]\n[x %]"},
        {"<SN>.asm # <SN> `<SN>` $(<SN>) '", "[%.asm]"},
        {"$((<SN>))", nullptr},
        {"$(( 1 + $(printf 0 <SN>) ))", "[1]"},
        {"<<< <SN>", nullptr},
    };
    // Each name tries to break out of some context: a newline ends a comment, "))+" closes an
    // arithmetic expansion, and a quote ends a quoted string. Pasted as text into a matching
    // template, it would run touch.
    const std::string names[] = {"my prog",       "x;touch pwned",      "$(touch pwned)",   "`touch pwned`",
                                 "a'b\"c\\d",       "x\ntouch pwned",      "${IFS}touch pwned", "))+$(touch pwned)+((",
                                 "#;touch pwned", "'\"'$(touch pwned)"};
    for (const auto& t : templates) {
        scheme.P_Asm = t.parameters;
        for (const std::string& name : names) {
            host.file = src + name + ".asm";
            // Removes the record of the round before; otherwise a tool that was not started at all
            // could pass on the old arguments.
            std::filesystem::remove(tool + ".args");
            builder.Build(&scheme);
            EXPECT_FALSE(std::filesystem::exists(src + "pwned")) << t.parameters << " with " << name;
            // Cleared so that one name that did get run is reported once and does not fail the
            // rounds after it.
            std::filesystem::remove(src + "pwned");
            if (!t.arguments)
                continue;
            std::string expected;
            // Walks over the template's characters and not over the result, so a name is put in as
            // it stands, whatever it contains.
            for (const char* c = t.arguments; *c; ++c)
                expected += *c == '%' ? name : std::string(1, *c);
            expected += "\n";
            EXPECT_EQ(readBytes(tool + ".args"), expected) << t.parameters << " with " << name;
        }
    }
}

TEST_F(BuildTest, ACommentInTheParametersLeavesTheLogToTheList)
{
    // In the shell a "#" makes the rest of its line a comment. A redirection to the log placed
    // after these parameters on the same line would be lost, and so would one caught in the
    // unclosed quote; then the error would never reach the list.
    scheme.P_Asm = "-f elf64 -Xvc <SN>.asm -o <SN>.o # the note's own quote";
    host.text = "section .text\nglobal _start\n_start:\n  movx eax, 1\n";
    builder.Build(&scheme);
    ASSERT_EQ(list.lines.size(), 2u) << list.lines[0];
    EXPECT_TRUE(elapsedAtEnd(list.lines[1], "[Asm] prog.asm(4) : error: parser: instruction expected"))
        << list.lines[1];
}

TEST_F(BuildTest, AWriteErrorRunsNoToolAndKeepsTheFile)
{
    writeBytes(host.file, "on disk");
    // The failure comes after the build has begun, so the old file must be back under its name, no
    // tool may have run and busy must be off again.
    host.failWrite = true;
    EXPECT_EQ(builder.Build(&scheme), Builder::Outcome::WriteFailed);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Disk write error.");
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(readBytes(host.file), "on disk");
    EXPECT_FALSE(std::filesystem::exists(src + "prog.o"));
    EXPECT_FALSE(host.busy);
}

TEST_F(BuildTest, AFileThatCannotBeMovedAsideIsNeitherOverwrittenNorDeleted)
{
    writeBytes(host.file, "the only copy");
    // A file cannot be renamed onto a folder, and the entry inside keeps the folder from being
    // removed as an empty one. The move aside therefore fails, and the build has to stop before it
    // writes over the only copy.
    std::filesystem::create_directories(host.file + "~/inside");  // the backup name is taken by a folder
    EXPECT_EQ(builder.Build(&scheme), Builder::Outcome::WriteFailed);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Disk write error.");
    EXPECT_EQ(readBytes(host.file), "the only copy");
    EXPECT_TRUE(std::filesystem::is_directory(host.file + "~/inside"));
}

TEST_F(BuildTest, APutBackThatCannotBeDoneIsReportedAndTheOldFileKept)
{
    writeBytes(host.file, "old text on disk\n");
    // A tool that leaves a folder where the document's file was.
    const std::string tool = dir / "folder-maker";
    // Replaces the source by a folder that is not empty. Renaming the backup onto it then fails
    // with the system's "Is a directory", the reason quoted in the expected message.
    writeBytes(tool, "#!/bin/sh\nrm -f \"$1\" && mkdir -p \"$1/inside\"\n");
    ::chmod(tool.c_str(), 0755);
    scheme.S_Asm = tool;
    scheme.P_Asm = "<SP><SN>.asm";
    builder.Build(&scheme);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "The file " + host.file
                                          + " could not take its name back after the build: Is a directory.\n"
                                            "Its content from before the build is in "
                                          + host.file + "~.");
    // After a failed put-back the backup is the one remaining copy of the old text, so it must
    // stay under the name given in the message.
    EXPECT_EQ(readBytes(host.file + "~"), "old text on disk\n");
}

// A folder in which names can no longer change, while its files can still be written:
// immutable for root, read-only for anyone else.
struct FrozenFolder {
    std::string path;
    // Says whether the freeze took effect. A file system may lack the flag, so a test has to ask
    // before it relies on the folder.
    bool frozen = false;
    void freeze(const std::string& folder)
    {
        // Stored before anything is changed, so the destructor undoes a freeze that worked only in
        // part as well.
        path = folder;
        // Permission bits do not hold root back, so root needs the immutable flag. For others,
        // mode 0555 already forbids making, renaming and deleting entries while existing files
        // stay writable.
        if (::geteuid() != 0) {
            frozen = ::chmod(folder.c_str(), 0555) == 0;
            return;
        }
        setImmutable(true);
        // setImmutable reports no errors, so the effect is tried out: the probe must not exist
        // beforehand, since opening an existing file would succeed even in an immutable folder,
        // and creating it must fail.
        frozen = ::access((folder + "probe").c_str(), F_OK) != 0 && ::creat((folder + "probe").c_str(), 0644) < 0;
    }
    void setImmutable(bool on)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // Reads the flags first and changes one bit, so the folder's other flags survive. Where
        // the flags cannot be read nothing is set.
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Makes the folder changeable again before the fixture's members go, as its entries could not
    // be deleted otherwise. An object whose freeze was never called does nothing.
    ~FrozenFolder()
    {
        if (path.empty())
            return;
        if (::geteuid() == 0)
            setImmutable(false);
        else
            ::chmod(path.c_str(), 0755);
    }
};

TEST_F(BuildTest, AFolderFrozenDuringTheBuildStillGetsTheOldTextBack)
{
    writeBytes(host.file, "old text on disk\n");
    ::chmod(host.file.c_str(), 0640);
    FrozenFolder folder;
    // By the first wait the old file has been moved aside and the editor's text written in its
    // place. From then on the backup cannot be renamed back; its content has to be written into
    // the file that now holds the name.
    wait.atFirstWait = [&] { folder.freeze(src); };
    builder.Build(&scheme);
    // Asked after the build because the freeze happens within it. In a folder that did not freeze,
    // this would be an ordinary build and prove nothing about the case.
    if (!folder.frozen)
        GTEST_SKIP() << "this file system cannot freeze a folder";
    EXPECT_EQ(readBytes(host.file), "old text on disk\n");
    struct stat st {};
    ::stat(host.file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(BuildTest, LogsStayWhenAskedAndTheFilterCanBeOff)
{
    options.deleteLogs = false;
    filter.enabled = false;
    // 0x1234 does not fit into one byte, so nasm warns about the second line but still makes its
    // output: success and a warning in one step.
    host.text = "  mov eax, 1\n  db 0x1234\n";
    builder.Build(&scheme);
    EXPECT_TRUE(std::filesystem::exists(app + "asm.log"));
    EXPECT_TRUE(std::filesystem::exists(app + "link.log"));
    ASSERT_GE(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    // With the filter off the tool's line is listed as it came, without the "[Asm] " in front that
    // filtered lines carry.
    EXPECT_EQ(list.lines[1], "prog.asm(2) : warning: byte data exceeds bounds [-w+number-overflow]");
}

TEST_F(BuildTest, AMissingWorkFolderBuildsWhereTheProgramIs)
{
    scheme.WDir = "/nowhere/at/all";
    // The tools start in this program's current folder here, where a bare prog.asm would not be
    // found, so the parameters name the files with their folder.
    scheme.P_Asm = "-f elf64 <SP><SN>.asm -o <SP><SN>.o";
    scheme.P_Link = "<SP><SN>.o -o <SP><SN>";
    std::filesystem::current_path(dir.path());
    builder.Build(&scheme);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
}

TEST_F(BuildTest, RelativeOutputsAreTheWorkFoldersFiles)
{
    // Outputs named without a folder are where the tools, started in the work folder, made
    // them, wherever this program runs.
    scheme.F_FinAsm = "<SN>.o";
    scheme.F_FinLink = "<SN>";
    // Deliberately not the work folder: a check that took prog.o relative to this program would
    // look in dir, miss the file in src and report a failure.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(builder.Build(&scheme), Builder::Outcome::Built);
    ASSERT_EQ(list.lines.size(), 2u) << list.lines[0];
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    EXPECT_TRUE(elapsedAtEnd(list.lines[1], "[Veltrano] Linking ... SUCCESSFULLY")) << list.lines[1];
    EXPECT_EQ(output(src + "prog"), "hello\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "prog.o"));
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
}

TEST_F(BuildTest, NoSchemeBuildsNothingAndSaysHowToAddOne)
{
    const std::vector<std::string> told{texts.noSchemeChosen, texts.noSchemeHowTo};
    // A line already in the list shows that the advice replaces the old content and is not added
    // to it.
    list.appendProgramLines({"an earlier build's line"});
    EXPECT_EQ(builder.Build(nullptr), Builder::Outcome::NoScheme);
    EXPECT_EQ(list.lines, told);
    // Without a scheme the build ends before the host is made busy, so there is nothing to switch
    // off again.
    EXPECT_EQ(host.busyChanges, 0);

    list.appendProgramLines({"an earlier build's line"});
    builder.Debug(nullptr);
    EXPECT_EQ(list.lines, told);
    EXPECT_NE(told[1].find("Import preset..."), std::string::npos);
}

TEST_F(BuildTest, ResetEndsAToolThatNeverEnds)
{
    writeBytes(dir / "forever", "#!/bin/sh\nwhile :; do sleep 1; done\n");
    ::chmod((dir / "forever").c_str(), 0755);
    scheme.S_Asm = dir / "forever";
    // The script never ends by itself, so Build returns here only because the reset ends it.
    wait.atFirstWait = [&] { processes.reset(); };
    builder.Build(&scheme);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_TRUE(elapsedAtEnd(list.lines[0], "[Veltrano] Assembling ... FAILED")) << list.lines[0];
    // Shows that the hook had its chance to run, so the failure cannot come from a tool that ended
    // before the first wait.
    EXPECT_GE(wait.waits, 1);
}

// A tool whose output appears before it hangs: only the stop keeps the linker from running.
TEST_F(BuildTest, StopEndsTheToolStartsNothingMoreAndPutsTheFileBack)
{
    writeBytes(host.file, "old text on disk\n");
    writeBytes(dir / "half-done", "#!/bin/sh\n: > \"$1\"\nwhile :; do sleep 1; done\n");
    ::chmod((dir / "half-done").c_str(), 0755);
    scheme.S_Asm = dir / "half-done";
    scheme.P_Asm = "<SP><SN>.o";
    wait.atFirstWait = [&] {
        // Waits up to 500 times 10 ms, about five seconds, for the tool's output. Stopping sooner
        // could look like a failed assembly, and then the missing linker line would not be the
        // work of Stop.
        for (int i = 0; i < 500 && !std::filesystem::exists(src + "prog.o"); ++i)
            ::usleep(10000);
        builder.Stop();
    };
    builder.Run(&scheme);
    ASSERT_EQ(list.lines.size(), 1u) << testing::PrintToString(list.lines);
    // The output is there, so the step counts as done, and the time stands on this line because no
    // linking follows.
    EXPECT_TRUE(elapsedAtEnd(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY")) << list.lines[0];
    EXPECT_EQ(readBytes(host.file), "old text on disk\n");
    EXPECT_TRUE(prompter.asked.empty());  // Run neither started nor missed a program

    // The next build runs as usual.
    wait.atFirstWait = nullptr;
    scheme.S_Asm = test::NasmScheme().S_Asm;
    scheme.P_Asm = test::NasmScheme().P_Asm;
    builder.Build(&scheme);
    // 35 is the length of the banner, so the comparison leaves out the elapsed time behind it.
    EXPECT_EQ(list.lines.at(1).substr(0, 35), "[Veltrano] Linking ... SUCCESSFULLY");
}

// A terminal that records its command line and runs it in place, with output to a file.
struct TerminalTest : BuildTest {
    std::string terminal = dir / "term";
    void SetUp() override
    {
        BuildTest::SetUp();
        // Keeps one argument per line in term.args, then exec turns the script into the command
        // itself with its output going to term.out. The tests can so check both what was asked for
        // and what it did.
        writeBytes(terminal, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexec \"$@\" > \"$0.out\"\n");
        ::chmod(terminal.c_str(), 0755);
        ::setenv("VELTRANO_TERMINAL", terminal.c_str(), 1);
    }
    // The environment is shared by the tests of this process; a variable left set would point
    // later ones to a terminal that is no longer there.
    void TearDown() override
    {
        ::unsetenv("VELTRANO_TERMINAL");
        BuildTest::TearDown();
    }
};

TEST_F(TerminalTest, RunBuildsAndRunsTheProgramInAConsole)
{
    options.hideWindow = 1;
    builder.Run(&scheme);
    EXPECT_EQ(list.lines[0], "[Veltrano] Assembling ... SUCCESSFULLY");
    // The program's own output comes first, then an empty line and the closing text with its
    // status. It is read without polling, so the test counts on Run returning after the terminal
    // has ended.
    EXPECT_EQ(readBytes(terminal + ".out"), "hello\n\nThe program ended with exit status 0.\n");
    // The values go through env(1), the line only names them.
    const std::string args = readBytes(terminal + ".args");
    EXPECT_TRUE(args.starts_with("/usr/bin/env\nVELTRANO_PROGRAM=" + src + "prog\n")) << args;
    EXPECT_NE(args.find("\n/bin/sh\n-c\n\"${VELTRANO_PROGRAM}\"\n"), std::string::npos) << args;
    EXPECT_TRUE(prompter.asked.empty());
}

// A source's name and the language file's texts reach the terminal's shell as values only.
TEST_F(TerminalTest, RunShowsNamesAndTextsAsTheyStand)
{
    options.hideWindow = 1;
    // The %s is the one part to be replaced, by the status 0. The rest is shell syntax that must
    // be shown as written and make no file.
    texts.runExitStatus = "$(touch pwned) `touch pwned` %s ;touch pwned";
    for (const std::string name : {"x;touch pwned", "$(touch pwned)", "a'b\"c\\d"}) {
        host.file = src + name + ".asm";
        builder.Run(&scheme);
        EXPECT_EQ(readBytes(terminal + ".out"), "hello\n\n$(touch pwned) `touch pwned` 0 ;touch pwned\n") << name;
        EXPECT_FALSE(std::filesystem::exists(src + "pwned")) << name;
    }
}

TEST_F(TerminalTest, RunKeepsAShellOpenWithoutTheHideFlag)
{
    options.hideWindow = 0;
    // This terminal only records and does not run the command, which would otherwise end in an
    // interactive shell.
    writeBytes(terminal, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    builder.Run(&scheme);
    const std::string args = readBytes(terminal + ".args");
    EXPECT_TRUE(args.starts_with("/usr/bin/env\nVELTRANO_PROGRAM=" + src + "prog\n")) << args;
    // The user's own shell takes over when the program is done, or /bin/sh if SHELL is unset or
    // empty.
    EXPECT_TRUE(args.ends_with("\nexec \"${SHELL:-/bin/sh}\" -i\n")) << args;
    // No key is waited for: the shell keeps the window open.
    EXPECT_EQ(args.find("dd bs=1"), std::string::npos) << args;
}

TEST_F(TerminalTest, DebugHandsTheBuiltProgramToTheDebugger)
{
    // Nothing has been built yet: Debug does not build by itself but reports the missing program
    // and starts no terminal.
    builder.Debug(&scheme);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Debug file not found!");
    EXPECT_FALSE(std::filesystem::exists(terminal + ".args"));

    builder.Build(&scheme);
    // echo prints its arguments, so term.out shows what a debugger would have been given after the
    // shell replaced the variables.
    scheme.S_Debug = "/bin/echo";
    builder.Debug(&scheme);
    // The terminal starts in the background; wait for its record.
    for (int i = 0; i < 500 && !std::filesystem::exists(terminal + ".out"); ++i)
        ::usleep(10000);
    // The redirection creates term.out before echo writes to it, so its existence is not enough;
    // the second loop waits for content.
    for (int i = 0; i < 500 && readBytes(terminal + ".out").empty(); ++i)
        ::usleep(10000);
    EXPECT_EQ(readBytes(terminal + ".args"), "/usr/bin/env\nVELTRANO_DEBUGGER=/bin/echo\nVELTRANO_PROGRAM=" + src
                                                 + "prog\n/bin/sh\n-c\n\"${VELTRANO_DEBUGGER}\" -q \"${VELTRANO_PROGRAM}\"\n");
    EXPECT_EQ(readBytes(terminal + ".out"), "-q " + src + "prog\n");
    EXPECT_EQ(prompter.asked.size(), 1u);
}

// No terminal program on this machine: Run and Debug say so instead of starting nothing.
TEST_F(BuildTest, RunAndDebugWithoutATerminalSaySo)
{
    test::ScopedEnv noTerminal("VELTRANO_TERMINAL", std::nullopt);
    // A PATH with one folder that holds no terminal. The build still succeeds under it, so what
    // fails is the window alone.
    test::ScopedEnv emptyPath("PATH", dir.path().string());
    builder.Run(&scheme);
    EXPECT_EQ(list.lines.at(1).substr(0, 35), "[Veltrano] Linking ... SUCCESSFULLY");
    builder.Debug(&scheme);
    ASSERT_EQ(prompter.asked.size(), 2u);
    for (const auto& asked : prompter.asked)
        EXPECT_EQ(asked.text, "No terminal window could be started: install xterm or name a terminal in VELTRANO_TERMINAL.");
}

} // namespace
} // namespace vt

namespace vt {
namespace {

TEST_F(BuildTest, AFileAnotherCopyIsBuildingIsLeftAlone)
{
    writeBytes(host.file, "old text on disk\n");
    // Held until the end of the test, so the build meets a record in use and must give up before
    // it moves or writes the file.
    BuildRecord other;  // another copy's build, under way
    std::string notice;
    ASSERT_EQ(other.begin(app, host.file, texts, notice), BuildRecord::Begin::Held);
    EXPECT_EQ(builder.Build(&scheme), Builder::Outcome::WriteFailed);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, host.file + " is being built by another copy of the program. "
                                                  "Build it again when that build has ended.");
    EXPECT_EQ(readBytes(host.file), "old text on disk\n");
    EXPECT_TRUE(list.lines.empty());
}

TEST_F(BuildTest, TwoCopiesBuildingOneFileAtOnceKeepIt)
{
    writeBytes(host.file, "old text on disk\n");
    const std::string refusal =
        host.file + " is being built by another copy of the program. Build it again when that build has ended.";
    // Each copy tells how many of its builds ran and how many met the other copy's build.
    struct Counts {
        int built = 0, refused = 0, other = 0;
    };
    // report carries the results to the parent. start carries no data: its closing is the signal
    // to begin.
    int report[2], start[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            char go;
            // Returns at end of file, once the parent and both children have closed their writing
            // ends of start. That is why each child closes its own first; a single one left open
            // would keep both waiting.
            [[maybe_unused]] const ssize_t waited = ::read(start[0], &go, 1);  // both begin together
            host.text = std::string(kHello) + "; copy " + std::to_string(copy) + "\n";
            // A refused build is tried again a moment later, until each copy has built ten
            // times: the builds of the two copies take turns on the one file.
            Counts counts;
            // Ends the loop if the copies keep blocking each other, so the test fails with its
            // counts instead of hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (counts.built < 10 && std::chrono::steady_clock::now() < deadline) {
                // Keeps the prompts of earlier rounds out, so the size of 1 below speaks of this
                // build alone.
                prompter.asked.clear();
                const Builder::Outcome outcome = builder.Build(&scheme);
                if (outcome == Builder::Outcome::Built && prompter.asked.empty()) {
                    ++counts.built;
                } else if (outcome == Builder::Outcome::WriteFailed && prompter.asked.size() == 1
                           && prompter.asked[0].text == refusal) {
                    ++counts.refused;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                } else {
                    // Any other result, such as a put-back that was reported as failed, lands here
                    // and fails the test through the total.
                    ++counts.other;
                }
            }
            // Three ints fit well within what a pipe takes in one piece, so the two reports cannot
            // mix. The _exit after it skips destructors and leaves the fixture's clean-up to the
            // parent.
            [[maybe_unused]] const ssize_t written = ::write(report[1], &counts, sizeof counts);
            ::_exit(0);
        }
        copies.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    ::close(report[1]);
    Counts total;
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Counts counts;
        // The report read here may be the other child's, which does no harm as both must meet the
        // same conditions. The parent has closed its writing end, so a missing report gives a
        // short read once both children are gone, not an endless wait.
        ASSERT_EQ(::read(report[0], &counts, sizeof counts), static_cast<ssize_t>(sizeof counts));
        EXPECT_EQ(counts.built, 10) << counts.refused << " refused, " << counts.other << " otherwise";
        total.refused += counts.refused;
        total.other += counts.other;
    }
    ::close(report[0]);
    // Without a refusal the builds would never have overlapped, and the checks below would say
    // nothing about two copies at once.
    EXPECT_GT(total.refused, 0);  // the builds did meet
    EXPECT_EQ(total.other, 0);
    // Both children wrote texts with their own "; copy" line, so a text left behind by either
    // would differ from this one.
    EXPECT_EQ(readBytes(host.file), "old text on disk\n");
    EXPECT_FALSE(std::filesystem::exists(host.file + "~"));
    EXPECT_TRUE(std::filesystem::is_empty(app + "Builds"));
    // The two texts differ in a comment only, so the program prints the same whichever copy linked
    // last.
    EXPECT_EQ(output(src + "prog"), "hello\n");
}

} // namespace
} // namespace vt
