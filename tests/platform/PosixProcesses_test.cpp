#include "platform/PosixProcesses.h"

#include "platform/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vt {
namespace {

using test::ScopedEnv;
using test::TempFolder;
using Words = std::vector<std::string>;

// A folder of stand-in programs as the only PATH, and VELTRANO_TERMINAL as a row sets it.
struct TerminalChoice : ::testing::Test {
    TempFolder dir;
    ScopedEnv path{"PATH", dir.path().string()};
    std::optional<ScopedEnv> own;

    void program(const std::string& name, mode_t mode = 0755)
    {
        test::writeBytes(dir / name, "#!/bin/sh\n");
        ::chmod((dir / name).c_str(), mode);
    }
};

TEST_F(TerminalChoice, TheOwnCommandThenXTerminalEmulatorThenXterm)
{
    const struct {
        const char* name;
        std::optional<std::string> own;  // VELTRANO_TERMINAL
        Words programs;                  // in PATH
        Words expected;                  // the program's path is written with its folder
    } rows[] = {
        {"own first", "myterm --flag -e", {"myterm", "x-terminal-emulator", "xterm"}, {"/myterm", "--flag", "-e"}},
        {"own not found", "missing -e", {"x-terminal-emulator", "xterm"}, {"/x-terminal-emulator", "-e"}},
        {"own empty", "", {"x-terminal-emulator", "xterm"}, {"/x-terminal-emulator", "-e"}},
        {"own blank", " \t ", {"xterm"}, {"/xterm", "-e"}},
        {"unset", std::nullopt, {"x-terminal-emulator", "xterm"}, {"/x-terminal-emulator", "-e"}},
        {"only xterm", std::nullopt, {"xterm"}, {"/xterm", "-e"}},
        {"none", "missing", {}, {}},
    };
    for (const auto& row : rows) {
        for (const char* name : {"myterm", "x-terminal-emulator", "xterm"})
            std::filesystem::remove(dir / name);
        for (const std::string& p : row.programs)
            program(p);
        own.reset();
        own.emplace("VELTRANO_TERMINAL", row.own);
        Words expected = row.expected;
        if (!expected.empty())
            expected.front() = dir.path().string() + expected.front();
        EXPECT_EQ(PosixProcesses::TerminalCommand(), expected) << row.name;
    }
    // A file that cannot be run is passed over.
    std::filesystem::remove(dir / "myterm");
    program("x-terminal-emulator", 0644);
    program("xterm");
    own.reset();
    own.emplace("VELTRANO_TERMINAL", std::nullopt);
    EXPECT_EQ(PosixProcesses::TerminalCommand(), (Words{dir / "xterm", "-e"}));
}

TEST_F(TerminalChoice, TheOwnCommandIsSplitAsTheShellSplitsWords)
{
    program("my term");
    program("xterm");
    const std::string folder = dir.path().string();
    const struct {
        std::string own;
        Words expected;
    } rows[] = {
        {"'" + folder + "/my term'  -T \"a b\"\t--x=\\\"q\\\" -e", {folder + "/my term", "-T", "a b", "--x=\"q\"", "-e"}},
        {folder + "/my\\ term -e", {folder + "/my term", "-e"}},
        {"\"$VT_FOLDER/my term\" --", {folder + "/my term", "--"}},
        // Not a list of words, or one that would run something: the next terminal.
        {"'" + folder + "/my term -e", {folder + "/xterm", "-e"}},
        {"'" + folder + "/my term' -T $(touch " + folder + "/pwned) -e", {folder + "/xterm", "-e"}},
        {"'" + folder + "/my term' -T `touch " + folder + "/pwned` -e", {folder + "/xterm", "-e"}},
    };
    ScopedEnv variable("VT_FOLDER", folder);
    for (const auto& row : rows) {
        own.reset();
        own.emplace("VELTRANO_TERMINAL", row.own);
        EXPECT_EQ(PosixProcesses::TerminalCommand(), row.expected) << row.own;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// Runs something from inside the first wait, as Shift+F10 does.
struct HookedWait : ChildWait {
    std::function<void()> atFirstWait;
    int waits = 0;
    BlockingWait blocking;
    void waitReadable(int fd, int timeoutMs) override
    {
        if (++waits == 1 && atFirstWait)
            atFirstWait();
        blocking.waitReadable(fd, timeoutMs);
    }
};

// Whether the process is gone: no such process, or one that has ended and waits to be reaped.
bool ended(pid_t pid)
{
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidText, name, state;
        if (!(stat >> pidText >> name >> state) || state == "Z" || state == "X")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(PosixProcesses, ResetEndsTheChildWithEverythingItStarted)
{
    TempFolder dir;
    const std::string pids = dir / "pids";
    HookedWait wait;
    PosixProcesses processes(wait);
    // The shell starts a grandchild in the background and a great-grandchild through another
    // shell, then waits for them: without Reset the test runs into its time-out.
    auto lines = [&] {
        const std::string text = test::readBytes(pids);
        return std::count(text.begin(), text.end(), '\n');
    };
    wait.atFirstWait = [&] {
        for (int i = 0; i < 500 && lines() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        processes.reset();
    };
    ASSERT_TRUE(processes.runHiddenAndWait(
        {"sleep 1000 & echo $! >>\"$P\"; sh -c 'sleep 1000 & echo $! >>\"$P\"; wait' & wait", {{"P", pids}}}));
    std::istringstream in(test::readBytes(pids));
    Words seen;
    for (pid_t pid; in >> pid;) {
        seen.push_back(std::to_string(pid));
        EXPECT_TRUE(ended(pid)) << pid;
        if (!ended(pid))
            ::kill(pid, SIGKILL);  // a failure leaves nothing running
    }
    EXPECT_EQ(seen.size(), 2u);
    // Nothing is waited for any more: Reset does nothing.
    processes.reset();
}

TEST(PosixProcesses, ValuesReachTheShellAsItsEnvironment)
{
    TempFolder dir;
    BlockingWait wait;
    PosixProcesses processes(wait);
    ScopedEnv old("VELTRANO_SN", "from the program's own environment");
    ASSERT_TRUE(processes.runHiddenAndWait(
        {"printf '[%s]' \"$VELTRANO_SN\" \"$HOME\" >\"$OUT\"", {{"VELTRANO_SN", "a;b $(c)"}, {"OUT", dir / "out"}}}));
    EXPECT_EQ(test::readBytes(dir / "out"), "[a;b $(c)][" + std::string(std::getenv("HOME")) + "]");
    EXPECT_STREQ(std::getenv("VELTRANO_SN"), "from the program's own environment");
    EXPECT_EQ(std::getenv("OUT"), nullptr);
}

// The child starts in the folder it is given, by the line or directly with a relative program
// name; this program's own current folder stays where it was.
TEST(PosixProcesses, TheChildStartsInItsFolderAndThisProgramStaysInItsOwn)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "work");
    test::writeBytes(dir / "work/tool", "#!/bin/sh\npwd\n");
    ::chmod((dir / "work/tool").c_str(), 0755);
    BlockingWait wait;
    PosixProcesses processes(wait);
    const auto before = std::filesystem::current_path();
    ShellLine line{"pwd >\"$OUT\"", {{"OUT", dir / "by-line"}}};
    line.folder = dir / "work";
    ASSERT_TRUE(processes.runHiddenAndWait(line));
    ASSERT_TRUE(processes.runDirectAndWait({"./tool"}, dir / "direct", dir / "work"));
    const std::string work = std::filesystem::canonical(dir / "work").string() + "\n";
    EXPECT_EQ(test::readBytes(dir / "by-line"), work);
    EXPECT_EQ(test::readBytes(dir / "direct"), work);
    EXPECT_EQ(std::filesystem::current_path(), before);
    // A folder that is not there starts nothing.
    EXPECT_FALSE(processes.runDirectAndWait({"./tool"}, dir / "none", dir / "missing"));
}

} // namespace
} // namespace vt
