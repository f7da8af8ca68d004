/*
 * Checks how the program makes itself the default for a file extension on a freedesktop.org
 * desktop, and how it takes that back. Set() writes a desktop entry, a line in mimeapps.list and,
 * where no system package knows the type, a MIME package; Check() reports whether we are the
 * default; Remove() undoes our part and leaves other programs' entries. The tests run these
 * against temporary data, config and system folders, with a callback that records external
 * commands instead of running them. The last test uses the real tools to show that a desktop
 * accepts the files.
 */
#include "platform/XdgAssociation.h"

#include "platform/DesktopEntry.h"
#include "platform/MimeAppsList.h"
#include "platform/Paths.h"
#include "ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

// The smallest package that defines the type, standing for what a distribution installs. With it
// present, Set has no need to write a definition of its own.
constexpr const char* kSystemAsmType = R"(<?xml version="1.0"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-asm"><glob pattern="*.asm"/></mime-type>
</mime-info>
)";

class XdgAssociationTest : public testing::Test {
protected:
    std::string entry() const { return association.desktopEntryPath(); }
    std::string mimeApps() const { return association.mimeAppsPath(); }
    std::string package() const { return association.mimePackagePath("asm"); }
    void systemDefinesAsm() const { writeBytes(temp / "system/mime/packages/freedesktop.org.xml", kSystemAsmType); }

    // temp comes first because the folders and exe are built from it, and association takes both
    // of those.
    test::TempFolder temp;
    XdgFolders folders{temp / "data", temp / "config", {temp / "system"}};
    std::string exe = temp / "bin/veltrano";
    // Command lines collected by the callback below, in the order in which they were asked for.
    std::vector<std::vector<std::string>> toolRuns;
    XdgAssociation association{folders, exe, [this](const std::vector<std::string>& argv) { toolRuns.push_back(argv); }};
};

struct StartingState {
    const char* name;
    const char* mimeApps;    // nullptr: no mimeapps.list
    const char* entry;       // nullptr: no desktop entry of ours
    bool systemKnowsAsm;     // a system package defines text/x-asm
    // What Check has to answer before Set has run.
    bool checkBefore;
    const char* afterRemove; // mimeapps.list after Set and Remove
};

// Holds nothing but our entry, so Remove has to drop the emptied group header too: the rows that
// start from it expect an empty text afterwards.
const char* const kOurDefault = "[Default Applications]\ntext/x-asm=veltrano.desktop;\n";

// CURRENT is a placeholder, since the program path lies in a temporary folder known only at run
// time. EntryWithoutDefault shows that a desktop entry alone does not make Check true:
// mimeapps.list decides.
const StartingState kStates[] = {
    {"Nothing", nullptr, nullptr, false, false, ""},
    {"Ours", kOurDefault, "[Desktop Entry]\nExec=\"CURRENT\" %f\n", false, true, ""},
    {"AnotherProgramsDefault", "[Default Applications]\ntext/x-asm=geany.desktop;\n", nullptr, true, false,
     "[Default Applications]\ntext/x-asm=geany.desktop;\n"},
    {"AsmKnownWithoutDefault", nullptr, nullptr, true, false, ""},
    {"EntryWithoutDefault", "[Default Applications]\ntext/plain=gedit.desktop;\n",
     "[Desktop Entry]\nExec=\"CURRENT\" %f\n", false, false, "[Default Applications]\ntext/plain=gedit.desktop;\n"},
    // The path of a program that has moved since: Check does not look at it; Set renews it.
    {"StalePath", kOurDefault, "[Desktop Entry]\nExec=\"/old/place/veltrano\" %f\n", false, true, ""},
};

class AssociationStates : public XdgAssociationTest, public testing::WithParamInterface<StartingState> {};

