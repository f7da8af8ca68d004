/*
 * Drives the registry store through its public calls and checks the results both through the store
 * and in the file's raw bytes. Tests mostly write with one object and read with another on the
 * same path, so that what is seen has passed through the file and not just through memory. The
 * fixture gives the tests a temporary folder, a settings path inside it and a list that collects
 * the reported problems. The later tests damage the file, block its path or limit its size, and
 * check that the old bytes survive and that the store can go on.
 */
#include "platform/FileRegistry.h"

#include "ScopedEnv.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;
using Names = std::vector<std::string>;
constexpr auto HKCU = RegRoot::CurrentUser;
const std::string kKey = "Software\\Tellurix\\Veltrano\\Settings\\Main";

// GoogleTest builds a new fixture for each test, so files and reports do not carry over. Tests
// that loop over rows stay within one fixture and have to clear both themselves.
class FileRegistryTest : public ::testing::Test {
protected:
    // The callback holds a pointer to the fixture. The registries that get it are locals of the
    // test bodies, so they are gone before the list is.
    FileRegistry::Reporter reporter()
    {
        return [this](const std::string& message) { reports.push_back(message); };
    }
    // Directory order is unspecified, so the names are sorted to be comparable with a fixed list.
    // The folder must exist, or the iterator throws.
    Names filesInFolder() const
    {
        Names names;
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before the path below, whose initializer uses it.
    test::TempFolder temp;
    // Two folders deep, which do not exist yet.
    std::string file = temp / "config/Tellurix/registry.reg";
    Names reports;
};

// The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
// end. The first byte is NUL, so the result has to be handled by length and not as a C string.
std::string allBytes()
{
    std::string s;
    for (int c = 0; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

TEST_F(FileRegistryTest, EveryKindOfValueSurvivesTheFile)
{
    using namespace std::string_literals;
    // Texts and names that the text form has to escape, and some that merely look like escapes.
    const Names awkward = {
        "",
        "plain",
        "back\\slash\\",
        "quote\"d\"",
        "line\nbreak\r\nand\rcarriage",
        "tab\there",
        "nul\0inside"s,
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // UTF-8 text
        "\xCF\xF0\xE8\xE2\xE5\xF2",                          // code page 1251, not UTF-8
        "\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82",      // overlong, surrogate, too large, cut short
        "\\x41 %41 @ = [x] ;",
        allBytes(),
    };
    {
        FileRegistry reg(file, reporter());
        RegistryUpdate update(reg);
        reg.createKey(HKCU, kKey);
        // Each text is stored as a value and, unless it is empty, also used as a value name, so
        // both places have to escape it. The empty name means the key's default value, which is
        // tested with .asm below.
        for (std::size_t i = 0; i < awkward.size(); ++i) {
            reg.writeText(HKCU, kKey, "t" + std::to_string(i), awkward[i]);
            if (!awkward[i].empty())
                reg.writeText(HKCU, kKey, awkward[i], "named " + std::to_string(i));
        }
        reg.writeDword(HKCU, kKey, "zero", 0);
        reg.writeDword(HKCU, kKey, "ten", 10);
        reg.writeDword(HKCU, kKey, "max", 0xFFFFFFFFu);
        // Key names cannot hold a backslash, but any other byte.
        reg.createKey(HKCU, "Keys\\%41\\x41\\]odd[\\\xCF\xF0\\tab\there\\nul\0x"s);
        reg.createKey(HKCU, "Keys\\Empty");
        reg.createKey(RegRoot::ClassesRoot, ".asm");
        reg.writeText(RegRoot::ClassesRoot, ".asm", "", "Veltrano.Asm");
        update.commit();
    }

    // A second object has nothing in memory from the first, so what it returns was parsed from the
    // file.
    FileRegistry again(file, reporter());
    Names expectedNames;
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        expectedNames.push_back("t" + std::to_string(i));
        if (!awkward[i].empty())
            expectedNames.push_back(awkward[i]);
    }
    expectedNames.insert(expectedNames.end(), {"zero", "ten", "max"});
    // The order counts too: names come back in the order they were written, t0, t1, plain, t2 and
    // so on, with zero, ten and max at the end.
    EXPECT_EQ(again.valueNames(HKCU, kKey), expectedNames);
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        EXPECT_EQ(again.readText(HKCU, kKey, "t" + std::to_string(i)), awkward[i]) << "text " << i;
        if (!awkward[i].empty()) {
            EXPECT_EQ(again.readText(HKCU, kKey, awkward[i]), "named " + std::to_string(i)) << "name " << i;
        }
    }
    EXPECT_EQ(again.readDword(HKCU, kKey, "zero"), 0u);
    // Written as "ten" and read as "TEN": value names are found without regard to case.
    EXPECT_EQ(again.readDword(HKCU, kKey, "TEN"), 10u);
    EXPECT_EQ(again.readDword(HKCU, kKey, "max"), 0xFFFFFFFFu);
    // A number is not converted to text; asking for the wrong type is an error.
    EXPECT_THROW(again.readText(HKCU, kKey, "ten"), RegistryError);
    EXPECT_TRUE(again.keyExists(HKCU, "Keys\\%41\\x41\\]odd[\\\xCF\xF0\\tab\there\\nul\0x"s));
    // Just the direct children are listed. The long path above contributes its first part below
    // Keys, %41, and nothing deeper.
    EXPECT_EQ(again.subKeys(HKCU, "Keys"), (Names{"%41", "Empty"}));
    EXPECT_EQ(again.readText(RegRoot::ClassesRoot, ".asm", ""), "Veltrano.Asm");
    EXPECT_TRUE(reports.empty());

    // The file is UTF-8 text in the registry editor's form.
    const std::string text = readBytes(file);
    // With a start position of 0, rfind can match at the very beginning alone, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tellurix\\Veltrano\\Settings\\Main]\n"), std::string::npos);
    EXPECT_NE(text.find("\"t1\"=\"plain\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"t2\"=\"back\\\\slash\\\\\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"ten\"=dword:0000000a\n"), std::string::npos);
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\.asm]\n@=\"Veltrano.Asm\"\n"), std::string::npos);
    // Two of the texts and one key name contain a NUL byte, so this shows that it is written in an
    // escaped form.
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST_F(FileRegistryTest, MissingFileIsAnEmptyStoreUntilTheFirstChange)
{
    FileRegistry reg(file, reporter());
    EXPECT_FALSE(reg.keyExists(HKCU, kKey));
    EXPECT_FALSE(reg.valueExists(HKCU, kKey, "DelLog"));
    // Deleting what is not there neither throws nor counts as a change, and neither does an empty
    // update, so no file appears.
    reg.deleteValue(HKCU, kKey, "DelLog");
    reg.deleteKey(HKCU, kKey);
    reg.beginUpdate();
    reg.endUpdate();
    EXPECT_FALSE(fs::exists(file));

    // The first real change makes the missing folders as well as the file, which its owner alone
    // may read and write.
    reg.createKey(HKCU, kKey);
    ASSERT_TRUE(fs::exists(file));
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileRegistryTest, DefaultPathFollowsTheEnvironment)
{
    struct Row {
        const char* name;
        std::optional<std::string> own, xdg, home;
        std::string expected;
    };
    // The variables are tried from left to right. In the third row an empty own path counts as not
    // set and "cfg" is not absolute, so HOME decides. The slash at the end of "/cfg/" must not be
    // doubled in the result.
    const Row rows[] = {
        {"own file wins", "/x/my.reg", "/cfg", "/home/u", "/x/my.reg"},
        {"xdg config home", std::nullopt, "/cfg/", "/home/u", "/cfg/Tellurix/Veltrano/registry.reg"},
        {"relative xdg is ignored", "", "cfg", "/home/u", "/home/u/.config/Tellurix/Veltrano/registry.reg"},
        {"home", std::nullopt, std::nullopt, "/home/u", "/home/u/.config/Tellurix/Veltrano/registry.reg"},
    };
    for (const auto& row : rows) {
        test::ScopedEnv own("VELTRANO_REGISTRY", row.own), xdg("XDG_CONFIG_HOME", row.xdg), home("HOME", row.home);
        EXPECT_EQ(FileRegistry::defaultPath(), row.expected) << row.name;
    }
}

