#include "platform/Launcher.h"
#include "platform/PosixLauncher.h"
#include "support/TempFolder.h"
#include "tools/ToolStart.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vt {
namespace {

namespace fs = std::filesystem;

// The folder the tests run in, put back afterwards.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

// A program that writes its current folder and then each argument, one per line, to the
// file named by its first argument, into a temporary name renamed over it at the end so a
// reader never sees half of it.
void writeEcho(const std::string& path)
{
    std::ofstream(path) << "#!/bin/sh\nout=$1; shift\n"
                           "{ pwd -P; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$out.part\"\n"
                           "mv \"$out.part\" \"$out\"\n";
    ::chmod(path.c_str(), 0755);
}

// The file's lines once the program has written it (the tool is not waited for).
std::vector<std::string> awaitLines(const std::string& path)
{
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

ToolTable oneTool(const TTools& tool)
{
    ToolTable table;
    table.append(tool);
    return table;
}

TEST(StartTool, RunsTheProgramWithItsWordsInTheCurrentFolderAndLeavesNoChild)
{
    test::TempFolder folder;
    fs::create_directory(folder / "my tools");
    const std::string program = folder / "my tools/echo args";
    writeEcho(program);
    fs::create_directory(folder / "work dir");
    const std::string out = folder / "out.txt";
    const InFolder here(folder / "work dir");
    PosixLauncher launcher;

    // Unquoted blanks in the program, naming the file as a whole; parameters split as sh does.
    const std::string params = "'" + out + "' <SN> \"a b\" $(touch pwned) `id` ';' *";
    EXPECT_EQ(StartTool(oneTool({"Echo", program, params}), 0, launcher), "");
    const std::string cwd = fs::canonical(folder / "work dir").string();
    EXPECT_EQ(awaitLines(out),
              (std::vector<std::string>{cwd, "[<SN>]", "[a b]", "[$(touch]", "[pwned)]", "[`id`]", "[;]", "[*]"}));
    EXPECT_FALSE(fs::exists(folder / "work dir/pwned"));

    // The tool is nobody's child here: there is nothing to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // Quoted, with further words in the program text.
    fs::remove(out);
    EXPECT_EQ(StartTool(oneTool({"Echo", "\"" + program + "\" '" + out + "'", "x"}), 0, launcher), "");
    EXPECT_EQ(awaitLines(out), (std::vector<std::string>{cwd, "[x]"}));
}

TEST(StartTool, AToolGivenAFolderStartsThereAndFindsItsRelativeNamesThere)
{
    // After a build the tools start in its work folder; this program's own folder stays.
    test::TempFolder folder;
    fs::create_directories(folder / "work/my tools");
    writeEcho(folder / "work/my tools/echo args");
    fs::create_directory(folder / "elsewhere");
    const std::string out = folder / "out.txt";
    const InFolder here(folder / "elsewhere");
    PosixLauncher launcher;
    const std::string work = fs::canonical(folder / "work").string();
    EXPECT_EQ(StartTool(oneTool({"Echo", "my tools/echo args", "'" + out + "' x"}), 0, launcher, {}, {}, work), "");
    EXPECT_EQ(awaitLines(out), (std::vector<std::string>{work, "[x]"}));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder / "elsewhere"));
    // A folder that is not there is told, as a program that is not there is.
    EXPECT_EQ(StartTool(oneTool({"Echo", "/bin/true", ""}), 0, launcher, {}, {}, folder / "gone"),
              "The tool \"Echo\" could not be started: No such file or directory.");
}

TEST(StartTool, ReportsWhatCannotBeStarted)
{
    test::TempFolder folder;
    const std::string plain = folder / "not executable";
    std::ofstream(plain) << "#!/bin/sh\n";
    const std::string binary = folder / "garbage";
    std::ofstream(binary) << "\x7f" "ELFgarbage";
    ::chmod(binary.c_str(), 0755);
    PosixLauncher launcher;
    struct Case {
        TTools tool;
        std::string expected;
    };
    const Case cases[] = {
        {{"Gone", folder / "missing", ""}, "The tool \"Gone\" could not be started: No such file or directory."},
        {{"", "no-such-program-on-path-42", ""},
         "The tool \"no-such-program-on-path-42\" could not be started: No such file or directory."},
        {{"Plain", plain, ""}, "The tool \"Plain\" could not be started: Permission denied."},
        {{"Dir", folder.path().string(), ""}, "The tool \"Dir\" could not be started: Is a directory."},
        {{"Bin", binary, ""}, "The tool \"Bin\" could not be started: Exec format error."},
        {{"Empty", "", "x"}, "The tool \"Empty\" names no program."},
        {{"Q", "/bin/true 'x", ""}, "The tool \"Q\" was not started: a quote in its program is not closed."},
        {{"P", "/bin/true", "\"x"}, "The tool \"P\" was not started: a quote in its parameters is not closed."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartTool(oneTool(c.tool), 0, launcher), c.expected) << c.tool.T_Path;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// Records what would be started.
class RecordingLauncher : public Launcher {
public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> folders;
    std::string start(const std::vector<std::string>& argv, const std::string& folder) override
    {
        started.push_back(argv);
        folders.push_back(folder);
        return {};
    }
};

TEST(StartTool, TakesTheTableAsItIsWhenChosen)
{
    ToolTable table;
    table.append({"A", "/bin/a", "1"});
    table.append({"B", "/bin/b", "2"});
    RecordingLauncher launcher;
    table.remove(0);
    const auto none = [](const std::string&) { return false; };
    EXPECT_EQ(StartTool(table, 0, launcher, {}, none), "");
    EXPECT_EQ(launcher.started, (std::vector<std::vector<std::string>>{{"/bin/b", "2"}}));
    // A stale entry past the count starts the empty record: nothing runs.
    EXPECT_EQ(StartTool(table, 1, launcher, {}, none), "The tool \"\" names no program.");
    EXPECT_EQ(StartTool(table, 999, launcher, {}, none), "The tool \"\" names no program.");
    EXPECT_EQ(launcher.started.size(), 1u);
}

} // namespace
} // namespace vt
