/*
 * Follows the chosen scheme from program start to the OK button. StartUpSchemes installs the
 * built-in files and loads the current one into the editor's scheme, OpenSchemeList reads the
 * folder into a list that can be edited, and CommitSchemes saves that list and applies the
 * selected entry. The fixture holds the state they share: the folder, the editor's scheme, the
 * current file name and a settings store kept in memory. StartUpSchemes comes first where a test
 * needs the built-in files to exist.
 */
#include "highlight/HighlightSchemes.h"

#include "highlight/BuiltinSchemes.h"
#include "highlight/HglFile.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsKeys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vt {
namespace {

namespace fs = std::filesystem;

// Applies the stored text over the defaults, giving the scheme that loading the installed file
// should give.
HighlightScheme builtin(std::string_view name)
{
    HighlightScheme s;
    ApplyHglText(BuiltinSchemeBytes(name), s);
    return s;
}

class Schemes : public testing::Test {
protected:
    // Reads through the store, so tests see what was really stored and not just the variable
    // "current".
    std::string syntax() const { return store.ReadSetting(setting::Syntax.section, setting::Syntax.name); }

    test::TempFolder temp;
    const std::string folder = SchemesFolder(temp.path().string() + "/");
    // Must stand before store, which is built on it.
    MemoryRegistry registry;
    SettingsStore store{registry};
    HighlightScheme editor;
    std::string current = "Default.hgl";
};

TEST_F(Schemes, TheFolderIsSchemesInTheProgramFolder)
{
    EXPECT_EQ(SchemesFolder("/opt/veltrano/"), "/opt/veltrano/Schemes/");
}

TEST_F(Schemes, StartUpInstallsTheBuiltInsAndLoadsTheCurrentOne)
{
    current = "Classic.hgl";
    EXPECT_TRUE(StartUpSchemes(folder, current, editor).empty());
    EXPECT_EQ(editor, builtin("Classic"));
}

TEST_F(Schemes, AMissingOrStrangeCurrentSchemeKeepsTheDefaults)
{
    // After the first round "../Schemes/Classic.hgl" leads to a file that exists, so it is refused
    // for being a path and not for being absent.
    for (const char* name : {"Gone.hgl", "", "../Schemes/Classic.hgl", "Schemes"}) {
        HighlightScheme s;
        StartUpSchemes(folder, name, s);
        EXPECT_EQ(s, HighlightScheme{}) << name;
    }
}

TEST_F(Schemes, OpeningSelectsTheCurrentScheme)
{
    StartUpSchemes(folder, current, editor);
    const OpenedSchemes opened = OpenSchemeList(folder, "default.HGL");
    ASSERT_TRUE(opened.selected);
    EXPECT_EQ(opened.list.entry(*opened.selected).name, "Default");
    // The defaults have no foreground colour here and an italic style, so 32768 with style 0 shows
    // that the file was loaded.
    EXPECT_EQ(opened.list.entry(*opened.selected).scheme[TokenKind::Comment],
              (HighlightElement{colours::clNone, 32768, 0}));
    EXPECT_FALSE(OpenSchemeList(folder, "Gone.hgl").selected);
}

TEST_F(Schemes, OkAppliesTheSelectedEntryWithItsEditsAndSaves)
{
    StartUpSchemes(folder, current, editor);
    OpenedSchemes opened = OpenSchemeList(folder, current);
    // An index, not a reference, so it can be handed on to CommitSchemes as the selection.
    const auto mine = opened.list.add("Mine");
    opened.list.entry(*mine).scheme[TokenKind::Comment].style = kBold | kItalic;
    CommitSchemes(opened.list, mine, folder, editor, current, store);

    EXPECT_EQ(current, "Mine.hgl");
    EXPECT_EQ(syntax(), "Mine.hgl");
    EXPECT_EQ(editor, opened.list.entry(*mine).scheme);
    HighlightScheme saved;
    EXPECT_TRUE(LoadSchemeFile(saved, folder + "Mine.hgl"));
    EXPECT_EQ(saved, editor);
}

TEST_F(Schemes, OkWithoutSelectionKeepsTheEditorAndSyntax)
{
    StartUpSchemes(folder, current, editor);
    OpenedSchemes opened = OpenSchemeList(folder, "Gone.hgl");
    opened.list.add("Mine");
    CommitSchemes(opened.list, std::nullopt, folder, editor, current, store);
    EXPECT_EQ(current, "Default.hgl");
    // Nothing was written to the setting at all, not even the old name. The list itself is still
    // saved, as Mine.hgl shows.
    EXPECT_EQ(syntax(), kNotStored);
    EXPECT_EQ(editor, builtin("Default"));
    EXPECT_TRUE(fs::exists(folder + "Mine.hgl"));
}

TEST_F(Schemes, ARemovedEntryIsNeverApplied)
{
    StartUpSchemes(folder, current, editor);
    OpenedSchemes opened = OpenSchemeList(folder, "Classic.hgl");
    // Removing only marks the entry, so opened.selected still points at it. CommitSchemes has to
    // notice the mark, delete the file and leave the current scheme alone.
    opened.list.remove(*opened.selected);
    CommitSchemes(opened.list, opened.selected, folder, editor, current, store);
    EXPECT_EQ(current, "Default.hgl");
    EXPECT_FALSE(fs::exists(folder + "Classic.hgl"));
}

} // namespace
} // namespace vt
