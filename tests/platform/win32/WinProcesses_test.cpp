// Child processes through CreateProcessW and the real cmd.exe (Wine's).
#include "platform/win32/WinProcesses.h"

#include "platform/Paths.h"
#include "toolchain/Macros.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(WinProcesses, RunHiddenWaitsForTheLineAndItsRedirection)
{
    test::TempFolder temp;
    const std::string out = temp / "out & (1).txt";
    WinProcesses processes;
    // The line runs to its end before the call returns: the file is whole.
    ASSERT_TRUE(processes.runHiddenAndWait({"echo first>\"" + out + "\"& echo second>>\"" + out + "\""}));
    EXPECT_EQ(test::readBytes(out), "first\r\nsecond\r\n");
}

TEST(WinProcesses, RunDirectPassesEveryArgumentAsItIsAndCapturesBothOutputs)
{
    test::TempFolder temp;
    const std::string log = temp / "asm.log";
    WinProcesses processes;
    // cmd.exe itself as the program: its own echo shows what it got, and the redirection of
    // the call takes standard error too.
    const std::string cmd = CommandInterpreter();
    ASSERT_TRUE(processes.runDirectAndWait({cmd, "/d", "/c", "echo out& echo err 1>&2"}, log));
    EXPECT_EQ(test::readBytes(log), "out\r\nerr \r\n");
    EXPECT_FALSE(processes.runDirectAndWait({(temp / "missing.exe")}, log));
}

TEST(WinProcesses, ResetEndsTheToolWithEverythingItStarted)
{
    test::TempFolder temp;
    const std::string marker = temp / "after.txt";
    WinProcesses processes;
    std::thread resetter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        processes.reset();
    });
    const auto started = std::chrono::steady_clock::now();
    // A child cmd.exe that would wait for a minute, then write the marker.
    EXPECT_TRUE(processes.runHiddenAndWait({"cmd /d /c \"ping -n 60 127.0.0.1 >nul & echo x>\"" + marker + "\"\""}));
    resetter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(marker));
}

TEST(WinProcesses, TheChildsEnvironmentHoldsNoNameTheQuotingReliesOn)
{
    test::TempFolder temp;
    const std::string out = temp / "env.txt";
    ASSERT_TRUE(::SetEnvironmentVariableW(L"\"PATH", L"injected"));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"VELTRANO_KEPT", L"kept"));
    WinProcesses processes;
    ASSERT_TRUE(processes.runHiddenAndWait({"set >\"" + out + "\""}));
    const std::string env = test::readBytes(out);
    EXPECT_EQ(env.find("\"PATH="), std::string::npos);
    EXPECT_NE(env.find("VELTRANO_KEPT=kept"), std::string::npos);
    ::SetEnvironmentVariableW(L"\"PATH", nullptr);
    ::SetEnvironmentVariableW(L"VELTRANO_KEPT", nullptr);
}

TEST(WinProcesses, TheInterpreterIsTheSystemsOwnAndKeepsTheLineWhole)
{
    EXPECT_NE(CommandInterpreter().find(":\\"), std::string::npos) << CommandInterpreter();
    EXPECT_EQ(WinProcesses::InterpreterCommandLine("\"a b\" c", Console::Close), L"cmd.exe /d /v:off /s /c \"\"a b\" c\"");
    EXPECT_EQ(WinProcesses::InterpreterCommandLine("x", Console::KeepOpen), L"cmd.exe /d /v:off /s /k \"x\"");
}

// The short names the macros <SSN>, <SSP> and <SAP> are made of.
TEST(ShortPathName, NamesTheSameFileWithoutBlanks)
{
    test::TempFolder temp;
    const std::string folder = temp / "My Folder";
    fs::create_directories(folder);
    const std::string file = folder + "\\My Prog.asm";
    test::writeBytes(file, "x");
    const std::string shortFile = ShortPathName(file);
    ASSERT_FALSE(shortFile.empty());
    EXPECT_EQ(shortFile.find(' '), std::string::npos) << shortFile;
    EXPECT_EQ(test::readBytes(shortFile), "x");
    EXPECT_EQ(ShortPathName(folder + "\\missing.asm"), "");
    EXPECT_EQ(ShortPathName(""), "");

    MacroTable m;
    m.FillMacroTable(file, folder + "\\");
    EXPECT_EQ(m.pair(5).value, "My Prog");                 // <SN>
    EXPECT_EQ(m.pair(4).value, folder + "\\");             // <SP>, with its backslash
    EXPECT_EQ(m.pair(0).value.find(' '), std::string::npos) << m.pair(0).value;  // <SSN>
    EXPECT_FALSE(m.pair(0).value.empty());
    EXPECT_EQ(m.pair(1).value, ShortPathName(folder + "\\"));  // <SSP>
    EXPECT_EQ(m.pair(1).value.back(), '\\');
    EXPECT_EQ(FileStem(file), "My Prog");
    EXPECT_EQ(FolderPart("C:prog.asm"), "C:");  // a bare drive ends the folder part too
}

} // namespace
} // namespace vt
