/*
 * Checks that settings survive the trip from a registry store into a profile file and back, and
 * what each direction refuses, skips or cuts. A test typically fills a MemoryRegistry through put,
 * runs ExportSettings or ImportSettings on a file in a temporary folder, then compares the file's
 * bytes, the ImportResult or a dump of the store. Keys two levels below the root travel as
 * [First\Second] sections, while values held directly in a first-level key stay behind. Trouble in
 * the store surfaces as RegistryError, trouble with the file or its contents as ProfileError.
 */
#include "settings/SettingsTransfer.h"

#include "FailingRegistry.h"
#include "platform/MemoryRegistry.h"
#include "platform/ProfileFile.h"
#include "support/PosixOnly.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace vt {
namespace {

namespace fs = std::filesystem;
constexpr RegRoot kCU = RegRoot::CurrentUser;
const std::string kRoot = "Software\\Tellurix\\Veltrano";

// The key is relative to kRoot, written the way a section name in the file is, so "Paths\\0" here
// is [Paths\0] there.
void put(Registry& r, const std::string& key, const std::string& name, const std::string& text)
{
    r.createKey(kCU, kRoot + "\\" + key);
    r.writeText(kCU, kRoot + "\\" + key, name, text);
}

std::string get(const Registry& r, const std::string& key, const std::string& name)
{
    return r.readText(kCU, kRoot + "\\" + key, name);
}

// Every value of a store below the root as "key|name=text" lines, in listing order.
std::string dump(const Registry& r, const std::string& path = kRoot)
{
    // A missing path gives an empty text. A key that exists but holds no values leaves no trace
    // either, so tests that care about such a key ask keyExists.
    if (!r.keyExists(kCU, path))
        return {};
    std::string out;
    for (const auto& name : r.valueNames(kCU, path)) {
        // Cutting off the root leaves the backslash in front: ok=1 in Settings\Main becomes
        // "\Settings\Main|ok=1".
        out += path.substr(kRoot.size()) + "|" + name + "=";
        // Numbers get the "dword:" mark so that a number replaced by a text of the same digits
        // still shows as a difference.
        out += r.valueType(kCU, path, name) == RegType::Text ? r.readText(kCU, path, name)
                                                             : "dword:" + std::to_string(r.readDword(kCU, path, name));
        out += "\n";
    }
    for (const auto& sub : r.subKeys(kCU, path))
        out += dump(r, path + "\\" + sub);
    return out;
}

class SettingsTransferTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    fs::path dir;
    std::string file;
    MemoryRegistry store;

    void SetUp() override
    {
        dir = temp.path();
        file = (dir / "settings.ini").string();
    }

    // Binary mode keeps CR LF and odd bytes as they are on disk. A missing file reads as an empty
    // text, so absence has to be tested with fs::exists.
    std::string readFile() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

    // A store as the program leaves it, with values that a profile file cannot carry plainly.
    void fill()
    {
        put(store, "Settings\\Main", "DelLog", "-1");
        put(store, "Settings\\Main", "Syntax", "Default.hgl");
        put(store, "Settings\\Keywords", "0", "*Warni");
        put(store, "Settings\\Font", "WFontName", "  padded  ");
        put(store, "Settings\\Font", "DFontName", "\"quoted\"");
        put(store, "Settings\\Font", "Other", "'single'");
#ifdef _WIN32
        // Windows' profile functions end a value at a zero byte.
        put(store, "Settings\\Binary", "Bytes", std::string("\x01\x7f\x80\xff=;[x]z\t", 11));
#else
        // The length is given because the literal holds a zero byte, where a plain C string would
        // end. The bytes also include "=", ";" and brackets, which mean something in a profile
        // file, and a tab at the end.
        put(store, "Settings\\Binary", "Bytes", std::string("\x01\x7f\x80\xff=;[x]\0z\t", 12));
#endif
        put(store, "Paths", "CurrentPath", "/home/user/src");
        // A number in a first-level key does not disturb the export. The same type two levels down
        // makes it throw, as AFailedExportKeepsThePreviousFileWhole shows.
        store.writeDword(kCU, kRoot + "\\Paths", "CurrentCompiler", 1);
        put(store, "Paths\\0", "S_Name", "NASM");
        put(store, "Paths\\0", "P_Asm", "nasm -f elf \"<SN>\"");
        put(store, "Paths\\1", "S_Name", "FASM");
        put(store, "Tools\\0", "T_Name", "Calc");
        put(store, "Toolbars\\MainToolbar", "Rev", "2000");
        put(store, "Recent", "MRU1", "/src/a.asm");
    }
};