TEST_F(FileRegistryTest, TwoObjectsOnOneFileSeeEachOthersChanges)
{
    FileRegistry first(file, reporter());
    FileRegistry second(file, reporter());
    first.createKey(HKCU, kKey);
    // Quick turns: the file is replaced several times within one tick of the file clock, and
    // a size that stays the same, so only its bytes tell the versions apart.
    for (int round = 0; round < 20; ++round) {
        // The remainder keeps the number to one digit: round 9 writes "a9" and round 10 writes
        // "a0", so the file keeps its length.
        const std::string a = "a" + std::to_string(round % 10);
        first.writeText(HKCU, kKey, "Value", a);
        ASSERT_EQ(second.readText(HKCU, kKey, "value"), a) << round;
        const std::string b = "b" + std::to_string(round % 10);
        second.writeText(HKCU, kKey, "Value", b);
        ASSERT_EQ(first.readText(HKCU, kKey, "VALUE"), b) << round;
    }
    // Deleting a key takes its whole subtree along; the key the first object looks for lies four
    // levels below this one.
    second.deleteKey(HKCU, "Software");
    EXPECT_FALSE(first.keyExists(HKCU, kKey));
}

TEST_F(FileRegistryTest, ConcurrentWritersLoseNothing)
{
    // The key has to exist before the threads start, because writing a value into a missing key
    // throws.
    FileRegistry(file).createKey(HKCU, kKey);
    const auto worker = [this](const std::string& prefix) {
        // Each thread has its own object, so the two can be kept apart by the file's lock but not
        // by anything inside a shared object.
        FileRegistry reg(file);
        for (int i = 0; i < 25; ++i) {
            reg.writeText(HKCU, kKey, prefix + std::to_string(i), "x");
            // A read, then a change on it, all within one update.
            RegistryUpdate update(reg);
            // The update must keep the other writer out from this read on. If it did so only when
            // writing, both threads could read 7 and both store 8, and one count would be lost.
            const std::uint32_t n = reg.valueExists(HKCU, kKey, "Count") ? reg.readDword(HKCU, kKey, "Count") : 0;
            reg.writeDword(HKCU, kKey, "Count", n + 1);
            update.commit();
        }
    };
    std::thread one(worker, "one"), two(worker, "two");
    one.join();
    two.join();

    FileRegistry reg(file);
    // Two threads with 25 names each make 50, and Count is the 51st. Each round adds one to Count,
    // which gives 50.
    EXPECT_EQ(reg.valueNames(HKCU, kKey).size(), 51u);
    EXPECT_EQ(reg.readDword(HKCU, kKey, "Count"), 50u);
}

