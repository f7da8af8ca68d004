/*
 * Runs real shells and small programs through PosixLimitedChild and checks what reaches them
 * (limits, folder, values, default signals) and what is left of them afterwards. Where a child may
 * simply finish, runToEnd drains its output, collects its end and hands back both. The tests of
 * killing and of leftover processes drive the descriptor themselves, because they must act or ask
 * before the output ends. Process state and limits are read from /proc, so these checks rest on
 * Linux.
 */
#include "platform/PosixLimitedChild.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <thread>

namespace vt {
namespace {

using test::TempFolder;

struct Ran {
    std::string output;
    // Stays empty when the time runs out first, so callers assert it before they look inside.
    std::optional<ChildEnd> end;
};

// Reads the child's output to its end and waits for it, as an owner watching the descriptor
// does; gives up after 10 s.
Ran runToEnd(LimitedChild& child)
{
    Ran ran;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        // The end is asked for only once outputFd() has turned to -1, so the output is complete
        // when the function returns. The short poll lets the loop check its deadline even when a
        // child stays silent.
        if (child.outputFd() >= 0) {
            pollfd p{child.outputFd(), POLLIN, 0};
            ::poll(&p, 1, 100);
            child.readAvailable(ran.output, 1 << 20);
        } else if ((ran.end = child.ended())) {
            return ran;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return ran;
}

// The braces after the command stand for the folder, the environment and the limits, all left at
// their defaults.
LimitedRun shell(const std::string& line) { return {{"/bin/sh", "-c", line}, {}, {}, {}}; }

// Whether the process is gone or only waits to be reaped by whoever took it over.
bool gone(pid_t pid)
{
    // The kernel may need a moment after a kill, so the state is looked at for about one second
    // before giving up.
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        if (!std::getline(stat, text))
            return true;
        // The program name stands in parentheses and may itself hold spaces or a ')', so the state
        // letter is found from the last one: in "12 (sh) Z 1" close is 6 and text[8] is 'Z'.
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(PosixLimitedChild, LimitsAreSetInTheChildBeforeItsProgramStarts)
{
    PosixLimitedChild child;
    std::string error;
    // 512 << 20 is 536870912 bytes of address space and 64 << 20 is 67108864 bytes of file size;
    // the 3 is seconds of processor time.
    LimitedRun run{{"/bin/cat", "/proc/self/limits"}, {}, {}, {std::uint64_t(512) << 20, std::uint64_t(64) << 20, 3}};
    ASSERT_TRUE(child.start(run, error)) << error;
    const Ran ran = runToEnd(child);
    ASSERT_TRUE(ran.end);
    EXPECT_FALSE(ran.end->signalled);
    EXPECT_EQ(ran.end->code, 0);
    // The soft and the hard limit of each, in the kernel's own table.
    const struct {
        const char* name;
        // The hard processor limit is one second above the soft one, so SIGXCPU comes before the
        // kernel's SIGKILL. Core files are held to 0 although the run does not ask for it.
        const char* values;
    } rows[] = {
        {"Max address space", "536870912            536870912            bytes"},
        {"Max file size", "67108864             67108864             bytes"},
        {"Max cpu time", "3                    4                    seconds"},
        {"Max core file size", "0                    0                    bytes"},
    };
    for (const auto& row : rows) {
        const std::size_t at = ran.output.find(row.name);
        ASSERT_NE(at, std::string::npos) << row.name << " in\n" << ran.output;
        // Only the row's own line is searched, so that equal numbers in another row cannot satisfy
        // the check.
        const std::string line = ran.output.substr(at, ran.output.find('\n', at) - at);
        EXPECT_NE(line.find(row.values), std::string::npos) << line;
    }
}

TEST(PosixLimitedChild, OneOutputForBothStreamsInItsFolderWithTheValuesAndNoInput)
{
    TempFolder dir;
    PosixLimitedChild child;
    std::string error;
    // The read must meet the end of input at once and leave x empty, which prints "[]"; an input
    // left open could hold the shell there.
    LimitedRun run = shell("echo out; echo err >&2; pwd; printf '%s\\n' \"$VALUE\"; read x; echo \"[$x]\"; exit 3");
    run.folder = dir.path().string();
    // Quotes and $( ) in a value must arrive as plain text, neither split nor run.
    run.environment = {{"VALUE", "it's \"$(rm -rf x)\""}};
    ASSERT_TRUE(child.start(run, error)) << error;
    const Ran ran = runToEnd(child);
    ASSERT_TRUE(ran.end);
    EXPECT_EQ(ran.output, "out\nerr\n" + std::filesystem::canonical(dir.path()).string() + "\nit's \"$(rm -rf x)\"\n[]\n");
    EXPECT_FALSE(ran.end->signalled);
    EXPECT_EQ(ran.end->code, 3);
}

TEST(PosixLimitedChild, SignalsThisProgramIgnoresOrBlocksAreTheDefaultsInTheChild)
{
    // Ignored and blocked here; the child must still die of them.
    struct sigaction ignore {}, old {};
    // Ignored signals and the blocked mask pass through fork and exec. Unless start resets them in
    // the child, the shell survives its own kill, sleeps and ends with code 0 instead of by the
    // signal.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &old);
    sigset_t blocked, before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before);
    for (const auto& [line, signal] : {std::pair{"kill -INT $$; sleep 5", SIGINT}, {"kill -TERM $$; sleep 5", SIGTERM}}) {
        PosixLimitedChild child;
        std::string error;
        ASSERT_TRUE(child.start(shell(line), error)) << error;
        const Ran ran = runToEnd(child);
        ASSERT_TRUE(ran.end) << line;
        EXPECT_TRUE(ran.end->signalled) << line;
        EXPECT_EQ(ran.end->code, signal) << line;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGINT, &old, nullptr);
}

TEST(PosixLimitedChild, KillEndsEverythingTheChildStarted)
{
    PosixLimitedChild child;
    std::string error;
    // The background sleep outlives the shell unless the kill reaches the whole group.
    ASSERT_TRUE(child.start(shell("sleep 300 & echo $!; sleep 1"), error)) << error;
    std::string output;
    // The shell's first line is the pid of the background sleep; it has to be read before kill(),
    // which closes the output.
    for (int i = 0; i < 200 && output.find('\n') == std::string::npos; ++i) {
        pollfd p{child.outputFd(), POLLIN, 0};
        ::poll(&p, 1, 50);
        child.readAvailable(output, 100);
    }
    const pid_t background = std::stoi(output);
    child.kill();
    EXPECT_EQ(child.outputFd(), -1);
    // A killed child reports no end, so an owner that calls kill() must not wait for one.
    EXPECT_FALSE(child.ended());
    EXPECT_TRUE(gone(background));
}

TEST(PosixLimitedChild, WhatTheChildLeftRunningGoesWhenItEnds)
{
    // The shell ends at once; the sleep it left holds the output open until it is killed.
    PosixLimitedChild child;
    std::string error;
    ASSERT_TRUE(child.start(shell("sleep 30 & echo $!"), error)) << error;
    const auto started = std::chrono::steady_clock::now();
    std::string output;
    std::optional<ChildEnd> end;
    // Unlike runToEnd, this loop asks for the end while the output is still open, since the sleep
    // would keep it open for 30 s.
    while (!end && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        child.readAvailable(output, 100);
        end = child.ended();
    }
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 0);
    // The limit of 10 s is shorter than the sleep, so the output cannot close in time merely
    // because the sleep finished by itself.
    while (child.readAvailable(output, 100) && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(child.outputFd(), -1) << "the output ends with the leftover";
    EXPECT_TRUE(gone(std::stoi(output)));
}

TEST(PosixLimitedChild, AProgramThatCannotStartIsReportedAtOnce)
{
    TempFolder dir;
    // Both files hold the same line without "#!", and only script gets the execute bit, so one
    // fails on permission and the other on its format.
    test::writeBytes(dir / "plain", "echo no\n");
    test::writeBytes(dir / "script", "echo no\n");
    ::chmod((dir / "script").c_str(), 0755);
    const struct {
        const char* name;
        LimitedRun run;
        // The system's own error text is expected. A missing folder reads like a missing program,
        // although /bin/true is there, because entering the folder fails first.
        const char* error;
    } rows[] = {
        {"missing program", {{dir / "none"}, {}, {}, {}}, "No such file or directory"},
        {"no execute bit", {{dir / "plain"}, {}, {}, {}}, "Permission denied"},
        {"script without #!", {{dir / "script"}, {}, {}, {}}, "Exec format error"},
        {"missing folder", {{"/bin/true"}, dir / "none", {}, {}}, "No such file or directory"},
        {"no program at all", {{}, {}, {}, {}}, "No such file or directory"},
    };
    for (const auto& row : rows) {
        PosixLimitedChild child;
        std::string error;
        EXPECT_FALSE(child.start(row.run, error)) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
        // After a failed start there is no descriptor to watch and no end to collect.
        EXPECT_EQ(child.outputFd(), -1) << row.name;
        EXPECT_FALSE(child.ended()) << row.name;
    }
}

} // namespace
} // namespace vt