TEST_F(SettingsTransferTest, RoundTripIsByteIdenticalAndLeavesOutFirstLevelValues)
{
    fill();
    ExportSettings(store, file);
    const std::string first = readFile();
    EXPECT_NE(first.find("[Settings\\Main]\r\nDelLog=-1\r\nSyntax=Default.hgl\r\n"), std::string::npos) << first;

    MemoryRegistry other;
    const ImportResult result = ImportSettings(other, file);
    // fill writes 15 values. CurrentPath, CurrentCompiler and MRU1 sit in first-level keys and
    // stay behind, which leaves 12.
    EXPECT_EQ(result.values, 12);
    EXPECT_TRUE(result.skippedSections.empty());
    ExportSettings(other, file);
    // Equal files alone would not reveal something lost by the first export, since it would be
    // missing from both. The loop below therefore compares the imported values with the original
    // store.
    EXPECT_EQ(readFile(), first);

    // Every two-level value arrives unchanged, blanks, quotes and odd bytes included.
    for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{
             {"Settings\\Font", "WFontName"}, {"Settings\\Font", "DFontName"}, {"Settings\\Font", "Other"},
             {"Settings\\Binary", "Bytes"}, {"Paths\\0", "P_Asm"}, {"Toolbars\\MainToolbar", "Rev"}})
        EXPECT_EQ(get(other, key, name), get(store, key, name)) << name;
    // The recent files and the current compiler scheme stay behind.
    EXPECT_FALSE(other.keyExists(kCU, kRoot + "\\Recent"));
    // The Paths key itself exists, as parent of Paths\0 and Paths\1, but must hold no values of
    // its own.
    EXPECT_EQ(other.valueNames(kCU, kRoot + "\\Paths"), std::vector<std::string>{});
    EXPECT_EQ(first.find("MRU"), std::string::npos);
    EXPECT_EQ(first.find("CurrentCompiler"), std::string::npos);
}

TEST_F(SettingsTransferTest, ExportReplacesAnOldFileAndLeavesNoneForAnEmptyStore)
{
    // The old section must be gone afterwards: an export replaces the file and does not merge into
    // it.
    writeFile("[Old\\Stuff]\r\nx=1\r\n");
    put(store, "Settings\\Main", "DelLog", "0");
    ExportSettings(store, file);
    EXPECT_EQ(readFile(), "[Settings\\Main]\r\nDelLog=0\r\n");

    // A store without keys, or with values only in first-level keys, exports nothing.
    MemoryRegistry empty;
    MemoryRegistry firstLevelOnly;
    put(firstLevelOnly, "Recent", "MRU1", "/a.asm");
    for (const Registry* nothing : {&empty, &firstLevelOnly}) {
        // Written anew in each round, so that the missing file below proves the export removed an
        // existing one.
        writeFile("old");
        ExportSettings(*nothing, file);
        EXPECT_FALSE(fs::exists(file));
    }
}

