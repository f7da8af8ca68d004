// Copies of the program killed (SIGKILL) at random moments while it saves a large source, while it
// builds (the source moved aside) and while it stores its settings. Whatever the moment, the
// source is whole under its own name (the old bytes or the new, never a mix) or, during a
// build, waits whole as "name~" and the next start puts it back and says so; the settings
// file always parses.
//
// The moments come from a fixed seed, so a failing round can be run again; each check holds
// whatever moment the kill falls on, so a slow machine only shifts which phases are hit. The
// moments spread over two commands' time as the started program measured it, and no later than
// 600 ms (60 for the settings): every phase is hit as often as over a longer span, and no round
// waits for more.

#include "platform/FileRegistry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <cstdio>
#include <random>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

constexpr int kRounds = 200;
constexpr int kRoundsPerStart = 100;  // then the program is started again
constexpr int kMaxMs = 600;          // the latest kill, 60 ms for the settings
constexpr int kRealStartRecoveries = 3;  // killed builds put back by a real start, the others by its first step
constexpr std::size_t kSourceSize = 6 * 1024 * 1024;
constexpr auto HKCU = RegRoot::CurrentUser;

// A source of kSourceSize bytes whose every line differs from the other variant's.
std::string source(const char* line)
{
    std::string text;
    text.reserve(kSourceSize + 64);
    for (unsigned n = 0; text.size() < kSourceSize; ++n)
        text += std::string(line) + " ; " + std::to_string(n) + "\r\n";
    return text;
}

