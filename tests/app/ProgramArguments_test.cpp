// The command line is the program's own: Qt is handed the program's name alone, and words
// that Qt would take as its options ("-reverse", "-platform x") name files like any other.

#include "app/ProgramArguments.h"
#include "platform/FileRegistry.h"
#include "platform/ScopedEnv.h"
#include "settings/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace vt;
using namespace vt::test;

TEST(ProgramArguments, QtGetsTheNameAloneAndTheProgramEveryWord)
{
    std::string words[] = {"/usr/bin/veltrano", "-reverse", "-platform", "xcb", "-style", "windows", ""};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(),
                    words[4].data(), words[5].data(), words[6].data(), nullptr};
    ProgramArguments arguments(7, argv);
    EXPECT_EQ(arguments.qtArgc(), 1);
    EXPECT_STREQ(arguments.qtArgv()[0], "/usr/bin/veltrano");
    EXPECT_EQ(arguments.qtArgv()[1], nullptr);
    EXPECT_EQ(arguments.arguments(),
              (std::vector<std::string>{"-reverse", "-platform", "xcb", "-style", "windows", ""}));
}

#ifdef VELTRANO_EXECUTABLE
namespace {

// Whether the process catches SIGTERM: the program installs its handler once the window
// exists, and from then on SIGTERM runs the close sequence.
bool CatchesTerm(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// The real program, offscreen (QT_QPA_PLATFORM still chooses the platform): started in a
// folder that holds a file of that name, it opens the file, and the close at SIGTERM stores it
// as the recent file.
TEST(ProgramArguments, QtOptionsOnTheCommandLineAreFileNames)
{
    const std::vector<std::vector<std::string>> lines = {{"-reverse"}, {"-platform", "nowhere"}, {"-style", "windows"}};
    for (const std::vector<std::string>& line : lines) {
        SCOPED_TRACE(line[0]);
        TempFolder temp;
        std::filesystem::create_directories(temp.path() / "work");
        std::filesystem::create_directories(temp.path() / "home");
        const std::string file = (temp.path() / "work" / line[0]).string();
        writeBytes(file, "        mov eax, 1\r\n");
        const std::string store = temp / "registry.reg";
        writeBytes(store, "Windows Registry Editor Version 5.00\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Tellurix\\Veltrano\\Settings\\Main]\r\n"
                          "\"ShowAssociateDialog\"=\"0\"\r\n\"FirstLaunch\"=\"1\"\r\n");
        ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
        ScopedEnv registry("VELTRANO_REGISTRY", store);
        ScopedEnv home("HOME", temp / "home");
        ScopedEnv config("XDG_CONFIG_HOME", temp / "home");
        ScopedEnv data("XDG_DATA_HOME", temp / "home");

        const std::string log = temp / "output.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, (temp.path() / "work").c_str());
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> words = {VELTRANO_EXECUTABLE};
        words.insert(words.end(), line.begin(), line.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);

        int status = 0;
        bool ended = false;
        for (int i = 0; i < 3000 && !CatchesTerm(pid); ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(ended) << "the program ended with status " << status << ":\n" << ReadAll(log);
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        for (int i = 0; i < 3000 && !ended; ++i) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "SIGTERM did not end the program:\n" << ReadAll(log);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadAll(log);

        std::string recent = "(none)";
        try {
            recent = FileRegistry(store).readText(RegRoot::CurrentUser, SettingsStore::keyPath("Recent"), "MRU1");
        } catch (const std::exception&) {
        }
        EXPECT_EQ(recent, file) << ReadAll(log);
    }
}
#endif
