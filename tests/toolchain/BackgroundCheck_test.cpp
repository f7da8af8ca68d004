// Background checks with the real assemblers (nasm, yasm, GNU as, fasm) on the shipped
// templates and the shipped presets' schemes, and on sources that try to make them hang or
// fill the memory or the disk.

#include "toolchain/BackgroundCheck.h"

#include "localisation/MessageTexts.h"
#include "platform/PosixLimitedChild.h"
#include "platform/PrivateFolder.h"
#include "support/NasmScheme.h"
#include "support/TempFolder.h"
#include "toolchain/Presets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <poll.h>
#include <thread>

namespace vt {
namespace {

using test::TempFolder;

std::string shipped(const std::string& path) { return std::string(VELTRANO_SOURCE_DIR) + "/" + path; }

TSlots presetScheme(const std::string& file)
{
    const std::optional<Preset> preset = ReadPreset(shipped("presets/" + file));
    EXPECT_TRUE(preset) << file;
    return preset ? preset->scheme : TSlots{};
}

// Every file below folder with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? test::readBytes(entry.path().string()) : "<folder>";
    return files;
}

int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')) + 1; }

// The number (from 1) of the line that reads line, its break aside; 0 when there is none.
int lineOf(const std::string& text, const std::string& line)
{
    int number = 1;
    for (std::size_t at = 0; at < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string current = text.substr(at, end - at);
        if (!current.empty() && current.back() == '\r')
            current.pop_back();
        if (current == line)
            return number;
        at = end + 1;
    }
    return 0;
}

// The text with what put before its line-th line, with the text's own line break (the
// templates have CR LF).
std::string inserted(const std::string& text, int line, const std::string& what)
{
    std::size_t at = 0;
    for (int i = 1; i < line; ++i)
        at = text.find('\n', at) + 1;
    return text.substr(0, at) + what + (text.find("\r\n") != std::string::npos ? "\r\n" : "\n") + text.substr(at);
}

struct Checks : ::testing::Test {
    TempFolder docs;
    std::string program = docs / "program/";
    PrivateFolder folder{"veltrano-check-test-"};
    PosixLimitedChild child;
    MessageTexts texts;
    BackgroundCheck check{child, folder, texts};
    // The check run() drives.
    BackgroundCheck* active = &check;

    void SetUp() override { std::filesystem::create_directories(program); }

