/*
 * Checks where the program keeps its data: beside its executable, or in a per-user folder filled
 * from the installed data. Each test lays out a fake installation in a temporary folder, calls
 * ChooseProgramFolder() and then looks at both the returned choice and the files on disk. Most
 * pass the folder access explicitly, so the result does not depend on who runs the tests.
 * XDG_DATA_HOME is redirected for each test, which keeps the real user's data out of reach.
 */
#include "platform/ProgramFolder.h"

#include "ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(installed + "/veltrano", "#!");
        writeBytes(installed + "/lng/Russian.lng", "[Main]\r\n");
        writeBytes(installed + "/masks/Win32.msk", "; template\n");
        writeBytes(installed + "/help/html/index.html", "<html>");
        // A file beside the data folders; later checks use it to show that only those folders are
        // copied.
        writeBytes(installed + "/asm.log", "not data");
    }

    // The order of the members matters: the paths are built from temp, and xdg needs userData.
    // Destruction runs in reverse, so the variable is restored before the folder goes.
    test::TempFolder temp;
    std::string installed = temp / "opt/veltrano";
    std::string exe = installed + "/veltrano";
    std::string userData = temp / "data";
    test::ScopedEnv xdg{"XDG_DATA_HOME", userData};
};

TEST_F(ProgramFolderTest, AWritableExecutableFolderIsTheProgramFolder)
{
    const ProgramFolderChoice choice = ChooseProgramFolder(exe, FolderAccess::Writable);
    EXPECT_EQ(choice.folder, installed + "/");
    EXPECT_FALSE(choice.perUser);
    // Choosing the executable's folder must not create the per-user one as a side effect.
    EXPECT_FALSE(fs::exists(userData));

    // access(2) decides when the caller does not; the test's own folder is writable.
    EXPECT_EQ(ChooseProgramFolder(installed + "/./veltrano").folder, installed + "/");
}

TEST_F(ProgramFolderTest, AReadOnlyExecutableFolderGivesAFilledPerUserFolder)
{
    // What the user already has is never replaced.
    writeBytes(userData + "/veltrano/masks/Mine.msk", "mine");

    const ProgramFolderChoice choice = ChooseProgramFolder(exe, FolderAccess::ReadOnly);
    EXPECT_EQ(choice.folder, userData + "/veltrano/");
    EXPECT_TRUE(choice.perUser);
    EXPECT_EQ(choice.installedData, installed + "/");

    EXPECT_EQ(readBytes(choice.folder + "lng/Russian.lng"), "[Main]\r\n");
    EXPECT_EQ(readBytes(choice.folder + "help/html/index.html"), "<html>");
    EXPECT_TRUE(fs::exists(choice.folder + "masks/Mine.msk"));
    // The copy is decided per folder, not per file: masks was already there, so nothing is added
    // to it.
    EXPECT_FALSE(fs::exists(choice.folder + "masks/Win32.msk"));
    // The installation has no presets yet, and no empty folder is made in its place.
    EXPECT_FALSE(fs::exists(choice.folder + "presets"));
    EXPECT_FALSE(fs::exists(choice.folder + "asm.log"));
    EXPECT_FALSE(fs::exists(choice.folder + "veltrano"));

    // A later start leaves the user's copies alone and copies what was added since.
    writeBytes(choice.folder + "lng/Russian.lng", "edited");
    writeBytes(installed + "/presets/Default.hgl", "scheme");
    ChooseProgramFolder(exe, FolderAccess::ReadOnly);
    EXPECT_EQ(readBytes(choice.folder + "lng/Russian.lng"), "edited");
    EXPECT_EQ(readBytes(choice.folder + "presets/Default.hgl"), "scheme");

    // The complete listing also catches leftovers of the copying that the single checks above
    // would miss. It is sorted because directory_iterator gives no fixed order.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(choice.folder))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"help", "lng", "masks", "presets"}));
}

TEST_F(ProgramFolderTest, WithoutXdgDataHomeThePerUserFolderIsInHome)
{
    // Hides the value set by the fixture until this test ends.
    test::ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv home("HOME", temp / "home");
    const ProgramFolderChoice choice = ChooseProgramFolder(exe, FolderAccess::ReadOnly);
    EXPECT_EQ(choice.folder, temp / "home/.local/share/veltrano/");
    EXPECT_TRUE(fs::exists(choice.folder + "lng/Russian.lng"));
}

TEST_F(ProgramFolderTest, AnInstalledCopyUsesThePerUserFolderEvenWhereItMayWrite)
{
    // PREFIX/bin/veltrano with its data in PREFIX/share/veltrano: /usr for the superuser.
    const std::string prefix = temp / "usr";
    writeBytes(prefix + "/bin/veltrano", "#!");
    writeBytes(prefix + "/share/veltrano/help/index.html", "<html>");
    const ProgramFolderChoice choice = ChooseProgramFolder(prefix + "/bin/veltrano", FolderAccess::Writable);
    EXPECT_EQ(choice.folder, userData + "/veltrano/");
    EXPECT_EQ(choice.installedData, prefix + "/share/veltrano/");
    EXPECT_EQ(readBytes(choice.folder + "help/index.html"), "<html>");

    // Installed into ~/.local, the data folder is the per-user folder itself.
    test::ScopedEnv local("XDG_DATA_HOME", prefix + "/share");
    // Source and target are now the same folder. It exists already, so nothing is copied, and the
    // next check shows that its file is still whole.
    EXPECT_EQ(ChooseProgramFolder(prefix + "/bin/veltrano", FolderAccess::Writable).folder, prefix + "/share/veltrano/");
    EXPECT_EQ(readBytes(prefix + "/share/veltrano/help/index.html"), "<html>");

    // A bin folder without installed data beside it is a program folder of its own.
    writeBytes(temp / "portable/bin/veltrano", "#!");
    EXPECT_EQ(ChooseProgramFolder(temp / "portable/bin/veltrano", FolderAccess::Writable).folder, temp / "portable/bin/");
}

TEST_F(ProgramFolderTest, APerUserFolderThatCannotBeMadeThrows)
{
    // A plain file in the path stops the folder from being created even for the superuser, whom
    // permission bits would not stop.
    writeBytes(userData, "a file where the folder should be");
    EXPECT_THROW(ChooseProgramFolder(exe, FolderAccess::ReadOnly), std::runtime_error);
}

} // namespace
} // namespace vt