TEST_F(FileRegistryTest, AnUpdateWritesOnceAtTheOutermostEnd)
{
    FileRegistry reg(file, reporter());
    reg.createKey(HKCU, kKey);
    reg.writeText(HKCU, kKey, "Before", "1");
    const std::string before = readBytes(file);
    FileRegistry other(file);

    reg.beginUpdate();
    for (int i = 0; i < 20; ++i)
        reg.writeText(HKCU, kKey, "V" + std::to_string(i), std::to_string(i));
    // Updates nest. The first endUpdate closes just this inner one, so the file must still have
    // its old bytes afterwards.
    reg.beginUpdate();
    for (int i = 20; i < 40; ++i)
        reg.writeText(HKCU, kKey, "V" + std::to_string(i), std::to_string(i));
    reg.endUpdate();
    // Inside the update the changes are visible to this object only.
    EXPECT_EQ(reg.readText(HKCU, kKey, "V39"), "39");
    EXPECT_EQ(readBytes(file), before);
    // Everything here runs in one thread, so a read that waited for the open update to end would
    // hang the test. The other object has to answer from the file as it stands.
    EXPECT_FALSE(other.valueExists(HKCU, kKey, "V0"));
    reg.endUpdate();

    EXPECT_NE(readBytes(file), before);
    // Before and V0 to V39 make 41 values.
    EXPECT_EQ(other.valueNames(HKCU, kKey).size(), 41u);
    EXPECT_EQ(other.readText(HKCU, kKey, "V39"), "39");
}