TEST_P(AssociationStates, CheckSetRemove)
{
    const StartingState& s = GetParam();
    if (s.mimeApps)
        writeBytes(mimeApps(), s.mimeApps);
    if (s.entry) {
        std::string text = s.entry;
        // The 7 is the length of CURRENT. StalePath has no placeholder and keeps its old path.
        if (const auto at = text.find("CURRENT"); at != std::string::npos)
            text.replace(at, 7, exe);
        writeBytes(entry(), text);
    }
    if (s.systemKnowsAsm)
        systemDefinesAsm();

    EXPECT_EQ(association.Check("asm"), s.checkBefore);

    // An empty string means success; otherwise the result is the message for the user.
    ASSERT_EQ(association.Set("asm"), "");
    EXPECT_TRUE(association.Check("asm"));
    // Compared whole, so an entry left from an earlier run, such as the stale one, must have been
    // rewritten and not kept.
    EXPECT_EQ(readBytes(entry()), AssociationDesktopEntry(exe, "text/x-asm"));
    // Only the first place counts. The previous default may follow ours in the list, which lets
    // Remove bring it back.
    EXPECT_EQ(DefaultApplications(readBytes(mimeApps()), "text/x-asm").front(), "veltrano.desktop");
    // The type is defined only where no one else defines it, and the database then renewed.
    EXPECT_EQ(fs::exists(package()), !s.systemKnowsAsm);
    // Only the first command is looked at: when a definition was written, the database has to be
    // renewed before any other tool runs.
    const bool mimeDatabaseRun = !toolRuns.empty() && toolRuns.front().front() == "update-mime-database";
    EXPECT_EQ(mimeDatabaseRun, !s.systemKnowsAsm);

    ASSERT_EQ(association.Remove("asm"), "");
    EXPECT_FALSE(association.Check("asm"));
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_FALSE(fs::exists(package()));
    // For AnotherProgramsDefault this means that geany is the default again, exactly as before
    // Set.
    EXPECT_EQ(readBytes(mimeApps()), s.afterRemove);
    // A second Remove finds nothing of ours and changes nothing.
    EXPECT_EQ(association.Remove("asm"), "");
    EXPECT_EQ(readBytes(mimeApps()), s.afterRemove);
}

// The row names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, AssociationStates, testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XdgAssociationTest, OurTypeDefinitionStaysWhileAnotherProgramIsNamedForIt)
{
    ASSERT_EQ(association.Set("asm"), "");
    // kate now relies on the type that our package defines. Removing the package would leave its
    // association pointing at an unknown type, so only our desktop entry may go.
    writeBytes(mimeApps(), readBytes(mimeApps()) + "[Added Associations]\ntext/x-asm=kate.desktop;\n");
    ASSERT_EQ(association.Remove("asm"), "");
    EXPECT_TRUE(fs::exists(package()));
    EXPECT_FALSE(fs::exists(entry()));
}

TEST_F(XdgAssociationTest, LinksStayLinksAndTheirTargetsGetTheFiles)
{
    // A dotfiles set-up: the applications folder and mimeapps.list are links.
    fs::create_directories(temp / "dotfiles/apps");
    writeBytes(temp / "dotfiles/mimeapps.list", "[Default Applications]\ntext/plain=gedit.desktop;\n");
    fs::create_directories(temp / "data");
    fs::create_directories(temp / "config");
    fs::create_symlink(temp / "dotfiles/apps", temp / "data/applications");
    fs::create_symlink(temp / "dotfiles/mimeapps.list", mimeApps());

    ASSERT_EQ(association.Set("asm"), "");
    EXPECT_TRUE(association.Check("asm"));
    // A rename onto the path of a link would put a plain file in its place and cut the user's
    // set-up off from its target, so the links themselves are checked as well as the contents.
    EXPECT_TRUE(fs::is_symlink(temp / "data/applications"));
    EXPECT_TRUE(fs::is_symlink(mimeApps()));
    EXPECT_TRUE(fs::exists(temp / "dotfiles/apps/veltrano.desktop"));
    // Our line joins the existing group instead of starting a second one with the same header.
    EXPECT_EQ(readBytes(temp / "dotfiles/mimeapps.list"),
              "[Default Applications]\ntext/plain=gedit.desktop;\ntext/x-asm=veltrano.desktop;\n");

    ASSERT_EQ(association.Remove("asm"), "");
    EXPECT_TRUE(fs::is_symlink(mimeApps()));
    EXPECT_FALSE(fs::exists(temp / "dotfiles/apps/veltrano.desktop"));
    EXPECT_EQ(readBytes(temp / "dotfiles/mimeapps.list"), "[Default Applications]\ntext/plain=gedit.desktop;\n");
}

