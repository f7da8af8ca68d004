/*
 * Checks how a scheme and a document's folders become the command that assembles a copy of the
 * document. The tests set a few fields of a scheme, hand it to make() on the shared fixture and
 * compare the result: a list of words to run directly, or a shell line with its values kept apart,
 * plus environment values for fasm. When the scheme's assembler is not one the check accepts, no
 * command comes back. The document's folder has a space in its name, so a value split at spaces
 * would show in the comparisons.
 */
#include "toolchain/CheckCommand.h"

#include "support/NasmScheme.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vt {
namespace {

using test::TempFolder;
using Words = std::vector<std::string>;

TEST(CheckCommand, OnlyTheKnownAssemblersByTheirProgramsName)
{
    // The whole last part of the path must match. A nasm in another folder is known, while a
    // suffix, a prefix or a target name before "as" makes it unknown. A path that is empty or ends
    // in a slash has no program name left to match.
    const struct {
        const char* path;
        std::optional<CheckedAssembler> known;
    } rows[] = {
        {"/usr/bin/nasm", CheckedAssembler::Nasm},
        {"/opt/nasm-2.16/bin/nasm", CheckedAssembler::Nasm},
        {"/usr/bin/yasm", CheckedAssembler::Yasm},
        {"/usr/bin/as", CheckedAssembler::GnuAs},
        {"/usr/bin/fasm", CheckedAssembler::Fasm},
        {"/usr/bin/ld", std::nullopt},
        {"/usr/bin/gdb", std::nullopt},
        {"/usr/bin/nasm.sh", std::nullopt},
        {"/home/me/bin/mynasm", std::nullopt},
        {"/usr/bin/x86_64-linux-gnu-as", std::nullopt},
        {"/usr/bin/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KnownAssembler(row.path), row.known) << row.path;
}

struct Check : ::testing::Test {
    // Must stay the first member: the paths below are initialised from it, in order of
    // declaration.
    TempFolder root;
    std::string source = root / "My src/prog.asm";
    std::string work = root / "work";
    std::string current = root / "current";
    // This folder and the check folder carry their closing slash, work and current do not. That is
    // why the expected include words below add one to the latter.
    std::string program = root / "program/";
    std::string checks = root / "check/";
    void SetUp() override
    {
        // Only folders are made. The document prog.asm is never written, so these tests get their
        // command from its path alone.
        for (const std::string& f : {root / "My src", work, current, program, checks})
            std::filesystem::create_directories(f);
    }
    std::optional<CheckCommand> make(const TSlots& scheme, std::optional<std::string> include = std::nullopt)
    {
        return MakeCheckCommand({scheme, source, program, current, checks, std::move(include)});
    }
};

TEST_F(Check, TheBuildsParametersWithEveryMacroInTheCheckFolderAndTheIncludeFolders)
{
    TSlots s = test::NasmScheme();
    s.P_Asm = "-f elf64 -Xvc <SP><SN>.asm -o <SSP><SSN>.o -l <AP>list.lst -MD <SAP>x.d";
    s.WDir = work;
    const auto c = make(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->assembler, CheckedAssembler::Nasm);
    EXPECT_EQ(c->copy, checks + "prog.asm");
    EXPECT_EQ(c->folder, checks);
    // <SP>, <SSP>, <AP> and <SAP> all turn into the check folder here, so the object, listing and
    // dependency files land there and not beside the document or the program. The real folders
    // appear only after -I, the work folder before the document's, and a path with a space stays
    // one word.
    EXPECT_EQ(c->direct, (Words{"/usr/bin/nasm", "-I", work + "/", "-I", root / "My src/", "-f", "elf64", "-Xvc",
                                checks + "prog.asm", "-o", checks + "prog.o", "-l", checks + "list.lst", "-MD",
                                checks + "x.d"}));
    EXPECT_TRUE(c->environment.empty());
}

TEST_F(Check, TheIncludeFoldersAreThoseABuildReads)
{
    const struct {
        const char* name;
        std::string workFolder;
        Words includes;
    } rows[] = {
        {"work folder is the document's", "<SP>", {"-I", root / "My src/"}},
        {"a work folder of its own first", work + "/", {"-I", work + "/", "-I", root / "My src/"}},
        {"no work folder: the current one", "", {"-I", current + "/", "-I", root / "My src/"}},
        {"a missing one: the current one", root / "none", {"-I", current + "/", "-I", root / "My src/"}},
    };
    for (const auto& row : rows) {
        TSlots s = test::NasmScheme();
        s.P_Asm = "<SN>.asm";
        s.WDir = row.workFolder;
        const auto c = make(s);
        ASSERT_TRUE(c) << row.name;
        Words expected{"/usr/bin/nasm"};
        expected.insert(expected.end(), row.includes.begin(), row.includes.end());
        expected.push_back("prog.asm");
        EXPECT_EQ(c->direct, expected) << row.name;
    }
}

TEST_F(Check, FasmReadsItsIncludeFoldersFromINCLUDE)
{
    TSlots s = test::NasmScheme("/usr/bin/fasm");
    s.P_Asm = "./<SN>.asm ./<SN>.out";
    s.WDir = work;
    // No -I words for fasm: the folders are joined with semicolons, and an INCLUDE value that was
    // there before comes last. An empty earlier value counts as none, so no separator is left at
    // the end.
    const struct {
        std::optional<std::string> before;
        std::string include;
    } rows[] = {
        {std::nullopt, work + "/;" + root / "My src/"},
        {"/usr/share/fasm", work + "/;" + root / "My src/;/usr/share/fasm"},
        {"", work + "/;" + root / "My src/"},
    };
    for (const auto& row : rows) {
        const auto c = make(s, row.before);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->direct, (Words{"/usr/bin/fasm", "./prog.asm", "./prog.out"}));
        EXPECT_EQ(c->environment, (ShellValues{{"INCLUDE", row.include}}));
    }
    // A folder whose name holds the list's separator cannot be on it.
    s.WDir = root / "a;b";
    // The folder has to exist, or the current folder would take its place and the separator in the
    // name would not be what is tested.
    std::filesystem::create_directories(s.WDir);
    const auto c = make(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->environment, (ShellValues{{"INCLUDE", root / "My src/"}}));
}

TEST_F(Check, ParametersTheShellMustReadGoThroughItWithTheValuesOutsideTheLine)
{
    TSlots s = test::NasmScheme("/usr/bin/as");
    // The quotes and the # keep these parameters from being split into words directly.
    s.P_Asm = "--64 \"./<SN>.asm\" -o '<SP>x.o' # a comment";
    const auto c = make(s);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->direct.empty());
    ASSERT_EQ(c->shell.size(), 3u);
    EXPECT_EQ(c->shell[0], "/bin/sh");
    EXPECT_EQ(c->shell[1], "-c");
    // A macro inside double quotes becomes a bare reference. Inside single quotes nothing would be
    // expanded, so the quote is closed, the reference is put in double quotes and the single quote
    // is opened again: '<SP>x.o' becomes ''"${VELTRANO_SP}"'x.o'.
    EXPECT_EQ(c->shell[2], "\"${VELTRANO_TOOL}\" -I \"${VELTRANO_INCLUDE1}\" --64 \"./${VELTRANO_SN}.asm\" -o "
                           "''\"${VELTRANO_SP}\"'x.o' # a comment");
    const ShellValues expected{{"VELTRANO_INCLUDE1", root / "My src/"}, {"VELTRANO_TOOL", "/usr/bin/as"},
                               {"VELTRANO_SN", "prog"}, {"VELTRANO_SP", checks}};
    EXPECT_EQ(c->shellValues, expected);
}

TEST_F(Check, NoCheckWithAProgramTheCheckMayNotRunOnItsOwn)
{
    // A real, executable file, so the rows that point beside the document are refused for the
    // place and not because nothing is there.
    test::writeBytes(root / "My src/nasm", "#!/bin/sh\ntouch PWNED\n");
    ::chmod((root / "My src/nasm").c_str(), 0755);
    std::filesystem::create_directories(root / "folder/nasm");
    test::writeBytes(program + "nasm", "#!/bin/sh\n");
    ::chmod((program + "nasm").c_str(), 0755);
    const struct {
        const char* name;
        std::string assembler;
        bool checked;
    } rows[] = {
        {"the linker", "/usr/bin/ld", false},
        {"no program", "", false},
        {"a known name that is not there", root / "nowhere/nasm", false},
        {"a folder of that name", root / "folder/nasm", false},
        {"a bare name", "nasm", false},
        {"beside the document", "<SP>nasm", false},
        {"beside the document, short form", "<SSP>nasm", false},
        {"named after the document", "/usr/bin/<SN>", false},
        {"in the program folder", "<AP>nasm", true},
        {"the installed one", "/usr/bin/nasm", true},
    };
    for (const auto& row : rows) {
        // The last row needs nasm installed at that path, because a known name without a file gets
        // no command.
        TSlots s = test::NasmScheme(row.assembler);
        EXPECT_EQ(make(s).has_value(), row.checked) << row.name;
    }
}

} // namespace
} // namespace vt
