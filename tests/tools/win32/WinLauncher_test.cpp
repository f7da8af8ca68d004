// A user's tool started on Windows: its words reach it as they are, and nothing waits for it.
#include "platform/win32/WinLauncher.h"

#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(WinLauncher, StartsTheToolWithItsWordsAndReturnsAtOnce)
{
    test::TempFolder temp;
    const std::string out = temp / "out & (1).txt";
    WinLauncher launcher;
    const std::vector<std::string> words = {"a b", "", "%PATH%", "q\"uote", "end\\", "&|<>^"};
    std::vector<std::string> argv = {VELTRANO_ARGV_DUMP, "--to=" + out};
    argv.insert(argv.end(), words.begin(), words.end());
    std::string expected;
    for (const auto& w : words)
        expected += "[" + w + "]\n";
    EXPECT_EQ(launcher.start(argv), "");
    // Not waited for: the file comes a moment later.
    std::string got;
    for (int i = 0; i < 100 && got != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        got = test::readBytes(out);
    }
    EXPECT_EQ(got, expected);
}

TEST(WinLauncher, AToolThatCannotStartSaysWhy)
{
    test::TempFolder temp;
    WinLauncher launcher;
    EXPECT_NE(launcher.start({temp / "missing.exe"}), "");
    EXPECT_NE(launcher.start({"no-such-tool-anywhere"}), "");
    EXPECT_EQ(launcher.start({}), "No program");
}

} // namespace
} // namespace vt
