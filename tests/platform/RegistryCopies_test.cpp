// Two running copies of the program storing settings in one file at the same moment.

#include "platform/FileRegistry.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

constexpr auto HKCU = RegRoot::CurrentUser;
constexpr int kWrites = 1000;

TEST(RegistryCopies, EachCopyFindsItsLastValueInAStoreThatParses)
{
    test::TempFolder dir;
    const std::string path = dir / "registry.reg";
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    // Halfway each copy waits for the other: neither writes on before both are there, so
    // whichever reads first afterwards finds the other's value, however the two are scheduled.
    int halfway[2][2];
    ASSERT_EQ(::pipe(halfway[0]), 0);
    ASSERT_EQ(::pipe(halfway[1]), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            // Only the other copy keeps its end open, so a copy that dies ends the wait at
            // halfway instead of leaving this one blocked until the test times out.
            ::close(halfway[copy][0]);
            ::close(halfway[1 - copy][1]);
            char go;
            [[maybe_unused]] const ssize_t ignored = ::read(start[0], &go, 1);  // both begin together
            int failures = 0;
            bool met = false;  // saw the other copy's value while both were writing
            try {
                FileRegistry store(path, [&](const std::string&) { ++failures; });
                const std::string mine = "Software\\Copy" + std::to_string(copy);
                store.createKey(HKCU, mine);
                store.createKey(HKCU, "Software\\Shared");
                for (int i = 1; i <= kWrites; ++i) {
                    const std::string before = store.valueExists(HKCU, "Software\\Shared", "Last")
                                                   ? store.readText(HKCU, "Software\\Shared", "Last")
                                                   : std::string();
                    met = met || (before.rfind(std::to_string(1 - copy) + ":", 0) == 0
                                  && before != std::to_string(1 - copy) + ":" + std::to_string(kWrites));
                    store.writeText(HKCU, mine, "Value", std::to_string(i));
                    // A value both copies write: it is always one of theirs.
                    store.writeText(HKCU, "Software\\Shared", "Last", std::to_string(copy) + ":" + std::to_string(i));
                    if (store.readText(HKCU, mine, "Value") != std::to_string(i))
                        ++failures;
                    if (i == kWrites / 2) {
                        char here = 'h';
                        [[maybe_unused]] const ssize_t sent = ::write(halfway[copy][1], &here, 1);
                        [[maybe_unused]] const ssize_t got = ::read(halfway[1 - copy][0], &here, 1);
                    }
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "copy %d: %s\n", copy, e.what());
                ::_exit(2);
            }
            ::_exit(failures != 0 ? 1 : met ? 0 : 3);
        }
        copies.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (auto& ends : halfway) {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    int met = 0;
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3)) << status;
        met += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_GT(met, 0);  // the copies did write at the same time

    std::vector<std::string> reports;
    FileRegistry after(path, [&](const std::string& message) { reports.push_back(message); });
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(after.readText(HKCU, "Software\\Copy0", "Value"), std::to_string(kWrites));
    EXPECT_EQ(after.readText(HKCU, "Software\\Copy1", "Value"), std::to_string(kWrites));
    const std::string last = after.readText(HKCU, "Software\\Shared", "Last");
    EXPECT_TRUE(last == "0:" + std::to_string(kWrites) || last == "1:" + std::to_string(kWrites)) << last;
    // Nothing left beside the store but its lock.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

} // namespace
} // namespace vt