    // One check of text as the document file, driven as the window drives it: on output, and
    // at the time limit.
    const CheckResult& run(const TSlots& scheme, const std::string& file, const std::string& text)
    {
        BackgroundCheck& check = *active;
        const CheckSource source{&scheme, file, program, lineCount(text)};
        if (!check.start(source, [&](const std::string& path) { test::writeBytes(path, text); }))
            return check.result();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(check.timeLimitMs());
        while (!check.advance()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count();
            if (left <= 0) {
                check.timeOut();
                break;
            }
            pollfd p{check.outputFd(), POLLIN, 0};
            if (p.fd >= 0)
                ::poll(&p, 1, int(std::min<long long>(left, 100)));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return check.result();
    }
};

TEST_F(Checks, AnErrorTypedIntoEachTemplateIsFoundAndGoneAfterTheFix)
{
    const struct {
        const char* preset;
        const char* mask;
        const char* before;  // the error goes on the line before this one
        const char* error;
    } rows[] = {
        {"nasm-x86-64.ini", "NASM x86-64 Linux.msk", "_start:", "        mov     eax, ["},
        {"nasm-x86-32.ini", "NASM 32-bit Linux.msk", "_start:", "        movx    eax, 1"},
        {"yasm-x86-64.ini", "NASM x86-64 Linux.msk", "_start:", "        mov     eax, ["},
        {"gas-x86-64.ini", "GNU as x86-64 Linux.msk", "_start:", "        movl    %eax"},
        {"fasm-x86-64.ini", "FASM x86-64 Linux.msk", "start:", "        mov     eax, ["},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.preset);
        const TSlots scheme = presetScheme(row.preset);
        const std::string file = docs / "my src/hello (1).asm";
        const std::string good = test::readBytes(shipped(std::string("masks/") + row.mask));
        ASSERT_FALSE(good.empty());
        // The document on disk is an older text; the check reads the editor's.
        test::writeBytes(file, "old text\n");
        const auto before = snapshot(docs.path());

        const CheckResult& clean = run(scheme, file, good);
        EXPECT_EQ(clean.outcome, CheckOutcome::Done) << CheckStatusText(clean, texts);
        EXPECT_EQ(clean.errors, 0);
        EXPECT_TRUE(clean.marks.empty());

        const int line = lineOf(good, row.before);
        ASSERT_GT(line, 0);
        const CheckResult& broken = run(scheme, file, inserted(good, line, row.error));
        EXPECT_EQ(broken.outcome, CheckOutcome::Done) << CheckStatusText(broken, texts);
        EXPECT_EQ(broken.errors, 1);
        ASSERT_EQ(broken.marks.size(), 1u);
        EXPECT_EQ(broken.marks[0].line, line);
        EXPECT_FALSE(broken.marks[0].warning);
        EXPECT_NE(broken.marks[0].tooltip.find("rror"), std::string::npos) << broken.marks[0].tooltip;
        EXPECT_EQ(broken.messages.at(std::size_t(broken.marks[0].row)).tool, MessageTool::Assembler);
        EXPECT_LT(broken.elapsedMs, BackgroundCheck::kTimeLimitMs);

        EXPECT_EQ(run(scheme, file, good).errors, 0);
        EXPECT_TRUE(check.result().marks.empty());
        // Nothing beside the source, nothing in the program folder, and nothing left of the
        // check's own files.
        EXPECT_EQ(snapshot(docs.path()), before);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST_F(Checks, IncludeFilesAreFoundInTheWorkFolderAndBesideTheDocument)
{
    const struct {
        const char* name;
        TSlots scheme;
        const char* include;  // in the work folder; the defs file stands beside the document
        std::string text;
    } rows[] = {
        {"nasm", presetScheme("nasm-x86-64.ini"), "%define TWO 2\n",
         "%include \"work.inc\"\n%include \"defs.inc\"\nmov eax, TWO + THREE\nmov eax, [\n"},
        {"yasm", presetScheme("yasm-x86-64.ini"), "%define TWO 2\n",
         "%include \"work.inc\"\n%include \"defs.inc\"\nmov eax, TWO + THREE\nmov eax, [\n"},
        {"as", presetScheme("gas-x86-64.ini"), ".set TWO, 2\n",
         ".include \"work.inc\"\n.include \"defs.inc\"\nmovl $TWO + THREE, %eax\nmovl %eax\n"},
        {"fasm", presetScheme("fasm-x86-64.ini"), "TWO = 2\n",
         "format ELF64\ninclude 'work.inc'\ninclude 'defs.inc'\nmov eax, TWO + THREE\nmov eax, [\n"},
    };
    for (auto row : rows) {
        SCOPED_TRACE(row.name);
        const std::string work = docs / "work";
        test::writeBytes(work + "/work.inc", row.include);
        const std::string defs = std::string(row.name) == "as" ? ".set THREE, 3\n"
                                 : std::string(row.name) == "fasm" ? "THREE = 3\n"
                                                                   : "%define THREE 3\n";
        test::writeBytes(docs / "src/defs.inc", defs);
        row.scheme.WDir = work;
        // Only the last line is wrong: both files were read.
        const CheckResult& r = run(row.scheme, docs / "src/p.asm", row.text);
        EXPECT_EQ(r.outcome, CheckOutcome::Done) << CheckStatusText(r, texts);
        ASSERT_EQ(r.marks.size(), 1u) << CheckStatusText(r, texts);
        EXPECT_EQ(r.marks[0].line, lineCount(row.text) - 1);
    }
}

TEST_F(Checks, HostileSourcesAreStoppedByTheLimits)
{
    const struct {
        const char* name;
        TSlots scheme;
        std::string text;
        CheckOutcome outcome;
        const char* detail;
    } rows[] = {
        {"an endless %rep", presetScheme("nasm-x86-64.ini"), "%rep 1000000\n%rep 1000000\nnop\n%endrep\n%endrep\n",
         CheckOutcome::TimedOut, ""},
        {"nasm reading /dev/zero", presetScheme("nasm-x86-64.ini"), "%include \"/dev/zero\"\n", CheckOutcome::TimedOut, ""},
        // Out of memory at the address-space limit, long before the time limit.
        {"as reading /dev/zero", presetScheme("gas-x86-64.ini"), ".include \"/dev/zero\"\n", CheckOutcome::Failed,
         "/usr/bin/as: out of memory allocating"},
        {"an output over the file size limit", presetScheme("gas-x86-64.ini"), ".data\n.skip 300000000, 1\n",
         CheckOutcome::OverLimits, "File size limit exceeded"},
        {"more output than the check reads", presetScheme("nasm-x86-64.ini"),
         "%rep 20000\n%warning " + std::string(100, 'w') + "\n%endrep\n", CheckOutcome::TooMuchOutput, ""},
    };
    // Stopped sooner than the window's checks are (kTimeLimitMs): what matters is that they are.
    BackgroundCheck quick(child, folder, texts, 1500);
    active = &quick;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = snapshot(docs.path());
        const CheckResult& r = run(row.scheme, docs / "src/p.asm", row.text);
        EXPECT_EQ(r.outcome, row.outcome) << CheckStatusText(r, texts);
        EXPECT_EQ(r.detail.substr(0, std::strlen(row.detail)), row.detail);
        EXPECT_TRUE(r.marks.empty());
        EXPECT_FALSE(quick.running());
        EXPECT_EQ(snapshot(docs.path()), before);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST_F(Checks, NothingRunsWithoutAKnownAssembler)
{
    bool written = false;
    const auto write = [&](const std::string&) { written = true; };
    TSlots linker = test::NasmScheme("/usr/bin/ld");
    EXPECT_FALSE(check.start({nullptr, docs / "p.asm", program, 1}, write));
    EXPECT_EQ(check.result().outcome, CheckOutcome::Off);
    EXPECT_FALSE(check.start({&linker, docs / "p.asm", program, 1}, write));
    EXPECT_EQ(check.result().outcome, CheckOutcome::Off);
    EXPECT_FALSE(written);
    EXPECT_FALSE(check.running());
}

TEST_F(Checks, ACopyThatCannotBeWrittenOrAToolThatCannotStartIsAFailedCheck)
{
    const TSlots nasm = test::NasmScheme();
    EXPECT_FALSE(check.start({&nasm, docs / "p.asm", program, 1},
                             [](const std::string&) { throw std::runtime_error("No space left on device"); }));
    EXPECT_EQ(check.result().outcome, CheckOutcome::Failed);
    EXPECT_EQ(CheckStatusText(check.result(), texts),
              "Check failed: the text could not be copied for it (No space left on device)");

    // A program called nasm that the system cannot start.
    test::writeBytes(program + "nasm", "not a program");
    TSlots own = test::NasmScheme(program + "nasm");
    const CheckResult& r = run(own, docs / "p.asm", "nop\n");
    // As in a build, the shell tries after the direct start, and says why it cannot.
    EXPECT_EQ(r.outcome, CheckOutcome::Failed);
    EXPECT_EQ(CheckStatusText(r, texts), "Check failed: /bin/sh: 1: " + program + "nasm: Permission denied");
}

TEST_F(Checks, ANewerCheckOrACancelEndsTheRunningOne)
{
    const TSlots nasm = presetScheme("nasm-x86-64.ini");
    const std::string endless = "%rep 1000000\n%rep 1000000\nnop\n%endrep\n%endrep\n";
    const CheckSource source{&nasm, docs / "p.asm", program, 5};
    const auto write = [&](const std::string& path) { test::writeBytes(path, endless); };
    ASSERT_TRUE(check.start(source, write));
    ASSERT_TRUE(check.start(source, write));
    EXPECT_TRUE(check.running());
    EXPECT_FALSE(check.advance());
    check.cancel();
    EXPECT_FALSE(check.running());
    EXPECT_EQ(check.outputFd(), -1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The next one runs as usual.
    EXPECT_EQ(run(nasm, docs / "p.asm", "mov eax, [\n").errors, 1);
}

} // namespace
} // namespace vt