TEST_F(XdgAssociationTest, WithoutWritePermissionNothingChanges)
{
    fs::create_directories(temp / "data/applications");
    fs::create_directories(temp / "config");
    // The child, an ordinary user, must reach the folders and may write in data.
    fs::permissions(temp.path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(temp / "data", fs::perms::all);
    fs::permissions(temp / "data/applications", fs::perms::all);
    fs::permissions(temp / "config", fs::perms::all);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

    // A read-only mimeapps.list in a writable folder: a rename could replace it, but the user
    // made it read-only.
    const std::string others = "[Default Applications]\ntext/x-asm=geany.desktop;\n";
    writeBytes(mimeApps(), others);
    fs::permissions(mimeApps(), readOnly);
    // Permission bits do not hold back the superuser, so the call runs in an unprivileged child.
    // The lambda turns success into 1, so the expected 0 means that Set reported a problem.
    EXPECT_EQ(test::RunUnprivileged([&] { return association.Set("asm").empty() ? 1 : 0; }), 0);
    EXPECT_EQ(readBytes(mimeApps()), others);
    // The list keeps its bytes, and neither of the other two files is left behind by the refused
    // Set.
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_FALSE(fs::exists(package()));

    const std::string ours = "[Default Applications]\ntext/x-asm=veltrano.desktop;geany.desktop;\n";
    // The owner's write bit has to come back before the test itself can lay out the next case.
    fs::permissions(mimeApps(), fs::perms::owner_write, fs::perm_options::add);
    writeBytes(mimeApps(), ours);
    writeBytes(entry(), "[Desktop Entry]\n");
    fs::permissions(mimeApps(), readOnly);
    EXPECT_EQ(test::RunUnprivileged([&] { return association.Remove("asm").empty() ? 1 : 0; }), 0);
    EXPECT_EQ(readBytes(mimeApps()), ours);
    // Remove must not delete the desktop entry while the list still names it, or the default would
    // point at nothing.
    EXPECT_TRUE(fs::exists(entry()));

    // A read-only folder without mimeapps.list: the desktop entry and the type definition
    // that Set wrote before the failing step are taken back.
    fs::remove(mimeApps());
    fs::remove(entry());
    // Others may read and enter the folder but not create a file in it, while data stays writable.
    // The earlier steps of Set can therefore succeed before the list fails.
    fs::permissions(temp / "config", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                         | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(test::RunUnprivileged([&] {
        // Looks for the message about mimeapps.list, so a failure at some earlier step does not
        // pass for the expected one.
        return association.Set("asm").find("mimeapps.list cannot be written") != std::string::npos ? 0 : 1;
    }), 0);
    EXPECT_FALSE(fs::exists(mimeApps()));
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_FALSE(fs::exists(package()));
}

TEST_F(XdgAssociationTest, AMimeAppsListThatIsNoFileStopsBeforeAnyChange)
{
    fs::create_directories(temp / "config");
    // Opening a FIFO for reading blocks until a writer appears. The kind of file has to be checked
    // first, or Set, Check and Remove could hang here.
    ASSERT_EQ(::mkfifo(mimeApps().c_str(), 0644), 0);
    const std::string error = association.Set("asm");
    EXPECT_NE(error.find("mimeapps.list cannot be read: Not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_FALSE(fs::exists(package()));
    EXPECT_FALSE(association.Check("asm"));
    EXPECT_NE(association.Remove("asm"), "");
}

TEST_F(XdgAssociationTest, BadExtensionsAndProgramPathsAreRefused)
{
    // The extension becomes part of a file name and a glob pattern, so separators, parent folders
    // and blanks are refused, as is an empty one.
    for (const char* bad : {"", "../x", "a/b", "as m"})
        EXPECT_NE(association.Set(bad), "") << bad;
    EXPECT_NE(XdgAssociation(folders, "relative/veltrano").Set("asm"), "");
    EXPECT_NE(XdgAssociation(folders, "/opt/\xff/veltrano").Set("asm"), "");
    // Not even the folders were made: the arguments are checked before anything is written.
    EXPECT_FALSE(fs::exists(temp / "data"));
    EXPECT_FALSE(fs::exists(temp / "config"));
}

TEST(ExecLine, QuotesForTheDesktop)
{
    EXPECT_EQ(ExecArgument("/usr/bin/veltrano"), "\"/usr/bin/veltrano\"");
    EXPECT_EQ(ExecArgument("/My Apps/100%/v"), "\"/My Apps/100%%/v\"");
    // Two layers of escaping add up. Quoting puts a backslash before each quote, dollar, backtick
    // and backslash, then the desktop file's string rule doubles every backslash. A dollar thus
    // gets two in front, and a single backslash ends up as four.
    EXPECT_EQ(ExecArgument("/a\"b/$c/`d`/e\\f"), R"("/a\\"b/\\$c/\\`d\\`/e\\\\f")");
    EXPECT_EQ(ExecLine("/usr/bin/veltrano"), "\"/usr/bin/veltrano\" %f");
    // A percent sign in the path puts env in front, so the path becomes an argument instead of the
    // first word. The %f keeps its single percent sign because the desktop replaces it with the
    // file.
    EXPECT_EQ(ExecLine("/100%/veltrano"), "env \"/100%%/veltrano\" %f");
}

// The output of a command line, empty when it could not run.
std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The shell prints a path for a program on disk but a bare name for a builtin, hence the search
// for a slash.
bool programFound(const std::string& name) { return output("command -v " + name).find('/') != std::string::npos; }

// GLib reads the files as a desktop does: it must take our default and start our program,
// named by an awkward path, with the file.
TEST_F(XdgAssociationTest, TheDesktopOpensAnAsmFileWithTheProgram)
{
    if (!programFound("gio") || !programFound("update-mime-database"))
        GTEST_SKIP() << "gio (libglib2.0-bin) or update-mime-database (shared-mime-info) is not installed";
    const std::string odd = temp / "My \"Apps\" 100% $HOME `id` back\\slash 'q'/veltrano";
    // Stands in for the program: it writes its arguments, one per line, to the file named by
    // VT_ARGS_OUT. The quoted "$@" keeps a file name with a blank in one piece.
    writeBytes(odd, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$VT_ARGS_OUT\"\n");
    fs::permissions(odd, fs::perms::owner_all);
    const std::string source = temp / "work/hello world.asm";
    writeBytes(source, "; hello\n");

    // These must be set before FromEnvironment() below reads them. The gio commands inherit them
    // too, so both sides look at the same temporary folders and not at the user's.
    test::ScopedEnv home("HOME", temp / "home");
    test::ScopedEnv data("XDG_DATA_HOME", folders.dataHome);
    test::ScopedEnv config("XDG_CONFIG_HOME", folders.configHome);
    test::ScopedEnv dirs("XDG_DATA_DIRS", temp / "system");
    test::ScopedEnv configDirs("XDG_CONFIG_DIRS", temp / "etc");
    test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    test::ScopedEnv out("VT_ARGS_OUT", temp / "args");

    // Built without the recording callback, because gio recognises the type only after the MIME
    // database has really been renewed.
    XdgAssociation real(XdgFolders::FromEnvironment(), odd);
    ASSERT_EQ(real.Set("asm"), "");
    EXPECT_NE(output("gio info -a standard::content-type '" + source + "'").find("text/x-asm"), std::string::npos);
    EXPECT_NE(output("gio mime text/x-asm").find("veltrano.desktop"), std::string::npos);

    output("gio open '" + source + "' 2>&1");
    // gio may return before the program it started has finished, so this polls for up to 5
    // seconds, 100 times 50 ms.
    for (int i = 0; i < 100 && !fs::exists(temp / "args"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The shell creates the file when it opens the redirection, before printf has filled it, so
    // its existence alone does not mean that the arguments are there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Exactly one line: the awkward program path was unescaped correctly and the blank in the file
    // name did not split the argument.
    EXPECT_EQ(readBytes(temp / "args"), source + "\n");

    ASSERT_EQ(real.Remove("asm"), "");
    EXPECT_EQ(output("gio mime text/x-asm").find("veltrano.desktop"), std::string::npos);
}

} // namespace
} // namespace vt