TEST_F(FileRegistryTest, FailedChangeInsideAnUpdateChangesNothing)
{
    FileRegistry reg(file);
    reg.createKey(HKCU, kKey);
    RegistryUpdate update(reg);
    // The refused change must not spoil the update around it: the write that follows is still
    // committed, and the missing key is not created on the way.
    EXPECT_THROW(reg.writeText(HKCU, "Missing", "x", "1"), RegistryError);
    reg.writeText(HKCU, kKey, "Kept", "1");
    update.commit();
    EXPECT_FALSE(FileRegistry(file).keyExists(HKCU, "Missing"));
    EXPECT_TRUE(FileRegistry(file).valueExists(HKCU, kKey, "Kept"));
}

std::string repeated(const std::string& part, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

TEST_F(FileRegistryTest, AFileThatDoesNotParseIsReportedOnceAndKeptAside)
{
    using namespace std::string_literals;
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    // Most rows are a valid file with one flaw. The suffix s keeps the NUL bytes of the binary
    // row, and its literal is split because \x7F would otherwise take the E of ELF as another hex
    // digit. In the last row the value alone is as long as the limit, so the text around it pushes
    // the file over.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"other header", "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n"},
        {"binary", "\x7F" "ELF\x02\x01\x01\0\0\0\0"s},
        {"value outside a key", header + "\"x\"=\"1\"\n"},
        {"unknown root", header + "[HKEY_LOCAL_MACHINE\\A]\n"},
        {"unclosed key", header + "[HKEY_CURRENT_USER\\A\n"},
        {"unclosed quote", header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\n"},
        {"unknown escape", header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"\\q\"\n"},
        {"other value type", header + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,02\n"},
        {"bad dword", header + "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1234567890\n"},
        {"text after the value", header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\" junk\n"},
        {"not UTF-8", header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"\xE9t\xE9\"\n"},
        {"stray line", header + "[HKEY_CURRENT_USER\\A]\nx=1\n"},
        {"keys nested too deep", header + "[HKEY_CURRENT_USER\\A" + repeated("\\k", kMaxKeyDepth) + "]\n"},
        {"larger than the limit",
         header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"" + std::string(kMaxRegistryFileSize, 'x') + "\"\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The file kept aside for the previous row has to go too, or this row's would get a
        // numbered name instead of plain .bad.
        fs::remove_all(temp.path() / "config");
        reports.clear();
        writeBytes(file, row.bytes);

        FileRegistry reg(file, reporter());
        EXPECT_FALSE(reg.keyExists(HKCU, "A"));
        // Asked a second time on purpose: a later access must not report the same file again.
        EXPECT_FALSE(reg.keyExists(HKCU, "A"));
        // An assertion that stops the test, since the lines below index the list.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(file + ".bad"), std::string::npos) << reports[0];
        EXPECT_EQ(readBytes(file + ".bad"), row.bytes);
        EXPECT_FALSE(fs::exists(file));

        // The next start begins afresh; the file kept aside stays as it was.
        reg.createKey(HKCU, "A");
        EXPECT_TRUE(FileRegistry(file, reporter()).keyExists(HKCU, "A"));
        EXPECT_EQ(readBytes(file + ".bad"), row.bytes);
        // The new file parses, so opening it again adds no second report.
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(FileRegistryTest, KeysAsDeepAsTheLimitStillLoad)
{
    // The first part counts as a level, so this path is exactly as deep as allowed. With a limit
    // of 3 it would be A\k\k, while the row refused in the test above would be A\k\k\k.
    const std::string deep = "A" + repeated("\\k", kMaxKeyDepth - 1);
    {
        FileRegistry reg(file, reporter());
        reg.createKey(HKCU, deep);
        reg.writeText(HKCU, deep, "x", "1");
    }
    EXPECT_EQ(FileRegistry(file, reporter()).readText(HKCU, deep, "x"), "1");
    EXPECT_TRUE(reports.empty());
}

// What is no regular file is never read: a pipe would block the start for ever, a device
// would fill the memory.
TEST_F(FileRegistryTest, ASettingsFileThatIsNoRegularFileIsReportedAndKeptAside)
{
    const struct {
        const char* name;
        std::function<void()> make;
    } rows[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"link to /dev/urandom", [&] { fs::create_symlink("/dev/urandom", file); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(temp.path() / "config");
        // The store has not run yet for this row, so the folder that will hold the pipe or link
        // has to be made here.
        fs::create_directories(fs::path(file).parent_path());
        reports.clear();
        row.make();

        FileRegistry reg(file, reporter());
        EXPECT_FALSE(reg.keyExists(HKCU, "A"));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("not a regular file"), std::string::npos) << reports[0];
        // The status of the entry itself is asked for, without following links: it is the pipe or
        // the link that was moved, not what the link points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad")));
        reg.createKey(HKCU, "A");
        // The new settings are an ordinary file in the old place, not bytes sent through the link
        // into the device.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    }
}

// A settings file kept in a dotfiles repository and linked into place stays linked.
// A start removes what a write killed before its rename left beside the file (the rules of
// what is removed are in FileBytes_test).
TEST_F(FileRegistryTest, AStartRemovesWhatAKilledWriteLeft)
{
    // Writes a valid store first, which also makes the folder the leftover file is put into.
    FileRegistry(file).createKey(HKCU, kKey);
    writeBytes(fs::path(file).parent_path() / ".vt-k1lled", "a killed write's bytes");
    FileRegistry reg(file, reporter());
    EXPECT_TRUE(reg.keyExists(HKCU, kKey));
    // The leftover is gone, while the lock file stays beside the settings after the writers have
    // finished.
    EXPECT_EQ(filesInFolder(), (Names{"registry.reg", "registry.reg.lock"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileRegistryTest, ALinkedSettingsFileIsWrittenWhereTheLinkPoints)
{
    const std::string repository = temp / "dotfiles";
    fs::create_directories(repository);
    fs::create_directories(fs::path(file).parent_path());
    // The first pass links to a file that already holds a key, the second to a name that does not
    // exist yet.
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link");
        const std::string target = repository + (dangling ? "/new.reg" : "/veltrano.reg");
        if (!dangling)
            FileRegistry(target).createKey(HKCU, "Before");
        // Removes the link from the previous pass and not its target. On the first pass there is
        // nothing to remove, which is no error.
        fs::remove(file);
        fs::create_symlink(target, file);

        FileRegistry reg(file, reporter());
        // A dangling link reads as an empty store, like a missing file, and is not reported.
        EXPECT_EQ(reg.keyExists(HKCU, "Before"), !dangling);
        reg.createKey(HKCU, kKey);
        reg.writeText(HKCU, kKey, "DelLog", "0");
        EXPECT_TRUE(fs::is_symlink(file));
        // Looks at the target directly: a write that put a regular file in the link's place would
        // leave the target without the value.
        EXPECT_NE(readBytes(target).find("\"DelLog\"=\"0\""), std::string::npos);
        EXPECT_EQ(FileRegistry(file).readText(HKCU, kKey, "DelLog"), "0");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(FileRegistryTest, ABadFileNeverReplacesAnEarlierOne)
{
    writeBytes(file + ".bad", "first");
    writeBytes(file + ".bad.1", "second");
    writeBytes(file, "third");
    FileRegistry reg(file, reporter());
    // Nothing has been asked of the store yet, so the report shows that the constructor already
    // loads the file and moves it aside.
    ASSERT_EQ(reports.size(), 1u);
    // With .bad and .bad.1 taken, the next free number is 2.
    EXPECT_NE(reports[0].find(file + ".bad.2"), std::string::npos) << reports[0];
    EXPECT_EQ(readBytes(file + ".bad"), "first");
    EXPECT_EQ(readBytes(file + ".bad.1"), "second");
    EXPECT_EQ(readBytes(file + ".bad.2"), "third");
}

TEST_F(FileRegistryTest, ABadFileThatCannotBeMovedIsNeverOverwritten)
{
    // Every name it could be moved to is taken.
    writeBytes(file + ".bad", "kept");
    // Together with plain .bad this takes 1000 names, up to .bad.999, after which the store gives
    // up.
    for (int n = 1; n < 1000; ++n)
        writeBytes(file + ".bad." + std::to_string(n), "kept");
    const std::string garbage = "not a registry file\n";
    writeBytes(file, garbage);

    FileRegistry reg(file, reporter());
    EXPECT_FALSE(reg.keyExists(HKCU, "A"));
    // Outside an update a change is written at once, so it is refused at once.
    EXPECT_THROW(reg.createKey(HKCU, "A"), RegistryError);
    reg.beginUpdate();
    reg.createKey(HKCU, "A");  // gathered in memory...
    EXPECT_TRUE(reg.keyExists(HKCU, "A"));
    EXPECT_THROW(reg.endUpdate(), RegistryError);  // ...and never written
    // The failed endUpdate has still closed the update. If it were open, this change would be
    // gathered in memory and would not throw.
    EXPECT_THROW(reg.createKey(HKCU, "A"), RegistryError);

    EXPECT_EQ(readBytes(file), garbage);
    // Several changes were refused, but the file was reported just once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("could not be moved aside"), std::string::npos) << reports[0];

    // Once the file is fixed, the store works again.
    fs::remove(file);
    // The same object recovers without being made anew: it notices that the unreadable file is
    // gone and starts from an empty store.
    reg.createKey(HKCU, "A");
    EXPECT_TRUE(FileRegistry(file).keyExists(HKCU, "A"));
}

TEST_F(FileRegistryTest, AFailedWriteLeavesTheOldFileAndTheStoreAsTheyWere)
{
    FileRegistry reg(file, reporter());
    reg.createKey(HKCU, kKey);
    reg.writeText(HKCU, kKey, "DelLog", "-1");
    const std::string before = readBytes(file);
    const Names filesBefore = filesInFolder();

    {
        // The limit leaves 16 bytes more than the old file needs, so rewriting the old content
        // would fit, but not with 4096 characters added. It ends with this block, before the
        // checks below.
        test::FileSizeLimit limit(before.size() + 16);
        // Caught by hand because the message matters: it must name both the system's reason and
        // the file.
        try {
            reg.writeText(HKCU, kKey, "Big", std::string(4096, 'x'));
            ADD_FAILURE() << "the write did not fail";
        } catch (const RegistryError& e) {
            EXPECT_NE(std::string(e.what()).find(std::strerror(EFBIG)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        // The same failure by the other route, where the change is first gathered and the write
        // fails at commit.
        RegistryUpdate update(reg);
        reg.writeText(HKCU, kKey, "Big", std::string(4096, 'y'));
        EXPECT_THROW(update.commit(), RegistryError);
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(filesInFolder(), filesBefore);  // no temporary file left behind
    // The failed value must not linger in memory either, or this object would show something the
    // file does not hold.
    EXPECT_FALSE(reg.valueExists(HKCU, kKey, "Big"));
    EXPECT_EQ(reg.readText(HKCU, kKey, "DelLog"), "-1");
}

TEST_F(FileRegistryTest, AFolderThatCannotBeMadeFailsWithTheSystemsReason)
{
    // The settings path goes through a regular file, so the system answers ENOTDIR when the folder
    // is to be made.
    writeBytes(temp / "plain", "a file where a folder should be");
    FileRegistry reg(temp / "plain/registry.reg", reporter());
    // Reading under such a path is not an error; the store is just empty, and the reason comes up
    // with the first write.
    EXPECT_FALSE(reg.keyExists(HKCU, kKey));
    try {
        reg.createKey(HKCU, kKey);
        ADD_FAILURE() << "the write did not fail";
    } catch (const RegistryError& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOTDIR)), std::string::npos) << e.what();
    }
    // The refused key is not kept in memory, and the failure reaches the caller as an exception
    // without a report as well.
    EXPECT_FALSE(reg.keyExists(HKCU, kKey));
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace vt
