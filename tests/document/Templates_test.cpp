// The templates in masks/ are real programs. Each is built with the command line that its first
// line documents, exactly as a user would copy it, then run; a template whose tools are not
// installed is skipped. Every template must also be a file that the editor loads and saves back
// unchanged: CR LF line ends and plain ASCII.

#include "support/Runs32Bit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#endif

using namespace vt;
namespace fs = std::filesystem;

namespace {

// The source tree: from the environment first, so that any build folder can point elsewhere,
// then from the build, then from where this file lies.
fs::path SourceDir()
{
    if (const char* env = std::getenv("VELTRANO_SOURCE_DIR"); env && *env)
        return env;
#ifdef VELTRANO_SOURCE_DIR
    return VELTRANO_SOURCE_DIR;
#else
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
#endif
}

fs::path MasksDir() { return SourceDir() / "masks"; }

// The templates build with Linux tool chains through /bin/sh: POSIX only.
#ifndef _WIN32
// Single quotes for /bin/sh: inside them only the quote itself needs care.
std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool Installed(const std::string& tool)
{
    return std::system(("command -v " + ShellQuote(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

struct Outcome {
    int status = -1; // the exit status, or -1 when the line did not end normally
    std::string output;
};

// Runs a shell line and collects what it writes to standard output.
Outcome RunShell(const std::string& line)
{
    Outcome outcome;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    return outcome;
}

// The command line after "Build: " on a template's first line, or empty text.
std::string DocumentedBuildLine(const std::string& text)
{
    const std::string first = text.substr(0, text.find("\r\n"));
    const std::string marker = "Build: ";
    const auto at = first.find(marker);
    return at == std::string::npos ? std::string() : first.substr(at + marker.size());
}
#endif

// Where bytes stop being a CR LF, ASCII-only file, or empty text when they are one. Tabs are the
// only other control character allowed.
std::string FirstFault(const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::string at = " at offset " + std::to_string(i);
        if (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return "lone CR" + at;
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return "lone LF" + at;
        if (b != '\r' && b != '\n' && b != '\t' && (b < 0x20 || b > 0x7e))
            return "byte " + std::to_string(b) + at;
    }
    return {};
}

struct FaultCase {
    const char* name;
    std::string bytes;
    std::string fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class TemplateBytes : public testing::TestWithParam<FaultCase> {};

// The file check below must be able to fail.
TEST_P(TemplateBytes, FirstFaultFindsWhatBreaksTheFormat)
{
    EXPECT_EQ(FirstFault(GetParam().bytes), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TemplateBytes,
    testing::Values(FaultCase{"crlf_and_tab", "a\tb\r\nc\r\n", ""},
                    FaultCase{"lone_lf", "a\r\nb\nc", "lone LF at offset 4"},
                    FaultCase{"lf_first", "\nb", "lone LF at offset 0"},
                    FaultCase{"lone_cr_at_end", "a\r", "lone CR at offset 1"},
                    FaultCase{"cp1251_letter", "mov\xc0", "byte 192 at offset 3"},
                    FaultCase{"nul", std::string("a\0b", 3), "byte 0 at offset 1"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Templates, EveryTemplateHasCrLfLineEndsAndOnlyAscii)
{
    std::vector<fs::path> templates;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(MasksDir(), error))
        if (entry.path().extension() == ".msk")
            templates.push_back(entry.path());
    ASSERT_FALSE(error) << MasksDir() << ": " << error.message();
    ASSERT_FALSE(templates.empty()) << "no templates in " << MasksDir();
    for (const auto& path : templates)
        EXPECT_EQ(FirstFault(test::readBytes(path.string())), "") << path;
}

#ifndef _WIN32
struct TemplateCase {
    const char* name;
    const char* file;
    std::vector<std::string> tools;
    bool needs32Bit = false; // the tool or the program it makes is a 32-bit program
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.file; }

class TemplateBuild : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateBuild, BuildsWithItsDocumentedLineAndPrintsItsLine)
{
    const TemplateCase& c = GetParam();
    for (const auto& tool : c.tools)
        if (!Installed(tool))
            GTEST_SKIP() << tool << " is not installed";
    if (c.needs32Bit && !test::Runs32BitPrograms())
        GTEST_SKIP() << "this kernel runs no 32-bit programs";

    const fs::path source = MasksDir() / c.file;
    ASSERT_TRUE(fs::is_regular_file(source)) << source;
    const std::string text = test::readBytes(source.string());
    const std::string build = DocumentedBuildLine(text);
    ASSERT_NE(build, "") << "the first line of " << source << " documents no build";

    test::TempFolder temp;
    test::writeBytes(temp / "hello.asm", text);
    const std::string inTemp = "cd " + ShellQuote(temp.path().string()) + " && ";

    const Outcome built = RunShell(inTemp + "{ " + build + "; } 2>&1");
    ASSERT_EQ(built.status, 0) << build << "\n" << built.output;
    // A template is a clean start: the tools have nothing to warn about.
    std::string lower = built.output;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower.find("warning"), std::string::npos) << built.output;

    const Outcome ran = RunShell(inTemp + "./hello");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.output, "Hello, world\n");

    // A text that cannot be written ends the program with status 1, not a false success.
    EXPECT_EQ(RunShell(inTemp + "./hello >/dev/full").status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, TemplateBuild,
    testing::Values(TemplateCase{"nasm_x86_64", "NASM x86-64 Linux.msk", {"nasm", "ld"}},
                    TemplateCase{"nasm_32_bit", "NASM 32-bit Linux.msk", {"nasm", "ld"}, true},
                    TemplateCase{"gnu_as_x86_64", "GNU as x86-64 Linux.msk", {"as", "ld"}},
                    TemplateCase{"fasm_x86_64", "FASM x86-64 Linux.msk", {"fasm"}, true}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });
#endif

} // namespace
