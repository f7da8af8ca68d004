// Copies of the program killed (SIGKILL) at random moments while it saves a large source, while it
// builds (the source moved aside) and while it stores its settings. Whatever the moment, the
// source is whole under its own name (the old bytes or the new, never a mix) or, during a
// build, waits whole as "name~" and the next start puts it back and says so; the settings
// file always parses.
//
// The moments come from a fixed seed, so a failing round can be run again; each check holds
// whatever moment the kill falls on, so a slow machine only shifts which phases are hit.

#include "platform/FileRegistry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <cstdio>
#include <random>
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
constexpr int kRoundsPerStart = 25;  // then the program is started again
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
    bool waitReady() { return readUpTo("ready"); }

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
    bool recover()
    {
        if (::write(in_, "recover\n", 8) != 8)
            return false;
        return readUpTo("done");
    }

    std::vector<std::string> messages;  // "message: " lines seen since the last call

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
    bool readUpTo(const std::string& last)
    {
        messages.clear();
        std::string line;
        while (readLine(line)) {
            if (line == last)
                return true;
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

    // A moment up to maxMs milliseconds after a copy begins, in microseconds.
    int moment(int maxMs) { return std::uniform_int_distribution<int>(0, maxMs * 1000)(random); }

    // Temporary files left beside path by writes that were killed.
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
    int sawB = 0;
    std::unique_ptr<Target> target;
    for (int round = 0; round < kRounds; ++round) {
        if (round % kRoundsPerStart == 0) {
            target.reset();
            target = std::make_unique<Target>(std::vector<std::string>{"save", app, file, dir / "a", dir / "b"});
            ASSERT_TRUE(target->waitReady()) << "round " << round;
        }
        ASSERT_TRUE(target->killCopyAfter(moment(600))) << "round " << round;
        const std::string now = readBytes(file);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        sawB += now == b;
    }
    EXPECT_EQ(strays(dir / "src"), 0);
    std::printf("saves killed: %d, the file held the second text after %d of them\n", kRounds, sawB);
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
    int midway = 0;
    std::unique_ptr<Target> target;
    bool leftAside = false;
    for (int round = 0; round < kRounds; ++round) {
        // The next start (a real one now and then) puts back what a killed build moved aside,
        // and says so.
        if (round % kRoundsPerStart == 0) {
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

        ASSERT_TRUE(target->killCopyAfter(moment(600))) << "round " << round;
        // The bytes from before the build are whole in one of the two places.
        leftAside = std::filesystem::exists(file + "~");
        if (leftAside) {
            ++midway;
            ASSERT_EQ(readBytes(file + "~"), onDisk) << "round " << round;
            ASSERT_TRUE(!std::filesystem::exists(file) || readBytes(file) == inEditor) << "round " << round;
        } else {
            ASSERT_EQ(readBytes(file), onDisk) << "round " << round;
        }
    }
    ASSERT_TRUE(target->recover());
    EXPECT_EQ(readBytes(file), onDisk);
    ASSERT_TRUE(std::filesystem::exists(app + "/Builds"));  // the builds did begin
    EXPECT_TRUE(std::filesystem::is_empty(app + "/Builds"));
    std::printf("builds killed: %d, %d of them with the file moved aside\n", kRounds, midway);
}

TEST_F(KillTest, TheSettingsFileAlwaysParses)
{
    const std::string path = app + "/registry.reg";
    const std::string copy = dir / "check.reg";
    bool counted = false;
    std::unique_ptr<Target> target;
    for (int round = 0; round < kRounds; ++round) {
        if (round % kRoundsPerStart == 0) {
            target.reset();
            target = std::make_unique<Target>(std::vector<std::string>{"settings", app});
            ASSERT_TRUE(target->waitReady()) << "round " << round;
            EXPECT_TRUE(target->messages.empty()) << target->messages.front();
        }
        ASSERT_TRUE(target->killCopyAfter(moment(60))) << "round " << round;
        // Read from a copy: the running program may still hold the store's lock.
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> reports;
        FileRegistry store(copy, [&](const std::string& m) { reports.push_back(m); });
        ASSERT_TRUE(reports.empty()) << "round " << round << ": " << reports.front();
        // Once written, the counter is never lost.
        const bool present = store.valueExists(HKCU, "Software\\KillTest", "Counter");
        ASSERT_TRUE(present || !counted) << "round " << round;
        counted = present;
    }
    for (const auto& entry : std::filesystem::directory_iterator(app))
        EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
    EXPECT_EQ(strays(app), 0);
}

} // namespace
} // namespace vt