// An export that fails leaves the previous export as it was: the new file is written beside
// it and takes its name only when complete.
TEST_F(SettingsTransferTest, AFailedExportKeepsThePreviousFileWhole)
{
    const std::string previous = "[Settings\\Main]\r\nDelLog=0\r\n";
    // The broken key is in turn the first, second and third one put into the store, so the failure
    // can strike before or after other sections have been handled.
    for (const char* broken : {"Paths\\0", "Settings\\Main", "Tools\\9"}) {
        SCOPED_TRACE(broken);
        store.clear();
        put(store, "Paths\\0", "S_Name", "NASM");
        put(store, "Settings\\Main", "DelLog", "-1");
        put(store, "Tools\\9", "T_Name", "Calc");
        // A number where the export expects text makes the store side fail, hence RegistryError.
        store.writeDword(kCU, kRoot + "\\" + broken, "Number", 7);
        writeFile(previous);
        EXPECT_THROW(ExportSettings(store, file), RegistryError);
        EXPECT_EQ(readFile(), previous);
        // The number has to go first, or its RegistryError could hide the ProfileError expected
        // for the line break.
        store.deleteValue(kCU, kRoot + "\\" + broken, "Number");
        put(store, broken, "Bad", "two\nlines");
        EXPECT_THROW(ExportSettings(store, file), ProfileError);
        EXPECT_EQ(readFile(), previous);
        // One entry in the folder means that the half-written file was cleaned up too.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

TEST_F(SettingsTransferTest, ExportRefusesNamesAndValuesAFileCannotHold)
{
    // Each case would read back as something else: "a=b" splits at its first "=", a leading blank
    // is trimmed, "[x]" looks like a section, and CR or LF ends the line.
    const std::pair<std::string, std::string> cases[] = {
        {"a=b", "x"}, {" lead", "x"}, {"[x]", "x"}, {"ok", "two\nlines"}, {"ok", "cr\rhere"}};
    for (const auto& [name, value] : cases) {
        // Without this, a bad name from an earlier round would still be there and cause the throw
        // by itself.
        store.clear();
        put(store, "Settings\\Main", name, value);
        EXPECT_THROW(ExportSettings(store, file), ProfileError) << name;
    }
}

// An import file that is no regular file is refused at once: a pipe would wait for a writer,
// a device would never end.
TEST_F(SettingsTransferTest, ImportRefusesWhatIsNoRegularFileAndAFileTooLarge)
{
    VT_POSIX_ONLY("FIFOs and /dev/zero; the reader's Windows devices are in win32/FileBytes_test");
    const std::string pipe = (dir / "pipe.ini").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A link to a device must be judged by its target, yet the error has to name the path that was
    // passed in.
    fs::create_symlink("/dev/zero", dir / "zero.ini");
    const std::string huge = (dir / "huge.ini").string();
    std::ofstream(huge) << "[Settings\\Main]\r\nDelLog=0\r\n";
    // One byte over the limit. The file starts with a valid section, so a reader that ignored the
    // size would import DelLog and be caught by the last check.
    fs::resize_file(huge, ProfileFile::kMaxFileSize + 1);
    const std::pair<std::string, std::string> rows[] = {
        {pipe, "Not a regular file"},
        {(dir / "zero.ini").string(), "Not a regular file"},
        {huge, "Larger than 16 MB"},
    };
    for (const auto& [path, reason] : rows) {
        try {
            ImportSettings(store, path);
            // EXPECT_THROW would not show the message, so the exception is caught by hand, and a
            // call that returns normally must be reported here.
            ADD_FAILURE() << path << " was imported";
        } catch (const ProfileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    // None of the refused files may have created even the outermost key.
    EXPECT_FALSE(store.keyExists(kCU, "Software"));
}

TEST_F(SettingsTransferTest, ExportToAFolderFailsAndKeepsTheFolder)
{
    put(store, "Settings\\Main", "DelLog", "-1");
    // The target name is already taken by a folder, which the export must neither replace nor
    // remove.
    EXPECT_THROW(ExportSettings(store, dir.string()), ProfileError);
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(SettingsTransferTest, HandWrittenFileSetsOnlyItsValuesAndDeletesNothing)
{
    put(store, "Settings\\Font", "WFontSize", "11");
    put(store, "Settings\\Font", "WFontName", "Courier New");
    put(store, "Tools\\5", "T_Name", "Extra");
    writeFile("[Settings\\Font]\nWFontSize=14\n");
    const std::string before = dump(store);

    EXPECT_EQ(ImportSettings(store, file).values, 1);
    std::string expected = before;
    // "WFontSize=11" is 12 characters long. Comparing the whole dump also proves that WFontName
    // and Tools\5, which the file does not mention, are untouched.
    expected.replace(expected.find("WFontSize=11"), 12, "WFontSize=14");
    EXPECT_EQ(dump(store), expected);
}

TEST_F(SettingsTransferTest, ImportReadsValuesByTheProfileRules)
{
    // Blanks around a value are trimmed, then one pair of matching quotes is removed, so blanks
    // inside the quotes survive. Names ignore case: "dup" repeats "Dup", and the first one wins.
    // 3000 characters are cut to 2047.
    writeFile("[settings\\main]\r\n"
              "A=  spaced  \r\n"
              "B=\"quoted\"\r\n"
              "C=\" inner \"\r\n"
              "D='single'\r\n"
              "Dup=first\r\n"
              "dup=second\r\n"
              "Long=" + std::string(3000, 'x') + "\r\n"
              "Bin=\x01\x80\xff\r\n");
    ImportSettings(store, file);
    const std::string key = "settings\\main";
    EXPECT_EQ(get(store, key, "A"), "spaced");
    EXPECT_EQ(get(store, key, "B"), "quoted");
    EXPECT_EQ(get(store, key, "C"), " inner ");
    EXPECT_EQ(get(store, key, "D"), "single");
    EXPECT_EQ(get(store, key, "Dup"), "first");
    EXPECT_EQ(get(store, key, "Long"), std::string(2047, 'x'));
    EXPECT_EQ(get(store, key, "Bin"), "\x01\x80\xff");
    // Eight lines give seven values because Dup counts once. The key is found under different
    // capitals from those in the file.
    EXPECT_EQ(store.valueNames(kCU, kRoot + "\\Settings\\Main").size(), 7u);
}

TEST_F(SettingsTransferTest, MissingFileOrNoSectionsImportNothing)
{
    // Three ways to have nothing to import: no file, a key outside any section, and a section
    // without keys. None is an error, and none creates a key.
    EXPECT_EQ(ImportSettings(store, file).values, 0);
    writeFile("DelLog=0\r\n; only a comment\r\n");
    EXPECT_EQ(ImportSettings(store, file).values, 0);
    writeFile("[Settings\\Main]\r\n");
    EXPECT_EQ(ImportSettings(store, file).values, 0);
    EXPECT_FALSE(store.keyExists(kCU, "Software"));
}

TEST_F(SettingsTransferTest, SectionsThatAreNotTwoKeysBelowTheRootAreSkipped)
{
    store.createKey(kCU, kRoot + "\\Paths");
    store.writeDword(kCU, kRoot + "\\Paths", "CurrentCompiler", 3);
    // Too few levels, too many, empty parts, and "." or ".." as a part.
    const std::vector<std::string> odd{"Paths", "Settings\\Main\\Deep", "\\Main", "Settings\\", "Settings\\\\Main",
                                       "..\\Settings", "Settings\\..", ".\\x", "\\"};
    std::string text;
    for (const auto& name : odd)
        text += "[" + name + "]\r\nCurrentCompiler=oops\r\n";
    text += "[Settings\\Main]\r\nok=1\r\n";
    writeFile(text);

    const ImportResult result = ImportSettings(store, file);
    EXPECT_EQ(result.values, 1);
    // The names come back unchanged and in file order. Had [Paths] been accepted, its "oops" would
    // have replaced the number 3.
    EXPECT_EQ(result.skippedSections, odd);
    EXPECT_EQ(dump(store), "\\Paths|CurrentCompiler=dword:3\n\\Settings\\Main|ok=1\n");
}

TEST_F(SettingsTransferTest, ImportFailureStopsAndKeepsEarlierValues)
{
    test::FailingRegistry failing(store);
    // The writes run a, b, c, d. The third one, c, throws; a and b stay and d is not reached.
    failing.failOnWrite = 3;
    writeFile("[Settings\\Main]\r\na=1\r\nb=2\r\n[Settings\\Font]\r\nc=3\r\nd=4\r\n");
    EXPECT_THROW(ImportSettings(failing, file), RegistryError);
    EXPECT_EQ(dump(store), "\\Settings\\Main|a=1\n\\Settings\\Main|b=2\n");
    // The update around the writes is closed once even though the import threw.
    EXPECT_EQ(failing.outermostEnds, 1);
    EXPECT_FALSE(failing.wroteOutsideUpdate);
}

TEST_F(SettingsTransferTest, EachLevelStopsAt256Entries)
{
    for (int i = 0; i < 300; ++i)
        put(store, "Settings\\Big", "v" + std::to_string(i), "x");
    ExportSettings(store, file);
    EXPECT_EQ(ProfileFile::load(file).keyNames("Settings\\Big").size(), 256u);

    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "[Tools\\" + std::to_string(i) + "]\r\nT_Name=t\r\n";
    many += "[Settings\\Keys]\r\n";
    writeFile(many);
    MemoryRegistry fresh;
    // Each of the first 256 sections brings one T_Name; the empty [Settings\Keys] is the 301st
    // section.
    EXPECT_EQ(ImportSettings(fresh, file).values, 256);

    std::string keys = "[Settings\\Keys]\r\n";
    for (int i = 0; i < 300; ++i)
        keys += "k" + std::to_string(i) + "=1\r\n";
    writeFile(keys);
    // Here the limit applies to the keys of one section: 256 of 300 arrive.
    EXPECT_EQ(ImportSettings(fresh, file).values, 256);
}

// What an import leaves out or cuts is said in one message, never dropped silently.
TEST_F(SettingsTransferTest, ImportSaysWhatItLeftOutInOneMessage)
{
    // Tools\0's keys all in its first section: Windows reads a repeated section as its first.
    std::string text = "[Tools\\0]\r\nT_Name=t\r\n";
    // With T_Name, the first 256 keys end at k254. Left out are k255 to k259, Long and Longer,
    // which makes 7.
    for (int i = 0; i < 260; ++i)
        text += "k" + std::to_string(i) + "=1\r\n";
    text += "Long=" + std::string(3000, 'x') + "\r\nLonger=\"" + std::string(2100, 'y') + "\"\r\n";
    for (int i = 1; i < 300; ++i)
        text += "[Tools\\" + std::to_string(i) + "]\r\nT_Name=t\r\n";
    text += "[Deep\\Key\\Below]\r\nx=1\r\n";
    writeFile(text);
    const ImportResult result = ImportSettings(store, file);
    EXPECT_EQ(result.sectionsLeftOut, 45);  // 301 distinct sections, 256 imported
    EXPECT_EQ(result.keysLeftOut, 7);       // Tools\0 has 263 keys
    EXPECT_EQ(result.valuesCut, 0);         // both long values lie beyond the first 256 keys
    // [Deep\Key\Below] is the 301st section and counts among the 45 left out, so the message has
    // no line about skipped sections.
    EXPECT_EQ(ImportLimitsMessage(result),
              "Not everything in the file was imported:"
              "\r\n45 sections beyond the first 256 (or beyond the 16384 bytes of their names) were left out."
              "\r\n7 keys beyond the first 256 of a section were left out.");

    // Now few enough sections and keys that both limits stay out of play, leaving one cut value
    // and one skipped section to report.
    writeFile("[Settings\\Main]\r\nLong=" + std::string(3000, 'x') + "\r\nShort=1\r\n[Deep\\Key\\Below]\r\nx=1\r\n");
    const ImportResult cut = ImportSettings(store, file);
    EXPECT_EQ(cut.valuesCut, 1);
    EXPECT_EQ(ImportLimitsMessage(cut), "Not everything in the file was imported:"
                                        "\r\n1 values longer than 2047 characters were cut to that length."
                                        "\r\n1 sections that name no key two levels below the root were skipped: "
                                        "[Deep\\Key\\Below].");
    writeFile("[Settings\\Main]\r\nShort=1\r\n");
    // An import that took everything yields an empty text.
    EXPECT_EQ(ImportLimitsMessage(ImportSettings(store, file)), "");
}

} // namespace
} // namespace vt
