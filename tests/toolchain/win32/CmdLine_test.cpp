// Macro values through the real cmd.exe (Wine's, in the test run's prefix): a table of
// parameter templates times hostile names, each value reaching the tool as it is, nothing in
// it ever run as a command.
#include "platform/win32/CmdLine.h"
#include "platform/win32/WinProcesses.h"
#include "toolchain/CommandLines.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// Names a file may have on Windows (and a few it may not, as values may come from elsewhere).
const char* const kHostileNames[] = {
    "plain", "my prog", "a&b", "a & copy nul CANARY", "a|b", "a | copy nul CANARY", "x) & (copy nul CANARY",
    "%PATH%", "%COMSPEC%", "%%PATH%%", "50%", "%", "%~dp0", "%PATH:~0,2%", "!x!", "!PATH!", "a^b", "a^", "^^",
    "^&copy nul CANARY", "it's", "(x)", "(", ")", ",;=", "  lead and trail  ", "a\\", "a\\\\", "\\\\server\\share",
    "tab\there", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "", "\"quoted\"", "a\\\"b", "<in >out",
    "&&", "||", "a\"&copy nul CANARY&\"b", "\"&copy nul CANARY", "a\"b\"&copy nul CANARY",
};

struct Template {
    const char* parameters;
    // The words the tool must receive for the name n and the folder f.
    Words (*expected)(const std::string& n, const std::string& f);
};

const Template kTemplates[] = {
    {"<SN>", [](const std::string& n, const std::string&) { return Words{n}; }},
    {"\"<SN>\"", [](const std::string& n, const std::string&) { return Words{n}; }},
    {"-f win64 <SN>.asm", [](const std::string& n, const std::string&) { return Words{"-f", "win64", n + ".asm"}; }},
    {"-o <SP><SN>.obj", [](const std::string& n, const std::string& f) { return Words{"-o", f + n + ".obj"}; }},
    {"\"pre <SN> post\"", [](const std::string& n, const std::string&) { return Words{"pre " + n + " post"}; }},
    {"<SN> <SN>", [](const std::string& n, const std::string&) { return Words{n, n}; }},
    {"\"<SP>\"", [](const std::string&, const std::string& f) { return Words{f}; }},
    {"/Fo\"<SP><SN>.obj\" /c", [](const std::string& n, const std::string& f) { return Words{"/Fo" + f + n + ".obj", "/c"}; }},
};

class CmdLineTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    fs::path restore = fs::current_path();
    std::string app = temp / "app & %PATH% (1)" + "\\";
    std::string tool = (fs::path(VELTRANO_ARGV_DUMP)).string();
    WinProcesses processes;
    void SetUp() override
    {
        fs::create_directories(app);
        fs::current_path(temp.path());
    }
    void TearDown() override { fs::current_path(restore); }

    // What the tool received, one word a line, and whether anything ran that should not have.
    Words run(const TSlots& scheme, const MacroTable& macros)
    {
        fs::remove(app + "asm.log");
        const ShellLine line = AssemblerCommandLine(scheme, macros, app);
        EXPECT_TRUE(processes.runHiddenAndWait(line)) << line.text;
        std::string log = test::readBytes(app + "asm.log");
        Words words;
        for (std::size_t at = 0; at < log.size();) {
            const std::size_t end = log.find("]\n", at);
            if (log[at] != '[' || end == std::string::npos) {
                words.push_back("unreadable: " + log.substr(at));
                break;
            }
            words.push_back(log.substr(at + 1, end - at - 1));
            at = end + 2;
        }
        return words;
    }
};

TEST_F(CmdLineTest, EveryValueReachesTheToolAsItIsInEveryTemplate)
{
    ASSERT_TRUE(fs::is_regular_file(tool)) << tool;
    const std::string folder = "C:\\dir %PATH% & (x) !y!\\";
    for (const Template& t : kTemplates) {
        for (const char* name : kHostileNames) {
            TSlots scheme;
            scheme.S_Asm = tool;
            scheme.P_Asm = t.parameters;
            MacroTable macros;
            macros.set(0, "<SN>", name);
            macros.set(1, "<SP>", folder);
            SCOPED_TRACE(std::string(t.parameters) + " with " + testing::PrintToString(std::string(name)));
            const Words words = run(scheme, macros);
            // A quote (no Windows name holds one) cannot pass cmd.exe safely: it is left out.
            std::string unquoted = name;
            std::erase(unquoted, '"');
            EXPECT_EQ(words, t.expected(unquoted, folder)) << AssemblerCommandLine(scheme, macros, app).text;
            EXPECT_FALSE(fs::exists(temp / "CANARY"));
            fs::remove(temp / "CANARY");
        }
    }
}

// The program path and the log's folder are values too.
TEST_F(CmdLineTest, TheToolAndTheLogFolderMayHoldAnyLegalName)
{
    const std::string folder = temp / "tools & %PATH% ^ !x! (1)";
    fs::create_directories(folder);
    const std::string copy = folder + "\\argv dump.exe";
    fs::copy_file(tool, copy);
    TSlots scheme;
    scheme.S_Asm = copy;
    scheme.P_Asm = "-v <SN>";
    MacroTable macros;
    macros.set(0, "<SN>", "x");
    EXPECT_EQ(run(scheme, macros), (Words{"-v", "x"}));
}

TEST(CmdWord, QuotesForCmdAndForTheCRuntime)
{
    const struct {
        const char* value;
        const char* word;
    } rows[] = {
        {"plain", "\"plain\""},
        {"a b", "\"a b\""},
        {"50%", "\"50\"%\"\""},
        {"a\\", "\"a\\\\\""},
        {"a\\%b", "\"a\\\\\"%\"b\""},
        {"", "\"\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(win32::CmdWord(row.value), row.word) << row.value;
    EXPECT_EQ(win32::ArgvCommandLine({"C:\\p\\a.exe", "", "a b", "a\\\"b", "c\\", "d\\e"}),
              "C:\\p\\a.exe \"\" \"a b\" \"a\\\\\\\"b\" c\\ d\\e");
}

} // namespace
} // namespace vt
