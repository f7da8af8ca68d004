/*
 * Checks how text is converted between CR LF, LF and CR line ends, and how source files are read
 * from and written to disk. The conversion tests compare fixed inputs with expected bytes, then
 * set FindLineEnds against a slow reference on random texts. The disk tests share a fixture with
 * its own temporary folder, and count the folder's entries after a write to show that no working
 * file stays behind. Failures are expected as FileError.
 */
#include "document/SourceFile.h"

#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

using namespace vt;
namespace fs = std::filesystem;

namespace {

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct LineEndCase {
    const char* name;
    std::string in;
    std::string out;
};

class CrLf : public testing::TestWithParam<LineEndCase> {};

TEST_P(CrLf, LinesJoinWithCrLfAndNothingAfterTheLast)
{
    EXPECT_EQ(ToCrLf(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrLf,
    testing::Values(LineEndCase{"empty", "", ""}, LineEndCase{"one_line", "mov ax, bx", "mov ax, bx"},
                    LineEndCase{"lf", "a\nb", "a\r\nb"}, LineEndCase{"cr", "a\rb", "a\r\nb"},
                    LineEndCase{"crlf", "a\r\nb", "a\r\nb"}, LineEndCase{"mixed", "a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd"},
                    LineEndCase{"lf_cr_is_two_breaks", "a\n\rb", "a\r\n\r\nb"},
                    LineEndCase{"trailing_break_is_an_empty_last_line", "a\r\n", "a\r\n"},
                    LineEndCase{"two_trailing_breaks", "a\n\n", "a\r\n\r\n"}, LineEndCase{"lone_cr_at_end", "a\r", "a\r\n"},
                    LineEndCase{"high_bytes_kept", "\x80\xff\xc0\n\xe9", "\x80\xff\xc0\r\n\xe9"}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST(LineEnds, MostBreaksDecideTheMainKindAndATieGoesToTheFirst)
{
    struct Row {
        const char* text;
        std::optional<LineEnds> main;
        bool crlf, lf, cr;
    };
    // Ties show the rule: "a\nb\r\n" has one LF and one CR LF, and LF wins because it comes first.
    const Row rows[] = {
        {"", std::nullopt, false, false, false},
        {"no break", std::nullopt, false, false, false},
        {"a\nb\n", LineEnds::Lf, false, true, false},
        {"a\r\nb\r\n", LineEnds::CrLf, true, false, false},
        {"a\rb\r", LineEnds::Cr, false, false, true},
        {"a\nb\r\nc\r\n", LineEnds::CrLf, true, true, false},
        {"a\r\nb\n", LineEnds::CrLf, true, true, false},
        {"a\nb\r\n", LineEnds::Lf, true, true, false},
        {"a\n\r", LineEnds::Lf, false, true, true},      // LF then a lone CR: no CR LF
        {"a\r\r\n", LineEnds::Cr, true, false, true},   // a lone CR, then CR LF
        {"\r", LineEnds::Cr, false, false, true},
    };
    for (const Row& r : rows) {
        const LineEndsFound found = FindLineEnds(r.text);
        EXPECT_EQ(found.main, r.main) << r.text;
        EXPECT_EQ(found.crlf, r.crlf) << r.text;
        EXPECT_EQ(found.lf, r.lf) << r.text;
        EXPECT_EQ(found.cr, r.cr) << r.text;
    }
    EXPECT_EQ(ToLf("a\rb\nc\r\nd\n"), "a\nb\nc\nd\n");
    EXPECT_EQ(WithLineEnds("a\rb\nc\r\nd\n", LineEnds::Cr), "a\rb\rc\rd\r");
}

// The line ends of random texts of CR, LF and letters, against a look at every byte.
TEST(LineEnds, FoundAsByteByByte)
{
    // The slow reference: it counts each kind of break, remembers the first one, and derives the
    // main kind from both.
    const auto byteByByte = [](std::string_view bytes) {
        std::size_t counts[3] = {};  // CR LF, LF, CR
        std::optional<LineEnds> first;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r' && bytes[i] != '\n')
                continue;
            LineEnds kind = LineEnds::Lf;
            if (bytes[i] == '\r')
                kind = i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineEnds::CrLf : LineEnds::Cr;
            // Adds 1 for CR LF, so that its LF is not counted again as a break of its own.
            i += kind == LineEnds::CrLf;
            ++counts[kind == LineEnds::CrLf ? 0 : kind == LineEnds::Lf ? 1 : 2];
            first = first.value_or(kind);
        }
        LineEndsFound found{first, counts[0] > 0, counts[1] > 0, counts[2] > 0};
        const auto count = [&](LineEnds k) { return counts[k == LineEnds::CrLf ? 0 : k == LineEnds::Lf ? 1 : 2]; };
        // The comparison is strict, so the first kind keeps a tie. A tie between two other kinds
        // goes to the earlier in this list: "\n\r\r\r\n\r\n" has one LF, two CR and two CR LF, and
        // gives CR LF.
        for (LineEnds k : {LineEnds::Lf, LineEnds::CrLf, LineEnds::Cr})
            if (found.main && count(k) > count(*found.main))
                found.main = k;
        return found;
    };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 5000; ++round) {
        // Lengths run from 0 to 23, so the empty text is covered too. With three symbols, adjacent
        // CR and LF are frequent.
        std::string text(random() % 24, 'a');
        for (char& c : text)
            c = "\r\na"[random() % 3];
        const LineEndsFound expected = byteByByte(text);
        const LineEndsFound found = FindLineEnds(text);
        EXPECT_EQ(found.main, expected.main) << testing::PrintToString(text);
        EXPECT_EQ(found.crlf, expected.crlf) << testing::PrintToString(text);
        EXPECT_EQ(found.lf, expected.lf) << testing::PrintToString(text);
        EXPECT_EQ(found.cr, expected.cr) << testing::PrintToString(text);
    }
}

class SourceFileIo : public testing::Test {
protected:
    // Must stay above dir: members are initialised in the order of declaration, and dir is bound
    // from temp.path().
    test::TempFolder temp;
    const fs::path& dir = temp.path();
};

TEST_F(SourceFileIo, WriteThenReadKeepsBytesAndPermissions)
{
    VT_POSIX_ONLY("file modes");
    const std::string path = (dir / "prog.asm").string();
    // The temporary stream closes at the end of this statement, so the old file is complete before
    // its mode is set and it is overwritten.
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0754);
    // The explicit length keeps the zero byte, which would otherwise end the string. Eight bytes
    // go in and nine come back, as the LF has become CR LF.
    WriteSourceFile(path, std::string("db 0\n\x00\x80\xff", 8));
    EXPECT_EQ(ReadSourceFile(path), std::string("db 0\r\n\x00\x80\xff", 9));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0754u);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SourceFileIo, FailedWriteLeavesTheOldFileAndSaysWhy)
{
    // A folder stands where the file should be renamed to: the rename fails after the write.
    const fs::path target = dir / "taken";
    fs::create_directory(target);
    // With a file inside, the folder cannot be removed by a plain remove either.
    std::ofstream(target / "inside") << "keep";
    try {
        WriteSourceFile(target.string(), "new");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("taken"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(target));
    // The iterator does not descend, so the one entry is the folder itself and the failed write
    // has left no other file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SourceFileIo, ReadingWhatIsNoRegularFileThrowsAtOnce)
{
    VT_POSIX_ONLY("FIFOs and /dev/zero; the reader's Windows devices are in win32/FileBytes_test");
    // A pipe without a writer would block the open; a device would fill the memory.
    const std::string pipe = (dir / "pipe.asm").string();
    // An assertion, because without the pipe the read below would throw merely for a missing file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.asm");
    for (const std::string& path : {(dir / "none.asm").string(), pipe, (dir / "zero.asm").string(), dir.string()}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(ReadSourceFile(path), FileError);
    }
}

// A save through a link writes the linked file and keeps the link; the build's copy goes
// the same way.
TEST_F(SourceFileIo, SavingThroughALinkWritesTheLinkedFile)
{
    VT_POSIX_ONLY("symbolic links (Wine makes none)");
    fs::create_directories(dir / "real");
    std::ofstream((dir / "real/target.asm").string()) << "old";
    // The link's target is relative to the folder of the link, not to the working directory, so
    // the writer has to resolve it from there.
    fs::create_symlink("real/target.asm", dir / "link.asm");
    for (const bool scratch : {false, true}) {
        // Each pass writes a different text, so the second cannot succeed on what the first left
        // behind.
        WriteSourceFile((dir / "link.asm").string(), scratch ? "scratch" : "saved", scratch ? Flush::Scratch : Flush::Durable);
        EXPECT_TRUE(fs::is_symlink(dir / "link.asm"));
        EXPECT_EQ(ReadSourceFile((dir / "real/target.asm").string()), scratch ? "scratch" : "saved");
    }
}

} // namespace