// The program started as kill_target: copies of it are killed on request.
class Target {
public:
    explicit Target(const std::vector<std::string>& args)
    {
        int out[2], in[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(in[0], STDIN_FILENO);
            std::vector<char*> argv{const_cast<char*>(VELTRANO_KILL_TARGET)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(in[0]);
        out_ = out[0];
        in_ = in[1];
    }
    ~Target()
    {
        ::close(in_);  // the end of its input ends it
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ::close(out_);
    }

    // Reads the start's output up to "ready"; false when the target ended or hung instead.
    bool waitReady()
    {
        std::string line;
        if (!readUpTo("ready", &line))
            return false;
        commandMicroseconds = std::max(1000, std::stoi(line.substr(6)));
        return true;
    }

    // A copy repeats the command and is killed after microseconds; false when it ended
    // otherwise.
    bool killCopyAfter(int microseconds)
    {
        const std::string line = "kill " + std::to_string(microseconds) + "\n";
        if (::write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return false;
        std::string answer;
        return readLine(answer) && answer == "killed";
    }

    // What a start does first; false when the target did not answer.
    bool recover() { return ask("recover\n"); }
    // The program runs the command once, to its end.
    bool run() { return ask("run\n"); }

    std::vector<std::string> messages;  // "message: " lines seen since the last call
    int commandMicroseconds = 0;        // how long one command took, as the target measured it

private:
    bool readLine(std::string& line)
    {
        line.clear();
        for (;;) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 120'000) != 1)
                return false;
            char c;
            if (::read(out_, &c, 1) != 1)
                return false;
            if (c == '\n')
                return true;
            line += c;
        }
    }
    bool ask(std::string_view request)
    {
        if (::write(in_, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
            return false;
        return readUpTo("done");
    }
    // Reads lines up to one that is last or begins with last and a blank (given in lastLine).
    bool readUpTo(const std::string& last, std::string* lastLine = nullptr)
    {
        messages.clear();
        std::string line;
        while (readLine(line)) {
            if (line == last || (lastLine && line.rfind(last + " ", 0) == 0)) {
                if (lastLine)
                    *lastLine = line;
                return true;
            }
            if (line.rfind("message: ", 0) == 0)
                messages.push_back(line.substr(9));
        }
        return false;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
};

struct KillTest : ::testing::Test {
    TempFolder dir;
    std::string app = dir / "app";
    std::string file = dir / "src/prog.asm";
    std::mt19937 random{20261215};

    void SetUp() override
    {
        std::filesystem::create_directories(app);
        std::filesystem::create_directories(dir.path() / "src");
    }

    // A moment within two commands' time after a copy begins, in microseconds, and never later
    // than maxMs: a machine so busy that a command takes longer gets through less of it.
    int moment(const Target& target, int maxMs)
    {
        return std::uniform_int_distribution<int>(0, std::min(2 * target.commandMicroseconds, maxMs * 1000))(random);
    }

    // Temporary files in folder, left by writes that were killed. The next write of the same
    // file removes the one a kill may leave, so there is never more than one, and none once
    // a command has run to its end.
    static int strays(const std::string& folder)
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind(".vt-", 0) == 0)
                ++count;
        return count;
    }
};

TEST_F(KillTest, SavingALargeSourceLeavesTheOldOrTheNewBytes)
{
    const std::string a = source("mov eax, 1"), b = source("add ebx, 22");
    writeBytes(dir / "a", a);
    writeBytes(dir / "b", b);
    writeBytes(file, a);
    int sawB = 0, leftTemporary = 0;
    std::unique_ptr<Target> target;
    for (int round = 0; round < kRounds; ++round) {
        if (round % kRoundsPerStart == 0) {
            target.reset();
            target = std::make_unique<Target>(std::vector<std::string>{"save", app, file, dir / "a", dir / "b"});
            ASSERT_TRUE(target->waitReady()) << "round " << round;
        }
        ASSERT_TRUE(target->killCopyAfter(moment(*target, kMaxMs))) << "round " << round;
        const std::string now = readBytes(file);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        sawB += now == b;
        const int left = strays(dir / "src");
        ASSERT_LE(left, 1) << "round " << round;
        leftTemporary += left;
    }
    // The next save removes what the last kill left.
    ASSERT_TRUE(target->run());
    EXPECT_TRUE(readBytes(file) == a || readBytes(file) == b);
    EXPECT_EQ(strays(dir / "src"), 0);
    std::printf("saves killed: %d (a save takes %d ms here); the file held the second text after %d of them, "
                "a temporary file was left (and removed by the next save) after %d\n",
                kRounds, target->commandMicroseconds / 1000, sawB, leftTemporary);
}

TEST_F(KillTest, ABuildKilledMidwayIsPutBackByTheNextStart)
{
    const std::string onDisk = source("mov eax, 1"), inEditor = source("add ebx, 22");
    writeBytes(file, onDisk);
    writeBytes(dir / "editor", inEditor);
    {
        // Copies stand in for the assembler and linker: a build of a 6 MB file in no time.
        FileRegistry store(app + "/registry.reg");
        const std::string key = "Software\\Tellurix\\Veltrano\\Paths";
        store.createKey(HKCU, key + "\\0");
        const std::pair<const char*, const char*> values[] = {
            {"S_Name", "copy"}, {"S_Asm", "/bin/cp"}, {"P_Asm", "<SN>.asm <SN>.o"}, {"F_FinAsm", "<SP><SN>.o"},
            {"S_Link", "/bin/cp"}, {"P_Link", "<SN>.o <SN>"}, {"F_FinLink", "<SP><SN>"}, {"WDir", "<SP>"}};
        for (const auto& [name, value] : values)
            store.writeText(HKCU, key + "\\0", name, value);
        store.writeDword(HKCU, key, "CurrentCompiler", 0);
    }
    const std::string restored =
        "The program ended during a build of " + file + ". The file has been put back as it was before that build.";
    int midway = 0, realStarts = 0, leftTemporary = 0;
    std::unique_ptr<Target> target;
    bool leftAside = false;
    for (int round = 0; round < kRounds; ++round) {
        // The next start puts back what a killed build moved aside, and says so: a real start
        // the first few times, then the same step run by the started program.
        if (round == 0 || (leftAside && realStarts < kRealStartRecoveries)) {
            realStarts += leftAside;
            target.reset();
            target = std::make_unique<Target>(std::vector<std::string>{"build", app, file, dir / "editor"});
            ASSERT_TRUE(target->waitReady()) << "round " << round;
        } else {
            ASSERT_TRUE(target->recover()) << "round " << round;
        }
        EXPECT_EQ(target->messages, leftAside ? std::vector<std::string>{restored} : std::vector<std::string>{})
            << "round " << round;
        ASSERT_EQ(readBytes(file), onDisk) << "round " << round;
        ASSERT_FALSE(std::filesystem::exists(file + "~")) << "round " << round;

        ASSERT_TRUE(target->killCopyAfter(moment(*target, kMaxMs))) << "round " << round;
        // The bytes from before the build are whole in one of the two places.
        leftAside = std::filesystem::exists(file + "~");
        if (leftAside) {
            ++midway;
            ASSERT_EQ(readBytes(file + "~"), onDisk) << "round " << round;
            ASSERT_TRUE(!std::filesystem::exists(file) || readBytes(file) == inEditor) << "round " << round;
        } else {
            ASSERT_EQ(readBytes(file), onDisk) << "round " << round;
        }
        const int left = strays(dir / "src");
        ASSERT_LE(left, 1) << "round " << round;
        leftTemporary += left;
    }
    ASSERT_TRUE(target->recover());
    EXPECT_EQ(readBytes(file), onDisk);
    ASSERT_TRUE(std::filesystem::exists(app + "/Builds"));  // the builds did begin
    EXPECT_TRUE(std::filesystem::is_empty(app + "/Builds"));
    EXPECT_EQ(realStarts, kRealStartRecoveries);
    // The next build removes what the last kill left, and puts the file back.
    ASSERT_TRUE(target->run());
    EXPECT_EQ(readBytes(file), onDisk);
    EXPECT_EQ(strays(dir / "src"), 0);
    std::printf("builds killed: %d (a build takes %d ms here), %d of them with the file moved aside (put back by "
                "a real start %d times), a temporary file was left (and removed by the next build) after %d\n",
                kRounds, target->commandMicroseconds / 1000, midway, realStarts, leftTemporary);
}

TEST_F(KillTest, TheSettingsFileAlwaysParses)
{
    const std::string path = app + "/registry.reg";
    const std::string copy = dir / "check.reg";
    bool counted = false;
    int leftTemporary = 0;
    std::unique_ptr<Target> target;
    for (int round = 0; round < kRounds; ++round) {
        if (round % kRoundsPerStart == 0) {
            target.reset();
            target = std::make_unique<Target>(std::vector<std::string>{"settings", app});
            ASSERT_TRUE(target->waitReady()) << "round " << round;
            EXPECT_TRUE(target->messages.empty()) << target->messages.front();
        }
        ASSERT_TRUE(target->killCopyAfter(moment(*target, kMaxMs / 10))) << "round " << round;
        // Read from a copy: the running program may still hold the store's lock.
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> reports;
        FileRegistry store(copy, [&](const std::string& m) { reports.push_back(m); });
        ASSERT_TRUE(reports.empty()) << "round " << round << ": " << reports.front();
        // Once written, the counter is never lost.
        const bool present = store.valueExists(HKCU, "Software\\KillTest", "Counter");
        ASSERT_TRUE(present || !counted) << "round " << round;
        counted = present;
        const int left = strays(app);
        ASSERT_LE(left, 1) << "round " << round;
        leftTemporary += left;
    }
    for (const auto& entry : std::filesystem::directory_iterator(app))
        EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
    const int commandMicroseconds = target->commandMicroseconds;
    // The next start removes what the last kill left.
    target.reset();
    target = std::make_unique<Target>(std::vector<std::string>{"settings", app});
    ASSERT_TRUE(target->waitReady());
    EXPECT_TRUE(target->messages.empty()) << target->messages.front();
    EXPECT_EQ(strays(app), 0);
    std::printf("settings writes killed: %d (one takes %d us here), a temporary file was left (and removed by the "
                "next write) after %d\n",
                kRounds, commandMicroseconds, leftTemporary);
}

} // namespace
} // namespace vt
